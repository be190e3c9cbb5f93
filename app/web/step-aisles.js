// Sorting a task's steps by store aisle: the program (a model, or its
// built-in aisles) groups the step titles, the steps follow the groups'
// order with their aisle, and the aisles are remembered on this computer in
// the encrypted database, never in a step's title. Page thread only.
import { OrvaneApp } from "./app.js";
import { OrvaneActions } from "./actions.js";
import { OrvaneAiNotice } from "./ai-notice.js";
import { OrvaneRender } from "./render.js";
import { OrvaneToast } from "./toast.js";
import { plain, t } from "./i18n.js";

const on = {};
const { B, state, change, invokeBackend, saver, loader, findTask, run, bridge } = OrvaneApp;
const render = () => OrvaneRender.redraw();
const toast = (id, args) => OrvaneToast.showToast(plain(t(id, args)));
// Step id to aisle: the one map the page keeps, filled from the database.
const aisles = {};

const key = (text) => String(text || "").trim().toLowerCase();

// The steps in the groups' order, each with its aisle; the rest after, as they were.
function sortedSteps(steps, groups) {
  const left = steps.slice();
  const out = [];
  for (const g of Array.isArray(groups) ? groups : []) {
    const category = String((g && g.category) || "").trim() || null;
    for (const item of (g && Array.isArray(g.items) ? g.items : [])) {
      const at = left.findIndex((s) => key(s.title) === key(item));
      if (at < 0) continue;
      out.push(Object.assign({}, left[at], { category }));
      left.splice(at, 1);
    }
  }
  return out.concat(left.map((s) => Object.assign({}, s, { category: null })));
}

function showAisles() {
  change(() => {
    for (const task of state.tasks) {
      for (const s of task.subtasks || []) if (aisles[s.id] && s.category !== aisles[s.id]) s.category = aisles[s.id];
    }
  });
}

on.autoCategorizeSubtasks = async function (id) {
  const task = findTask(String(id));
  if (!task || task.is_locked || task.redacted || !(task.subtasks || []).length) return;
  toast("task-steps-sorting");
  try {
    const answer = await invokeBackend("ai_categorize_list", { items: task.subtasks.map((s) => s.title) }, { quiet: true });
    if (!answer || !Array.isArray(answer.groups)) throw new Error("no groups");
    const steps = sortedSteps(task.subtasks, answer.groups);
    change(() => { task.subtasks = steps; });
    for (const s of steps) { if (s.category) aisles[s.id] = s.category; else delete aisles[s.id]; }
    invokeBackend("save_step_categories", { categories: Object.assign({}, aisles) }, { quiet: true })
      .catch((err) => { if (!B.isLockedError(err)) toast("task-steps-aisles-not-saved"); });
    if (answer.fallback_notice) toast("task-steps-sorted-fallback", { provider: OrvaneAiNotice.providerName(state.settings && state.settings.ai_provider) });
    else toast("task-steps-sorted");
    render();
    saver.saveStepsBackend(task);
  } catch (err) {
    if (!B.isLockedError(err)) toast("task-steps-sort-failed");
  }
};

// Aisles kept by an older version fill only the steps that have none yet:
// what the database holds stays as it is.
function mergeOldAisles(stored, old) {
  const merged = Object.assign({}, stored && typeof stored === "object" && !Array.isArray(stored) ? stored : {});
  if (!old || typeof old !== "object" || Array.isArray(old)) return merged;
  for (const [step, aisle] of Object.entries(old)) {
    const has = typeof merged[step] === "string" && merged[step].trim() !== "";
    if (!has && typeof aisle === "string" && aisle.trim() !== "") merged[step] = aisle;
  }
  return merged;
}

// The aisles the database holds join those in memory; a failure rejects.
function loadStepCategories() {
  return invokeBackend("get_step_categories", {}, { quiet: true }).then((map) => {
    if (map && typeof map === "object" && !Array.isArray(map)) Object.assign(aisles, map);
    showAisles();
    return aisles;
  });
}

// The old aisles move in with the stored ones and the whole map is saved;
// nothing is saved when the stored ones could not be read.
function moveOldAisles(old) {
  return loadStepCategories().then(() => {
    const merged = mergeOldAisles(aisles, old);
    return invokeBackend("save_step_categories", { categories: Object.assign({}, merged) }, { quiet: true }).then(() => {
      Object.assign(aisles, merged);
      showAisles();
    });
  });
}

// The aisles remembered, once the data is loaded.
if (bridge.hasIpc) {
  loader.whenDataLoaded().then(() => (run.vaultUnlocked ? loadStepCategories() : null)).catch(() => undefined);
}

export const OrvaneStepAisles = Object.freeze({ sortedSteps, mergeOldAisles, loadStepCategories, moveOldAisles });
OrvaneActions.register(on);
