// The focus cockpit: a full-window session on one task with its clock, a
// five-minute break, and reminders held while it runs (the program follows
// GNOME's banner setting where it can, and says when it cannot). Both
// clocks are read from the time, never counted in ticks; a one-second tick
// only redraws the digits. The cockpit comes in with a short entrance
// that a redraw never plays again, and the breathing circle of a break
// keeps its place in the breath across redraws; with reduced motion the
// page's styles switch both off. Page thread only.
import { OrvaneApp } from "./app.js";
import { OrvaneActions } from "./actions.js";
import { OrvaneClock } from "./clock.js";
import { OrvaneRender } from "./render.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneViews } from "./views.js";
import { plain, t } from "./i18n.js";

const on = {};
const { B, Fmt, state, change, invokeBackend, bridge, findTask, provide } = OrvaneApp;
const { esc, icon } = OrvaneViews;
const render = () => OrvaneRender.redraw();
const FOCUS_BREAK_MS = 5 * 60 * 1000;
const TICK_MS = 1000;
// As long as the entrance in the styles; a draw later than this is a redraw.
const ENTER_MS = 320;
// One breath in and out, the circle's cycle in the styles.
const BREATH_MS = 8000;
let tick = null;
let openedAt = null;

change((s) => Object.assign(s, { focusTaskId: null, focusBreakMode: false, focusBreakEndsAt: null, focusBankedMs: 0,
  focusRunningSince: null, focusRemindersHeld: null, windowsFocus: false, focusSupported: null }));

function focusedMs() {
  return state.focusBankedMs + (state.focusRunningSince !== null ? OrvaneClock.now() - state.focusRunningSince : 0);
}
const breakLeftMs = () => Math.max(0, Math.min(FOCUS_BREAK_MS, (state.focusBreakEndsAt || 0) - OrvaneClock.now()));
// Whole seconds as a timer's "05:00": time spent rounded down, a break's time left rounded up.
const digits = (ms, up) => Fmt.clock(up ? Math.ceil(ms / 1000) : Math.floor(ms / 1000));

function stopTicks() { OrvaneClock.cancel(tick); tick = null; }
function startTicks() {
  stopTicks();
  const step = () => {
    tick = OrvaneClock.after(TICK_MS, step);
    if (!state.focusTaskId) { stopTicks(); return; }
    const task = findTask(state.focusTaskId);
    if (!task || task.status !== "active") { endSession("focus-ended-task-gone"); return; }
    if (state.focusBreakMode && breakLeftMs() === 0) { on.endFocusBreak(); return; }
    const clock = document.getElementById(state.focusBreakMode ? "focus-break-clock" : "focus-clock");
    if (clock) clock.textContent = state.focusBreakMode ? digits(breakLeftMs(), true) : digits(focusedMs());
  };
  tick = OrvaneClock.after(TICK_MS, step);
}

function sendFocus(active) {
  return invokeBackend("set_focus_mode", { active }, { quiet: true });
}

on.startFocusMode = function (id) {
  const task = findTask(String(id));
  if (!task || task.status !== "active") return;
  const resumed = state.focusTaskId === task.id;
  change((s) => Object.assign(s, { focusTaskId: task.id, focusBreakMode: false, focusBreakEndsAt: null, focusBankedMs: 0,
    focusRunningSince: OrvaneClock.now(), focusRemindersHeld: null }));
  if (!resumed) openedAt = OrvaneClock.now();
  render();
  startTicks();
  sendFocus(true).then(() => change((s) => { s.focusRemindersHeld = true; }), (err) => {
    if (B.isLockedError(err)) return;
    change((s) => { s.focusRemindersHeld = false; });
    OrvaneRender.announce(plain(t("focus-reminders-not-held")));
  });
  invokeBackend("get_windows_focus", {}, { quiet: true }).then((w) => change((s) => {
    s.focusSupported = Boolean(w && w.supported); s.windowsFocus = Boolean(w && w.active);
  }), () => change((s) => { s.focusSupported = false; }));
};

// A "focus off" the lock refused goes again once unlocked.
function release() {
  sendFocus(false).catch((err) => {
    if (B.isUiLocked(err)) OrvaneApp.saver.keepEditForUnlock("set_focus_mode", { active: false });
    else if (!B.isLockedError(err)) OrvaneToast.showToast(plain(t("focus-reminders-release-failed")));
  });
}

function endSession(toast) {
  stopTicks();
  openedAt = null;
  change((s) => Object.assign(s, { focusTaskId: null, focusBreakMode: false, focusBreakEndsAt: null, focusRunningSince: null, focusBankedMs: 0 }));
  release();
  if (toast) OrvaneToast.showToast(plain(t(toast)));
  render();
}
on.exitFocusMode = () => endSession(null);

on.startFocusBreak = function () {
  if (!state.focusTaskId || state.focusBreakMode) return;
  change((s) => { s.focusBankedMs = focusedMs(); s.focusRunningSince = null; s.focusBreakMode = true; s.focusBreakEndsAt = OrvaneClock.now() + FOCUS_BREAK_MS; });
  render();
};
on.endFocusBreak = function () {
  if (!state.focusTaskId || !state.focusBreakMode) return;
  change((s) => { s.focusBreakMode = false; s.focusBreakEndsAt = null; s.focusRunningSince = OrvaneClock.now(); });
  render();
};
on.parkFocusTaskToLater = function () {
  const id = state.focusTaskId;
  if (!id) return;
  window.updateTaskHorizon(id, "later");
  endSession(null);
};
on.openNotificationSettings = function () {
  invokeBackend("open_notification_settings", {}, { quiet: true }).catch(() => OrvaneToast.showToast(plain(t("focus-dnd-settings-failed"))));
};

bridge.onEvent("windows-focus-changed", (active) => change((s) => { s.windowsFocus = active === true || active === "true"; }));

// --- drawing ---------------------------------------------------------------------------

// Only the first draw of a session, and redraws within its entrance,
// carry the entrance: a later redraw (or a whole new page markup) does not
// start it again.
const entering = () => openedAt !== null && OrvaneClock.now() - openedAt < ENTER_MS;

// The breath's place follows the time since the break began, so a circle
// drawn afresh (after the lock screen, say) picks up where it had got to.
// Without a running animation (reduced motion) there is nothing to set.
function breathAt() {
  return state.focusBreakEndsAt ? Math.max(0, OrvaneClock.now() - (state.focusBreakEndsAt - FOCUS_BREAK_MS)) % BREATH_MS : 0;
}
function syncBreath() {
  const circle = state.focusBreakMode ? document.getElementById("focus-breath") : null;
  const running = circle && typeof circle.getAnimations === "function" ? circle.getAnimations() : [];
  const at = breathAt();
  // A circle kept by the redraw is already in step; only a new one moves.
  for (const a of running) if (Math.abs((Number(a.currentTime) || 0) % BREATH_MS - at) > 50) a.currentTime = at;
}
provide("focusAfterDraw", syncBreath);

function renderFocusCockpit() {
  const task = state.focusTaskId ? findTask(state.focusTaskId) : null;
  if (!task) return "";
  const title = task.is_locked || task.redacted ? plain(t("task-locked-title")) : task.title;
  const status = [state.focusRemindersHeld === null ? "" : plain(t(state.focusRemindersHeld ? "focus-status-held" : "focus-status-not-held")),
    state.windowsFocus ? plain(t("focus-status-windows-focus")) : "", state.focusSupported === false ? plain(t("focus-dnd-unsupported")) : ""].filter(Boolean).join(" · ");
  const middle = state.focusBreakMode
    ? `<p>${esc(t("focus-on-break"))}</p><p class="caption">${esc(t("focus-breathe"))}</p>` +
      `<div class="focus-breath" id="focus-breath" aria-hidden="true"></div>` +
      `<p class="focus-clock" id="focus-break-clock" role="timer">${esc(digits(breakLeftMs(), true))}</p>` +
      `<button type="button" class="button accent" id="focus-back" data-on-click="endFocusBreak()">${esc(t("focus-back"))}</button>`
    : `<p class="caption">${esc(t("focus-focusing-on"))}</p><h2 id="focus-title" class="clamp-title" dir="auto">${esc(title)}</h2>` +
      `<p class="focus-clock" id="focus-clock" role="timer">${esc(digits(focusedMs()))}</p>` +
      `<button type="button" class="button accent" id="focus-done" data-on-click="toggleTask(this.dataset.task); exitFocusMode()" data-task="${esc(task.id)}">${esc(t("focus-mark-done"))}</button>` +
      (OrvaneActions.roots.has("openBreakdownModal") ? `<button type="button" class="button" id="focus-break-down" data-on-click="openBreakdownModal(this.dataset.task)" data-task="${esc(task.id)}">${esc(t("focus-break-it-down"))}</button>` : "");
  const bottom = state.focusBreakMode ? "" : `<details class="focus-more"><summary>${esc(t("focus-more"))}</summary>` +
    `<button type="button" class="button" id="focus-take-break" data-on-click="startFocusBreak()">${esc(t("focus-take-break"))}</button>` +
    `<button type="button" class="button" id="focus-later" data-on-click="parkFocusTaskToLater()">${esc(t("morning-later"))}</button>` +
    (state.windowsFocus ? "" : `<button type="button" class="button subtle" id="focus-dnd-settings" data-on-click="openNotificationSettings()">${esc(t("focus-dnd-settings"))}</button>`) + `</details>`;
  return `<div class="focus-cockpit${entering() ? " is-entering" : ""}" role="dialog" aria-modal="true" aria-labelledby="focus-title" id="focus-cockpit">` +
    `<div class="focus-top"><span class="focus-status">${icon("alarm")}<span id="focus-status">${esc(status)}</span></span><button type="button" class="button" id="focus-exit" data-on-click="exitFocusMode()">${esc(t("focus-exit"))}</button></div>` +
    `<div class="focus-middle">${middle}</div>${bottom}</div>`;
}
OrvaneScreens.addDialog(() => renderFocusCockpit());

export const OrvaneFocus = Object.freeze({ render: renderFocusCockpit, focusedMs, breakLeftMs, breathAt, FOCUS_BREAK_MS, BREATH_MS, ENTER_MS, digits });
OrvaneActions.register(on);
