// Writes the translation record libs/i18n/catalogues/.en-hashes.json: for
// each translated language, the digest of the English text of every id it
// has, so translation tooling can find translations whose English changed.
// Run with --write after a translation is brought up to date; without it,
// prints the ids whose recorded digest no longer matches English.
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

const english = sources("en");
const file = path.join(CATALOGUES, ".en-hashes.json");
if (process.argv.includes("--write")) {
  const record = {};
  for (const lang of TRANSLATED) {
    record[lang] = {};
    for (const id of [...sources(lang).keys()].sort()) if (english.has(id)) record[lang][id] = digest(english.get(id));
  }
  fs.writeFileSync(file + ".tmp", JSON.stringify(record, null, 2) + "\n");
  fs.renameSync(file + ".tmp", file);
} else {
  const record = JSON.parse(fs.readFileSync(file, "utf8"));
  for (const lang of TRANSLATED) {
    for (const [id, text] of english) {
      const had = record[lang] && record[lang][id];
      if (had !== digest(text)) console.log(`${lang}: ${id} ${had ? "changed in English" : "not recorded"}`);
    }
  }
}
