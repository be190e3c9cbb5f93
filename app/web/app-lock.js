// The page's side of the app lock: what it drops and keeps when the program
// locks, and the reload when it unlocks. The lock screen is drawn elsewhere.
(function () {
  "use strict";
  const { state, bridge, saver, loader } = window.OrvaneApp;
  const render = (...a) => window.OrvaneRender.render(...a);

  function enterAppLock() {
    if (bridge.uiLocked) return;
    bridge.setLocked(true);
    loader.resetLoadLatches();
    loader.resetDataLoaded();
    saver.dropInFlight();
    state.toast = null;
    state.placementNote = null;
    const app = document.getElementById("app");
    if (app) { app.innerHTML = ""; app.setAttribute("inert", ""); }
  }
  function dropPrivateState() {
    if (!bridge.uiLocked) return;
    state.tasks = [];
    state.stepDrafts = {};
    state.selectedTaskId = null;
    if (window.OrvaneTaskPane) window.OrvaneTaskPane.clearWhenBoxes();
  }
  function leaveAppLock() {
    if (!bridge.uiLocked) return;
    bridge.setLocked(false);
    const app = document.getElementById("app");
    if (app) app.removeAttribute("inert");
    loader.syncFromBackend().then(() => render());
  }

  window.OrvaneAppLock = Object.freeze({ enter: enterAppLock, leave: leaveAppLock, dropPrivate: dropPrivateState });
})();
