// The translation record libs/i18n/catalogues/.en-hashes.json: for each
// translated language, the digest of the English text each translation was
// made from, so a translation whose English changed since is found (the
// catalogue test fails on one). Without arguments, prints the ids whose
// recorded digest no longer matches English. After bringing translations up
// to date, run with --write and their ids to record them, or --write alone
// when every translation is up to date.
"use strict";

const crypto = require("node:crypto");
const fs = require("node:fs");
const path = require("node:path");
const { CATALOGUES } = require("./harness.js");

const RESOURCES = ["app", "settings", "account", "native", "errors", "files"];
const TRANSLATED = ["de", "es", "fr", "pt-BR"];

// id -> the entry's source text, lines joined with LF, trailing space cut.
function sources(lang) {
  const out = new Map();
  for (const resource of RESOURCES) {
    const lines = fs.readFileSync(path.join(CATALOGUES, lang, resource + ".ftl"), "utf8").split(/\r?\n/);
    let id = null;
    let text = [];
    const flush = () => { if (id) out.set(id, text.join("\n").replace(/\s+$/, "")); id = null; text = []; };
    for (const line of lines) {
      const start = /^(-?[a-zA-Z][\w-]*)\s*=(.*)$/.exec(line);
      if (start) { flush(); id = start[1]; text = [line]; continue; }
      if (id && (line.startsWith(" ") || line === "")) { text.push(line); continue; }
      flush();
    }
    flush();
  }
  return out;
}

function digest(text) {
  return crypto.createHash("sha256").update(text, "utf8").digest("hex").slice(0, 12);
}

// The ids of `lang` whose recorded English is not the English of now.
function behind(record, lang, english = sources("en")) {
  const out = [];
  for (const id of sources(lang).keys())
    if (english.has(id) && (!record[lang] || record[lang][id] !== digest(english.get(id)))) out.push(id);
  return out;
}

const RECORD = path.join(CATALOGUES, ".en-hashes.json");

function main(args) {
  const english = sources("en");
  const record = JSON.parse(fs.readFileSync(RECORD, "utf8"));
  if (args[0] === "--write") {
    const only = new Set(args.slice(1));
    for (const lang of TRANSLATED) {
      const digests = record[lang] || {};
      const next = {};
      for (const id of [...sources(lang).keys()].sort()) {
        if (!english.has(id)) continue;
        next[id] = only.size === 0 || only.has(id) ? digest(english.get(id)) : digests[id];
        if (next[id] === undefined) delete next[id];
      }
      record[lang] = next;
    }
    fs.writeFileSync(RECORD + ".tmp", JSON.stringify(record, null, 2) + "\n");
    fs.renameSync(RECORD + ".tmp", RECORD);
    return;
  }
  for (const lang of TRANSLATED)
    for (const id of behind(record, lang, english))
      console.log(`${lang}: ${id} ${record[lang] && record[lang][id] ? "changed in English" : "not recorded"}`);
}

module.exports = { TRANSLATED, RESOURCES, sources, digest, behind, RECORD };
if (require.main === module) main(process.argv.slice(2));
