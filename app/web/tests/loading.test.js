// The data load under a fake bridge: one read at a time with one queued
// behind it, a changed-tasks read only on the day and within five minutes of
// the last full read, unusable deltas falling back to a full read, held
// edits sent before each read, and lists followed by their ids.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, plain, FakeClock } = require("./harness.js");
const { fakeBackend, flush } = require("./fake-backend.js");

const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;
const INBOX = "00000000-0000-4000-8000-000000000001";

async function loaderWith(auto, timers) {
  const backend = fakeBackend(auto);
  const page = loadPage({ scripts: ["i18n.js", "saving.js", "loading.js"], clock: timers });
  await page.window.I18n.ready;
  const bridge = page.window.OrvaneBridge.create(page.window.I18n.wrapInvoke(backend.invoke), null, {});
  const state = { tasks: [], lists: [], listsLoaded: false, listGroups: [], settings: {}, currentList: null };
  const clock = { day: "2026-12-19", ms: 1000000 };
  const pending = new Set();
  const saver = page.window.OrvaneSaving.create({ invoke: bridge.invokeBackend, nextAppLock: bridge.nextAppLock, isLocked: () => bridge.uiLocked, hasIpc: true, state, hooks: {} });
  const gone = [];
  const loader = page.window.OrvaneLoading.create({
    invoke: bridge.invokeBackend, isLocked: () => bridge.uiLocked, isVaultOpen: () => true, saver, state,
    today: () => clock.day, now: () => clock.ms, pendingDeletes: () => pending,
    hooks: { tasksGone: (ids) => gone.push(...ids) },
  });
  return { backend, page, bridge, state, saver, loader, clock, pending, gone };
}

const task = (n, extra) => Object.assign({ id: ID(n), title: "Task " + n, horizon: "today", list_id: INBOX }, extra);
const lists = [{ id: INBOX, name: "Inbox" }, { id: ID(50), name: "Work" }];
const boot = (tasks, extra) => Object.assign({ tasks, lists, changes_seq: 10 }, extra);

async function loaded(auto, tasks) {
  const env = await loaderWith(Object.assign({ get_bootstrap_state: () => boot(tasks || [task(1), task(2, { list_id: ID(50) })]) }, auto));
  await env.loader.syncFromBackend();
  return env;
}

test("a full read fills the page: tasks filed under their list's name, lists, the change stamp, the first load's waiters", async () => {
  const env = await loaderWith({ get_bootstrap_state: () => boot([task(1), task(2, { list_id: ID(50) })], { first_launch: true }) });
  let released = false;
  env.loader.whenDataLoaded().then(() => { released = true; });
  await env.loader.syncFromBackend();
  await flush();
  assert.deepEqual(plain(env.state.tasks.map((t) => [t.id, t.list])), [[ID(1), "Inbox"], [ID(2), "Work"]]);
  assert.equal(env.loader.seq, 10);
  assert.equal(env.state.firstLaunch, true);
  assert.ok(released && env.loader.dataLoaded);
});

test("each task is filed under its list by id: a known id, an id no list has, none, and an id two lists carry", async () => {
  const two = [{ id: INBOX, name: "Inbox" }, { id: ID(50), name: "Work" }, { id: ID(51), name: "First" }, { id: ID(51), name: "Second" }];
  const tasks = [task(1, { list_id: ID(50) }), task(2, { list_id: ID(99) }), task(3, { list_id: null }), task(4, { list_id: ID(51) })];
  let delta = null;
  const env = await loaderWith({ get_bootstrap_state: () => boot(tasks, { lists: two }), get_tasks_since: () => delta });
  await env.loader.syncFromBackend();
  const filed = () => plain(env.state.tasks.map((t) => [t.id, t.list]));
  const expected = [[ID(1), "Work"], [ID(2), "Inbox"], [ID(3), "Inbox"], [ID(4), "First"]];
  assert.deepEqual(filed(), expected);
  // A delta files its changed tasks the same way, and moves on-screen ones whose list was renamed.
  delta = { ids: tasks.map((t) => t.id), tasks: [task(2, { list_id: ID(51) })], seq: 11,
    lists: [{ id: INBOX, name: "Inbox" }, { id: ID(50), name: "Office" }, { id: ID(51), name: "First" }] };
  await env.loader.syncChangesFromBackend();
  assert.deepEqual(filed(), [[ID(1), "Office"], [ID(2), "First"], [ID(3), "Inbox"], [ID(4), "First"]]);
});

test("ten tasks-updated during one read lead to exactly one more read", async () => {
  const env = await loaded({ get_tasks_since: () => undefined });
  env.loader.syncChangesFromBackend();
  await flush();
  for (let i = 0; i < 10; i++) env.loader.syncChangesFromBackend();
  await flush();
  assert.equal(env.backend.sent("get_tasks_since").length, 1);
  env.backend.pending("get_tasks_since")[0].resolve({ reset: false, ids: [ID(1), ID(2)], tasks: [], seq: 11 });
  await flush(30);
  assert.equal(env.backend.sent("get_tasks_since").length, 2);
  env.backend.pending("get_tasks_since")[0].resolve({ reset: false, ids: [ID(1), ID(2)], tasks: [], seq: 12 });
  await flush(30);
  assert.equal(env.backend.sent("get_tasks_since").length, 2);
  assert.equal(env.backend.sent("get_bootstrap_state").length, 1);
  // The read queued behind is a full one when any request behind it asked for one.
  env.loader.syncChangesFromBackend();
  await flush();
  env.loader.syncChangesFromBackend();
  env.loader.syncFromBackend();
  env.backend.pending("get_tasks_since")[0].resolve({ reset: false, ids: [ID(1), ID(2)], tasks: [], seq: 13 });
  await flush(30);
  assert.equal(env.backend.sent("get_bootstrap_state").length, 2);
  assert.equal(env.backend.sent("get_tasks_since").length, 3);
});

test("a changed-tasks read only on the stamp's day and within five minutes of the last full read", async () => {
  const cases = [
    { name: "same day, a minute on", day: "2026-12-19", later: 60000, delta: true },
    { name: "after midnight", day: "2026-12-20", later: 60000, delta: false },
    { name: "more than five minutes on", day: "2026-12-19", later: 300001, delta: false },
  ];
  for (const c of cases) {
    const env = await loaded({ get_tasks_since: () => ({ reset: false, ids: [ID(1), ID(2)], tasks: [], seq: 11 }) });
    env.clock.day = c.day;
    env.clock.ms += c.later;
    await env.loader.syncChangesFromBackend();
    assert.equal(env.backend.sent("get_tasks_since").length, c.delta ? 1 : 0, c.name);
    assert.equal(env.backend.sent("get_bootstrap_state").length, c.delta ? 1 : 2, c.name);
  }
});

test("a delta that cannot stand for the whole list is answered by a full read", async () => {
  const cases = [
    { name: "reset", answer: { reset: true, ids: [], tasks: [], seq: 0 }, full: true },
    { name: "missing", answer: null, full: true },
    { name: "ids not a list", answer: { ids: null, tasks: [] }, full: true },
    { name: "an id neither changed nor on screen", answer: { ids: [ID(1), ID(2), ID(3)], tasks: [], seq: 11 }, full: true },
    { name: "an id that is changed", answer: { ids: [ID(1), ID(2), ID(3)], tasks: [task(3)], seq: 11 }, full: false },
    { name: "an id inside its delete's Undo window", answer: { ids: [ID(1), ID(2), ID(4)], tasks: [], seq: 11 }, full: false, pending: ID(4) },
  ];
  for (const c of cases) {
    const env = await loaded({ get_tasks_since: () => c.answer });
    if (c.pending) env.pending.add(c.pending);
    await env.loader.syncChangesFromBackend();
    assert.equal(env.backend.sent("get_bootstrap_state").length, c.full ? 2 : 1, c.name);
  }
});

test("a usable delta keeps the order of ids, takes the changed tasks afresh and drops the gone ones", async () => {
  const env = await loaded({
    get_tasks_since: () => ({ ids: [ID(2), ID(5)], tasks: [task(5, { title: "New", list_id: ID(50) })], seq: 11, deleted: [ID(1)] }),
  });
  const kept = env.state.tasks.find((t) => t.id === ID(2));
  await env.loader.syncChangesFromBackend();
  assert.deepEqual(plain(env.state.tasks.map((t) => [t.id, t.title, t.list])), [[ID(2), "Task 2", "Work"], [ID(5), "New", "Work"]]);
  assert.equal(env.state.tasks[0], kept, "an unchanged task keeps its object");
  assert.deepEqual(plain(env.gone), [ID(1)]);
  assert.equal(env.loader.seq, 11);
});

test("edits held back are sent before the read, and a failed first read retries with back-off and never clears the screen", async () => {
  let fail = 2;
  const timers = new FakeClock();
  const env = await loaderWith({
    get_bootstrap_state: () => { if (fail > 0) { fail -= 1; throw "DATABASE_BUSY"; } return boot([task(1)]); },
    restore_task: () => ({}),
  }, timers);
  env.saver.keepEditForUnlock("restore_task", { id: ID(1) });
  await env.loader.syncFromBackend();
  assert.deepEqual(env.backend.calls.map((c) => c.cmd), ["restore_task", "get_bootstrap_state"]);
  assert.equal(env.loader.loadFailed, true);
  await timers.advance(999);
  assert.equal(env.backend.sent("get_bootstrap_state").length, 1);
  await timers.advance(1);
  await flush();
  assert.equal(env.backend.sent("get_bootstrap_state").length, 2, "retried after 1 s");
  await timers.advance(1999);
  await flush();
  assert.equal(env.backend.sent("get_bootstrap_state").length, 2, "the next waits 2 s");
  await timers.advance(1);
  await flush();
  assert.equal(env.backend.sent("get_bootstrap_state").length, 3);
  assert.equal(env.loader.dataLoaded, true);
});

test("a list renamed elsewhere keeps its tasks and open view under the new name; a removed one sends its tasks to the Inbox", async () => {
  let round = 0;
  const env = await loaderWith({
    get_bootstrap_state: () => {
      round += 1;
      if (round === 1) return boot([task(1, { list_id: ID(50) }), task(2, { list_id: ID(51) })], { lists: lists.concat([{ id: ID(51), name: "Home" }]) });
      return { lists: [{ id: INBOX, name: "Inbox" }, { id: ID(50), name: "Office" }], changes_seq: 11 };
    },
  });
  await env.loader.syncFromBackend();
  env.state.currentList = "Work";
  await env.loader.syncFromBackend();
  assert.equal(env.state.currentList, "Office");
  assert.deepEqual(plain(env.state.tasks.map((t) => [t.list, t.list_id])), [["Office", ID(50)], ["Inbox", INBOX]]);
});
