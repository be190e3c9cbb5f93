// The calendar on the whole page: the week's busy blocks and tray, the
// month's undated count, and a move saved with Undo putting it back.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { openedPage, plain, unmarked } = require("./harness.js");

const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;
const pad = (n) => String(n).padStart(2, "0");
const day = (offset) => {
  const d = new Date();
  d.setDate(d.getDate() + offset);
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
};
const TASKS = [
  { id: ID(1), title: "Inbox one", horizon: "inbox" },
  { id: ID(2), title: "Later one", horizon: "later" },
  { id: ID(3), title: "Someday one", horizon: "someday" },
  { id: ID(4), title: "Timed today", horizon: "today", scheduled_time: "23:00", estimated_minutes: 30 },
  { id: ID(5), title: "Also \u2068timed\u2069 & <late>", horizon: "today", scheduled_time: "23:00", estimated_minutes: 30 },
  { id: ID(6), title: "Quick one", horizon: "today", scheduled_time: "23:00", estimated_minutes: 30, emotional_weight: "quick_win" },
];
const text = (html) => html.replace(/<[^>]+>/g, " ").replace(/[\u2068\u2069]/g, "").replace(/\s+/g, " ");

async function page() {
  const opened = await openedPage({
    tasks: TASKS,
    handlers: {
      save_task: (a) => ({ id: a.payload.id }),
      get_bootstrap_state: () => JSON.parse(JSON.stringify({
        tasks: TASKS, lists: [{ id: "00000000-0000-4000-8000-000000000001", name: "Inbox" }], changes_seq: 1,
        calendar_blocks_ahead: [{ date_local: day(0), start_time_local: "08:00", end_time_local: "09:00", duration_minutes: 60, title: "Standup" }],
      })),
    },
  });
  return opened;
}

test("the week shows busy blocks and a tray of the undated Inbox and Later tasks; the month counts them", async () => {
  const { p, app, clock } = await page();
  p.window.showCalendar("week");
  await clock.advance(50);
  assert.match(app.innerHTML, new RegExp(`data-day="${day(0)}"[^>]*>[^]*?class="cal-block cal-busy"[^>]*title="Standup, [^"]*Busy, from your imported calendar"`));
  assert.match(text(app.innerHTML), /Unplanned \(2\)/);
  p.window.toggleCalendarTray();
  await clock.advance(50);
  const tray = /<aside class="cal-tray"[^]*?<\/aside>/.exec(app.innerHTML)[0];
  assert.deepEqual(Array.from(tray.matchAll(/data-task-id="([^"]+)"/g), (m) => m[1]), [ID(1), ID(2)]);
  p.window.showCalendar("month");
  await clock.advance(50);
  assert.match(text(app.innerHTML), /2 open tasks in Inbox or Later have no day yet, so they won&#39;t show here\./);
  assert.match(text(app.innerHTML), /1 busy/);
});

test("each task block is labelled with its own title, its span and its energy, though blocks share the span", async () => {
  const { p, app, clock } = await page();
  p.window.showCalendar("week");
  await clock.advance(50);
  const unescape = (v) => v.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, '"').replace(/&#39;/g, "'").replace(/&amp;/g, "&");
  const labels = new Map(Array.from(app.innerHTML.matchAll(/<div class="cal-block cal-task[^>]*?data-task-id="([^"]+)" aria-label="([^"]*)"/g), (m) => [m[1], unescape(m[2])]));
  const span = /^Timed today, (.+), Medium Focus$/.exec(labels.get(ID(4)));
  assert.ok(span, labels.get(ID(4)));
  assert.deepEqual(plain([labels.get(ID(5)), labels.get(ID(6))]),
    [`Also timed & <late>, ${span[1]}, Medium Focus`, `Quick one, ${span[1]}, Quick Win`]);
});

test("a move is saved with a toast whose Undo puts the day and time back", async () => {
  const { p, clock, state, sent } = await page();
  const C = p.modules.get("calendar-view.js").exports.OrvaneCalendar;
  const task = state.tasks.find((x) => x.id === ID(1));
  assert.equal(C.rescheduleTask(task, day(1), 600), true);
  assert.deepEqual(plain([task.horizon, task.do_date, task.scheduledTime]), ["upcoming", day(1), "10:00"]);
  assert.match(unmarked(state.toast.message), /^Moved "Inbox one" to .+ at 10:00/);
  assert.equal(C.rescheduleTask(task, day(1), 600), false, "the same day and time move nothing");
  assert.equal(C.rescheduleTask(task, day(-1), 600), false, "a day gone by takes nothing");
  await clock.advance(50);
  p.window.runToastAction();
  assert.deepEqual(plain([task.horizon, task.do_date, task.scheduledTime]), ["inbox", null, null]);
  await clock.advance(50);
  const saved = sent("save_task").map((c) => [c.args.payload.do_date, c.args.payload.scheduled_time]);
  assert.deepEqual(plain(saved.slice(-2)), [[day(1), "10:00"], [null, null]]);
});
