// Rendering: the whole page drawn from its state, with focus, scroll and
// the open dialog carried across redraws, and the polite announcements.
// Page thread only; `render()` draws now, `renderSoon()` in the next frame.
import { OrvaneApp, ask, provide } from "./app.js";
import { drawWith, drawing, redrawPending, redrawSoon } from "./store.js";
import { OrvaneMorph } from "./morph.js";
import { plain } from "./i18n.js";

const { STRAY_TYPING_MS, state, run } = OrvaneApp;

const { bridge, views, today } = OrvaneApp;
// A field's typing that lands nowhere after a redraw took the field away is
// swallowed for a moment; Enter, Escape or a shortcut in a field ends it.
const typing = { strayUntil: 0, doneWithField: false, parked: null };

function focusSnapshot() {
  const el = document.activeElement;
  if (!el || el === document.body) return null;
  const row = el.closest && el.closest(".task-row");
  return {
    id: el.id || null,
    row: el.classList && el.classList.contains("task-row") ? el.dataset.taskId : null,
    check: el.dataset ? el.dataset.checkKey || null : null,
    action: el.getAttribute && el.tagName === "BUTTON" ? el.getAttribute("data-on-click") : null,
    nearRow: row ? row.dataset.taskId : null,
    typing: isTextField(el),
    selection: isTextField(el) && typeof el.selectionStart === "number" ? [el.selectionStart, el.selectionEnd, el.selectionDirection] : null,
  };
}

function focusable(el) {
  return el && !el.disabled && !(el.closest && el.closest("[inert]")) && el.getClientRects && el.getClientRects().length > 0;
}

function restoreFocus(snap) {
  if (!snap) return false;
  if (document.activeElement && document.activeElement !== document.body) return true;
  const app = document.getElementById("app");
  const css = (s) => (window.CSS && CSS.escape ? CSS.escape(s) : s.replace(/["\\]/g, "\\$&"));
  const found = (snap.id && document.getElementById(snap.id))
    || (snap.row && app.querySelector(`.task-row[data-task-id="${css(snap.row)}"]`))
    || (snap.check && app.querySelector(`[data-check-key="${css(snap.check)}"]`))
    || (snap.action && app.querySelector(`button[data-on-click="${css(snap.action)}"]`));
  if (!focusable(found)) return false;
  found.focus({ preventScroll: true });
  if (snap.selection && typeof found.setSelectionRange === "function") {
    try { found.setSelectionRange(snap.selection[0], snap.selection[1], snap.selection[2] || "none"); } catch (_) { /* not a text box */ }
  }
  return true;
}

// The control that had the focus is gone: the dialog itself takes it,
// never one of its fields or buttons, where the keys still being typed
// would land (the stray-typing guard swallows them there too).
function keepFocusIn(dialog) {
  if (!dialog.hasAttribute("tabindex")) dialog.setAttribute("tabindex", "-1");
  dialog.focus({ preventScroll: true });
  typing.parked = dialog;
}

function returnFocus(snap) {
  if (restoreFocus(snap)) return;
  const app = document.getElementById("app");
  const row = snap && snap.nearRow && app.querySelector(`.task-row[data-task-id="${snap.nearRow}"]`);
  if (focusable(row)) row.focus({ preventScroll: true });
  else focusAddBar();
}

// The Add bar, else the main area's first control: where the focus goes
// when what had it is gone and nothing near it is left.
function focusAddBar() {
  const app = document.getElementById("app");
  const bar = document.getElementById("add-bar-input");
  const first = Array.from(app.querySelectorAll("#main-view button, #main-view input, #main-view select, #main-view textarea, #main-view [tabindex='0']")).find(focusable);
  const target = [bar, first, app.querySelector(".nav-item.is-selected")].find(focusable);
  if (target) target.focus({ preventScroll: true });
  return Boolean(target);
}

// The row to hand the focus to when a task leaves the view while the focus
// sits in its row: the row after it in its own list (the one before at the
// end), else the nearest row of the main view after it, else before it;
// `id` null when no row is left. `scope` "list" keeps to the row's own
// list. `action` names the row's button that had the focus.
function rowHeir(id, scope) {
  const focused = document.activeElement;
  const row = focused && focused.closest ? focused.closest(".task-row") : null;
  if (!row || row.dataset.taskId !== id) return null;
  const near = (rows) => { const at = rows.indexOf(row); return rows[at + 1] || rows[at - 1] || null; };
  const list = row.closest("ul");
  const next = (list && near(Array.from(list.querySelectorAll(".task-row"))))
    || (scope === "list" ? null : near(Array.from(document.querySelectorAll("#main-view .task-row"))));
  const call = focused.tagName === "BUTTON" ? (focused.getAttribute("data-on-click") || "").split("(")[0] : "";
  return { id: next ? next.dataset.taskId : null, action: call };
}

// Hands the focus, once it has fallen to nothing, to the heir's row (to its
// button of the same action when it has one), else to the row of `orElse`,
// else to the Add bar; false when the focus is elsewhere or goes nowhere.
function focusHeir(heir, orElse) {
  const now = document.activeElement;
  if (!heir || (now && now !== document.body)) return false;
  const rowOf = (id) => (id ? Array.from(document.querySelectorAll("#main-view .task-row")).find((r) => r.dataset.taskId === id) : null);
  const row = rowOf(heir.id);
  const same = row && heir.action ? Array.from(row.querySelectorAll("button")).find((b) => (b.getAttribute("data-on-click") || "").startsWith(heir.action + "(")) : null;
  const target = [same, row, rowOf(orElse)].find(focusable);
  if (!target) return focusAddBar();
  target.focus({ preventScroll: true });
  return true;
}

let dialogWasUp = false;
let dialogOpener = null;
// The dialog on top when the last redraw ended, and the focus snapshots of
// the dialogs beneath it, taken as each one opened over the one below.
let topBefore = null;
const openersBelow = [];

// The dialog a user can act in: the last one drawn lies over the others,
// and any dialog lies over the focus screen.
function topDialog(root) {
  const drawn = Array.from((root || document).querySelectorAll("#app [role=dialog]"));
  const dialogs = drawn.filter((d) => d.id !== "focus-cockpit");
  return dialogs.length ? dialogs[dialogs.length - 1] : drawn[0] || null;
}

function render() {
  const done = drawing();
  try {
    draw();
  } catch (e) {
    bridge.reportPageError("render", e);
    throw e;
  }
  done();
}

function draw() {
  const app = document.getElementById("app");
  if (!app || bridge.uiLocked || !run.appStarted) return;
  const snap = focusSnapshot();
  const hadFocus = snap !== null;
  const page = app.querySelector(".fluent-page");
  const scroll = page ? page.scrollTop : 0;
  const scrollKey = viewKey();
  const dialogBefore = dialogWasUp;
  ask("taskPaneBeforeDraw");
  ask("captureNavPill");
  ask("settleMovedOn");
  const html = views.renderAppHtml(today());
  // Only what changed is touched, so the focused field, its caret and the
  // page's scroll stay put; a page shown anew starts at its top.
  if (!OrvaneMorph.morph(app, html)) app.innerHTML = html;
  const pageAfter = app.querySelector(".fluent-page");
  const wantScroll = scrollKey === lastScrollKey ? scroll : 0;
  if (pageAfter && pageAfter.scrollTop !== wantScroll) pageAfter.scrollTop = wantScroll;
  lastScrollKey = scrollKey;
  ask("taskPaneAfterDraw");
  ask("syncTabStrip");
  ask("animateNavPill");
  ask("fitAddBarHint");
  ask("focusAfterDraw");
  measurePitch(app);
  // A list placed by the rows ahead of it may sit elsewhere once drawn.
  if (pageAfter && windowStale(pageAfter)) renderSoon();
  const dialog = topDialog(app);
  // A redraw drops the tabindex a parked dialog was given; it keeps the focus.
  if (dialog && typing.parked === dialog && !dialog.hasAttribute("tabindex")) dialog.setAttribute("tabindex", "-1");
  if (typing.parked && typing.parked !== document.activeElement) typing.parked = null;
  const key = dialog ? dialog.id || dialog.getAttribute("aria-labelledby") : null;
  const keyBefore = topBefore;
  dialogWasUp = Boolean(dialog);
  topBefore = key;
  settleInert(app, dialog);
  const under = dialog && dialogBefore && key !== keyBefore;
  const opened = under && !openersBelow.some((o) => o.key === key);
  if (dialog && (!dialogBefore || opened)) {
    if (!dialogBefore) dialogOpener = snap;
    else openersBelow.push({ key: keyBefore, snap });
    const first = dialog.querySelector("[autofocus]") || dialog.querySelector("input,textarea,button");
    if (first) first.focus();
  } else if (under) {
    // The dialog on top closed and the one beneath it is back.
    while (openersBelow.length && openersBelow[openersBelow.length - 1].key !== key) openersBelow.pop();
    // Focus goes back to what opened the one on top, else to a button:
    // a field focused by script would have its text selected.
    const back = openersBelow.pop();
    if (!dialog.contains(document.activeElement) && !(back && restoreFocus(back.snap))) {
      const button = Array.from(dialog.querySelectorAll("button")).find((b) => focusable(b));
      if (button) button.focus();
    }
  } else if (!dialog && dialogBefore) {
    openersBelow.length = 0;
    returnFocus(dialogOpener);
    dialogOpener = null;
  } else if (hadFocus) {
    if (!restoreFocus(snap) && snap.typing) { typing.strayUntil = typing.doneWithField ? 0 : Date.now() + STRAY_TYPING_MS; }
    // The focused control went with the redraw (a line shown only while
    // loading): the focus stays in the open dialog, never on the page behind.
    if (dialog && (!document.activeElement || document.activeElement === document.body)) keepFocusIn(dialog);
  }
  typing.doneWithField = false;
}
// A keystroke in search redraws the page canvas alone, its results: the
// sidebar, tabs and dock read the query only as set or not, so within a
// search they stay as drawn (the caller has them follow when one begins).
// False when the page is not in that state and the caller must draw it all.
function renderSearch() {
  const app = document.getElementById("app");
  const main = app && app.querySelector("#main-view");
  if (!main || bridge.uiLocked || !run.appStarted || dialogWasUp || state.activeTab !== "tasks") return false;
  const done = drawing();
  try {
    const snap = focusSnapshot();
    const scroll = main.scrollTop;
    const same = viewKey() === lastScrollKey;
    ask("settleMovedOn");
    if (!OrvaneMorph.morphElement(main, views.renderMain(today()))) { draw(); done(); return true; }
    const wantScroll = same ? scroll : 0;
    if (main.scrollTop !== wantScroll) main.scrollTop = wantScroll;
    lastScrollKey = viewKey();
    measurePitch(app);
    if (windowStale(main)) renderSoon();
    if (snap && !restoreFocus(snap) && snap.typing) typing.strayUntil = typing.doneWithField ? 0 : Date.now() + STRAY_TYPING_MS;
    typing.doneWithField = false;
  } catch (e) {
    bridge.reportPageError("render", e);
    throw e;
  }
  done();
  return true;
}

let lastScrollKey = null;
// A page shown anew starts at its top.
const viewKey = () => [state.activeTab, state.currentTask, state.currentList, state.currentHorizon].join("|");

// Lists longer than this draw the rows within MARGIN_PX of the screen.
const WHOLE_UP_TO = 150;
const MARGIN_PX = 900;
let pitch = 0;

function listStart(page, list) {
  if (!page || !list || !page.getBoundingClientRect) return 0;
  return page.getBoundingClientRect().top - list.getBoundingClientRect().top;
}

// `above`, where given, is the rows ahead of the list in its view: one of
// a view's many lists (Upcoming's groups) is placed by it until it is
// drawn, and is windowed however short, so the lists far from the screen
// are drawn as their spacing alone.
function rowWindow(key, count, above) {
  const placed = Number.isFinite(above);
  if (count <= WHOLE_UP_TO && !placed) return null;
  const page = document.querySelector("#app .fluent-page");
  const list = page && page.querySelector(`.task-list[data-window="${key}"]`);
  const step = pitch || 52;
  const height = (page && page.clientHeight) || window.innerHeight || 800;
  const scrolled = page && viewKey() === lastScrollKey ? page.scrollTop : 0;
  const start = list || !placed ? listStart(page, list) : scrolled - above * step;
  const from = Math.min(count, Math.max(0, Math.floor((start - MARGIN_PX) / step)));
  const to = Math.min(count, Math.max(from, Math.ceil((start + height + MARGIN_PX) / step)));
  if (count <= WHOLE_UP_TO && from === 0 && to === count) return null;
  return { from, to, pitch: step };
}

function measurePitch(app) {
  const list = app.querySelector && app.querySelector(".task-list[data-window]");
  const rows = list ? list.querySelectorAll(".task-row") : [];
  if (rows.length < 2) return;
  const first = rows[0].getBoundingClientRect().top;
  const last = rows[rows.length - 1].getBoundingClientRect().top;
  if (last > first) pitch = (last - first) / (rows.length - 1);
}

// Scrolling past the drawn rows draws the next ones in the coming frame.
function windowStale(page) {
  const step = pitch || 52;
  for (const list of page.querySelectorAll(".task-list[data-window]")) {
    const from = Number(list.dataset.from);
    const to = Number(list.dataset.to);
    const start = listStart(page, list);
    const first = Math.floor((start - MARGIN_PX / 2) / step);
    const last = Math.ceil((start + page.clientHeight + MARGIN_PX / 2) / step);
    if ((from > 0 && first < from) || (to < Number(list.dataset.count) && last > to)) return true;
  }
  return false;
}
document.addEventListener("scroll", (e) => {
  const page = e.target;
  if (page && page.classList && page.classList.contains("fluent-page") && windowStale(page)) renderSoon();
}, true);

function settleInert(app, dialog) {
  for (const child of Array.from(app.children)) {
    if (child.id === "toast-float") continue;
    const live = dialog && child.contains(dialog);
    if (dialog && !live) child.setAttribute("inert", ""); else child.removeAttribute("inert");
  }
}

const renderSoon = () => redrawSoon(false);
// `fn` run once the coming frame is painted; a hidden window, which paints
// none, runs it a moment later.
const AFTER_PAINT_LATE_MS = 250;
function afterPaint(fn) {
  let late = null;
  const go = () => { if (late === null) return; clearTimeout(late); late = null; fn(); };
  late = setTimeout(go, AFTER_PAINT_LATE_MS);
  requestAnimationFrame(() => setTimeout(go, 0));
}

// A search just begun: the sidebar and the Add bar, which read the query
// only as set or not, follow in the frame after its results are painted,
// drawn alone (the rest of the page is as the search left it) unless a
// whole redraw is on its way or the page is no longer as it was.
function renderAroundSearchAfterPaint() {
  afterPaint(() => {
    let late = null;
    const go = () => {
      if (late === null) return;
      clearTimeout(late);
      late = null;
      if (redrawPending()) return;
      const app = document.getElementById("app");
      const nav = app && app.querySelector("#nav-pane");
      const bar = app && app.querySelector("#add-bar");
      if (!nav || !bar || bridge.uiLocked || !run.appStarted || dialogWasUp || state.activeTab !== "tasks") { renderSoon(); return; }
      const day = today();
      if (!OrvaneMorph.morphElement(nav, views.renderSidebar(day)) || !OrvaneMorph.morphElement(bar, views.addBar())) renderSoon();
    };
    late = setTimeout(go, AFTER_PAINT_LATE_MS);
    requestAnimationFrame(go);
  });
}
// What a handler has changed is drawn in any case, even beside a field
// being typed in: at the handler's end, or in the next frame.
const redraw = () => redrawSoon(true);

// A redraw waits while a task's text is being typed in the pane.
let typingWait = false;
function renderUnlessTyping() {
  if (bridge.uiLocked) return;
  const el = document.activeElement;
  if (el && el.closest && el.closest("#task-pane, #task-page") && isTextField(el) && el.value !== el.defaultValue) {
    if (!typingWait) {
      typingWait = true;
      el.addEventListener("focusout", () => { typingWait = false; setTimeout(renderUnlessTyping, 0); }, { once: true });
    }
    return;
  }
  render();
}

function isTextField(el) {
  if (!el || !el.tagName) return false;
  const tag = el.tagName;
  if (tag === "TEXTAREA" || tag === "SELECT" || el.isContentEditable) return true;
  if (tag !== "INPUT") return false;
  return !["checkbox", "radio", "button", "submit", "reset", "range", "file", "color", "image"].includes(el.type);
}

function announce(message) {
  if (bridge.uiLocked) return;
  const live = document.getElementById("orvane-aria-live");
  if (!live) return;
  live.textContent = "";
  setTimeout(() => { live.textContent = plain(message); }, 60);
}

export const OrvaneRender = Object.freeze({ render, renderSearch, renderSoon, renderAroundSearchAfterPaint, redraw, renderUnlessTyping, focusSnapshot, focusable, topDialog, restoreFocus, returnFocus, focusAddBar, rowHeir, focusHeir, isTextField, announce, typing, rowWindow });

window.OrvaneRender = OrvaneRender;
provide("renderSoon", renderSoon);
provide("renderUnlessTyping", renderUnlessTyping);
provide("rowWindow", rowWindow);
drawWith(renderUnlessTyping, render);
