// The link prompt window: another computer asks to join the account, and the
// user types the eight digits it shows, refuses, or opens the main window
// when the app is locked. Laid out as a system dialog that keeps its width
// and fits its height to what it shows.
import "./shared.js";
import "./icons.js";
import { I18n, plain, t } from "./i18n.js";
import { OrvaneShared, esc } from "./shared.js";
import { OrvaneLinkPrompt } from "./link-request-prompt.js";

const ipc = window.__ORVANE_IPC__;
const invoke = ipc ? I18n.wrapInvoke(ipc.invoke) : (cmd) => Promise.reject(new Error(cmd + " needs the desktop application"));
const form = document.getElementById("lr-form");
const title = document.getElementById("lr-title");
const body = document.getElementById("lr-body");
const footer = document.getElementById("lr-footer");
const WIDTH = 460;

// Each name shown keeps its isolation: the asking computer names itself.
function textOf(part) {
  if (!part) return "";
  if (part.text) return part.text;
  return t(part.id, part.args || {});
}

function errorText(err) {
  const text = I18n.errorText(err, null);
  // A bare code the catalogue does not know is no text for the user.
  return text && !/^[A-Z][A-Z0-9_]*$/.test(text) ? text : null;
}

const prompt = OrvaneLinkPrompt.create({
  invoke: (cmd, args) => invoke(cmd, args),
  errorText,
  changed: () => draw(),
  later: (fn, ms) => window.setTimeout(fn, ms),
  closeSelf: () => window.close(),
});

const BUTTON_IDS = { approve: "lr-link", refuse: "lr-refuse", open: "lr-open", close: "lr-close" };

function draw() {
  const v = OrvaneLinkPrompt.view(prompt.state);
  title.textContent = textOf(v.title);
  const status = v.kind === "linked" || v.kind === "ended" || v.progress ? ' role="status"' : "";
  let html = `<p id="lr-hint" class="lr-hint"${status}>${v.kind === "linked" ? '<span class="lr-tick" aria-hidden="true">✓</span> ' : ""}` +
    `${esc(textOf(v.text))}</p>`;
  if (v.kind === "asking") {
    html += `<input id="lr-code" class="text-box lr-code" type="text" inputmode="numeric" autocomplete="one-time-code" ` +
      `maxlength="9" dir="ltr" spellcheck="false" aria-label="${esc(plain(t("settings-sync-link-code-label")))}" ` +
      `aria-describedby="lr-hint${v.error ? " lr-error" : ""}"${v.error ? ' aria-invalid="true"' : ""} value="${esc(v.code)}"` +
      `${v.progress ? " disabled" : ""}>` +
      (v.error ? `<p id="lr-error" class="lr-error" role="alert">${esc(textOf(v.error))}</p>` : "");
  }
  body.innerHTML = html;
  footer.hidden = v.kind === "linked";
  footer.innerHTML = v.progress
    ? `<div class="lr-progress" role="progressbar" aria-labelledby="lr-hint"></div>`
    : v.buttons.map((b) => `<button type="${b.action === "approve" ? "submit" : "button"}" id="${BUTTON_IDS[b.action]}" ` +
      `class="button${b.primary ? " accent" : ""}" data-action="${esc(b.action)}"${b.disabled ? " disabled" : ""}>` +
      `${esc(plain(t(b.id)))}</button>`).join("");
  document.body.dataset.view = v.kind;
  const input = document.getElementById("lr-code");
  if (input) {
    input.addEventListener("input", () => typed(input));
    if (!v.progress) input.focus();
  } else {
    const first = footer.querySelector("button.accent");
    if (first) first.focus();
  }
  for (const button of footer.querySelectorAll("button[data-action]")) {
    if (button.type !== "submit") button.addEventListener("click", () => act(button.dataset.action));
  }
  fitWindow();
}

// The digits regrouped in place, the caret after as many digits as before.
function typed(input) {
  const before = Math.min(8, input.value.slice(0, input.selectionStart || 0).replace(/[^0-9]/g, "").length);
  prompt.type(input.value);
  const now = document.getElementById("lr-code");
  if (!now || now.disabled) return;
  const caret = before + (before > 4 ? 1 : 0);
  now.focus();
  now.setSelectionRange(caret, caret);
}

form.addEventListener("submit", (e) => { e.preventDefault(); prompt.approve(); });

function act(action) {
  if (action === "refuse") prompt.refuse();
  else if (action === "open") invoke("link_prompt_open_app", {}).catch(() => undefined);
  else if (action === "close") invoke("link_prompt_close", {}).catch(() => window.close());
}

let lastHeight = 0;
function fitWindow() {
  const parts = [form.querySelector(".lr-content"), footer.hidden ? null : footer].filter(Boolean);
  const height = Math.ceil(parts.reduce((sum, el) => sum + (el.offsetHeight || 0), 0));
  if (!height || height === lastHeight) return;
  lastHeight = height;
  document.body.dataset.height = String(height);
  if (ipc) invoke("plugin:window|set_size", { width: WIDTH, height }).catch(() => undefined);
}

window.addEventListener("keydown", (e) => {
  if (e.key === "Escape" && !OrvaneShared.isComposingKey(e)) { e.preventDefault(); prompt.escape(); }
});

// The main window's stored theme, read once.
document.documentElement.setAttribute("data-theme", OrvaneShared.storedTheme());
if (ipc) {
  invoke("get_os_info", {}).then((info) => {
    if (!info) return;
    if (info.os) document.documentElement.dataset.os = info.os;
    if (info.native_look) document.documentElement.dataset.nativeLook = "1";
    if (info.system_accent_hex) document.documentElement.style.setProperty("--win-system-accent", info.system_accent_hex);
  }, () => undefined);
  for (const [name, fn] of Object.entries(prompt.events))
    ipc.listen(name, (e) => fn(e && e.payload)).catch(() => undefined);
}

I18n.ready.then(() => { draw(); prompt.start(); });
