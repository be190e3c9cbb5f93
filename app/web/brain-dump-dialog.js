// Capture thoughts: everything on the user's mind written down, organised
// by the program into a plan, its questions answered, and the plan accepted
// as tasks. What a plan means is brain-dump.js's; the draft is draft.js's.
// Page thread only.
import { OrvaneApp } from "./app.js";
import { OrvaneActions } from "./actions.js";
import { OrvaneAiNotice } from "./ai-notice.js";
import { OrvaneBrainDump as P } from "./brain-dump.js";
import { OrvaneCaptureBar } from "./capture-bar.js";
import { OrvaneCapture } from "./capture-preview.js";
import { OrvaneDraft } from "./draft.js";
import { OrvaneRender } from "./render.js";
import { OrvaneRepeatWords } from "./repeat-words.js";
import { OrvaneRequests } from "./requests.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneShared } from "./shared.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneViews } from "./views.js";
import { afterDraw } from "./store.js";
import { plain, t } from "./i18n.js";

const on = {};
const { I18n, Fmt, R, state, tasks, change, invokeBackend, saver, loader, today } = OrvaneApp;
const { esc } = OrvaneViews;
const render = () => OrvaneRender.redraw();
const PLAN = "brain-dump-plan";
const BOX = "brain-dump-textarea";

// Where the user is: a horizon (home counts as the Inbox) or a list, by
// its database id when it has one.
function dumpView() {
  if (state.currentList) {
    const list = state.lists.find((l) => l.name === state.currentList);
    if (list && list.backendId) return { list_id: list.backendId, list_name: null, horizon: null };
    return { list_id: null, list_name: state.currentList, horizon: null };
  }
  return { horizon: state.currentHorizon === "home" ? "inbox" : state.currentHorizon, list_id: null, list_name: null };
}

const focusBox = () => afterDraw(() => { const box = document.getElementById(BOX); if (box) box.focus(); });

on.openBrainDumpModal = function () {
  OrvaneRequests.drop(PLAN);
  change((s) => {
    s.brainDumpModal = true; s.brainDumpError = null; s.brainDumpPlan = null; s.brainDumpBusy = false;
    s.brainDumpPicks = {}; s.brainDumpKept = {};
  });
  OrvaneDraft.loadBrainDumpDraft().then(() => { const box = document.getElementById(BOX); if (box && !box.value) box.value = state.brainDumpText; });
  render();
  focusBox();
};
on.closeBrainDumpModal = function () {
  OrvaneRequests.drop(PLAN);
  change((s) => { s.brainDumpModal = false; s.brainDumpPlan = null; s.brainDumpBusy = false; s.brainDumpError = null; });
  OrvaneDraft.flushBrainDumpDraft();
  render();
};

function failureText(err) { return plain(t("brain-dump-failed-detail", { error: plain(I18n.errorText(err)) })); }

on.executeBrainDumpPlan = function () {
  if (state.brainDumpBusy) return;
  const box = document.getElementById(BOX);
  const text = String(box ? box.value : state.brainDumpText);
  if (!text.trim()) {
    change((s) => { s.brainDumpError = plain(t("brain-dump-empty")); });
    render();
    focusBox();
    return;
  }
  OrvaneDraft.saveBrainDumpDraft(text);
  OrvaneDraft.flushBrainDumpDraft();
  change((s) => { s.brainDumpBusy = true; s.brainDumpError = null; });
  render();
  const args = { rawText: text.trim(), view: dumpView() };
  OrvaneRequests.latest(PLAN, () => invokeBackend("ai_brain_dump", args, { quiet: true }), (answer) => {
    if (!state.brainDumpModal) return;
    change((s) => {
      s.brainDumpBusy = false;
      if (!P.isPlan(answer)) { s.brainDumpError = plain(t("brain-dump-failed")); return; }
      s.brainDumpPlan = answer; s.brainDumpPicks = {}; s.brainDumpKept = {};
    });
  }, (err) => {
    if (!state.brainDumpModal) return;
    change((s) => { s.brainDumpBusy = false; s.brainDumpError = failureText(err); });
  });
};

on.backToBrainDumpInput = function () {
  if (state.brainDumpBusy) return;
  OrvaneRequests.drop(PLAN);
  change((s) => { s.brainDumpPlan = null; });
  render();
  focusBox();
};

function replan() {
  const plan = state.brainDumpPlan;
  const args = { lines: P.replanLines(plan, state.brainDumpPicks, state.brainDumpKept), view: dumpView() };
  OrvaneRequests.latest(PLAN, () => invokeBackend("replan_brain_dump", args, { quiet: true }), (answer) => {
    if (!state.brainDumpModal || state.brainDumpPlan !== plan) return;
    if (!P.isPlan(answer)) { OrvaneToast.showToast(plain(t("brain-dump-replan-failed"))); return; }
    change((s) => { s.brainDumpPlan = Object.assign({}, answer, { provider_used: plan.provider_used, fallback_notice: plan.fallback_notice }); });
  }, () => {
    if (state.brainDumpModal) OrvaneToast.showToast(plain(t("brain-dump-replan-failed")));
  });
}

on.answerBrainDump = function (index, field, value) {
  const i = Number(index);
  if (!P.canReplan(state.brainDumpPlan) || state.brainDumpBusy || !Number.isInteger(i)) return;
  change((s) => { s.brainDumpPicks = P.withAnswer(s.brainDumpPicks, i, field, value); });
  replan();
  render();
};
on.keepBrainDumpSpelling = function (index, word) {
  const i = Number(index);
  if (!P.canReplan(state.brainDumpPlan) || state.brainDumpBusy || !Number.isInteger(i)) return;
  change((s) => { s.brainDumpKept = P.withKept(s.brainDumpKept, i, String(word)); });
  replan();
  render();
};

// A line the program did not save becomes a task through the page's own save.
function addPlainTask(x) {
  const open = state.currentList ? state.lists.find((l) => l.name === state.currentList) : null;
  const p = P.plainTask(x, state.lists, open);
  const task = R.taskFromBackend({
    title: p.title, horizon: p.horizon, estimated_minutes: p.estimated_minutes, emotional_weight: p.emotional_weight,
    scheduled_time: p.scheduled_time, do_date: p.do_date, due_date: p.due_date, list_id: p.list ? p.list.backendId : null,
  }, p.list ? p.list.name : loader.defaultListName(), today());
  change(() => tasks.addAtTop([task]));
  saver.saveTaskBackend(task).catch(() => undefined);
  return task;
}

on.acceptBrainDumpPlan = async function () {
  const plan = state.brainDumpPlan;
  if (!plan || state.brainDumpBusy) return;
  const n = OrvaneRequests.next(PLAN);
  const picks = state.brainDumpPicks;
  const kept = state.brainDumpKept;
  const view = dumpView();
  change((s) => { s.brainDumpBusy = true; });
  render();
  const saved = [];
  for (let i = 0; i < plan.tasks.length; i++) {
    const args = P.captureArgs(plan, picks, kept, i, view);
    let done = false;
    if (args) {
      try {
        const answer = await invokeBackend("create_task_from_capture", args, { quiet: true });
        const got = answer && Array.isArray(answer.tasks) ? answer.tasks : [answer && answer.task ? answer.task : answer];
        for (const x of got) if (x && x.id) { saved.push(x); done = true; }
      } catch (_) { done = false; }
    }
    if (!done) addPlainTask(plan.tasks[i]);
  }
  if (OrvaneRequests.isLatest(PLAN, n)) OrvaneRequests.drop(PLAN);
  change((s) => { s.brainDumpModal = false; s.brainDumpPlan = null; s.brainDumpBusy = false; s.brainDumpPicks = {}; s.brainDumpKept = {}; });
  OrvaneDraft.clearBrainDumpDraft();
  render();
  if (!saved.length) return;
  await loader.syncFromBackend();
  const shown = saved.map((x) => state.tasks.find((y) => y.id === String(x.id))).filter(Boolean);
  if (shown.length) OrvaneCaptureBar.notePlacement(shown, "");
};

// --- drawing ---------------------------------------------------------------------------

function inputView() {
  const sorter = OrvaneAiNotice.usesAiModel() ? OrvaneAiNotice.configuredModelName() : "Orvane";
  return `<h2 id="brain-dump-title">${esc(t("brain-dump-title"))}</h2>` +
    `<p>${esc(t("brain-dump-intro", { sorter }))}</p>` +
    `<label for="${BOX}">${esc(t("brain-dump-textarea"))}</label>` +
    `<textarea id="${BOX}" class="text-box" rows="6" spellcheck="true" dir="auto" data-on-input="saveBrainDumpDraft(this.value)">${esc(state.brainDumpText || "")}</textarea>` +
    (state.brainDumpError ? `<p class="info-bar tone-error" id="brain-dump-error" role="alert">${esc(state.brainDumpError)}</p>` : "") +
    OrvaneAiNotice.sentHint("write") +
    `<div class="dialog-footer"><button type="button" class="button accent" id="brain-dump-organize" data-on-click="executeBrainDumpPlan()"${state.brainDumpBusy ? " disabled" : ""}>` +
    `${esc(t(state.brainDumpBusy ? "brain-dump-organizing" : "brain-dump-organize"))}</button>` +
    `<button type="button" class="button" id="brain-dump-cancel" data-on-click="closeBrainDumpModal()">${esc(t("common-cancel"))}</button></div>`;
}

// "HH:MM" as the region writes a time of day.
function timeText(text) {
  const m = /^(\d{1,2}):(\d{2})/.exec(String(text));
  return m ? Fmt.time(new Date(2000, 0, 1, Number(m[1]), Number(m[2]))) : String(text);
}

function whenCaption(x) {
  const parts = [];
  if (x.do_date) parts.push(Fmt.date(x.do_date) || x.do_date);
  if (x.scheduled_time) parts.push(timeText(x.scheduled_time));
  if (x.due_date) parts.push(plain(t("brain-dump-due", { date: Fmt.date(x.due_date) || x.due_date })));
  const repeat = (x.recurrence && OrvaneRepeatWords.recurrenceText(x.recurrence)) || x.recurrence_text;
  if (repeat) parts.push(String(repeat));
  // The caption starts a line of its own, whichever part comes first.
  return Fmt.capitalize(parts.join(", "));
}

function planItem(x, i) {
  const badge = P.horizonBadge(x);
  const label = badge.known ? plain(t("horizon-" + badge.known)) : badge.word;
  const energy = OrvaneShared.energyLevels.find((l) => l.id === String(x.energy_weight || "").toLowerCase().replace(/\s+/g, "_"));
  const meta = [whenCaption(x), Number.isFinite(x.estimated_minutes) && x.estimated_minutes > 0 ? Fmt.duration(x.estimated_minutes) : "",
    energy ? plain(t(energy.messageId)) : "", x.suggested_list ? String(x.suggested_list) : ""].filter(Boolean).join(" • ");
  const spelling = (Array.isArray(x.spelling) ? x.spelling : []).map((s) =>
    `<p class="caption brain-dump-spelling">${esc(t("brain-dump-spelling-fixed", { typed: s.typed, fixed: s.fixed }))} ` +
    `<button type="button" class="button subtle" data-on-click="keepBrainDumpSpelling(this.dataset.line, this.dataset.word)" data-line="${i}" data-word="${esc(s.typed)}">` +
    `${esc(t("brain-dump-spelling-keep", { typed: s.typed }))}</button></p>`).join("");
  const questions = (Array.isArray(x.ambiguities) ? x.ambiguities : []).map((q) => {
    const prompt = OrvaneCapture.msgText(q.prompt_code, q.prompt || "");
    const options = (Array.isArray(q.options) ? q.options : []).map((o) =>
      `<button type="button" class="button" data-on-click="answerBrainDump(this.dataset.line, this.dataset.field, this.dataset.value)" ` +
      `data-line="${i}" data-field="${esc(o.field)}" data-value="${esc(o.value)}">${esc(OrvaneCapture.msgText(o.label_code, o.label || o.value))}</button>`).join(" ");
    return `<div class="brain-dump-question"><p class="caption">${esc(prompt)}</p>${options}</div>`;
  }).join("");
  return `<li class="brain-dump-item" id="brain-dump-item-${i}"><div class="brain-dump-item-head"><span class="brain-dump-item-title clamp-title" dir="auto">${esc(x.title)}</span> ` +
    `<span class="badge${badge.known === "today" ? " accent" : ""}">${esc(label)}</span></div>` +
    (meta ? `<p class="caption">${esc(meta)}</p>` : "") + (x.reasoning ? `<p class="caption" dir="auto">${esc(x.reasoning)}</p>` : "") +
    spelling + questions + `</li>`;
}

function planView(plan) {
  const count = plan.tasks.length;
  return `<h2 id="brain-dump-title">${esc(t("brain-dump-plan-title"))}</h2>` +
    (plan.gentle_greeting ? `<p dir="auto">${esc(plan.gentle_greeting)}</p>` : "") +
    OrvaneAiNotice.sourceNotice(plan.provider_used, plan.fallback_notice) + OrvaneAiNotice.sentHint("wrote", { providerUsed: plan.provider_used, fallbackNotice: plan.fallback_notice }) +
    `<p class="caption" id="brain-dump-today">${esc(t("brain-dump-today", { count: plan.suggested_today_count || 0, duration: Fmt.duration(plan.suggested_today_duration_minutes || 0) }))}</p>` +
    `<ul class="brain-dump-plan" id="brain-dump-plan">${plan.tasks.map(planItem).join("")}</ul>` +
    `<div class="dialog-footer"><button type="button" class="button accent" id="brain-dump-add" data-on-click="acceptBrainDumpPlan()"${state.brainDumpBusy ? " disabled" : ""}>${esc(t("brain-dump-add", { count }))}</button>` +
    `<button type="button" class="button" id="brain-dump-back" data-on-click="backToBrainDumpInput()"${state.brainDumpBusy ? " disabled" : ""}>${esc(t("common-back"))}</button></div>`;
}

function renderBrainDumpModal() {
  if (!state.brainDumpModal) return "";
  const plan = state.brainDumpPlan;
  return `<div class="smoke" data-dialog-layer="1"><div class="dialog brain-dump-dialog" role="dialog" aria-modal="true" aria-labelledby="brain-dump-title" id="brain-dump-dialog" aria-busy="${Boolean(state.brainDumpBusy)}">` +
    (plan ? planView(plan) : inputView()) + `</div></div>`;
}
OrvaneScreens.addDialog(() => renderBrainDumpModal());

export const OrvaneBrainDumpDialog = Object.freeze({ render: renderBrainDumpModal, dumpView });

OrvaneActions.register(on);
