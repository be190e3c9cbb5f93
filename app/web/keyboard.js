// Keyboard shortcuts, and the web view's hygiene: no browser keys, zoom or
// context menu outside text fields, and page errors reported.
import { OrvaneApp } from "./app.js";
import { OrvaneListGroups } from "./list-groups.js";
import { OrvaneNavDrawer } from "./nav-drawer.js";
import { OrvaneNavLayout } from "./nav-layout.js";
import { OrvaneRender } from "./render.js";
import { OrvaneShared } from "./shared.js";

const { R, STRAY_TYPING_MS, state, change, handle, afterDraw, bridge } = OrvaneApp;
const typing = OrvaneRender.typing;
const focusable = (...a) => OrvaneRender.focusable(...a);
const isTextField = (...a) => OrvaneRender.isTextField(...a);

function focusAddBar() {
  handle(() => {
    change((s) => {
      s.activeTab = "tasks";
      if (s.currentTask) s.currentTask = null;
    }, () => {
      const box = document.getElementById("add-bar-input");
      if (box) box.focus();
    });
    OrvaneRender.redraw();
  });
}

// The search box sits on the tasks page.
function revealSearch() {
  if (state.activeTab !== "tasks") handle(() => { state.activeTab = "tasks"; OrvaneRender.redraw(); });
  window.openSearchField();
}

// Dialogs drawn outside the page's render, which the page does not redraw.
const OUTSIDE_DIALOGS = "#passcode-dialog-host, #erase-dialog-host";
const FULL_SCREENS = "#vault-view, #kit-view, .account-screen";

function dialogOpen() {
  return Boolean(document.querySelector(`#app [role=dialog], ${OUTSIDE_DIALOGS}, ${FULL_SCREENS}`));
}

// The details pane shows only over the tasks page.
function paneTaskId() {
  return state.activeTab === "tasks" ? state.selectedTaskId : null;
}

function deletableTask(id) {
  const task = id ? state.tasks.find((x) => x.id === id) : null;
  // A task whose content is hidden has no delete button either.
  return task && !task.redacted ? task.id : null;
}

// The dialog on top and the floating toast: what Tab may reach.
function trapItems() {
  const dialog = document.querySelector(OUTSIDE_DIALOGS) || OrvaneRender.topDialog();
  const toast = document.getElementById("toast-float");
  const pick = (root) => (root ? Array.from(root.querySelectorAll("button,input,select,textarea")).filter((x) => focusable(x)) : []);
  return pick(dialog).concat(pick(toast));
}

// One press closes one thing, in this order: what is open on top of the
// rest first, the page's own panes last. The page has no Add sheet: its
// Add bar never covers the page.
const ESC_ORDER = [
  [() => state.syncRevoke, () => window.syncRevokeClose()],
  [() => state.syncLinkDialog, () => window.syncLinkClose()],
  [() => state.bridgeConfirm, () => window.closeBridgeConfirm()],
  [() => state.eraseDialog, () => window.closeEraseDialog()],
  [() => state.bridgeDialog, () => window.closeBridgeDialog()],
  [() => state.pinSwap, () => window.closePinSwap()],
  [() => state.aiDisclosure, () => window.declineAiDisclosure()],
  [() => state.activeTab === "settings" && state.calendarClear, () => window.closeCalendarClear()],
  [() => state.activeTab === "settings" && state.licences, () => window.closeLicences()],
  [() => state.breakdownModal, () => window.closeBreakdownModal()],
  [() => state.brainDumpModal, () => window.closeBrainDumpModal()],
  [() => state.ritualModal, () => window.closeRitualModal()],
  [() => state.join, () => window.closeJoin()],
  [() => state.shareSheet, () => window.closeShareSheet()],
  [() => state.shareDialog, () => window.closeSharingDialog()],
  [() => state.listModal, () => window.closeListModal()],
  [() => state.importModal, () => window.closeImportModal()],
  [() => state.trimMyDayModal, () => window.closeTrimMyDayModal()],
  [() => OrvaneNavLayout.overlaid(state), () => handle(() => OrvaneNavDrawer.closeDrawerToOpener())],
  [() => state.searchQuery && !state.focusTaskId, () => window.clearSearch()],
  [() => state.focusTaskId, () => window.exitFocusMode()],
  [() => (state.listSelection || []).length, () => handle(() => { OrvaneListGroups.clearListSelection(); OrvaneRender.redraw(); })],
  // A task moved out of the view meanwhile has no row to take the focus back: the fallback does.
  [() => paneTaskId(), () => handle(() => { const id = paneTaskId(); state.selectedTaskId = null; OrvaneRender.redraw(); afterDraw(() => OrvaneRender.returnFocus({ nearRow: id })); })],
];

// An open menu lies over whatever opened it: it closes first, and the
// focus goes back to its button (the browser's own Esc for a pop-over
// would close it too, but only when nothing beneath took the key).
function closeMenu() {
  const menu = Array.from(document.querySelectorAll(".menu-popover")).find((m) => m.matches(":popover-open"));
  if (menu) {
    const button = document.querySelector(`[popovertarget="${CSS.escape(menu.id)}"]`);
    menu.hidePopover();
    if (button && focusable(button)) button.focus({ preventScroll: true });
    return true;
  }
  if (document.getElementById("nav-menu")) { OrvaneListGroups.closeNavMenu(true); return true; }
  return false;
}

function closeOne() {
  if (closeMenu()) return true;
  const open = ESC_ORDER.find(([isOpen]) => isOpen());
  if (!open) return false;
  open[1]();
  return true;
}

// A key that types: one character, Backspace or Delete, without Ctrl or Alt.
const typesText = (e) => !e.ctrlKey && !e.metaKey && !e.altKey && typeof e.key === "string"
  && (e.key.length === 1 || e.key === "Backspace" || e.key === "Delete");

window.addEventListener("keydown", (e) => {
  const ctrl = e.ctrlKey || e.metaKey;
  const k = e.key;
  const inField = isTextField(e.target);
  const browserKey = k === "F5" || k === "BrowserRefresh" || k === "BrowserBack" || k === "BrowserForward"
    || (ctrl && (k === "r" || k === "R" || k === "p" || k === "P" || ["+", "=", "-", "_", "0"].includes(k)))
    || (ctrl && ["NumpadAdd", "NumpadSubtract", "Numpad0"].includes(e.code));
  if (browserKey) { e.preventDefault(); e.stopImmediatePropagation(); return; }
  // Never back or forward, but the page's own Alt+arrow moves still get the key.
  if (e.altKey && !inField && (k === "ArrowLeft" || k === "ArrowRight")) e.preventDefault();
  // Before the field's own handler, which may redraw the field away.
  if (inField && !OrvaneShared.isComposingKey(e)) {
    if (k === "Enter" || k === "Escape" || ctrl) typing.doneWithField = true;
    else if (typesText(e)) typing.doneWithField = false;
  }
}, true);

window.addEventListener("keydown", (e) => {
  if (OrvaneShared.isComposingKey(e) || e.defaultPrevented) return;
  const ctrl = e.ctrlKey || e.metaKey;
  const k = e.key;
  const inField = isTextField(e.target);
  const nowhere = !document.activeElement || document.activeElement === document.body || document.activeElement === typing.parked;
  if (nowhere && Date.now() < typing.strayUntil && typesText(e)) {
    typing.strayUntil = Date.now() + STRAY_TYPING_MS;
    e.preventDefault();
    return;
  }
  const full = Boolean(document.querySelector(FULL_SCREENS));
  if (ctrl && !e.shiftKey && !e.altKey && (k === "n" || k === "N")) { e.preventDefault(); if (!dialogOpen()) focusAddBar(); return; }
  if (ctrl && !e.shiftKey && !e.altKey && (k === "z" || k === "Z") && !inField) {
    if (full) return;
    if (state.toast && state.toast.action) { e.preventDefault(); window.runToastAction(); return; }
    if (!dialogOpen() && state.placementNote) { e.preventDefault(); window.undoPlacement(); }
    return;
  }
  if (k === "Delete" && !ctrl && !e.altKey && !inField && !dialogOpen()) {
    const row = document.activeElement && document.activeElement.closest && document.activeElement.closest(".task-row");
    const id = deletableTask(row ? row.dataset.taskId : paneTaskId());
    if (id) { e.preventDefault(); window.deleteTask(id); }
    return;
  }
  if (ctrl && (k === "f" || k === "F" || k === "k" || k === "K")) { e.preventDefault(); if (!dialogOpen()) revealSearch(); return; }
  if (ctrl && (k === "b" || k === "B")) { e.preventDefault(); if (!dialogOpen()) window.toggleNavDrawer(); return; }
  // Shift+Tab may come as the key "Unidentified" on the Tab key.
  const drawer = OrvaneNavLayout.overlaid(state);
  if ((k === "Tab" || e.code === "Tab") && (dialogOpen() || drawer) && !full) {
    const items = dialogOpen() ? trapItems() : Array.from(document.querySelectorAll("#nav-pane button, #nav-pane input")).filter((x) => focusable(x));
    if (items.length) {
      const at = items.indexOf(document.activeElement);
      if (e.shiftKey && at <= 0) { e.preventDefault(); items[items.length - 1].focus(); }
      else if (!e.shiftKey && (at < 0 || at === items.length - 1)) { e.preventDefault(); items[0].focus(); }
    }
    return;
  }
  if (k === "Escape") {
    // These close themselves.
    if (full || document.querySelector("#passcode-dialog-host")) return;
    if (closeOne()) e.preventDefault();
    return;
  }
  if (k === "/" && !inField && !ctrl && !dialogOpen()) { e.preventDefault(); revealSearch(); return; }
  if (/^[1-5]$/.test(k) && !e.altKey && !e.shiftKey && !dialogOpen() && (ctrl || !inField)) {
    e.preventDefault();
    window.selectHorizon(R.HORIZONS[Number(k) - 1]);
  }
});

document.addEventListener("contextmenu", (e) => { if (!isTextField(e.target)) e.preventDefault(); });
window.addEventListener("wheel", (e) => { if (e.ctrlKey) e.preventDefault(); }, { passive: false });
window.addEventListener("error", (e) => bridge.reportPageError("uncaught", e.error || e.message));
window.addEventListener("unhandledrejection", (e) => bridge.reportPageError("rejection", e.reason));

export const OrvaneKeyboard = Object.freeze({ focusAddBar, dialogOpen, revealSearch });
