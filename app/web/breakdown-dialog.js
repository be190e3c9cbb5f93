// The Suggest steps dialog: a granularity, steps from the configured model
// or the built-in recipes (or the user's own, from the notes or an earlier
// task), the kind of task they were read as, and Add or Replace. What an
// answer means is step-suggest.js's. Page thread only.
import { OrvaneApp } from "./app.js";
import { OrvaneActions } from "./actions.js";
import { OrvaneAiNotice } from "./ai-notice.js";
import { OrvaneRender } from "./render.js";
import { OrvaneRequests } from "./requests.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneStepSuggest as S } from "./step-suggest.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneViews } from "./views.js";
import { afterDraw } from "./store.js";
import { plain, t } from "./i18n.js";

const on = {};
const { I18n, Fmt, R, B, Prefs, state, invokeBackend, saver, change, findTask } = OrvaneApp;
const { esc, sentenceTitle } = OrvaneViews;
const render = () => OrvaneRender.redraw();
const STEPS = "breakdown-steps";
const KINDS = "breakdown-kinds";
const DEFAULT_LEVEL = 3;

// The kinds the recipes know, in one UI language.
let kinds = { lang: null, list: null };

const clampLevel = (v) => {
  const n = Math.round(Number(v));
  return Number.isFinite(n) ? Math.min(5, Math.max(1, n)) : DEFAULT_LEVEL;
};
const uiLanguage = () => I18n.uiLocale || "en";

function loadKinds() {
  const lang = uiLanguage();
  if (kinds.lang === lang && kinds.list) return;
  kinds = { lang, list: null };
  OrvaneRequests.latest(KINDS, () => invokeBackend("list_step_recipes", {}, { quiet: true }), (list) => {
    if (!Array.isArray(list) || kinds.lang !== lang) return;
    kinds.list = list.filter((k) => k && typeof k.id === "string").map((k) => ({ id: k.id, label: String(k.label || k.id) }));
    change(() => {});
  }, () => { /* Change stays hidden; the steps still work */ });
}

const keptKinds = () => Prefs.read("orvane-step-kinds");

on.openBreakdownModal = function (id) {
  const task = findTask(id);
  if (!task) return;
  if (task.is_locked || task.redacted) { OrvaneToast.showToast(plain(t("ai-locked-task"))); return; }
  change((s) => {
    s.breakdownModal = {
      taskId: task.id, title: task.title, spiciness: DEFAULT_LEVEL, steps: [], unchecked: [],
      recipeId: keptKinds()[task.id] || null, reading: null, shown: null, pickingKind: false, loading: true,
      source: null, providerUsed: null, fallbackNotice: null, encouragement: null, pastTitle: null, pastId: null,
    };
  });
  loadKinds();
  load(DEFAULT_LEVEL);
  render();
  afterDraw(() => { const d = document.getElementById("breakdown-dialog"); if (d) d.focus(); });
};

function load(level) {
  const m = state.breakdownModal;
  if (!m) return;
  const task = findTask(m.taskId);
  change(() => {
    m.spiciness = clampLevel(level);
    m.steps = []; m.source = null; m.unchecked = []; m.encouragement = null; m.loading = true; m.pastTitle = null;
  });
  const list = task && task.list_id !== R.INBOX_ID ? task.list || null : null;
  const notes = task && String(task.notes || "").trim();
  const args = {
    taskId: task && R.isSavedId(task.id) ? task.id : null, title: m.title, spicinessLevel: m.spiciness,
    recipeId: m.recipeId || null, estimatedMinutes: task && task.ownEstimate ? task.ownEstimate : null,
    listName: list, notes: notes || null,
  };
  const asked = m.recipeId;
  OrvaneRequests.latest(STEPS, () => invokeBackend("ai_breakdown_task", args, { quiet: true }), (answer) => {
    if (state.breakdownModal !== m) return;
    const steps = S.readSteps(answer);
    change(() => {
      m.loading = false;
      if (!steps) { m.source = "failed"; return; }
      m.steps = steps;
      m.source = S.sourceOf(answer);
      m.providerUsed = answer.provider_used || null;
      m.fallbackNotice = answer.fallback_notice || null;
      m.encouragement = answer.encouragement_notice || null;
      m.reading = S.readReading(answer, asked);
      if (!m.shown) m.shown = { recipeId: m.reading.recipeId, kindSource: m.reading.kindSource };
    });
  }, (err) => {
    if (state.breakdownModal !== m) return;
    change(() => { m.loading = false; m.source = B.isCode(err, "TASK_LOCKED") ? "locked" : "failed"; });
  });
}

on.previewSpiciness = function (value) {
  const level = clampLevel(value);
  const label = document.getElementById("breakdown-granularity-value");
  const caption = document.getElementById("breakdown-granularity-caption");
  if (label) label.textContent = plain(t("breakdown-granularity-value", { level }));
  if (caption) caption.textContent = plain(t("breakdown-granularity-level", { level }));
};
on.changeSpiciness = function (value) {
  if (!state.breakdownModal) return;
  load(value);
  render();
};

on.pickStepKind = function () {
  const m = state.breakdownModal;
  if (!m || !kinds.list) return;
  change(() => { m.pickingKind = true; });
  render();
  afterDraw(() => { const box = document.getElementById("breakdown-kind"); if (box) box.focus(); });
};
function closePicker() {
  const m = state.breakdownModal;
  if (!m || !m.pickingKind) return;
  change(() => { m.pickingKind = false; });
  render();
  afterDraw(() => { const b = document.getElementById("breakdown-change"); if (b) b.focus(); });
}
on.changeStepKind = function (id) {
  const m = state.breakdownModal;
  const kind = kinds.list && kinds.list.find((k) => k.id === id);
  if (!m || !kind) return;
  const kept = keptKinds();
  kept[m.taskId] = kind.id;
  Prefs.write("orvane-step-kinds", kept);
  change(() => {
    m.recipeId = kind.id;
    m.pickingKind = false;
    m.reading = Object.assign({}, m.reading || { candidates: [], titleRecipeId: null }, { recipeId: kind.id, kindSource: "picked", matched: true, learnedWord: null });
  });
  load(m.spiciness);
  render();
  afterDraw(() => { const b = document.getElementById("breakdown-change"); if (b) b.focus(); });
};
on.stepKindKeydown = function (event) {
  if (event.key !== "Escape") return;
  event.preventDefault();
  event.stopPropagation();
  closePicker();
};
on.stepKindFocusOut = function (event) {
  // The window losing focus is not the user leaving the picker.
  if (typeof document.hasFocus === "function" && !document.hasFocus()) return;
  if (event && event.relatedTarget && event.relatedTarget.id === "breakdown-kind") return;
  closePicker();
};

on.toggleBreakdownStep = function (index) {
  const m = state.breakdownModal;
  const i = Number(index);
  if (!m || !Number.isInteger(i) || i < 0 || i >= m.steps.length) return;
  change(() => { m.unchecked = m.unchecked.includes(i) ? m.unchecked.filter((x) => x !== i) : m.unchecked.concat([i]); });
  render();
  afterDraw(() => { const box = document.getElementById("breakdown-step-" + i); if (box) box.focus(); });
};

function showOwn(source, texts, past) {
  const m = state.breakdownModal;
  OrvaneRequests.drop(STEPS);
  change(() => {
    m.loading = false; m.source = source; m.unchecked = []; m.encouragement = null;
    m.steps = texts.map((text) => ({ id: null, text, estimatedMinutes: 0, isFirstStep: false, tips: null }));
    m.pastTitle = past ? past.title : null;
    m.pastId = past ? past.id : null;
  });
  render();
}
on.useNoteSteps = function () {
  const m = state.breakdownModal;
  const task = m && findTask(m.taskId);
  const steps = S.noteSteps(task);
  if (steps.length) showOwn("notes", steps, null);
};
on.usePastSteps = function (id) {
  const m = state.breakdownModal;
  const past = m && findTask(String(id));
  if (!past || past.is_locked || !(past.subtasks || []).length) return;
  showOwn("past", past.subtasks.map((s) => s.title), past);
};

on.applyBreakdownSteps = function (mode) {
  const m = state.breakdownModal;
  const task = m && findTask(m.taskId);
  if (!m || !task || m.loading || !["add", "replace"].includes(mode)) return;
  if (!["model", "templates", "fallback", "notes", "past"].includes(m.source)) return;
  const out = S.applySteps(task, m, mode, () => R.randomUuid());
  OrvaneRequests.drop(STEPS);
  change((s) => {
    task.subtasks = out.subtasks;
    s.breakdownModal = null;
  });
  saver.saveStepsBackend(task, out.stepKind);
  render();
};
on.closeBreakdownModal = function () {
  if (!state.breakdownModal) return;
  OrvaneRequests.drop(STEPS);
  change((s) => { s.breakdownModal = null; });
  render();
};

// --- drawing ---------------------------------------------------------------------------

function readingLine(m) {
  const r = m.reading;
  if (!r || m.source === "notes" || m.source === "past" || m.source === "failed" || m.source === "locked") return "";
  const kind = r.recipeId && kinds.list ? kinds.list.find((k) => k.id === r.recipeId) : null;
  const label = kind ? kind.label : r.candidates.find((c) => c.id === r.recipeId)?.label || r.recipeId;
  let text;
  if (!r.matched || !r.recipeId) text = esc(t("breakdown-no-match"));
  else text = OrvaneAiNotice.withBold(r.learnedWord ? "breakdown-read-as-learned" : "breakdown-read-as", "kind", label, { word: r.learnedWord || "" });
  const changeButton = kinds.list ? ` <button type="button" class="button subtle" id="breakdown-change" data-on-click="pickStepKind()">${esc(t("breakdown-change"))}</button>` : "";
  const line = `<p class="caption" id="breakdown-read-as"${m.pickingKind ? " hidden" : ""}>${text}${changeButton}</p>`;
  if (!m.pickingKind || !kinds.list) return line;
  const groups = S.kindGroups(r, kinds.list, (a, b) => Fmt.compare(a, b));
  const option = (k) => `<option value="${esc(k.id)}"${k.id === r.recipeId ? " selected" : ""}>${esc(k.label)}</option>`;
  return line + `<label for="breakdown-kind">${esc(t("breakdown-kind"))}</label>` +
    `<select id="breakdown-kind" class="text-box" data-on-change="changeStepKind(this.value)" data-on-keydown="stepKindKeydown(event)" data-on-focusout="stepKindFocusOut(event)">` +
    `<optgroup label="${esc(plain(t("breakdown-kind-likely")))}">${groups.likely.map(option).join("")}</optgroup>` +
    `<optgroup label="${esc(plain(t("breakdown-kind-all")))}">${groups.all.map(option).join("")}</optgroup></select>`;
}

function errorBar(m) {
  if (m.source === "locked") return `<p class="info-bar tone-error" role="alert">${esc(t("ai-locked-task"))}</p>`;
  if (m.source !== "failed") return "";
  return `<p class="info-bar tone-error" role="alert">${esc(t("breakdown-failed"))} ` +
    `<button type="button" class="button" id="breakdown-retry" data-on-click="changeSpiciness(this.dataset.level)" data-level="${m.spiciness}">${esc(t("breakdown-try-again"))}</button></p>`;
}

function granularity(m) {
  if (["notes", "past", "failed", "locked"].includes(m.source)) return "";
  return `<div class="field"><label for="breakdown-granularity">${esc(t("breakdown-granularity"))} ` +
    `<span id="breakdown-granularity-value">${esc(t("breakdown-granularity-value", { level: m.spiciness }))}</span></label>` +
    `<input type="range" id="breakdown-granularity" min="1" max="5" step="1" value="${m.spiciness}" ` +
    `data-on-input="previewSpiciness(this.value)" data-on-change="changeSpiciness(this.value)">` +
    `<p class="caption" id="breakdown-granularity-caption">${esc(t("breakdown-granularity-level", { level: m.spiciness }))}</p></div>`;
}

function ownOffer(m, task) {
  if (m.source === "notes" || m.source === "past") {
    const text = m.source === "notes" ? t("breakdown-from-notes") : t("breakdown-from-past", { title: m.pastTitle || "" });
    return `<p class="info-bar" id="breakdown-own">${esc(text)} <button type="button" class="button" id="breakdown-back" ` +
      `data-on-click="changeSpiciness(this.dataset.level)" data-level="${m.spiciness}">${esc(t("breakdown-back"))}</button></p>`;
  }
  if (!task || m.source === "locked") return "";
  const notes = S.noteSteps(task);
  if (notes.length) {
    return `<p class="info-bar" id="breakdown-offer">${esc(t("breakdown-notes-offer", { count: notes.length }))} ` +
      `<button type="button" class="button" id="breakdown-use-notes" data-on-click="useNoteSteps()">${esc(t("breakdown-use-notes"))}</button></p>`;
  }
  const past = S.findPastSteps(task, state.tasks);
  if (!past) return "";
  return `<p class="info-bar" id="breakdown-offer">${esc(t("breakdown-past", { title: sentenceTitle(past.title) }))} ` +
    `<button type="button" class="button" id="breakdown-use-past" data-on-click="usePastSteps(this.dataset.task)" data-task="${esc(past.id)}">${esc(t("breakdown-use-past"))}</button></p>`;
}

function stepRows(m) {
  if (!m.steps.length) return "";
  const off = new Set(m.unchecked);
  const rows = m.steps.map((s, i) => {
    const checked = !off.has(i);
    return `<li class="breakdown-step${checked ? "" : " is-off"}"><label><input type="checkbox" id="breakdown-step-${i}"${checked ? " checked" : ""} ` +
      `data-on-change="toggleBreakdownStep(this.dataset.index)" data-index="${i}"> ` +
      `<span class="breakdown-step-text" dir="auto">${esc(s.text)}</span></label>` +
      (s.isFirstStep ? ` <span class="badge accent">${esc(t("breakdown-first-step"))}</span>` : "") +
      (s.tips ? `<p class="caption" dir="auto">${esc(s.tips)}</p>` : "") + `</li>`;
  });
  const minutes = m.steps.reduce((sum, s, i) => sum + (off.has(i) ? 0 : s.estimatedMinutes || 0), 0);
  return `<ul class="breakdown-steps" id="breakdown-steps">${rows.join("")}</ul>` +
    (minutes > 0 ? `<p class="caption" id="breakdown-total">${esc(t("breakdown-total", { minutes }))}</p>` : "");
}

function loadingLine(m) {
  if (!m.loading) return "";
  if (OrvaneAiNotice.usesAiModel()) {
    return `<p class="caption" id="breakdown-loading" role="status"><span class="progress-ring" aria-hidden="true"></span> ` +
      `${esc(t("breakdown-writing", { model: OrvaneAiNotice.configuredModelName() }))}</p>`;
  }
  const open = OrvaneActions.roots.has("openSettingsSub")
    ? ` <button type="button" class="button subtle" data-on-click="openSettingsSub('ai')">${esc(t("breakdown-open-settings"))}</button>` : "";
  return `<p class="caption" id="breakdown-loading" role="status">${esc(t("breakdown-built-in"))}${open}</p>`;
}

function renderBreakdownModal() {
  const m = state.breakdownModal;
  if (!m) return "";
  const task = findTask(m.taskId);
  const own = m.source === "notes" || m.source === "past";
  const stopped = m.loading || m.source === "failed" || m.source === "locked";
  const checked = m.steps.filter((_, i) => !m.unchecked.includes(i)).length;
  const unfinished = task && (task.subtasks || []).some((s) => !s.completed);
  const notice = m.loading || own || stopped ? "" : OrvaneAiNotice.sourceNotice(m.providerUsed, m.fallbackNotice);
  const hint = own || m.source === "failed" ? "" : OrvaneAiNotice.sentHint("title", m.loading ? undefined : { providerUsed: m.providerUsed, fallbackNotice: m.fallbackNotice });
  const buttons = stopped ? "" :
    `<button type="button" class="button accent" id="breakdown-add" data-on-click="applyBreakdownSteps('add')"${checked ? "" : " disabled"}>${esc(t("breakdown-add", { count: checked }))}</button>` +
    (unfinished ? `<button type="button" class="button" id="breakdown-replace" data-on-click="applyBreakdownSteps('replace')">${esc(t("breakdown-replace"))}</button>` : "");
  return `<div class="smoke" data-dialog-layer="1"><div class="dialog breakdown-dialog" role="dialog" aria-modal="true" tabindex="-1" aria-labelledby="breakdown-title" id="breakdown-dialog" aria-busy="${m.loading}">` +
    `<h2 id="breakdown-title">${esc(t("breakdown-title"))}</h2>` +
    `<p class="breakdown-task clamp-title" dir="auto">${esc(m.title)}</p>` +
    readingLine(m) + errorBar(m) +
    (m.encouragement ? `<p class="info-bar tone-success">${esc(m.encouragement)}</p>` : "") +
    granularity(m) + ownOffer(m, task) + stepRows(m) + notice + hint + loadingLine(m) +
    `<div class="dialog-footer">${buttons}<button type="button" class="button" id="breakdown-cancel" data-on-click="closeBreakdownModal()">${esc(t("common-cancel"))}</button></div></div></div>`;
}
OrvaneScreens.addDialog(() => renderBreakdownModal());

// A language change drops the kinds; an open dialog loads them again.
function languageChanged() {
  if (kinds.lang === uiLanguage()) return;
  kinds = { lang: null, list: null };
  if (state.breakdownModal) loadKinds();
}
I18n.onChange(languageChanged);

export const OrvaneBreakdown = Object.freeze({ render: renderBreakdownModal, languageChanged });

OrvaneActions.register(on);
