// Tabs and navigation: the open tabs and the one shown (kept across
// starts), the horizon and list choices, search and the navigation pane.
// Page thread only.
import { OrvaneApp, provide } from "./app.js";
import { OrvaneRender } from "./render.js";
import { OrvaneActions } from "./actions.js";

// The handlers this file gives the markup, registered at its end.
const on = {};

const { R, Prefs, state, today, change } = OrvaneApp;
const render = (...a) => OrvaneRender.render(...a);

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
  })() : active;
  if (activeSaved) Prefs.write("orvane-active-tab", activeSaved); else Prefs.remove("orvane-active-tab");
}

function putTab(key) {
  const [kind, ...rest] = key.split(":");
  const id = rest.join(":");
  if (kind === "task") state.currentTask = id;
  else if (kind === "list") { state.currentTask = null; state.currentList = id; }
  else { state.currentTask = null; state.currentList = null; state.currentHorizon = id; }
  state.selectedTaskId = null;
  state.activeTab = "tasks";
}

function showTab(key) {
  putTab(key);
  saveTabs();
}

// The tabs as stored, showing the one that was in front; nothing is
// written back until the lists are known (a list tab is stored by id).
function restoreTabs() {
  state.openTabs = Prefs.read("orvane-tabs");
  const active = Prefs.read("orvane-active-tab");
  if (active && state.openTabs.includes(active)) putTab(active);
}
restoreTabs();

function openTab(key) {
  if (!state.openTabs.includes(key)) state.openTabs.push(key);
  showTab(key);
}

on.selectHorizon = function (h) {
  if (!R.HORIZONS.includes(h)) return;
  state.searchQuery = "";
  openTab("horizon:" + h);
  render();
  focusViewTitle();
};
on.selectList = function (name) {
  state.searchQuery = "";
  openTab("list:" + name);
  render();
  focusViewTitle();
};
on.goHome = () => window.selectHorizon("today");
// A task's own tab goes right after the view it was opened from (at the
// end while Settings is in front); from the side pane the focus follows.
on.openTaskTab = function (id) {
  if (!state.tasks.some((x) => x.id === id)) return;
  const fromPane = state.selectedTaskId === id && state.activeTab === "tasks";
  const key = "task:" + id;
  if (!state.openTabs.includes(key)) {
    const at = state.activeTab === "tasks" ? state.openTabs.indexOf(activeTabKey()) : -1;
    state.openTabs.splice(at < 0 ? state.openTabs.length : at + 1, 0, key);
  }
  showTab(key);
  render();
  if (fromPane) focusViewTitle();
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
  state.openTabs.splice(at, 1);
  if (wasActive) {
    const next = state.openTabs[at] || state.openTabs[at - 1];
    if (next) showTab(next); else { state.openTabs = ["horizon:today"]; showTab("horizon:today"); }
  }
  saveTabs();
  if (!quiet) render();
}
on.closeTab = (key) => closeTab(key, false);

function focusViewTitle() {
  const title = document.getElementById("view-title");
  if (title) title.focus({ preventScroll: true });
}

on.handleSearchInput = function (value) {
  state.searchQuery = String(value);
  render();
};
on.clearSearch = function () {
  state.searchQuery = "";
  render();
  const box = document.getElementById("top-nav-search-input");
  if (box) box.focus();
};
on.openSearchField = function () {
  const box = document.getElementById("top-nav-search-input");
  if (box) { box.focus(); box.select(); }
};
function setNavPaneOpen(open) {
  state.navPaneCollapsed = !open;
  Prefs.write("orvane-nav-pane", open ? "open" : "collapsed");
  render();
}
// The pane button that was pressed is redrawn away, so the focus goes to the other one.
on.toggleNavDrawer = function () {
  const hadFocus = document.activeElement && document.activeElement.classList.contains("pane-button");
  setNavPaneOpen(state.navPaneCollapsed);
  const next = document.getElementById(state.navPaneCollapsed ? "top-pane-button" : "nav-pane-button");
  if (hadFocus && next) next.focus();
};
on.closeNavDrawer = function () { if (!state.navPaneCollapsed) setNavPaneOpen(false); };
// A group folds and unfolds; on the closed pane it opens the pane with the group unfolded.
on.toggleNavGroup = function (key) {
  const groups = Object.assign({}, state.navGroups || {});
  const opening = state.navPaneCollapsed;
  groups[key] = opening ? true : groups[key] === false;
  state.navGroups = groups;
  Prefs.write("orvane-nav-groups", groups);
  if (opening) setNavPaneOpen(true); else render();
};
on.setActiveView = function () {
  state.searchQuery = "";
  render();
};
on.toggleCompleted = () => change((s) => { s.completedOpen = !s.completedOpen; });
on.toggleSuggested = () => change((s) => { s.suggestedOpen = !s.suggestedOpen; });
on.toggleSuggestedAll = () => change((s) => { s.suggestedAll = !s.suggestedAll; });
on.hideSuggestedToday = function () {
  suggestedHiddenOn = today();
  Prefs.write("orvane-suggested-hidden", today());
  state.suggestedOpen = false;
  render();
};

export const OrvaneTabs = Object.freeze({ suggestedHiddenOn: () => suggestedHiddenOn, activeTabKey, saveTabs, restoreTabs, showTab, openTab, closeTab, focusViewTitle, dropMissingTaskTabs });

for (const name of ["saveTabs", "dropMissingTaskTabs", "closeTab", "activeTabKey", "suggestedHiddenOn"]) provide(name, (...a) => OrvaneTabs[name](...a));
OrvaneActions.register(on);
