// The state changes through the store alone: the views read it and write
// nothing, and changes made in one turn are drawn once, in the next frame.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { openedPage, INBOX_ID } = require("./harness.js");

function deepFreeze(value, seen = new Set()) {
  if (!value || typeof value !== "object" || seen.has(value)) return value;
  seen.add(value);
  for (const v of Object.values(value)) deepFreeze(v, seen);
  return Object.freeze(value);
}

test("the views draw every horizon, a list, a search and a task's page from a frozen state", async () => {
  const tasks = [
    { id: "t1", title: "Water the plants", horizon: "today", list_id: INBOX_ID, status: "active", subtasks: [{ id: "s1", title: "Fetch can" }] },
    { id: "t2", title: "Call the bank", horizon: "upcoming", do_date: "2030-01-02", status: "active", subtasks: [] },
    { id: "t3", title: "Old done", horizon: "today", status: "completed", subtasks: [] },
  ];
  const { p } = await openedPage({ tasks });
  const { state, views, change } = p.window.OrvanePage;
  const day = p.window.OrvaneRules.isoDay(new Date());
  const screens = [
    { currentHorizon: "today" }, { currentHorizon: "upcoming" }, { currentHorizon: "later" }, { currentHorizon: "someday" },
    { currentList: "Inbox" }, { searchQuery: "bank" }, { currentTask: "t1", activeTab: "task:t1" },
    { selectedTaskId: "t1", completedOpen: true, suggestedOpen: true },
  ];
  const before = JSON.stringify(state);
  for (const screen of screens) {
    const copy = deepFreeze(JSON.parse(JSON.stringify(Object.assign({}, JSON.parse(before), screen))));
    change((s) => {
      Object.keys(s).forEach((k) => { delete s[k]; });
      Object.assign(s, copy);
    });
    assert.doesNotThrow(() => views.renderAppHtml(day), JSON.stringify(screen));
    assert.equal(JSON.stringify(state), JSON.stringify(copy), "the views wrote the state");
  }
});

test("changes in one turn are drawn once, in the next frame", async () => {
  const { p, clock, app } = await openedPage({ tasks: [{ id: "t1", title: "Water the plants", horizon: "today", status: "active", subtasks: [] }] });
  const drawn = [];
  let html = app.innerHTML;
  Object.defineProperty(app, "innerHTML", { configurable: true, get: () => html, set: (v) => { drawn.push(v); html = v; } });
  const { change } = p.window.OrvanePage;
  change((s) => { s.completedOpen = true; });
  change((s) => { s.searchQuery = "zz"; });
  change((s) => { s.searchQuery = "plants"; });
  assert.equal(drawn.length, 0, "nothing is drawn before the frame");
  await clock.advance(16);
  await clock.advance(300);
  assert.equal(drawn.length, 1);
  assert.match(drawn[0], /Water the plants/);
});

test("a write to the state outside change() fails, where it is made or at the next change or draw", async () => {
  const cases = [
    ["a field set", (s) => { s.searchQuery = "x"; }, /outside change\(\): searchQuery$/],
    ["a field deleted", (s) => { delete s.toast; }, /outside change\(\): toast$/],
    ["a field defined", (s) => { Object.defineProperty(s, "fresh", { value: 1 }); }, /outside change\(\): fresh$/],
    ["a task's field, found at the next change", (s, w, page) => { s.tasks[0].title = "Other"; page.change(() => undefined); },
      /outside change\(\): tasks \(found at the next change\)$/],
    ["a list's member, found at the next draw", (s, w, page) => { s.openTabs.push("horizon:later"); page.drawNow(); },
      /outside change\(\): openTabs \(found before a draw\)$/],
  ];
  for (const [what, write, message] of cases) {
    const { p } = await openedPage({ tasks: [{ id: "t1", title: "Water the plants", horizon: "today", status: "active", subtasks: [] }] });
    const page = p.window.OrvanePage;
    assert.throws(() => write(page.state, p.window, page), message, what);
  }
});

test("the same writes inside change() pass, and a handler runs as one change", async () => {
  const { p, clock, state } = await openedPage({ tasks: [{ id: "t1", title: "Water the plants", horizon: "today", status: "active", subtasks: [] }] });
  const page = p.window.OrvanePage;
  page.change((s) => {
    s.searchQuery = "x";
    delete s.toast;
    s.tasks[0].title = "Other";
    s.openTabs.push("horizon:later");
  });
  assert.doesNotThrow(() => page.drawNow());
  assert.equal(state.tasks[0].title, "Other");
  p.window.toggleCompleted();
  await clock.advance(300);
  assert.equal(state.completedOpen, true);
});

test("what waits for the draw runs once, right after it, in the order given", async () => {
  const { p, clock, app } = await openedPage({ tasks: [{ id: "t1", title: "Water the plants", horizon: "today", status: "active", subtasks: [] }] });
  const page = p.window.OrvanePage;
  const seen = [];
  // The task's row, not its words: the Add bar's sample may say "Water the plants" too.
  const rowShown = () => /data-task-id="t1"/.test(app.innerHTML);
  page.change((s) => { s.searchQuery = "plants"; }, () => seen.push(["first", rowShown()]));
  page.afterDraw(() => seen.push(["second"]));
  page.change((s) => { s.searchQuery = "zz"; }, () => seen.push(["third", rowShown()]));
  assert.deepEqual(seen, [], "nothing before the draw");
  await clock.advance(16);
  assert.deepEqual(JSON.parse(JSON.stringify(seen)), [["first", false], ["second"], ["third", false]], "after the one draw, which shows the last change");
  page.change((s) => { s.searchQuery = ""; });
  await clock.advance(300);
  assert.equal(seen.length, 3, "each ran once");
});

test("a handler is drawn once as it returns, though it calls another, and no frame draws it again", async () => {
  const { p, clock, app } = await openedPage({ tasks: [{ id: "t1", title: "Water the plants", horizon: "today", status: "active", subtasks: [] }] });
  const drawn = [];
  let html = app.innerHTML;
  Object.defineProperty(app, "innerHTML", { configurable: true, get: () => html, set: (v) => { drawn.push(v); html = v; } });
  p.window.clickTaskRow("t1");
  assert.equal(drawn.length, 1, "drawn as the click's handler returns");
  assert.match(drawn[0], /id="task-pane"/);
  await clock.advance(300);
  assert.equal(drawn.length, 1);
});
