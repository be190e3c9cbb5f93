// The main page's state record and the one way to change it: `change(fn)`
// lets fn write the record and asks for one redraw in the coming frame,
// however many changes come before it. The views read the record and
// write nothing; the drawer is the render module's, given by `drawWith`.
import { OrvanePrefs as Prefs } from "./prefs.js";

export const state = {
  currentHorizon: "today", currentList: null, currentTask: null, selectedTaskId: null, searchQuery: "",
  activeTab: "tasks", openTabs: Prefs.read("orvane-tabs"), navPaneCollapsed: Prefs.read("orvane-nav-pane") === "collapsed", navGroups: Prefs.read("orvane-nav-groups"), sync: null, settingsTabOpen: false, listModal: null, listGroups: [],
  completedOpen: false, suggestedOpen: false, suggestedAll: false, stepDrafts: {}, finishing: {}, toast: null, placementNote: null,
  duplicateLists: [], calendar_blocks: [], calendar_blocks_ahead: [], calendar_block_count: 0, estimatePace: null,
  absence_detected: false, absenceDays: null, firstLaunch: false, missedReminders: [],
  settings: { ai_provider: "heuristic", daily_capacity_minutes: 330, sound_enabled: true, user_display_name: "You" },
  brainDumpText: "", tasks: [], lists: [], listsLoaded: false,
};

// The record as the page starts, for the app lock to put back: what the
// user wrote or opened goes, the look of the window stays.
const KEPT_THROUGH_LOCK = ["navPaneCollapsed", "navGroups", "themeMode", "theme", "activeView", "windowsFocus", "completedOpen"];
const pristine = JSON.stringify(Object.assign({}, state, { tasks: [], lists: [], openTabs: [], brainDumpText: "" }));
export function resetState() {
  const fresh = JSON.parse(pristine);
  for (const key of Object.keys(fresh)) if (!KEPT_THROUGH_LOCK.includes(key)) state[key] = fresh[key];
}

let draw = () => undefined;
let frame = null;
// A hidden window paints no frames, so a timer stands in for a frame that
// does not come.
const LATE_FRAME_MS = 250;

export function drawWith(fn) { draw = fn; }

export function redrawSoon() {
  if (frame !== null) return;
  let done = false;
  const go = () => { if (done) return; done = true; frame = null; draw(); };
  frame = requestAnimationFrame(go);
  setTimeout(go, LATE_FRAME_MS);
}

// A redraw that happens now (the page's own, and its tests') drops the
// pending one.
export function drawnNow() {
  if (frame !== null) { cancelAnimationFrame(frame); frame = null; }
}

export function change(fn) {
  fn(state);
  redrawSoon();
}
