// A screen file hooks into the page through OrvaneScreens alone: its page
// is drawn for its tab, its dialog over everything with the rest inert.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, Element, FakeClock, appScripts } = require("./harness.js");

async function pageWith(screenCode) {
  const clock = new FakeClock();
  const app = new Element("div", { id: "app" });
  const p = loadPage({
    scripts: appScripts(), body: [app], clock,
    handlers: { app_ready: () => null, vault_status: () => ({ state: "unlocked" }), get_bootstrap_state: () => ({ tasks: [], lists: [], changes_seq: 1 }) },
  });
  p.run(screenCode);
  await p.window.I18n.ready;
  await clock.advance(100);
  return { p, app, clock };
}

test("a registered page, pane and dialog are drawn only when they have something to show", async () => {
  const { p, app } = await pageWith(`
    OrvaneScreens.addPage("garden", (views, today) => "<section id='garden-page'>" + views.PALETTE.length + today.length + "</section>");
    OrvaneScreens.addPane(() => OrvanePage.state.gardenPane ? "<aside id='garden-pane'></aside>" : "");
    OrvaneScreens.addDialog(() => OrvanePage.state.gardenOpen ? "<div role='dialog' id='garden-dialog'></div>" : "");
  `);
  const state = p.window.OrvanePage.state;
  assert.doesNotMatch(app.innerHTML, /garden/);
  assert.match(app.innerHTML, /id="main-view"/);

  p.window.OrvanePage.change((s) => Object.assign(s, { activeTab: "garden", gardenPane: true }));
  p.window.OrvanePage.drawNow();
  assert.match(app.innerHTML, /<section id='garden-page'>610<\/section>/, "the views and today's ISO day reach the drawer");
  assert.doesNotMatch(app.innerHTML, /id="main-view"/);
  assert.match(app.innerHTML, /<aside id='garden-pane'>/);

  p.window.OrvanePage.change((s) => { s.gardenOpen = true; });
  p.window.OrvanePage.drawNow();
  assert.match(app.innerHTML, /<div role='dialog' id='garden-dialog'><\/div><div id="toast-float">/, "dialogs come after the page, before the floating toast");
});

test("the list dialog and the task pane come through the same hooks", async () => {
  const { p, app, clock } = await pageWith("");
  p.window.openCreateListModal();
  assert.match(app.innerHTML, /id="list-dialog"/);
  p.window.closeListModal();
  await clock.advance(16);
  assert.doesNotMatch(app.innerHTML, /id="list-dialog"/);
  const state = p.window.OrvanePage.state;
  p.window.OrvanePage.change((s) => { s.tasks.push({ id: "t1", title: "Seed", notes: "", horizon: "today", list: "Inbox", status: "active", subtasks: [] }); });
  p.window.selectTask("t1");
  assert.match(app.innerHTML, /<aside id="task-pane"[\s\S]*>Seed<\/textarea>/);
});
