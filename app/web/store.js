// The main page's state record and the one way to change it: `change(fn)`
// lets fn write the record and asks for one redraw in the coming frame,
// however many changes come before it. `change(fn, after)` and
// `afterDraw(after)` run `after` once, right after that redraw, in the order
// given: where a handler moves focus to, scrolls to or measures what it drew.
// The views read the record and write nothing; the drawer is the render
// module's, given by `drawWith`.
//
// A page that sets `ORVANE_STRICT_STORE` before this module loads (the
// tests) gets a guarded record: a write to it outside `change` throws, and a
// write deeper in it (a task's field, a list's member) outside `change` is
// found at the next change or draw, which then throws.
import { OrvanePrefs as Prefs } from "./prefs.js";

const record = {
  currentHorizon: "today", currentList: null, currentTask: null, selectedTaskId: null, searchQuery: "",
  activeTab: "tasks", openTabs: Prefs.read("orvane-tabs"), navPaneCollapsed: Prefs.read("orvane-nav-pane") === "collapsed", navDrawerOpen: false, navGroups: Prefs.read("orvane-nav-groups"), sync: null, settingsTabOpen: false, listModal: null, listGroups: [],
  completedOpen: false, suggestedOpen: false, suggestedAll: false, stepDrafts: {}, finishing: {}, toast: null, placementNote: null,
  duplicateLists: [], calendar_blocks: [], calendar_blocks_ahead: [], calendar_block_count: 0, estimatePace: null,
  activeView: "list", listSelection: [], listSelectionAnchor: null, calendarMode: "week", calendarAnchor: "", calendarTrayOpen: false,
  absence_detected: false, absenceDays: null, firstLaunch: false, missedReminders: [],
  settings: { ai_provider: "heuristic", daily_capacity_minutes: 330, sound_enabled: true, user_display_name: "You" },
  brainDumpText: "", tasks: [], lists: [], listsLoaded: false, whenDrafts: {},
};

const strict = globalThis.ORVANE_STRICT_STORE === true;
let changing = 0;
let seen = null;

function outside(what) {
  return new Error(`the page's state was written outside change(): ${what}`);
}

// What the record held when the last change ended, to find a write made
// deeper in it since.
function remember() { if (strict) seen = JSON.stringify(record); }
function checkUntouched(when) {
  if (!strict || seen === null || changing) return;
  const now = JSON.stringify(record);
  if (now === seen) return;
  const before = JSON.parse(seen);
  const after = JSON.parse(now);
  const keys = Object.keys(after).filter((k) => JSON.stringify(before[k]) !== JSON.stringify(after[k]));
  seen = now;
  throw outside(`${keys.join(", ")} (found ${when})`);
}

export const state = strict
  ? new Proxy(record, {
    set(target, key, value) {
      if (!changing) throw outside(String(key));
      target[key] = value;
      return true;
    },
    deleteProperty(target, key) {
      if (!changing) throw outside(String(key));
      delete target[key];
      return true;
    },
    defineProperty(target, key, desc) {
      if (!changing) throw outside(String(key));
      return Reflect.defineProperty(target, key, desc);
    },
  })
  : record;

// The record as the page starts, for the app lock to put back: what the
// user wrote or opened goes, the look of the window stays.
const KEPT_THROUGH_LOCK = ["navPaneCollapsed", "navGroups", "themeMode", "theme", "activeView", "windowsFocus", "completedOpen"];
const pristine = JSON.stringify(Object.assign({}, record, { tasks: [], lists: [], openTabs: [], brainDumpText: "" }));
export function resetState() {
  change((s) => {
    const fresh = JSON.parse(pristine);
    for (const key of Object.keys(fresh)) if (!KEPT_THROUGH_LOCK.includes(key)) s[key] = fresh[key];
  });
}

let draw = () => undefined;
let drawAnyway = () => undefined;
let forced = false;
let frame = null;
let lateTimer = null;
let afters = [];
// A hidden window paints no frames, so a timer stands in for a frame that
// does not come.
const LATE_FRAME_MS = 250;

// `fn` draws unless the drawer holds off (while a field is typed in);
// `anyway` draws in any case, for a redraw a handler asked for by name.
export function drawWith(fn, anyway) { draw = fn; drawAnyway = anyway || fn; }

function drawPending() {
  const f = forced;
  forced = false;
  if (f) drawAnyway(); else draw();
}

export function redrawSoon(force) {
  if (force) forced = true;
  if (frame !== null) return;
  const go = () => { if (frame === null) return; frame = null; clearTimeout(lateTimer); drawPending(); };
  frame = requestAnimationFrame(go);
  lateTimer = setTimeout(go, LATE_FRAME_MS);
}

// The drawer calls this as it draws: the pending frame is dropped (this
// draw shows what it would have), a write made since the last change is
// found, and after the draw `done` runs what waited for it.
export function drawing() {
  if (frame !== null) { cancelAnimationFrame(frame); clearTimeout(lateTimer); frame = null; }
  forced = false;
  checkUntouched("before a draw");
  return function done() {
    checkUntouched("after a draw");
    const waiting = afters;
    afters = [];
    for (const fn of waiting) fn();
  };
}

// Whether a change is waiting for the coming frame's redraw.
export function redrawPending() { return frame !== null; }

// For tests that look at the page in the same turn: the pending redraw
// happens now.
export function drawNow() { draw(); }

export function afterDraw(fn) {
  afters.push(fn);
  redrawSoon();
}

// A handler of the user's (a click, a key, a typed character) may write the
// record as it runs. What it asks to redraw by name is drawn as it returns,
// so the page the event leaves is on screen before the next event (once,
// though it calls other handlers); its changes are drawn in the next frame;
// a handler that asks for nothing draws nothing.
export function handle(fn) {
  checkUntouched("at the next change");
  const outer = changing === 0;
  changing += 1;
  let value;
  try {
    value = fn(state);
  } finally {
    changing -= 1;
    if (!changing) remember();
  }
  if (outer && forced && frame !== null) { cancelAnimationFrame(frame); clearTimeout(lateTimer); frame = null; drawPending(); }
  return value;
}

// fn as a function that runs as one change: for an answer's callback.
export function asChange(fn) {
  return (...args) => change(() => fn(...args));
}

export function change(fn, after) {
  checkUntouched("at the next change");
  changing += 1;
  try {
    return fn(state);
  } finally {
    changing -= 1;
    if (!changing) remember();
    if (after) afters.push(after);
    redrawSoon();
  }
}
remember();
