// The program's own links (`orvane-todo://kind/target`: a clicked reminder,
// a second launch, the welcome window) and its app actions (the desktop
// entry's actions, the tray, `--action`). Each runs once the vault is
// open, the app lock is off and the data is loaded; until then the newest
// one waits. The program keeps a copy of each for a page still loading,
// taken once it has run. Page thread only.
import { OrvaneApp, ask, provide } from "./app.js";
import { OrvaneClock } from "./clock.js";
import { OrvaneKeyboard } from "./keyboard.js";

const { state, change, run, bridge, loader, hostInvoke, findTask, today, R } = OrvaneApp;
const KINDS = new Set(["task", "ritual", "view", "join", "settings"]);
const LINK = /^orvane-todo(?:-dev)?:\/\/([a-z]+)\/(.*)$/;
const WAIT_MS = 250;

// { kind, target } for a link of the program's own, else null.
function parseLink(text) {
  const m = LINK.exec(String(text || "").trim());
  if (!m || !KINDS.has(m[1]) || !m[2]) return null;
  return { kind: m[1], target: m[2].replace(/\/+$/, "") };
}

// A link may name a completed task: not before the whole read is in.
const ready = () => run.vaultUnlocked && !bridge.uiLocked && loader.dataLoaded && !loader.partial;
let queuedLink = null;
let queuedAction = null;
// Raw, so an answer that crosses a lock is still taken: the program has handed it over.
const take = (command) => (hostInvoke ? Promise.resolve(hostInvoke(command, {})).then((v) => (typeof v === "string" ? v : ""), () => "") : Promise.resolve(""));

function showToday() {
  change((s) => { s.activeTab = "tasks"; s.currentTask = null; });
  window.selectHorizon("today");
}

function mainFocus() {
  const pinned = state.tasks.filter((x) => x.status === "active" && x.is_pinned);
  return pinned.find((x) => R.horizonOf(x, today()) === "today") || pinned[0] || null;
}

function applyLink(link) {
  const { kind, target } = link;
  if (kind === "view" && target === "today") { showToday(); return; }
  if (kind === "ritual" && target === "morning" && window.openMorningRitual) { window.openMorningRitual(); return; }
  if (kind === "ritual" && target === "evening" && window.openEveningRitual) { window.openEveningRitual(); return; }
  if (kind === "ritual" && target === "midday") {
    if (state.focusTaskId) return;
    showToday();
    const focus = mainFocus();
    if (focus) window.selectTask(focus.id);
    return;
  }
  if (kind === "task") {
    const task = findTask(target);
    if (!task) return;
    change((s) => { s.activeTab = "tasks"; if (s.currentTask && s.currentTask !== task.id) s.currentTask = null; });
    window.selectTask(task.id);
    return;
  }
  if (kind === "settings" && (target === "connections" || target === "connections/add") && window.openSettingsSub) {
    window.openSettingsSub("connections");
  }
  if (kind === "join") ask("openJoinLink", "orvane-todo://join/" + target);
}

function openLink(text) {
  const link = parseLink(text);
  if (!link) return;
  if (!ready()) { queuedLink = text; return; }
  applyLink(link);
  take("take_pending_link");
}

async function openPendingLink() {
  if (!ready()) return;
  const kept = await take("take_pending_link");
  const text = queuedLink || kept;
  queuedLink = null;
  const link = parseLink(text);
  if (!link) return;
  if (ready()) applyLink(link); else queuedLink = text;
}

const ACTIONS = {
  "new-list": () => window.openCreateListModal(),
  "capture-thoughts": () => window.openBrainDumpModal && window.openBrainDumpModal(),
  today: () => { if (!state.focusTaskId) showToday(); },
  "new-task": () => OrvaneKeyboard.focusAddBar(),
};
const actionOf = (id) => String(id || "").replace(/_/g, "-");

function openAction(id) {
  const name = actionOf(id);
  if (!ACTIONS[name]) return;
  if (!ready()) { queuedAction = name; return; }
  ACTIONS[name]();
  take("take_pending_action");
}

async function openPendingAction() {
  if (!ready()) return;
  const kept = actionOf(await take("take_pending_action"));
  const name = queuedAction || kept;
  queuedAction = null;
  if (!ACTIONS[name]) return;
  if (ready()) ACTIONS[name](); else queuedAction = name;
}

// After every first load, at the start and after each unlock.
async function watch() {
  for (;;) {
    while (!run.vaultUnlocked || bridge.uiLocked) await new Promise((r) => OrvaneClock.after(WAIT_MS, r));
    await loader.whenDataLoaded();
    if (ready()) { await openPendingLink(); await openPendingAction(); }
    await bridge.nextAppLock();
  }
}

bridge.onEvent("open-link", (text) => openLink(text));
provide("openAction", (id) => { openAction(id); return true; });
if (bridge.hasIpc) watch();

export const OrvaneLinks = Object.freeze({ parseLink, openLink, openPendingLink, openAction, openPendingAction });
