// The page and the back end write the same things the same way: locale dates,
// the pseudo-locale transforms and every message both of them carry, plain
// and isolated. The back end's side comes from a small program built with
// libs/i18n (ORVANE_BACKEND_TABLE names it).
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");
const { loadPage, pageIn, plainSpaces, CATALOGUES, FLUENT } = require("./harness.js");

const TOOL = process.env.ORVANE_BACKEND_TABLE;

function backEnd(requests) {
  assert.ok(TOOL && fs.existsSync(TOOL), "ORVANE_BACKEND_TABLE must name the built orvane_web_backend_table (scripts/test sets it)");
  const out = execFileSync(TOOL, [], { input: requests.join("\n") + "\n", encoding: "utf8", maxBuffer: 64 << 20 }).split("\n");
  return requests.map((_, i) => (out[i] === "-" ? null : JSON.parse(out[i])));
}

// en-CA is left to the browser test: CLDR changed its numeric date after the
// version the system's ICU carries, which libs/i18n and the web view share.
const TAGS = ["en-US", "en-GB", "en-AU", "de-DE", "de-AT", "de-CH", "fr-FR", "fr-CA", "fr-BE", "es-ES",
  "es-MX", "es-AR", "pt-BR", "pt-PT"];
const DAYS = [[2027, 12, 25], [2026, 1, 5], [2024, 2, 29], [1999, 7, 14]];
const LENGTHS = {
  short: { year: "numeric", month: "numeric", day: "numeric" },
  medium: { year: "numeric", month: "short", day: "numeric" },
  long: { year: "numeric", month: "long", day: "numeric" },
};

test("the page's locale dates agree with the back end's", () => {
  const rows = [];
  for (const tag of TAGS) {
    for (const [y, m, d] of DAYS) for (const length of Object.keys(LENGTHS)) rows.push({ tag, y, m, d, length });
  }
  const theirs = backEnd(rows.map((r) => `date ${r.tag} ${r.y} ${r.m} ${r.d} ${r.length}`));
  const F = loadPage({ scripts: ["fmt.js"] }).window.Fmt;
  const differences = [];
  rows.forEach((r, i) => {
    F.configure({ format_locale: r.tag, ui_locale: r.tag.slice(0, 2) });
    const page = F.date(new Date(r.y, r.m - 1, r.d), Object.assign({ calendar: "gregory" }, LENGTHS[r.length]));
    if (plainSpaces(page) !== plainSpaces(theirs[i])) differences.push(`${r.tag} ${r.length} ${r.y}-${r.m}-${r.d}: page "${page}", back end "${theirs[i]}"`);
  });
  assert.deepEqual(differences, []);
});

test("the pseudo-locale transforms are the back end's", async () => {
  const page = await pageIn(null);
  const texts = ["Add", "Today", "   ", "Quick Capture...", "Ünïcödé stays, ß too", " leading and trailing ", "x", "",
    "Open Orvane", "A-Z a-z 0-9 ,.;"];
  const accent = backEnd(texts.map((t) => "accent " + JSON.stringify(t)));
  const rtl = backEnd(texts.map((t) => "rtl " + JSON.stringify(t)));
  texts.forEach((t, i) => {
    assert.equal(page.window.I18n.pseudo.accent(t), accent[i], JSON.stringify(t));
    assert.equal(page.window.I18n.pseudo.rtl(t), rtl[i], JSON.stringify(t));
  });
});

// Argument sets for a message: names from its pattern, select keys as values
// of enumerations, numbers for counts.
function argumentSets(entry) {
  const vars = new Map();
  const walk = (node, selected) => {
    if (!node || typeof node === "string") return;
    if (Array.isArray(node)) { node.forEach((n) => walk(n, selected)); return; }
    if (node.type === "var" && !vars.has(node.name)) vars.set(node.name, { keys: [] });
    if (node.type === "select") {
      walk(node.selector);
      if (node.selector.type === "var") {
        const keys = node.variants.map((v) => (v.key.type === "num" ? Number(v.key.value) : v.key.value));
        vars.get(node.selector.name).keys.push(...keys);
      }
      node.variants.forEach((v) => walk(v.value));
    }
    (node.args || []).forEach((a) => walk(a.type === "narg" ? a.value : a));
  };
  walk(entry.value);
  const counted = (k) => k.some((x) => typeof x === "number" || ["zero", "one", "two", "few", "many", "other"].includes(x));
  const base = {};
  for (const [name, { keys }] of vars) base[name] = counted(keys) ? 2 : keys.length ? keys[0] : "Anna " + name;
  const sets = [base];
  for (const [name, { keys }] of vars) {
    const values = counted(keys) ? [0, 1, 21, 1.5] : keys.length ? [...keys.slice(1), "no-such-key"] : ["42", "15:00"];
    for (const v of values) sets.push(Object.assign({}, base, { [name]: v }));
  }
  return sets;
}

// The page drops isolation around a placeable without letters (a count, a
// time); the back end isolates every placeable. That is the one difference.
function withoutEmptyIsolation(text) {
  return text === null ? null : text.replace(/\u2068([^\u2068\u2069]*)\u2069/gu, (whole, inner) => (/\p{L}/u.test(inner) ? whole : inner));
}

test("every message both sides carry reads the same on the page and in the back end", async () => {
  const context = vm.createContext({});
  vm.runInContext(fs.readFileSync(FLUENT, "utf8"), context);
  const { FluentResource } = context.FluentBundle;
  const english = ["native", "errors"].flatMap((r) =>
    new FluentResource(fs.readFileSync(path.join(CATALOGUES, "en", r + ".ftl"), "utf8")).body.filter((e) => !e.id.startsWith("-")));
  const differences = [];
  for (const tag of ["en", "es", "fr", "de", "pt-BR", "en-XA", "en-XB"]) {
    const page = await pageIn({ ui_locale: tag });
    const rows = [];
    for (const entry of english) {
      for (const args of argumentSets(entry)) for (const mode of ["plain", "isolated"]) rows.push({ id: entry.id, args, mode });
    }
    const theirs = backEnd(rows.map((r) => `message ${tag} ${r.mode} ${r.id} ${JSON.stringify(r.args)}`));
    rows.forEach((r, i) => {
      const mine = r.mode === "plain" ? page.window.I18n.tPlain(r.id, r.args) : page.window.t(r.id, r.args);
      const expected = r.mode === "plain" ? theirs[i] : withoutEmptyIsolation(theirs[i]);
      if (mine !== expected) differences.push(`${tag} ${r.mode} ${r.id} ${JSON.stringify(r.args)}: page ${JSON.stringify(mine)}, back end ${JSON.stringify(theirs[i])}`);
    });
  }
  assert.deepEqual(differences.slice(0, 20), [], `${differences.length} differences`);
});
