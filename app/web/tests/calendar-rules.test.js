// The calendar's arithmetic as tables: days of tasks, lanes of overlapping
// items, the grid's hours, the drag's snap, Alt+arrow moves, the moves Undo
// reverses, Replan's slots, the undated count and the Add bar's day words.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, plain } = require("./harness.js");

const C = loadPage({ scripts: ["calendar-rules.js"] }).modules.get("calendar-rules.js").exports.OrvaneCalendarRules;
const TODAY = "2026-03-11"; // a Wednesday
const task = (over) => Object.assign({ id: "t", title: "T", status: "active", horizon: "inbox", do_date: null,
  due_date: null, scheduledTime: null, estimatedMinutes: 30, isCarriedOver: false }, over);

test("a task's calendar day follows its state, horizon, do-date and deadline", () => {
  const cases = [
    [{ status: "completed", completedAt: "2026-03-09T10:00:00", do_date: "2026-03-01" }, "2026-03-09"],
    [{ status: "completed", do_date: "2026-03-01" }, "2026-03-01"],
    [{ status: "let_go", do_date: "2026-03-12" }, null],
    [{ horizon: "today" }, TODAY],
    [{ horizon: "upcoming", do_date: "2026-03-10" }, TODAY],
    [{ horizon: "upcoming", do_date: "2026-03-14" }, "2026-03-14"],
    [{ horizon: "later", due_date: "2026-03-20" }, "2026-03-20"],
    [{ horizon: "inbox" }, null],
  ];
  for (const [over, day] of cases) assert.equal(C.calendarDayOf(task(over), TODAY), day, JSON.stringify(over));
});

test("only open Inbox and Later tasks without a day count as undated", () => {
  const tasks = [
    task({ id: "inbox" }), task({ id: "later", horizon: "later" }),
    task({ id: "someday", horizon: "someday" }), task({ id: "upcoming", horizon: "upcoming" }),
    task({ id: "dated", horizon: "later", do_date: "2026-03-20" }), task({ id: "done", status: "completed" }),
  ];
  assert.deepEqual(C.undatedTasks(tasks, TODAY).map((t) => t.id), ["inbox", "later"]);
});

test("overlapping items share lanes within their cluster", () => {
  const lanes = (items) => plain(C.layLanes(items.map(([start, end], i) => ({ id: i, start, end }))))
    .sort((a, b) => a.id - b.id).map((x) => [x.lane, x.lanes]);
  const cases = [
    ["three where the third starts after the first ended", [[0, 60], [30, 120], [70, 130]], [[0, 2], [1, 2], [0, 2]]],
    ["one starting as another ends starts a new cluster", [[0, 60], [60, 90]], [[0, 1], [0, 1]]],
    ["three at once, longer first", [[0, 30], [0, 90], [0, 60]], [[2, 3], [0, 3], [1, 3]]],
    ["apart", [[540, 600], [720, 780]], [[0, 1], [0, 1]]],
    ["the lowest free lane, not the one free first", [[0, 30], [0, 40], [0, 90], [45, 60]], [[2, 3], [1, 3], [0, 3], [1, 3]]],
    ["freed lanes taken again as the day goes on", [[0, 20], [0, 50], [10, 30], [25, 40], [35, 45]], [[1, 3], [0, 3], [2, 3], [1, 3], [2, 3]]],
    ["a crowd, each beside all the others", Array.from({ length: 300 }, (_, i) => [i, 1000 - i]),
      Array.from({ length: 300 }, (_, i) => [i, 300])],
  ];
  for (const [name, items, want] of cases) assert.deepEqual(lanes(items), want, name);
});

test("the week's items and its hours stretch to what they hold", () => {
  const days = C.weekDays(TODAY, 1);
  assert.deepEqual(plain([days[0], days[6]]), ["2026-03-09", "2026-03-15"]);
  assert.equal(C.weekDays(TODAY, 7)[0], "2026-03-08", "a week from Sunday");
  const items = C.weekItems([task({ horizon: "today", scheduledTime: "23:30", estimatedMinutes: 60 }),
    task({ id: "b", horizon: "today" })], [
    { date_local: TODAY, start_time_local: "06:15", end_time_local: "06:00", duration_minutes: 20, title: "Run" },
    { date_local: TODAY, start_time_local: "12:00", end_time_local: null, duration_minutes: null, title: "Lunch" },
    { date_local: "2026-04-01", start_time_local: "12:00", title: "Far" },
  ], days, TODAY);
  const day = items.get(TODAY);
  assert.deepEqual(plain(day.timed.map((x) => [x.kind, x.start, x.end])), [["task", 1410, 1440], ["busy", 375, 395], ["busy", 720, 750]]);
  assert.deepEqual(plain(day.allDay.map((t) => t.id)), ["b"]);
  assert.deepEqual(plain(C.hourRange(day.timed)), { first: 6, last: 24 });
  assert.deepEqual(plain(C.hourRange([])), { first: 7, last: 22 });
});

test("held times in any of their forms read as the same minute and order the day", () => {
  const cases = [["07:15", 435], ["7:15", 435], ["19:05:00", 1145], ["7:15 pm", 1155], [" 08:00", 480], ["00:00", 0],
    ["23:59", 1439], ["24:00", null], ["12:60", null], ["", null], [null, null], ["soon", null]];
  for (const [text, want] of cases) assert.equal(C.minutesOf(text), want, JSON.stringify(text));
  const tasks = [
    task({ id: "late", horizon: "today", scheduledTime: "9:30 PM" }),
    task({ id: "done", status: "completed", do_date: TODAY, scheduledTime: "06:00" }),
    task({ id: "early", horizon: "today", scheduledTime: "8:00" }),
    task({ id: "noon-a", horizon: "today", scheduledTime: "12:00" }),
    task({ id: "noon-b", horizon: "today", scheduledTime: "12:00:00" }),
    task({ id: "loose", horizon: "today", scheduledTime: "whenever" }),
  ];
  const day = C.weekItems(tasks, [], C.weekDays(TODAY, 1), TODAY).get(TODAY);
  assert.deepEqual(plain(day.timed.map((x) => [x.task.id, x.start])),
    [["early", 480], ["noon-a", 720], ["noon-b", 720], ["late", 1290], ["done", 360]]);
  assert.deepEqual(plain(day.allDay.map((t) => t.id)), ["loose"]);
});

test("a drag snaps to 15 minutes inside the grid's hours", () => {
  const hours = { first: 7, last: 22 };
  // [pointer y, column top, grab offset, minute]: 48 px an hour from 7:00.
  const cases = [
    [100, 0, 0, 9 * 60], // 9:05
    [148, 0, 0, 10 * 60], // 10:05
    [110, 0, 0, 9 * 60 + 15], // 9:17
    [300, 200, 24, 8 * 60 + 30], // 8:35 less the grab
    [-50, 0, 0, 7 * 60],
    [5000, 0, 0, 21 * 60 + 45],
  ];
  for (const [y, top, grab, want] of cases) assert.equal(C.snapMinute(y, top, grab, hours), want, `${y} ${grab}`);
});

test("Alt+arrow moves a day or 15 minutes, never into the past", () => {
  const at = (time, day) => task({ horizon: "upcoming", do_date: day || "2026-03-12", scheduledTime: time });
  const cases = [
    [at("10:00"), "ArrowRight", false, { day: "2026-03-13", minute: 600 }],
    [at("10:00"), "ArrowLeft", false, { day: TODAY, minute: 600 }],
    [at("10:00"), "ArrowLeft", true, { day: "2026-03-13", minute: 600 }],
    [at("10:00", TODAY), "ArrowLeft", false, null],
    [at("10:00"), "ArrowUp", false, { day: "2026-03-12", minute: 585 }],
    [at("00:00"), "ArrowUp", false, { day: "2026-03-12", minute: 0 }],
    [at("23:45"), "ArrowDown", false, { day: "2026-03-12", minute: 1425 }],
    [at(null), "ArrowDown", false, { day: "2026-03-12", minute: 540 }],
    [at("10:00"), "Enter", false, null],
  ];
  for (const [t, key, rtl, want] of cases) assert.deepEqual(plain(C.keyMove(t, key, TODAY, rtl)), want, `${t.scheduledTime} ${key} ${rtl}`);
});

test("moves skip what they cannot change and keep what Undo puts back", () => {
  const a = task({ id: "a", horizon: "upcoming", do_date: "2026-03-12", scheduledTime: "09:00", isCarriedOver: false });
  const done = task({ id: "done", status: "completed" });
  const moves = C.planMoves([
    { task: a, day: TODAY, minute: 615 },
    { task: a, day: "2026-03-10", minute: 600 },
    { task: done, day: TODAY, minute: 600 },
    { task: task({ id: "same", horizon: "upcoming", do_date: "2026-03-12", scheduledTime: "9:00 AM" }), day: "2026-03-12", minute: 540 },
    { task: task({ id: "tray" }), day: "2026-03-13", minute: null },
  ], TODAY);
  assert.deepEqual(plain(moves.map((m) => [m.task.id, m.next, m.before])), [
    ["a", { horizon: "today", do_date: TODAY, scheduledTime: "10:15", isCarriedOver: false },
      { horizon: "upcoming", do_date: "2026-03-12", scheduledTime: "09:00", isCarriedOver: false }],
    ["tray", { horizon: "upcoming", do_date: "2026-03-13", scheduledTime: null, isCarriedOver: false },
      { horizon: "inbox", do_date: null, scheduledTime: null, isCarriedOver: false }],
  ]);
});

test("Replan gives passed tasks the next free slots before the day ends", () => {
  const t30 = task({ id: "a" });
  const t60 = task({ id: "b", estimatedMinutes: 60 });
  const cases = [
    ["after now, rounded up", [t30], [], 601, 1320, [["a", 615]]],
    ["around what is taken", [t30, t60], [[615, 660]], 600, 1320, [["a", 660], ["b", 690]]],
    ["21:50 with a 22:00 end has no room", [t30], [], 1310, 1320, [["a", null]]],
  ];
  for (const [name, passed, taken, now, end, want] of cases) {
    assert.deepEqual(C.replanSlots(passed, taken, now, end).map((x) => [x.task.id, x.minute]), want, name);
  }
});

test("months step to the 1st and cover whole weeks", () => {
  assert.equal(C.shiftMonth("2026-01-31", 1), "2026-02-01");
  assert.equal(C.shiftMonth("2026-01-15", -1), "2025-12-01");
  const weeks = C.monthWeeks("2026-03-11", 1);
  assert.deepEqual([weeks.length, weeks[0][0], weeks[weeks.length - 1][6]], [6, "2026-02-23", "2026-04-05"]);
  // A week over two months belongs to the month of either end.
  assert.ok(C.monthWeeks("2026-02-10", 1).some((w) => w.includes("2026-03-01")));
});

test("a day's words for the Add bar, and where they go", () => {
  const hints = [
    [TODAY, undefined, "today"], ["2026-03-12", 0, "tomorrow at 12:00 am"], ["2026-03-20", 14, "mar 20 at 2:00 pm"],
    ["2027-01-02", 12, "jan 2 2027 at 12:00 pm"],
  ];
  for (const [day, hour, want] of hints) assert.equal(C.dayHint(day, hour, TODAY), want);
  const texts = [
    ["", "today", null, "today "],
    ["mar 20 ", "today", "mar 20", "today "],
    ["Call Bo mar 20 ", "mar 21", "mar 20", "Call Bo mar 21 "],
    ["Call Bo", "mar 21", null, "Call Bo mar 21 "],
    ["Call mar 200", "mar 21", "mar 20", "Call mar 200 mar 21 "],
  ];
  for (const [text, hint, previous, want] of texts) assert.equal(C.withDayHint(text, hint, previous), want, text);
  assert.equal(C.isTimeHint("tomorrow at 9:00 am"), true);
  assert.equal(C.isTimeHint("tomorrow buy milk"), false);
});
