// Rows and task edits: selecting rows, the task's fields and steps, and
// deleting with the toast's Undo before anything is sent. Page thread only.
import { OrvaneApp, ask } from "./app.js";
import { OrvaneRender } from "./render.js";
import { OrvaneShared } from "./shared.js";
import { OrvaneTabs } from "./tabs.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneActions } from "./actions.js";
import { t } from "./i18n.js";

// The handlers this file gives the markup, registered at its end.
const on = {};

const { R, B, TOAST_MS, state, tasks, change, asChange, afterDraw, bridge, invokeBackend, today, pendingDeletes, saver, loader, views, findTask } = OrvaneApp;
const typing = OrvaneRender.typing;
const render = () => OrvaneRender.redraw();
const showToast = (...a) => OrvaneToast.showToast(...a);
const closeTab = (...a) => OrvaneTabs.closeTab(...a);

on.selectTask = function (id) {
  state.selectedTaskId = state.selectedTaskId === id ? null : id;
  render();
};
on.clickTaskRow = function (id) {
  // A click that ends a selection of the row's own text selects, not opens;
  // text selected elsewhere (a field's) is no reason to ignore it.
  const sel = window.getSelection ? window.getSelection() : null;
  const row = document.querySelector(`.task-row[data-task-id="${String(id).replace(/["\\]/g, "")}"]`);
  if (sel && String(sel).length && (!row || (sel.anchorNode && row.contains(sel.anchorNode)))) return;
  window.selectTask(id);
};
on.handleTaskRowKey = function (event, row) {
  if (event.target !== row || event.altKey || event.ctrlKey || event.metaKey) return;
  if (event.key === "Enter" || event.key === " ") {
    event.preventDefault();
    change((s) => { s.selectedTaskId = row.dataset.taskId; }, () => {
      const again = document.querySelector(`.task-row[data-task-id="${row.dataset.taskId}"]`);
      if (again) again.focus();
    });
    render();
  } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
    event.preventDefault();
    const rows = Array.from(document.querySelectorAll("#main-view .task-row"));
    const at = rows.indexOf(row);
    const next = rows[at + (event.key === "ArrowDown" ? 1 : -1)];
    if (next) next.focus();
  }
};

function editText(id, field, value) {
  const task = findTask(id);
  if (!task || task.redacted) return;
  tasks.patch(task, { [field]: String(value) });
  saver.saveTaskSoon(task, field);
  ask("sendLiveActivity", task.list, "editing");
  // The row beside the pane follows the typing without a redraw, which would take the field away.
  const shown = document.querySelector(`#main-view .task-row[data-task-id="${task.id}"] ${field === "title" ? ".task-title" : ".task-notes"}`);
  if (shown) shown.textContent = field === "title" ? task.title : task.notes.split("\n")[0];
}
on.updateTaskTitle = (id, value) => editText(id, "title", value);
on.updateTaskNotes = (id, value) => editText(id, "notes", value);
on.handleTaskTitleKey = function (event, id) {
  if (event.key !== "Enter" || OrvaneShared.isImeEnter(event)) return;
  event.preventDefault();
  const task = findTask(id);
  if (task && saver.isTyping(task.id)) saver.saveTaskBackend(task, ["title"]).catch(() => undefined);
  typing.doneWithField = true;
  event.target.blur();
};
on.updateTaskHorizon = function (id, horizon) {
  const task = findTask(id);
  if (!task || !R.HORIZONS.includes(horizon)) return;
  tasks.edit(task, () => {
    if (task.status === "active") {
      task.do_date = R.doDateAfterMove(task, horizon, today());
      task.isCarriedOver = false;
    }
    task.horizon = horizon;
  });
  saver.saveTaskBackend(task).catch(() => undefined);
  render();
};
on.updateTaskList = function (id, name) {
  const task = findTask(id);
  const list = state.lists.find((l) => l.name === name);
  if (!task || !list) return;
  tasks.patch(task, { list: list.name, list_id: list.backendId || null });
  saver.saveTaskBackend(task).catch(() => undefined);
  render();
};
on.updateTaskWeight = function (id, weight, minutes) {
  const task = findTask(id);
  if (!task) return;
  task.emotionalWeight = weight;
  if (Number.isFinite(minutes)) { task.estimatedMinutes = minutes; task.ownEstimate = null; }
  saver.saveTaskBackend(task).catch(() => undefined);
  render();
};
on.updateTaskMinutes = function (id, minutes) {
  const task = findTask(id);
  const n = Number(minutes);
  if (!task || !Number.isFinite(n)) return;
  task.estimatedMinutes = n;
  task.ownEstimate = n;
  saver.saveTaskBackend(task).catch(() => undefined);
  render();
};
on.updateTaskTime = function (id, value) {
  const task = findTask(id);
  if (!task) return;
  const time = R.normalTime(value);
  if (time === (task.scheduledTime ? R.normalTime(task.scheduledTime) : null)) return;
  if (time) {
    task.scheduledTime = time;
    let whole = false;
    if (!task.reminder_at && !Number.isInteger(task.reminder_lead_minutes) && state.settings.capture_remind_at_time !== false) {
      task.reminder_lead_minutes = 0;
      if (R.horizonOf(task, today()) === "today" && !task.do_date) { tasks.patch(task, { do_date: today() }); whole = true; }
    }
    saver.saveTaskBackend(task, whole ? undefined : ["scheduledTime", "reminder_lead_minutes"]).catch(() => undefined);
  } else {
    task.scheduledTime = null;
    if (Number.isInteger(task.reminder_lead_minutes)) { task.reminder_lead_minutes = null; task.reminder_at = null; task.is_urgent_alarm = false; }
    saver.saveTaskBackend(task).catch(() => undefined);
  }
  render();
};

on.typeNewStep = function (id, text) {
  if (text) state.stepDrafts[id] = String(text); else delete state.stepDrafts[id];
};
on.handleAddSubtask = function (event, id) {
  event.preventDefault();
  const task = findTask(id);
  const title = String(state.stepDrafts[id] || "").trim();
  if (!task || !title) return;
  task.subtasks = (task.subtasks || []).concat([{ id: R.randomUuid(), title, completed: false }]);
  delete state.stepDrafts[id];
  saver.saveStepsBackend(task);
  render();
  // The box was typed into without a redraw, so its markup still says the
  // text is empty and the redraw leaves the typed text: empty it here.
  const box = document.getElementById("new-subtask-input-" + id);
  if (box) { box.value = ""; box.focus(); }
};
on.updateStepTitle = function (id, stepId, text) {
  const task = findTask(id);
  if (!task) return;
  const title = String(text).trim();
  if (!title) task.subtasks = task.subtasks.filter((s) => s.id !== stepId);
  else task.subtasks.forEach((s) => { if (s.id === stepId) s.title = title; });
  saver.saveStepsBackend(task);
  if (!title) render();
};
on.handleStepKey = function (event) {
  if (OrvaneShared.isImeEnter(event)) return;
  if (event.key === "Enter") { event.preventDefault(); event.target.blur(); }
  if (event.key === "Escape") { event.preventDefault(); event.stopPropagation(); event.target.value = event.target.defaultValue; event.target.blur(); }
};
on.deleteSubtask = function (id, stepId) {
  const task = findTask(id);
  if (!task) return;
  task.subtasks = task.subtasks.filter((s) => s.id !== stepId);
  saver.saveStepsBackend(task);
  render();
};
on.toggleSubtask = function (id, stepId) {
  const task = findTask(id);
  if (!task) return;
  task.subtasks.forEach((s) => { if (s.id === stepId) s.completed = !s.completed; });
  saver.saveStepsBackend(task);
  render();
};

// Deleting waits out the toast's Undo before anything is sent.
on.deleteTask = function (id) {
  const at = state.tasks.findIndex((x) => x.id === id);
  if (at < 0) return;
  const heir = OrvaneRender.rowHeir(id);
  const task = tasks.removeAt(at);
  if (state.selectedTaskId === id) state.selectedTaskId = null;
  closeTab("task:" + id, true);
  const entry = { task, at, sent: null, timer: null, heir };
  pendingDeletes.set(id, entry);
  entry.timer = setTimeout(() => commitDelete(entry), TOAST_MS);
  if (heir) afterDraw(() => OrvaneRender.focusHeir(heir));
  render();
  showToast(t("task-deleted-toast", { title: views.shownTitle(task) }), t("toast-undo"), () => undoDelete(entry));
};

const rowOf = (id) => Array.from(document.querySelectorAll("#main-view .task-row")).find((r) => r.dataset.taskId === id) || null;
function focusRow(id) {
  const row = id === null ? null : rowOf(id);
  if (row) row.focus();
  return Boolean(row);
}

// The focus the delete moved goes back to the task returned, unless the
// user has taken it on meanwhile (into a field with text, or a dialog).
function focusReturned(entry) {
  if (!entry.heir) return;
  const now = document.activeElement;
  const within = (css) => Boolean(now && now.closest && now.closest(css));
  const handed = !now || now === document.body || within(".toast") || within(".task-row") || (now.id === "add-bar-input" && !now.value);
  if (handed && !within("[role=dialog]")) focusRow(entry.task.id);
}

function commitDelete(entry) {
  if (entry.sent) return entry.sent;
  clearTimeout(entry.timer);
  const task = entry.task;
  entry.sent = Promise.race([saver.chainOf(task).then(() => "go"), bridge.nextAppLock()]).then((how) => {
    pendingDeletes.delete(task.id);
    saver.forgetUnsaved(task.id);
    saver.forgetTyping(task.id);
    if (!R.isSavedId(task.id) || !bridge.hasIpc) return "none";
    if (how === "locked" || bridge.uiLocked) { saver.queueDelete(task.id, 0); return "queued"; }
    return invokeBackend("delete_task", { id: task.id }).then(() => "sent", (err) => {
      if (B.isCode(err, "NOT_FOUND")) return "sent";
      saver.queueDelete(task.id, B.isLockedError(err) ? 0 : 1);
      return "queued";
    });
  });
  return entry.sent;
}

function undoDelete(entry) {
  const task = entry.task;
  const list = task.list_id && state.lists.find((l) => l.backendId === task.list_id);
  // Out of the tasks until it goes back, so its list is set as it is.
  if (state.listsLoaded) task.list = list ? list.name : loader.defaultListName();
  tasks.insertAt(task, entry.at);
  afterDraw(() => focusReturned(entry));
  render();
  if (!entry.sent) { clearTimeout(entry.timer); pendingDeletes.delete(task.id); return; }
  entry.sent.then((how) => {
    if (how === "queued" && saver.hasWaitingDelete(task.id)) { saver.dropDelete(task.id); return; }
    if (how !== "sent") return;
    invokeBackend("undelete_task", { id: task.id }).catch((err) => {
      if (B.isLockedError(err)) saver.keepEditForUnlock("undelete_task", { id: task.id });
      else if (!B.isCode(err, "NOT_FOUND")) { showToast(t("task-undo-failed", { title: task.title })); loader.syncFromBackend(); }
    });
  });
}

function commitPendingDeletesNow() {
  return Promise.all(Array.from(pendingDeletes.values()).map(commitDelete));
}

export const OrvaneTaskEdits = Object.freeze({ commitPendingDeletesNow });

OrvaneActions.register(on);
