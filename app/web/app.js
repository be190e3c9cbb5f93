// The page's core: its state record, the command bridge, the
// saver and the loader, and the views bound to them. The files loaded after
// this one (rendering, tabs, actions, dialogs, events, start) work on these.
(function () {
  "use strict";
  const I18n = window.I18n;
  const Fmt = window.Fmt;
  const R = window.OrvaneRules;
  const B = window.OrvaneBridge;
  const Prefs = window.OrvanePrefs;
  const ipc = window.__ORVANE_IPC__;
  const hostInvoke = ipc ? I18n.wrapInvoke(ipc.invoke) : null;
  const t = (id, args) => I18n.t(id, args);
  const plain = (text) => String(text).replace(/[\u2068\u2069]/g, "");
  const root = document.documentElement;
  root.setAttribute("data-os", window.OrvaneShared.platform.os);
  root.dataset.nativeLook = window.OrvaneShared.platform.nativeLook;

  const TOAST_MS = 15000;
  const PLACEMENT_MS = 5000;
  const VAULT_POLL_MS = 1500;
  const STRAY_TYPING_MS = 1000;

  const state = {
    currentHorizon: "today", currentList: null, currentTask: null, selectedTaskId: null, searchQuery: "",
    activeTab: "tasks", openTabs: Prefs.read("orvane-tabs"), navPaneCollapsed: Prefs.read("orvane-nav-pane") === "collapsed", sync: null, settingsTabOpen: false, listModal: null, listGroups: [],
    completedOpen: false, suggestedOpen: false, suggestedAll: false, stepDrafts: {}, toast: null, placementNote: null,
    duplicateLists: [], calendar_blocks: [], calendar_blocks_ahead: [], calendar_block_count: 0, estimatePace: null,
    absence_detected: false, absenceDays: null, firstLaunch: false, missedReminders: [],
    settings: { ai_provider: "heuristic", daily_capacity_minutes: 330, sound_enabled: true, user_display_name: "You" },
    brainDumpText: "", tasks: [], lists: [], listsLoaded: false,
  };
  // The record as the page starts, for the app lock to put back: what the
  // user wrote or opened goes, the look of the window stays.
  const KEPT_THROUGH_LOCK = ["navPaneCollapsed", "navGroups", "themeMode", "theme", "activeView", "windowsFocus", "completedOpen"];
  const pristine = JSON.stringify(Object.assign({}, state, { tasks: [], lists: [], openTabs: [], brainDumpText: "" }));
  function resetState() {
    const fresh = JSON.parse(pristine);
    for (const key of Object.keys(fresh)) if (!KEPT_THROUGH_LOCK.includes(key)) state[key] = fresh[key];
  }

  // Set once the vault is open and once the page has started drawing.
  const run = { vaultUnlocked: false, appStarted: false };

  // --- the bridge, saving and loading ----------------------------------------------------

  const bridge = B.create(hostInvoke, ipc ? ipc.listen : null, {
    enterLock: () => { window.OrvanePageEvents.flushEverythingNow(); window.OrvaneAppLock.enter(); },
    dropPrivate: () => window.OrvaneAppLock.dropPrivate(),
  });
  const invokeBackend = bridge.invokeBackend;
  const today = () => R.isoDay(new Date());
  const pendingDeletes = new Map();

  const saver = window.OrvaneSaving.create({
    invoke: invokeBackend, nextAppLock: bridge.nextAppLock, isLocked: () => bridge.uiLocked, hasIpc: bridge.hasIpc, state,
    t: (id, args) => plain(t(id, args)),
    hooks: {
      render: () => window.OrvaneRender.renderSoon(),
      notice: (text) => window.OrvaneToast.showToast(text),
      idChanged: (oldId, newId) => {
        if (state.selectedTaskId === oldId) state.selectedTaskId = newId;
        if (state.currentTask === oldId) state.currentTask = newId;
        if (window.OrvaneTaskPane) window.OrvaneTaskPane.moveWhenBoxes(oldId, newId);
        state.openTabs = state.openTabs.map((k) => (k === "task:" + oldId ? "task:" + newId : k));
        if (state.stepDrafts[oldId] !== undefined) { state.stepDrafts[newId] = state.stepDrafts[oldId]; delete state.stepDrafts[oldId]; }
        if (state.placementNote) state.placementNote.ids = state.placementNote.ids.map((x) => (x === oldId ? newId : x));
        window.OrvaneTabs.saveTabs();
      },
      fullLoad: () => loader.syncFromBackend(),
      unsavedPass: () => { if (window.OrvaneLegacyStorage) window.OrvaneLegacyStorage.noteLegacyUnsaved(); },
    },
  });
  const loader = window.OrvaneLoading.create({
    invoke: invokeBackend, isLocked: () => bridge.uiLocked, isVaultOpen: () => run.vaultUnlocked, saver, state, today,
    pendingDeletes: () => new Set(pendingDeletes.keys()),
    hooks: {
      applied: (kind, answer) => {
        if (kind === "full" && answer && answer.os_info && answer.os_info.os) root.setAttribute("data-os", answer.os_info.os);
        if (kind === "full" && answer && answer.locale) I18n.setLocale(answer.locale).then(() => window.OrvaneRender.renderSoon(), () => undefined);
        if (kind === "full" && window.OrvaneSettingsPage) window.OrvaneSettingsPage.dataLoaded(answer);
        if (loader.dataLoaded) window.OrvaneTabs.dropMissingTaskTabs();
        window.OrvaneRender.renderUnlessTyping();
      },
      render: () => window.OrvaneRender.renderSoon(),
      reportError: (kind, err) => bridge.reportPageError(kind, err),
      tasksGone: (ids) => {
        const gone = new Set(ids);
        if (gone.has(state.selectedTaskId)) state.selectedTaskId = null;
        state.openTabs.filter((k) => k.startsWith("task:") && gone.has(k.slice(5))).forEach((k) => window.OrvaneTabs.closeTab(k, true));
      },
      listsFollowed: (current) => {
        state.openTabs = Array.from(new Set(state.openTabs.map((k) => {
          if (!k.startsWith("list:")) return k;
          const name = current(k.slice(5));
          return name === null ? null : "list:" + name;
        }).filter(Boolean)));
        if (!state.openTabs.length) state.openTabs = ["horizon:today"];
        if (state.currentList === null && !state.currentTask && !R.HORIZONS.includes(state.currentHorizon)) state.currentHorizon = "today";
        window.OrvaneTabs.saveTabs();
      },
    },
  });

  const findTask = (id) => state.tasks.find((x) => x.id === id) || null;

  const views = window.OrvaneViews.create({
    state, today, now: () => Date.now(),
    dataLoaded: () => loader.dataLoaded || !bridge.hasIpc,
    loadFailed: () => loader.loadFailed,
    isUnsaved: (id) => saver.isUnsaved(id),
    activeTabKey: () => window.OrvaneTabs.activeTabKey(),
    suggestionsHidden: () => Prefs.read("orvane-suggested-hidden") === today() || window.OrvaneTabs.suggestedHiddenOn() === today(),
    addBarText: () => window.OrvaneCaptureBar.capture.state.raw,
    capturePreviewHtml: () => window.OrvaneCaptureBar.previewHtml(),
    rowWindow: (key, count) => window.OrvaneRender.rowWindow(key, count),
    movedOnLine: (task) => (window.OrvaneMovedOn ? window.OrvaneMovedOn.movedOnLine(task) : ""),
    movedOnNotice: () => (window.OrvaneMovedOn ? window.OrvaneMovedOn.renderMovedOnNotice() : ""),
  });
  window.OrvanePage = Object.freeze({ state, saver, loader, bridge, views, resetState });

  window.OrvaneApp = Object.freeze({
    I18n, Fmt, R, B, Prefs, hostInvoke, t, plain, root, TOAST_MS, PLACEMENT_MS, VAULT_POLL_MS, STRAY_TYPING_MS,
    state, resetState, run, bridge, invokeBackend, today, pendingDeletes, saver, loader, views, findTask,
  });
})();
