// The one catalogue folder that the page and the back end share: the file
// format, the syntax subset the catalogues keep to, and every language
// against English (ids, variables, the keys of enumeration selectors).
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");
const { CATALOGUES, FLUENT, REPO } = require("./harness.js");

const LANGUAGES = ["en", "es", "fr", "de", "pt-BR"];
const RESOURCES = ["app", "settings", "account", "native", "errors", "files"];
const BACK_END = ["native", "errors", "files"];
const PREFIXES = {
  app: ["app", "sentence", "toast", "control", "common", "section", "view", "empty", "date", "time", "task", "tasks",
    "completed", "capture", "suggested", "fresh", "capacity", "focus", "nav", "welcome", "horizon", "upcoming", "home",
    "search", "tabs", "tools", "ritual", "morning", "evening", "review", "calendar", "trim", "pin", "ai", "breakdown",
    "brain", "import", "export", "list", "kit", "erase", "bridge", "passcode", "vault", "sample", "energy", "quick",
    "share", "join", "live", "settings"],
  settings: ["settings", "bridge", "app", "passcode", "lock", "licences", "learned", "link"],
  account: ["account", "legal", "recovery", "update"],
  native: ["window", "tray", "app-action", "notification", "hello-reason", "dialog", "file-name", "import-summary",
    "export-open", "confirm-word", "ai", "list", "vault-reason", "vault-corrupt", "vault-failure"],
  errors: ["error"],
  files: ["csv-header", "md-backup", "import-warning", "import-skip", "kit-page"],
};
const TERMS = new Set(["-passphrase-guidance"]);
const MESSAGE_REFERENCES = { "error-erase-not-confirmed": ["confirm-word-erase"] };
const ORDINAL_USERS = new Set(["capture-repeat-place", "capture-repeat-day-number"]);
const PLURAL_KEYS = new Set(["zero", "one", "two", "few", "many", "other"]);

function fluent() {
  const context = vm.createContext({});
  vm.runInContext(fs.readFileSync(FLUENT, "utf8"), context, { filename: FLUENT });
  return context.FluentBundle;
}
const { FluentResource } = fluent();

function file(lang, resource) {
  return path.join(CATALOGUES, lang, resource + ".ftl");
}

function read(lang, resource) {
  return fs.readFileSync(file(lang, resource));
}

// What one pattern uses: variables, terms, messages, functions and the
// selectors with their keys.
function walk(node, out) {
  if (node === null || node === undefined || typeof node === "string") return;
  if (Array.isArray(node)) { node.forEach((n) => walk(n, out)); return; }
  switch (node.type) {
    case "var": out.vars.add(node.name); break;
    case "term": out.terms.add("-" + node.name); (node.args || []).forEach((a) => walk(a, out)); break;
    case "mesg": out.messages.add(node.name); if (node.attr) out.attributes.push(node.name); break;
    case "func": out.functions.push(node); (node.args || []).forEach((a) => walk(a, out)); break;
    case "narg": walk(node.value, out); break;
    case "select": {
      walk(node.selector, out);
      const keys = node.variants.map((v) => (v.key.type === "num" ? "[" + v.key.value + "]" : v.key.value));
      const name = node.selector.type === "var" ? node.selector.name : node.selector.type;
      out.selects.push({ on: name, keys, plural: keys.every((k) => k.startsWith("[") || PLURAL_KEYS.has(k)) });
      node.variants.forEach((v) => walk(v.value, out));
      break;
    }
    default: break;
  }
}

function entries(lang, resource) {
  const text = read(lang, resource).toString("utf8");
  const body = new FluentResource(text).body;
  return body.map((e) => {
    const uses = { vars: new Set(), terms: new Set(), messages: new Set(), functions: [], selects: [], attributes: [] };
    walk(e.value, uses);
    return { id: e.id.startsWith("-") ? e.id : e.id, term: false, entry: e, uses };
  });
}

function idsOf(lang, resource) {
  return entries(lang, resource).map((e) => e.id);
}

test("every language has the six resources as UTF-8 text that begins with resource comments", () => {
  const decoder = new TextDecoder("utf-8", { fatal: true });
  for (const lang of LANGUAGES) {
    for (const resource of RESOURCES) {
      assert.ok(fs.existsSync(file(lang, resource)), `${lang}/${resource}.ftl is missing`);
      const bytes = read(lang, resource);
      const text = decoder.decode(bytes);
      assert.notEqual(text.charCodeAt(0), 0xfeff, `${lang}/${resource}.ftl starts with a byte-order mark`);
      assert.match(text, /^### /, `${lang}/${resource}.ftl does not begin with a resource comment`);
    }
  }
});

function crlfProblems(resources) {
  const problems = [];
  for (const lang of LANGUAGES) {
    for (const resource of resources) {
      const text = read(lang, resource).toString("utf8");
      if (/(^|[^\r])\n/.test(text) || /\r(?!\n)/.test(text) || !text.endsWith("\r\n")) problems.push(`${lang}/${resource}.ftl`);
    }
  }
  return problems;
}

test("the page's resources end their lines with CR LF", () => {
  assert.deepEqual(crlfProblems(["app", "settings", "account"]), []);
});

test("the back end's resources end their lines with CR LF", { todo: "they are still written with LF alone" }, () => {
  assert.deepEqual(crlfProblems(BACK_END), []);
});

test("every entry parses, and ids are lower-case words with their resource's prefix, defined once", () => {
  for (const lang of LANGUAGES) {
    const seen = new Map();
    for (const resource of RESOURCES) {
      const text = read(lang, resource).toString("utf8");
      const declared = text.split(/\r?\n/).filter((l) => /^-?[A-Za-z][\w-]*\s*=/.test(l)).length;
      const parsed = entries(lang, resource);
      assert.equal(parsed.length, declared, `${lang}/${resource}.ftl has entries that do not parse`);
      for (const { id } of parsed) {
        assert.match(id, /^-?[a-z][a-z0-9]*(-[a-z0-9]+)*$/, `${lang}/${resource}: ${id}`);
        if (id.startsWith("-")) continue;
        assert.ok(PREFIXES[resource].some((p) => id === p || id.startsWith(p + "-")),
          `${lang}/${resource}: ${id} has no prefix of its resource`);
        assert.ok(!seen.has(id), `${lang}: ${id} is defined in ${seen.get(id)} and ${resource}`);
        seen.set(id, resource);
      }
    }
  }
});

test("the catalogues keep to the syntax subset: values only, one term, one cross reference, ordinals only", () => {
  for (const lang of LANGUAGES) {
    for (const resource of RESOURCES) {
      for (const { id, entry, uses } of entries(lang, resource)) {
        const where = `${lang}/${resource}: ${id}`;
        assert.ok(entry.value !== null && entry.value !== undefined, `${where} has no value`);
        assert.equal(Object.keys(entry.attributes || {}).length, 0, `${where} has attributes`);
        if (id.startsWith("-")) {
          assert.ok(TERMS.has(id) && resource === "errors", `${where}: no terms but ${[...TERMS]} in errors`);
        }
        for (const term of uses.terms) assert.ok(TERMS.has(term) && resource === "errors", `${where} uses ${term}`);
        const allowed = MESSAGE_REFERENCES[id] || [];
        for (const m of uses.messages) assert.ok(allowed.includes(m), `${where} refers to the message ${m}`);
        assert.equal(uses.attributes.length, 0, `${where} refers to an attribute`);
        for (const f of uses.functions) {
          const named = Object.fromEntries((f.args || []).filter((a) => a.type === "narg").map((a) => [a.name, a.value.value]));
          assert.ok(f.name === "NUMBER" && named.type === "ordinal" && ORDINAL_USERS.has(id),
            `${where} calls ${f.name} (${JSON.stringify(named)})`);
        }
        for (const s of uses.selects) {
          assert.ok(s.on !== "func" || s.plural, `${where} selects on something other than a variable`);
        }
      }
    }
  }
});

test("every language has English's ids with the same variables and the same enumeration keys", () => {
  for (const resource of RESOURCES) {
    const english = new Map(entries("en", resource).map((e) => [e.id, e.uses]));
    for (const lang of LANGUAGES.slice(1)) {
      const other = new Map(entries(lang, resource).map((e) => [e.id, e.uses]));
      assert.deepEqual([...other.keys()].sort(), [...english.keys()].sort(), `${lang}/${resource}: ids differ from English`);
      for (const [id, uses] of english) {
        const theirs = other.get(id);
        assert.deepEqual([...theirs.vars].sort(), [...uses.vars].sort(), `${lang}/${resource}: ${id} variables`);
        const keys = (u) => u.selects.filter((s) => !s.plural).map((s) => s.on + ":" + [...s.keys].sort().join(",")).sort();
        assert.deepEqual(keys(theirs), keys(uses), `${lang}/${resource}: ${id} enumeration keys`);
        const plural = (u) => [...new Set(u.selects.filter((s) => s.plural).map((s) => s.on))].sort();
        assert.deepEqual(plural(theirs), plural(uses), `${lang}/${resource}: ${id} counted variables`);
      }
    }
  }
});

test("the language list the page ships is the back end's own file", () => {
  const list = JSON.parse(fs.readFileSync(path.join(REPO, "libs", "i18n", "data", "languages.json"), "utf8"));
  assert.deepEqual(list.languages.map((l) => [l.tag, l.native_name, l.status, l.reviewer, l.reviewed_on]), [
    ["en", "English", "reviewed", null, null], ["es", "Español", "draft", null, null],
    ["fr", "Français", "draft", null, null], ["de", "Deutsch", "draft", null, null],
    ["pt-BR", "Português (Brasil)", "draft", null, null],
  ]);
});

test("the translation record holds a digest per translated id, the same in every language", () => {
  const record = JSON.parse(fs.readFileSync(path.join(CATALOGUES, ".en-hashes.json"), "utf8"));
  assert.deepEqual(Object.keys(record).sort(), ["de", "es", "fr", "pt-BR"]);
  const english = new Set(RESOURCES.flatMap((r) => idsOf("en", r)));
  for (const [lang, digests] of Object.entries(record)) {
    for (const [id, digest] of Object.entries(digests)) {
      assert.match(digest, /^[0-9a-f]{12}$/, `${lang}: ${id}`);
      assert.equal(digest, record.de[id] || digest, `${lang}: ${id} differs from German`);
    }
  }
  const common = Object.keys(record.de).filter((id) => english.has(id));
  assert.ok(common.length > 0.9 * english.size, "the record covers most English ids");
});
