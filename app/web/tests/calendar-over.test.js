// The week's over mark: when a later day holds more than its free time, and
// the sum its tooltip and spoken text give, with busy time and pace.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { openedPage } = require("./harness.js");

const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;
const pad = (n) => String(n).padStart(2, "0");
const day = (offset) => {
  const d = new Date();
  d.setDate(d.getDate() + offset);
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
};
const clean = (s) => s.replace(/[\u2068\u2069]/g, "").replace(/&#39;/g, "'").replace(/\u202f|\u00a0/g, " ");

const CASES = [
  { name: "fits: no mark", minutes: [120, 120], busy: 0, pace: null, sum: null },
  { name: "over without busy time", minutes: [240, 240], busy: 0, pace: null, sum: /^8h of tasks for 5h 30 min free\.$/ },
  { name: "over with busy time", minutes: [120, 120], busy: 150, pace: null,
    sum: /^4h of tasks for 3h free \(5h 30 min day minus 2h 30 min in your calendar\)\.$/ },
  { name: "over at the usual pace", minutes: [180, 120], busy: 0, pace: 1.5, sum: /^7h 30 min of tasks at your usual pace for 5h 30 min free\.$/ },
];

for (const c of CASES) {
  test(`the over mark of a later day: ${c.name}`, async () => {
    const target = day(2);
    const tasks = c.minutes.map((m, i) => ({ id: ID(i + 1), title: `Task ${i}`, horizon: "upcoming", do_date: target, estimated_minutes: m }));
    const blocks = c.busy ? [{ date_local: target, start_time_local: "09:00", end_time_local: "", duration_minutes: c.busy, title: "Busy" }] : [];
    const { p, app, clock } = await openedPage({
      tasks,
      handlers: {
        get_bootstrap_state: () => JSON.parse(JSON.stringify({
          tasks, lists: [{ id: "00000000-0000-4000-8000-000000000001", name: "Inbox" }], changes_seq: 1, calendar_blocks_ahead: blocks,
        })),
      },
    });
    p.window.OrvanePage.change((s) => { s.calendarAnchor = target; s.estimatePace = c.pace; });
    p.window.showCalendar("week");
    await clock.advance(50);
    const head = new RegExp(`<button type="button" class="cal-day-head" data-day="${target}"[^>]*title="([^"]*)"[^]*?</button>`).exec(app.innerHTML);
    assert.ok(head, "the day's header is drawn");
    const mark = /class="cal-over" title="([^"]*)"[^]*?class="sr-only">([^<]*)</.exec(head[0]);
    if (!c.sum) {
      assert.equal(mark, null);
      assert.match(clean(head[1]), /^Add a task on [^.]+\.$/);
      return;
    }
    assert.ok(mark, "the over mark is drawn");
    assert.match(clean(mark[1]), c.sum, "tooltip");
    assert.equal(clean(mark[2]), clean(mark[1]), "spoken text");
    assert.ok(clean(head[1]).startsWith("Add a task on ") && clean(head[1]).endsWith(clean(mark[1])), clean(head[1]));
  });
}
