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

test("the back end's resources end their lines with CR LF", () => {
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

// Words a translation may keep as they are in English: names, the reserved
// example address, format placeholders, and words each language shares.
const KEPT_WORDS = {
  all: ["Orvane", "To", "Do", "Windows", "Hello", "macOS", "Linux", "Claude", "Desktop", "OK", "PIN", "Emoji",
    "example", "com", "min", "MM", "HH"],
  de: ["Navigation", "Alarm", "Name", "name", "Passcode", "Passphrase", "Format", "Check", "ins", "Version", "Updates",
    "Optional", "Status", "Agent", "Tags", "Feedback"],
  fr: ["Navigation", "Urgent", "Notes", "Effort", "Horizon", "Date", "Dates", "Source", "Format", "Version", "Open",
    "source", "Agent", "Licence", "Description", "minute", "minutes"],
  es: ["DD", "Color", "Personal"],
  "pt-BR": ["DD", "Check", "ins", "Backups", "Status"],
};

function wordsOf(node, out) {
  if (node === null || node === undefined) return out;
  if (typeof node === "string") { out.push(...(node.match(/\p{L}+/gu) || [])); return out; }
  if (Array.isArray(node)) { node.forEach((n) => wordsOf(n, out)); return out; }
  if (node.type === "select") node.variants.forEach((v) => wordsOf(v.value, out));
  return out;
}

test("every language says each English message in its own words, but for words that stay the same", () => {
  for (const lang of LANGUAGES.slice(1)) {
    const kept = new Set([...KEPT_WORDS.all, ...KEPT_WORDS[lang]]);
    const untranslated = [];
    for (const resource of RESOURCES) {
      const theirs = new Map(entries(lang, resource).map((e) => [e.id, JSON.stringify(e.entry.value)]));
      for (const { id, entry } of entries("en", resource)) {
        if (!theirs.has(id)) { untranslated.push(`${id} (missing)`); continue; }
        if (theirs.get(id) !== JSON.stringify(entry.value)) continue;
        const foreign = wordsOf(entry.value, []).filter((w) => !kept.has(w));
        if (foreign.length > 0) untranslated.push(id);
      }
    }
    assert.deepEqual(untranslated, [], `${lang} keeps English in these messages`);
  }
});

// Variables that hold a count, and the messages that only ever show one above one.
const COUNTED = new Set(["count", "chars", "moved", "removed", "kept", "unfit", "items", "away", "total", "shown", "all"]);
const ALWAYS_MANY = new Set(["capture-saved-many-to", "capture-saved-many-elsewhere", "bridge-pending-many",
  "recovery-code-too-long"]);

// "{ $count } tasks" outside a plural choice on $count: what would read "1 tasks".
function bareCounts(node, chosen, out) {
  if (node === null || node === undefined || typeof node === "string") return out;
  if (Array.isArray(node)) {
    node.forEach((n, i) => {
      if (n && n.type === "var" && COUNTED.has(n.name) && !chosen.has(n.name) && typeof node[i + 1] === "string") {
        const noun = /^ (\p{L}+ )?\p{L}+s\b/u.exec(node[i + 1]);
        if (noun) out.push(`$${n.name}${noun[0]}`);
      }
      bareCounts(n, chosen, out);
    });
    return out;
  }
  if (node.type === "select") {
    const inner = new Set(chosen);
    if (node.selector.type === "var") inner.add(node.selector.name);
    node.variants.forEach((v) => bareCounts(v.value, inner, out));
  }
  return out;
}

// The Recovery Kit goes by one name in each language, in every resource,
// so the saved page, its dialogs and the screens that ask for its code agree;
// so does sync in German, where the Settings entry names it.
const ONE_NAME = [
  ["the kit", "en", /(\p{L}+) Kits?(?!\p{L})/gu, "recovery"],
  ["the kit", "de", /\p{L}+-?kits?(?!\p{L})/giu, "notfallkit"],
  ["the kit", "fr", /(?<!\p{L})kits? (?:de|d’|d') ?(\p{L}+)/giu, "récupération"],
  ["the kit", "es", /(?<!\p{L})kits? de (\p{L}+)/giu, "recuperación"],
  ["the kit", "pt-BR", /(?<!\p{L})kits? de (\p{L}+)/giu, "recuperação"],
  ["sync", "de", /(?<!\p{L})\p{L}*(synchronisier|abgleich|abgeglich|gleich\p{L}* (?:\p{L}+ )*ab\b|abzugleich)/giu, "synchronisier"],
];

test("each language calls the Recovery Kit, and German calls sync, by one name across its files", () => {
  for (const [concept, lang, pattern, name] of ONE_NAME) {
    const found = new Map();
    for (const resource of RESOURCES) {
      // What the user reads: no ids, variant keys or comments.
      const words = read(lang, resource).toString("utf8").split(/\r?\n/).filter((l) => !l.startsWith("#"))
        .map((l) => l.replace(/^-?[a-z][\w-]*\s*=/, "").replace(/\*?\[[^\]]*\]/g, "")).join("\n");
      for (const m of words.matchAll(pattern)) {
        const word = (m[1] || m[0]).toLowerCase().replace(/s$/, "");
        if (!found.has(word)) found.set(word, `${resource}: ${m[0]}`);
      }
    }
    assert.ok(found.has(name), `${lang} never names ${concept} ${name}`);
    const others = [...found].filter(([word]) => word !== name).map(([, where]) => where);
    assert.deepEqual(others, [], `${lang} names ${concept} more than one way`);
  }
});

// The Inbox is a list and a horizon at once: its list name (the back end's)
// and the horizon the page shows must be the same words.
test("each language gives the Inbox one name, as a list and as a horizon", () => {
  const value = (lang, resource, id) => {
    const found = entries(lang, resource).find((e) => e.id === id);
    return found ? JSON.stringify(found.entry.value) : `(no ${id})`;
  };
  const differ = LANGUAGES.filter((lang) => value(lang, "native", "list-inbox-name") !== value(lang, "app", "horizon-inbox"))
    .map((lang) => `${lang}: ${value(lang, "native", "list-inbox-name")} / ${value(lang, "app", "horizon-inbox")}`);
  assert.deepEqual(differ, []);
});

test("English counts things with a form for one", () => {
  const bare = [];
  for (const resource of RESOURCES) {
    for (const { id, entry } of entries("en", resource)) {
      if (ALWAYS_MANY.has(id)) continue;
      const found = bareCounts(entry.value, new Set(), []);
      if (found.length > 0) bare.push(`${id}: ${found.join(", ")}`);
    }
  }
  assert.deepEqual(bare, []);
});

// French and Brazilian Portuguese read zero with the "one" form, so that form
// shows the count itself, unless a [0] variant says zero its own way.
const ZERO_IS_ONE = ["fr", "pt-BR"];
const NUMBER_WORD = /(?<![\p{L}\d’'])(un|une|um|uma|1)(?![\p{L}\d])/iu;

function uses(node, name) {
  if (node === null || node === undefined || typeof node === "string") return false;
  if (Array.isArray(node)) return node.some((n) => uses(n, name));
  if (node.type === "var") return node.name === name;
  if (node.type === "select") return uses(node.selector, name) || node.variants.some((v) => uses(v.value, name));
  if (node.type === "func") return (node.args || []).some((a) => uses(a, name));
  if (node.type === "narg") return uses(node.value, name);
  return false;
}

function oneForms(id, node, out) {
  if (node === null || node === undefined || typeof node === "string") return out;
  if (Array.isArray(node)) { node.forEach((n) => oneForms(id, n, out)); return out; }
  if (node.type !== "select") return out;
  const one = node.variants.find((v) => v.key.type !== "num" && v.key.value === "one");
  const zero = node.variants.some((v) => v.key.type === "num" && Number(v.key.value) === 0);
  if (one && !zero && node.selector.type === "var" && !uses(one.value, node.selector.name)) {
    const words = wordsAndDigits(one.value, []).join(" ");
    if (NUMBER_WORD.test(words)) out.push(`${id}: ${words}`);
  }
  node.variants.forEach((v) => oneForms(id, v.value, out));
  return out;
}

function wordsAndDigits(node, out) {
  if (node === null || node === undefined) return out;
  if (typeof node === "string") { out.push(node.trim()); return out; }
  if (Array.isArray(node)) { node.forEach((n) => wordsAndDigits(n, out)); return out; }
  return out;
}

test("where zero takes the form for one, that form writes the count, never a word for one", () => {
  for (const lang of ZERO_IS_ONE) {
    const wrong = [];
    for (const resource of RESOURCES)
      for (const { id, entry } of entries(lang, resource)) oneForms(id, entry.value, wrong);
    assert.deepEqual(wrong, [], `${lang} would say one where there are none`);
  }
});

// Every code the commands answer with has its message.
const ERROR_IDS = [
  "-passphrase-guidance", "error-account-country", "error-account-no-session", "error-account-not-configured",
  "error-account-unreachable", "error-app-lock-idle-choice", "error-app-lock-mode-choice", "error-app-lock-off",
  "error-backup-not-in-folder", "error-browser-not-opened", "error-browser-windows-error",
  "error-calendar-no-busy-times", "error-calendar-no-events", "error-calendar-too-big", "error-claude-not-opened",
  "error-conflict-resolution", "error-delete-account-email", "error-delete-account-proof", "error-draft-too-long",
  "error-erase-already-erasing", "error-erase-could-not-start", "error-erase-not-confirmed",
  "error-erase-wrong-folder", "error-export-csv-not-built", "error-export-json-not-built",
  "error-export-keys-locked", "error-export-locked-needs-you", "error-export-needs-confirmation",
  "error-export-not-built", "error-export-not-read", "error-export-protection-choice", "error-feedback-unavailable",
  "error-file-not-read", "error-file-not-saved", "error-group-name-too-long", "error-hello-busy", "error-hello-canceled",
  "error-hello-disabled-by-policy", "error-hello-failed", "error-hello-no-answer", "error-hello-not-confirmed",
  "error-hello-not-on-pc", "error-hello-not-set-up", "error-import-bad-date", "error-import-csv-unreadable",
  "error-import-failed", "error-import-file-unreadable", "error-import-json-unreadable",
  "error-import-no-title-column", "error-import-too-big", "error-import-wrong-format", "error-keys-just-rotated",
  "error-keys-no-device", "error-keys-not-confirmed", "error-keys-not-created", "error-keys-not-saved",
  "error-keys-not-wrapped", "error-keys-rotate-sync-on", "error-keys-unreadable", "error-kit-already-saved",
  "error-kit-cant-check", "error-kit-code-not-created", "error-kit-create-first", "error-kit-folder-refused",
  "error-kit-format-html", "error-kit-key-file-not-saved", "error-kit-malformed-group", "error-kit-not-created",
  "error-kit-not-saved-there", "error-kit-not-shown", "error-kit-qr-not-drawn", "error-kit-wrong-group",
  "error-link-bad-recovery-entry", "error-list-icon-not-emoji", "error-list-name-too-long", "error-local-copy-not-recorded",
  "error-lock-method-choice", "error-missing-db-choice", "error-needs-verifier", "error-no-data-folder",
  "error-no-sign-up-page", "error-no-webview-profile", "error-not-a-kit-code", "error-not-found",
  "error-notes-too-long", "error-notifications-unavailable", "error-only-https",
  "error-open-needs-passphrase", "error-open-newer", "error-open-no-file", "error-open-not-orvane",
  "error-open-other-vault", "error-open-passphrase-empty", "error-open-tampered", "error-open-too-big",
  "error-open-too-much-work", "error-open-wrong-passphrase", "error-page-not-openable",
  "error-passcode-create-first", "error-passcode-kit-code-needed", "error-passcode-not-saved",
  "error-passcode-not-set", "error-passcode-paused", "error-passcode-proof-needed", "error-passcode-still-needed",
  "error-passcode-too-long", "error-passcode-unreadable", "error-passcode-wait", "error-passcode-wrong",
  "error-passphrase-empty", "error-passphrase-repeats", "error-passphrase-too-long", "error-passphrase-too-short",
  "error-password-proof-expired", "error-password-pwned", "error-password-too-short", "error-password-too-short-account",
  "error-password-too-simple", "error-password-weak", "error-pin-too-short", "error-recurrence-out-of-range",
  "error-restore-needs-kit-code", "error-restore-not-prepared", "error-sandbox-no-account", "error-sandbox-refused",
  "error-shortcut-invalid", "error-shortcut-taken", "error-sign-in-locked", "error-sign-in-missing",
  "error-sign-in-too-many-tries",
  "error-sign-in-wrong-code", "error-sign-in-wrong-password", "error-step-too-long", "error-sync-key-mismatch", "error-sync-key-missing",
  "error-sync-link-bad-code", "error-sync-link-bad-kit", "error-sync-link-expired", "error-sync-link-failed",
  "error-sync-link-no-account", "error-sync-link-not-pending", "error-sync-link-refused",
  "error-sync-link-wrong-kit", "error-sync-local", "error-sync-malformed", "error-sync-own-device",
  "error-sync-quota", "error-sync-refused", "error-sync-server", "error-sync-server-restored", "error-sync-this-device-removed",
  "error-sync-waits-for-backup", "error-task-lock-needs-hello", "error-task-needs-title", "error-task-not-found",
  "error-task-time-invalid", "error-time-zone-unknown", "error-title-too-long", "error-too-many-aisles", "error-unknown",
  "error-unlock-with-hello", "error-update-install-failed", "error-update-none-ready", "error-update-refused",
  "error-wrong-kit-code",
];

test("the errors resource has a message for every command error code, in every language", () => {
  for (const lang of LANGUAGES) {
    const ids = new Set(idsOf(lang, "errors"));
    assert.deepEqual(ERROR_IDS.filter((id) => !ids.has(id)), [], lang);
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

// A changed English text fails here until each translation of it is brought
// up to date and recorded (app/web/tests/en-hashes.js --write and the ids),
// so that no translation is left behind its English unseen.
test("every translation was made from the English of now, as the record says", () => {
  const { TRANSLATED, RECORD, behind, sources } = require("./en-hashes.js");
  const record = JSON.parse(fs.readFileSync(RECORD, "utf8"));
  const english = sources("en");
  const late = TRANSLATED.flatMap((lang) => behind(record, lang, english).map((id) => `${lang}: ${id}`));
  assert.deepEqual(late, []);
});

// A horizon is a place a task moves to or stays in, and every message that
// sends a task there or keeps it there calls it by the horizon's own name.
// English names a horizon with its capital, mid-sentence ("Move to Later")
// or as the whole text; each translation of such a message holds the
// horizon's name exactly as its own entry writes it.
const HORIZON_IDS = ["today", "upcoming", "later", "someday", "inbox"];

function texts(node, out) {
  if (node === null || node === undefined) return out;
  if (typeof node === "string") { out.push(node); return out; }
  if (Array.isArray(node)) {
    // Placeables split a sentence; keep the pieces together so that word
    // position means the same with and without variables.
    const joined = node.map((n) => (typeof n === "string" ? n : "\u2063")).join("");
    out.push(joined);
    node.filter((n) => n && typeof n !== "string").forEach((n) => texts(n, out));
    return out;
  }
  if (node.type === "select") node.variants.forEach((v) => texts(v.value, out));
  return out;
}

function horizonsNamedInEnglish(node, names) {
  const named = new Set();
  for (const text of texts(node, [])) {
    for (const h of HORIZON_IDS) {
      const word = names[h];
      for (const m of text.matchAll(new RegExp(`(?<!\\p{L})${word}(?!\\p{L})`, "gu"))) {
        const before = text.slice(0, m.index).replace(/[\s\u2063]+$/u, "");
        const after = text.slice(m.index + word.length);
        const alone = before === "" && /^\s*$/u.test(after);
        const sentenceStart = before === "" || /[.!?:]$/u.test(before);
        if (alone || !sentenceStart) named.add(h);
      }
    }
  }
  return named;
}

test("each language names every horizon a message moves a task to or keeps it in by the horizon's own name", () => {
  const nameOf = (lang) => Object.fromEntries(HORIZON_IDS.map((h) => {
    const found = entries(lang, "app").find((e) => e.id === "horizon-" + h);
    return [h, texts(found.entry.value, []).join("")];
  }));
  const english = nameOf("en");
  const naming = [];
  for (const resource of RESOURCES) {
    for (const { id, entry } of entries("en", resource)) {
      if (/^horizon-(today|upcoming|later|someday|inbox)$/.test(id)) continue;
      const named = horizonsNamedInEnglish(entry.value, english);
      if (named.size > 0) naming.push({ resource, id, named });
    }
  }
  assert.ok(naming.length > 20, "English names horizons in many messages");
  for (const lang of LANGUAGES.slice(1)) {
    const names = nameOf(lang);
    const wrong = [];
    for (const { resource, id, named } of naming) {
      const theirs = entries(lang, resource).find((e) => e.id === id);
      const said = texts(theirs.entry.value, []).join("\n");
      for (const h of named) if (!said.includes(names[h])) wrong.push(`${id}: ${names[h]}`);
    }
    assert.deepEqual(wrong, [], `${lang} names a horizon another way`);
  }
});

// Portuguese names Upcoming "Em breve", itself a preposition and a word, so a
// preposition straight before it reads "em Em breve"; such a message says
// "the Em breve horizon" instead.
const PREPOSITIONS = { "pt-BR": ["a", "ao", "de", "do", "da", "em", "no", "na", "para", "por", "pelo", "pela"] };

test("no message puts a preposition straight before a horizon's name that begins with one", () => {
  const doubled = [];
  for (const [lang, words] of Object.entries(PREPOSITIONS)) {
    const names = HORIZON_IDS.map((h) => texts(entries(lang, "app").find((e) => e.id === "horizon-" + h).entry.value, []).join(""))
      .filter((name) => words.includes(name.split(" ")[0].toLowerCase()));
    assert.ok(names.length > 0, `${lang} has a horizon named with a preposition`);
    for (const resource of RESOURCES)
      for (const { id, entry } of entries(lang, resource))
        for (const text of texts(entry.value, []))
          for (const name of names)
            for (const m of text.matchAll(new RegExp(`(?<!\\p{L})(\\p{L}+) ${name}`, "giu")))
              if (words.includes(m[1].toLowerCase())) doubled.push(`${lang}: ${id}: ${m[0]}`);
  }
  assert.deepEqual(doubled, []);
});

test("French writes its apostrophe one way, the typographic one", () => {
  const straight = [];
  for (const resource of RESOURCES)
    for (const { id, entry } of entries("fr", resource))
      if (texts(entry.value, []).some((text) => text.includes("'"))) straight.push(`${resource}: ${id}`);
  assert.deepEqual(straight, []);
});

// The small words each language joins or shortens before the next word, as
// a slip that a reader stops at: French elides and contracts ("cet
// ordinateur", "du", "au", "qu’il", "d’une"), Portuguese and Spanish
// contract a preposition with the article ("do", "no", "pelo", "ao", "del",
// "al"), English takes "an" before a vowel sound. Every message of every
// language is read, each variant apart; German joins no such words.
const SLIPS = {
  en: [
    // "a Orvane" is how the program's own texts put its name.
    [/(?<!\p{L})a (?=[aeiou])(?!u[nst]i|use|usu|uri|url|usb|one|once|Orvane)\p{L}+/giu, "a before a vowel sound"],
    [/(?<!\p{L})an (?=[b-df-hj-np-tv-z])(?!hour|honest|honou?r)\p{L}+/gu, "an before a consonant sound"],
  ],
  fr: [
    [/(?<!\p{L})ce (?=[aeiouyéèêàâîôûœ])\p{L}+/giu, "ce before a vowel (cet)"],
    [/(?<![\p{L}-])(?:de|à) les? (?!\p{L}+(?:er|ir|re)(?!\p{L}))\p{L}+/giu, "de le, à le, de les, à les (du, au, des, aux)"],
    [/(?<!\p{L})(?:que|lorsque|puisque|quoique|jusque) (?=[aeiouyéèêàâîôû])\p{L}+/giu, "que not elided"],
    [/(?<!\p{L})si ils?(?!\p{L})/giu, "si il (s’il)"],
    [/(?<![\p{L}-])(?:de|ne|je|me|te|se|le|la) (?=[aeiouyéèêàâîôû])\p{L}+/giu, "a word not elided before a vowel"],
  ],
  "pt-BR": [
    [/(?<!\p{L})(?:de|em) (?:o|a|os|as|este|esta|estes|estas|esse|essa|esses|essas|isto|isso|aquele|aquela|aqueles|aquelas|aquilo)(?!\p{L})/giu,
      "de or em with an article or demonstrative (do, no, deste, nesse…)"],
    [/(?<!\p{L})por (?:o|a|os|as)(?!\p{L})/giu, "por with an article (pelo, pela)"],
    [/(?<!\p{L})a (?:o|os|a|as|aquele|aquela|aqueles|aquelas|aquilo)(?!\p{L})/giu, "a with an article (ao, à, àquele)"],
  ],
  es: [[/(?<!\p{L})(?:de|a) el(?!\p{L})/gu, "de el, a el (del, al)"]],
  de: [],
};

test("no message of any language leaves out an elision or a contraction its words need", () => {
  const slips = [];
  let read = 0;
  for (const lang of LANGUAGES)
    for (const resource of RESOURCES)
      for (const { id, entry } of entries(lang, resource))
        for (const text of texts(entry.value, [])) {
          read += 1;
          for (const [pattern, what] of SLIPS[lang])
            for (const m of text.matchAll(pattern)) slips.push(`${lang}: ${id}: “${m[0]}”: ${what}`);
        }
  assert.ok(read > 5 * 1500, "every message of the five languages is read");
  assert.deepEqual(slips, []);
});
