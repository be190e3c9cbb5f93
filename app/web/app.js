// The main page: its state record, the vault boot screens, the data load,
// rendering with focus carried across redraws, the task actions with their
// toast and Undo, the Add bar's capture, tabs, the list dialog, keyboard
// shortcuts and the web view's hygiene. Every handler that markup names is
// a function of the window, run by the page actions' interpreter.
(function () {
  "use strict";
  const I18n = window.I18n;
  const Fmt = window.Fmt;
  const R = window.OrvaneRules;
  const B = window.OrvaneBridge;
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

  function readStorage(key) { try { return window.localStorage.getItem(key); } catch (_) { return null; } }
  function writeStorage(key, value) { try { window.localStorage.setItem(key, value); return true; } catch (_) { return false; } }
  function removeStorage(key) { try { window.localStorage.removeItem(key); } catch (_) { /* blocked */ } }

  function storedTabs() {
    try {
      const raw = JSON.parse(readStorage("orvane-tabs"));
      const keys = Array.isArray(raw) ? raw.filter((k) => typeof k === "string" && k.includes(":")) : [];
      return keys.length ? Array.from(new Set(keys)) : ["horizon:today"];
    } catch (_) {
      return ["horizon:today"];
    }
  }

  const state = {
    currentHorizon: "today", currentList: null, currentTask: null, selectedTaskId: null, searchQuery: "",
    activeTab: "tasks", openTabs: storedTabs(), navPaneCollapsed: readStorage("orvane-nav-pane") === "collapsed", sync: null, settingsTabOpen: false, listModal: null, listGroups: [],
    completedOpen: false, suggestedOpen: false, suggestedAll: false, stepDrafts: {}, toast: null, placementNote: null,
    duplicateLists: [], calendar_blocks: [], calendar_blocks_ahead: [], calendar_block_count: 0, estimatePace: null,
    absence_detected: false, absenceDays: null, firstLaunch: false, missedReminders: [],
    settings: { ai_provider: "heuristic", daily_capacity_minutes: 330, sound_enabled: true, user_display_name: "You" },
    tasks: [], lists: [], listsLoaded: false,
  };
  let vaultUnlocked = false;
  let appStarted = false;

  // --- the bridge, saving and loading ----------------------------------------------------

  const bridge = B.create(hostInvoke, ipc ? ipc.listen : null, {
    enterLock: () => enterAppLock(),
    dropPrivate: () => dropPrivateState(),
  });
  const invokeBackend = bridge.invokeBackend;
  const today = () => R.isoDay(new Date());
  const pendingDeletes = new Map();

  const saver = window.OrvaneSaving.create({
    invoke: invokeBackend, nextAppLock: bridge.nextAppLock, isLocked: () => bridge.uiLocked, hasIpc: bridge.hasIpc, state,
    t: (id, args) => plain(t(id, args)),
    hooks: {
      render: () => renderSoon(),
      notice: (text) => showToast(text),
      idChanged: (oldId, newId) => {
        if (state.selectedTaskId === oldId) state.selectedTaskId = newId;
        if (state.currentTask === oldId) state.currentTask = newId;
        state.openTabs = state.openTabs.map((k) => (k === "task:" + oldId ? "task:" + newId : k));
        if (state.stepDrafts[oldId] !== undefined) { state.stepDrafts[newId] = state.stepDrafts[oldId]; delete state.stepDrafts[oldId]; }
        if (state.placementNote) state.placementNote.ids = state.placementNote.ids.map((x) => (x === oldId ? newId : x));
        saveTabs();
      },
      fullLoad: () => loader.syncFromBackend(),
    },
  });
  const loader = window.OrvaneLoading.create({
    invoke: invokeBackend, isLocked: () => bridge.uiLocked, isVaultOpen: () => vaultUnlocked, saver, state, today,
    pendingDeletes: () => new Set(pendingDeletes.keys()),
    hooks: {
      applied: (kind, answer) => {
        if (kind === "full" && answer && answer.os_info && answer.os_info.os) root.setAttribute("data-os", answer.os_info.os);
        if (kind === "full" && answer && answer.locale) I18n.setLocale(answer.locale).then(() => renderSoon(), () => undefined);
        renderUnlessTyping();
      },
      render: () => renderSoon(),
      reportError: (kind, err) => bridge.reportPageError(kind, err),
      tasksGone: (ids) => {
        const gone = new Set(ids);
        if (gone.has(state.selectedTaskId)) state.selectedTaskId = null;
        state.openTabs.filter((k) => k.startsWith("task:") && gone.has(k.slice(5))).forEach((k) => closeTab(k, true));
      },
      listsFollowed: (current) => {
        state.openTabs = Array.from(new Set(state.openTabs.map((k) => {
          if (!k.startsWith("list:")) return k;
          const name = current(k.slice(5));
          return name === null ? null : "list:" + name;
        }).filter(Boolean)));
        if (!state.openTabs.length) state.openTabs = ["horizon:today"];
        if (state.currentList === null && !state.currentTask && !R.HORIZONS.includes(state.currentHorizon)) state.currentHorizon = "today";
        saveTabs();
      },
    },
  });


  // --- rendering -----------------------------------------------------------------------------

  const views = window.OrvaneViews.create({
    state, today, now: () => Date.now(),
    dataLoaded: () => loader.dataLoaded || !bridge.hasIpc,
    loadFailed: () => loader.loadFailed,
    isUnsaved: (id) => saver.isUnsaved(id),
    activeTabKey,
    suggestionsHidden: () => readStorage("orvane-suggested-hidden") === today() || suggestedHiddenOn === today(),
    addBarText: () => capture.state.raw,
    capturePreviewHtml: () => (capture.state.problem ? window.OrvaneCapture.renderProblem(capture.state.problem)
      : window.OrvaneCapture.renderPreview(capture.state.draft)),
  });
  window.OrvanePage = Object.freeze({ state, saver, loader, bridge, views });
  let suggestedHiddenOn = null;
  let frame = null;
  let strayUntil = 0;
  let doneWithField = false;

  function focusSnapshot() {
    const el = document.activeElement;
    if (!el || el === document.body) return null;
    const row = el.closest && el.closest(".task-row");
    return {
      id: el.id || null,
      row: el.classList && el.classList.contains("task-row") ? el.dataset.taskId : null,
      check: el.dataset ? el.dataset.checkKey || null : null,
      action: el.getAttribute && el.tagName === "BUTTON" ? el.getAttribute("data-on-click") : null,
      nearRow: row ? row.dataset.taskId : null,
      typing: isTextField(el),
      selection: isTextField(el) && typeof el.selectionStart === "number" ? [el.selectionStart, el.selectionEnd, el.selectionDirection] : null,
    };
  }

  function focusable(el) {
    return el && !el.disabled && !(el.closest && el.closest("[inert]")) && el.getClientRects && el.getClientRects().length > 0;
  }

  function restoreFocus(snap) {
    if (!snap) return false;
    if (document.activeElement && document.activeElement !== document.body) return true;
    const app = document.getElementById("app");
    const css = (s) => (window.CSS && CSS.escape ? CSS.escape(s) : s.replace(/["\\]/g, "\\$&"));
    const found = (snap.id && document.getElementById(snap.id))
      || (snap.row && app.querySelector(`.task-row[data-task-id="${css(snap.row)}"]`))
      || (snap.check && app.querySelector(`[data-check-key="${css(snap.check)}"]`))
      || (snap.action && app.querySelector(`button[data-on-click="${css(snap.action)}"]`));
    if (!focusable(found)) return false;
    found.focus({ preventScroll: true });
    if (snap.selection && typeof found.setSelectionRange === "function") {
      try { found.setSelectionRange(snap.selection[0], snap.selection[1], snap.selection[2] || "none"); } catch (_) { /* not a text box */ }
    }
    return true;
  }

  function returnFocus(snap) {
    if (restoreFocus(snap)) return;
    const app = document.getElementById("app");
    const row = snap && snap.nearRow && app.querySelector(`.task-row[data-task-id="${snap.nearRow}"]`);
    const target = (focusable(row) && row) || document.getElementById("add-bar-input");
    if (target) target.focus({ preventScroll: true });
  }

  let dialogWasUp = false;
  let dialogOpener = null;

  function render() {
    if (frame !== null) { cancelAnimationFrame(frame); frame = null; }
    try {
      draw();
    } catch (e) {
      bridge.reportPageError("render", e);
      throw e;
    }
  }

  function draw() {
    const app = document.getElementById("app");
    if (!app || bridge.uiLocked || !appStarted) return;
    const snap = focusSnapshot();
    const hadFocus = snap !== null;
    const page = app.querySelector(".fluent-page");
    const scroll = page ? page.scrollTop : 0;
    const scrollKey = [state.activeTab, state.currentTask, state.currentList, state.currentHorizon].join("|");
    const dialogBefore = dialogWasUp;
    app.innerHTML = views.renderAppHtml(today());
    const pageAfter = app.querySelector(".fluent-page");
    if (pageAfter && scrollKey === lastScrollKey) pageAfter.scrollTop = scroll;
    lastScrollKey = scrollKey;
    const dialog = app.querySelector("[role=dialog]");
    dialogWasUp = Boolean(dialog);
    settleInert(app, dialog);
    if (dialog && !dialogBefore) {
      dialogOpener = snap;
      const first = dialog.querySelector("[autofocus]") || dialog.querySelector("input,textarea,button");
      if (first) first.focus();
    } else if (!dialog && dialogBefore) {
      returnFocus(dialogOpener);
      dialogOpener = null;
    } else if (hadFocus) {
      if (!restoreFocus(snap) && snap.typing) { strayUntil = doneWithField ? 0 : Date.now() + STRAY_TYPING_MS; }
    }
    doneWithField = false;
  }
  let lastScrollKey = null;

  function settleInert(app, dialog) {
    for (const child of Array.from(app.children)) {
      if (child.id === "toast-float") continue;
      const live = dialog && child.contains(dialog);
      if (dialog && !live) child.setAttribute("inert", ""); else child.removeAttribute("inert");
    }
  }

  function renderSoon() {
    if (frame !== null) return;
    let done = false;
    const go = () => { if (done) return; done = true; frame = null; renderUnlessTyping(); };
    frame = requestAnimationFrame(go);
    setTimeout(go, 250);
  }

  // A redraw waits while a task's text is being typed in the pane.
  let typingWait = false;
  function renderUnlessTyping() {
    if (bridge.uiLocked) return;
    const el = document.activeElement;
    if (el && el.closest && el.closest("#task-pane") && isTextField(el) && el.value !== el.defaultValue) {
      if (!typingWait) {
        typingWait = true;
        el.addEventListener("focusout", () => { typingWait = false; setTimeout(renderUnlessTyping, 0); }, { once: true });
      }
      return;
    }
    render();
  }

  function isTextField(el) {
    if (!el || !el.tagName) return false;
    const tag = el.tagName;
    if (tag === "TEXTAREA" || tag === "SELECT" || el.isContentEditable) return true;
    if (tag !== "INPUT") return false;
    return !["checkbox", "radio", "button", "submit", "reset", "range", "file", "color", "image"].includes(el.type);
  }

  function announce(message) {
    if (bridge.uiLocked) return;
    const live = document.getElementById("orvane-aria-live");
    if (!live) return;
    live.textContent = "";
    setTimeout(() => { live.textContent = plain(message); }, 60);
  }

  // --- toast ------------------------------------------------------------------------------

  let toastTimer = null;
  function showToast(message, actionLabel, action) {
    if (bridge.uiLocked) return;
    if (toastTimer !== null) clearTimeout(toastTimer);
    const focused = document.activeElement;
    const inToast = focused && focused.closest && focused.closest(".toast");
    state.toast = {
      message: plain(message), actionLabel: actionLabel ? plain(actionLabel) : null, action: action || null,
      returnTo: inToast && state.toast ? state.toast.returnTo : focusSnapshot(),
    };
    toastTimer = setTimeout(() => { toastTimer = null; state.toast = null; refreshToast(); }, TOAST_MS);
    announce(action ? t("toast-undo-announce", { message: plain(message) }) : message);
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

  window.dismissToast = function () {
    const toast = state.toast;
    const wasInside = document.activeElement && document.activeElement.closest && document.activeElement.closest(".toast");
    if (toastTimer !== null) clearTimeout(toastTimer);
    toastTimer = null;
    state.toast = null;
    refreshToast();
    if (wasInside && toast) returnFocus(toast.returnTo);
  };
  window.runToastAction = function () {
    const toast = state.toast;
    if (!toast) return;
    window.dismissToast();
    if (toast.action) toast.action();
  };

  // --- tabs and navigation ------------------------------------------------------------------

  function activeTabKey() {
    if (state.currentTask) return "task:" + state.currentTask;
    if (state.currentList) return "list:" + state.currentList;
    return "horizon:" + state.currentHorizon;
  }

  function saveTabs() {
    const saved = [];
    for (const key of state.openTabs) {
      if (key.startsWith("list:")) {
        const list = state.lists.find((l) => l.name === key.slice(5));
        if (list && list.backendId) saved.push("list:" + list.backendId);
      } else if (key.startsWith("task:")) {
        if (R.isSavedId(key.slice(5))) saved.push(key);
      } else saved.push(key);
    }
    writeStorage("orvane-tabs", JSON.stringify(Array.from(new Set(saved))));
    const active = activeTabKey();
    const activeSaved = active.startsWith("list:") ? (() => {
      const l = state.lists.find((x) => x.name === active.slice(5));
      return l && l.backendId ? "list:" + l.backendId : null;
    })() : active;
    if (activeSaved) writeStorage("orvane-active-tab", activeSaved); else removeStorage("orvane-active-tab");
  }

  function showTab(key) {
    const [kind, ...rest] = key.split(":");
    const id = rest.join(":");
    if (kind === "task") state.currentTask = id;
    else if (kind === "list") { state.currentTask = null; state.currentList = id; }
    else { state.currentTask = null; state.currentList = null; state.currentHorizon = id; }
    state.selectedTaskId = null;
    state.activeTab = "tasks";
    saveTabs();
  }

  function openTab(key) {
    if (!state.openTabs.includes(key)) state.openTabs.push(key);
    showTab(key);
  }

  window.selectHorizon = function (h) {
    if (!R.HORIZONS.includes(h)) return;
    state.searchQuery = "";
    openTab("horizon:" + h);
    render();
    focusViewTitle();
  };
  window.selectList = function (name) {
    state.searchQuery = "";
    openTab("list:" + name);
    render();
    focusViewTitle();
  };
  window.goHome = () => window.selectHorizon("today");
  window.openTaskTab = function (id) {
    if (!state.tasks.some((x) => x.id === id)) return;
    const key = "task:" + id;
    if (!state.openTabs.includes(key)) {
      const at = state.openTabs.indexOf(activeTabKey());
      state.openTabs.splice(at < 0 ? state.openTabs.length : at + 1, 0, key);
    }
    showTab(key);
    state.currentTask = null;
    state.selectedTaskId = id;
    render();
  };

  function closeTab(key, quiet) {
    const at = state.openTabs.indexOf(key);
    if (at < 0) return;
    const wasActive = activeTabKey() === key;
    state.openTabs.splice(at, 1);
    if (wasActive) {
      const next = state.openTabs[at] || state.openTabs[at - 1];
      if (next) showTab(next); else { state.openTabs = ["horizon:today"]; showTab("horizon:today"); }
    }
    saveTabs();
    if (!quiet) render();
  }
  window.closeTab = (key) => closeTab(key, false);

  function focusViewTitle() {
    const title = document.getElementById("view-title");
    if (title) title.focus({ preventScroll: true });
  }

  window.handleSearchInput = function (value) {
    state.searchQuery = String(value);
    render();
  };
  window.clearSearch = function () {
    state.searchQuery = "";
    render();
    const box = document.getElementById("top-nav-search-input");
    if (box) box.focus();
  };
  window.openSearchField = function () {
    const box = document.getElementById("top-nav-search-input");
    if (box) { box.focus(); box.select(); }
  };
  window.toggleNavDrawer = function () {
    state.navPaneCollapsed = !state.navPaneCollapsed;
    writeStorage("orvane-nav-pane", state.navPaneCollapsed ? "collapsed" : "open");
    render();
  };
  window.closeNavDrawer = function () { if (state.navPaneCollapsed) return; state.navPaneCollapsed = true; render(); };
  window.toggleCompleted = function () { state.completedOpen = !state.completedOpen; render(); };
  window.toggleSuggested = function () { state.suggestedOpen = !state.suggestedOpen; render(); };
  window.toggleSuggestedAll = function () { state.suggestedAll = !state.suggestedAll; render(); };
  window.hideSuggestedToday = function () {
    suggestedHiddenOn = today();
    writeStorage("orvane-suggested-hidden", today());
    state.suggestedOpen = false;
    render();
  };

  // --- task actions -----------------------------------------------------------------------------

  const findTask = (id) => state.tasks.find((x) => x.id === id) || null;
  const completionFields = ["status", "completedAt", "horizon", "scheduledTime", "do_date", "due_date", "reminder_at", "reminder_lead_minutes", "isCarriedOver"];

  window.toggleTask = function (id) {
    const task = findTask(id);
    if (!task) return;
    const completing = task.status === "active";
    const kept = {};
    for (const f of completionFields) kept[f] = task[f];
    const keptSteps = (task.subtasks || []).map((s) => Object.assign({}, s));
    task.status = completing ? "completed" : "active";
    task.completedAt = completing ? new Date().toISOString() : null;
    render();
    if (!R.isSavedId(task.id)) {
      saver.waitForFirstSave(task.id, "toggle", task.status);
      if (saver.isUnsaved(task.id)) saver.keepUnsaved(task);
      if (completing) offerUndoCompletion(task, kept, keptSteps, Promise.resolve());
      return;
    }
    const sent = Promise.race([saver.stepChainOf(task).then(() => "go"), bridge.nextAppLock()]).then((how) => {
      if (how === "locked") { saver.keepEditForUnlock("toggle_task", { id: task.id }); return null; }
      return invokeBackend("toggle_task", { id: task.id });
    });
    const answer = saver.noteInFlight(task, sent.then((a) => a, (err) => {
      const now = findTask(id) || task;
      if (B.isLockedError(err)) { saver.keepEditForUnlock("toggle_task", { id: now.id }); return null; }
      for (const f of completionFields) now[f] = kept[f];
      render();
      showToast(t("task-update-failed", { title: now.title }));
      return null;
    }));
    const undo = completing ? offerUndoCompletion(task, kept, keptSteps, answer) : null;
    answer.then((a) => {
      const now = findTask(task.id);
      if (!a || !now) return;
      if (completing && a.status === "active") {
        // A repeat: the database moved it on to its next time.
        const fresh = R.taskFromBackend(a, now.list, today());
        Object.assign(now, fresh, { id: now.id, list: now.list });
        render();
        if (undo && undo.pressed) return;
        const next = now.do_date && R.dayDate(now.do_date);
        showToast(next ? t("task-repeat-next", { date: Fmt.date(next, { weekday: "long", day: "numeric", month: "long" }) }) : t("task-repeat-next-cycle"),
          t("toast-undo"), () => {
            const back = findTask(task.id) || now;
            for (const f of completionFields) back[f] = kept[f];
            render();
            saver.saveTaskBackend(back).catch(() => undefined);
          });
      } else if (Array.isArray(a.subtasks) && a.subtasks.length) {
        now.subtasks = a.subtasks.map((s) => ({ id: String(s.id), title: s.title, completed: Boolean(s.is_completed) }));
        now.stepsSeen = a.subtasks.map((s) => ({ id: String(s.id), title: s.title, is_completed: Boolean(s.is_completed) }));
        render();
      }
    });
  };

  function offerUndoCompletion(task, kept, keptSteps, answer) {
    const undo = { pressed: false };
    window.playCompletionChime();
    showToast(t("task-completed-toast", { title: views.shownTitle(task) }), t("toast-undo"), () => {
      undo.pressed = true;
      answer.then(() => {
        const now = findTask(task.id) || task;
        for (const f of completionFields) now[f] = kept[f];
        const byId = new Map(keptSteps.map((s) => [s.id, s.completed]));
        (now.subtasks || []).forEach((s) => { if (byId.has(s.id)) s.completed = byId.get(s.id); });
        render();
        if (!R.isSavedId(now.id)) { saver.waitForFirstSave(now.id, "toggle", now.status); return undefined; }
        const go = Promise.race([saver.chainOf(now).then(() => "go"), bridge.nextAppLock()]).then((how) => {
          if (how === "locked") { saver.keepEditForUnlock("restore_task", { id: now.id }); return undefined; }
          return invokeBackend("restore_task", { id: now.id });
        });
        return saver.noteInFlight(now, go.then(() => undefined, (err) => {
          if (B.isLockedError(err)) saver.keepEditForUnlock("restore_task", { id: now.id });
          else showToast(t("task-undo-failed", { title: now.title }));
        }));
      });
    });
    return undo;
  }

  window.dismissAbsenceBanner = function () { state.absence_detected = false; render(); };
  window.dismissMissedReminders = function () { state.missedReminders = []; render(); };
  window.dismissFreshStart = function () { state.absence_detected = false; state.freshStartDismissed = true; render(); };

  // Carried-over tasks go to Later at once; the program decides which really
  // move (a deadline close by keeps a task in Today) and the reload shows it.
  window.executeFreshStart = function () {
    const moved = state.tasks.filter((x) => x.status === "active" && x.isCarriedOver);
    const before = moved.map((x) => ({ x, horizon: x.horizon, do_date: x.do_date }));
    moved.forEach((x) => { x.horizon = "later"; x.do_date = null; x.isCarriedOver = false; });
    state.absence_detected = false;
    render();
    const putBack = () => { before.forEach((b) => { b.x.horizon = b.horizon; b.x.do_date = b.do_date; b.x.isCarriedOver = true; }); render(); };
    invokeBackend("execute_fresh_start", {}).then((count) => {
      if (count > 0) {
        showToast(t("fresh-start-moved", { count }), t("toast-undo"), () => {
          putBack();
          invokeBackend("undo_fresh_start", {}).catch((err) => { if (!B.isLockedError(err)) showToast(t("fresh-start-undo-failed")); })
            .then(() => loader.syncFromBackend());
        });
      } else {
        showToast(t("fresh-start-nothing-moved"));
      }
      return loader.syncFromBackend();
    }, (err) => {
      if (B.isLockedError(err)) return;
      putBack();
      showToast(t("fresh-start-failed"));
    });
  };

  let audio = null;
  window.playCompletionChime = function () {
    if (state.settings.sound_enabled === false) return;
    try {
      const Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return;
      audio = audio || new Ctx();
      if (audio.state === "suspended") audio.resume();
      [523.25, 659.25, 783.99].forEach((hz, i) => {
        const start = audio.currentTime + i * 0.05;
        const osc = audio.createOscillator();
        const gain = audio.createGain();
        osc.type = "sine";
        osc.frequency.value = hz;
        gain.gain.setValueAtTime(0.18, start);
        gain.gain.exponentialRampToValueAtTime(0.001, start + 0.35);
        osc.connect(gain).connect(audio.destination);
        osc.start(start);
        osc.stop(start + 0.36);
      });
    } catch (_) { /* no sound, same behaviour */ }
  };

  window.letGoTask = function (id, reason) {
    const task = findTask(id);
    if (!task) return;
    const before = task.status;
    task.status = "let_go";
    render();
    const first = R.isSavedId(task.id) ? Promise.resolve() : saver.saveTaskBackend(task).catch(() => undefined);
    const sent = saver.noteInFlight(task, first.then(() => invokeBackend("let_go_task", { id: task.id, reason: reason || null })).then(() => true, (err) => {
      if (B.isLockedError(err) && R.isSavedId(task.id)) { saver.keepEditForUnlock("let_go_task", { id: task.id, reason: reason || null }); return true; }
      task.status = before;
      render();
      showToast(t("task-let-go-failed", { title: task.title }));
      return false;
    }));
    showToast(t("task-let-go-toast", { title: views.shownTitle(task) }), t("toast-undo"), () => {
      sent.then((ok) => {
        if (!ok) return;
        const now = findTask(task.id) || task;
        now.status = before;
        render();
        invokeBackend("restore_task", { id: now.id }).catch((err) => {
          if (B.isLockedError(err)) saver.keepEditForUnlock("restore_task", { id: now.id });
          else showToast(t("task-undo-failed", { title: now.title }));
        });
      });
    });
  };

  window.togglePinTask = function (id) {
    const task = findTask(id);
    if (!task) return;
    task.is_pinned = !task.is_pinned;
    saver.saveTaskBackend(task).catch(() => undefined);
    render();
  };

  window.keepInToday = function (id) {
    const task = findTask(id);
    if (!task) return;
    task.horizon = "today";
    task.do_date = today();
    saver.saveTaskBackend(task).catch(() => undefined);
    render();
  };

  // --- rows and task edits ------------------------------------------------------------------

  window.selectTask = function (id) {
    state.selectedTaskId = state.selectedTaskId === id ? null : id;
    render();
  };
  window.clickTaskRow = function (id) {
    const sel = window.getSelection ? window.getSelection() : null;
    if (sel && String(sel).length) return;
    window.selectTask(id);
  };
  window.handleTaskRowKey = function (event, row) {
    if (event.target !== row || event.altKey || event.ctrlKey || event.metaKey) return;
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      state.selectedTaskId = row.dataset.taskId;
      render();
      const again = document.querySelector(`.task-row[data-task-id="${row.dataset.taskId}"]`);
      if (again) again.focus();
    } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      const rows = Array.from(document.querySelectorAll("#main-view .task-row"));
      const at = rows.indexOf(row);
      const next = rows[at + (event.key === "ArrowDown" ? 1 : -1)];
      if (next) next.focus();
    }
  };

  function editText(id, field, value) {
    const task = findTask(id);
    if (!task || task.is_locked) return;
    task[field] = String(value);
    saver.saveTaskSoon(task, field);
    // The row beside the pane follows the typing without a redraw, which would take the field away.
    const shown = document.querySelector(`#main-view .task-row[data-task-id="${task.id}"] ${field === "title" ? ".task-title" : ".task-notes"}`);
    if (shown) shown.textContent = field === "title" ? task.title : task.notes.split("\n")[0];
  }
  window.updateTaskTitle = (id, value) => editText(id, "title", value);
  window.updateTaskNotes = (id, value) => editText(id, "notes", value);
  window.handleTaskTitleKey = function (event, id) {
    if (event.key !== "Enter" || window.OrvaneShared.isImeEnter(event)) return;
    event.preventDefault();
    const task = findTask(id);
    if (task && saver.isTyping(task.id)) saver.saveTaskBackend(task, ["title"]).catch(() => undefined);
    doneWithField = true;
    event.target.blur();
  };
  window.updateTaskHorizon = function (id, horizon) {
    const task = findTask(id);
    if (!task || !R.HORIZONS.includes(horizon)) return;
    if (task.status === "active") {
      task.do_date = R.doDateAfterMove(task, horizon, today());
      task.isCarriedOver = false;
    }
    task.horizon = horizon;
    saver.saveTaskBackend(task).catch(() => undefined);
    render();
  };
  window.updateTaskList = function (id, name) {
    const task = findTask(id);
    const list = state.lists.find((l) => l.name === name);
    if (!task || !list) return;
    task.list = list.name;
    task.list_id = list.backendId || null;
    saver.saveTaskBackend(task).catch(() => undefined);
    render();
  };
  window.updateTaskWeight = function (id, weight, minutes) {
    const task = findTask(id);
    if (!task) return;
    task.emotionalWeight = weight;
    if (Number.isFinite(minutes)) { task.estimatedMinutes = minutes; task.ownEstimate = null; }
    saver.saveTaskBackend(task).catch(() => undefined);
    render();
  };
  window.updateTaskMinutes = function (id, minutes) {
    const task = findTask(id);
    const n = Number(minutes);
    if (!task || !Number.isFinite(n)) return;
    task.estimatedMinutes = n;
    task.ownEstimate = n;
    saver.saveTaskBackend(task).catch(() => undefined);
    render();
  };
  window.updateTaskTime = function (id, value) {
    const task = findTask(id);
    if (!task) return;
    const time = R.normalTime(value);
    if (time === (task.scheduledTime ? R.normalTime(task.scheduledTime) : null)) return;
    if (time) {
      task.scheduledTime = time;
      let whole = false;
      if (!task.reminder_at && !Number.isInteger(task.reminder_lead_minutes) && state.settings.capture_remind_at_time !== false) {
        task.reminder_lead_minutes = 0;
        if (R.horizonOf(task, today()) === "today" && !task.do_date) { task.do_date = today(); whole = true; }
      }
      saver.saveTaskBackend(task, whole ? undefined : ["scheduledTime", "reminder_lead_minutes"]).catch(() => undefined);
    } else {
      task.scheduledTime = null;
      if (Number.isInteger(task.reminder_lead_minutes)) { task.reminder_lead_minutes = null; task.reminder_at = null; task.is_urgent_alarm = false; }
      saver.saveTaskBackend(task).catch(() => undefined);
    }
    render();
  };

  window.typeNewStep = function (id, text) {
    if (text) state.stepDrafts[id] = String(text); else delete state.stepDrafts[id];
  };
  window.handleAddSubtask = function (event, id) {
    event.preventDefault();
    const task = findTask(id);
    const title = String(state.stepDrafts[id] || "").trim();
    if (!task || !title) return;
    task.subtasks = (task.subtasks || []).concat([{ id: R.randomUuid(), title, completed: false }]);
    delete state.stepDrafts[id];
    saver.saveStepsBackend(task);
    render();
    const box = document.getElementById("task-new-step");
    if (box) box.focus();
  };
  window.updateStepTitle = function (id, stepId, text) {
    const task = findTask(id);
    if (!task) return;
    const title = String(text).trim();
    if (!title) task.subtasks = task.subtasks.filter((s) => s.id !== stepId);
    else task.subtasks.forEach((s) => { if (s.id === stepId) s.title = title; });
    saver.saveStepsBackend(task);
    if (!title) render();
  };
  window.handleStepKey = function (event) {
    if (window.OrvaneShared.isImeEnter(event)) return;
    if (event.key === "Enter") { event.preventDefault(); event.target.blur(); }
    if (event.key === "Escape") { event.preventDefault(); event.stopPropagation(); event.target.value = event.target.defaultValue; event.target.blur(); }
  };
  window.deleteSubtask = function (id, stepId) {
    const task = findTask(id);
    if (!task) return;
    task.subtasks = task.subtasks.filter((s) => s.id !== stepId);
    saver.saveStepsBackend(task);
    render();
  };
  window.toggleSubtask = function (id, stepId) {
    const task = findTask(id);
    if (!task) return;
    task.subtasks.forEach((s) => { if (s.id === stepId) s.completed = !s.completed; });
    saver.saveStepsBackend(task);
    render();
  };

  // Deleting waits out the toast's Undo before anything is sent.
  window.deleteTask = function (id) {
    const at = state.tasks.findIndex((x) => x.id === id);
    if (at < 0) return;
    const task = state.tasks[at];
    state.tasks.splice(at, 1);
    if (state.selectedTaskId === id) state.selectedTaskId = null;
    closeTab("task:" + id, true);
    const entry = { task, at, sent: null, timer: null };
    pendingDeletes.set(id, entry);
    entry.timer = setTimeout(() => commitDelete(entry), TOAST_MS);
    render();
    showToast(t("task-deleted-toast", { title: views.shownTitle(task) }), t("toast-undo"), () => undoDelete(entry));
  };

  function commitDelete(entry) {
    if (entry.sent) return entry.sent;
    clearTimeout(entry.timer);
    const task = entry.task;
    entry.sent = Promise.race([saver.chainOf(task).then(() => "go"), bridge.nextAppLock()]).then((how) => {
      pendingDeletes.delete(task.id);
      saver.forgetUnsaved(task.id);
      saver.forgetTyping(task.id);
      if (!R.isSavedId(task.id) || !bridge.hasIpc) return "none";
      if (how === "locked" || bridge.uiLocked) { saver.queueDelete(task.id, 0); return "queued"; }
      return invokeBackend("delete_task", { id: task.id }).then(() => "sent", (err) => {
        if (B.isCode(err, "NOT_FOUND")) return "sent";
        saver.queueDelete(task.id, B.isLockedError(err) ? 0 : 1);
        return "queued";
      });
    });
    return entry.sent;
  }

  function undoDelete(entry) {
    const task = entry.task;
    const list = task.list_id && state.lists.find((l) => l.backendId === task.list_id);
    if (state.listsLoaded) task.list = list ? list.name : loader.defaultListName();
    state.tasks.splice(Math.min(entry.at, state.tasks.length), 0, task);
    render();
    if (!entry.sent) { clearTimeout(entry.timer); pendingDeletes.delete(task.id); return; }
    entry.sent.then((how) => {
      if (how === "queued" && saver.hasWaitingDelete(task.id)) { saver.dropDelete(task.id); return; }
      if (how !== "sent") return;
      invokeBackend("undelete_task", { id: task.id }).catch((err) => {
        if (B.isLockedError(err)) saver.keepEditForUnlock("undelete_task", { id: task.id });
        else if (!B.isCode(err, "NOT_FOUND")) { showToast(t("task-undo-failed", { title: task.title })); loader.syncFromBackend(); }
      });
    });
  }

  function commitPendingDeletesNow() {
    return Promise.all(Array.from(pendingDeletes.values()).map(commitDelete));
  }

  // --- capture --------------------------------------------------------------------------------

  function captureView() {
    if (state.currentList) {
      const list = state.lists.find((l) => l.name === state.currentList);
      if (list && list.backendId) return { list_id: list.backendId };
      return { list_name: state.currentList };
    }
    return { horizon: state.currentHorizon === "home" ? "inbox" : state.currentHorizon };
  }

  const capture = window.OrvaneCapture.createController({
    invoke: (cmd, args) => invokeBackend(cmd, args, { quiet: true }),
    view: captureView,
    onChange: () => {
      const box = document.getElementById("add-bar-preview");
      if (box) box.innerHTML = views && capture ? (capture.state.problem ? window.OrvaneCapture.renderProblem(capture.state.problem)
        : window.OrvaneCapture.renderPreview(capture.state.draft)) : "";
    },
  });
  window.OrvaneCapture.active = capture;

  window.handleQuickAddInput = (value) => capture.input(value);
  window.handleQuickAddKeydown = function (event) {
    if (event.key === "z" && (event.ctrlKey || event.metaKey) && !event.target.value && state.placementNote) {
      event.preventDefault();
      window.undoPlacement();
      return;
    }
    capture.keydown(event);
  };
  window.handleQuickAdd = function () {
    const box = document.getElementById("add-bar-input");
    const raw = box ? box.value : "";
    if (!raw.trim()) return;
    addCapturedTask(raw);
  };

  function addCapturedTask(raw) {
    const box = document.getElementById("add-bar-input");
    const taken = capture.take();
    if (box) box.value = "";
    return invokeBackend("create_task_from_capture", taken.args).then(
      (answer) => {
        const got = answer && Array.isArray(answer.tasks) ? answer.tasks : [answer && answer.task ? answer.task : answer];
        const added = got.filter((x) => x && x.id).map((x) => {
          const list = state.lists.find((l) => l.backendId === String(x.list_id));
          return R.taskFromBackend(x, list ? list.name : (taken.draft && taken.draft.list && taken.draft.list.name) || loader.defaultListName(), today());
        });
        state.tasks = added.concat(state.tasks.filter((x) => !added.some((a) => a.id === x.id)));
        if (taken.draft && taken.draft.list && taken.draft.list.kind === "new") loader.syncFromBackend();
        notePlacement(added, raw);
        render();
      },
      (err) => {
        if (B.isCode(err, "NOT_AVAILABLE")) return addPlainTask(raw);
        const text = B.isDbLocked(err) ? t("capture-not-open") : B.isUiLocked(err) ? t("capture-app-locked")
          : err && err.code ? I18n.errorText(err) : t("capture-add-failed");
        showToast(text);
        const again = document.getElementById("add-bar-input");
        if (again && !again.value) { again.value = raw; capture.restore(taken, raw); }
        return undefined;
      },
    );
  }

  // Until the program reads sentences, the text is saved as it was typed,
  // as the title of a task in the view being looked at.
  function addPlainTask(raw) {
    const view = captureView();
    const task = R.taskFromBackend({ title: raw.trim(), horizon: view.horizon || "inbox", list_id: view.list_id || null },
      state.currentList || loader.defaultListName(), today());
    task.id = R.localId();
    if (task.horizon === "today") task.do_date = today();
    if (!view.list_id && !state.currentList) {
      const inbox = state.lists.find((l) => l.backendId === R.INBOX_ID);
      if (inbox) { task.list = inbox.name; task.list_id = inbox.backendId; }
    }
    state.tasks.unshift(task);
    render();
    const bar = document.getElementById("add-bar-input");
    if (bar) bar.focus();
    return saver.saveTaskBackend(task).then(() => { notePlacement([task], raw); render(); }, () => undefined);
  }

  function shownInView(task) {
    if (state.activeTab !== "tasks" || state.currentTask) return false;
    if (state.currentList) return task.list === state.currentList;
    return R.inView(task, state.currentHorizon, today()) || (state.currentHorizon === "today" && R.placeOf(task, today()) === "suggested");
  }

  let placementTimer = null;
  function notePlacement(tasks, raw) {
    const away = tasks.filter((x) => !shownInView(x));
    if (!away.length) return;
    const placeOf = (x) => {
      const list = state.lists.find((l) => l.name === x.list);
      const listName = list ? views.listLabel(list) : x.list;
      if (state.currentList) return x.horizon === "inbox" ? listName : listName + " · " + plain(t("horizon-" + R.viewOf(x, today())));
      const h = plain(t("horizon-" + R.viewOf(x, today())));
      return list && list.backendId !== R.INBOX_ID ? h + " · " + listName : h;
    };
    const places = Array.from(new Set(away.map(placeOf)));
    const text = tasks.length === 1 ? t("capture-saved-to", { place: places[0] })
      : places.length === 1 ? t("capture-saved-many-to", { count: tasks.length, away: away.length, place: places[0] })
        : t("capture-saved-many-elsewhere", { count: tasks.length, away: away.length });
    if (placementTimer !== null) clearTimeout(placementTimer);
    state.placementNote = { text: plain(text), ids: tasks.map((x) => x.id), showId: away[0].id, raw };
    const check = () => {
      const note = document.getElementById("placement-note");
      if (note && (note.matches(":hover") || note.contains(document.activeElement))) { placementTimer = setTimeout(check, 1500); return; }
      placementTimer = null;
      state.placementNote = null;
      refreshPlacement();
    };
    placementTimer = setTimeout(check, PLACEMENT_MS);
    announce(text);
    refreshPlacement();
  }

  function refreshPlacement() {
    const dock = document.getElementById("placement-dock");
    if (dock) dock.innerHTML = views.renderPlacementNote(); else renderSoon();
  }

  window.showPlacedTask = function () {
    const note = state.placementNote;
    if (!note) return;
    state.placementNote = null;
    const task = findTask(note.showId);
    if (!task) { render(); return; }
    if (state.currentList) window.selectList(task.list); else window.selectHorizon(R.viewOf(task, today()));
    requestAnimationFrame(() => {
      const row = document.querySelector(`.task-row[data-task-id="${task.id}"]`);
      if (row) { row.scrollIntoView({ block: "nearest" }); row.focus(); }
    });
  };

  window.undoPlacement = function () {
    const note = state.placementNote;
    if (!note) return;
    state.placementNote = null;
    if (placementTimer !== null) clearTimeout(placementTimer);
    const ids = new Set(note.ids);
    const gone = state.tasks.filter((x) => ids.has(x.id));
    state.tasks = state.tasks.filter((x) => !ids.has(x.id));
    if (ids.has(state.selectedTaskId)) state.selectedTaskId = null;
    render();
    const box = document.getElementById("add-bar-input");
    if (box && !box.value) { box.value = note.raw; capture.input(note.raw); box.focus(); }
    announce(t("capture-taken-back"));
    gone.reduce((p, task) => p.then(() => saver.chainOf(task)).then(() => invokeBackend("delete_task", { id: task.id }).catch((err) => {
      if (B.isCode(err, "NOT_FOUND")) return;
      if (B.isLockedError(err)) { saver.queueDelete(task.id, 0); return; }
      showToast(t("capture-take-back-failed"));
      loader.syncFromBackend();
    })), Promise.resolve());
  };

  // --- the list dialog -------------------------------------------------------------------------

  window.openCreateListModal = function () {
    state.listModal = { mode: "create", id: null, backendId: null, name: "", color: views.PALETTE[state.lists.length % 6], taken: false };
    render();
  };
  window.openEditListModal = function (id) {
    const list = state.lists.find((l) => l.name === id || l.backendId === id);
    if (!list) return;
    state.listModal = { mode: "edit", id: list.name, backendId: list.backendId, name: views.listLabel(list), color: list.color, taken: false };
    render();
    const box = document.getElementById("list-name-input");
    if (box) box.select();
  };
  window.updateListModalName = function (value) {
    if (!state.listModal) return;
    state.listModal.name = String(value);
    state.listModal.taken = false;
  };
  window.setListModalColor = function (colour) {
    if (!state.listModal) return;
    state.listModal.color = colour;
    render();
  };
  window.closeListModal = function () { state.listModal = null; render(); };
  window.createListGroup = function () {
    state.listModal = { mode: "group", id: null, name: "", taken: false };
    render();
  };

  window.saveListModal = function () {
    const m = state.listModal;
    if (!m) return;
    const name = m.name.trim();
    if (!name) return;
    if (m.mode === "group") {
      state.listModal = null;
      render();
      invokeBackend("create_list_group", { name, listIds: [] }).then(() => loader.syncFromBackend(),
        (err) => { if (!B.isLockedError(err)) showToast(I18n.errorText(err)); });
      return;
    }
    const key = R.listNameKey(name);
    if (m.mode === "create") {
      if (state.lists.some((l) => R.listNameKey(l.name) === key)) { m.taken = true; render(); return; }
      const list = { id: name, name, color: m.color, emoji: null, is_shared: false, backendId: null, orderKey: null, createdAt: new Date().toISOString(), groupId: null };
      state.lists.push(list);
      state.listModal = null;
      openTab("list:" + name);
      render();
      const args = { name, colorHex: m.color, iconSlug: "" };
      invokeBackend("save_list", args).then((answer) => {
        if (answer && answer.id) list.backendId = String(answer.id);
        saveTabs();
      }, (err) => {
        if (B.isUiLocked(err)) { saver.keepEditForUnlock("save_list", args); return; }
        state.lists = state.lists.filter((l) => l !== list);
        if (state.currentList === name) { closeTab("list:" + name, true); }
        if (B.isCode(err, "NAME_TAKEN")) state.listModal = Object.assign({}, m, { taken: true });
        else showToast(t("list-create-failed", { name }));
        render();
        loader.syncFromBackend();
      });
      return;
    }
    const list = state.lists.find((l) => (m.backendId && l.backendId === m.backendId) || l.name === m.id);
    if (!list) { state.listModal = null; render(); return; }
    const keepName = name === views.listLabel(list) ? list.name : name;
    if (R.listNameKey(keepName) !== R.listNameKey(list.name) && state.lists.some((l) => l !== list && R.listNameKey(l.name) === R.listNameKey(keepName))) {
      m.taken = true;
      render();
      return;
    }
    const oldName = list.name;
    renameListOnPage(list, keepName);
    list.color = m.color;
    state.listModal = null;
    render();
    if (!list.backendId) return;
    const args = { id: list.backendId, name: keepName, colorHex: m.color, iconSlug: list.emoji || "" };
    invokeBackend("save_list", args).then(() => { if (state.duplicateLists.length) loader.syncFromBackend(); }, (err) => {
      if (B.isUiLocked(err)) { saver.keepEditForUnlock("save_list", args); return; }
      renameListOnPage(list, oldName);
      if (B.isCode(err, "NAME_TAKEN")) state.listModal = Object.assign({}, m, { taken: true });
      else showToast(t("list-save-failed", { name: keepName }));
      render();
      loader.syncFromBackend();
    });
  };

  function renameListOnPage(list, name) {
    const old = list.name;
    if (old === name) return;
    list.name = name;
    list.id = name;
    state.tasks.forEach((x) => { if (x.list === old) x.list = name; });
    if (state.currentList === old) state.currentList = name;
    state.openTabs = state.openTabs.map((k) => (k === "list:" + old ? "list:" + name : k));
    saveTabs();
  }

  window.deleteCurrentListModal = function (id) {
    const list = state.lists.find((l) => l.name === id);
    if (!list) return;
    if (list.backendId === R.INBOX_ID) { showToast(t("list-inbox-not-deletable", { name: views.listLabel(list) })); return; }
    const inbox = state.lists.find((l) => l.backendId === R.INBOX_ID);
    const moved = state.tasks.filter((x) => x.list === list.name);
    moved.forEach((x) => { x.list = inbox ? inbox.name : "Inbox"; x.list_id = R.INBOX_ID; });
    const saves = Promise.all(moved.map((x) => saver.saveTaskBackend(x)));
    state.lists = state.lists.filter((l) => l !== list);
    closeTab("list:" + list.name, true);
    if (state.currentList === list.name) { state.currentList = null; state.currentHorizon = "today"; }
    state.listModal = null;
    render();
    if (!list.backendId) return;
    saves.then(() => invokeBackend("delete_list", { id: list.backendId })).catch((err) => {
      if (B.isUiLocked(err)) { saver.keepEditForUnlock("delete_list", { id: list.backendId }); return; }
      state.lists.push(list);
      showToast(t("list-delete-failed", { name: list.name, inbox: inbox ? views.listLabel(inbox) : "Inbox" }));
      render();
      loader.syncFromBackend();
    });
  };

  // --- app lock (the lock screen itself is drawn elsewhere) ------------------------------------------

  function enterAppLock() {
    if (bridge.uiLocked) return;
    bridge.setLocked(true);
    loader.resetLoadLatches();
    loader.resetDataLoaded();
    saver.dropInFlight();
    state.toast = null;
    state.placementNote = null;
    const app = document.getElementById("app");
    if (app) { app.innerHTML = ""; app.setAttribute("inert", ""); }
  }
  function dropPrivateState() {
    if (!bridge.uiLocked) return;
    state.tasks = [];
    state.stepDrafts = {};
    state.selectedTaskId = null;
  }
  function leaveAppLock() {
    if (!bridge.uiLocked) return;
    bridge.setLocked(false);
    const app = document.getElementById("app");
    if (app) app.removeAttribute("inert");
    loader.syncFromBackend().then(() => render());
  }

  // --- vault boot ---------------------------------------------------------------------------------

  let vaultPoll = null;
  let vaultBusy = false;
  let vaultError = null;
  let vaultShown = null;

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
  window.OrvaneSplash = Object.freeze({ dismiss: dismissSplash });

  function applyVaultStatus(status) {
    if (appStarted) return;
    if (vaultPoll !== null) { clearTimeout(vaultPoll); vaultPoll = null; }
    const s = status && typeof status === "object" && typeof status.state === "string" ? status
      : { state: "failed", reason_code: { code: "vault-check-failed", args: {} } };
    if (s.state === "unlocked") { startApp(s); return; }
    renderVaultView(s);
    if (s.state === "opening") vaultPoll = setTimeout(() => invokeBackend("vault_status", {}, { quiet: true }).then(applyVaultStatus, () => applyVaultStatus(null)), VAULT_POLL_MS);
    else dismissSplash();
  }

  function reasonText(s) {
    const rc = s.reason_code;
    if (rc && rc.code && I18n.has(rc.code)) return plain(t(rc.code, rc.args || {}));
    return s.reason || "";
  }

  function renderVaultView(s) {
    let view = document.getElementById("vault-view");
    if (!view) {
      view = document.createElement("div");
      view.setAttribute("id", "vault-view");
      view.setAttribute("class", "vault-view");
      view.setAttribute("role", "main");
      document.body.appendChild(view);
    }
    document.getElementById("app").setAttribute("inert", "");
    const esc = window.OrvaneShared.escapeHtml;
    if (s.state === "opening") { view.innerHTML = `<h1 id="vault-title" tabindex="-1">${esc(t("vault-opening"))}</h1>`; return; }
    const code = s.cause === "code_not_accepted" && vaultShown ? vaultShown : s;
    if (s.cause === "code_not_accepted") vaultError = reasonText(s);
    else vaultShown = s;
    const tryAgain = code.state === "failed" || ["vault_missing", "vault_unreadable", "wrong_key", "backups_without_key_file", "device_unavailable"].includes(code.cause);
    const title = code.accepts_recovery_code ? t("vault-title-code") : code.state === "failed" ? t("vault-title-failed") : t("vault-title-cant-open");
    const busy = vaultBusy ? " disabled" : "";
    view.innerHTML = `<h1 id="vault-title" tabindex="-1">${esc(title)}</h1><p>${esc(reasonText(code))}</p>` +
      (code.accepts_recovery_code ? `<form data-on-submit="event.preventDefault(); submitRecoveryCode()"><label for="vault-code-input">${esc(t("vault-code-label"))}</label>` +
        `<input id="vault-code-input" class="text-box" maxlength="60" autocomplete="off" spellcheck="false" placeholder="XXXX-XXXX-XXXX-XXXX-XXXX-XXXX-XXXX"${busy}>` +
        `<button type="submit" class="button accent"${busy}>${esc(t("vault-unlock"))}</button></form>` : "") +
      (code.can_restore_backup ? `<button type="button" class="button" data-on-click="restoreVaultBackup()"${busy}>${esc(t("vault-restore"))}</button>` : "") +
      (code.can_start_empty ? `<button type="button" class="button" data-on-click="startWithEmptyDatabase()"${busy}>${esc(t("vault-start-empty"))}</button>` : "") +
      (code.can_reencrypt_leftover ? `<button type="button" class="button" data-on-click="bringBackLeftover()"${busy}>${esc(t("vault-leftover"))}</button>` : "") +
      (code.can_start_fresh_keep_backups ? `<button type="button" class="button" data-on-click="startFreshKeepBackups()"${busy}>${esc(t("vault-start-fresh"))}</button>` : "") +
      (tryAgain ? `<button type="button" class="button" data-on-click="retryOpenVault()"${busy}>${esc(t("common-try-again"))}</button>` : "") +
      `<p id="vault-error" role="alert">${esc(vaultError || "")}</p>`;
  }

  function vaultAction(command, args) {
    if (vaultBusy) return;
    vaultBusy = true;
    vaultError = null;
    const status = vaultShown;
    if (status) renderVaultView(status);
    invokeBackend(command, args || {}, { quiet: true }).then((s) => { vaultBusy = false; applyVaultStatus(s); }, (err) => {
      vaultBusy = false;
      vaultError = err && (err.code || typeof err === "string") ? I18n.errorText(err) : plain(t("task-lock-failed"));
      if (status) renderVaultView(status);
    });
  }
  window.retryOpenVault = () => vaultAction("retry_open");
  window.startWithEmptyDatabase = () => vaultAction("resolve_missing_database", { choice: "start_empty" });
  window.bringBackLeftover = () => vaultAction("resolve_missing_database", { choice: "from_leftover" });
  window.startFreshKeepBackups = () => vaultAction("start_fresh_keep_backups");
  window.restoreVaultBackup = () => vaultAction("restore_from_backup", {});
  window.submitRecoveryCode = function () {
    const box = document.getElementById("vault-code-input");
    const code = box ? box.value.replace(/[^0-9A-Za-z]/g, "").toUpperCase() : "";
    if (box) box.value = "";
    if (code.length !== 28) { vaultError = plain(t("passcode-enter-kit-code")); renderVaultView(vaultShown); return; }
    vaultAction("unlock_with_recovery_code", { code });
  };
  window.minimizeOrvane = () => undefined;

  function startApp() {
    if (appStarted) return;
    appStarted = true;
    vaultUnlocked = true;
    const view = document.getElementById("vault-view");
    if (view) view.remove();
    const app = document.getElementById("app");
    app.removeAttribute("inert");
    render();
    loader.syncFromBackend().then(() => {
      dismissSplash();
      render();
      try { performance.mark("orvane-tasks-painted", { detail: { tasks: state.tasks.length } }); } catch (_) { /* no marks */ }
      return ipcReady;
    }).catch((e) => bridge.reportPageError("startup", e));
  }

  // --- events ---------------------------------------------------------------------------------------

  bridge.onEvent("tasks-updated", (payload) => {
    if (!vaultUnlocked || bridge.uiLocked) return undefined;
    return loader.syncChangesFromBackend().then(() => {
      const id = payload && payload.captured;
      const task = id && findTask(String(id));
      if (task) notePlacement([task], "");
    });
  });
  bridge.onEvent("app-locked", () => enterAppLock());
  bridge.onEvent("sync-state", (payload) => {
    if (payload && typeof payload === "object") state.sync = payload;
  });
  bridge.onEvent("app-unlocked", () => leaveAppLock());
  bridge.onEvent("app-action", (action) => {
    if (action === "new_task" || action === "new-task") focusAddBar();
    else if (action === "new_list" || action === "new-list") window.openCreateListModal();
    else if (action === "today") window.selectHorizon("today");
  });
  bridge.onEvent("app-quitting", () => saver.flushDebouncedSaves()
    .then(() => commitPendingDeletesNow())
    .then(() => saver.flushUnsaved())
    .catch(() => undefined)
    .then(() => hostInvoke("flush_done")));

  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") saver.flushDebouncedSaves().then(() => commitPendingDeletesNow());
  });

  // --- keyboard and web-view hygiene ---------------------------------------------------------------

  function focusAddBar() {
    state.activeTab = "tasks";
    if (state.currentTask) state.currentTask = null;
    render();
    const box = document.getElementById("add-bar-input");
    if (box) box.focus();
  }

  function dialogOpen() {
    return Boolean(document.querySelector("#app [role=dialog], #vault-view, #kit-view, .account-screen, #passcode-dialog-host"));
  }

  window.addEventListener("keydown", (e) => {
    const ctrl = e.ctrlKey || e.metaKey;
    const k = e.key;
    const inField = isTextField(e.target);
    const browserKey = k === "F5" || k === "BrowserRefresh" || k === "BrowserBack" || k === "BrowserForward"
      || (ctrl && (k === "r" || k === "R" || k === "p" || k === "P" || ["+", "=", "-", "_", "0"].includes(k)))
      || (ctrl && ["NumpadAdd", "NumpadSubtract", "Numpad0"].includes(e.code))
      || (e.altKey && !inField && (k === "ArrowLeft" || k === "ArrowRight"));
    if (browserKey) { e.preventDefault(); e.stopImmediatePropagation(); }
  }, true);

  window.addEventListener("keydown", (e) => {
    if (window.OrvaneShared.isComposingKey(e) || e.defaultPrevented) return;
    const ctrl = e.ctrlKey || e.metaKey;
    const k = e.key;
    const inField = isTextField(e.target);
    const nowhere = !document.activeElement || document.activeElement === document.body;
    if (inField && (k === "Enter" || k === "Escape" || ctrl)) doneWithField = true;
    if (nowhere && Date.now() < strayUntil && !ctrl && !e.altKey && (k.length === 1 || k === "Backspace" || k === "Delete")) {
      strayUntil = Date.now() + STRAY_TYPING_MS;
      e.preventDefault();
      return;
    }
    const full = Boolean(document.querySelector("#vault-view, #kit-view, .account-screen"));
    if (ctrl && !e.shiftKey && !e.altKey && (k === "n" || k === "N")) { e.preventDefault(); if (!dialogOpen()) focusAddBar(); return; }
    if (ctrl && !e.shiftKey && !e.altKey && (k === "z" || k === "Z") && !inField) {
      if (full) return;
      if (state.toast && state.toast.action) { e.preventDefault(); window.runToastAction(); return; }
      if (!dialogOpen() && state.placementNote) { e.preventDefault(); window.undoPlacement(); }
      return;
    }
    if (k === "Delete" && !ctrl && !e.altKey && !inField && !dialogOpen()) {
      const row = document.activeElement && document.activeElement.closest && document.activeElement.closest(".task-row");
      const id = row ? row.dataset.taskId : state.selectedTaskId;
      if (id) { e.preventDefault(); window.deleteTask(id); }
      return;
    }
    if (ctrl && (k === "f" || k === "F" || k === "k" || k === "K")) { e.preventDefault(); if (!dialogOpen()) window.openSearchField(); return; }
    if (ctrl && (k === "b" || k === "B")) { e.preventDefault(); if (!dialogOpen()) window.toggleNavDrawer(); return; }
    if (k === "Tab" && dialogOpen() && !full) {
      const dialog = document.querySelector("#app [role=dialog]");
      const items = dialog ? Array.from(dialog.querySelectorAll("button,input,select,textarea")).filter((x) => focusable(x)) : [];
      if (items.length) {
        const at = items.indexOf(document.activeElement);
        if (e.shiftKey && at <= 0) { e.preventDefault(); items[items.length - 1].focus(); }
        else if (!e.shiftKey && at === items.length - 1) { e.preventDefault(); items[0].focus(); }
      }
      return;
    }
    if (k === "Escape") {
      if (full) return;
      if (state.listModal) { e.preventDefault(); window.closeListModal(); return; }
      if (state.searchQuery) { e.preventDefault(); window.clearSearch(); return; }
      if (state.selectedTaskId) { e.preventDefault(); state.selectedTaskId = null; render(); return; }
      return;
    }
    if (k === "/" && !inField && !ctrl && !dialogOpen()) { e.preventDefault(); window.openSearchField(); return; }
    if (/^[1-5]$/.test(k) && !e.altKey && !e.shiftKey && !dialogOpen() && (ctrl || !inField)) {
      e.preventDefault();
      window.selectHorizon(R.HORIZONS[Number(k) - 1]);
    }
  });

  document.addEventListener("contextmenu", (e) => { if (!isTextField(e.target)) e.preventDefault(); });
  window.addEventListener("wheel", (e) => { if (e.ctrlKey) e.preventDefault(); }, { passive: false });
  window.addEventListener("error", (e) => bridge.reportPageError("uncaught", e.error || e.message));
  window.addEventListener("unhandledrejection", (e) => bridge.reportPageError("rejection", e.reason));

  // --- start ---------------------------------------------------------------------------------------

  I18n.setDefaultArgs(() => ({ os: window.OrvaneShared.platform.os, auth: "windows_hello" }));
  I18n.onChange((resolution) => { Fmt.configure(resolution); if (appStarted) renderSoon(); });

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

  if (!hostInvoke) {
    I18n.ready.then(() => showStatus("app-status-no-connection"));
    dismissSplash();
    return;
  }

  const ipcReady = I18n.ready.then(whenPainted).then(() => hostInvoke("app_ready")).then(
    () => { showStatus("app-status-ready"); document.body.dataset.ready = "true"; },
    (error) => { if (status) { status.removeAttribute("data-i18n"); status.textContent = I18n.errorText(error); } },
  );

  I18n.ready.then(() => bridge.onEvent("vault-state", applyVaultStatus))
    .then(() => invokeBackend("vault_status", {}, { quiet: true }))
    .then(applyVaultStatus, () => applyVaultStatus(null));
})();
