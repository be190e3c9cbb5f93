// The day's rituals: Morning plan (carried-over tasks, then today's plan and
// its Top 3), Wind down (what got done, the rest moved to tomorrow) and the
// Weekly review; and the pin-swap dialog a fourth pin opens. The rules are
// day-plan.js's. Page thread only.
import { OrvaneApp, provide } from "./app.js";
import { OrvaneActions } from "./actions.js";
import { OrvaneDayPlan as D } from "./day-plan.js";
import { OrvaneRender } from "./render.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneViews } from "./views.js";
import { afterDraw } from "./store.js";
import { plain, t } from "./i18n.js";

const on = {};
const { Fmt, R, state, tasks, change, saver, findTask, today } = OrvaneApp;
const { esc, sentenceTitle } = OrvaneViews;
const render = () => OrvaneRender.redraw();
const BACKLOG_SHOWN = 10;
const DEFAULT_MINUTES = 25;

const activeToday = () => state.tasks.filter((x) => x.status === "active" && R.horizonOf(x, today()) === "today");
const carried = () => state.tasks.filter((x) => x.status === "active" && x.isCarriedOver);
const shownTitle = (x) => (x.is_locked || x.redacted ? plain(t("task-locked-title")) : x.title);

function open(kind) {
  // Wind down and the week's review count the tasks done: they open once
  // the whole read is in.
  if (OrvaneApp.loader.partial) { OrvaneApp.loader.whenDataLoaded().then(() => open(kind)); return; }
  change((s) => {
    s.ritualModal = kind; s.ritualStep = 1;
    if (kind === "morning") { s.morningReview = carried().length > 0; s.morningPicks = { add: [], drop: [] }; }
  });
  render();
  afterDraw(() => { const d = document.getElementById("ritual-dialog"); if (d) d.focus(); });
}
on.openMorningRitual = () => open("morning");
on.openEveningRitual = () => open("evening");
on.openWeeklyRitual = () => open("weekly");
on.closeRitualModal = function () {
  change((s) => { s.ritualModal = null; s.ritualStep = 1; s.morningPicks = null; s.pinSwap = null; });
  render();
};
on.completeWeeklyRitual = on.closeRitualModal;
on.setRitualStep = function (step) {
  const n = Math.max(1, Math.min(stepsOf(state.ritualModal).length, Math.round(Number(step)) || 1));
  change((s) => { s.ritualStep = n; });
  render();
};

function stepsOf(kind) {
  if (kind === "morning") return state.morningReview ? ["morning-step-carried", "morning-step-today"] : ["morning-step-today"];
  if (kind === "evening") return ["evening-step-reflect", "evening-step-rest"];
  if (kind === "weekly") return ["review-step-progress", "review-step-backlog", "review-step-ahead"];
  return [];
}

// Saves every change and gives the tasks whose save is still waiting.
async function saveAll(changes) {
  change(() => { for (const c of changes) tasks.patch(c.task, c.patch); });
  await Promise.all(changes.map((c) => saver.saveTaskBackend(c.task).catch(() => undefined)));
  return changes.filter((c) => saver.isUnsaved(c.task.id));
}

on.toggleMorningPick = function (id) {
  const got = D.togglePick(state.tasks, state.morningPicks, String(id), today());
  if (got.swap) { change((s) => { s.pinSwap = { taskId: String(id), morning: true }; }); render(); return; }
  change((s) => { s.morningPicks = got.picks; });
  render();
  afterDraw(() => { const b = document.getElementById("morning-pick-" + id); if (b) b.focus(); });
};

on.completeMorningRitual = function () {
  const changes = D.morningChanges(state.tasks, state.morningPicks, today());
  change((s) => {
    s.ritualModal = null; s.morningPicks = null; s.pinSwap = null;
    s.activeTab = "tasks"; s.currentList = null; s.currentTask = null; s.currentHorizon = "today";
  });
  saveAll(changes);
  render();
};

on.completeEveningRitual = async function () {
  const tomorrow = R.addDays(today(), 1);
  const changes = D.eveningChanges(state.tasks, today());
  change((s) => { s.ritualModal = null; });
  render();
  const waiting = new Set((await saveAll(changes)).map((c) => c.task.id));
  const moved = changes.filter((c) => !waiting.has(c.task.id) && c.patch.do_date === tomorrow).length;
  if (moved && waiting.size) OrvaneToast.showToast(plain(t("evening-moved-some-not-saved", { moved, count: waiting.size })));
  else if (waiting.size) OrvaneToast.showToast(plain(t("evening-not-saved", { count: waiting.size })));
  else if (moved) OrvaneToast.showToast(plain(t("evening-moved", { count: moved })));
};

// --- pins -----------------------------------------------------------------------------

// The task pane's and rows' pin button: a fourth pin asks which one it replaces.
provide("pinNeedsSwap", (id) => {
  if (!D.pinNeedsSwap(state.tasks, id)) return false;
  change((s) => { s.pinSwap = { taskId: id, morning: false }; });
  render();
  return true;
});

on.closePinSwap = function () {
  const swap = state.pinSwap;
  change((s) => { s.pinSwap = null; });
  render();
  if (swap && swap.morning) afterDraw(() => { const b = document.getElementById("morning-pick-" + swap.taskId); if (b) b.focus(); });
};
on.swapPin = async function (out) {
  const swap = state.pinSwap;
  if (!swap) return;
  const leaving = findTask(String(out));
  const coming = findTask(swap.taskId);
  if (!leaving || !coming) { on.closePinSwap(); return; }
  if (swap.morning) {
    change((s) => { s.morningPicks = D.swapPick(s.tasks, s.morningPicks, leaving.id, coming.id); });
    on.closePinSwap();
    return;
  }
  change((s) => { s.pinSwap = null; tasks.patch(leaving, { is_pinned: false }); tasks.patch(coming, { is_pinned: true }); });
  render();
  await saver.saveTaskBackend(leaving).catch(() => undefined);
  await saver.saveTaskBackend(coming).catch(() => undefined);
};

function renderPinSwap() {
  const swap = state.pinSwap;
  if (!swap) return "";
  const task = findTask(swap.taskId);
  if (!task) return "";
  const pinned = swap.morning ? D.morningTopThree(state.tasks, state.morningPicks, today()).filter((x) => x.id !== task.id)
    : state.tasks.filter((x) => x.status === "active" && x.is_pinned && x.id !== task.id);
  const rows = pinned.map((x) => `<li><span class="clamp-title" dir="auto">${esc(shownTitle(x))}</span> <button type="button" class="button" id="pin-swap-unpin-${esc(x.id)}" ` +
    `aria-label="${esc(plain(t("pin-swap-unpin-label", { title: sentenceTitle(shownTitle(x)) })))}" data-on-click="swapPin(this.dataset.task)" data-task="${esc(x.id)}">${esc(t("pin-swap-unpin"))}</button></li>`).join("");
  return `<div class="smoke" data-dialog-layer="2"><div class="dialog pin-swap-dialog" role="dialog" aria-modal="true" aria-labelledby="pin-swap-title" id="pin-swap-dialog">` +
    `<h2 id="pin-swap-title">${esc(t("pin-swap-title"))}</h2><p>${esc(t("pin-swap-body", { title: sentenceTitle(shownTitle(task)) }))}</p>` +
    `<ul class="pin-swap-list" id="pin-swap-list">${rows}</ul>` +
    `<div class="dialog-footer"><button type="button" class="button" id="pin-swap-cancel" data-on-click="closePinSwap()">${esc(t("trim-cancel"))}</button></div></div></div>`;
}

// --- drawing ---------------------------------------------------------------------------

const taskLine = (x, buttons) => `<li class="ritual-task"><span class="clamp-title" dir="auto">${esc(shownTitle(x))}</span>${buttons || ""}</li>`;
const button = (id, label, handler, data) => `<button type="button" class="button subtle" id="${id}" data-on-click="${handler}" ${data || ""}>${esc(label)}</button>`;

function morningCarried() {
  const rows = carried().map((x) => taskLine(x,
    button("ritual-keep-" + esc(x.id), plain(t("morning-keep")), "keepInToday(this.dataset.task)", `data-task="${esc(x.id)}"`) +
    button("ritual-later-" + esc(x.id), plain(t("morning-later")), "updateTaskHorizon(this.dataset.task, 'later')", `data-task="${esc(x.id)}"`) +
    button("ritual-let-go-" + esc(x.id), plain(t("morning-let-go")), "letGoTask(this.dataset.task)", `data-task="${esc(x.id)}"`))).join("");
  const count = carried().length;
  return `<p id="morning-carried">${esc(count ? t("morning-carried", { count }) : t("morning-carried-sorted"))}</p>` +
    (rows ? `<ul class="ritual-tasks" id="morning-carried-tasks">${rows}</ul>` : "");
}

function pickButton(x, top) {
  const picked = top.some((y) => y.id === x.id);
  return `<button type="button" class="button${picked ? " accent" : ""}" id="morning-pick-${esc(x.id)}" aria-pressed="${picked}" ` +
    `aria-label="${esc(plain(t("morning-pick-label", { title: sentenceTitle(shownTitle(x)) })))}" data-on-click="toggleMorningPick(this.dataset.task)" data-task="${esc(x.id)}">` +
    `${esc(t(picked ? "morning-picked" : "morning-pick"))}</button>`;
}

function morningToday() {
  const todays = activeToday();
  const cap = R.calculateCapacity(todays, state.settings, state.calendar_blocks, today());
  const top = D.morningTopThree(state.tasks, state.morningPicks, today());
  const pct = Math.min(100, Math.round(cap.ratio * 100));
  const rows = todays.map((x) => taskLine(x, ` <span class="caption">${esc(Fmt.duration(Number.isFinite(x.estimatedMinutes) ? x.estimatedMinutes : DEFAULT_MINUTES))}</span>` +
    pickButton(x, top) + button("ritual-later-" + esc(x.id), plain(t("morning-later")), "updateTaskHorizon(this.dataset.task, 'later')", `data-task="${esc(x.id)}"`))).join("");
  const pinnedElsewhere = state.tasks.filter((x) => x.status === "active" && x.is_pinned && R.horizonOf(x, today()) !== "today")
    .map((x) => taskLine(x, ` <span class="caption">${esc(t("morning-pinned-in", { place: plain(t("horizon-" + R.viewOf(x, today()))) }))}</span>` + pickButton(x, top))).join("");
  return `<p id="morning-today-count">${esc(todays.length ? t("morning-today-count", { count: todays.length }) : t("morning-today-empty"))}</p>` +
    `<p class="caption" id="morning-planned-focus">${esc(t("morning-planned-focus", { planned: Fmt.hours(cap.total), target: Fmt.hours(cap.capacity) }))}</p>` +
    `<div class="progress" role="progressbar" aria-valuemin="0" aria-valuemax="100" aria-valuenow="${pct}"><span style="width:${pct}%;background:${cap.colour}"></span></div>` +
    `<p>${esc(t(cap.ratio > 1 ? "morning-over-capacity" : "morning-fits"))}</p>` +
    `<h3>${esc(t("morning-top-three", { max: D.MAX_PINS }))}</h3><ul class="ritual-tasks" id="morning-today">${rows}${pinnedElsewhere}</ul>`;
}

function eveningReflect() {
  const day = today();
  const finished = state.tasks.filter((x) => x.status === "completed" && x.completedAt && R.isoDay(new Date(x.completedAt)) === day);
  const left = activeToday();
  return `<p id="evening-finished">${esc(finished.length ? t("evening-finished", { count: finished.length }) : t("evening-nothing-finished"))}</p>` +
    (left.length ? `<p>${esc(t("evening-carry-over", { count: left.length }))}</p><ul class="ritual-tasks">${left.map((x) => taskLine(x, ` <span class="caption">${esc(t("evening-carries-over"))}</span>`)).join("")}</ul>`
      : finished.length ? `<p>${esc(t("evening-all-done"))}</p>` : "");
}

function weeklyStep(step) {
  const day = today();
  const startDay = R.isoDay(Fmt.weekStart(new Date()));
  if (step === 1) {
    const done = state.tasks.filter((x) => x.status === "completed" && x.completedAt && R.isoDay(new Date(x.completedAt)) >= startDay);
    const pace = state.estimatePace;
    const paceLine = pace ? `<p class="caption" id="review-pace">${esc(Math.abs(pace - 1) <= 0.05 ? t("review-pace-even") : t("review-pace", { pace: Fmt.number(Math.round(pace * 10) / 10, { minimumFractionDigits: 1, maximumFractionDigits: 1 }) }))}</p>` : "";
    const perList = new Map();
    for (const x of done) perList.set(x.list, (perList.get(x.list) || 0) + 1);
    // Named as the pane names them: the Inbox in the page's language.
    const label = (name) => { const l = state.lists.find((x) => x.name === name); return l ? OrvaneApp.views.listLabel(l) : name; };
    const lists = Array.from(perList, ([list, count]) => `<li><span dir="auto">${esc(label(list))}</span> <span class="caption">${esc(t("review-list-done", { count }))}</span></li>`).join("");
    return `<p id="review-finished">${esc(done.length ? t("review-finished", { count: done.length }) : t("review-nothing-finished"))}</p>` +
      paceLine + (lists ? `<ul class="ritual-tasks" id="review-lists">${lists}</ul>` : "");
  }
  if (step === 2) {
    const backlog = state.tasks.filter((x) => x.status === "active" && ["later", "someday", "inbox"].includes(R.horizonOf(x, day)));
    const rows = backlog.slice(0, BACKLOG_SHOWN).map((x) => taskLine(x,
      button("review-today-" + esc(x.id), plain(t("horizon-today")), "updateTaskHorizon(this.dataset.task, 'today')", `data-task="${esc(x.id)}"`) +
      button("review-upcoming-" + esc(x.id), plain(t("horizon-upcoming")), "updateTaskHorizon(this.dataset.task, 'upcoming')", `data-task="${esc(x.id)}"`) +
      button("review-let-go-" + esc(x.id), plain(t("morning-let-go")), "letGoTask(this.dataset.task)", `data-task="${esc(x.id)}"`))).join("");
    return `<ul class="ritual-tasks" id="review-backlog">${rows}</ul>` +
      (backlog.length > BACKLOG_SHOWN ? `<p class="caption">${esc(t("review-backlog-more", { count: backlog.length - BACKLOG_SHOWN }))}</p>` : "");
  }
  const upcoming = state.tasks.filter((x) => x.status === "active" && R.inUpcoming(x, day)).length;
  const capacity = state.settings && Number.isFinite(state.settings.daily_capacity_minutes) ? state.settings.daily_capacity_minutes : 330;
  return `<p id="review-ahead">${esc(t("review-ahead", { count: upcoming, hours: Fmt.hours(capacity) }))}</p>`;
}

function body(kind, step, names) {
  if (kind === "morning") return names[step - 1] === "morning-step-carried" ? morningCarried() : morningToday();
  if (kind === "evening") return step === 1 ? eveningReflect() : `<p>${esc(t("evening-rest"))}</p>`;
  return weeklyStep(step);
}

const FINISH = { morning: ["completeMorningRitual", "morning-start"], evening: ["completeEveningRitual", "evening-done"], weekly: ["completeWeeklyRitual", "review-finish"] };

function renderRitual() {
  const kind = state.ritualModal;
  if (!kind || !FINISH[kind]) return "";
  const names = stepsOf(kind);
  const step = Math.min(state.ritualStep || 1, names.length);
  const bar = names.length > 1 ? `<ol class="ritual-steps">${names.map((n, i) => `<li${i + 1 === step ? ' aria-current="step"' : ""}>${esc(t(n))}</li>`).join("")}</ol>` : "";
  const last = step === names.length;
  const [finish, label] = FINISH[kind];
  return `<div class="smoke" data-dialog-layer="1"><div class="dialog ritual-dialog" role="dialog" aria-modal="true" tabindex="-1" aria-labelledby="ritual-title" id="ritual-dialog">` +
    `<h2 id="ritual-title">${esc(t("ritual-" + kind))}</h2>${bar}<div id="ritual-body">${body(kind, step, names)}</div>` +
    `<div class="dialog-footer">` +
    (last ? `<button type="button" class="button accent" id="ritual-finish" data-on-click="${finish}()">${esc(t(label))}</button>`
      : `<button type="button" class="button accent" id="ritual-next" data-on-click="setRitualStep(${step + 1})">${esc(t("ritual-next"))}</button>`) +
    (step > 1 ? `<button type="button" class="button" id="ritual-back" data-on-click="setRitualStep(${step - 1})">${esc(t("common-back"))}</button>` : "") +
    `<button type="button" class="button" id="ritual-not-now" data-on-click="closeRitualModal()">${esc(t("ritual-not-now"))}</button></div></div></div>`;
}
OrvaneScreens.addDialog(() => renderRitual());
OrvaneScreens.addDialog(() => renderPinSwap());

export const OrvaneRituals = Object.freeze({ render: renderRitual, renderPinSwap });

OrvaneActions.register(on);
