// Keyboard shortcuts, and the web view's hygiene: no browser keys, zoom or
// context menu outside text fields, and page errors reported.
(function () {
  "use strict";
  const { R, STRAY_TYPING_MS, state, bridge } = window.OrvaneApp;
  const typing = window.OrvaneRender.typing;
  const render = (...a) => window.OrvaneRender.render(...a);
  const focusable = (...a) => window.OrvaneRender.focusable(...a);
  const isTextField = (...a) => window.OrvaneRender.isTextField(...a);

  function focusAddBar() {
    state.activeTab = "tasks";
    if (state.currentTask) state.currentTask = null;
    render();
    const box = document.getElementById("add-bar-input");
    if (box) box.focus();
  }

  function dialogOpen() {
    return Boolean(document.querySelector("#app [role=dialog], #vault-view, #kit-view, .account-screen, #passcode-dialog-host"));
  }

  window.addEventListener("keydown", (e) => {
    const ctrl = e.ctrlKey || e.metaKey;
    const k = e.key;
    const inField = isTextField(e.target);
    const browserKey = k === "F5" || k === "BrowserRefresh" || k === "BrowserBack" || k === "BrowserForward"
      || (ctrl && (k === "r" || k === "R" || k === "p" || k === "P" || ["+", "=", "-", "_", "0"].includes(k)))
      || (ctrl && ["NumpadAdd", "NumpadSubtract", "Numpad0"].includes(e.code))
      || (e.altKey && !inField && (k === "ArrowLeft" || k === "ArrowRight"));
    if (browserKey) { e.preventDefault(); e.stopImmediatePropagation(); }
  }, true);

  window.addEventListener("keydown", (e) => {
    if (window.OrvaneShared.isComposingKey(e) || e.defaultPrevented) return;
    const ctrl = e.ctrlKey || e.metaKey;
    const k = e.key;
    const inField = isTextField(e.target);
    const nowhere = !document.activeElement || document.activeElement === document.body;
    if (inField && (k === "Enter" || k === "Escape" || ctrl)) typing.doneWithField = true;
    if (nowhere && Date.now() < typing.strayUntil && !ctrl && !e.altKey && (k.length === 1 || k === "Backspace" || k === "Delete")) {
      typing.strayUntil = Date.now() + STRAY_TYPING_MS;
      e.preventDefault();
      return;
    }
    const full = Boolean(document.querySelector("#vault-view, #kit-view, .account-screen"));
    if (ctrl && !e.shiftKey && !e.altKey && (k === "n" || k === "N")) { e.preventDefault(); if (!dialogOpen()) focusAddBar(); return; }
    if (ctrl && !e.shiftKey && !e.altKey && (k === "z" || k === "Z") && !inField) {
      if (full) return;
      if (state.toast && state.toast.action) { e.preventDefault(); window.runToastAction(); return; }
      if (!dialogOpen() && state.placementNote) { e.preventDefault(); window.undoPlacement(); }
      return;
    }
    if (k === "Delete" && !ctrl && !e.altKey && !inField && !dialogOpen()) {
      const row = document.activeElement && document.activeElement.closest && document.activeElement.closest(".task-row");
      const id = row ? row.dataset.taskId : state.selectedTaskId;
      if (id) { e.preventDefault(); window.deleteTask(id); }
      return;
    }
    if (ctrl && (k === "f" || k === "F" || k === "k" || k === "K")) { e.preventDefault(); if (!dialogOpen()) window.openSearchField(); return; }
    if (ctrl && (k === "b" || k === "B")) { e.preventDefault(); if (!dialogOpen()) window.toggleNavDrawer(); return; }
    if (k === "Tab" && dialogOpen() && !full) {
      const dialog = document.querySelector("#app [role=dialog]");
      const items = dialog ? Array.from(dialog.querySelectorAll("button,input,select,textarea")).filter((x) => focusable(x)) : [];
      if (items.length) {
        const at = items.indexOf(document.activeElement);
        if (e.shiftKey && at <= 0) { e.preventDefault(); items[items.length - 1].focus(); }
        else if (!e.shiftKey && at === items.length - 1) { e.preventDefault(); items[0].focus(); }
      }
      return;
    }
    if (k === "Escape") {
      if (full) return;
      if (state.listModal) { e.preventDefault(); window.closeListModal(); return; }
      if (state.searchQuery) { e.preventDefault(); window.clearSearch(); return; }
      if (state.selectedTaskId) { e.preventDefault(); state.selectedTaskId = null; render(); return; }
      return;
    }
    if (k === "/" && !inField && !ctrl && !dialogOpen()) { e.preventDefault(); window.openSearchField(); return; }
    if (/^[1-5]$/.test(k) && !e.altKey && !e.shiftKey && !dialogOpen() && (ctrl || !inField)) {
      e.preventDefault();
      window.selectHorizon(R.HORIZONS[Number(k) - 1]);
    }
  });

  document.addEventListener("contextmenu", (e) => { if (!isTextField(e.target)) e.preventDefault(); });
  window.addEventListener("wheel", (e) => { if (e.ctrlKey) e.preventDefault(); }, { passive: false });
  window.addEventListener("error", (e) => bridge.reportPageError("uncaught", e.error || e.message));
  window.addEventListener("unhandledrejection", (e) => bridge.reportPageError("rejection", e.reason));

  window.OrvaneKeyboard = Object.freeze({ focusAddBar, dialogOpen });
})();
