// The Add bar keeps a text made only of a calendar day hint from becoming a
// task, and the toast's Undo is spoken with the message it undoes.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { Element, openedPage } = require("./harness.js");

const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;
const INBOX = "00000000-0000-4000-8000-000000000001";

const ENTRIES = [
  { text: "today", adds: false },
  { text: "  tomorrow  ", adds: false },
  { text: "tomorrow at 9:00 am", adds: false },
  { text: "jan 5", adds: false },
  { text: "mar 14 2031 at 12:00 pm", adds: false },
  { text: "   ", adds: false },
  { text: "tomorrow buy milk", adds: true },
  { text: "call jan 5", adds: true },
  { text: "today at 9", adds: true },
];

test("only a text beyond a day hint is added from the Add bar", async () => {
  const made = { id: ID(9), title: "x", horizon: "today", list_id: INBOX };
  const { p, clock, sent } = await openedPage({ tasks: [], handlers: { create_task_from_capture: () => made } });
  const box = new Element("input", { id: "add-bar-input" });
  p.document.body.appendChild(box);
  const got = [];
  for (const c of ENTRIES) {
    const before = sent("create_task_from_capture").length;
    box.value = c.text;
    p.window.handleQuickAdd();
    await clock.advance(0);
    got.push({ text: c.text, adds: sent("create_task_from_capture").length > before });
  }
  assert.deepEqual(got, ENTRIES);
});

test("the toast's Undo button is named with the message it undoes", async () => {
  const { p, clock } = await openedPage({ tasks: [{ id: ID(1), title: "Water plants", horizon: "today", list_id: INBOX }], handlers: {} });
  const V = p.window.OrvanePage.views;
  p.window.OrvanePage.change((s) => { s.toast = { message: "Moved \"Water plants\" to today", actionLabel: "Undo", action: () => undefined }; });
  await clock.advance(0);
  assert.match(V.renderToast().replace(/[\u2068\u2069]/g, ""), /id="toast-action"[^>]*aria-label="Undo: Moved &quot;Water plants&quot; to today"[^>]*>Undo</);
  p.window.OrvanePage.change((s) => { s.toast = { message: "Saved", actionLabel: "Show", action: () => undefined }; });
  assert.doesNotMatch(V.renderToast(), /aria-label="Undo/);
});
