// The program's own links and app actions: what reads as a link (case
// table), and a link or action that waits until the page is ready, the
// newest winning over the one the program kept.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { openedPage, plain, INBOX_ID } = require("./harness.js");

const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;

test("links: the scheme (or the development one), a known kind, a slash and a target", async () => {
  const { p } = await openedPage({});
  const L = p.window.OrvaneLinks;
  const cases = [
    ["orvane-todo://view/today", { kind: "view", target: "today" }],
    ["orvane-todo-dev://ritual/morning", { kind: "ritual", target: "morning" }],
    ["  orvane-todo://task/" + ID(4) + "  ", { kind: "task", target: ID(4) }],
    ["orvane-todo://settings/connections/add", { kind: "settings", target: "connections/add" }],
    ["orvane-todo://view/today/", { kind: "view", target: "today" }],
    ["orvane-todo://open", null],
    ["orvane-todo://weird/thing", null],
    ["orvane-todo://view/", null],
    ["https://example.com/view/today", null],
    ["orvane-todo-beta://view/today", null],
    ["", null],
  ];
  for (const [text, want] of cases) assert.deepEqual(plain(L.parseLink(text)), want, text);
});

test("the first load takes the link the program kept; a link opens its view or task, one to a gone task does nothing, and an action runs", async () => {
  let kept = "orvane-todo://view/today";
  const { p, clock, state, sent } = await openedPage({
    tasks: [{ id: ID(2), title: "Call the bank", horizon: "later", list_id: INBOX_ID }],
    handlers: { take_pending_link: () => { const k = kept; kept = ""; return k; }, take_pending_action: () => "" },
  });
  await clock.advance(600);
  assert.ok(sent("take_pending_link").length >= 1, "the first load asks for the link the program was started with");
  assert.equal(state.currentHorizon, "today");
  p.window.selectHorizon("upcoming");
  p.emit("open-link", "orvane-todo://task/" + ID(2));
  await clock.advance(50);
  assert.equal(state.selectedTaskId, ID(2), "a task link opens the task's pane");
  p.emit("open-link", "orvane-todo://task/" + ID(99));
  await clock.advance(50);
  assert.equal(state.selectedTaskId, ID(2), "a link to a task that is gone does nothing");
  p.emit("open-link", "orvane-todo://view/today");
  await clock.advance(50);
  assert.equal(state.currentHorizon, "today");
  p.emit("app-action", "capture-thoughts");
  await clock.advance(50);
  assert.equal(state.brainDumpModal, true);
});
