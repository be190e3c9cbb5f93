// The page and the back end write the same date the same way in the same
// locale: a table of both, the back end's side printed by a small program
// built with libs/i18n (ORVANE_DATE_TABLE names it).
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const { loadPage, plainSpaces } = require("./harness.js");

const TOOL = process.env.ORVANE_DATE_TABLE;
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
  assert.ok(TOOL && fs.existsSync(TOOL), "ORVANE_DATE_TABLE must name the built orvane_web_date_table (scripts/test sets it)");
  const rows = [];
  for (const tag of TAGS) {
    for (const [y, m, d] of DAYS) for (const length of Object.keys(LENGTHS)) rows.push({ tag, y, m, d, length });
  }
  const input = rows.map((r) => `${r.tag} ${r.y} ${r.m} ${r.d} ${r.length}`).join("\n") + "\n";
  const backEnd = execFileSync(TOOL, [], { input, encoding: "utf8" }).split("\n");
  const F = loadPage({ scripts: ["fmt.js"] }).window.Fmt;
  const differences = [];
  rows.forEach((r, i) => {
    F.configure({ format_locale: r.tag, ui_locale: r.tag.slice(0, 2) });
    const page = F.date(new Date(r.y, r.m - 1, r.d), Object.assign({ calendar: "gregory" }, LENGTHS[r.length]));
    if (plainSpaces(page) !== plainSpaces(backEnd[i])) differences.push(`${r.tag} ${r.length} ${r.y}-${r.m}-${r.d}: page "${page}", back end "${backEnd[i]}"`);
  });
  assert.deepEqual(differences, []);
});
