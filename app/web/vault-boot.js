// The vault's boot: the opening screen and the card of long work, the
// recovery screen (vault-screen.js) while the database cannot be opened,
// the splash, and the start of the page once the vault is open. Page
// thread only.
import { OrvaneApp, ask } from "./app.js";
import { OrvaneDraft } from "./draft.js";
import { OrvaneLegacyStorage } from "./legacy-storage.js";
import { OrvaneRender } from "./render.js";
import { OrvaneShared } from "./shared.js";
import { OrvaneActions } from "./actions.js";
import { OrvaneVaultNotices } from "./vault-notices.js";
import { OrvaneVaultScreen } from "./vault-screen.js";
import { plain, t } from "./i18n.js";

// The handlers this file gives the markup, registered at its end.
const on = {};

const { VAULT_POLL_MS, state, run, bridge, invokeBackend, loader, hostInvoke } = OrvaneApp;
const render = () => OrvaneRender.redraw();

let vaultPoll = null;
let vaultState = null;

// --- the progress card of long vault work -------------------------------------------

const QUIET_MS = 600;
const PHASE_KIND = Object.freeze({ moving: "protecting", encrypting: "protecting", verifying: "protecting", finishing: "protecting",
  backing_up: "updating", upgrading: "updating", restoring: "restoring" });
const progress = { report: null, timer: null, drawn: false };

function readReport(raw) {
  if (!raw || typeof raw !== "object" || !Object.prototype.hasOwnProperty.call(PHASE_KIND, raw.phase)) return null;
  const whole = (n) => (Number.isInteger(n) && n > 0 ? n : 0);
  const steps = whole(raw.steps);
  const percent = typeof raw.percent === "number" && Number.isFinite(raw.percent) ? Math.max(0, Math.min(100, Math.round(raw.percent))) : null;
  return { kind: PHASE_KIND[raw.phase], step: Math.min(whole(raw.step), steps), steps, percent, label: typeof raw.label === "string" ? raw.label : "" };
}

// Quick work never shows a card: it is drawn once the work has run 600 ms.
function takeProgress(raw) {
  if (run.appStarted || !(vaultState === "opening" || OrvaneVaultScreen.busy())) return;
  const report = readReport(raw);
  if (!report) return;
  progress.report = report;
  if (progress.drawn) { updateCard(); return; }
  if (progress.timer === null) {
    progress.timer = setTimeout(() => {
      progress.timer = null;
      if (!progress.report || run.appStarted) return;
      progress.drawn = true;
      drawCard();
    }, QUIET_MS);
  }
}

function endProgress() {
  if (progress.timer !== null) clearTimeout(progress.timer);
  progress.timer = null;
  progress.report = null;
  progress.drawn = false;
}

function statusLine(r) {
  const parts = [];
  if (r.steps > 1) parts.push(plain(t("control-step-of", { step: r.step, count: r.steps })));
  if (r.label) {
    const numbered = r.kind === "updating" && r.steps - 1 > 1 && r.step > 1;
    parts.push(numbered ? plain(t("vault-progress-part", { label: r.label, part: r.step - 1, parts: r.steps - 1 })) : r.label);
  }
  return parts.join(" · ");
}

function drawCard() {
  const view = vaultViewElement();
  const esc = OrvaneShared.escapeHtml;
  const r = progress.report;
  view.innerHTML = `<section id="vault-progress" class="vault-progress" aria-labelledby="vault-progress-title">` +
    `<h1 id="vault-progress-title" tabindex="-1"></h1><p id="vault-progress-why"></p>` +
    `<div id="vault-progress-bar" class="progress" role="progressbar" aria-labelledby="vault-progress-title" aria-valuemin="0" aria-valuemax="100"><span id="vault-progress-fill"></span></div>` +
    `<p id="vault-progress-status" role="status"></p><p>${esc(t("vault-progress-safe"))}</p>` +
    `<button type="button" class="button" id="vault-minimize" data-on-click="minimizeOrvane()">${esc(t("vault-minimize"))}</button></section>`;
  updateCard();
  const title = document.getElementById("vault-progress-title");
  if (title && r) title.focus();
}

// Later reports change the card's texts only, so the focus stays where it is.
function updateCard() {
  const r = progress.report;
  const set = (id, text) => { const el = document.getElementById(id); if (el && el.textContent !== text) el.textContent = text; };
  if (!r) return;
  set("vault-progress-title", plain(t("vault-progress-title", { kind: r.kind })));
  set("vault-progress-why", plain(t("vault-progress-why", { kind: r.kind })));
  set("vault-progress-status", statusLine(r));
  const bar = document.getElementById("vault-progress-bar");
  if (!bar) return;
  if (r.percent === null) { bar.removeAttribute("aria-valuenow"); bar.setAttribute("data-indeterminate", "true"); } else {
    bar.setAttribute("aria-valuenow", String(r.percent));
    bar.removeAttribute("data-indeterminate");
  }
  const fill = document.getElementById("vault-progress-fill");
  if (fill) fill.setAttribute("style", r.percent === null ? "" : `width:${r.percent}%`);
}

function dismissSplash() {
  const splash = document.getElementById("splash");
  if (!splash || splash.dataset.leaving) return;
  splash.dataset.leaving = "1";
  const min = Number(splash.dataset.minMs);
  const wait = Math.max(0, (Number.isFinite(min) && splash.dataset.minMs ? min : 700) - performance.now());
  setTimeout(() => {
    if (performance.mark) performance.mark("orvane-splash-leaving", { detail: { minMs: splash.dataset.minMs || null } });
    splash.classList.add("is-leaving");
    const leave = () => { if (splash.isConnected) splash.remove(); };
    splash.addEventListener("transitionend", leave, { once: true });
    const longest = parseFloat(getComputedStyle(document.documentElement).getPropertyValue("--dur-3")) || 420;
    setTimeout(leave, longest);
  }, wait);
}
export const OrvaneSplash = Object.freeze({ dismiss: dismissSplash });

function applyVaultStatus(status) {
  if (run.appStarted) return;
  if (vaultPoll !== null) { clearTimeout(vaultPoll); vaultPoll = null; }
  const s = status && typeof status === "object" && typeof status.state === "string" ? status
    : { state: "failed", reason_code: { code: "vault-check-failed", args: {} } };
  vaultState = s.state;
  if (s.progress && s.state === "opening") takeProgress(s.progress);
  else if (s.state !== "opening") endProgress();
  if (s.state === "unlocked") {
    const notices = Array.isArray(s.notices) ? s.notices.slice() : [];
    if (s.icloud_restore === "still_downloading") notices.push(plain(t("vault-icloud-still-downloading")));
    OrvaneVaultNotices.queue(notices);
    startApp(s);
    return;
  }
  renderVaultView(s);
  if (s.state === "opening") vaultPoll = setTimeout(() => invokeBackend("vault_status", {}, { quiet: true }).then(applyVaultStatus, () => applyVaultStatus(null)), VAULT_POLL_MS);
  else dismissSplash();
}

function vaultViewElement() {
  let view = document.getElementById("vault-view");
  if (!view) {
    view = document.createElement("div");
    view.setAttribute("id", "vault-view");
    view.setAttribute("class", "vault-view");
    view.setAttribute("role", "main");
    document.body.appendChild(view);
  }
  document.getElementById("app").setAttribute("inert", "");
  return view;
}

function renderVaultView(s) {
  const view = vaultViewElement();
  if (s.state === "opening") {
    if (progress.drawn) { if (!document.getElementById("vault-progress")) drawCard(); else updateCard(); return; }
    view.innerHTML = `<h1 id="vault-title" tabindex="-1">${OrvaneShared.escapeHtml(t("vault-opening"))}</h1>`;
    return;
  }
  OrvaneVaultScreen.draw(s);
}

OrvaneVaultScreen.connect({ apply: (s) => applyVaultStatus(s), endProgress: () => endProgress(), view: () => vaultViewElement() });
Object.assign(on, OrvaneVaultScreen.handlers);
// The work goes on with the window out of the way; only the main window may ask.
on.minimizeOrvane = () => {
  if (hostInvoke) hostInvoke("plugin:window|minimize", {}).catch(() => undefined);
};

function startApp() {
  if (run.appStarted) return;
  run.appStarted = true;
  run.vaultUnlocked = true;
  endProgress();
  const view = document.getElementById("vault-view");
  if (view) view.remove();
  const app = document.getElementById("app");
  app.removeAttribute("inert");
  render();
  OrvaneDraft.loadBrainDumpDraft().catch(() => undefined);
  const read = loader.syncFromBackend();
  // The splash goes once the first tasks are drawn; the completed ones of
  // a read in two parts may still be on their way.
  loader.whenShown().then(() => { dismissSplash(); render(); });
  read.then(() => {
    dismissSplash();
    render();
    if (loader.dataLoaded) OrvaneLegacyStorage.migrateLocalStorage();
    try { performance.mark("orvane-tasks-painted", { detail: { tasks: state.tasks.length } }); } catch (_) { /* no marks */ }
    return ask("startReady");
  }).catch((e) => bridge.reportPageError("startup", e));
}

export const OrvaneVaultBoot = Object.freeze({ dismissSplash, applyVaultStatus, takeProgress });

OrvaneActions.register(on);
