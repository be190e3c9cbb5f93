// Trim my day on the whole page under a fake program: each suggestion
// applied one task at a time, a change whose save fails put back and
// counted, a first step added once, and the toast's Undo putting the
// saved changes back.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { openedPage, deferred, plain, INBOX_ID } = require("./harness.js");

const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;
const task = (n, extra) => Object.assign({ id: ID(n), title: "T" + n, horizon: "today", list_id: INBOX_ID }, extra);
const proposal = (suggestions) => ({ summary_message: "Trimmed.", provider_used: "heuristic", fallback_notice: null,
  total_before_minutes: 600, total_after_minutes: 300, target_capacity_minutes: 330, suggestions });

test("applying moves what saves, puts back what fails, adds the first step once, and Undo brings Today back", async () => {
  const refuse = new Set([ID(2)]);
  const o = await openedPage({
    tasks: [task(1), task(2), task(3), task(4, { subtasks: [{ id: ID(40), title: "Spend 15 minutes getting started", is_completed: false }] }), task(5)],
    handlers: {
      ai_trim_my_day: () => proposal([
        { task_id: ID(1), action: "move_to_tomorrow" }, { task_id: ID(2), action: "move_to_later" },
        { task_id: ID(3), action: "break_down" }, { task_id: ID(4), action: "break_down" },
        { task_id: ID(5), action: "keep_today", protected: true }, { task_id: ID(77), action: "move_to_later" },
      ]),
      save_task: (a) => { if (refuse.has(a.payload.id)) throw "FAILED"; return { id: a.payload.id }; },
      set_subtasks: () => null,
    },
  });
  const { p, clock, state, sent } = o;
  const w = p.window;
  const byId = (id) => state.tasks.find((x) => x.id === id);
  w.openTrimMyDayModal();
  await clock.advance(20);
  assert.equal(state.trimMyDayModal.proposal.suggestions.length, 6);
  w.applyCoPlannerProposal();
  w.applyCoPlannerProposal();
  await clock.advance(2000);
  assert.equal(state.trimMyDayModal, null);
  const tomorrow = w.OrvaneRules.addDays(w.OrvaneRules.isoDay(new Date()), 1);
  assert.deepEqual([byId(ID(1)).horizon, byId(ID(1)).do_date], ["upcoming", tomorrow]);
  assert.equal(byId(ID(2)).horizon, "today", "a change whose save failed is put back");
  assert.equal(byId(ID(3)).subtasks[0].title, "Spend 15 minutes getting started");
  assert.equal(byId(ID(4)).subtasks.length, 1, "the open first step is not added twice");
  assert.equal(sent("ai_trim_my_day").length, 1);
  assert.match(state.toast.message, /Trimmed, but 1 change wasn.t saved and was put back/);
  state.toast.action();
  await clock.advance(500);
  assert.equal(byId(ID(1)).horizon, "today", "Undo puts the moved task back");
  assert.equal(byId(ID(3)).subtasks.length, 0, "and takes the added step away");
  const last = plain(sent("save_task").filter((c) => c.args.payload.id === ID(1)).at(-1).args.payload);
  assert.equal(last.horizon, "today");
});

test("an answer for a closed dialog is dropped, and a failure closes it with a toast", async () => {
  const answer = deferred();
  let fail = false;
  const o = await openedPage({ tasks: [task(1)], handlers: { ai_trim_my_day: () => (fail ? Promise.reject("DOWN") : answer.promise) } });
  const { p, clock, state } = o;
  p.window.openTrimMyDayModal();
  p.window.closeTrimMyDayModal();
  answer.resolve(proposal([{ task_id: ID(1), action: "move_to_later" }]));
  await clock.advance(20);
  assert.equal(state.trimMyDayModal, null);
  fail = true;
  p.window.openTrimMyDayModal();
  await clock.advance(20);
  assert.equal(state.trimMyDayModal, null);
  assert.match(state.toast.message, /isn.t available right now/);
});
