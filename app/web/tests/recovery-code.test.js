// The page's reader of Recovery Kit codes: the shared table of typed codes
// (the program's reader runs the same rows), the regrouping while typing and
// the words for the screen.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const { loadPage, pageIn, plain, REPO, Element } = require("./harness.js");

const TABLE = require(path.join(REPO, "libs", "vault", "tests", "data", "recovery_codes.json"));

function reader() {
  return loadPage({ scripts: ["recovery-code.js"] }).window.OrvaneRecoveryCode;
}

function expected(row) {
  if (row.ok) return { ok: true, code: row.code, count: row.count };
  if (row.error === "bad_char") return { ok: false, error: "bad_char", ch: row.ch, index: row.index, count: row.count };
  if (row.error === "wrong_length") return { ok: false, error: "wrong_length", found: row.found, count: row.count };
  return { ok: false, error: row.error, count: row.count };
}

test("every row of the shared table reads as the program's reader reads it", () => {
  const R = reader();
  assert.ok(TABLE.cases.length >= 20);
  for (const row of TABLE.cases) assert.deepEqual(plain(R.check(row.input)), expected(row), row.name);
  assert.equal(R.CODE_CHARS, 28);
  assert.equal(R.GROUP_LEN, 4);
});

test("regrouping puts hyphens as the kit prints them, keeps bad characters and follows the caret", () => {
  const R = reader();
  const cases = [
    ["7ymw3m3y", undefined, "7YMW-3M3Y", 9],
    ["7YMW", undefined, "7YMW", 4],
    ["7YMW3", undefined, "7YMW-3", 6],
    ["7y mw-3m.3y", 2, "7YMW-3M3Y", 2],
    ["7ymw3m3y", 4, "7YMW-3M3Y", 4],
    ["7ymw3m3y", 5, "7YMW-3M3Y", 6],
    ["  7ymw", 1, "7YMW", 0],
    ["7YMu3я", undefined, "7YMU-3я", 7],
    ["oil", undefined, "011", 3],
    ["😀ab", 2, "😀AB", 2],
  ];
  for (const [value, caret, out, at] of cases) {
    const r = R.format(value, caret);
    assert.equal(r.value, out, value);
    assert.equal(r.caret, at, value + " caret");
  }
  assert.equal(R.format("7y-mw 3").units, 5);
});

function field(value, caret, focused) {
  const el = new Element("input");
  el.value = value;
  el.selectionStart = caret;
  el.setSelectionRange = (a) => { el.selectionStart = a; el.selectionEnd = a; };
  el.ownerDocument = { activeElement: focused ? el : null };
  return el;
}

test("typing into a code field regroups it, and Backspace or Delete at a hyphen takes the character beyond", () => {
  const R = reader();
  const box = field("7ymw3", 5, true);
  assert.deepEqual(plain(R.handleInput({ target: box, inputType: "insertText" })), { ok: false, error: "wrong_length", found: 5, count: 5 });
  assert.equal(box.value, "7YMW-3");
  assert.equal(box.selectionStart, 6);

  // Backspace right after the hyphen: the browser removed only the hyphen.
  box.value = "7YMW3";
  box.selectionStart = 4;
  R.handleInput({ target: box, inputType: "deleteContentBackward" });
  assert.equal(box.value, "7YM3");
  assert.equal(box.selectionStart, 3);

  const fwd = field("7YMW-3M", 4, true);
  R.handleInput({ target: fwd, inputType: "insertText" });
  fwd.value = "7YMW3M";
  fwd.selectionStart = 4;
  R.handleInput({ target: fwd, inputType: "deleteContentForward" });
  assert.equal(fwd.value, "7YMW-M");
  assert.equal(fwd.selectionStart, 4);

  // A real deletion of a character is left as the browser made it.
  const plainDelete = field("7YMW-3M", 7, true);
  R.handleInput({ target: plainDelete, inputType: "insertText" });
  plainDelete.value = "7YMW-3";
  plainDelete.selectionStart = 6;
  R.handleInput({ target: plainDelete, inputType: "deleteContentBackward" });
  assert.equal(plainDelete.value, "7YMW-3");

  // A field without the focus is rewritten but its caret left alone.
  const away = field("abcde", 5, false);
  R.handleInput({ target: away, inputType: "insertText" });
  assert.equal(away.value, "ABCD-E");
  assert.equal(away.selectionStart, 5);

  assert.deepEqual(plain(R.handleInput(null)), { ok: false, error: "wrong_length", found: 0, count: 0 });
});

test("the screen's words follow the reading: ready, keep going, too long, the bad character's place, the check", async () => {
  const page = await pageIn("en", { scripts: ["i18n.js", "recovery-code.js"] });
  const R = page.window.OrvaneRecoveryCode;
  const strip = (s) => String(s).replace(/[\u2068\u2069]/g, "");
  const say = (v) => { const d = plain(R.describe(v)); d.message = strip(d.message); d.detail = strip(d.detail); return d; };
  assert.deepEqual(say("7ymw 3m3y bch8 98fg khpy 7d0q b0em"), { state: "ready", invalid: false, message: "Looks right — choose Unlock.", detail: "" });
  assert.equal(say("").state, "empty");
  assert.equal(say(" - ").message, "");
  const short = say("7YMW-3M3Y-BCH8-98FG-KHPY-7D0Q-B0E");
  assert.deepEqual([short.state, short.invalid, short.message], ["progress", false, "Keep going"]);
  const long = say("7YMW-3M3Y-BCH8-98FG-KHPY-7D0Q-B0EMX");
  assert.deepEqual([long.state, long.invalid, long.message, long.detail],
    ["too_long", true, "That’s 29 characters — a code has 28", "Check for an extra character."]);
  const u = say("7YMW-3M3Y-BCu8");
  assert.equal(u.state, "bad_char");
  assert.equal(u.message, "Check the highlighted character");
  assert.equal(u.detail, "“u”, the third character of group 3, isn’t used in Recovery Kit codes. It may be a V.");
  const blank = say("7YMW\ufeff3M3Y");
  assert.equal(blank.detail, "This character, the first character of group 2, isn’t used in Recovery Kit codes.");
  const typo = say("7YMW-3M3Y-BCH8-98FG-KHPY-7D0Q-B0EN");
  assert.deepEqual([typo.state, typo.invalid, typo.message], ["checksum", true, "That doesn’t look right — check each group"]);
});

test("without the message layer the words are the message ids, and the copy beside the field marks the bad character", () => {
  const R = reader();
  assert.equal(R.describe("7YMW").message, "recovery-code-keep-going");
  assert.equal(R.describe("U").detail, "recovery-code-bad-char-detail recovery-code-maybe-v");
  assert.equal(R.highlight("a<b", 1), "a<mark>&lt;</mark>b");
  assert.equal(R.highlight("😀x\ufeffy", 2), "😀x<mark>·</mark>y");
  assert.equal(R.highlight("ab", 5), "ab");
});
