// Older versions kept plaintext copies of what the user wrote in local
// storage. Once per page load, after a load of data that worked and never
// while the app lock is on, this moves them into the database and removes
// them; a step whose command fails keeps its key for a later load. When
// nothing old is left, the program is asked to delete the old storage.
import { OrvaneApp, provide } from "./app.js";
import { OrvaneStepAisles } from "./step-aisles.js";
import { OrvaneTabs } from "./tabs.js";

const { R, Prefs, state, tasks, change, bridge, invokeBackend, saver, loader } = OrvaneApp;
const LEGACY = Prefs.LEGACY_KEYS;
const saveTabs = (...a) => OrvaneTabs.saveTabs(...a);

// Tabs saved by those versions named lists by name; seen before anything rewrites them.
const namedListTab = (() => {
  const byName = (key) => typeof key === "string" && key.startsWith("list:") && !R.isSavedId(key.slice(5));
  return Prefs.read("orvane-tabs").some(byName) || byName(Prefs.read("orvane-active-tab"));
})();

let ran = false;
let oldTasks = new Map();

function json(key) {
  try { return JSON.parse(Prefs.raw(key)); } catch (_) { return null; }
}
const left = () => LEGACY.filter((k) => Prefs.raw(k) !== null);

function moveDraft() {
  const old = Prefs.raw("orvane-brain-dump-draft");
  if (old === null) return Promise.resolve();
  if (!old.trim()) { Prefs.remove("orvane-brain-dump-draft"); return Promise.resolve(); }
  return invokeBackend("get_brain_dump_draft", {}, { quiet: true }).then((stored) => {
    if (typeof stored === "string" && stored) return undefined;
    return invokeBackend("save_brain_dump_draft", { text: old }, { quiet: true }).then(() => {
      if (!state.brainDumpText) change((s) => { s.brainDumpText = old; });
    });
  }).then(() => Prefs.remove("orvane-brain-dump-draft"), () => undefined);
}

function moveAisles() {
  if (Prefs.raw("orvane-step-categories") === null) return Promise.resolve();
  const old = json("orvane-step-categories");
  if (!old || typeof old !== "object" || Array.isArray(old)) { Prefs.remove("orvane-step-categories"); return Promise.resolve(); }
  return OrvaneStepAisles.moveOldAisles(old).then(() => Prefs.remove("orvane-step-categories"), () => undefined);
}

function oldUnsavedTasks() {
  const found = new Map();
  const take = (x) => {
    if (!x || typeof x !== "object" || x.id === undefined || x.id === null || typeof x.title !== "string" || !x.title) return;
    const task = Object.assign({}, x, { id: String(x.id) });
    if (!Array.isArray(task.subtasks)) task.subtasks = [];
    if (!Array.isArray(task.tags)) task.tags = [];
    found.set(task.id, task);
  };
  const queue = json("orvane-unsaved-tasks");
  if (Array.isArray(queue)) queue.forEach(take);
  const store = json("orvane_tasks_store");
  const stored = Array.isArray(store) ? store : store && Array.isArray(store.tasks) ? store.tasks : [];
  stored.filter((x) => x && String(x.id).startsWith("local:")).forEach(take);
  return found;
}

function writeBackOld() {
  try {
    if (oldTasks.size) window.localStorage.setItem("orvane-unsaved-tasks", JSON.stringify(Array.from(oldTasks.values())));
    else Prefs.remove("orvane-unsaved-tasks");
  } catch (_) { /* blocked storage */ }
}

function queueOldTasks() {
  change(() => queueOldTasksNow());
}

function queueOldTasksNow() {
  oldTasks = oldUnsavedTasks();
  for (const old of oldTasks.values()) {
    let task = state.tasks.find((x) => x.id === old.id);
    if (task) tasks.patch(task, old);
    else { task = old; tasks.add(task); }
    if (state.listsLoaded && task.list_id) {
      const list = state.lists.find((l) => l.backendId === String(task.list_id));
      if (list) tasks.patch(task, { list: list.name });
    }
    if (!saver.isUnsaved(task.id)) saver.keepUnsaved(task);
  }
  writeBackOld();
}

function finish() {
  if (left().length) return Promise.resolve();
  Prefs.write("orvane-local-storage-wipe-pending", "1");
  return invokeBackend("local_storage_migrated", {}, { quiet: true })
    .then(() => Prefs.remove("orvane-local-storage-wipe-pending"), () => undefined);
}

// After each pass of the unsaved-task queue: keeps exactly the old tasks still waiting.
function noteLegacyUnsaved() {
  if (!oldTasks.size) return Promise.resolve();
  const waiting = new Set(saver.unsavedIds);
  for (const id of Array.from(oldTasks.keys())) if (!waiting.has(id)) oldTasks.delete(id);
  writeBackOld();
  return oldTasks.size ? Promise.resolve() : finish();
}

function migrateLocalStorage() {
  if (ran || bridge.uiLocked || !bridge.hasIpc) return Promise.resolve();
  ran = true;
  if (!left().length && !namedListTab) {
    return Prefs.raw("orvane-local-storage-wipe-pending") !== null ? finish() : Promise.resolve();
  }
  saveTabs();
  return moveDraft().then(moveAisles).then(() => {
    queueOldTasks();
    ["orvane_tasks_store", "orvane_lists_store", "orvane-list-tabs"].forEach((k) => Prefs.remove(k));
    if (!oldTasks.size) return finish();
    return loader.syncFromBackend().then(() => saver.flushUnsaved()).then(noteLegacyUnsaved);
  }).catch((e) => { window.console.warn("Moving the old local copies failed:", e); });
}

export const OrvaneLegacyStorage = Object.freeze({ migrateLocalStorage, noteLegacyUnsaved });

provide("noteLegacyUnsaved", () => OrvaneLegacyStorage.noteLegacyUnsaved());
