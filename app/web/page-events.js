// What the program tells the page: changed tasks, lock and unlock, sync,
// tray actions and quitting, and the save when the window hides.
(function () {
  "use strict";
  const { hostInvoke, state, run, bridge, saver, loader, findTask } = window.OrvaneApp;
  const commitPendingDeletesNow = (...a) => window.OrvaneTaskEdits.commitPendingDeletesNow(...a);
  const focusAddBar = (...a) => window.OrvaneKeyboard.focusAddBar(...a);
  const notePlacement = (...a) => window.OrvaneCaptureBar.notePlacement(...a);
  const enterAppLock = (...a) => window.OrvaneAppLock.enter(...a);
  const leaveAppLock = (...a) => window.OrvaneAppLock.leave(...a);

  bridge.onEvent("tasks-updated", (payload) => {
    if (!run.vaultUnlocked || bridge.uiLocked) return undefined;
    return loader.syncChangesFromBackend().then(() => {
      const id = payload && payload.captured;
      const task = id && findTask(String(id));
      if (task) notePlacement([task], "");
    });
  });
  bridge.onEvent("app-locked", () => enterAppLock());
  bridge.onEvent("sync-state", (payload) => {
    if (payload && typeof payload === "object") state.sync = payload;
  });
  bridge.onEvent("app-unlocked", () => leaveAppLock());
  bridge.onEvent("app-action", (action) => {
    if (action === "new_task" || action === "new-task") focusAddBar();
    else if (action === "new_list" || action === "new-list") window.openCreateListModal();
    else if (action === "today") window.selectHorizon("today");
  });
  bridge.onEvent("app-quitting", () => saver.flushDebouncedSaves()
    .then(() => commitPendingDeletesNow())
    .then(() => saver.flushUnsaved())
    .catch(() => undefined)
    .then(() => hostInvoke("flush_done")));

  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") saver.flushDebouncedSaves().then(() => commitPendingDeletesNow());
  });

  window.OrvanePageEvents = Object.freeze({});
})();
