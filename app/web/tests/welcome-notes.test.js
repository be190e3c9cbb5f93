// The welcome notes as tables: rich text with key caps and bold, the
// systems the notes know (Linux reads as Windows), a language's entry over
// English, and the shipped notes file's shape.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { loadPage, plain, WEB } = require("./harness.js");

const N = loadPage({ scripts: ["welcome-notes.js"] }).modules.get("welcome-notes.js").exports.OrvaneWelcomeNotes;
const CAPS = (...keys) => `<span class="hw-keys">${keys.map((k) => `<kbd class="hw-key">${k}</kbd>`).join("+")}</span>`;

test("rich text: placeholders, key caps, bold and escaping in one pass", () => {
  const cases = [
    ["linux", "Undo with [[{mod}+Z]].", `Undo with ${CAPS("Ctrl", "Z")}.`],
    ["windows", "Open {settings}.", "Open <strong>Settings</strong>."],
    ["linux", "Press [[{capture}]]", `Press ${CAPS("Ctrl", "Shift", "Space")}`],
    ["macos", "[[{mod}+Z]]", CAPS("Cmd", "Z")],
    ["linux", "a **b** c **d**", "a <strong>b</strong> c <strong>d</strong>"],
    ["linux", "three ** markers ** stay **", "three ** markers ** stay **"],
    ["linux", "open [[Ctrl+Z and no close", "open [[Ctrl+Z and no close"],
    ["linux", "<b>&</b>", "&lt;b&gt;&amp;&lt;/b&gt;"],
    ["linux", "**[[Enter]]** saves", `<strong>${CAPS("Enter")}</strong> saves`],
  ];
  for (const [os, text, want] of cases) assert.equal(N.richText(text, os), want, `${os}: ${text}`);
});

test("the notes' systems: Linux counts as Windows for the on filters", () => {
  const notes = { features: [{ id: "a" }, { id: "b", on: ["windows"] }, { id: "c", on: ["macos", "ios"] }], releases: [] };
  const cases = [["linux", ["a", "b"]], ["windows", ["a", "b"]], ["macos", ["a", "c"]], ["ios", ["a", "c"]], ["unknown", ["a", "b"]]];
  for (const [os, want] of cases) {
    assert.deepEqual(plain(N.pageIds(notes, os)), ["start", ...want, "whats-new"], os);
  }
});

test("a language's notes replace English item by item and keep English's order", () => {
  const catalog = {
    en: { start: { id: "start", title: "Hi" }, features: [{ id: "a", name: "A" }, { id: "b", name: "B" }], releases: [{ id: "1", version: "1" }] },
    de: { features: [{ id: "b", name: "Bee" }, { id: "z", name: "Not in English" }] },
  };
  const cases = [["de-AT", "Hi", ["A", "Bee"]], ["de", "Hi", ["A", "Bee"]], ["fr", "Hi", ["A", "B"]]];
  for (const [tag, title, names] of cases) {
    const notes = N.notesFor(catalog, tag);
    assert.equal(notes.start.title, title, tag);
    assert.deepEqual(plain(notes.features.map((f) => f.name)), names, tag);
  }
  assert.equal(N.notesFor({}, "en"), null);
});

test("the shipped notes hold the twelve features and seventeen releases, newest first", () => {
  const notes = JSON.parse(fs.readFileSync(path.join(WEB, "welcome-notes.json"), "utf8"));
  assert.deepEqual(Object.keys(notes), ["en"]);
  const en = notes.en;
  assert.deepEqual(en.features.map((f) => f.id), ["quick-capture", "today", "upcoming", "steps", "reminders", "lists",
    "capture-thoughts", "sharing", "agents", "privacy", "devices", "letting-go"]);
  assert.equal(en.start.intro.length, 2);
  assert.equal(en.start.tiles.length, 16);
  assert.deepEqual([en.releases.length, en.releases[0].version, en.releases[0].date, en.releases[16].version, en.releases[16].date],
    [17, "0.9.15", "2026-12-08", "0.8.13", "2026-11-25"]);
  const actions = en.features.flatMap((f) => (f.actions || (f.action ? [f.action] : [])).map((a) => a.id));
  assert.deepEqual(actions, ["new-task", "today", "new-list", "capture-thoughts", "agent-add", "agent-connections"]);
  assert.deepEqual(en.features.find((f) => f.id === "agents").tools.map((c) => c.name), ["Claude", "Codex", "Gemini", "Grok", "Other tools"]);
});
