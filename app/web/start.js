// The page's start: the string layer's defaults, telling the program the
// page is ready, and asking for the vault's state. The page's last module.
import { OrvaneApp, provide } from "./app.js";
import { previewSamples } from "./preview-samples.js";
import { OrvaneRender } from "./render.js";
import { OrvaneShared } from "./shared.js";
import { OrvaneVaultBoot } from "./vault-boot.js";

const { I18n, Fmt, hostInvoke, run, bridge, invokeBackend, change, today } = OrvaneApp;
const renderSoon = (...a) => OrvaneRender.renderSoon(...a);
const dismissSplash = (...a) => OrvaneVaultBoot.dismissSplash(...a);
const applyVaultStatus = (...a) => OrvaneVaultBoot.applyVaultStatus(...a);

I18n.setDefaultArgs(() => ({ os: OrvaneShared.platform.os, auth: "windows_hello" }));
I18n.onChange((resolution) => { Fmt.configure(resolution); if (run.appStarted) renderSoon(); });

function whenPainted() {
  return new Promise((resolve) => {
    let done = false;
    const once = () => { if (!done) { done = true; resolve(); } };
    requestAnimationFrame(() => requestAnimationFrame(once));
    setTimeout(once, 60);
  });
}

const status = document.getElementById("status");
function showStatus(id) {
  if (!status) return;
  status.setAttribute("data-i18n", id);
  status.textContent = I18n.has(id) ? I18n.tPlain(id) : status.textContent;
}

// Without the program's channel the page is a preview of built-in samples;
// every command still fails, saying it needs the program.
function showPreview() {
  const samples = previewSamples(today());
  change((s) => { s.lists = samples.lists; s.tasks = samples.tasks; s.listsLoaded = true; });
  run.appStarted = true;
  run.vaultUnlocked = true;
  const app = document.getElementById("app");
  if (app) app.removeAttribute("inert");
  OrvaneRender.redraw();
}

function start() {
  if (!hostInvoke) {
    I18n.ready.then(() => { showStatus("app-status-no-connection"); showPreview(); });
    dismissSplash();
    return null;
  }
  const ipcReady = I18n.ready.then(whenPainted).then(() => hostInvoke("app_ready")).then(
    () => { showStatus("app-status-ready"); document.body.dataset.ready = "true"; },
    (error) => { if (status) { status.removeAttribute("data-i18n"); status.textContent = I18n.errorText(error); } },
  );
  I18n.ready.then(() => Promise.all([bridge.onEvent("vault-state", applyVaultStatus),
    bridge.onEvent("vault-progress", (report) => OrvaneVaultBoot.takeProgress(report))]))
    .then(() => invokeBackend("vault_status", {}, { quiet: true }))
    .then(applyVaultStatus, () => applyVaultStatus(null));
  return ipcReady;
}
const ipcReady = start();
provide("startReady", () => ipcReady);

export const OrvaneStart = Object.freeze({ ready: ipcReady });
