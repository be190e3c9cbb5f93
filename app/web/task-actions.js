// What a task row's buttons do: complete (with Undo and repeats), let go,
// pin, keep in Today, the fresh start after an absence and the chime.
// Page thread only.
import { OrvaneApp, ask } from "./app.js";
import { OrvaneMovedOn } from "./moved-on.js";
import { OrvaneRender } from "./render.js";
import { OrvaneRowMotion } from "./row-motion.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneActions } from "./actions.js";
import { OrvaneFocus } from "./focus-cockpit.js";
import { t } from "./i18n.js";

// The handlers this file gives the markup, registered at its end.
const on = {};

const { Fmt, R, B, state, tasks, bridge, invokeBackend, today, saver, loader, views, findTask, change, asChange, afterDraw } = OrvaneApp;
const render = () => OrvaneRender.redraw();
const showToast = (...a) => OrvaneToast.showToast(...a);

const completionFields = ["status", "completedAt", "horizon", "scheduledTime", "do_date", "due_date", "reminder_at", "reminder_lead_minutes", "isCarriedOver"];

// A row whose box was just ticked plays out in place before the task is
// completed: a strike across its title, a hold, then the row fades. The
// style sheet holds the durations; a tick during the motion takes it back.
const sweeps = new Map();
const cssMs = (el, name, fallback) => {
  const v = el ? getComputedStyle(el).getPropertyValue(name).trim() : "";
  const n = parseFloat(v);
  return Number.isFinite(n) ? (v.endsWith("ms") ? n : v.endsWith("s") ? n * 1000 : n) : fallback;
};
function sweepMs(id) {
  if (typeof matchMedia === "function" && matchMedia("(prefers-reduced-motion: reduce)").matches) return 0;
  const row = Array.from(document.querySelectorAll("#main-view .task-row")).find((r) => r.getAttribute("data-task-id") === id);
  if (!row) return 0;
  return cssMs(row, "--t-strike", 360) + cssMs(row, "--t-strike-hold", 220) + cssMs(row, "--t-row-exit", 160);
}

// Focus minutes of a task being completed, until its tick is sent.
const focusMinutes = new Map();

on.toggleTask = function (id) {
  const task = findTask(id);
  if (!task) return;
  if (sweeps.has(id)) {
    clearTimeout(sweeps.get(id));
    sweeps.delete(id);
    change((s) => { s.finishing = Object.assign({}, s.finishing); delete s.finishing[id]; });
    return;
  }
  OrvaneRowMotion.popBox(id);
  if (task.status !== "active") { commitToggle(id); return; }
  // The focus session ends as the task is done: its time is read now.
  if (state.focusTaskId === id) {
    const minutes = Math.round(OrvaneFocus.focusedMs() / 60000);
    if (minutes > 0) focusMinutes.set(id, minutes);
  }
  window.playCompletionChime();
  const ms = sweepMs(id);
  if (!ms) { commitToggle(id); return; }
  change((s) => { s.finishing = Object.assign({}, s.finishing, { [id]: true }); });
  sweeps.set(id, setTimeout(asChange(() => {
    sweeps.delete(id);
    state.finishing = Object.assign({}, state.finishing);
    delete state.finishing[id];
    commitToggle(id);
  }), ms));
};

function commitToggle(id) {
  const task = findTask(id);
  const minutes = focusMinutes.get(id);
  focusMinutes.delete(id);
  if (!task) return;
  const completing = task.status === "active";
  const args = completing && minutes ? { id: task.id, actualMinutes: minutes } : { id: task.id };
  const kept = {};
  for (const f of completionFields) kept[f] = task[f];
  const keptSteps = (task.subtasks || []).map((s) => Object.assign({}, s));
  const stood = OrvaneRowMotion.before();
  // A task ticked from its row leaves the list: the row after it takes the focus.
  const heir = completing ? OrvaneRender.rowHeir(task.id) : null;
  tasks.patch(task, { status: completing ? "completed" : "active", completedAt: completing ? new Date().toISOString() : null });
  afterDraw(() => { OrvaneRowMotion.after(stood, task.id); OrvaneRender.focusHeir(heir); });
  render();
  if (!R.isSavedId(task.id)) {
    saver.waitForFirstSave(task.id, "toggle", task.status);
    if (saver.isUnsaved(task.id)) saver.keepUnsaved(task);
    if (completing) offerUndoCompletion(task, kept, keptSteps, Promise.resolve());
    return;
  }
  const sent = Promise.race([saver.stepChainOf(task).then(() => "go"), bridge.nextAppLock()]).then((how) => {
    if (how === "locked") { saver.keepEditForUnlock("toggle_task", args); return null; }
    return invokeBackend("toggle_task", args);
  });
  const answer = saver.noteInFlight(task, sent.then((a) => a, asChange((err) => {
    const now = findTask(id) || task;
    if (B.isLockedError(err)) { saver.keepEditForUnlock("toggle_task", Object.assign({}, args, { id: now.id })); return null; }
    tasks.patch(now, kept);
    render();
    showToast(t("task-update-failed", { title: now.title }));
    return null;
  })));
  const undo = completing ? offerUndoCompletion(task, kept, keptSteps, answer) : null;
  answer.then(asChange((a) => {
    const now = findTask(task.id);
    if (!a || !now) return;
    if (completing && a.status === "active") {
      // A repeat: the database moved it on to its next time.
      const fresh = R.taskFromBackend(a, now.list, today());
      tasks.patch(now, fresh, { id: now.id, list: now.list });
      if (OrvaneMovedOn) OrvaneMovedOn.readMove(now.id);
      render();
      if (undo && undo.pressed) return;
      const next = now.do_date && R.dayDate(now.do_date);
      showToast(next ? t("task-repeat-next", { date: Fmt.date(next, { weekday: "long", day: "numeric", month: "long" }) }) : t("task-repeat-next-cycle"),
        t("toast-undo"), () => {
          const back = findTask(task.id) || now;
          tasks.patch(back, kept);
          render();
          saver.saveTaskBackend(back).catch(() => undefined);
        });
    } else if (Array.isArray(a.subtasks) && a.subtasks.length) {
      now.subtasks = a.subtasks.map((s) => ({ id: String(s.id), title: s.title, completed: Boolean(s.is_completed) }));
      now.stepsSeen = a.subtasks.map((s) => ({ id: String(s.id), title: s.title, is_completed: Boolean(s.is_completed) }));
      render();
    }
  }));
}

function offerUndoCompletion(task, kept, keptSteps, answer) {
  const undo = { pressed: false };
  showToast(t("task-completed-toast", { title: views.shownTitle(task) }), t("toast-undo"), () => {
    undo.pressed = true;
    answer.then(asChange(() => {
      const now = findTask(task.id) || task;
      tasks.patch(now, kept);
      const byId = new Map(keptSteps.map((s) => [s.id, s.completed]));
      (now.subtasks || []).forEach((s) => { if (byId.has(s.id)) s.completed = byId.get(s.id); });
      render();
      if (!R.isSavedId(now.id)) { saver.waitForFirstSave(now.id, "toggle", now.status); return undefined; }
      const go = Promise.race([saver.chainOf(now).then(() => "go"), bridge.nextAppLock()]).then((how) => {
        if (how === "locked") { saver.keepEditForUnlock("restore_task", { id: now.id }); return undefined; }
        return invokeBackend("restore_task", { id: now.id });
      });
      return saver.noteInFlight(now, go.then(() => undefined, (err) => {
        if (B.isLockedError(err)) saver.keepEditForUnlock("restore_task", { id: now.id });
        else showToast(t("task-undo-failed", { title: now.title }));
      }));
    }));
  });
  return undo;
}

on.dismissAbsenceBanner = () => change((s) => { s.absence_detected = false; });
on.dismissMissedReminders = () => change((s) => { s.missedReminders = []; });
on.dismissFreshStart = () => change((s) => { s.absence_detected = false; s.freshStartDismissed = true; });

// Carried-over tasks go to Later at once; the program decides which really
// move (a deadline close by keeps a task in Today) and the reload shows it.
on.executeFreshStart = function () {
  const moved = state.tasks.filter((x) => x.status === "active" && x.isCarriedOver);
  const before = moved.map((x) => ({ x, horizon: x.horizon, do_date: x.do_date }));
  tasks.editEach(moved, (x) => { x.horizon = "later"; x.do_date = null; x.isCarriedOver = false; });
  state.absence_detected = false;
  render();
  const putBack = asChange(() => { before.forEach((b) => tasks.patch(b.x, { horizon: b.horizon, do_date: b.do_date, isCarriedOver: true })); render(); });
  invokeBackend("execute_fresh_start", {}).then((count) => {
    if (count > 0) {
      showToast(t("fresh-start-moved", { count }), t("toast-undo"), () => {
        putBack();
        invokeBackend("undo_fresh_start", {}).catch((err) => { if (!B.isLockedError(err)) showToast(t("fresh-start-undo-failed")); })
          .then(() => loader.syncFromBackend());
      });
    } else {
      showToast(t("fresh-start-nothing-moved"));
    }
    return loader.syncFromBackend();
  }, (err) => {
    if (B.isLockedError(err)) return;
    putBack();
    showToast(t("fresh-start-failed"));
  });
};

let audio = null;
window.playCompletionChime = function () {
  if (state.settings.sound_enabled === false) return;
  try {
    const Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return;
    audio = audio || new Ctx();
    if (audio.state === "suspended") audio.resume();
    [523.25, 659.25, 783.99].forEach((hz, i) => {
      const start = audio.currentTime + i * 0.05;
      const osc = audio.createOscillator();
      const gain = audio.createGain();
      osc.type = "sine";
      osc.frequency.value = hz;
      gain.gain.setValueAtTime(0.18, start);
      gain.gain.exponentialRampToValueAtTime(0.001, start + 0.35);
      osc.connect(gain).connect(audio.destination);
      osc.start(start);
      osc.stop(start + 0.36);
    });
  } catch (_) { /* no sound, same behaviour */ }
};

on.letGoTask = function (id, reason) {
  const task = findTask(id);
  if (!task) return;
  const before = task.status;
  // Let go from its row, the task leaves the list: the row after it takes the focus.
  const heir = OrvaneRender.rowHeir(task.id);
  tasks.patch(task, { status: "let_go" });
  afterDraw(() => OrvaneRender.focusHeir(heir));
  render();
  const first = R.isSavedId(task.id) ? Promise.resolve() : saver.saveTaskBackend(task).catch(() => undefined);
  const sent = saver.noteInFlight(task, first.then(() => invokeBackend("let_go_task", { id: task.id, reason: reason || null })).then(() => true, asChange((err) => {
    if (B.isLockedError(err) && R.isSavedId(task.id)) { saver.keepEditForUnlock("let_go_task", { id: task.id, reason: reason || null }); return true; }
    tasks.patch(task, { status: before });
    render();
    showToast(t("task-let-go-failed", { title: task.title }));
    return false;
  })));
  showToast(t("task-let-go-toast", { title: views.shownTitle(task) }), t("toast-undo"), () => {
    sent.then(asChange((ok) => {
      if (!ok) return;
      const now = findTask(task.id) || task;
      tasks.patch(now, { status: before });
      render();
      invokeBackend("restore_task", { id: now.id }).catch((err) => {
        if (B.isLockedError(err)) saver.keepEditForUnlock("restore_task", { id: now.id });
        else showToast(t("task-undo-failed", { title: now.title }));
      });
    }));
  });
};

on.togglePinTask = function (id) {
  const task = findTask(id);
  if (!task) return;
  if (!task.is_pinned && ask("pinNeedsSwap", task.id)) return;
  task.is_pinned = !task.is_pinned;
  saver.saveTaskBackend(task).catch(() => undefined);
  render();
};

on.keepInToday = function (id) {
  const task = findTask(id);
  if (!task) return;
  // The next suggestion takes the focus; after the last, the task in its new place.
  const heir = OrvaneRender.rowHeir(id, "list");
  // Kept for today, it is no longer one left from an earlier day.
  tasks.patch(task, { horizon: "today", do_date: today(), isCarriedOver: false });
  saver.saveTaskBackend(task).catch(() => undefined);
  afterDraw(() => OrvaneRender.focusHeir(heir, id));
  render();
};

export const OrvaneTaskActions = Object.freeze({});

OrvaneActions.register(on);
