// The search's folded texts made while the page is idle once its tasks have
// loaded, a slice at a time between frames, so that the first keystroke in
// search finds them ready instead of folding every task there and then.
// Page thread only.
import { OrvaneApp } from "./app.js";
import { OrvaneClock } from "./clock.js";
import { OrvaneRules } from "./rules.js";

// After the first screen has settled; then small slices with room between
// them for input and frames.
const START_MS = 1500;
const SLICE = 2000;
const PAUSE_MS = 20;

function warm() {
  const { state, bridge, tasks: store } = OrvaneApp;
  let tasks = null;
  let at = 0;
  const step = () => {
    // The lock drops these copies; a search under way makes its own.
    if (bridge.uiLocked || state.searchQuery) return;
    if (tasks !== state.tasks) { tasks = state.tasks; at = 0; }
    at = OrvaneRules.prepareSearch(tasks, at, SLICE, store.revision());
    if (at < tasks.length) OrvaneClock.after(PAUSE_MS, step);
  };
  OrvaneClock.after(START_MS, step);
}

OrvaneApp.loader.whenDataLoaded().then(warm);
