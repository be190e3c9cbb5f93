// The main page's task actions on the whole page under a fake program whose
// answers can be held back: a completion's Undo waits for the tick's answer,
// a delete waits out its Undo before anything is sent, and an Add bar
// sentence is saved only through the program's capture.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { Element, deferred, openedPage, unmarked } = require("./harness.js");

const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;
const INBOX = "00000000-0000-4000-8000-000000000001";

function page(handlers) {
  return openedPage({ tasks: [{ id: ID(1), title: "Water plants", horizon: "today", list_id: INBOX }], handlers });
}

test("the first load draws Today's rows with their check box names", async () => {
  const { app } = await page({});
  assert.match(app.innerHTML, /data-task-id="00000000-0000-4000-8000-000000000001"/);
  assert.match(app.innerHTML, /aria-label="Complete: Water plants"/);
  assert.match(app.innerHTML, /aria-current="page"[^>]*data-on-click="selectHorizon\('today'\)"/);
  // A list's name can come from someone else: it travels in a data attribute, never in the handler's text.
  assert.match(app.innerHTML, /data-on-click="navListClick\(event, this\.dataset\.listName, this\.dataset\.listId\)" data-nav-row="list" data-list-name="Inbox"/);
});

test("Undo on a completion waits for the tick's answer before it restores", async () => {
  const tick = deferred();
  const { p, clock, sent } = await page({ toggle_task: () => tick.promise, restore_task: () => ({}) });
  p.window.toggleTask(ID(1));
  await clock.advance(0);
  assert.equal(sent("toggle_task").length, 1);
  assert.match(unmarked(p.window.OrvanePage.state.toast.message), /Completed “Water plants”/);
  p.window.runToastAction();
  await clock.advance(0);
  assert.equal(sent("restore_task").length, 0, "not before the tick is answered");
  tick.resolve({ id: ID(1), status: "completed" });
  await clock.advance(0);
  assert.equal(sent("restore_task").length, 1);
  assert.equal(p.window.OrvanePage.state.tasks[0].status, "active");
  assert.equal(p.window.OrvanePage.state.toast, null, "no \"Done. Next one\" toast follows");
});

test("a deleted task is sent for deletion only when its Undo window has passed, and Undo inside it sends nothing", async () => {
  const { p, clock, sent } = await page({ delete_task: () => null, undelete_task: () => ({}) });
  p.window.deleteTask(ID(1));
  assert.equal(p.window.OrvanePage.state.tasks.length, 0);
  await clock.advance(14000);
  p.window.runToastAction();
  await clock.advance(2000);
  assert.equal(sent("delete_task").length, 0);
  assert.equal(p.window.OrvanePage.state.tasks.length, 1);
  p.window.deleteTask(ID(1));
  await clock.advance(15000);
  assert.equal(sent("delete_task").length, 1);
  assert.equal(sent("delete_task")[0].args.id, ID(1));
});

test("moving a task to Later keeps a day still ahead and drops one gone by, saving the whole task", async () => {
  const { p, clock, sent } = await page({ save_task: (a) => ({ id: a.payload.id }) });
  const R = p.window.OrvaneRules;
  p.window.OrvanePage.change((s) => { s.tasks[0].do_date = R.addDays(R.isoDay(new Date()), -1); });
  p.window.updateTaskHorizon(ID(1), "later");
  await clock.advance(0);
  const payload = sent("save_task")[0].args.payload;
  assert.deepEqual([payload.horizon, payload.do_date, payload.title], ["later", null, "Water plants"]);
});

test("an Add bar sentence is saved by the program's capture, and a refusal gives the text back instead of saving it plain", async () => {
  const made = { id: ID(9), title: "Call Sam", horizon: "today", list_id: INBOX };
  let answer = () => made;
  const { p, clock, sent } = await page({ create_task_from_capture: () => answer(), save_task: (a) => ({ id: ID(8), title: a.payload.title }) });
  const box = new Element("input", { id: "add-bar-input" });
  p.document.body.appendChild(box);
  box.value = "Call Sam";
  p.window.handleQuickAdd();
  await clock.advance(0);
  assert.equal(sent("create_task_from_capture").length, 1);
  assert.equal(p.window.OrvanePage.state.tasks[0].id, ID(9));

  answer = () => Promise.reject('{"code":"NOT_AVAILABLE","args":{"command":"create_task_from_capture"}}');
  box.value = "Call Ann";
  p.window.handleQuickAdd();
  await clock.advance(0);
  assert.equal(sent("save_task").length, 0);
  assert.equal(box.value, "Call Ann");
});

test("completing a daily repeat keeps it active on its next day and says so; its Undo puts it back on the day it was on", async () => {
  const { p, clock, sent } = await page({
    toggle_task: () => ({ id: ID(1), title: "Water plants", horizon: "upcoming", status: "active", do_date: "2099-01-02", list_id: INBOX }),
    save_task: (a) => ({ id: a.payload.id }),
  });
  const state = p.window.OrvanePage.state;
  p.window.OrvanePage.change((s) => { s.tasks[0].do_date = "2099-01-01"; });
  p.window.toggleTask(ID(1));
  await clock.advance(0);
  assert.equal(state.tasks[0].status, "active");
  assert.equal(state.tasks[0].do_date, "2099-01-02");
  assert.match(unmarked(state.toast.message), /^Done\. Next one is Friday, January 2/);
  p.window.runToastAction();
  await clock.advance(0);
  assert.equal(state.tasks[0].do_date, "2099-01-01");
  assert.equal(sent("save_task").at(-1).args.payload.do_date, "2099-01-01");
});

test("after an absence Today offers to move the carried-over tasks; a fresh start that moves nothing offers no Undo", async () => {
  const yesterday = (() => { const d = new Date(); d.setDate(d.getDate() - 1); return d; })();
  const day = `${yesterday.getFullYear()}-${String(yesterday.getMonth() + 1).padStart(2, "0")}-${String(yesterday.getDate()).padStart(2, "0")}`;
  const { p, app, clock, sent } = await page({
    get_bootstrap_state: () => ({ tasks: [{ id: ID(1), title: "Old", horizon: "today", do_date: day, list_id: INBOX }],
      lists: [{ id: INBOX, name: "Inbox" }], changes_seq: 1, absence_detected: true, absence_days: 3,
      missed_reminders: [{ task_id: ID(1), title: "Old", redacted: false }] }),
    execute_fresh_start: () => 0,
  });
  assert.match(app.innerHTML, /You were away 3 days\. 1 task is still on Today\./);
  assert.match(app.innerHTML, /You missed a reminder for [\u2068\u2069]*Old[\u2068\u2069]*\./);
  p.window.executeFreshStart();
  assert.equal(p.window.OrvanePage.state.tasks[0].horizon, "later", "the page moves them at once");
  await clock.advance(0);
  assert.equal(sent("execute_fresh_start").length, 1);
  assert.equal(p.window.OrvanePage.state.toast.actionLabel, null);
  assert.match(p.window.OrvanePage.state.toast.message, /^Nothing moved/);
  assert.equal(sent("get_bootstrap_state").length, 2, "the full load shows what the program did");
});
