// The page's side of the app lock: what it drops and keeps when the program
// locks, the lock screen and passcode dialog, the Recovery Kit, privacy and
// erase screens, and the reload when it unlocks. Builds the one controller of
// each and gives their handlers to the markup.
import { OrvaneActions } from "./actions.js";
import { OrvaneAiNotice } from "./ai-notice.js";
import { OrvaneApp, OrvanePage, provide } from "./app.js";
import { OrvaneCaptureBar } from "./capture-bar.js";
import { OrvaneDraft } from "./draft.js";
import { Fmt } from "./fmt.js";
import { OrvaneIcons } from "./icons.js";
import { OrvaneKitScreens } from "./kit-screens.js";
import { OrvaneLegacyStorage } from "./legacy-storage.js";
import { OrvaneLockScreens } from "./lock-screens.js";
import { OrvaneRecoveryCode } from "./recovery-code.js";
import { OrvaneRender } from "./render.js";
import { OrvaneRules } from "./rules.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneSettingsPage } from "./settings-page.js";
import { OrvaneShared, esc } from "./shared.js";
import { OrvaneTabs } from "./tabs.js";
import { OrvaneTaskPane } from "./task-pane.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneSplash } from "./vault-boot.js";
import { OrvaneVaultScreen } from "./vault-screen.js";
import { plain } from "./i18n.js";

// The handlers this file gives the markup, registered at its end.
const on = {};

const { state, tasks, change, bridge, saver, loader, I18n, B, run } = OrvaneApp;
const render = () => OrvaneRender.redraw();
const t = (id, args) => plain(I18n.t(id, args));
const inProgram = bridge.hasIpc;

function renderSettings() {
  if (state.activeTab === "settings" && OrvaneRender) OrvaneRender.renderSoon();
}
function settingsRecord() { return state.settings || {}; }
function saveSetting(key, value) {
  const page = OrvaneSettingsPage;
  if (page && page.store && typeof page.store.setNow === "function") return page.store.setNow(key, value);
  change((s) => { s.settings = Object.assign({}, s.settings, { [key]: value }); });
  return Promise.resolve();
}
function toast(text) { if (OrvaneToast) OrvaneToast.showToast(text); }
function announce(text) { if (OrvaneRender) OrvaneRender.announce(text); }
function longDate(ms) { return Number.isFinite(ms) ? Fmt.date(new Date(ms), "long") : ""; }
function longDateTime(ms) { return Number.isFinite(ms) ? Fmt.dateTime(new Date(ms), { dateStyle: "long", timeStyle: "short" }) : ""; }

let kitChecked = false;
const lock = OrvaneLockScreens.create({
  invoke: bridge.invokeBackend,
  t, errorText: (err, fallback) => plain(I18n.errorText(err, fallback)),
  isUiLocked: B.isUiLocked, isCode: B.isCode, escapeHtml: esc, document,
  setTimeout: (fn, ms) => window.setTimeout(fn, ms), clearTimeout: (id) => window.clearTimeout(id), now: () => Date.now(),
  recovery: OrvaneRecoveryCode, logo: "./logo.svg", inProgram, os: OrvaneShared.platform.os,
  appLockSetting: () => settingsRecord().app_lock || "off",
  vaultOpen: () => run.vaultUnlocked,
  lockOn: () => settingsRecord().app_lock === "hello" || state.tasks.some((x) => x.is_locked),
  announce, toast, renderSettings,
  onUnlocked: () => leaveAppLock(),
  onLockShown: () => { if (OrvaneSplash) OrvaneSplash.dismiss(); },
  settingsFollow: (mode, idle) => change((s) => { s.settings = Object.assign({}, s.settings, { app_lock: mode, app_lock_idle_minutes: idle }); }),
});

const kit = OrvaneKitScreens.create({
  state, change, invoke: bridge.invokeBackend, t, errorText: (err, fallback) => plain(I18n.errorText(err, fallback)),
  isUiLocked: B.isUiLocked, isCode: B.isCode, escapeHtml: esc, document,
  askPasscode: (title, text, label, run) => lock.askPasscode(title, text, label, run),
  renderSettings, render: () => render(), uiLocked: () => bridge.uiLocked, inProgram, announce, longDate, longDateTime,
  backupLabel: (b) => OrvaneVaultScreen.backupLabel(b), closeIcon: OrvaneIcons.xMark,
  eraseWord: () => (I18n.has("confirm-word-erase") ? t("confirm-word-erase") : "ERASE"),
  os: OrvaneShared.platform.os,
  clearStorage: () => { try { window.localStorage.clear(); } catch (_) { /* blocked */ } },
  taskCount: () => state.tasks.length,
  nudgeFlags: () => (state.settingsLoaded === false ? null : Array.isArray(settingsRecord().recovery_kit_nudges) ? settingsRecord().recovery_kit_nudges : []),
  saveNudges: (flags) => saveSetting("recovery_kit_nudges", flags),
  now: () => Date.now(), lockSettings: () => lock.renderAppLockSettings(),
  aiProvider: () => settingsRecord().ai_provider, aiLine: () => OrvaneAiNotice.privacyLine(),
  print: () => window.print(),
  setInterval: typeof window.setInterval === "function" ? (fn, ms) => window.setInterval(fn, ms) : null,
  setTimeout: (fn, ms) => window.setTimeout(fn, ms), clearTimeout: (id) => window.clearTimeout(id),
  focusAddBar: () => { const box = document.getElementById("add-bar-input"); if (box) box.focus(); },
  focusSnapshot: () => OrvaneRender.focusSnapshot(), returnFocus: (snap) => OrvaneRender.returnFocus(snap),
});

// Runs after every draw of the page: the nudge follows what is open, and
// the first draw with the data loaded (at start and after each unlock)
// asks about the kit.
let partsAdded = false;
OrvaneScreens.addDialog(() => {
  const settings = OrvaneSettingsPage;
  if (!partsAdded && settings && typeof settings.addPart === "function") {
    partsAdded = true;
    settings.addPart("privacy", () => kit.renderPrivacySection());
    settings.addPart("privacy-end", () => kit.renderYourDataSection());
    settings.addPart("home-rows", () => kit.renderEraseSettingsRow());
  }
  queueMicrotask(() => {
    kit.syncKitNudge();
    if (!kitChecked && inProgram && loader.dataLoaded && !bridge.uiLocked) { kitChecked = true; kit.checkRecoveryKit(); }
  });
  return "";
});

// The Settings tab holds none of the user's work, so it comes back after
// unlocking as it was: open, and in front with its subpage if it was.
let settingsBeforeLock = null;

function enterAppLock() {
  if (bridge.uiLocked) return;
  settingsBeforeLock = state.settingsTabOpen ? { front: state.activeTab === "settings", sub: state.settingsSub || null } : null;
  bridge.setLocked(true);
  loader.resetLoadLatches();
  loader.resetDataLoaded();
  saver.dropInFlight();
  change((s) => { s.toast = null; s.placementNote = null; });
  dropPrivateState();
  const app = document.getElementById("app");
  if (app) { app.innerHTML = ""; app.setAttribute("inert", ""); }
  lock.show();
}
function dropPrivateState() {
  if (!bridge.uiLocked) return;
  lock.closePasscodeDialog(true);
  lock.forgetSettingsStatus();
  kit.onLock();
  if (OrvaneTaskPane) OrvaneTaskPane.clearWhenBoxes();
  // The Add bar's words, the search, the open tabs and views go with the tasks.
  if (OrvaneCaptureBar) OrvaneCaptureBar.capture.take();
  OrvanePage.resetState();
  OrvaneRules.forgetFolded();
  tasks.forget();
}
const inDialog = () => { const now = document.activeElement; return Boolean(now && now.closest && now.closest("[role=dialog]")); };

function leaveAppLock() {
  if (!bridge.uiLocked) return;
  bridge.setLocked(false);
  lock.hide();
  const app = document.getElementById("app");
  if (app) app.removeAttribute("inert");
  if (OrvaneTabs) OrvaneTabs.restoreTabs();
  lock.noteAppActivity();
  const settings = settingsBeforeLock;
  settingsBeforeLock = null;
  if (settings) change(() => { state.settingsTabOpen = true; });
  if (settings && settings.front) {
    if (settings.sub) window.openSettingsSub(settings.sub); else window.openSettings();
  }
  render();
  // The focus left with the lock screen: it goes to the Add bar, never back
  // to where it was, which would tell someone at the lock screen what was
  // open. The bar may only come with the data read again.
  const bar = document.getElementById("add-bar-input");
  if (bar && !inDialog()) bar.focus({ preventScroll: true });
  // The first draw with the data read again asks about the kit.
  kitChecked = false;
  loader.syncFromBackend().then(() => {
    render();
    if (!document.activeElement || document.activeElement === document.body) OrvaneRender.focusAddBar();
    // What waited through the lock goes now: the draft, and the move of old local copies if it has not run.
    if (OrvaneDraft) OrvaneDraft.flushBrainDumpDraft();
    if (loader.dataLoaded && OrvaneLegacyStorage) OrvaneLegacyStorage.migrateLocalStorage();
  }).catch((e) => bridge.reportPageError("unlock-reload", e));
}

// While locked no shortcut of the page acts; the lock screen's fields still
// type, and Tab goes round its controls, from wherever the focus fell.
window.addEventListener("keydown", (e) => {
  if (!bridge.uiLocked) return;
  const inLock = e.target && e.target.closest && e.target.closest("#app-lock-view, #passcode-dialog-host");
  const browserKey = e.key === "F5" || ((e.ctrlKey || e.metaKey) && /^[rRpP+=\-_0]$/.test(e.key));
  // Shift+Tab may come as the key "Unidentified" on the Tab key.
  if ((e.key === "Tab" || e.code === "Tab") && !e.ctrlKey && !e.altKey && !e.metaKey) tabWithinLock(e);
  else if (!inLock || browserKey) e.preventDefault();
  e.stopImmediatePropagation();
}, true);

function tabWithinLock(e) {
  const host = document.getElementById("passcode-dialog-host");
  const view = (host && host.contains(e.target) && host) || document.getElementById("app-lock-view");
  if (!view) { e.preventDefault(); return; }
  const items = Array.from(view.querySelectorAll("button, input, select, textarea, a[href], [tabindex]:not([tabindex='-1'])"))
    .filter((el) => OrvaneRender.focusable(el));
  if (!items.length) { e.preventDefault(); return; }
  const at = items.indexOf(document.activeElement);
  if (at >= 0 && !(e.shiftKey ? at === 0 : at === items.length - 1)) return;
  e.preventDefault();
  items[e.shiftKey ? items.length - 1 : 0].focus();
}
if (inProgram) lock.startActivity(window);

OrvaneActions.register(Object.assign({}, lock.handlers, kit.handlers));

window.askPasscode = (title, text, label, run) => lock.askPasscode(title, text, label, run);
on.openPasscodeDialog = (mode, opts) => lock.openPasscodeDialog(mode, opts);
export const OrvanePrivacyPage = Object.freeze({
  render: () => kit.renderPrivacySection(),
  renderRecoveryKitSettingsRow: () => kit.renderRecoveryKitSettingsRow(),
  renderEraseSettingsRow: () => kit.renderEraseSettingsRow(),
  renderAppLockSettings: () => lock.renderAppLockSettings(),
  loadPrivacyStatus: () => kit.loadPrivacyStatus(),
});
export const OrvaneAppLock = Object.freeze({
  enter: enterAppLock, leave: leaveAppLock, dropPrivate: dropPrivateState,
  checkRecoveryKit: () => kit.checkRecoveryKit(), syncKitNudge: () => kit.drawNudge(),
  noteAppActivity: () => lock.noteAppActivity(), lock, kit,
});

provide("enterLock", () => OrvaneAppLock.enter());
provide("dropPrivate", () => OrvaneAppLock.dropPrivate());
provide("leaveLock", () => OrvaneAppLock.leave());
provide("forgetPrivacy", () => kit.forgetPrivacy());
OrvaneActions.register(on);
