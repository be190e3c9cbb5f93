// The link prompt window: another computer asks to join the account, and the
// user types the eight digits it shows, refuses, or opens the main window
// when the app is locked. Laid out as a system dialog that keeps its width
// and fits its height to what it shows.
import "./boot.js";
import { I18n, plain, t } from "./i18n.js";
import { OrvaneShared, esc } from "./shared.js";
import { OrvaneLinkPrompt } from "./link-request-prompt.js";

const ipc = window.__ORVANE_IPC__;
const invoke = ipc ? I18n.wrapInvoke(ipc.invoke) : (cmd) => Promise.reject(new Error(cmd + " needs the desktop application"));
const main = document.getElementById("link-request");

function textOf(part) {
  if (!part) return "";
  if (part.text) return part.text;
  return plain(t(part.id, part.args || {}));
}

// A bare code the catalogue knows reads in the UI language; others fall back.
function errorText(err) {
  const code = typeof err === "string" ? err : err && typeof err.code === "string" ? err.code : null;
  if (code && /^[A-Z_]+$/.test(code)) {
    const id = "error-" + code.toLowerCase().replace(/_/g, "-");
    return I18n.has(id) ? plain(t(id)) : null;
  }
  return err && err.isPageError ? err.message : null;
}

let lastHeight = 0;
function fitWindow() {
  if (!ipc) return;
  const height = Math.max(160, Math.ceil(main.scrollHeight || 0));
  if (height === lastHeight) return;
  lastHeight = height;
  invoke("plugin:window|set_size", { width: 460, height }).catch(() => undefined);
}

const prompt = OrvaneLinkPrompt.create({
  invoke: (cmd, args) => invoke(cmd, args),
  errorText,
  changed: () => draw(),
  later: (fn, ms) => window.setTimeout(fn, ms),
});

function draw() {
  const v = OrvaneLinkPrompt.view(prompt.state);
  const buttons = v.buttons.map((b) => `<button type="button" class="button${b.primary ? " accent" : ""}" data-action="${esc(b.action)}"` +
    `${b.disabled ? " disabled" : ""}>${esc(plain(t(b.id)))}</button>`).join("");
  let body = `<p class="lp-text" id="lp-text">${v.kind === "linked" ? "✓ " : ""}${esc(textOf(v.text))}</p>`;
  if (v.kind === "asking") {
    body += `<label class="lp-label" for="lp-code">${esc(plain(t("settings-sync-link-code-label")))}</label>` +
      `<input id="lp-code" class="text-box lp-code" inputmode="numeric" autocomplete="one-time-code" spellcheck="false" ` +
      `value="${esc(v.code)}"${v.progress ? " disabled" : ""}>` +
      (v.error ? `<p class="lp-error" role="alert" id="lp-error">${esc(textOf(v.error))}</p>` : "") +
      (v.progress ? `<div class="lp-progress" role="progressbar" aria-busy="true"></div>` : "");
  }
  main.innerHTML = `<h1 class="lp-title" id="lp-title">${esc(textOf(v.title))}</h1>` + body +
    `<div class="lp-buttons">${buttons}</div>`;
  main.dataset.view = v.kind;
  const input = document.getElementById("lp-code");
  if (input) {
    input.addEventListener("input", () => prompt.type(input.value));
    input.addEventListener("keydown", (e) => { if (e.key === "Enter") { e.preventDefault(); prompt.approve(); } });
    input.focus();
    input.setSelectionRange(input.value.length, input.value.length);
  }
  for (const button of main.querySelectorAll("button[data-action]")) {
    button.addEventListener("click", () => act(button.dataset.action));
  }
  fitWindow();
}

function act(action) {
  if (action === "approve") prompt.approve();
  else if (action === "refuse") prompt.refuse();
  else if (action === "open") invoke("link_prompt_open_app", {}).catch(() => undefined);
  else if (action === "close") invoke("link_prompt_close", {}).catch(() => undefined);
}

window.addEventListener("keydown", (e) => {
  if (e.key === "Escape" && !OrvaneShared.isComposingKey(e)) { e.preventDefault(); prompt.escape(); }
});

function applyLook() {
  document.documentElement.setAttribute("data-theme", OrvaneShared.storedTheme());
  if (!ipc) return;
  invoke("get_os_info", {}).then((info) => {
    if (info && info.os) document.documentElement.setAttribute("data-os", info.os);
  }, () => undefined);
}
window.addEventListener("storage", (e) => { if (e.key === "orvane-theme") applyLook(); });

if (ipc) {
  for (const [name, fn] of Object.entries(prompt.events))
    ipc.listen(name, (e) => fn(e && e.payload)).catch(() => undefined);
}

applyLook();
I18n.ready.then(() => { draw(); prompt.start(); });
