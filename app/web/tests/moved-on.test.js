// A repeat the program moved past a day nobody did it, on the whole page:
// Today's notice and the line under its title say so until read, opening
// the task reads it, and what was read is kept in local storage.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { openedPage, unmarked } = require("./harness.js");

const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;
const INBOX = "00000000-0000-4000-8000-000000000001";
const day = (offset) => {
  const d = new Date();
  d.setDate(d.getDate() + offset);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
};
const every = (cadence, interval) => ({ mode: { mode: "fixed_schedule", rule: { cadence, interval } }, until_date: null, display_text: "" });
const repeat = (n, title, rule, missed) => ({ id: ID(n), title, horizon: "upcoming", do_date: day(11), list_id: INBOX,
  recurrence_rule: rule, recurrence_metadata: { missed_occurrence_date: missed } });
const TASKS = [
  repeat(1, "Pay rent", every("monthly", 1), day(-3)),
  repeat(2, "Bins", every("weekly", 1), day(-3)),
  repeat(3, "Team review", every("weekly", 2), day(-2)),
];

function page(storage) {
  return openedPage({ tasks: TASKS, storage });
}

const notice = (app) => (/<section[^>]*id="home-moved-on"[\s\S]*?<\/section>/.exec(app.innerHTML) || [""])[0];
const lineOf = (app, id) => {
  const row = new RegExp(`data-task-id="${id}"[\\s\\S]*?</li>`).exec(app.innerHTML);
  return row && /class="task-moved-on">([^<]*)</.exec(row[0]);
};

test("Today lists the rare repeats that moved on, latest missed first; Got it reads them for good", async () => {
  const { p, app } = await page();
  const lines = Array.from(notice(app).matchAll(/<li>([^<]*)<\/li>/g), (m) => unmarked(m[1]));
  assert.equal(lines.length, 2, "a plain weekly repeat is not worth a word");
  assert.match(lines[0], /^Team review: missed on .+, next on .+$/);
  assert.match(lines[1], /^Pay rent: missed on /);
  p.window.selectHorizon("upcoming");
  assert.match(lineOf(app, ID(1))[1], /^Missed on .+, next on .+$/);
  p.window.selectHorizon("today");
  p.window.dismissMovedOn();
  assert.equal(notice(app), "");
  const seen = JSON.parse(p.storage.get("orvane-missed-seen"));
  assert.deepEqual(seen, { [ID(1)]: day(-3), [ID(3)]: day(-2) });
  const again = await page({ "orvane-missed-seen": JSON.stringify(seen) });
  assert.equal(notice(again.app), "");
});

test("opening a task reads its move, and its line stays while it is open", async () => {
  const { p, app, state } = await page();
  p.window.selectHorizon("upcoming");
  p.window.selectTask(ID(3));
  assert.ok(lineOf(app, ID(3)), "the line stays while the task is open");
  assert.equal(JSON.parse(p.storage.get("orvane-missed-seen"))[ID(3)], day(-2));
  p.window.selectTask(null);
  assert.equal(lineOf(app, ID(3)), null);
  assert.ok(lineOf(app, ID(1)));
  p.window.selectHorizon("today");
  assert.doesNotMatch(notice(app), /Team review/);
  assert.equal(state.tasks.length, 3);
});
