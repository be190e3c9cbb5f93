// The page's core: the command bridge, the saver and the loader on the
// store's state, and the views bound to them. The modules above it
// (rendering, tabs, actions, dialogs, events, start) import these.
import { OrvaneActions } from "./actions.js";
import { OrvaneBridge } from "./bridge.js";
import { Fmt } from "./fmt.js";
import { I18n, plain, t } from "./i18n.js";
import { OrvaneLoading } from "./loading.js";
import { OrvanePrefs } from "./prefs.js";
import { OrvaneRules } from "./rules.js";
import { OrvaneSaving } from "./saving.js";
import { OrvaneShared } from "./shared.js";
import { OrvaneSnapshot } from "./snapshot.js";
import { state, resetState, change, asChange, afterDraw, drawNow, handle } from "./store.js";
import { tasksOf } from "./task-store.js";
import { OrvaneViews } from "./views.js";

// What the modules above the core do for it, each filled in by its own
// module as it loads: the core imports none of them.
const above = {};
export function provide(name, fn) { above[name] = fn; }
export const ask = (name, ...args) => (above[name] ? above[name](...args) : undefined);

const R = OrvaneRules;
const B = OrvaneBridge;
const Prefs = OrvanePrefs;
const ipc = window.__ORVANE_IPC__;
const hostInvoke = ipc ? I18n.wrapInvoke(OrvaneSnapshot.routed(ipc.invoke)) : null;
const root = document.documentElement;
root.setAttribute("data-os", OrvaneShared.platform.os);
root.dataset.nativeLook = OrvaneShared.platform.nativeLook;

const TOAST_MS = 15000;
const PLACEMENT_MS = 5000;
const VAULT_POLL_MS = 1500;
const STRAY_TYPING_MS = 1000;

// Set once the vault is open and once the page has started drawing.
const run = { vaultUnlocked: false, appStarted: false };

// --- the bridge, saving and loading ----------------------------------------------------

const bridge = B.create(hostInvoke, ipc ? ipc.listen : null, {
  enterLock: () => { ask("flushEverythingNow"); ask("enterLock"); },
  dropPrivate: () => ask("dropPrivate"),
});
const invokeBackend = bridge.invokeBackend;
const today = () => R.isoDay(new Date());
const pendingDeletes = new Map();

const saver = OrvaneSaving.create({
  invoke: invokeBackend, nextAppLock: bridge.nextAppLock, isLocked: () => bridge.uiLocked, hasIpc: bridge.hasIpc, state, change,
  t,
  hooks: {
    render: () => ask("renderSoon"),
    notice: (text) => ask("showToast", text),
    idChanged: (oldId, newId) => {
      change((s) => {
        if (s.selectedTaskId === oldId) s.selectedTaskId = newId;
        if (s.currentTask === oldId) s.currentTask = newId;
        ask("moveWhenBoxes", oldId, newId);
        s.openTabs = s.openTabs.map((k) => (k === "task:" + oldId ? "task:" + newId : k));
        if (s.stepDrafts[oldId] !== undefined) { s.stepDrafts[newId] = s.stepDrafts[oldId]; delete s.stepDrafts[oldId]; }
        if (s.placementNote) s.placementNote.ids = s.placementNote.ids.map((x) => (x === oldId ? newId : x));
      });
      ask("saveTabs");
    },
    fullLoad: () => loader.syncFromBackend(),
    unsavedPass: () => ask("noteLegacyUnsaved"),
  },
});
const loader = OrvaneLoading.create({
  invoke: invokeBackend, isLocked: () => bridge.uiLocked, isVaultOpen: () => run.vaultUnlocked, saver, state, change, today,
  inParts: ipc ? OrvaneSnapshot.openFirst : null,
  pendingDeletes: () => new Set(pendingDeletes.keys()),
  hooks: {
    applied: (kind, answer) => {
      if (kind === "full" && answer && answer.os_info && answer.os_info.os) root.setAttribute("data-os", answer.os_info.os);
      if (kind === "full" && answer && answer.locale) I18n.setLocale(answer.locale).then(() => ask("renderSoon"), () => undefined);
      if (kind === "full") ask("settingsDataLoaded", answer);
      if (kind === "full") ask("agentRequestsRead");
      // A first part lacks the completed tasks a tab may show, and a
      // later read's the tasks completed elsewhere since.
      if (loader.dataLoaded && !loader.partial && !loader.restPending) ask("dropMissingTaskTabs");
      ask("renderSoon");
    },
    render: () => ask("renderSoon"),
    fullReadStarting: () => ask("settingsReadStarting"),
    listsApplied: (full) => ask("sharesListsApplied", full),
    reportError: (kind, err) => bridge.reportPageError(kind, err),
    tasksGone: (ids) => {
      const gone = new Set(ids);
      if (gone.has(state.selectedTaskId)) change((s) => { s.selectedTaskId = null; });
      state.openTabs.filter((k) => k.startsWith("task:") && gone.has(k.slice(5))).forEach((k) => ask("closeTab", k, true));
    },
    listsFollowed: (current) => {
      change((s) => {
        s.openTabs = Array.from(new Set(s.openTabs.map((k) => {
          if (!k.startsWith("list:")) return k;
          const name = current(k.slice(5));
          return name === null ? null : "list:" + name;
        }).filter(Boolean)));
        if (!s.openTabs.length) s.openTabs = ["horizon:today"];
        if (s.currentList === null && !s.currentTask && !R.HORIZONS.includes(s.currentHorizon)) s.currentHorizon = "today";
      });
      ask("saveTabs");
    },
  },
});

const findTask = (id) => state.tasks.find((x) => x.id === id) || null;
const tasks = tasksOf(state);

const views = OrvaneViews.create({
  state, today, now: () => Date.now(),
  dataLoaded: () => loader.dataLoaded || !bridge.hasIpc,
  loadFailed: () => loader.loadFailed,
  completedPending: () => loader.partial,
  isUnsaved: (id) => saver.isUnsaved(id),
  activeTabKey: () => ask("activeTabKey"),
  tabStripOverflows: () => Boolean(ask("tabStripOverflows")),
  suggestionsHidden: () => Prefs.read("orvane-suggested-hidden") === today() || ask("suggestedHiddenOn") === today(),
  addBarText: () => ask("addBarText") || "",
  addBarHint: () => ask("addBarHint") || "",
  capturePreviewHtml: () => ask("capturePreviewHtml") || "",
  rowWindow: (key, count, above) => ask("rowWindow", key, count, above) || null,
  movedOnLine: (task) => (ask("movedOnLine", task) || ""),
  movedOnNotice: () => (ask("movedOnNotice") || ""),
  shareOf: (kind, id) => ask("shareOf", kind, id) || null,
});
OrvaneActions.runHandlersInside(handle);

export const OrvanePage = Object.freeze({ state, tasks, change, afterDraw, drawNow, saver, loader, bridge, views, resetState });

export const OrvaneApp = Object.freeze({
  provide, I18n, Fmt, R, B, Prefs, hostInvoke, t, plain, root, TOAST_MS, PLACEMENT_MS, VAULT_POLL_MS, STRAY_TYPING_MS,
  state, tasks, change, asChange, afterDraw, handle, resetState, run, bridge, invokeBackend, today, pendingDeletes, saver, loader, views, findTask,
});

window.OrvanePage = OrvanePage;
