// The page's side of the app lock: what it drops and keeps when the program
// locks, the lock screen and passcode dialog, the Recovery Kit, privacy and
// erase screens, and the reload when it unlocks. Builds the one controller of
// each and gives their handlers to the markup.
(function () {
  "use strict";
  const { state, bridge, saver, loader, I18n, B, run } = window.OrvaneApp;
  const render = (...a) => window.OrvaneRender.render(...a);
  const plain = (text) => String(text).replace(/[\u2068\u2069]/g, "");
  const t = (id, args) => plain(I18n.t(id, args));
  const inProgram = bridge.hasIpc;
  const esc = window.OrvaneShared.escapeHtml;

  function renderSettings() {
    if (state.activeTab === "settings" && window.OrvaneRender) window.OrvaneRender.renderUnlessTyping();
  }
  function settingsRecord() { return state.settings || {}; }
  function saveSetting(key, value) {
    const page = window.OrvaneSettingsPage;
    if (page && page.store && typeof page.store.setNow === "function") return page.store.setNow(key, value);
    state.settings = Object.assign({}, state.settings, { [key]: value });
    return Promise.resolve();
  }
  function toast(text) { if (window.OrvaneToast) window.OrvaneToast.showToast(text); }
  function announce(text) { if (window.OrvaneRender) window.OrvaneRender.announce(text); }
  function longDate(ms) { return Number.isFinite(ms) ? window.Fmt.date(new Date(ms), "long") : ""; }

  let kitChecked = false;
  const lock = window.OrvaneLockScreens.create({
    invoke: bridge.invokeBackend,
    t, errorText: (err, fallback) => plain(I18n.errorText(err, fallback)),
    isUiLocked: B.isUiLocked, isCode: B.isCode, escapeHtml: esc, document,
    setTimeout: (fn, ms) => window.setTimeout(fn, ms), clearTimeout: (id) => window.clearTimeout(id), now: () => Date.now(),
    recovery: window.OrvaneRecoveryCode, logo: "./logo.svg", inProgram,
    appLockSetting: () => settingsRecord().app_lock || "off",
    vaultOpen: () => run.vaultUnlocked,
    lockOn: () => settingsRecord().app_lock === "hello" || state.tasks.some((x) => x.is_locked),
    announce, toast, renderSettings,
    onUnlocked: () => leaveAppLock(),
    onLockShown: () => { if (window.OrvaneSplash) window.OrvaneSplash.dismiss(); },
    settingsFollow: (mode, idle) => { state.settings = Object.assign({}, state.settings, { app_lock: mode, app_lock_idle_minutes: idle }); },
  });

  const kit = window.OrvaneKitScreens.create({
    state, invoke: bridge.invokeBackend, t, errorText: (err, fallback) => plain(I18n.errorText(err, fallback)),
    isUiLocked: B.isUiLocked, isCode: B.isCode, escapeHtml: esc, document,
    askPasscode: (title, text, label, run) => lock.askPasscode(title, text, label, run),
    renderSettings, render: () => render(), uiLocked: () => bridge.uiLocked, inProgram, announce, longDate,
    eraseWord: () => (I18n.has("confirm-word-erase") ? t("confirm-word-erase") : "ERASE"),
    os: window.OrvaneShared.platform.os,
    clearStorage: () => { try { window.localStorage.clear(); } catch (_) { /* blocked */ } },
    taskCount: () => state.tasks.length,
    nudgeFlags: () => (state.settingsLoaded === false ? null : Array.isArray(settingsRecord().recovery_kit_nudges) ? settingsRecord().recovery_kit_nudges : []),
    saveNudges: (flags) => saveSetting("recovery_kit_nudges", flags),
    now: () => Date.now(), lockSettings: () => lock.renderAppLockSettings(),
    print: () => window.print(),
    setInterval: typeof window.setInterval === "function" ? (fn, ms) => window.setInterval(fn, ms) : null,
    setTimeout: (fn, ms) => window.setTimeout(fn, ms), clearTimeout: (id) => window.clearTimeout(id),
    focusAddBar: () => { const box = document.getElementById("add-bar-input"); if (box) box.focus(); },
  });

  // Runs after every draw of the page: the nudge follows what is open, and
  // the first draw with the data loaded (at start and after each unlock)
  // asks about the kit.
  let partsAdded = false;
  window.OrvaneScreens.addDialog(() => {
    const settings = window.OrvaneSettingsPage;
    if (!partsAdded && settings && typeof settings.addPart === "function") {
      partsAdded = true;
      settings.addPart("privacy", () => kit.renderPrivacySection());
      settings.addPart("home-rows", () => kit.renderEraseSettingsRow());
    }
    queueMicrotask(() => {
      kit.syncKitNudge();
      if (!kitChecked && inProgram && loader.dataLoaded && !bridge.uiLocked) { kitChecked = true; kit.checkRecoveryKit(); }
    });
    return "";
  });

  function enterAppLock() {
    if (bridge.uiLocked) return;
    bridge.setLocked(true);
    loader.resetLoadLatches();
    loader.resetDataLoaded();
    saver.dropInFlight();
    state.toast = null;
    state.placementNote = null;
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
    if (window.OrvaneTaskPane) window.OrvaneTaskPane.clearWhenBoxes();
    // The Add bar's words, the search, the open tabs and views go with the tasks.
    if (window.OrvaneCaptureBar) window.OrvaneCaptureBar.capture.take();
    window.OrvanePage.resetState();
    window.OrvaneRules.forgetFolded();
  }
  function leaveAppLock() {
    if (!bridge.uiLocked) return;
    bridge.setLocked(false);
    lock.hide();
    const app = document.getElementById("app");
    if (app) app.removeAttribute("inert");
    if (window.OrvaneTabs) window.OrvaneTabs.restoreTabs();
    lock.noteAppActivity();
    render();
    // The first draw with the data read again asks about the kit.
    kitChecked = false;
    loader.syncFromBackend().then(() => {
      render();
      // What waited through the lock goes now: the draft, and the move of old local copies if it has not run.
      if (window.OrvaneDraft) window.OrvaneDraft.flushBrainDumpDraft();
      if (loader.dataLoaded && window.OrvaneLegacyStorage) window.OrvaneLegacyStorage.migrateLocalStorage();
    }).catch((e) => bridge.reportPageError("unlock-reload", e));
  }

  // While locked no shortcut of the page acts; the lock screen's fields still type.
  window.addEventListener("keydown", (e) => {
    if (!bridge.uiLocked) return;
    const inLock = e.target && e.target.closest && e.target.closest("#app-lock-view, #passcode-dialog-host");
    const browserKey = e.key === "F5" || ((e.ctrlKey || e.metaKey) && /^[rRpP+=\-_0]$/.test(e.key));
    if (!inLock || browserKey) e.preventDefault();
    e.stopImmediatePropagation();
  }, true);
  if (inProgram) lock.startActivity(window);

  const handlers = Object.assign({}, lock.handlers, kit.handlers);
  for (const [name, fn] of Object.entries(handlers)) {
    window[name] = fn;
    window.OrvaneActions.roots.add(name);
  }

  window.askPasscode = (title, text, label, run) => lock.askPasscode(title, text, label, run);
  window.openPasscodeDialog = (mode, opts) => lock.openPasscodeDialog(mode, opts);
  window.OrvanePrivacyPage = Object.freeze({
    render: () => kit.renderPrivacySection(),
    renderRecoveryKitSettingsRow: () => kit.renderRecoveryKitSettingsRow(),
    renderEraseSettingsRow: () => kit.renderEraseSettingsRow(),
    renderAppLockSettings: () => lock.renderAppLockSettings(),
    loadPrivacyStatus: () => kit.loadPrivacyStatus(),
  });
  window.OrvaneAppLock = Object.freeze({
    enter: enterAppLock, leave: leaveAppLock, dropPrivate: dropPrivateState,
    checkRecoveryKit: () => kit.checkRecoveryKit(), syncKitNudge: () => kit.drawNudge(),
    noteAppActivity: () => lock.noteAppActivity(), lock, kit,
  });
})();
