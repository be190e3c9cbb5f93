// What the program tells the page: changed tasks, lock and unlock, sync,
// tray actions and quitting, and the save when the window hides.
import { OrvaneApp, ask, provide } from "./app.js";
import { OrvaneCaptureBar } from "./capture-bar.js";
import { OrvaneKeyboard } from "./keyboard.js";
import { OrvaneSyncHeard } from "./sync-heard.js";
import { OrvaneTaskEdits } from "./task-edits.js";

const { hostInvoke, state, change, run, bridge, saver, loader, findTask } = OrvaneApp;
const commitPendingDeletesNow = (...a) => OrvaneTaskEdits.commitPendingDeletesNow(...a);
const focusAddBar = (...a) => OrvaneKeyboard.focusAddBar(...a);
const notePlacement = (...a) => OrvaneCaptureBar.notePlacement(...a);
const enterAppLock = () => ask("enterLock");
const leaveAppLock = () => ask("leaveLock");

bridge.onEvent("tasks-updated", (payload) => {
  if (!run.vaultUnlocked || bridge.uiLocked) return undefined;
  // The Add bar's own capture is on the page from its answer already.
  const read = OrvaneCaptureBar.capturedHere(payload && payload.captured)
    .then((here) => (here ? undefined : loader.syncChangesFromBackend()));
  return read.then(() => {
    ask("loadConflicts");
    ask("shareReloadSoon");
    const id = payload && payload.captured;
    const task = id && findTask(String(id));
    if (!task) return;
    // The Add bar's own capture has its note already, with the text its Undo gives back.
    const noted = state.placementNote && state.placementNote.ids.includes(task.id);
    if (!noted) notePlacement([task], "");
    if (Array.isArray(payload.spelling) && payload.spelling.length) {
      OrvaneCaptureBar.noteSpellingFixes(task.id, typeof payload.title === "string" ? payload.title : task.title, payload.capture, payload.spelling);
    }
  });
});
bridge.onEvent("app-locked", () => { flushEverythingNow(); enterAppLock(); });
bridge.onEvent("sync-state", (payload) => {
  if (!payload || typeof payload !== "object") return;
  const was = state.sync;
  OrvaneSyncHeard.event(payload);
  ask("syncStateHeard", payload, was);
  // A sync turn may have brought a join or a leave without changing the
  // state's word, so every one asks (at most every few seconds).
  ask("shareReloadSoon");
});
bridge.onEvent("app-unlocked", () => leaveAppLock());
bridge.onEvent("app-action", (action) => {
  // The links' module runs actions once the page is ready for them.
  if (ask("openAction", action)) return;
  if (action === "new_task" || action === "new-task") focusAddBar();
  else if (action === "new_list" || action === "new-list") window.openCreateListModal();
  else if (action === "today") window.selectHorizon("today");
});
// Everything typed and not yet written goes at once: edits still waiting
// out their pause, deletes waiting out their Undo, what screen files
// register (drafts, settings, date boxes), then the queue of tasks not yet
// saved while the vault is open and the lock off. Failures are only logged:
// what could not be sent stays queued for the next try.
const flushers = [];
function addFlusher(flush) { flushers.push(flush); }

function flushEverythingNow() {
  const attempt = (step) => {
    try { return Promise.resolve(step()).catch((e) => { window.console.warn("A save before leaving failed:", e); }); } catch (e) {
      window.console.warn("A save before leaving failed:", e);
      return Promise.resolve();
    }
  };
  // A screen's own drafts (a date typed into a box) become saves before the waiting edits go.
  const first = flushers.concat([() => saver.flushDebouncedSaves(), () => commitPendingDeletesNow()]).map(attempt);
  return Promise.all(first).then(() => attempt(() => (run.vaultUnlocked && !bridge.uiLocked ? saver.flushUnsaved() : undefined)));
}

// The program waits for flush_done before it exits, so it is sent whether the flush worked or not.
bridge.onEvent("app-quitting", () => flushEverythingNow().then(() => hostInvoke("flush_done")).catch(() => undefined));
document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") flushEverythingNow(); });
window.addEventListener("pagehide", () => { flushEverythingNow(); });

export const OrvanePageEvents = Object.freeze({ flushEverythingNow, addFlusher });

provide("flushEverythingNow", () => OrvanePageEvents.flushEverythingNow());
