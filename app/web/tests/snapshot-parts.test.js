// The start-up read in two parts on the whole page: the tasks that are not
// completed drawn first, the completed ones joined after from the same
// read, in the order one reply gives. Between the parts nothing that shows
// or counts completed tasks is wrong: views, search and the calendar say
// they are loading, tabs and links wait, and a change feed waits behind the
// read; the splash goes with the first part. Edits, deletes and
// completions made in the gap stay; a second part that fails keeps the
// first on screen and reads again.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, Element, FakeClock, INBOX_ID, deferred, plain } = require("./harness.js");
const { flush } = require("./fake-backend.js");

const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;
const DONE = { status: "completed", completed_at: "2026-12-19T09:00:00Z" };
// Completed ones at the start, between and at the end of the order.
const TASKS = [
  Object.assign({ id: ID(1), title: "Filed taxes", horizon: "today", list_id: INBOX_ID }, DONE),
  { id: ID(2), title: "Water plants", horizon: "today", list_id: INBOX_ID },
  Object.assign({ id: ID(3), title: "Paid rent", horizon: "today", list_id: INBOX_ID }, DONE),
  { id: ID(4), title: "Call Sam", horizon: "today", list_id: INBOX_ID },
  { id: ID(5), title: "Paint fence", horizon: "later", list_id: INBOX_ID },
  Object.assign({ id: ID(6), title: "Paid gas", horizon: "later", list_id: INBOX_ID }, DONE),
];
const ALL = TASKS.map((t) => t.id);

// The page at start with its second part held until `release()`, or
// broken off by `fail()`.
async function startedPage(storage, handlers, holdEnd) {
  const clock = new FakeClock();
  const app = new Element("div", { id: "app" });
  const splash = new Element("div", { id: "splash" });
  const holds = [];
  const ends = [];
  const hold = (into) => () => {
    const d = deferred();
    into.push(d);
    return d.promise;
  };
  const p = loadPage({
    scripts: ["page.js"], body: [app, splash], clock, storage,
    snapshotRest: hold(holds),
    snapshotEnd: holdEnd ? hold(ends) : null,
    handlers: Object.assign({
      app_ready: () => null,
      vault_status: () => ({ state: "unlocked" }),
      get_bootstrap_state: () => JSON.parse(JSON.stringify({ tasks: TASKS, lists: [{ id: INBOX_ID, name: "Inbox" }], changes_seq: 1 })),
      get_tasks_since: () => ({ seq: 1, reset: false, tasks: [], deleted: [], ids: ALL, lists: [{ id: INBOX_ID, name: "Inbox" }], list_groups: [], duplicate_lists: [] }),
      save_task: (a) => Object.assign({}, a.payload, { status: a.payload.status || "active" }),
      toggle_task: (a) => Object.assign({}, TASKS.find((t) => t.id === a.id), DONE),
      delete_task: () => ({}),
    }, handlers),
  });
  await p.window.I18n.ready;
  await clock.advance(100);
  await flush();
  const settle = async (of, how) => { of.splice(0).forEach(how); await flush(); await clock.advance(50); await flush(); };
  const release = () => settle(holds, (d) => d.resolve());
  const fail = () => settle(holds, (d) => d.reject(new Error("Load failed")));
  const end = () => settle(ends, (d) => d.resolve());
  return { p, clock, app, splash, release, fail, end, state: p.window.OrvanePage.state, loader: p.window.OrvanePage.loader };
}

const ids = (state) => plain(state.tasks.map((t) => t.id));
const sent = (p, cmd) => p.calls.filter((c) => c.cmd === cmd);

test("the first part draws the open tasks with the completed ones loading; the second joins them in the one reply's order", async () => {
  const s = await startedPage();
  assert.ok(s.p.fetched.includes("orvane://localhost/snapshot?parts=2"));
  assert.equal(s.loader.dataLoaded, true);
  assert.equal(s.loader.partial, true);
  assert.deepEqual(ids(s.state), [ID(2), ID(4), ID(5)]);
  assert.match(s.app.innerHTML, /Water plants/);
  assert.match(s.app.innerHTML, /id="completed-pending"/);
  assert.doesNotMatch(s.app.innerHTML, /id="toggle-completed"/);
  assert.equal(s.splash.dataset.leaving, "1", "the splash goes with the first part");
  let whole = false;
  s.loader.whenDataLoaded().then(() => { whole = true; });
  await flush();
  assert.equal(whole, false, "waiters wait for the whole");
  await s.release();
  assert.equal(s.loader.partial, false);
  assert.equal(whole, true);
  assert.deepEqual(ids(s.state), ALL);
  assert.doesNotMatch(s.app.innerHTML, /id="completed-pending"/);
  assert.match(s.app.innerHTML, /id="toggle-completed"/);
});

test("what is done between the parts stays, and the completed ones join around it", async () => {
  const cases = [
    ["nothing", () => {}, ALL, {}],
    ["a task completed", (w) => w.toggleTask(ID(4)), ALL, { [ID(4)]: "completed" }],
    ["a task deleted", (w) => w.deleteTask(ID(2)), [ID(1), ID(3), ID(4), ID(5), ID(6)], {}],
    ["a title edited", (w, st) => w.OrvanePage.change(() => w.OrvanePage.tasks.patch(st.tasks.find((t) => t.id === ID(5)), { title: "Paint the fence" })),
      ALL, {}, { [ID(5)]: "Paint the fence" }],
    ["a task added at the top", (w) => w.OrvanePage.change(() => w.OrvanePage.tasks.addAtTop([{ id: "local-1", title: "New one", status: "active", horizon: "today", list: "Inbox" }])),
      ["local-1", ...ALL], {}],
  ];
  for (const [name, between, order, statuses, titles] of cases) {
    const s = await startedPage();
    between(s.p.window, s.state);
    await flush();
    await s.release();
    assert.deepEqual(ids(s.state), order, name);
    for (const [id, status] of Object.entries(statuses)) assert.equal(s.state.tasks.find((t) => t.id === id).status, status, name);
    for (const [id, title] of Object.entries(titles || {})) assert.equal(s.state.tasks.find((t) => t.id === id).title, title, name);
    assert.equal(new Set(ids(s.state)).size, s.state.tasks.length, name + ": no task twice");
  }
});

test("the completed tasks made as their lines come name a list renamed before the last line by its new name", async () => {
  const s = await startedPage(undefined, undefined, true);
  await s.release();
  // The line of the first two completed tasks is in; the last one is not.
  assert.equal(s.loader.partial, true);
  s.p.window.OrvanePage.change((st) => { st.lists.find((l) => l.backendId === INBOX_ID).name = "Post"; });
  await s.end();
  assert.equal(s.loader.partial, false);
  assert.deepEqual(ids(s.state), ALL);
  for (const id of [ID(1), ID(3), ID(6)]) assert.equal(s.state.tasks.find((t) => t.id === id).list, "Post", id);
});

test("search between the parts shows its open matches and that the rest are loading, never that nothing matched", async () => {
  const s = await startedPage();
  const cases = [["paid", [], ["Paid rent", "Paid gas"]], ["call", ["Call Sam"], []], ["nothing like it", [], []]];
  for (const [query, open] of cases) {
    s.p.window.handleSearchInput(query);
    await s.clock.advance(50);
    assert.match(s.app.innerHTML, /id="completed-pending"/, query);
    assert.doesNotMatch(s.app.innerHTML, /search-empty|found-done/, query);
    for (const title of open) assert.match(s.app.innerHTML, new RegExp(title), query);
  }
  await s.release();
  for (const [query, open, done] of cases) {
    s.p.window.handleSearchInput(query);
    await s.clock.advance(50);
    assert.doesNotMatch(s.app.innerHTML, /id="completed-pending"/, query);
    for (const title of [...open, ...done]) assert.match(s.app.innerHTML, new RegExp(title), query);
    if (!open.length && !done.length) assert.match(s.app.innerHTML, /class="empty-state"/, query);
  }
});

test("a completed task's tab waits for the second part instead of closing, and a change feed waits behind the read", async () => {
  const storage = { "orvane-tabs": JSON.stringify(["horizon:today", "task:" + ID(3)]), "orvane-active-tab": "task:" + ID(3) };
  const s = await startedPage(storage);
  assert.ok(s.state.openTabs.includes("task:" + ID(3)));
  assert.match(s.app.innerHTML, /id="task-page-loading"/);
  s.p.emit("tasks-updated", {});
  await flush();
  assert.equal(sent(s.p, "get_tasks_since").length, 0);
  await s.release();
  assert.ok(s.state.openTabs.includes("task:" + ID(3)));
  assert.match(s.app.innerHTML, /<textarea id="task-title-input"[^>]*>Paid rent<\/textarea>/);
  await flush();
  assert.equal(sent(s.p, "get_tasks_since").length, 1, "the feed read after the whole");
  assert.deepEqual(ids(s.state), ALL);
});

test("a second part that fails keeps the first on screen, says nothing failed, and the read again joins the whole", async () => {
  const s = await startedPage();
  await s.fail();
  assert.equal(s.loader.partial, true);
  assert.deepEqual(ids(s.state), [ID(2), ID(4), ID(5)]);
  assert.match(s.app.innerHTML, /Water plants/);
  assert.match(s.app.innerHTML, /id="completed-pending"/);
  assert.doesNotMatch(s.app.innerHTML, /tasks-load-failed|load-failed/);
  await s.clock.advance(1000);
  await flush();
  assert.ok(s.p.fetched.filter((a) => a.endsWith("?parts=2")).length >= 2, "read again in two parts");
  await s.release();
  assert.equal(s.loader.partial, false);
  assert.deepEqual(ids(s.state), ALL);
});

test("the app lock between the parts drops the read: its second part joins nothing, and the unlock reads the whole again", async () => {
  const s = await startedPage(undefined, {
    app_lock_status: () => ({ mode: "hello", method: "passcode", locked: true }),
    passcode_status: () => ({ set: true }),
    note_app_activity: () => null,
  });
  s.p.emit("app-locked", null);
  await s.clock.advance(0);
  await s.release();
  assert.deepEqual(ids(s.state), []);
  assert.equal(s.loader.partial, false);
  s.p.emit("app-unlocked", null);
  await s.clock.advance(100);
  await s.release();
  assert.deepEqual(ids(s.state), ALL);
});

test("the calendar and the day's and week's reviews, which count what was done, wait for the second part", async () => {
  const s = await startedPage();
  const w = s.p.window;
  w.showCalendar("week");
  await s.clock.advance(50);
  assert.match(s.app.innerHTML, /<section id="calendar" class="calendar"><div class="empty-state" role="status">/);
  w.openEveningRitual();
  await flush();
  assert.notEqual(s.state.ritualModal, "evening", "not open yet");
  await s.release();
  await flush();
  assert.equal(s.state.ritualModal, "evening");
  assert.match(s.app.innerHTML, /<section id="calendar" class="calendar" data-mode="week"/);
});

// A later full read (the page loaded, the five minutes gone, a reset, a new
// day) of what changed elsewhere, its second part held: in the gap the
// completed tasks from before stay on screen and counted, those the first
// part brings open excepted; then the whole is what one reply gives.
const edited = (id, fields) => (all) => all.map((t) => (t.id === id ? Object.assign({}, t, fields) : t));
const LATER = [
  ["nothing changed", (all) => all, ALL],
  ["a completed task retitled", edited(ID(3), { title: "Paid the rent" }), ALL],
  ["a completed task deleted", (all) => all.filter((t) => t.id !== ID(1)), [ID(2), ID(3), ID(4), ID(5), ID(6)]],
  ["an open task completed", edited(ID(4), DONE), ALL],
  ["a completed task reopened", edited(ID(6), { status: "active", completed_at: null }), ALL],
  ["a completed task added", (all) => [...all, Object.assign({ id: ID(7), title: "Fixed bike", horizon: "later", list_id: INBOX_ID }, DONE)], [...ALL, ID(7)]],
];

async function loadedPage(handlers) {
  const data = { tasks: TASKS };
  const s = await startedPage(undefined, Object.assign({
    get_bootstrap_state: () => JSON.parse(JSON.stringify({ tasks: data.tasks, lists: [{ id: INBOX_ID, name: "Inbox" }], changes_seq: 1 })),
  }, handlers));
  await s.release();
  assert.equal(s.loader.partial, false);
  return Object.assign(s, { data });
}

const doneIds = (state) => plain(state.tasks.filter((t) => t.status === "completed").map((t) => t.id));

test("a later full read comes in two parts and keeps the completed tasks from before on screen until their new records come", async () => {
  for (const [name, change, order] of LATER) {
    const s = await loadedPage();
    const before = doneIds(s.state);
    s.data.tasks = change(TASKS);
    const reads = s.p.fetched.length;
    const read = s.loader.syncFromBackend();
    await flush();
    await s.clock.advance(50);
    assert.deepEqual(s.p.fetched.slice(reads), ["orvane://localhost/snapshot?parts=2"], name);
    assert.equal(s.loader.restPending, true, name);
    assert.equal(s.loader.partial, false, name);
    const open = new Set(s.data.tasks.filter((t) => t.status !== "completed").map((t) => t.id));
    assert.deepEqual(doneIds(s.state), before.filter((id) => !open.has(id)), name + ": the completed ones from before, between");
    assert.equal(new Set(ids(s.state)).size, s.state.tasks.length, name + ": no task twice");
    assert.doesNotMatch(s.app.innerHTML, /id="completed-pending"/, name);
    await s.release();
    await read;
    assert.equal(s.loader.restPending, false, name);
    assert.deepEqual(ids(s.state), order, name);
    for (const t of s.data.tasks) {
      const shown = s.state.tasks.find((x) => x.id === t.id);
      assert.equal(shown.status, t.status === "completed" ? "completed" : "active", name + " " + t.id);
      assert.equal(shown.title, t.title, name + " " + t.id);
    }
  }
});

test("in a later read's gap edits, additions and deletes stay, a failing second part keeps what is on screen and reads again, and the app lock drops it", async () => {
  const gap = [
    ["an open task completed", (w) => w.toggleTask(ID(4)), ALL, { [ID(4)]: "completed" }],
    ["a completed task deleted", (w) => w.deleteTask(ID(3)), [ID(1), ID(2), ID(4), ID(5), ID(6)], {}],
    ["a task added at the top", (w) => w.OrvanePage.change(() => w.OrvanePage.tasks.addAtTop([{ id: "local-1", title: "New one", status: "active", horizon: "today", list: "Inbox" }])),
      ["local-1", ...ALL], {}],
  ];
  for (const [name, between, order, statuses] of gap) {
    const s = await loadedPage();
    const read = s.loader.syncFromBackend();
    await flush();
    await s.clock.advance(50);
    between(s.p.window, s.state);
    await flush();
    await s.release();
    await read;
    assert.deepEqual(ids(s.state), order, name);
    for (const [id, status] of Object.entries(statuses)) assert.equal(s.state.tasks.find((t) => t.id === id).status, status, name);
  }

  const s = await loadedPage();
  s.loader.syncFromBackend();
  await flush();
  await s.clock.advance(50);
  await s.fail();
  assert.equal(s.loader.restPending, true);
  assert.deepEqual(ids(s.state), ALL, "the completed ones from before stay");
  assert.doesNotMatch(s.app.innerHTML, /tasks-load-failed|load-failed|id="completed-pending"/);
  const reads = s.p.fetched.length;
  await s.clock.advance(1000);
  await flush();
  assert.deepEqual(s.p.fetched.slice(reads), ["orvane://localhost/snapshot?parts=2"], "read again in two parts, not as a feed");
  assert.deepEqual(ids(s.state), ALL);
  await s.release();
  assert.equal(s.loader.restPending, false);
  assert.deepEqual(ids(s.state), ALL);

  const locked = await loadedPage({
    app_lock_status: () => ({ mode: "hello", method: "passcode", locked: true }),
    passcode_status: () => ({ set: true }),
    note_app_activity: () => null,
  });
  locked.loader.syncFromBackend();
  await flush();
  await locked.clock.advance(50);
  locked.p.emit("app-locked", null);
  await locked.clock.advance(0);
  await locked.release();
  assert.deepEqual(ids(locked.state), []);
  assert.equal(locked.loader.restPending, false);
  locked.p.emit("app-unlocked", null);
  await locked.clock.advance(100);
  await locked.release();
  assert.deepEqual(ids(locked.state), ALL);
});
