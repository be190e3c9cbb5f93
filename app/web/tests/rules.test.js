// Where a task shows, how full today is, the order of Upcoming, search, and
// the do date a move leaves: tables of tasks against a fixed today.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, plain } = require("./harness.js");

const TODAY = "2026-12-19";

async function rules() {
  const page = loadPage({ scripts: ["rules.js"] });
  await page.window.I18n.ready;
  return page.window.OrvaneRules;
}

const task = (fields) => Object.assign({ status: "active", horizon: "today", do_date: null, due_date: null, title: "T", notes: "", list: "Inbox" }, fields);

test("placement: a task's place, the view it opens in, and whether Upcoming lists it", async () => {
  const R = await rules();
  const cases = [
    [{ horizon: "today" }, "today", "today", false],
    [{ horizon: "upcoming", do_date: "2026-12-19" }, "today", "today", false],
    [{ horizon: "upcoming", do_date: "2026-12-24" }, "upcoming", "upcoming", true],
    [{ horizon: "inbox" }, "inbox", "inbox", false],
    [{ horizon: "inbox", do_date: "2026-12-18" }, "suggested", "today", false],
    [{ horizon: "inbox", due_date: "2026-12-19" }, "suggested", "today", false],
    [{ horizon: "inbox", do_date: "2026-12-22" }, "upcoming", "upcoming", true],
    [{ horizon: "later", do_date: "2026-12-29" }, "later", "later", true],
    [{ horizon: "later", do_date: "2026-12-01" }, "later", "later", false],
    [{ horizon: "someday", do_date: "2026-12-29" }, "someday", "someday", false],
  ];
  for (const [fields, place, view, upcoming] of cases) {
    const t = task(fields);
    const name = JSON.stringify(fields);
    assert.equal(R.placeOf(t, TODAY), place, name);
    assert.equal(R.viewOf(t, TODAY), view, name);
    assert.equal(R.inUpcoming(t, TODAY), upcoming, name);
  }
  const carried = R.taskFromBackend({ id: "a", title: "x", horizon: "today", do_date: "2026-12-17" }, "Inbox", TODAY);
  assert.equal(carried.isCarriedOver, true);
  assert.equal(R.taskFromBackend({ id: "a", title: "x", horizon: "today", do_date: TODAY }, "Inbox", TODAY).isCarriedOver, false);
});

test("capacity: planned minutes against the day less its calendar time, never below an hour", async () => {
  const R = await rules();
  const todays = (n, minutes) => Array.from({ length: n }, () => task({ estimatedMinutes: minutes }));
  const cases = [
    [todays(3, 30), 330, [], 330, "spacious"],
    [todays(8, 30), 330, [], 330, "balanced"],
    [todays(11, 30), 330, [], 330, "full"],
    [todays(13, 30), 330, [], 330, "overloaded"],
    [todays(1, 30), 330, [{ duration_minutes: 300 }], 60, "spacious"],
    [todays(1, 30), 100, [{ duration_minutes: 300 }], 60, "spacious"],
  ];
  for (const [tasks, base, blocks, capacity, level] of cases) {
    const c = R.calculateCapacity(tasks.concat([task({ horizon: "later", estimatedMinutes: 500 })]), { daily_capacity_minutes: base }, blocks, TODAY);
    assert.equal(c.capacity, capacity);
    assert.equal(c.level, level, `${tasks.length} tasks`);
  }
});

test("Upcoming's groups: no date, earlier, the next three days, this week, next week, then by month", async () => {
  const R = await rules();
  // 2026-12-19 is a Saturday; the week here starts on Monday 2026-12-14.
  const days = [null, "2026-12-18", "2026-12-20", "2026-12-22", "2026-12-25", "2027-01-08", "2026-12-20"];
  const tasks = days.map((d, i) => task({ id: String(i), horizon: "upcoming", do_date: d }));
  const groups = R.upcomingGroups(tasks, TODAY, "2026-12-14");
  assert.deepEqual(plain(groups.map((g) => [g.kind, g.tasks.map((t) => t.id)])),
    [["earlier", ["1"]], ["tomorrow", ["2", "6"]], ["day", ["3"]], ["next-week", ["4"]], ["month", ["5"]], ["none", ["0"]]]);
  const sorted = R.sortedByDay([task({ id: "b", do_date: "2026-12-20", scheduledTime: "10:00" }), task({ id: "a", do_date: "2026-12-20", scheduledTime: "09:00" }), task({ id: "n" })]);
  assert.deepEqual(plain(sorted.map((t) => t.id)), ["a", "b", "n"]);
});

test("search: accents and case are ignored, locked tasks never show, and the rows stop at 200", async () => {
  const R = await rules();
  const tasks = [
    task({ id: "1", title: "Café with Zoë" }),
    task({ id: "2", title: "zoe's birthday", status: "completed" }),
    task({ id: "3", title: "Zoe secret", is_locked: true }),
    task({ id: "4", title: "Other", notes: "ask ZOE" }),
    task({ id: "5", title: "Let go zoe", status: "let_go" }),
  ];
  const found = R.searchTasks(tasks, "  zoe ");
  assert.deepEqual(plain([found.active.map((t) => t.id), found.completed.map((t) => t.id)]), [["1", "4"], ["2"]]);
  const many = Array.from({ length: 250 }, (_, i) => task({ id: String(i), title: "Match " + i }));
  const capped = R.searchTasks(many, "match");
  assert.deepEqual([capped.shown, capped.total], [200, 250]);
  assert.equal(R.searchTasks(many, "   "), null);
});

test("search: a title, notes or list changed in place, a task gone and the app lock's forgetting are seen by the next search", async () => {
  const R = await rules();
  const tasks = [task({ id: "1", title: "Buy milk" }), task({ id: "2", title: "Call Ana", notes: "about milk" }), task({ id: "3", title: "Walk", list: "Milkshakes" })];
  const ids = (q) => { const f = R.searchTasks(tasks, q); return f ? plain(f.active.map((t) => t.id)) : []; };
  assert.deepEqual(ids("milk"), ["1", "2", "3"]);
  // The page edits its task records in place and replaces them.
  tasks[0].title = "Buy bread";
  tasks[1].notes = "";
  tasks[2] = Object.assign({}, tasks[2], { list: "Inbox", title: "Walk to the milk bar" });
  assert.deepEqual(ids("milk"), ["3"]);
  assert.deepEqual(ids("bread"), ["1"]);
  tasks[0].status = "completed";
  assert.deepEqual(plain(R.searchTasks(tasks, "bread").completed.map((t) => t.id)), ["1"]);
  tasks.splice(0, 1);
  assert.deepEqual(ids("bread"), []);
  R.forgetFolded();
  assert.deepEqual(ids("walk"), ["3"]);
});

test("a move keeps a do date still ahead, dates a move to Today, and keeps a repeat's date unless it goes to Upcoming", async () => {
  const R = await rules();
  const cases = [
    [{ do_date: "2026-12-24" }, "later", "2026-12-24"],
    [{ do_date: "2026-12-18" }, "later", null],
    [{ do_date: "2026-12-18" }, "today", TODAY],
    [{ do_date: "2026-12-18", recurrence: { display_text: "daily" } }, "someday", "2026-12-18"],
    [{ do_date: "2026-12-18", recurrence: { display_text: "daily" } }, "upcoming", null],
  ];
  for (const [fields, horizon, want] of cases) assert.equal(R.doDateAfterMove(task(fields), horizon, TODAY), want, JSON.stringify([fields, horizon]));
});

test("list names collide by their key; order keys sort code point by code point, keyless entries last in the order they came", async () => {
  const R = await rules();
  assert.equal(R.listNameKey("  Work\u00A0 Stuff "), R.listNameKey("work stuff"));
  assert.equal(R.listNameKey("Cafe\u0301"), R.listNameKey("café"));
  const sorted = R.byOrderKey([{ n: "x" }, { n: "b", orderKey: "b" }, { n: "y" }, { n: "B", orderKey: "B" }, { n: "a", orderKey: "a" }]);
  assert.deepEqual(plain(sorted.map((e) => e.n)), ["B", "a", "b", "x", "y"]);
});

test("a repeat that nobody did moved on only when it comes round rarely and its next day is still ahead", async () => {
  const R = await rules();
  const fixed = (cadence, interval) => ({ mode: { mode: "fixed_schedule", rule: { cadence, interval } }, display_text: "" });
  const moved = { missedOn: "2026-12-12", do_date: "2026-12-26" };
  const cases = [
    [fixed("weekly", 2), moved, true],
    [fixed("weekly", 1), moved, false],
    [fixed("daily", 7), moved, false],
    [fixed("daily", 8), moved, true],
    [fixed("monthly", 1), moved, true],
    [fixed("monthly_nth", 1), moved, true],
    [{ mode: { mode: "after_completion", rule: { interval_days: 30 } } }, moved, false],
    ["monthly", moved, true],
    ["weekly", moved, false],
    [fixed("weekly", 2), { missedOn: "2026-12-12", do_date: "2026-12-18" }, false],
    [fixed("weekly", 2), { missedOn: "2026-12-12", do_date: TODAY }, true],
    [fixed("weekly", 2), { missedOn: "2026-12-26", do_date: "2026-12-26" }, false],
    [fixed("weekly", 2), { missedOn: null, do_date: "2026-12-26" }, false],
    [fixed("weekly", 2), Object.assign({ status: "completed" }, moved), false],
  ];
  for (const [recurrence, fields, want] of cases) {
    assert.equal(R.movedOn(task(Object.assign({ recurrence }, fields)), TODAY), want, JSON.stringify([recurrence, fields]));
  }
  const read = R.taskFromBackend({ id: "r", title: "x", recurrence_metadata: { missed_occurrence_date: "2026-12-12" } }, "Inbox", TODAY);
  assert.equal(read.missedOn, "2026-12-12");
});

test("records: tasks without tags or steps share nothing a change to one of them reaches", async () => {
  const R = await rules();
  const cases = [
    [{}, [], []],
    [{ tag_names: [], subtasks: [] }, [], []],
    [{ tag_names: ["home"], subtasks: [{ id: 7, title: "Buy", is_completed: true }] }, ["home"], [{ id: "7", title: "Buy", completed: true }]],
  ];
  for (const [fields, tags, steps] of cases) {
    const name = JSON.stringify(fields);
    const a = R.taskFromBackend(Object.assign({ id: "a", title: "A" }, fields), "Inbox", "2026-12-19");
    const b = R.taskFromBackend(Object.assign({ id: "b", title: "B" }, fields), "Inbox", "2026-12-19");
    assert.deepEqual(plain(a.tags), tags, name);
    assert.deepEqual(plain(a.subtasks), steps, name);
    const payload = R.savePayload(a);
    payload.tag_names.push("work");
    a.subtasks = a.subtasks.concat([{ id: "new", title: "Cook", completed: false }]);
    assert.deepEqual(plain(b.tags), tags, name + ": the other task's tags");
    assert.deepEqual(plain(b.subtasks), steps, name + ": the other task's steps");
    assert.deepEqual(plain(R.savePayload(a).tag_names), tags, name + ": the task's own tags");
    if (fields.tag_names) assert.notEqual(a.tags, fields.tag_names, name + ": not the answer's own array");
  }
});
