// A task opened in a tab of its own: the tab goes after the view it came
// from and draws the task's page, comes back after a restart, and closes
// once its task is gone.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { plain, openedPage } = require("./harness.js");

const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;
const INBOX = "00000000-0000-4000-8000-000000000001";
const TASKS = [{ id: ID(1), title: "Water plants", horizon: "today", list_id: INBOX }, { id: ID(2), title: "Call Sam", horizon: "today", list_id: INBOX }];

function page(storage, tasks) {
  return openedPage({ tasks: tasks || TASKS, storage });
}

test("a task opened from its pane gets its own tab after the view's and draws its page there", async () => {
  const { p, app, state } = await page({ "orvane-tabs": JSON.stringify(["horizon:today", "horizon:later"]) });
  p.window.selectTask(ID(1));
  p.window.openTaskTab(ID(1));
  assert.deepEqual(plain(state.openTabs), ["horizon:today", "task:" + ID(1), "horizon:later"]);
  assert.equal(state.currentTask, ID(1));
  assert.match(app.innerHTML, /<article id="task-page"/);
  assert.match(app.innerHTML, /<textarea id="task-title-input"[^>]*>Water plants<\/textarea>/);
  assert.doesNotMatch(app.innerHTML, /id="task-pane"/, "the side pane gives way to the page");
  assert.match(app.innerHTML, /aria-selected="true" data-tab-key="task:00000000-0000-4000-8000-000000000001"/);
  assert.equal(p.storage.get("orvane-active-tab"), "task:" + ID(1));
  p.window.closeTab("task:" + ID(1));
  assert.equal(state.currentTask, null);
  assert.equal(state.currentHorizon, "later", "the tab at its place comes to the front");
  assert.doesNotMatch(app.innerHTML, /id="task-page"/);
});

test("after a restart the task's tab is in front again, and a tab whose task is gone closes", async () => {
  const storage = { "orvane-tabs": JSON.stringify(["horizon:today", "task:" + ID(2)]), "orvane-active-tab": "task:" + ID(2) };
  const again = await page(storage);
  assert.equal(again.state.currentTask, ID(2));
  assert.match(again.app.innerHTML, /<textarea id="task-title-input"[^>]*>Call Sam<\/textarea>/);
  const gone = await page(storage, [TASKS[0]]);
  assert.deepEqual(plain(gone.state.openTabs), ["horizon:today"]);
  assert.equal(gone.state.currentTask, null);
  assert.match(gone.app.innerHTML, /data-task-id="00000000-0000-4000-8000-000000000001"/);
});

test("a start whose stored front tab is not among the open ones shows the first; an unsaved task's tab is not stored as in front", async () => {
  const { p, state } = await page({ "orvane-tabs": JSON.stringify(["horizon:later", "horizon:today"]), "orvane-active-tab": "horizon:someday" });
  assert.equal(state.currentHorizon, "later");
  p.window.selectTask(ID(1));
  p.window.openTaskTab(ID(1));
  assert.equal(p.storage.get("orvane-active-tab"), "task:" + ID(1));
  p.window.OrvanePage.change((s) => { s.tasks.push({ id: "local-1", title: "Not saved yet", horizon: "today" }); });
  p.window.openTaskTab("local-1");
  assert.equal(state.currentTask, "local-1");
  assert.equal(p.storage.get("orvane-active-tab"), undefined);
});

test("showing a tab by a key closes the narrow layout's drawer", async () => {
  const { p, state } = await page({ "orvane-tabs": JSON.stringify(["horizon:today"]) });
  p.window.OrvanePage.change((s) => { s.navDrawerOpen = true; });
  p.window.selectHorizon("later");
  assert.equal(state.currentHorizon, "later");
  assert.equal(state.navDrawerOpen, false);
});
