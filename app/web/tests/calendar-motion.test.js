// The motion of a change of the calendar shown: which way it moves and
// where in the month grid a zoom starts.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { openedPage } = require("./harness.js");

// Monday weeks; February 2027 starts on a Monday and spans four rows, March 2027 five.
const CASES = [
  { name: "week to month zooms out from the week's row", before: { mode: "week", anchor: "2027-02-17" }, after: { mode: "month", anchor: "2027-02-17" },
    want: { name: "zoom-out", x: 50, y: 62.5 } },
  { name: "month to week zooms in from the anchor's row, centred", before: { mode: "month", anchor: "2027-03-01" }, after: { mode: "week", anchor: "2027-03-01" },
    want: { name: "zoom-in", x: 50, y: 10 } },
  { name: "a day of the month opens its week from its cell", before: { mode: "month", anchor: "2027-03-01" }, after: { mode: "week", anchor: "2027-03-31", fromCell: true },
    want: { name: "zoom-in", x: (2.5 / 7) * 100, y: 90 } },
  { name: "the next week slides on", before: { mode: "week", anchor: "2027-02-17" }, after: { mode: "week", anchor: "2027-02-24" }, want: { name: "next", x: 50, y: 50 } },
  { name: "the previous month slides back", before: { mode: "month", anchor: "2027-03-01" }, after: { mode: "month", anchor: "2027-02-01" }, want: { name: "prev", x: 50, y: 50 } },
  { name: "back to today fades", before: { mode: "week", anchor: "2027-05-05" }, after: { mode: "week", anchor: "" }, want: { name: "fade", x: 50, y: 50 } },
  { name: "nothing moves when nothing changes", before: { mode: "week", anchor: "" }, after: { mode: "week", anchor: "" }, want: null },
];

test("the calendar's motions", async () => {
  const { p } = await openedPage({ tasks: [] });
  const C = p.modules.get("calendar-rules.js").exports.OrvaneCalendarRules;
  for (const c of CASES) {
    const got = C.calendarMotion(c.before, c.after, 1, "2027-02-10");
    assert.deepEqual(got && { ...got }, c.want, c.name);
  }
});

test("a calendar opened from the list comes in without a motion", async () => {
  const { p, app, clock } = await openedPage({ tasks: [] });
  p.window.showCalendar("month");
  await clock.advance(50);
  assert.match(app.innerHTML, /data-mode="month"/);
  assert.equal(p.document.documentElement.dataset.calMotion, undefined);
});
