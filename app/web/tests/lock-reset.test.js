// The app lock leaves nothing the user wrote or opened in the page: the
// state record goes back to how the page started, but for the window's
// look, and the unlock brings the stored tabs back with the one in front.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { plain, openedPage } = require("./harness.js");

const INBOX = "00000000-0000-4000-8000-000000000001";
const ERRANDS = "00000000-0000-4000-8000-000000000002";
const TASK = "00000000-0000-4000-8000-000000000007";

function page() {
  return openedPage({
    tasks: [{ id: TASK, title: "Call the bank", horizon: "today", list_id: ERRANDS }],
    lists: [{ id: INBOX, name: "Inbox" }, { id: ERRANDS, name: "Errands" }],
    storage: {
      "orvane-tabs": JSON.stringify(["horizon:today", "list:" + ERRANDS]),
      "orvane-active-tab": "list:" + ERRANDS,
    },
    handlers: {
      app_lock_status: () => ({ mode: "hello", method: "passcode", locked: true }),
      passcode_status: () => ({ set: true }),
      note_app_activity: () => null,
    },
  });
}

test("the lock empties what the user wrote and opened, keeps the window's look, and the unlock brings the tabs back", async () => {
  const { p, clock, state } = await page();
  assert.equal(state.currentList, "Errands", "the tab in front at the last close shows again, by the list's name");

  p.window.OrvanePage.change((s) => Object.assign(s, { searchQuery: "bank", selectedTaskId: TASK, navPaneCollapsed: true, completedOpen: true }));
  p.window.OrvaneCaptureBar.capture.input("Pay the rent friday");
  p.emit("app-locked", null);
  await clock.advance(0);

  const left = plain({ q: state.searchQuery, sel: state.selectedTaskId, tasks: state.tasks, lists: state.lists, tabs: state.openTabs, list: state.currentList });
  assert.deepEqual(left, { q: "", sel: null, tasks: [], lists: [], tabs: [], list: null });
  assert.equal(p.window.OrvaneCaptureBar.capture.state.raw, "", "the Add bar's words go");
  assert.equal(state.navPaneCollapsed, true);
  assert.equal(state.completedOpen, true);
  assert.equal(p.storage.get("orvane-tabs"), JSON.stringify(["horizon:today", "list:" + ERRANDS]), "the stored tabs are not overwritten");

  p.emit("app-unlocked", null);
  await clock.advance(100);
  assert.deepEqual(plain(state.openTabs), ["horizon:today", "list:Errands"]);
  assert.equal(state.currentList, "Errands");
  assert.ok(state.tasks.some((x) => x.id === TASK), "the tasks are read again");
});
