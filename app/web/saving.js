// Task saving and held edits: one chain of saves per task object, a first
// save that everything waiting for the task's id follows, typing saves after
// a 400 ms pause, and the waiting copies and queues that keep every edit the
// app lock or a brief failure held back until it can be sent. Memory only.
// `OrvaneSaving.create(core)`; runs on the page's one script thread.
import { OrvaneBridge } from "./bridge.js";
import { I18n, plain } from "./i18n.js";
import { OrvaneRules } from "./rules.js";
import { tasksOf } from "./task-store.js";

const TYPING_MS = 400;
const UNSAVED_RETRY_MS = 15000;
const TOAST_GAP_MS = 10000;
const DELETE_TRIES = 3;

const B = () => OrvaneBridge;
const R = () => OrvaneRules;

// A JSON copy: undefined fields left out, NaN as null.
function copyOf(task) {
  return JSON.parse(JSON.stringify(task));
}

// core: invoke, nextAppLock, isLocked(), hasIpc, state ({ tasks, lists }),
// hooks { render, notice(text), idChanged(oldId, newId, task), fullLoad },
// t(id, args) (the texts shown, names isolated), now().
function create(core) {
  const hooks = core.hooks || {};
  const now = core.now || (() => Date.now());
  const t = core.t || ((id) => id);
  const chains = new WeakMap();
  const stepChains = new WeakMap();
  const timers = new Map();
  const typedFields = new Map();
  const unsaved = new Map();
  const deletesNotSent = new Map();
  let editsNotSent = [];
  const afterFirstSave = new Map();
  const inFlight = new Map();
  let syncAfterInFlight = false;
  let retryTimer = null;
  let lastNotice = -Infinity;

  const invoke = (cmd, args, opts) => core.invoke(cmd, args, opts);
  const locked = () => Boolean(core.isLocked());
  // The tasks are the page's state: what this writes in them goes in a change.
  const change = core.change || ((fn) => fn(core.state));
  const tasks = () => core.state.tasks;
  const lists = () => (core.state.listsLoaded ? core.state.lists : null);
  const find = (id) => tasks().find((x) => x.id === id) || null;
  const render = () => { if (!locked() && hooks.render) hooks.render(); };

  function notice(text) {
    if (locked()) return;
    if (now() - lastNotice < TOAST_GAP_MS) return;
    lastNotice = now();
    if (hooks.notice) hooks.notice(text);
  }

  // A refusal says what to change, so it is told each time, not held back like "not saved yet".
  function tellRefusal(err) {
    if (locked()) return;
    if (hooks.notice) hooks.notice(I18n ? I18n.errorText(err) : String(err));
    render();
  }

  function noteInFlight(task, promise) {
    inFlight.set(task, (inFlight.get(task) || 0) + 1);
    const done = () => {
      const n = (inFlight.get(task) || 1) - 1;
      if (n <= 0) inFlight.delete(task); else inFlight.set(task, n);
      if (inFlight.size === 0 && syncAfterInFlight) {
        syncAfterInFlight = false;
        if (!locked() && hooks.fullLoad) hooks.fullLoad();
      }
    };
    promise.then(done, done);
    return promise;
  }

  function keepUnsaved(task) {
    unsaved.set(task.id, copyOf(task));
    scheduleUnsavedRetry();
  }
  function forgetUnsaved(id) { unsaved.delete(id); }
  function isUnsaved(id) { return unsaved.has(id); }

  function keepEditForUnlock(cmd, args) {
    if (cmd === "set_subtasks" && editsNotSent.some((e) => e.cmd === cmd && e.args.taskId === args.taskId)) return;
    editsNotSent.push({ cmd, args: Object.assign({}, args) });
    scheduleUnsavedRetry();
  }

  function queueDelete(id, tries) {
    deletesNotSent.set(id, Math.max(tries || 0, deletesNotSent.get(id) || 0));
    scheduleUnsavedRetry();
  }

  function waitForFirstSave(id, kind, status) {
    const w = afterFirstSave.get(id) || { status: null, steps: false };
    if (kind === "steps") w.steps = true;
    else { w.toggle = true; w.status = status; }
    afterFirstSave.set(id, w);
  }

  function scheduleUnsavedRetry() {
    if (retryTimer !== null || !core.hasIpc) return;
    retryTimer = setTimeout(() => {
      retryTimer = null;
      if (unsaved.size || deletesNotSent.size || editsNotSent.length) {
        if (hooks.fullLoad) hooks.fullLoad();
      }
    }, UNSAVED_RETRY_MS);
  }

  // Ids held in the queues follow a task whose first save gave it its
  // database id, so nothing queued under the local id is lost.
  function moveQueuedIds(oldId, newId) {
    for (const e of editsNotSent) {
      if (e.args.id === oldId) e.args.id = newId;
      if (e.args.taskId === oldId) e.args.taskId = newId;
    }
    if (deletesNotSent.has(oldId)) {
      queueDelete(newId, deletesNotSent.get(oldId));
      deletesNotSent.delete(oldId);
    }
    if (typedFields.has(oldId)) { typedFields.set(newId, typedFields.get(oldId)); typedFields.delete(oldId); }
  }

  // --- task saves ------------------------------------------------------------

  function saveTaskBackend(task, typed) {
    const timer = timers.get(task);
    if (timer !== undefined) { clearTimeout(timer); timers.delete(task); }
    const fields = typed || null;
    if (!fields) typedFields.delete(task.id);
    const before = chains.get(task) || Promise.resolve();
    const run = before.then(() => saveTaskNow(task, fields), () => saveTaskNow(task, fields));
    const mine = run.then(() => undefined, () => undefined);
    chains.set(task, mine);
    noteInFlight(task, mine);
    return run;
  }

  function saveTaskNow(task, typed) {
    const oldId = task.id;
    const payload = R().savePayload(task, lists(), typed);
    return invoke("save_task", { payload }, { deliverLate: true }).then(
      (answer) => saved(task, oldId, payload, answer),
      (err) => saveTaskFailed(task, typed, err),
    );
  }

  function saved(task, oldId, payload, answer) {
    const newId = answer && answer.id !== undefined && answer.id !== null ? String(answer.id) : oldId;
    change(() => {
      task.id = newId;
      if (answer && ("reminder_at" in answer) && payload.reminder_at === (task.reminder_at || null)
          && payload.reminder_lead_minutes === (Number.isInteger(task.reminder_lead_minutes) ? task.reminder_lead_minutes : null)) {
        task.reminder_at = answer.reminder_at || null;
        task.reminder_lead_minutes = Number.isInteger(answer.reminder_lead_minutes) ? answer.reminder_lead_minutes : null;
      }
    });
    const hadCopy = unsaved.has(oldId) || unsaved.has(newId);
    unsaved.delete(oldId);
    unsaved.delete(newId);
    if (editsNotSent.some((e) => e.cmd === "set_subtasks" && (e.args.taskId === oldId || e.args.taskId === newId))) {
      keepUnsaved(task);
    }
    if (newId !== oldId) {
      moveQueuedIds(oldId, newId);
      if (hooks.idChanged && !locked()) hooks.idChanged(oldId, newId, task);
    }
    if (hadCopy) render();
    if (newId !== oldId) {
      return Promise.race([sendAfterFirstSave(oldId, task, answer && answer.status), core.nextAppLock()]).then(() => answer);
    }
    return answer;
  }

  const TOO_LONG_TO_KEEP = ["TITLE_TOO_LONG", "NOTES_TOO_LONG", "LIST_NAME_TOO_LONG"];

  function saveTaskFailed(task, typed, err) {
    if (B().isCode(err, "TASK_TIME_INVALID") && task.scheduledTime) {
      change(() => { task.scheduledTime = null; });
      notice(I18n ? I18n.errorText(err) : String(err));
      render();
      return saveTaskNow(task, typed);
    }
    if (B().isCode(err, "TASK_LOCKED") && !task.redacted) {
      change(() => redact(task));
      forgetUnsaved(task.id);
      render();
      return saveTaskNow(task, null);
    }
    // Sent again it would only be refused again: the text stays on screen to be shortened.
    if (TOO_LONG_TO_KEEP.some((code) => B().isCode(err, code))) {
      tellRefusal(err);
      throw err;
    }
    keepUnsaved(task);
    if (!B().isLockedError(err) && !locked()) {
      notice(t("task-not-saved", { title: task.title }));
      render();
    }
    throw err;
  }

  function redact(task) {
    tasksOf(core.state).edit(task, () => {
      task.title = plain(t("task-locked-title"));
      task.notes = "";
      task.description = null;
      task.subtasks = [];
      task.stepsSeen = [];
      task.redacted = true;
    });
  }

  function saveTaskSoon(task, field) {
    const fields = typedFields.get(task.id) || new Set();
    fields.add(field);
    typedFields.set(task.id, fields);
    const old = timers.get(task);
    if (old !== undefined) clearTimeout(old);
    timers.set(task, setTimeout(() => {
      timers.delete(task);
      const typed = Array.from(typedFields.get(task.id) || []);
      typedFields.delete(task.id);
      saveTaskBackend(task, typed).catch(() => undefined);
    }, TYPING_MS));
  }

  function flushDebouncedSaves() {
    const pending = Array.from(timers.keys());
    const all = [];
    for (const task of pending) {
      if (!tasks().includes(task)) {
        clearTimeout(timers.get(task));
        timers.delete(task);
        typedFields.delete(task.id);
        continue;
      }
      all.push(saveTaskBackend(task).catch(() => undefined));
    }
    return Promise.all(all);
  }

  function isTyping(id) { return typedFields.has(id); }

  // --- steps ---------------------------------------------------------------

  function stepsPayload(task) {
    const seen = new Set((task.stepsSeen || []).map((s) => s.id));
    return (task.subtasks || []).map((s) => {
      const out = { id: s.id, title: s.title, is_completed: Boolean(s.completed) };
      if (s.source && !seen.has(s.id)) out.source = s.source;
      return out;
    });
  }

  // `stepKind` is the kind of task the user taught with these steps.
  function saveStepsBackend(task, stepKind) {
    if (!core.hasIpc) return Promise.resolve();
    const before = stepChains.get(task) || Promise.resolve();
    const run = before.then(() => saveStepsNow(task, stepKind), () => saveStepsNow(task, stepKind));
    stepChains.set(task, run.then(() => undefined, () => undefined));
    return run;
  }

  function saveStepsNow(task, stepKind) {
    const go = R().isSavedId(task.id) ? Promise.resolve() : saveTaskBackend(task).catch(() => undefined);
    return go.then(() => {
      if (!R().isSavedId(task.id)) {
        if (unsaved.has(task.id)) waitForFirstSave(task.id, "steps");
        return undefined;
      }
      if (task.redacted) return undefined;
      const steps = stepsPayload(task);
      const args = { taskId: task.id, steps, seen: (task.stepsSeen || []).slice() };
      if (stepKind) args.stepKind = stepKind;
      return invoke("set_subtasks", args).then(
        () => {
          change(() => { task.stepsSeen = steps.map((s) => ({ id: s.id, title: s.title, is_completed: s.is_completed })); });
          if (unsaved.has(task.id)) unsaved.get(task.id).subtasks = copyOf(task.subtasks);
        },
        (err) => {
          if (B().isCode(err, "TASK_LOCKED")) { notice(t("task-steps-locked-again")); return; }
          // Sent again it would only be refused again: the step stays on screen to be shortened.
          if (B().isCode(err, "STEP_TOO_LONG")) { tellRefusal(err); return; }
          keepUnsaved(task);
          keepEditForUnlock("set_subtasks", { taskId: task.id });
          if (!B().isLockedError(err) && !locked()) { notice(t("task-steps-not-saved", { title: task.title })); render(); }
        },
      );
    });
  }

  // --- first-save waits ----------------------------------------------------

  function sendAfterFirstSave(localId, task, savedStatus) {
    const w = afterFirstSave.get(localId);
    if (!w || !R().isSavedId(task.id)) return Promise.resolve();
    afterFirstSave.delete(localId);
    const steps = w.steps ? saveStepsBackend(task) : Promise.resolve();
    return steps.then(() => {
      const left = savedStatus || "active";
      if (!w.toggle || w.status === left) return undefined;
      if (locked()) { keepEditForUnlock("toggle_task", { id: task.id }); return undefined; }
      return invoke("toggle_task", { id: task.id }).then(() => undefined, (err) => {
        if (B().isLockedError(err)) { keepEditForUnlock("toggle_task", { id: task.id }); return; }
        change(() => tasksOf(core.state).edit(task, () => {
          task.status = left;
          if (left !== "completed") task.completedAt = null;
        }));
        render();
        notice(t("task-update-failed", { title: task.title }));
      });
    });
  }

  // --- sending what waits --------------------------------------------------

  function flushUnsaved() {
    if (!core.hasIpc) return Promise.resolve();
    return flushEdits().then(flushDeletes).then(flushCopies).then(() => {
      if (unsaved.size) scheduleUnsavedRetry();
      if (hooks.unsavedPass) hooks.unsavedPass();
    });
  }

  function flushEdits() {
    const pass = editsNotSent;
    editsNotSent = [];
    let back = false;
    let stopped = false;
    const keepRest = (from) => { editsNotSent = pass.slice(from).concat(editsNotSent); };
    const step = (i) => {
      if (i >= pass.length) return Promise.resolve();
      if (locked()) { keepRest(i); stopped = true; return Promise.resolve(); }
      const e = pass[i];
      const id = e.args.id !== undefined ? e.args.id : e.args.taskId;
      // An edit of a task that has no database id yet waits for its first save.
      if (id !== undefined && !R().isSavedId(id)) { editsNotSent.push(e); back = true; return step(i + 1); }
      let args = e.args;
      let stepsSent = null;
      if (e.cmd === "set_subtasks") {
        const task = find(e.args.taskId);
        const copy = unsaved.get(e.args.taskId);
        const source = task || copy;
        if (!source || deletesNotSent.has(e.args.taskId)) return step(i + 1);
        stepsSent = stepsPayload(source);
        args = { taskId: e.args.taskId, steps: stepsSent, seen: (source.stepsSeen || []).slice() };
      }
      return invoke(e.cmd, args).then(
        () => {
          if (stepsSent) {
            const task = find(e.args.taskId);
            if (task) change(() => { task.stepsSeen = stepsSent.map((s) => ({ id: s.id, title: s.title, is_completed: s.is_completed })); });
          }
          return step(i + 1);
        },
        (err) => {
          if (B().isLockedError(err)) { keepRest(i); stopped = true; return undefined; }
          if (B().isCode(err, "STEP_TOO_LONG")) { tellRefusal(err); return step(i + 1); }
          if (e.cmd === "set_subtasks" && !B().isCode(err, "NOT_FOUND") && !B().isCode(err, "TASK_LOCKED")) {
            editsNotSent.push(e);
            back = true;
          }
          return step(i + 1);
        },
      );
    };
    return step(0).then(() => { if (back || stopped) scheduleUnsavedRetry(); return stopped; });
  }

  function flushDeletes(stopped) {
    if (stopped || locked()) return Promise.resolve(true);
    const pass = Array.from(deletesNotSent.keys());
    const step = (i) => {
      if (i >= pass.length) return Promise.resolve(false);
      if (locked()) return Promise.resolve(true);
      const id = pass[i];
      // A task that has no database id yet is deleted once its first save gives it one.
      if (!R().isSavedId(id)) return step(i + 1);
      return invoke("delete_task", { id }).then(
        () => { deletesNotSent.delete(id); return step(i + 1); },
        (err) => {
          if (B().isCode(err, "NOT_FOUND")) { deletesNotSent.delete(id); return step(i + 1); }
          if (B().isLockedError(err)) return true;
          const tries = (deletesNotSent.get(id) || 0) + 1;
          if (tries >= DELETE_TRIES) {
            deletesNotSent.delete(id);
            notice(t("task-delete-failed"));
          } else {
            deletesNotSent.set(id, tries);
            scheduleUnsavedRetry();
          }
          return step(i + 1);
        },
      );
    };
    return step(0);
  }

  function flushCopies(stopped) {
    if (stopped || locked()) return Promise.resolve();
    const pass = Array.from(unsaved.entries());
    const step = (i) => {
      if (i >= pass.length || locked()) return Promise.resolve();
      const [id, copy] = pass[i];
      const task = find(id);
      if (task) return saveTaskBackend(task).then(() => step(i + 1), () => step(i + 1));
      const payload = R().savePayload(copy, lists(), null);
      return invoke("save_task", { payload }, { deliverLate: true }).then(
        (answer) => {
          const newId = answer && answer.id ? String(answer.id) : id;
          if (!editsNotSent.some((e) => e.cmd === "set_subtasks" && e.args.taskId === id)) unsaved.delete(id);
          if (newId !== id) moveQueuedIds(id, newId);
          copy.id = newId;
          return sendAfterFirstSave(id, copy, answer && answer.status).then(() => step(i + 1));
        },
        () => step(i + 1),
      );
    };
    return step(0);
  }

  // --- merging a reload -------------------------------------------------------

  // pendingDeletes: ids whose delete still waits out its Undo.
  function mergeUnsaved(reloaded, pendingDeletes) {
    // Nothing held back: a full read's tens of thousands of tasks as they came.
    if (!unsaved.size && !inFlight.size && !typedFields.size && !deletesNotSent.size && !(pendingDeletes && pendingDeletes.size)) return reloaded.slice();
    const onScreen = new Map(tasks().map((x) => [x.id, x]));
    const out = [];
    const have = new Set();
    for (const fresh of reloaded) {
      if (deletesNotSent.has(fresh.id) || (pendingDeletes && pendingDeletes.has(fresh.id))) continue;
      have.add(fresh.id);
      const mine = onScreen.get(fresh.id);
      if (unsaved.has(fresh.id)) { out.push(mine && inFlight.has(mine) ? mine : copyOf(unsaved.get(fresh.id))); continue; }
      if (mine && inFlight.has(mine)) { out.push(mine); continue; }
      const typing = typedFields.get(fresh.id);
      if (mine && typing) {
        for (const k of Object.keys(fresh)) if (!typing.has(k)) mine[k] = fresh[k];
        out.push(mine);
        continue;
      }
      out.push(fresh);
    }
    for (const [id, copy] of unsaved) {
      if (have.has(id)) continue;
      const mine = onScreen.get(id);
      out.push(mine || copyOf(copy));
      have.add(id);
    }
    for (const task of inFlight.keys()) {
      if (have.has(task.id) || !tasks().includes(task)) continue;
      out.push(task);
      have.add(task.id);
      syncAfterInFlight = true;
    }
    return out;
  }

  function dropInFlight() {
    inFlight.clear();
    syncAfterInFlight = false;
  }

  return {
    saveTaskBackend, saveTaskSoon, flushDebouncedSaves, saveStepsBackend, isTyping,
    keepUnsaved, forgetUnsaved, isUnsaved, keepEditForUnlock, queueDelete, waitForFirstSave,
    noteInFlight, flushUnsaved, mergeUnsaved, scheduleUnsavedRetry, dropInFlight, redact,
    isInFlight: (task) => inFlight.has(task),
    stepChainOf: (task) => stepChains.get(task) || Promise.resolve(),
    chainOf: (task) => chains.get(task) || Promise.resolve(),
    hasWaitingDelete: (id) => deletesNotSent.has(id),
    dropDelete: (id) => deletesNotSent.delete(id),
    forgetTyping: (id) => typedFields.delete(id),
    get editsNotSent() { return editsNotSent.map((e) => ({ cmd: e.cmd, args: Object.assign({}, e.args) })); },
    get unsavedIds() { return Array.from(unsaved.keys()); },
    get deletesNotSent() { return new Map(deletesNotSent); },
  };
}

export const OrvaneSaving = Object.freeze({ create, TYPING_MS, UNSAVED_RETRY_MS, DELETE_TRIES });
