// The quick-add window: one line to type a task in, its live preview, Enter
// to save and close, Shift+Enter to save and type the next, Esc to close.
// Under the app lock capture is write-only and shows none of the user's data.
import "./boot.js";
import "./icons.js";
import "./commands.js";
import { OrvaneBridge } from "./bridge.js";
import { OrvaneCapture } from "./capture-preview.js";
import { I18n, plain, t } from "./i18n.js";
import { OrvaneShared, esc } from "./shared.js";
import { OrvaneActions } from "./actions.js";

// The handlers this file gives the markup, registered at its end.
const on = {};

const ipc = window.__ORVANE_IPC__;
const invoke = ipc ? I18n.wrapInvoke(ipc.invoke) : (cmd) => Promise.reject(new Error(cmd + " needs the desktop application"));
const B = OrvaneBridge;
const C = OrvaneCapture;

let locked = false;
let saving = false;
let reloadWanted = false;
let message = null;

const main = document.getElementById("quick-add");
main.innerHTML =
  `<form id="qc-form" class="qc-form" data-drag-region="1" data-on-submit="event.preventDefault(); handleQuickAdd(false)">` +
  `<div class="qc-row"><input id="qc-input" class="text-box" dir="auto" spellcheck="false" autocomplete="off" ` +
  `data-on-input="handleQuickAddInput(this.value)" data-on-keydown="handleQuickAddKeydown(event)">` +
  `<button type="submit" class="button accent" id="qc-add"></button></div>` +
  `<div id="qc-status" class="qc-status" aria-live="polite"></div>` +
  `<p class="qc-keys" id="qc-keys"></p></form>`;
const input = document.getElementById("qc-input");
const status = document.getElementById("qc-status");

const capture = C.createController({
  invoke: (cmd, args) => invoke(cmd, args),
  view: () => null,
  onChange: () => drawStatus(),
});
C.active = capture;

function drawStatus() {
  const st = capture.state;
  if (st.draft) locked = st.draft.locked === true;
  const preview = st.draft ? C.renderPreview(st.draft, { summary: false, ns: "OrvaneCapture.active" }) : "";
  if (message) status.innerHTML = message;
  else if (preview) status.innerHTML = preview;
  else if (st.problem) status.innerHTML = C.renderProblem(st.problem);
  else status.innerHTML = `<span class="qc-hint">${esc(plain(t("quick-add-hint")))}</span>`;
  fitWindow();
}

// The window is as tall as its visible rows, never below 84 pixels.
let lastHeight = 0;
function fitWindow() {
  if (!ipc) return;
  const rows = Array.from(document.querySelectorAll("#qc-form > *")).filter((el) => el.getClientRects && el.getClientRects().length);
  const height = Math.max(84, rows.reduce((sum, el) => sum + Math.max(el.offsetHeight || 0, el.scrollHeight || 0), 0)
    + 8 * Math.max(0, rows.length - 1) + 24);
  if (height === lastHeight) return;
  lastHeight = height;
  invoke("plugin:window|set_size", { width: 640, height }).catch(() => undefined);
}

// The theme the main window stored, told to the program for the backdrop,
// and the platform's look and accent as the program reports them.
function applyTheme() {
  const root = document.documentElement;
  const theme = OrvaneShared.storedTheme();
  root.setAttribute("data-theme", theme);
  let mode = null;
  try { mode = window.localStorage.getItem("orvane-theme-mode"); } catch (_) { mode = null; }
  if (!ipc) return;
  invoke("set_window_theme", { isDark: theme === "dark", followSystem: mode === null || mode === "auto" })
    .then((backdrop) => { if (backdrop === true) root.setAttribute("data-mica", ""); else root.removeAttribute("data-mica"); }, () => undefined);
  invoke("get_os_info", {}).then((info) => {
    if (!info || typeof info !== "object") return;
    if (info.os) root.dataset.os = String(info.os);
    if (info.native_look !== undefined) root.dataset.nativeLook = String(info.native_look);
    if (typeof info.system_accent_hex === "string") root.style.setProperty("--win-system-accent", info.system_accent_hex);
    const palette = info.system_accent_palette && typeof info.system_accent_palette === "object" ? info.system_accent_palette : {};
    for (const [shade, colour] of Object.entries(palette)) if (typeof colour === "string") root.style.setProperty("--win-accent-" + shade, colour);
  }, () => undefined);
}
window.addEventListener("storage", (e) => { if (e.key === "orvane-theme" || e.key === "orvane-theme-mode") applyTheme(); });
if (window.matchMedia) {
  const scheme = window.matchMedia("(prefers-color-scheme: dark)");
  if (scheme.addEventListener) scheme.addEventListener("change", () => applyTheme());
}
document.documentElement.dataset.os = OrvaneShared.platform.os;
document.documentElement.dataset.nativeLook = String(OrvaneShared.platform.nativeLook);

document.getElementById("qc-form").addEventListener("mousedown", (e) => {
  if (e.button !== 0 || e.target.closest("input, button, .capture-chip")) return;
  if (ipc) invoke("plugin:window|start_dragging", {}).catch(() => undefined);
});

function drawStatic() {
  input.setAttribute("aria-label", plain(t("quick-add-label")));
  input.setAttribute("placeholder", plain(t("quick-add-placeholder", { example: OrvaneCapture.captureExample() })));
  document.getElementById("qc-add").textContent = plain(t("quick-add-add"));
  document.getElementById("qc-keys").textContent =
    ["Enter " + plain(t("quick-add-key-enter-does")), "Shift+Enter " + plain(t("quick-add-key-shift-enter-does")), "Esc " + plain(t("quick-add-key-esc-does"))].join(" · ");
  drawStatus();
}

on.handleQuickAddInput = function (value) {
  message = null;
  // What is typed during a save is the next capture: the save keeps the text it took.
  if (saving) { drawStatus(); return; }
  capture.input(value);
  if (!String(value).trim()) drawStatus();
};
on.handleQuickAddKeydown = function (e) {
  if (e.key === "Enter" && !OrvaneShared.isImeEnter(e)) {
    e.preventDefault();
    window.handleQuickAdd(e.shiftKey);
    return;
  }
  capture.keydown(e);
};

function hideWindow() {
  message = null;
  drawStatus();
  if (ipc) invoke("plugin:window|hide", {}).catch(() => undefined);
  if (reloadWanted && !input.value) window.location.reload();
}

// Esc: the box and its capture go with the window.
function hide() {
  input.value = "";
  capture.input("");
  hideWindow();
}

on.handleQuickAdd = function (keepOpen) {
  const raw = input.value;
  if (!raw.trim() || saving) return undefined;
  saving = true;
  capture.input(raw);
  return capture.refresh().then(() => {
    const taken = capture.take();
    return invoke("create_task_from_capture", taken.args).then((answer) => {
      saving = false;
      if (input.value === raw) input.value = "";
      else capture.input(input.value);
      if (!keepOpen) { hideWindow(); return; }
      const task = answer && answer.task ? answer.task : answer;
      if (locked) message = esc(plain(t("quick-add-saved-locked")));
      else {
        const place = C.placementLabel(task && task.horizon, task && task.do_date, taken.draft && taken.draft.list && taken.draft.list.name);
        const title = (task && task.title) || raw.trim();
        const kind = C.placementKind(task && task.horizon, task && task.do_date);
        message = esc(plain(place ? t("quick-add-saved-to", { title, place, kind }) : t("quick-add-added")));
      }
      drawStatus();
      input.focus();
    }, (err) => {
      saving = false;
      capture.restore(taken, input.value);
      const key = C.problemKey(err);
      message = `<span class="tag tag-error">${esc(plain(t(key === "ORVANE_LOCKED" ? "quick-add-not-open" : key === "ORVANE_UI_LOCKED" ? "quick-add-app-locked" : "quick-add-save-failed")))}</span>` +
        (key ? "" : ` <span class="qc-detail">${esc(I18n.errorText(err))}</span>`);
      if (!key && window.console) window.console.warn("Quick add failed:", err);
      drawStatus();
    });
  });
};

window.addEventListener("keydown", (e) => {
  if (e.key === "Escape" && !OrvaneShared.isComposingKey(e)) { e.preventDefault(); hide(); }
});
// Opening and every return of the focus: the theme again, the hint for an empty box.
function opened() {
  applyTheme();
  if (!input.value) message = null;
  drawStatus();
  input.focus();
  input.select();
}
window.addEventListener("focus", opened);
window.addEventListener("blur", () => { if (reloadWanted && !input.value) window.location.reload(); });

if (ipc) {
  const listen = (name, fn) => ipc.listen(name, (e) => fn(e && e.payload)).catch(() => undefined);
  listen("quick-capture-opened", opened);
  listen("app-locked", () => { locked = true; input.value = ""; capture.input(""); message = null; drawStatus(); });
  listen("app-unlocked", () => { locked = false; if (input.value.trim()) capture.input(input.value); else drawStatus(); });
  listen("locale-changed", () => {
    if (!input.value && !document.hasFocus()) window.location.reload();
    else reloadWanted = true;
  });
}

I18n.ready.then(drawStatic);
applyTheme();
drawStatic();
input.focus();
OrvaneActions.register(on);
