// Repeats the program moved on past a day nobody did them: a line under the
// task's title and a notice on Today say so once, and what was read is kept
// on this computer. Page thread only.
import { OrvaneApp, OrvanePage, provide } from "./app.js";
import { OrvaneRender } from "./render.js";
import { OrvaneShared, esc } from "./shared.js";
import { OrvaneActions } from "./actions.js";
import { plain, t } from "./i18n.js";

// The handlers this file gives the markup, registered at its end.
const on = {};

const { R, Fmt, Prefs, state, tasks, today, findTask } = OrvaneApp;
const SHOWN_ON_TODAY = 3;

// A refused write leaves the reads in memory for this page load.
let seen = Prefs.read("orvane-missed-seen");
let beingRead = null;

const unread = (task, day) => R.movedOn(task, day) && seen[task.id] !== task.missedOn;
const isOpen = (task) => state.currentTask === task.id || (state.selectedTaskId === task.id && state.activeTab === "tasks");

function markRead(tasks) {
  if (!tasks.length) return;
  const live = new Set(state.tasks.map((x) => x.id));
  const next = {};
  for (const [id, day] of Object.entries(seen)) if (live.has(id)) next[id] = day;
  for (const x of tasks) if (x.missedOn) next[x.id] = x.missedOn;
  seen = next;
  Prefs.write("orvane-missed-seen", seen);
}

// Before each drawing: the open task with an unread move is the one being
// read, marked read at once, and keeps its line while it stays open.
function settleMovedOn() {
  const day = today();
  const held = beingRead && findTask(beingRead);
  if (!held || !isOpen(held)) beingRead = null;
  // Only the task on its page or selected can be open: those two are looked
  // up rather than every task scanned, the earlier in the task order first.
  const open = [state.currentTask, state.selectedTaskId].filter((id, i, ids) => id && ids.indexOf(id) === i)
    .map((id) => findTask(id)).filter((x) => x && !x.redacted && isOpen(x) && unread(x, day));
  if (open.length > 1) open.sort((a, b) => state.tasks.indexOf(a) - state.tasks.indexOf(b));
  const first = open[0];
  if (first) { beingRead = first.id; markRead([first]); }
}

const longDay = (iso) => Fmt.date(R.dayDate(iso), "dayMonthLong", { year: "auto" });

function movedOnLine(task) {
  const day = today();
  if (!R.movedOn(task, day) || (beingRead !== task.id && !unread(task, day))) return "";
  return `<p class="task-moved-on">${esc(plain(t("task-moved-on", { date: longDay(task.missedOn), next: longDay(task.do_date) })))}</p>`;
}

function renderMovedOnNotice() {
  const day = today();
  // Drawn with every Today: only open tasks can have moved on, so those alone are looked at.
  const waiting = tasks.pick("active", (x) => x.id !== beingRead && unread(x, day), day)
    .sort((a, b) => (a.missedOn < b.missedOn ? 1 : a.missedOn > b.missedOn ? -1 : 0)).slice(0, SHOWN_ON_TODAY);
  if (!waiting.length) return "";
  const lines = waiting.map((x) => `<li>${esc(t("home-moved-on", {
    title: OrvanePage.views.shownTitle(x), date: longDay(x.missedOn), next: longDay(x.do_date) }))}</li>`).join("");
  return `<section class="info-bar" role="region" aria-labelledby="home-moved-on-title" id="home-moved-on">` +
    `<h2 id="home-moved-on-title">${esc(t("home-moved-on-title"))}</h2><ul>${lines}</ul>` +
    `<button type="button" class="button" data-on-click="dismissMovedOn()">${esc(t("home-notice-got-it"))}</button></section>`;
}

on.dismissMovedOn = function () {
  const day = today();
  markRead(state.tasks.filter((x) => x.id !== beingRead && unread(x, day)));
  OrvaneRender.redraw();
};

// Completing a repeat reads its move: it has moved on again anyway.
function readMove(id) {
  const task = findTask(id);
  if (task && task.missedOn) markRead([task]);
}

export const OrvaneMovedOn = Object.freeze({ settleMovedOn, movedOnLine, renderMovedOnNotice, readMove });

provide("movedOnLine", (task) => OrvaneMovedOn.movedOnLine(task));
provide("movedOnNotice", () => OrvaneMovedOn.renderMovedOnNotice());
provide("settleMovedOn", () => OrvaneMovedOn.settleMovedOn());
OrvaneActions.register(on);
