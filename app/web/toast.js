// The toast: one message at a time, with an optional Undo, docked under the
// page or floating over an open dialog. Page thread only.
import { OrvaneApp, provide } from "./app.js";
import { OrvaneRender } from "./render.js";
import { OrvaneActions } from "./actions.js";
import { t } from "./i18n.js";

// The handlers this file gives the markup, registered at its end.
const on = {};

const { TOAST_MS, state, change, bridge, views } = OrvaneApp;
const renderSoon = (...a) => OrvaneRender.renderSoon(...a);
const focusSnapshot = (...a) => OrvaneRender.focusSnapshot(...a);
const returnFocus = (...a) => OrvaneRender.returnFocus(...a);
const announce = (...a) => OrvaneRender.announce(...a);

let toastTimer = null;
function showToast(message, actionLabel, action) {
  if (bridge.uiLocked) return;
  if (toastTimer !== null) clearTimeout(toastTimer);
  const focused = document.activeElement;
  const inToast = focused && focused.closest && focused.closest(".toast");
  change((s) => {
    s.toast = {
      // Shown as text: a name in it keeps its isolation.
      message: String(message), actionLabel: actionLabel ? String(actionLabel) : null, action: action || null,
      returnTo: inToast && s.toast ? s.toast.returnTo : focusSnapshot(),
    };
  });
  toastTimer = setTimeout(() => { toastTimer = null; change((s) => { s.toast = null; }); refreshToast(); }, TOAST_MS);
  announce(action ? t("toast-undo-announce", { message }) : message);
  refreshToast();
}

function refreshToast() {
  const dock = document.getElementById("toast-dock");
  const float = document.getElementById("toast-float");
  if (!dock || !float) { renderSoon(); return; }
  const docked = !document.querySelector("#app [role=dialog]");
  dock.innerHTML = docked ? views.renderToast() : "";
  float.innerHTML = docked ? "" : views.renderToast();
}

on.dismissToast = function () {
  const toast = state.toast;
  const wasInside = document.activeElement && document.activeElement.closest && document.activeElement.closest(".toast");
  if (toastTimer !== null) clearTimeout(toastTimer);
  toastTimer = null;
  change((s) => { s.toast = null; });
  refreshToast();
  if (wasInside && toast) returnFocus(toast.returnTo);
};
on.runToastAction = function () {
  const toast = state.toast;
  if (!toast) return;
  window.dismissToast();
  if (toast.action) toast.action();
};

export const OrvaneToast = Object.freeze({ showToast, refreshToast });

provide("showToast", (text) => OrvaneToast.showToast(text));
OrvaneActions.register(on);
