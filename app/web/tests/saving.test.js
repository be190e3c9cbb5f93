// Task saving and held edits under a fake bridge whose answers come by hand:
// one chain of saves per task, typing saves that send only what was typed,
// ticks and steps that wait for a first save, and queues that keep every
// edit a lock or a brief failure held back.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, plain, FakeClock } = require("./harness.js");
const { fakeBackend, flush } = require("./fake-backend.js");

const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;

async function saverWith(auto, extra, timers) {
  const backend = fakeBackend(auto);
  const page = loadPage({ scripts: ["saving.js"], clock: timers });
  await page.window.I18n.ready;
  const bridge = page.window.OrvaneBridge.create(page.window.I18n.wrapInvoke(backend.invoke), null, {});
  const state = { tasks: [], lists: [], listsLoaded: false };
  const seen = { notices: [], loads: 0, renders: 0, moved: [] };
  const saver = page.window.OrvaneSaving.create(Object.assign({
    invoke: bridge.invokeBackend, nextAppLock: bridge.nextAppLock, isLocked: () => bridge.uiLocked, hasIpc: true, state,
    t: (id, args) => id + (args && args.title ? ":" + args.title : ""),
    hooks: {
      render: () => { seen.renders += 1; },
      notice: (text) => seen.notices.push(text),
      fullLoad: () => { seen.loads += 1; },
      idChanged: (a, b) => seen.moved.push([a, b]),
    },
  }, extra || {}));
  const task = (fields) => {
    const t = page.window.OrvaneRules.taskFromBackend(Object.assign({ title: "T", horizon: "today" }, fields), "Inbox", "2026-12-19");
    if (!fields || !fields.id) t.id = page.window.OrvaneRules.localId();
    state.tasks.push(t);
    return t;
  };
  return { backend, page, bridge, state, saver, seen, task };
}

test("typing in the title and then the notes within the pause sends one save of the id and those two fields", async () => {
  const timers = new FakeClock();
  const { backend, saver, task } = await saverWith({ save_task: () => ({ id: ID(1) }) }, null, timers);
  const t = task({ id: ID(1), title: "Old" });
  t.title = "New";
  saver.saveTaskSoon(t, "title");
  await timers.advance(200);
  t.notes = "More";
  saver.saveTaskSoon(t, "notes");
  await timers.advance(399);
  assert.equal(backend.sent("save_task").length, 0, "the pause starts again with each keystroke");
  await timers.advance(1);
  await flush();
  assert.deepEqual(backend.sent("save_task").map((c) => c.args.payload), [{ id: ID(1), title: "New", description: "More" }]);
});

test("one task's saves go out one after the other, and the first save's id reaches the later ones", async () => {
  const { backend, saver, task, seen } = await saverWith();
  const t = task({});
  const local = t.id;
  const first = saver.saveTaskBackend(t);
  t.title = "Second";
  const second = saver.saveTaskBackend(t);
  await flush();
  assert.equal(backend.pending("save_task").length, 1, "the second waits for the first");
  assert.equal(backend.pending("save_task")[0].args.payload.id, null);
  backend.pending("save_task")[0].resolve({ id: ID(7) });
  await flush();
  assert.equal(backend.pending("save_task")[0].args.payload.id, ID(7));
  backend.pending("save_task")[0].resolve({ id: ID(7) });
  await Promise.all([first, second]);
  assert.deepEqual(plain(seen.moved), [[local, ID(7)]]);
});

test("a save refused by the lock shows nothing, waits as a copy, and is sent before the next reload", async () => {
  const { backend, saver, task, seen, bridge } = await saverWith();
  const t = task({ id: ID(2) });
  const p = saver.saveTaskBackend(t).catch((e) => e);
  bridge.setLocked(true);
  await flush();
  backend.pending("save_task")[0].reject("ORVANE_UI_LOCKED");
  assert.equal(await p, "ORVANE_UI_LOCKED", "a late answer still reaches the save");
  assert.deepEqual(seen.notices, []);
  assert.ok(saver.isUnsaved(ID(2)), "Not saved yet shows");
  bridge.setLocked(false);
  const flushing = saver.flushUnsaved();
  await flush();
  backend.pending("save_task")[0].resolve({ id: ID(2) });
  await flushing;
  assert.equal(saver.isUnsaved(ID(2)), false);
});

test("a brief failure keeps the copy and says so once per ten seconds", async () => {
  let clock = 0;
  const { backend, saver, task, seen } = await saverWith({ save_task: () => { throw "DATABASE_BUSY"; } }, { now: () => clock });
  const a = task({ id: ID(3), title: "A" });
  const b = task({ id: ID(4), title: "B" });
  await saver.saveTaskBackend(a).catch(() => undefined);
  await saver.saveTaskBackend(b).catch(() => undefined);
  assert.deepEqual(seen.notices, ["task-not-saved:A"]);
  clock = 10001;
  await saver.saveTaskBackend(b).catch(() => undefined);
  assert.deepEqual(seen.notices, ["task-not-saved:A", "task-not-saved:B"]);
  assert.deepEqual(plain(saver.unsavedIds), [ID(3), ID(4)]);
  assert.equal(backend.sent("save_task").length, 3);
});

test("a title, notes or list name too long to keep is told in its own words once, and not kept to be sent again", async () => {
  for (const code of ["TITLE_TOO_LONG", "NOTES_TOO_LONG", "LIST_NAME_TOO_LONG"]) {
    const { backend, saver, task, seen, page } = await saverWith({ save_task: () => { throw code; } });
    const t = task({ id: ID(5), title: "A" });
    assert.equal(await saver.saveTaskBackend(t).catch((e) => e), code);
    assert.deepEqual(seen.notices, [page.window.I18n.errorText(code)], code);
    assert.notEqual(seen.notices[0], "task-not-saved:A", code);
    assert.equal(saver.isUnsaved(ID(5)), false, code);
    await saver.flushUnsaved();
    assert.equal(backend.sent("save_task").length, 1, code);
  }
});

test("a tick on a task whose first save failed is sent after the retried save gives it an id, and not at all when ticked back", async () => {
  for (const ticks of [1, 2]) {
    let fail = true;
    const { backend, saver, task } = await saverWith({
      save_task: () => { if (fail) throw "DATABASE_BUSY"; return { id: ID(5), status: "active" }; },
      toggle_task: () => ({ status: "completed" }),
    });
    const t = task({});
    await saver.saveTaskBackend(t).catch(() => undefined);
    t.status = "completed";
    saver.waitForFirstSave(t.id, "toggle", "completed");
    if (ticks === 2) { t.status = "active"; saver.waitForFirstSave(t.id, "toggle", "active"); }
    fail = false;
    await saver.flushUnsaved();
    await flush();
    assert.equal(backend.sent("toggle_task").length, ticks === 1 ? 1 : 0, `${ticks} ticks`);
    if (ticks === 1) assert.equal(backend.sent("toggle_task")[0].args.id, ID(5));
  }
});

test("an edit queued under a task's local id follows it to its database id instead of being dropped", async () => {
  const { backend, saver, task } = await saverWith({ toggle_task: () => ({}), restore_task: () => ({}), delete_task: () => null });
  const t = task({});
  const local = t.id;
  saver.keepEditForUnlock("restore_task", { id: local });
  saver.queueDelete(local, 1);
  const flushing = saver.flushUnsaved();
  await flush();
  assert.equal(backend.sent("restore_task").length, 0, "nothing is sent under a local id");
  await flushing;
  assert.deepEqual(plain(saver.editsNotSent), [{ cmd: "restore_task", args: { id: local } }], "the edit stays queued");
  const save = saver.saveTaskBackend(t);
  await flush();
  backend.pending("save_task")[0].resolve({ id: ID(6) });
  await save;
  assert.deepEqual(plain(saver.editsNotSent), [{ cmd: "restore_task", args: { id: ID(6) } }]);
  assert.deepEqual(plain([...saver.deletesNotSent.keys()]), [ID(6)]);
  await saver.flushUnsaved();
  assert.equal(backend.sent("restore_task")[0].args.id, ID(6));
});

test("a save answered after the lock still gives the task its id, so a delete waiting on it is kept", async () => {
  const { backend, saver, task, bridge } = await saverWith();
  const t = task({});
  const save = saver.saveTaskBackend(t);
  bridge.setLocked(true);
  await flush();
  backend.pending("save_task")[0].resolve({ id: ID(8) });
  await save;
  assert.equal(t.id, ID(8));
  saver.queueDelete(t.id, 0);
  assert.ok(saver.hasWaitingDelete(ID(8)));
});

test("held edits go out in order; a lock refusal stops the pass and keeps the rest", async () => {
  let lockAt = "let_go_task";
  const { backend, saver } = await saverWith({
    toggle_task: () => ({}),
    let_go_task: () => { if (lockAt === "let_go_task") throw "ORVANE_UI_LOCKED"; return {}; },
    restore_task: () => ({}),
  });
  saver.keepEditForUnlock("toggle_task", { id: ID(1) });
  saver.keepEditForUnlock("let_go_task", { id: ID(2), reason: null });
  saver.keepEditForUnlock("restore_task", { id: ID(3) });
  await saver.flushUnsaved();
  assert.deepEqual(backend.calls.map((c) => c.cmd), ["toggle_task", "let_go_task"]);
  assert.deepEqual(plain(saver.editsNotSent.map((e) => e.cmd)), ["let_go_task", "restore_task"]);
  lockAt = null;
  await saver.flushUnsaved();
  assert.deepEqual(backend.calls.map((c) => c.cmd).slice(2), ["let_go_task", "restore_task"]);
  assert.deepEqual(plain(saver.editsNotSent), []);
});

test("a delete that fails three times is given up with a toast; NOT_FOUND counts as done", async () => {
  const { saver, seen } = await saverWith({
    delete_task: (a) => { if (a.id === ID(9)) throw "NOT_FOUND"; throw "DATABASE_BUSY"; },
  });
  saver.queueDelete(ID(1), 0);
  saver.queueDelete(ID(9), 0);
  for (let i = 0; i < 2; i++) await saver.flushUnsaved();
  assert.deepEqual(plain([...saver.deletesNotSent]), [[ID(1), 2]]);
  assert.deepEqual(seen.notices, []);
  await saver.flushUnsaved();
  assert.deepEqual(plain([...saver.deletesNotSent]), []);
  assert.deepEqual(seen.notices, ["task-delete-failed"]);
});

test("a refused time is dropped and the task saved again; a task locked meanwhile is saved without its text", async () => {
  const { backend, saver, task, seen } = await saverWith({
    save_task: (a) => {
      if (a.payload.scheduled_time) throw '{"code":"TASK_TIME_INVALID","args":{}}';
      if ("title" in a.payload) throw "TASK_LOCKED";
      return { id: ID(4) };
    },
  });
  const t = task({ id: ID(4), scheduled_time: "9pm" });
  await saver.saveTaskBackend(t);
  const payloads = backend.sent("save_task").map((c) => c.args.payload);
  assert.deepEqual(plain(payloads.map((p) => [p.scheduled_time, "title" in p])), [["21:00", true], [null, true], [null, false]]);
  assert.equal(t.redacted, true);
  assert.equal(seen.notices.length, 1);
});

test("a reload keeps what is typed, what is on its way and what waits, and drops what waits to be deleted", async () => {
  const { backend, saver, task, state, page } = await saverWith({ save_task: () => { throw "DATABASE_BUSY"; } });
  const R = page.window.OrvaneRules;
  const typing = task({ id: ID(1), title: "Typed" });
  saver.saveTaskSoon(typing, "title");
  const waiting = task({ id: ID(2), title: "Waiting" });
  await saver.saveTaskBackend(waiting).catch(() => undefined);
  waiting.title = "Waiting, newer";
  saver.keepUnsaved(waiting);
  saver.queueDelete(ID(3), 0);
  const fresh = (id, title, extra) => R.taskFromBackend(Object.assign({ id, title, horizon: "later" }, extra), "Inbox", "2026-12-19");
  const merged = saver.mergeUnsaved([fresh(ID(1), "From db", { description: "agent note" }), fresh(ID(2), "Old"), fresh(ID(3), "Deleted")], new Set());
  assert.deepEqual(plain(merged.map((x) => [x.id, x.title])), [[ID(1), "Typed"], [ID(2), "Waiting, newer"]]);
  assert.equal(merged[0], typing, "the object being typed in stays");
  assert.equal(merged[0].notes, "agent note", "the fields not typed take the reload");
  assert.equal(merged[0].horizon, "later");
  assert.equal(backend.sent("save_task").length, 1);
  state.tasks = merged;
});

test("the payload's time and list rules", async () => {
  const { page } = await saverWith();
  const R = page.window.OrvaneRules;
  const times = [["9pm", "21:00"], ["14:00:00", "14:00"], ["25:00", null], ["12 AM", "00:00"], [" 7:05 pm ", "19:05"], ["7:60", null], ["noon", null]];
  for (const [held, sent] of times) assert.equal(R.normalTime(held), sent, held);
  const lists = [{ name: "Work", backendId: ID(20) }, { name: "Fresh", backendId: null }];
  const cases = [
    [{ list: "Work", list_id: null }, null, {}],
    [{ list: "Work", list_id: ID(20) }, null, { list_id: ID(20) }],
    [{ list: "Work", list_id: null }, lists, { list_id: ID(20) }],
    [{ list: "Renamed away", list_id: ID(20) }, lists, { list_id: ID(20) }],
    [{ list: "Fresh", list_id: null }, lists, { list_id: null, list_name: "Fresh" }],
    [{ list: "Gone", list_id: ID(99) }, lists, { list_id: null }],
  ];
  for (const [task, known, want] of cases) assert.deepEqual(plain(R.listFields(Object.assign({}, task), known)), want, JSON.stringify(task));
});

test("a save of edited steps sends them with the steps as last saved, and the next save with the ones it sent", async () => {
  const S = (n) => ID(100 + n);
  const loaded = [{ id: S(1), title: "Buy", is_completed: false }, { id: S(2), title: "Cook", is_completed: true }];
  const asSent = (steps) => steps.map((s) => ({ id: s.id, title: s.title, is_completed: s.completed }));
  const cases = [
    ["renamed", (t) => { t.subtasks.forEach((s) => { if (s.id === S(1)) s.title = "Buy bread"; }); }],
    ["ticked", (t) => { t.subtasks.forEach((s) => { if (s.id === S(2)) s.completed = !s.completed; }); }],
    ["removed", (t) => { t.subtasks = t.subtasks.filter((s) => s.id !== S(1)); }],
    ["added", (t) => { t.subtasks = t.subtasks.concat([{ id: S(3), title: "Eat", completed: false, source: "model" }]); }],
  ];
  for (const [name, edit] of cases) {
    const { backend, saver, task } = await saverWith({ set_subtasks: () => ({}) });
    const t = task({ id: ID(1), subtasks: loaded });
    edit(t);
    await saver.saveStepsBackend(t);
    const [first] = backend.sent("set_subtasks").map((c) => c.args);
    const sent = asSent(t.subtasks).map((s) => (s.id === S(3) ? Object.assign(s, { source: "model" }) : s));
    assert.deepEqual(first, { taskId: ID(1), steps: sent, seen: loaded }, name);
    t.subtasks = t.subtasks.concat([{ id: S(4), title: "Wash up", completed: false, source: "model" }]);
    await saver.saveStepsBackend(t);
    const second = backend.sent("set_subtasks")[1].args;
    assert.deepEqual(second.seen, sent.map(({ id, title, is_completed }) => ({ id, title, is_completed })), name + ": the next save's steps seen");
    assert.deepEqual(second.steps.map((s) => s.source || null), sent.map(() => null).concat(["model"]), name + ": a source goes with a step the program has not seen");
  }
});
