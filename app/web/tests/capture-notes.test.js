// What the page says after a capture, under a fake program: the words the
// program corrected, with an Undo that asks it to keep them as typed, the
// Add bar's own note kept when the program's event about it comes in, and
// that event reading the changed tasks only when it names what the page
// has not been answered.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { Element, deferred, plain, openedPage, unmarked } = require("./harness.js");

const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;
const INBOX = "00000000-0000-4000-8000-000000000001";
const FIXED = { id: ID(7), title: "Call the dentist", horizon: "later", list_id: INBOX };
const CAPTURE = { rawText: "Call the dentsit later", ignoredSpans: [], overrides: { set: [], dismissed: [] }, referenceNow: "2026-12-19T10:00:00Z" };

function page(handlers) {
  return openedPage({ handlers: Object.assign({ get_tasks_since: () => ({ ids: [FIXED.id], tasks: [FIXED], seq: 2 }) }, handlers) });
}

const fixedEvent = { captured: FIXED.id, title: FIXED.title, capture: CAPTURE, spelling: [{ typed: "dentsit", fixed: "dentist", value: "dentsit" }] };

test("corrected words are offered back: Undo sends the capture with the typed words and takes the program's task", async () => {
  const { p, clock, state, sent } = await page({
    keep_capture_spelling: () => Object.assign({}, FIXED, { title: "Call the dentsit" }),
  });
  p.emit("tasks-updated", fixedEvent);
  await clock.advance(0);
  assert.equal(unmarked(state.toast.message), "Fixed the spelling: dentsit → dentist");
  assert.ok(state.placementNote, "a capture from elsewhere still says where it went");
  p.window.runToastAction();
  await clock.advance(0);
  const keep = sent("keep_capture_spelling");
  assert.equal(keep.length, 1);
  assert.deepEqual(plain(keep[0].args), { taskId: FIXED.id, words: ["dentsit"], expectedTitle: "Call the dentist", capture: CAPTURE });
  assert.equal(state.tasks[0].title, "Call the dentsit");
});

test("an Undo the program refuses says so and leaves the corrected task; an event without fixes offers nothing", async () => {
  const { p, clock, state } = await page({
    keep_capture_spelling: () => Promise.reject('{"code":"TASK_CHANGED","args":{}}'),
  });
  p.emit("tasks-updated", { captured: FIXED.id });
  await clock.advance(0);
  assert.equal(state.toast, null);
  p.emit("tasks-updated", fixedEvent);
  await clock.advance(0);
  p.window.runToastAction();
  await clock.advance(0);
  assert.match(state.toast.message, /^Couldn’t keep the words as you typed them/);
  assert.equal(state.tasks[0].title, "Call the dentist");
});

test("the program's event about the Add bar's own capture keeps the note whose Undo gives the typed text back", async () => {
  const { p, clock, state } = await page({ create_task_from_capture: () => FIXED });
  const box = new Element("input", { id: "add-bar-input" });
  p.document.body.appendChild(box);
  box.value = "Call the dentist later";
  p.window.handleQuickAdd();
  await clock.advance(0);
  assert.equal(state.placementNote.raw, "Call the dentist later");
  p.emit("tasks-updated", { captured: FIXED.id });
  await clock.advance(0);
  assert.equal(state.placementNote.raw, "Call the dentist later");
});

// The event comes before its answer in the program; the page may hear them
// either way round, and a read of other changes may come between.
test("the program's event about the Add bar's own capture reads the changed tasks only when the answer left something out", async (t) => {
  const cases = [
    { name: "its answer came first", first: "answer", listId: INBOX, reads: 0 },
    { name: "its answer comes after", first: "event", listId: INBOX, reads: 0 },
    { name: "a read of other changes brought it before its answer", first: "read", listId: INBOX, reads: 1 },
    { name: "its list is new to the page", first: "answer", listId: ID(9), reads: 1 },
    { name: "it names another window's capture", first: "answer", listId: INBOX, event: ID(8), reads: 1 },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const task = Object.assign({}, FIXED, { list_id: c.listId });
      const answer = deferred();
      const { p, clock, state, sent } = await page({
        create_task_from_capture: () => answer.promise,
        get_tasks_since: () => ({ ids: [task.id], tasks: [task], seq: 2 }),
      });
      const box = new Element("input", { id: "add-bar-input" });
      p.document.body.appendChild(box);
      box.value = "Call the dentist later";
      p.window.handleQuickAdd();
      await clock.advance(0);
      const event = () => p.emit("tasks-updated", { captured: c.event || task.id });
      if (c.first === "event") event();
      if (c.first === "read") p.emit("tasks-updated", null);
      await clock.advance(0);
      answer.resolve(task);
      await clock.advance(0);
      if (c.first !== "event") event();
      await clock.advance(100);
      assert.equal(sent("get_tasks_since").length, c.reads);
      assert.deepEqual(plain(state.tasks.map((x) => x.id)), [task.id], "the new task is on the page once");
      assert.equal(state.placementNote.raw, "Call the dentist later");
    });
  }
});

test("a capture whose answer a lock swallowed holds up no event after the unlock", async () => {
  const { p, clock, state, sent } = await page({ create_task_from_capture: () => new Promise(() => {}) });
  const box = new Element("input", { id: "add-bar-input" });
  p.document.body.appendChild(box);
  box.value = "Call the dentist later";
  p.window.handleQuickAdd();
  await clock.advance(0);
  p.emit("app-locked", null);
  await clock.advance(0);
  p.emit("app-unlocked", null);
  await clock.advance(100);
  const reads = sent("get_tasks_since").length;
  // The quick-add window's capture, heard after the unlock: read, and its note shown.
  p.emit("tasks-updated", { captured: FIXED.id });
  await clock.advance(100);
  assert.equal(sent("get_tasks_since").length, reads + 1);
  assert.ok(state.placementNote && state.placementNote.ids.includes(FIXED.id), "the note says where it went");
});

// The note after a capture names where the task went with the words its kind
// of place takes: a day "for", a horizon "to"; in German "für" and "unter".
test("the note after a capture puts each kind of place after its own words", async () => {
  const tomorrow = (() => { const d = new Date(); d.setDate(d.getDate() + 1);
    return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`; })();
  const cases = [
    ["en", { horizon: "later" }, "Saved to Later"],
    ["en", { horizon: "upcoming", do_date: tomorrow }, "Saved for tomorrow"],
    ["en", { horizon: "upcoming", do_date: "2031-03-14" }, /^Saved for Fri/],
    ["de", { horizon: "later" }, "Gespeichert unter Später"],
    ["de", { horizon: "upcoming", do_date: tomorrow }, "Gespeichert für morgen"],
    ["de", { horizon: "upcoming", do_date: "2031-03-14" }, /^Gespeichert für Fr\./],
  ];
  for (const [lang, place, says] of cases) {
    const task = Object.assign({}, FIXED, { do_date: null }, place);
    const { p, clock, state } = await page({ create_task_from_capture: () => task, get_tasks_since: () => ({ ids: [task.id], tasks: [task], seq: 2 }) });
    const locale = { ui_locale: lang, format_locale: lang === "en" ? "en-US" : "de-DE", hour_cycle: "h23" };
    await p.window.I18n.setLocale(locale);
    p.window.Fmt.configure(locale);
    const box = new Element("input", { id: "add-bar-input" });
    p.document.body.appendChild(box);
    box.value = "Call the dentist";
    p.window.handleQuickAdd();
    await clock.advance(0);
    assert.ok(state.placementNote, `${lang} ${JSON.stringify(place)}: a note`);
    const text = state.placementNote.text.replace(/[\u2068\u2069]/g, "");
    if (says instanceof RegExp) assert.match(text, says, lang);
    else assert.equal(text, says, lang);
  }
});
