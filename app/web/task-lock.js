// The lock on one task: reveal its text while it stays on screen, lock it
// or unlock it for good, and hide it again once it has left the screen.
// `OrvaneTaskLock.create(ctx)`; the page's one script thread only.
import { tasksOf } from "./task-store.js";

const LOCK_CODES = new Set(["ORVANE_UI_LOCKED", "ORVANE_LOCKED"]);

// ctx: state, invoke(command, args), hasIpc(), isCode(err, code), t(id,
// args) (plain text), render(), announce(text), toast(text),
// askPasscode({ title, text, submitLabel, run }) -> Promise<boolean>,
// onScreen(task), fromBackend(answer, task) (the page's record of an
// answer), isSavedId(id), saveFirst(task), flushTyping(task) -> promise,
// forgetSequence().
function create(ctx) {
  const state = ctx.state;
  const change = ctx.change || ((fn) => fn(state));
  const inChange = (fn) => (...a) => change(() => fn(...a));
  const find = (id) => state.tasks.find((x) => x.id === id) || null;
  let statusLoad = null;
  // A refused status read is not asked again at every redraw, only at the next lock action.
  let statusRefused = false;

  function loadLockStatus() {
    if (statusLoad) return statusLoad;
    statusLoad = ctx.invoke("app_lock_status", {}).then(inChange((status) => {
      state.appLock = status && typeof status === "object" ? status : null;
      return state.appLock;
    }), () => { statusRefused = true; return null; }).then((status) => { statusLoad = null; return status; });
    return statusLoad;
  }

  // Until the lock status has answered, the platform verifier is assumed.
  function method() {
    if (!state.appLock) { if (!statusRefused) loadLockStatus(); return "hello"; }
    return state.appLock.method === "passcode" ? "passcode" : "hello";
  }

  function lockMessage(err) {
    const text = typeof err === "string" ? err : err && typeof err.message === "string" ? err.message : "";
    const code = ctx.isCode && (ctx.isCode(err, "ORVANE_UI_LOCKED") || ctx.isCode(err, "ORVANE_LOCKED"));
    if (text && !LOCK_CODES.has(text) && !code) return text;
    return ctx.t("task-lock-failed");
  }

  function redact(task) {
    tasksOf(state).edit(task, () => {
      task.title = ctx.t("task-locked-title");
      task.notes = "";
      task.description = null;
      task.subtasks = [];
      task.stepsSeen = [];
      task.redacted = true;
    });
    if (state.stepDrafts) delete state.stepDrafts[task.id];
  }

  function merge(task, answer) {
    if (!answer || typeof answer !== "object") return;
    const fresh = ctx.fromBackend(answer, task);
    tasksOf(state).patch(task, fresh, { id: task.id, list: task.list });
  }

  function note(id, text) { change((s) => { s.taskLockNote = text ? { id, text } : null; }); }

  function ready(id) {
    statusRefused = false;
    return find(id) && ctx.hasIpc() && !state.taskLockBusy;
  }

  // Sends one lock command and settles what comes back; `done` takes the
  // answer, `failed` the error. The Hello prompt marks the task busy.
  function run(id, command, args, viaHello, done, failed) {
    if (viaHello) change((s) => { s.taskLockBusy = id; });
    note(id, null);
    ctx.render();
    return ctx.invoke(command, args).then(inChange((answer) => {
      state.taskLockBusy = null;
      done(answer);
      ctx.render();
    }), inChange((err) => {
      state.taskLockBusy = null;
      if (ctx.isCode(err, "ORVANE_UI_LOCKED")) return undefined;
      if (ctx.isCode(err, "PASSCODE_NEEDED")) {
        state.appLock = null;
        return loadLockStatus().then((status) => {
          if (status && status.method === "passcode") return failed(err, true);
          failed(err, false);
          ctx.render();
          return undefined;
        });
      }
      failed(err, false);
      ctx.render();
      return undefined;
    }));
  }

  function revealTask(id) {
    if (!ready(id)) return Promise.resolve();
    const settle = inChange((answer) => {
      const task = find(id);
      if (!task) return;
      if (ctx.onScreen(task)) merge(task, answer);
      else ctx.invoke("conceal_task", { id }).catch(() => undefined);
    });
    const byPasscode = () => {
      note(id, null);
      ctx.render();
      return ctx.askPasscode({
        title: ctx.t("task-reveal-dialog-title"), submitLabel: ctx.t("task-reveal-dialog-submit"),
        run: (passcode) => ctx.invoke("reveal_task", { id, passcode }).then(settle),
      }).then(() => ctx.render());
    };
    if (method() === "passcode") return byPasscode();
    return run(id, "reveal_task", { id }, true, settle, (err, askAgain) => {
      if (askAgain) return byPasscode();
      note(id, ctx.t("task-lock-stays", { message: lockMessage(err) }));
      return undefined;
    });
  }

  function setTaskLock(id, locked) {
    if (!ready(id)) return Promise.resolve();
    const first = ctx.isSavedId(id) ? Promise.resolve() : Promise.resolve(ctx.saveFirst(find(id))).catch(() => undefined);
    return first.then(() => {
      const task = find(id);
      if (!task || !ctx.isSavedId(task.id)) return undefined;
      const tid = task.id;
      const settle = inChange((answer) => {
        const now = find(tid);
        if (!now) return;
        merge(now, answer);
        if (locked) redact(now);
        tasksOf(state).edit(now, () => { now.is_locked = Boolean(locked); });
        ctx.announce(ctx.t(locked ? "task-locked-announce" : "task-unlocked-announce"));
      });
      const failText = (err) => (locked ? lockMessage(err) : ctx.t("task-lock-stays", { message: lockMessage(err) }));
      const byPasscode = () => {
        note(tid, null);
        ctx.render();
        return ctx.askPasscode({
          title: ctx.t("task-unlock-dialog-title"), text: ctx.t("task-unlock-dialog-text"), submitLabel: ctx.t("task-unlock-dialog-submit"),
          run: (passcode) => ctx.invoke("set_task_lock", { id: tid, locked: false, passcode }).then(settle),
        }).then(() => ctx.render());
      };
      if (!locked && method() === "passcode") return byPasscode();
      return run(tid, "set_task_lock", { id: tid, locked: Boolean(locked) }, !locked, settle, (err, askAgain) => {
        if (askAgain && !locked) return byPasscode();
        note(tid, failText(err));
        return undefined;
      });
    });
  }

  // Every redraw: a revealed task no longer on screen is hidden again. A
  // title or notes save still waiting goes out first, so the edit lands
  // and the placeholder is never what gets saved.
  const concealing = new Set();
  function concealLeftTasks() {
    const left = state.tasks.filter((x) => x.is_locked && !x.redacted && !concealing.has(x) && !ctx.onScreen(x));
    return Promise.all(left.map((task) => {
      concealing.add(task);
      return Promise.resolve(ctx.flushTyping(task)).catch(() => undefined).then(() => {
        concealing.delete(task);
        if (!task.is_locked || task.redacted || ctx.onScreen(task)) return undefined;
        change(() => redact(task));
        if (!ctx.isSavedId(task.id) || !ctx.hasIpc()) return undefined;
        return ctx.invoke("conceal_task", { id: task.id }).then(() => undefined, (err) => {
          ctx.forgetSequence();
          if (!ctx.isCode(err, "ORVANE_UI_LOCKED") && !ctx.isCode(err, "ORVANE_LOCKED")) ctx.toast(ctx.t("task-conceal-failed"));
        });
      });
    }));
  }

  return { revealTask, setTaskLock, concealLeftTasks, lockMessage, method, loadLockStatus, redact };
}

export const OrvaneTaskLock = Object.freeze({ create });
