// Tabs and navigation: the open tabs and the one shown (kept across
// starts), the horizon and list choices and search.
// Page thread only.
import { OrvaneApp, provide } from "./app.js";
import { OrvaneRender } from "./render.js";
import { OrvaneActions } from "./actions.js";
import { redrawPending } from "./store.js";

// The handlers this file gives the markup, registered at its end.
const on = {};

const { R, Prefs, state, today, change, afterDraw } = OrvaneApp;
const render = () => OrvaneRender.redraw();

let suggestedHiddenOn = null;

function activeTabKey() {
  if (state.currentTask) return "task:" + state.currentTask;
  if (state.currentList) return "list:" + state.currentList;
  return "horizon:" + state.currentHorizon;
}

function saveTabs() {
  const saved = [];
  for (const key of state.openTabs) {
    if (key.startsWith("list:")) {
      const list = state.lists.find((l) => l.name === key.slice(5));
      if (list && list.backendId) saved.push("list:" + list.backendId);
    } else if (key.startsWith("task:")) {
      if (R.isSavedId(key.slice(5))) saved.push(key);
    } else saved.push(key);
  }
  Prefs.write("orvane-tabs", Array.from(new Set(saved)));
  const active = activeTabKey();
  const activeSaved = active.startsWith("list:") ? (() => {
    const l = state.lists.find((x) => x.name === active.slice(5));
    return l && l.backendId ? "list:" + l.backendId : null;
  })() : active.startsWith("task:") && !R.isSavedId(active.slice(5)) ? null : active;
  if (activeSaved) Prefs.write("orvane-active-tab", activeSaved); else Prefs.remove("orvane-active-tab");
}

function putTab(key) {
  const [kind, ...rest] = key.split(":");
  const id = rest.join(":");
  change((s) => {
    if (kind === "task") s.currentTask = id;
    else if (kind === "list") { s.currentTask = null; s.currentList = id; }
    else { s.currentTask = null; s.currentList = null; s.currentHorizon = id; }
    s.selectedTaskId = null;
    // The narrow layout's drawer gives way to what it opened.
    s.navDrawerOpen = false;
    s.activeTab = "tasks";
  });
}

function showTab(key) {
  putTab(key);
  saveTabs();
}

// The tabs as stored, showing the one that was in front (else the first); nothing is
// written back until the lists are known (a list tab is stored by id).
function restoreTabs() {
  change((s) => { s.openTabs = Prefs.read("orvane-tabs"); });
  const active = Prefs.read("orvane-active-tab");
  const shown = active && state.openTabs.includes(active) ? active : state.openTabs[0];
  if (shown) putTab(shown);
}
restoreTabs();

function openTab(key) {
  if (!state.openTabs.includes(key)) change((s) => { s.openTabs.push(key); });
  showTab(key);
}

// A horizon or a list is shown as its list, even when the calendar was up.
on.selectHorizon = function (h) {
  if (!R.HORIZONS.includes(h)) return;
  change((s) => { s.searchQuery = ""; s.activeView = "list"; openTab("horizon:" + h); }, focusViewTitle);
  render();
};
on.selectList = function (name) {
  change((s) => { s.searchQuery = ""; s.activeView = "list"; openTab("list:" + name); }, focusViewTitle);
  render();
};
on.goHome = () => window.selectHorizon("today");
// A task's own tab goes right after the view it was opened from (at the
// end while Settings is in front); from the side pane the focus follows.
on.openTaskTab = function (id) {
  if (!state.tasks.some((x) => x.id === id)) return;
  const fromPane = state.selectedTaskId === id && state.activeTab === "tasks";
  const key = "task:" + id;
  change((s) => {
    if (!s.openTabs.includes(key)) {
      const at = s.activeTab === "tasks" ? s.openTabs.indexOf(activeTabKey()) : -1;
      s.openTabs.splice(at < 0 ? s.openTabs.length : at + 1, 0, key);
    }
    showTab(key);
  }, fromPane ? focusViewTitle : null);
  render();
};

// Tabs of tasks that are gone once the tasks are known.
function dropMissingTaskTabs() {
  const have = new Set(state.tasks.map((x) => x.id));
  state.openTabs.filter((k) => k.startsWith("task:") && !have.has(k.slice(5))).forEach((k) => closeTab(k, true));
}

function closeTab(key, quiet) {
  const at = state.openTabs.indexOf(key);
  if (at < 0) return;
  const wasActive = activeTabKey() === key;
  change((s) => {
    s.openTabs.splice(at, 1);
    if (!wasActive) return;
    // Closed from behind Settings, the view moves on and Settings stays in front.
    const front = s.activeTab;
    const next = s.openTabs[at] || s.openTabs[at - 1];
    if (next) showTab(next);
    else if (s.settingsTabOpen) { s.currentTask = null; s.currentList = null; s.currentHorizon = "today"; s.selectedTaskId = null; s.activeTab = "settings"; }
    else { s.openTabs = ["horizon:today"]; showTab("horizon:today"); }
    if (front !== "tasks" && s.settingsTabOpen) s.activeTab = front;
  });
  saveTabs();
  if (!quiet) render();
}
// Closed by its button, the tab that takes its place in the strip takes the
// focus: its own close button, else the tab itself.
on.closeTab = (key) => {
  const at = state.openTabs.indexOf(key);
  if (at < 0) return;
  afterDraw(() => {
    const now = document.activeElement;
    if (now && now !== document.body) return;
    const next = state.openTabs[at] || state.openTabs[at - 1];
    const tab = next && Array.from(document.querySelectorAll("#app .tab-strip .tab-button")).find((b) => b.dataset.tabKey === next);
    const target = tab && [tab.parentElement.querySelector(".tab-close"), tab].find((b) => OrvaneRender.focusable(b));
    if (target) target.focus({ preventScroll: true });
    else OrvaneRender.returnFocus(null);
  });
  closeTab(key, false);
};

// The strip's arrows show only while its tabs overflow; the markup reads
// the last measure, so a redraw does not hide them for a frame.
const SCROLL_STEP_PX = 160;
let overflows = false;
let shownKey = null;

function tabList() { return document.querySelector("#app .tab-strip .tab-list"); }

// Brings the tab in front into the strip's view, without moving the page.
function revealActiveTab(list) {
  const tab = list.querySelector(".tab.is-active");
  if (tab) reveal(list, tab);
}

// The list's box ends where the arrows begin, so a tab scrolled inside it
// is clear of them.
function reveal(list, el) {
  const box = list.getBoundingClientRect();
  const r = el.getBoundingClientRect();
  // Whole pixels past the edge, so a tab's fraction of a pixel is not left hidden.
  if (r.left < box.left) list.scrollLeft -= Math.ceil(box.left - r.left);
  else if (r.right > box.right) list.scrollLeft += Math.ceil(r.right - box.right);
}

// A tab reached with the keyboard is scrolled into the strip's view like
// the one in front: the tab whole, or at least the control with the focus.
function revealFocusedTab(e) {
  const list = tabList();
  const tab = list && e.target && e.target.closest ? e.target.closest(".tab") : null;
  if (!tab || !list.contains(tab)) return;
  reveal(list, tab);
  reveal(list, e.target);
}

// After a redraw, a resize or the pane's change of width: the arrows
// measured again; the tab in front is scrolled to when it changed or the
// room did, and a strip the user scrolled is otherwise left where it is.
function syncTabStrip(roomChanged) {
  const list = tabList();
  if (!list) return;
  const now = list.scrollWidth > list.clientWidth + 1;
  if (now !== overflows) {
    overflows = now;
    for (const b of document.querySelectorAll("#app .tab-scroll")) b.hidden = !now;
  }
  const key = state.activeTab === "tasks" ? activeTabKey() : "settings";
  if (roomChanged || key !== shownKey) revealActiveTab(list);
  shownKey = key;
}

on.scrollTabStrip = function (way) {
  const list = tabList();
  if (!list) return;
  const rtl = getComputedStyle(list).direction === "rtl";
  const step = (way === "back" ? -1 : 1) * (rtl ? -1 : 1) * SCROLL_STEP_PX;
  const reduced = window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches;
  list.scrollBy({ left: step, behavior: reduced ? "auto" : "smooth" });
};

window.addEventListener("resize", () => syncTabStrip(true));
document.addEventListener("focusin", revealFocusedTab);
document.addEventListener("transitionend", (e) => {
  if (e.target && e.target.id === "nav-pane" && (e.propertyName === "inline-size" || e.propertyName === "width")) syncTabStrip(true);
});

function focusViewTitle() {
  const title = document.getElementById("view-title");
  if (title) title.focus({ preventScroll: true });
}

on.handleSearchInput = function (value) {
  const shown = Boolean(state.searchQuery.trim());
  const quiet = !redrawPending();
  change((s) => { s.searchQuery = String(value); });
  // While nothing else waits the results are drawn at once, alone. The
  // sidebar, tabs and dock read the query only as set or not: a search just
  // begun brings them along once its results are on screen.
  if (quiet && state.searchQuery.trim() && OrvaneRender.renderSearch()) {
    if (!shown) OrvaneRender.renderAroundSearchAfterPaint();
    return;
  }
  render();
};
on.clearSearch = function () {
  change((s) => { s.searchQuery = ""; }, () => {
    const box = document.getElementById("top-nav-search-input");
    if (box) box.focus();
  });
  render();
};
on.openSearchField = function () {
  const box = document.getElementById("top-nav-search-input");
  if (box) { box.focus(); box.select(); }
};
on.toggleCompleted = () => change((s) => { s.completedOpen = !s.completedOpen; });
on.toggleSuggested = () => change((s) => { s.suggestedOpen = !s.suggestedOpen; });
on.toggleSuggestedAll = () => change((s) => { s.suggestedAll = !s.suggestedAll; });
on.hideSuggestedToday = function () {
  suggestedHiddenOn = today();
  Prefs.write("orvane-suggested-hidden", today());
  change((s) => { s.suggestedOpen = false; });
  render();
};

export const OrvaneTabs = Object.freeze({ suggestedHiddenOn: () => suggestedHiddenOn, activeTabKey, saveTabs, restoreTabs, showTab, openTab, closeTab, focusViewTitle, dropMissingTaskTabs, syncTabStrip, tabStripOverflows: () => overflows });

for (const name of ["saveTabs", "dropMissingTaskTabs", "closeTab", "activeTabKey", "suggestedHiddenOn", "syncTabStrip", "tabStripOverflows"]) provide(name, (...a) => OrvaneTabs[name](...a));
OrvaneActions.register(on);
