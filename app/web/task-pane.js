// The task pane: one task read and edited beside the task list (or as its
// own tab page), with the lock on the task, its "When" section drawn with
// the date and time boxes, effort, steps and notes. The handlers of the
// "When" section are here; the other field handlers are in task-edits.js.
// Page thread only.
import { OrvaneApp, OrvanePage, ask, provide } from "./app.js";
import { Fmt } from "./fmt.js";
import { OrvaneMovedOn } from "./moved-on.js";
import { OrvanePageEvents } from "./page-events.js";
import { OrvaneRender } from "./render.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneSettingsStore } from "./settings-store.js";
import { OrvaneShared } from "./shared.js";
import { switchWords } from "./switch-word.js";
import { OrvaneTaskLock } from "./task-lock.js";
import { OrvaneTaskWhen } from "./task-when.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneViews } from "./views.js";
import { OrvaneWhenBoxes } from "./when-box.js";
import { OrvaneWhenTags } from "./when-tags.js";
import { OrvaneActions } from "./actions.js";

// The handlers this file gives the markup, registered at its end.
const on = {};

const A = OrvaneApp;
const { R, B, t, plain, state, tasks, change, asChange, bridge, invokeBackend, today, saver, loader, findTask } = A;
const { esc, jsArg, icon } = OrvaneViews;
const W = OrvaneTaskWhen;
const render = () => OrvaneRender.redraw();
const announce = (...a) => OrvaneRender.announce(...a);
const showToast = (...a) => OrvaneToast.showToast(...a);
const tp = (id, args) => plain(t(id, args));
const ESTIMATES = [15, 30, 45, 60];

// --- on screen -------------------------------------------------------------------

function onScreenId(id) {
  return (state.selectedTaskId === id && state.activeTab === "tasks") || state.currentTask === id
    || (state.focusTaskId !== undefined && state.focusTaskId !== null && state.focusTaskId === id);
}
const onScreen = (task) => onScreenId(task.id);

// --- date and time boxes ----------------------------------------------------------------

const boxes = OrvaneWhenBoxes.create({
  state, change, today, t: tp, announce,
  order: () => (state.settings && state.settings.capture_date_order) || "auto",
  onScreen: onScreenId,
  savers: {
    "task-date": (id, value) => window.updateTaskDate(id, value),
    "task-time": (id, value) => window.updateTaskTime(id, value),
    "task-reminder": (id, value) => window.updateTaskReminder(id, value),
    "task-reminder-date": (id, value) => customPart(id, "date", value),
    "task-reminder-time": (id, value) => customPart(id, "time", value),
    setting: (key, value) => {
      if (!state.settings) return undefined;
      change((s) => { s.settings[key] = value; });
      return OrvaneSettingsStore && OrvaneSettingsStore.save ? OrvaneSettingsStore.save() : undefined;
    },
  },
});
if (window.document && window.document.addEventListener) boxes.install(window.document);

const lock = OrvaneTaskLock.create({
  state, change, invoke: invokeBackend, hasIpc: () => bridge.hasIpc, isCode: B.isCode, t: tp, render, announce,
  toast: (text) => showToast(text),
  // The passcode dialog of the app lock's screens, where the page has it.
  askPasscode: (o) => (typeof window.askPasscode === "function"
    ? Promise.resolve(window.askPasscode(o.title, o.text || "", o.submitLabel, o.run)) : Promise.resolve(false)),
  onScreen,
  fromBackend: (answer, task) => R.taskFromBackend(answer, task.list, today()),
  isSavedId: R.isSavedId,
  saveFirst: (task) => saver.saveTaskBackend(task),
  flushTyping: (task) => (saver.isTyping(task.id) ? saver.saveTaskBackend(task, ["title", "notes"]) : undefined),
  forgetSequence: () => { if (typeof loader.forgetSequence === "function") loader.forgetSequence(); },
});

// --- "When" handlers ---------------------------------------------------------------------

function save(task) {
  saver.saveTaskBackend(task).catch(() => undefined);
  render();
}

on.updateTaskDate = function (id, value) {
  const task = findTask(id);
  if (!task) return;
  tasks.patch(task, W.dateEdit(task, value, today()));
  save(task);
};

on.updateTaskRemindWhen = function (id, choice) {
  const task = findTask(id);
  if (!task) return;
  if (choice === "custom") {
    task.reminder_lead_minutes = null;
    if (!task.reminder_at) { state.remindCustomFor = task.id; render(); return; }
  } else if (choice === "off") {
    state.remindCustomFor = null;
    task.reminder_lead_minutes = null;
    task.reminder_at = null;
    task.is_urgent_alarm = false;
  } else {
    const lead = Number(choice);
    if (!Number.isInteger(lead) || lead < 0) return;
    state.remindCustomFor = null;
    task.reminder_lead_minutes = lead;
    if (R.horizonOf(task, today()) === "today" && !task.do_date) tasks.patch(task, { do_date: today() });
  }
  save(task);
};

// An absolute reminder, "YYYY-MM-DDTHH:MM" local, or "" to clear it.
window.updateTaskReminder = asChange((id, value) => {
  const task = findTask(id);
  if (!task) return;
  const [date, time] = String(value || "").split("T");
  const at = W.localInstant(date, time);
  task.reminder_lead_minutes = null;
  task.reminder_at = at;
  if (!at) task.is_urgent_alarm = false;
  save(task);
});

function customPart(id, part, value) {
  const task = findTask(id);
  if (!task) return;
  const local = W.reminderLocal(task);
  change((s) => { s.remindCustomFor = task.id; });
  if (!value) {
    change((s) => { s.remindEmptiedFor = task.id; });
    window.updateTaskReminder(task.id, "");
    return;
  }
  let { date, time } = local;
  const now = new Date();
  if (part === "date") {
    date = value;
    if (!time) {
      time = W.customTimeFor(task, date, now).time;
      change((s) => { s.remindTimeFilled = { id: task.id, at: time }; });
    }
  } else {
    time = value;
    change((s) => { s.remindTimeFilled = null; });
    if (!date) date = W.customDateFor(task, time, now);
  }
  change((s) => { s.remindEmptiedFor = null; });
  window.updateTaskReminder(task.id, date + "T" + time);
}

// Custom closes once the focus leaves its two boxes after one was emptied.
if (window.document && window.document.addEventListener) {
  window.document.addEventListener("focusout", (e) => {
    const id = e.target && e.target.id;
    if (id !== "task-reminder-date" && id !== "task-reminder-time") return;
    const to = e.relatedTarget && e.relatedTarget.id;
    if (to === "task-reminder-date" || to === "task-reminder-time") return;
    if (!state.remindEmptiedFor) return;
    setTimeout(() => {
      const task = findTask(state.remindEmptiedFor);
      change((s) => {
        s.remindEmptiedFor = null;
        if (task && !task.reminder_at) s.remindCustomFor = null;
      });
      render();
    }, 0);
  });
}

on.toggleUrgentTask = function (id) {
  const task = findTask(id);
  if (!task) return;
  task.is_urgent_alarm = !task.is_urgent_alarm;
  save(task);
};

on.updateTaskRecurrence = function (id, value) {
  const task = findTask(id);
  if (!task || value === "__rule") return;
  task.recurrence = W.CADENCES.includes(value) ? value : null;
  save(task);
};

on.toggleTaskMore = function (id) {
  state.taskMoreOpenFor = state.taskMoreOpenFor === id ? null : id;
  render();
};

function replaceFrom(task, answer, fields) {
  const fresh = R.taskFromBackend(answer, task.list, today());
  tasks.edit(task, () => { for (const f of fields) task[f] = fresh[f]; });
}

on.skipRecurrenceCycle = function (id) {
  const task = findTask(id);
  if (!task || !R.isSavedId(task.id)) return undefined;
  return invokeBackend("skip_recurrence_cycle", { id: task.id }).then(asChange((answer) => {
    const now = findTask(id);
    if (now && answer) tasks.patch(now, R.taskFromBackend(answer, now.list, today()), { id: now.id, list: now.list });
    showToast(t("task-skip-cycle-done"));
    render();
  }), (err) => { if (!B.isLockedError(err)) showToast(t("task-skip-cycle-failed")); });
};

function zoneCity(zone) {
  return String(zone || "").split("/").pop().replace(/_/g, " ");
}

on.toggleTaskTimeZone = function (id) {
  const task = findTask(id);
  if (!task || !R.isSavedId(task.id)) return undefined;
  let zone = null;
  if (!task.time_zone) {
    try { zone = Intl.DateTimeFormat().resolvedOptions().timeZone || null; } catch (_) { zone = null; }
    if (!zone) return undefined;
  }
  return invokeBackend("set_task_time_zone", { id: task.id, timeZone: zone }).then(asChange((answer) => {
    const now = findTask(id);
    if (now && answer) replaceFrom(now, answer, ["do_date", "scheduledTime", "time_zone", "reminder_at"]);
    showToast(zone ? t("task-time-zone-kept", { city: zoneCity(zone) }) : t("task-time-zone-cleared"));
    render();
  }), (err) => { if (!B.isLockedError(err)) showToast(t("task-time-zone-failed")); });
};

on.revealTask = (id) => { lock.revealTask(id); };
on.setTaskLock = (id, locked) => { lock.setTaskLock(id, Boolean(locked)); };
on.pickTaskList = function (id, value) {
  if (value === "__new") { render(); window.openCreateListModal(); return; }
  window.updateTaskList(id, value);
};

// --- drawing ---------------------------------------------------------------------------

const clock = (hhmm) => Fmt.timeInput(hhmm);

function remindOptions(task) {
  const hasTime = Boolean(task.scheduledTime && R.normalTime(task.scheduledTime));
  const leads = W.leadOptions(task, today());
  const chosen = W.remindChoice(task, state.remindCustomFor);
  const option = (value, label) => `<option value="${esc(value)}"${chosen === value ? " selected" : ""}>${esc(label)}</option>`;
  return option("off", tp("task-remind-when-off")) +
    leads.map((m) => { const [id, args] = W.leadLabel(m, hasTime, clock, Fmt.duration); return option(String(m), tp(id, args)); }).join("") +
    option("custom", tp("task-remind-when-custom"));
}

const ruleLabel = (task) => OrvaneWhenTags.recurrenceLabel(task);

function renderTaskWhen(task) {
  const id = jsArg(task.id);
  const day = today();
  const h = R.horizonOf(task, day);
  const anchor = W.anchorDay(task, day);
  const carriesDay = h === "today" || h === "upcoming" || (task.horizon === "later" && task.do_date);
  const time = task.scheduledTime ? R.normalTime(task.scheduledTime) || "" : "";
  const field = (label, forId, control) => `<div class="field"><label for="${forId}">${esc(label)}</label>${control}</div>`;
  const horizons = R.HORIZONS.map((x) => `<option value="${x}"${task.horizon === x ? " selected" : ""}>${esc(tp("horizon-" + x))}</option>`).join("");
  const listed = state.lists.length ? state.lists : [{ name: task.list, backendId: task.list_id }];
  const lists = listed.map((l) => `<option value="${esc(l.name)}"${task.list === l.name ? " selected" : ""}>${esc(OrvanePage.views.listLabel(l) || l.name)}</option>`).join("") +
    (state.lists.length ? `<option value="__new">${esc(tp("task-list-new"))}</option>` : "");
  const remind = W.remindChoice(task, state.remindCustomFor);
  const local = W.reminderLocal(task);
  const filled = state.remindTimeFilled && state.remindTimeFilled.id === task.id && state.remindTimeFilled.at === local.time;
  const more = state.taskMoreOpenFor === task.id;
  const repeat = W.repeatChoice(task);
  const repeatOptions = (repeat === "__rule" ? `<option value="__rule" selected>${esc(ruleLabel(task))}</option>` : "") +
    `<option value=""${repeat === "" ? " selected" : ""}>${esc(tp("task-repeat-none"))}</option>` +
    W.CADENCES.map((c) => `<option value="${c}"${repeat === c ? " selected" : ""}>${esc(tp("task-repeat-" + c))}</option>`).join("");
  const zoneShown = Boolean(time || task.due_date || task.reminder_at);
  const due = OrvaneWhenTags.dueTagLabel(task);
  return `<section class="pane-section" aria-labelledby="task-when-title"><h3 id="task-when-title">${esc(t("task-when"))}</h3>` +
    (due ? `<p class="task-due-line" id="task-due">${icon("flag")}<span>${esc(due)}</span></p>` : "") +
    field(tp("task-horizon"), "task-horizon-input", `<select id="task-horizon-input" data-on-change="updateTaskHorizon(${id}, this.value)">${horizons}</select>`) +
    (carriesDay ? field(tp("task-date"), "task-date", boxes.whenBox({ id: "task-date", kind: "date", save: "task-date", owner: task.id, value: anchor || "", ariaLabel: tp("task-date") })) : "") +
    field(tp("task-time"), "task-scheduled-time", boxes.whenBox({ id: "task-scheduled-time", kind: "time", save: "task-time", owner: task.id, value: time, was: time, ariaLabel: tp("task-time") }) +
      (time ? `<button type="button" class="icon-button" id="task-time-clear" title="${esc(tp("task-time-clear"))}" aria-label="${esc(tp("task-time-clear"))}" data-on-click="updateTaskTime(${id}, '')">×</button>` : "")) +
    field(tp("task-list"), "task-list-input", `<select id="task-list-input" data-on-change="pickTaskList(${id}, this.value)">${lists}</select>`) +
    field(tp("task-remind"), "task-remind-when", `<select id="task-remind-when" data-on-change="updateTaskRemindWhen(${id}, this.value)">${remindOptions(task)}</select>`) +
    (task.reminder_at || Number.isInteger(task.reminder_lead_minutes)
      ? `<label class="switch"><input type="checkbox" role="switch" id="task-urgent-alarm"${task.is_urgent_alarm ? " checked" : ""} data-on-change="toggleUrgentTask(${id})">${switchWords(t)}${esc(t("task-urgent-alarm"))}</label>` : "") +
    (remind === "custom" ? `<div class="when-pair">` +
      boxes.whenBox({ id: "task-reminder-date", kind: "date", save: "task-reminder-date", owner: task.id, value: local.date, ariaLabel: tp("task-reminder-date") }) +
      boxes.whenBox({ id: "task-reminder-time", kind: "time", save: "task-reminder-time", owner: task.id, value: local.time, was: filled ? "" : local.time, ariaLabel: tp("task-reminder-time") }) +
      `</div>` : "") +
    `<button type="button" class="button subtle" id="task-more-toggle" aria-expanded="${more}" aria-controls="task-more" data-on-click="toggleTaskMore(${id})">${esc(t("task-more"))}</button>` +
    (more ? `<div id="task-more" class="pane-fold">` +
      field(tp("task-repeat"), "task-repeat", `<select id="task-repeat" data-on-change="updateTaskRecurrence(${id}, this.value)">${repeatOptions}</select>`) +
      (task.recurrence ? `<button type="button" class="button subtle" id="task-skip-cycle" data-on-click="skipRecurrenceCycle(${id})">${esc(t("task-skip-cycle"))}</button>` : "") +
      (zoneShown ? `<label class="switch"><input type="checkbox" role="switch" id="task-time-zone"${task.time_zone ? " checked" : ""} data-on-change="toggleTaskTimeZone(${id})">${switchWords(t)}${esc(t("task-time-zone"))}</label>` : "") +
      `</div>` : "") +
    (task.time_zone ? `<p class="caption">${esc(t("task-time-zone-note", { city: zoneCity(task.time_zone) }))}</p>` : "") +
    `<p class="caption">${esc(t(task.is_urgent_alarm ? "task-reminder-alarm" : "task-reminder-notification", { os: "windows" }))}</p></section>`;
}

function lockNote(task) {
  const n = state.taskLockNote;
  return n && n.id === task.id ? `<div class="info-bar tone-warning" role="status" id="task-lock-note">${esc(n.text)}</div>` : "";
}

function renderLocked(task, mode) {
  const id = jsArg(task.id);
  const viaPasscode = lock.method() === "passcode";
  const busy = state.taskLockBusy === task.id;
  const label = viaPasscode ? t("task-reveal-passcode") : busy ? t("task-reveal-waiting") : t("task-reveal-hello");
  return `<div class="task-locked" id="task-locked">` +
    `<input type="checkbox" class="task-check" ${task.status === "completed" ? "checked " : ""}aria-label="${esc(tp("task-complete-label", { title: "" }))}" data-on-change="toggleTask(${id})">` +
    `${icon("lock")}<${mode === "page" ? "h1" : "h3"} id="task-locked-heading">${esc(t(mode === "page" ? "task-locked-title" : "task-locked-heading"))}</${mode === "page" ? "h1" : "h3"}>` +
    `<p>${esc(t(viaPasscode ? "task-locked-body-passcode" : "task-locked-body-hello"))}</p>${lockNote(task)}` +
    `<button type="button" class="button accent" id="task-reveal"${busy ? " disabled" : ""} data-on-click="revealTask(${id})">${esc(label)}</button></div>`;
}

function renderSteps(task) {
  const id = jsArg(task.id);
  const steps = task.subtasks || [];
  const categorised = steps.some((s) => s.category);
  let last;
  const rows = steps.map((s) => {
    let head = "";
    const cat = s.category || null;
    if (categorised && cat !== last) head = `<li class="step-heading">${esc(cat || tp("task-steps-other"))}</li>`;
    last = cat;
    return head + `<li class="step"><input type="checkbox" ${s.completed ? "checked " : ""}aria-label="${esc(tp("task-step-complete-label", { title: s.title }))}" data-on-change="toggleSubtask(${id}, ${jsArg(s.id)})">` +
      `<input type="text" class="text-box" dir="auto" value="${esc(s.title)}" aria-label="${esc(s.title)}" data-on-change="updateStepTitle(${id}, ${jsArg(s.id)}, this.value)" data-on-keydown="handleStepKey(event)">` +
      `<button type="button" class="icon-button" aria-label="${esc(tp("task-step-delete"))}" data-on-click="deleteSubtask(${id}, ${jsArg(s.id)})">×</button></li>`;
  }).join("");
  const sort = steps.length > 1 && !task.is_locked && OrvaneActions.roots.has("autoCategorizeSubtasks")
    ? `<button type="button" class="button subtle" id="task-steps-sort" data-on-click="autoCategorizeSubtasks(${id})">${esc(t("task-steps-sort-aisle"))}</button>` : "";
  const suggest = task.is_locked || !OrvaneActions.roots.has("openBreakdownModal") ? "" : `<button type="button" class="button subtle" id="task-suggest-steps" data-on-click="openBreakdownModal(${id})">${esc(t("task-suggest-steps"))}</button>`;
  return `<section class="pane-section" aria-labelledby="task-steps-title"><h3 id="task-steps-title">${esc(t("task-steps"))}</h3>${suggest}${sort}` +
    `<ul class="steps">${rows}</ul>` +
    `<form data-on-submit="handleAddSubtask(event, ${id})"><input type="text" id="new-subtask-input-${esc(task.id)}" class="text-box" dir="auto" ` +
    `aria-label="${esc(tp("task-step-add"))}" placeholder="${esc(tp("task-step-add"))}" value="${esc(state.stepDrafts[task.id] || "")}" data-on-input="typeNewStep(${id}, this.value)"></form></section>`;
}

function renderEffort(task) {
  const id = jsArg(task.id);
  const levels = OrvaneShared.energyLevels.map((l) =>
    `<label class="chip"><input type="radio" name="task-energy" value="${esc(l.id)}"${task.emotionalWeight === l.id ? " checked" : ""} ` +
    `data-on-change="updateTaskWeight(${id}, ${jsArg(l.id)}, ${l.minutes})">${esc(t("task-energy-tag", { energy: l.label, minutes: l.minutes }))}</label>`).join("");
  const estimates = ESTIMATES.map((m) => `<button type="button" class="segment${task.estimatedMinutes === m ? " is-selected" : ""}" aria-pressed="${task.estimatedMinutes === m}" ` +
    `data-on-click="updateTaskMinutes(${id}, ${m})">${esc(t("task-estimate-minutes", { minutes: m }))}</button>`).join("");
  return `<section class="pane-section" aria-labelledby="task-effort-title"><h3 id="task-effort-title">${esc(t("task-effort"))}</h3>` +
    `<div role="radiogroup" aria-label="${esc(tp("task-energy"))}">${levels}</div>` +
    `<div class="segmented" role="group" aria-label="${esc(tp("task-estimate"))}">${estimates}</div></section>`;
}

function renderTaskDetails(task, mode) {
  if (task.redacted) return renderLocked(task, mode);
  const id = jsArg(task.id);
  const revealed = task.is_locked
    ? `<div class="info-bar" role="region" aria-labelledby="task-revealed-title"><h3 id="task-revealed-title">${esc(t("task-locked-title"))}</h3>` +
      `<p>${esc(t("task-revealed-body"))}</p><button type="button" class="button" id="task-unlock-for-good" data-on-click="setTaskLock(${id}, false)">${esc(t("task-unlock-for-good"))}</button></div>` : "";
  const carried = task.isCarriedOver
    ? `<div class="info-bar tone-warning" role="region" aria-labelledby="task-carried-title"><h3 id="task-carried-title">${esc(t("task-carried-title"))}</h3><p>${esc(t("task-carried-body"))}</p>` +
      (task.is_locked || !OrvaneActions.roots.has("openBreakdownModal") ? "" : `<button type="button" class="button" data-on-click="openBreakdownModal(${id})">${esc(t("task-suggest-steps"))}</button>`) +
      `<button type="button" class="button" data-on-click="updateTaskHorizon(${id}, 'someday')">${esc(t("horizon-someday"))}</button></div>` : "";
  const title = task.is_locked ? "" : task.title;
  const conflict = OrvaneScreens.slot("task-conflict");
  return revealed + lockNote(task) + carried + (conflict && !task.is_locked ? conflict(task) : "") +
    `<div class="task-title-row"><input type="checkbox" class="task-check" ${task.status === "completed" ? "checked " : ""}` +
    `aria-label="${esc(tp("task-complete-label", { title }))}" data-on-change="toggleTask(${id})">` +
    `<textarea id="task-title-input" class="text-area task-title-box" dir="auto" rows="2" aria-label="${esc(tp("task-field-title"))}" ` +
    `data-on-input="updateTaskTitle(${id}, this.value)" data-on-keydown="handleTaskTitleKey(event, ${id})">${esc(task.title)}</textarea></div>` +
    (OrvaneMovedOn ? OrvaneMovedOn.movedOnLine(task) : "") +
    renderTaskWhen(task) + renderEffort(task) + renderSteps(task) +
    `<section class="pane-section"><label for="task-notes-input">${esc(t("task-notes"))}</label>` +
    `<textarea id="task-notes-input" class="text-area" dir="auto" rows="3" data-on-input="updateTaskNotes(${id}, this.value)">${esc(task.notes || "")}</textarea></section>` +
    `<div class="pane-footer">` +
    (OrvaneActions.roots.has("startFocusMode") ? `<button type="button" class="button accent" id="task-focus-now" data-on-click="startFocusMode(${id})">${esc(t("task-focus-now"))}</button>` : "") +
    `<button type="button" class="button" id="task-wont-do" data-on-click="letGoTask(${id})">${esc(t("task-wont-do"))}</button>` +
    `<button type="button" class="button danger" id="task-delete" data-on-click="deleteTask(${id})">${esc(t("task-delete"))}</button></div>`;
}

// The lock, the share's Private toggle and the pin; a task of someone
// else's shared list is neither locked nor hidden here.
function headerButtons(task) {
  const id = jsArg(task.id);
  const tip = !task.is_locked ? tp("task-lock") : lock.method() === "passcode" ? tp("task-unlock-passcode") : tp("task-unlock-hello");
  const pin = tp(task.is_pinned ? "task-pane-unpin" : "task-pane-pin");
  const shareHead = OrvaneScreens.slot("task-share-head");
  const theirs = !task.is_locked && Boolean(ask("isShareMemberOf", task));
  return (theirs ? "" : `<button type="button" class="icon-button" id="task-lock-button" aria-pressed="${Boolean(task.is_locked)}" title="${esc(tip)}" aria-label="${esc(tip)}" ` +
    `data-on-click="setTaskLock(${id}, ${task.is_locked ? "false" : "true"})">${icon("lock")}</button>`) + (shareHead ? shareHead(task) : "") +
    `<button type="button" class="icon-button" id="task-pin-button" aria-pressed="${Boolean(task.is_pinned)}" title="${esc(pin)}" aria-label="${esc(pin)}" data-on-click="togglePinTask(${id})">${icon("pin")}</button>` +
    (task.status === "active" && OrvaneActions.roots.has("startFocusMode")
      ? `<button type="button" class="button subtle" id="task-focus-button" data-on-click="startFocusMode(this.dataset.task)" data-task="${esc(task.id)}">${esc(tp("focus-start"))}</button>` : "");
}

function renderInspector() {
  const task = state.selectedTaskId ? findTask(state.selectedTaskId) : null;
  if (!task || state.activeTab !== "tasks") return "";
  const id = jsArg(task.id);
  return `<aside id="task-pane" class="task-pane" aria-labelledby="task-pane-title"><header class="pane-head">` +
    `<h2 id="task-pane-title">${esc(t("task-pane-title"))}</h2>` +
    `<button type="button" class="icon-button" id="task-open-tab" title="${esc(tp("task-pane-open-tab"))}" aria-label="${esc(tp("task-pane-open-tab"))}" data-on-click="openTaskTab(${id})">${icon("maximize")}</button>` +
    headerButtons(task) +
    `<button type="button" class="icon-button" id="task-pane-close" title="${esc(tp("task-pane-close"))}" aria-label="${esc(tp("task-pane-close"))}" data-on-click="selectTask(null)">×</button>` +
    `</header>${renderTaskDetails(task, "pane")}</aside>`;
}

function renderTaskPage() {
  const task = state.currentTask ? findTask(state.currentTask) : null;
  if (!task) return `<div class="empty-state" id="task-page-loading" role="status"><p>${esc(t("task-pane-loading"))}</p></div>`;
  return `<article id="task-page" class="task-page"><header class="view-head"><h1 id="view-title" tabindex="-1">${esc(t("task-pane-title"))}</h1>${headerButtons(task)}</header>` +
    `${renderTaskDetails(task, "page")}</article>`;
}

// The render loop's two hooks: before the page is replaced, drafts of a
// task that left the screen are saved and revealed tasks hidden again;
// after it, drafts whose box is gone are saved.
let flushing = false;
function beforeDraw() {
  // Hiding the window, quitting and the app lock save what the boxes hold.
  if (!flushing && OrvanePageEvents && typeof OrvanePageEvents.addFlusher === "function") {
    flushing = true;
    OrvanePageEvents.addFlusher(() => boxes.commitWhenBoxes());
  }
  boxes.leaveWhenBoxes(boxes.whenTaskLeft);
  lock.concealLeftTasks();
}
function afterDraw() {
  boxes.leaveWhenBoxes(boxes.whenBoxGone);
}

OrvaneScreens.addPane(() => renderInspector());

export const OrvaneTaskPane = Object.freeze({
  render: renderInspector, renderInspector, renderTaskDetails, renderTaskPage, beforeDraw, afterDraw,
  whenBox: boxes.whenBox, commitWhen: boxes.commitWhen, commitWhenBoxes: boxes.commitWhenBoxes,
  leaveWhenBoxes: boxes.leaveWhenBoxes, moveWhenBoxes: boxes.moveWhenBoxes, whenBoxReady: boxes.whenBoxReady,
  concealLeftTasks: lock.concealLeftTasks, clearWhenBoxes: boxes.clear, boxes, lock,
});

provide("moveWhenBoxes", (oldId, newId) => OrvaneTaskPane.moveWhenBoxes(oldId, newId));
provide("taskPaneBeforeDraw", () => OrvaneTaskPane.beforeDraw());
provide("taskPaneAfterDraw", () => OrvaneTaskPane.afterDraw());
OrvaneScreens.fill("task-page", () => OrvaneTaskPane.renderTaskPage());
OrvaneActions.register(on);
