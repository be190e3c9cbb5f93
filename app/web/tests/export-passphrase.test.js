// The export passphrase rule through the page's check, on the same table of
// cases the program's own check runs (libs/archive/tests/data).
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { loadPage, plain, REPO } = require("./harness.js");

const TABLE = JSON.parse(fs.readFileSync(path.join(REPO, "libs", "archive", "tests", "data", "export_passphrases.json"), "utf8"));
const { passphraseProblem } = loadPage({ scripts: ["export-passphrase.js"] }).window.OrvaneExportPassphrase;

function passphraseOf(row) {
  let text = row.text;
  if (row.pad) while (Array.from(text).length < row.length) text += row.pad;
  return text;
}

test("every row of the shared table is judged as the program judges it", () => {
  assert.ok(TABLE.rows.length >= 10);
  for (const row of TABLE.rows) {
    const want = row.problem === null ? null : row.problem === "short" ? { problem: "short", chars: row.chars } : { problem: row.problem };
    assert.deepEqual(plain(passphraseProblem(passphraseOf(row))), want, JSON.stringify(row).slice(0, 80));
  }
});
