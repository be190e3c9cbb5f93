// The task pane's date and time boxes: what a typed text saves, what it
// refuses and how drafts follow their owner; and the "When" section's rules.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, plain } = require("./harness.js");

const TODAY = "2026-11-17";

function boxes(format, clock) {
  const page = loadPage({ scripts: ["task-when.js", "when-box.js"] });
  const w = page.window;
  w.Fmt.configure({ format_locale: format || "en-US", ui_locale: "en", hour_cycle: clock === undefined ? null : clock });
  const saved = [];
  const spoken = [];
  const state = {};
  const onScreen = new Set(["t1"]);
  const save = (key) => (owner, value) => { saved.push([key, owner, value]); return Promise.resolve(); };
  const B = w.OrvaneWhenBoxes.create({
    state, today: () => TODAY, order: () => "auto", t: (id, args) => id + (args ? " " + JSON.stringify(args) : ""),
    announce: (text) => spoken.push(text), onScreen: (id) => onScreen.has(id),
    savers: { "task-date": save("task-date"), "task-time": save("task-time") },
  });
  return { w, B, saved, spoken, state, onScreen };
}

// [kind, saved, was, required, typed, saves (undefined: nothing; null: unreadable)]
const CASES = [
  ["date", "", "", false, "12/25/2027", "2027-12-25"],
  ["date", "", "", false, "25/12/2027", "2027-12-25"],
  ["date", "", "", false, "Dec 25", "2026-12-25"],
  ["date", "", "", false, "3/4", "2027-03-04"],
  ["date", "2027-01-02", "", false, "1/2/2027", undefined],
  ["date", "2027-01-02", "", false, "", ""],
  ["date", "2027-01-02", "", true, "   ", undefined],
  ["date", "", "", false, "Smarch 3", null],
  ["date", "", "", false, "12/25/2200", null],
  ["date", "", "", false, "12+25", null],
  ["time", "", "", false, "3", "15:00"],
  ["time", "", "", false, "9", "09:00"],
  ["time", "", "", false, "12", "12:00"],
  ["time", "15:00", "15:00", false, "3:30", "15:30"],
  ["time", "", "", false, "03:30", "03:30"],
  ["time", "", "", false, "2pm", "14:00"],
  ["time", "", "", false, "14h30", "14:30"],
  ["time", "", "", false, "25:00", null],
  ["time", "", "", false, "9:75", null],
  ["time", "09:00", "09:00", false, "9:00 AM", undefined],
];

test("a typed date or time saves the value the region reads, and nothing when unchanged or required and emptied", async () => {
  for (const [kind, value, was, required, text, want] of CASES) {
    const { B, saved, state } = boxes("en-US", "h12");
    const id = kind === "date" ? "task-date" : "task-scheduled-time";
    B.whenBox({ id, kind, save: "task-" + kind, owner: "t1", value, was, required });
    B.typed(id, text);
    const label = `${kind} ${JSON.stringify(text)} over ${JSON.stringify(value)}`;
    const sent = B.commitWhen(id);
    if (sent) await sent;
    if (want === null) {
      assert.equal(sent, null, label);
      assert.equal(state.whenDrafts[id].invalid, true, label + ": the draft stays, marked");
      assert.deepEqual(saved, [], label);
    } else {
      assert.deepEqual(saved, want === undefined ? [] : [["task-" + kind, "t1", want]], label);
      assert.equal(state.whenDrafts[id], undefined, label + ": the draft is dropped");
    }
  }
});

test("unreadable text keeps its draft across redraws, is spoken once, and shows the example the box would write", () => {
  const { B, spoken, state } = boxes("en-US", "h12");
  const box = () => B.whenBox({ id: "task-date", kind: "date", save: "task-date", owner: "t1", value: "2027-01-02" });
  box();
  B.typed("task-date", "soon");
  B.commitWhen("task-date");
  B.commitWhen("task-date");
  assert.deepEqual(spoken, ['date-box-invalid {"example":"12/25/2027"}']);
  const html = box();
  assert.match(html, /value="soon"/);
  assert.match(html, /aria-invalid="true"/);
  assert.match(html, /date-box-invalid/);
  // Typing again clears the mark; a readable text then saves.
  B.typed("task-date", "1/3/2027");
  assert.equal(state.whenDrafts["task-date"].invalid, false);
  assert.doesNotMatch(box(), /aria-invalid/);
  // Typing back what the box shows drops the draft.
  B.typed("task-date", "01/02/2027");
  assert.equal(state.whenDrafts["task-date"], undefined);
});

test("drafts of a task that left the screen are saved, then dropped; a new task's drafts follow its database id", async () => {
  const { B, saved, state, onScreen } = boxes("de-DE", "h23");
  B.whenBox({ id: "task-scheduled-time", kind: "time", save: "task-time", owner: "t1", value: "" });
  B.typed("task-scheduled-time", "14:30");
  B.moveWhenBoxes("t1", "db-1");
  onScreen.add("db-1");
  await B.leaveWhenBoxes(B.whenTaskLeft);
  assert.deepEqual(saved, [], "still on screen: kept");
  onScreen.delete("db-1");
  await B.leaveWhenBoxes(B.whenTaskLeft);
  assert.deepEqual(saved, [["task-time", "db-1", "14:30"]]);
  assert.deepEqual(Object.keys(state.whenDrafts), []);
  // A draft for another owner is not shown in the box now showing another task.
  B.whenBox({ id: "task-date", kind: "date", save: "task-date", owner: "t1", value: "" });
  B.typed("task-date", "kaputt");
  assert.match(B.whenBox({ id: "task-date", kind: "date", save: "task-date", owner: "t2", value: "2027-12-25" }), /value="25.12.2027"/);
});

test("the Remind me box offers the leads that fit the task, a stored odd lead in its place", () => {
  const { w } = boxes();
  const W = w.OrvaneTaskWhen;
  const task = (f) => Object.assign({ id: "t", status: "active", horizon: "upcoming", do_date: "2026-11-20", scheduledTime: null,
    reminder_at: null, reminder_lead_minutes: null }, f);
  const cases = [
    [{ scheduledTime: "14:00" }, [0, 10, 30, 60, 1440]],
    [{}, [0, 1440]],
    [{ horizon: "today", do_date: null }, [0, 1440]],
    [{ horizon: "someday", do_date: null }, []],
    [{ scheduledTime: "14:00", reminder_lead_minutes: 15 }, [0, 10, 15, 30, 60, 1440]],
    [{ reminder_lead_minutes: 15 }, [0, 15, 1440]],
    [{ horizon: "someday", do_date: null, reminder_lead_minutes: 15 }, [15]],
  ];
  for (const [fields, leads] of cases) assert.deepEqual([...W.leadOptions(task(fields), TODAY)], leads, JSON.stringify(fields));
  const clock = () => "9:00 AM";
  const duration = (m) => m + " min";
  const label = (...a) => plain(W.leadLabel(...a, clock, duration));
  assert.deepEqual(label(0, false), ["task-remind-when-day-at", { time: "9:00 AM" }]);
  assert.deepEqual(label(1440, false), ["task-remind-when-day-before-at", { time: "9:00 AM" }]);
  assert.deepEqual(label(1440, true), ["task-remind-when-1d", {}]);
  assert.deepEqual(label(15, true), ["task-remind-when-before", { duration: "15 min" }]);
  assert.equal(W.remindChoice(task({ reminder_lead_minutes: 30, reminder_at: "x" })), "30");
  assert.equal(W.remindChoice(task({ reminder_at: "2026-11-20T08:00:00Z" })), "custom");
  assert.equal(W.remindChoice(task({}), "t"), "custom");
  assert.equal(W.remindChoice(task({})), "off");
});

test("a Custom moment is filled from the part typed, and a typed day moves the task between Today and Upcoming", () => {
  const { w } = boxes();
  const W = w.OrvaneTaskWhen;
  const at = (day, time) => { const [y, m, d] = day.split("-").map(Number); const [h, mi] = time.split(":").map(Number); return new Date(y, m - 1, d, h, mi); };
  const task = (f) => Object.assign({ id: "t", status: "active", horizon: "today", do_date: null, scheduledTime: null }, f);
  assert.deepEqual({ ...W.customTimeFor(task({}), "2026-11-18", at(TODAY, "10:00")) }, { time: "09:00", filled: true });
  assert.deepEqual({ ...W.customTimeFor(task({}), TODAY, at(TODAY, "10:20")) }, { time: "11:00", filled: true });
  assert.deepEqual({ ...W.customTimeFor(task({}), TODAY, at(TODAY, "23:10")) }, { time: "23:59", filled: true });
  assert.deepEqual({ ...W.customTimeFor(task({ scheduledTime: "18:00" }), TODAY, at(TODAY, "10:20")) }, { time: "18:00", filled: true });
  assert.equal(W.customDateFor(task({ do_date: "2026-11-20", horizon: "upcoming" }), "08:00", at(TODAY, "10:00")), "2026-11-20");
  assert.equal(W.customDateFor(task({}), "11:00", at(TODAY, "10:00")), TODAY);
  assert.equal(W.customDateFor(task({}), "08:00", at(TODAY, "10:00")), "2026-11-18");
  const moved = (f, value) => ({ ...W.dateEdit(task(f), value, TODAY) });
  assert.deepEqual(moved({}, "2026-11-20"), { do_date: "2026-11-20", horizon: "upcoming", isCarriedOver: false });
  assert.deepEqual(moved({ horizon: "upcoming", do_date: "2026-11-20" }, "2026-11-10"), { do_date: "2026-11-10", horizon: "today", isCarriedOver: true });
  assert.deepEqual(moved({ do_date: "2026-11-10" }, ""), { do_date: TODAY, horizon: "today", isCarriedOver: false });
  assert.deepEqual(moved({ horizon: "later", do_date: "2026-12-10" }, ""), { do_date: null, horizon: "later", isCarriedOver: false });
  assert.equal(W.localInstant("2026-11-20", "09:30"), at("2026-11-20", "09:30").toISOString());
  assert.deepEqual({ ...W.reminderLocal({ reminder_at: at("2026-11-20", "09:30").toISOString() }) }, { date: "2026-11-20", time: "09:30" });
});
