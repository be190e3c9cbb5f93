// The lock on one task: what a reveal, a lock and an unlock send, what their
// answers and refusals leave on the page, and the hiding of a revealed task
// once it has left the screen.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, plain } = require("./harness.js");

const settle = () => new Promise((r) => setImmediate(r));

function setup(opts) {
  const o = opts || {};
  const w = loadPage({ scripts: ["shared.js", "task-lock.js"] }).window;
  const sent = [];
  const waiting = [];
  const answers = o.answers || {};
  const state = {
    tasks: [{ id: "11111111-1111-4111-8111-111111111111", title: "Locked task", notes: "", is_locked: true, redacted: true, subtasks: [] }],
    stepDrafts: {}, appLock: o.appLock === undefined ? { method: "hello" } : o.appLock, taskLockBusy: null, taskLockNote: null,
  };
  const seen = { announced: [], toasts: [], prompts: [], forgot: 0, flushed: [] };
  const onScreen = new Set([state.tasks[0].id]);
  const code = (err) => (typeof err === "string" ? err : err && err.code);
  const L = w.OrvaneTaskLock.create({
    state,
    invoke: (cmd, args) => {
      sent.push([cmd, JSON.parse(JSON.stringify(args))]);
      const a = answers[cmd];
      if (a === "hold") return new Promise((resolve, reject) => waiting.push({ cmd, resolve, reject }));
      if (a && a.fail) return Promise.reject(a.fail);
      return Promise.resolve(typeof a === "function" ? a(args) : a);
    },
    hasIpc: () => true,
    isCode: (err, c) => code(err) === c,
    t: (id, args) => id + (args ? " " + JSON.stringify(args) : ""),
    render: () => undefined,
    announce: (text) => seen.announced.push(text),
    toast: (text) => seen.toasts.push(text),
    askPasscode: (p) => { seen.prompts.push(p); return Promise.resolve(false); },
    onScreen: (task) => onScreen.has(task.id),
    fromBackend: (answer) => ({ title: answer.title, notes: answer.description || "", is_locked: answer.is_locked, redacted: Boolean(answer.redacted), subtasks: [] }),
    isSavedId: (id) => /^[0-9a-f-]{36}$/.test(id),
    saveFirst: () => Promise.resolve(),
    flushTyping: (task) => { seen.flushed.push(task.title); return Promise.resolve(); },
    forgetSequence: () => { seen.forgot += 1; },
  });
  return { L, state, sent, waiting, seen, onScreen, task: state.tasks[0] };
}

const SECRET = { title: "Call the bank", description: "PIN letter", is_locked: true, redacted: false };
const notAvailable = { code: "NOT_AVAILABLE", message: "This part of Orvane isn't built yet." };

test("a reveal by the platform verifier shows the text only while the task is on screen, and one prompt at a time", async () => {
  const s = setup({ answers: { reveal_task: "hold", conceal_task: null } });
  s.L.revealTask(s.task.id);
  assert.equal(s.state.taskLockBusy, s.task.id);
  s.L.revealTask(s.task.id);
  s.L.setTaskLock(s.task.id, false);
  await settle();
  assert.deepEqual(s.sent, [["reveal_task", { id: s.task.id }]], "a second click while the prompt is open does nothing");
  s.waiting[0].resolve(SECRET);
  await settle();
  assert.equal(s.task.title, "Call the bank");
  assert.equal(s.state.taskLockBusy, null);

  // The pane closed before the answer: nothing is shown, the program forgets the reveal at once.
  const t = setup({ answers: { reveal_task: "hold", conceal_task: null } });
  t.L.revealTask(t.task.id);
  t.onScreen.clear();
  t.waiting[0].resolve(SECRET);
  await settle();
  assert.equal(t.task.title, "Locked task");
  assert.deepEqual(t.sent.map((x) => x[0]), ["reveal_task", "conceal_task"]);
});

test("refused reveals and locks: a note in the task's pane, silence for the app lock, the passcode asked when it became the method", async () => {
  const cases = [
    ["reveal", { reveal_task: { fail: notAvailable } }, "task-lock-stays {\"message\":\"This part of Orvane isn't built yet.\"}"],
    ["reveal", { reveal_task: { fail: "ORVANE_UI_LOCKED" } }, null],
    ["reveal", { reveal_task: { fail: "ORVANE_LOCKED" } }, "task-lock-stays {\"message\":\"task-lock-failed\"}"],
    ["lock", { set_task_lock: { fail: notAvailable } }, "This part of Orvane isn't built yet."],
    ["unlock", { set_task_lock: { fail: { code: "X", message: "" } } }, "task-lock-stays {\"message\":\"task-lock-failed\"}"],
  ];
  for (const [what, answers, noteText] of cases) {
    const s = setup({ answers });
    s.task.redacted = what !== "reveal";
    if (what === "reveal") await s.L.revealTask(s.task.id); else await s.L.setTaskLock(s.task.id, what === "lock");
    await settle();
    assert.deepEqual(plain(s.state.taskLockNote), noteText === null ? null : { id: s.task.id, text: noteText }, what + " " + JSON.stringify(answers));
    assert.equal(s.state.taskLockBusy, null);
    assert.deepEqual(s.seen.toasts, [], "never a toast");
  }
  const p = setup({ answers: { reveal_task: { fail: "PASSCODE_NEEDED" }, app_lock_status: { method: "passcode" } } });
  await p.L.revealTask(p.task.id);
  await settle();
  assert.equal(p.seen.prompts.length, 1);
  assert.equal(p.seen.prompts[0].title, "task-reveal-dialog-title");
  assert.equal(p.state.taskLockNote, null);
  // With the passcode as the method, the prompt's action sends it.
  const q = setup({ appLock: { method: "passcode" }, answers: { set_task_lock: SECRET } });
  q.task.redacted = false;
  await q.L.setTaskLock(q.task.id, false);
  assert.equal(q.seen.prompts[0].submitLabel, "task-unlock-dialog-submit");
  await q.seen.prompts[0].run("2468");
  assert.deepEqual(q.sent, [["set_task_lock", { id: q.task.id, locked: false, passcode: "2468" }]]);
  assert.equal(q.task.is_locked, false);
  assert.deepEqual(q.seen.announced, ["task-unlocked-announce"]);
});

test("locking hides the text at once; a revealed task that left the screen is saved, then hidden, then forgotten by the program", async () => {
  const s = setup({ answers: { set_task_lock: { title: "Call the bank", is_locked: true, redacted: false } } });
  Object.assign(s.task, { title: "Call the bank", notes: "PIN letter", is_locked: false, redacted: false });
  await s.L.setTaskLock(s.task.id, true);
  assert.equal(s.task.title, "task-locked-title");
  assert.equal(s.task.notes, "");
  assert.deepEqual(s.seen.announced, ["task-locked-announce"]);

  const c = setup({ answers: { conceal_task: { fail: "NO" } } });
  Object.assign(c.task, { title: "Call the bank, typed", redacted: false });
  c.state.stepDrafts[c.task.id] = "a step";
  await c.L.concealLeftTasks();
  assert.deepEqual(c.sent, [], "still on screen");
  c.onScreen.clear();
  await c.L.concealLeftTasks();
  assert.deepEqual(c.seen.flushed, ["Call the bank, typed"], "the typed title goes out before the text is wiped");
  assert.equal(c.task.redacted, true);
  assert.equal(c.state.stepDrafts[c.task.id], undefined);
  assert.deepEqual(c.sent, [["conceal_task", { id: c.task.id }]]);
  assert.equal(c.seen.forgot, 1);
  assert.deepEqual(c.seen.toasts, ["task-conceal-failed"]);
  const quiet = setup({ answers: { conceal_task: { fail: "ORVANE_UI_LOCKED" } } });
  quiet.task.redacted = false;
  quiet.onScreen.clear();
  await quiet.L.concealLeftTasks();
  assert.deepEqual(quiet.seen.toasts, []);
});

test("a lock status the program refuses is read again only at the next lock action, not at every redraw", async () => {
  const s = setup({ appLock: null, answers: { app_lock_status: { fail: notAvailable }, reveal_task: { fail: notAvailable } } });
  s.L.method();
  await settle();
  s.L.method();
  s.L.method();
  await settle();
  assert.equal(s.sent.filter((x) => x[0] === "app_lock_status").length, 1);
  await s.L.revealTask(s.task.id);
  await settle();
  assert.equal(s.sent.filter((x) => x[0] === "app_lock_status").length, 2);
});
