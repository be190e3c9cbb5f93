// Trim my day: the program proposes what to move off an overfull Today
// (tomorrow, Later, or a short first step); applying it goes one task at a
// time, puts back each change whose save failed, and can be undone from
// its toast. What each suggestion changes is day-plan.js's. Page thread only.
import { OrvaneApp } from "./app.js";
import { OrvaneActions } from "./actions.js";
import { OrvaneAiNotice } from "./ai-notice.js";
import { OrvaneDayPlan as D } from "./day-plan.js";
import { OrvaneRender } from "./render.js";
import { OrvaneRequests } from "./requests.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneViews } from "./views.js";
import { plain, t } from "./i18n.js";

const on = {};
const { Fmt, R, state, tasks, change, invokeBackend, saver, findTask, today } = OrvaneApp;
const { esc } = OrvaneViews;
const render = () => OrvaneRender.redraw();
const TRIM = "trim-my-day";
const FIELDS = ["horizon", "do_date", "isCarriedOver"];

on.openTrimMyDayModal = function () {
  const modal = { loading: true, proposal: null, applying: false };
  change((s) => { s.trimMyDayModal = modal; });
  render();
  OrvaneRequests.latest(TRIM, () => invokeBackend("ai_trim_my_day", {}, { quiet: true }), (proposal) => {
    if (state.trimMyDayModal !== modal) return;
    change(() => { modal.loading = false; modal.proposal = proposal && Array.isArray(proposal.suggestions) ? proposal : null; });
  }, () => {
    if (state.trimMyDayModal !== modal) return;
    change((s) => { s.trimMyDayModal = null; });
    OrvaneToast.showToast(plain(t("trim-unavailable")));
  });
};
on.closeTrimMyDayModal = function () {
  if (!state.trimMyDayModal || state.trimMyDayModal.applying) return;
  OrvaneRequests.drop(TRIM);
  change((s) => { s.trimMyDayModal = null; });
  render();
};

function remember(task) {
  const out = { subtasks: (task.subtasks || []).map((s) => Object.assign({}, s)), wasWaiting: saver.isUnsaved(task.id) };
  for (const f of FIELDS) out[f] = task[f];
  return out;
}
function putBack(task, before) {
  change(() => tasks.patch(task, Object.fromEntries(FIELDS.map((f) => [f, before[f]])), { subtasks: before.subtasks }));
  if (!before.wasWaiting) saver.forgetUnsaved(task.id);
}

// One suggestion: true when it changed the task and the change is saved.
async function applyOne(s, kickoff, done) {
  const task = findTask(String(s.task_id));
  if (!task) return null;
  const c = D.trimChange(task, s, today(), kickoff);
  if (!c) return null;
  const before = remember(task);
  let failed = false;
  if (c.patch) {
    change(() => tasks.patch(task, c.patch));
    await saver.saveTaskBackend(task).catch(() => { failed = true; });
  } else {
    change(() => { task.subtasks = [{ id: R.randomUuid(), title: c.firstStep, completed: false }].concat(task.subtasks || []); });
    await saver.saveStepsBackend(task).catch(() => { failed = true; });
  }
  if (failed || (!before.wasWaiting && saver.isUnsaved(task.id))) { putBack(task, before); return false; }
  done.push({ task, before, steps: !c.patch });
  return true;
}

on.applyCoPlannerProposal = async function () {
  const modal = state.trimMyDayModal;
  if (!modal || !modal.proposal || modal.applying) return;
  change(() => { modal.applying = true; });
  render();
  const kickoff = plain(t("trim-kickoff-step"));
  const done = [];
  let notSaved = 0;
  for (const s of modal.proposal.suggestions) {
    const saved = await applyOne(s, kickoff, done);
    if (saved === false) notSaved += 1;
  }
  change((st) => { st.trimMyDayModal = null; });
  render();
  const message = !notSaved ? t("trim-applied", { count: done.length }) : done.length ? t("trim-partly-saved", { count: notSaved }) : t("trim-not-saved", { count: notSaved });
  if (!done.length) { OrvaneToast.showToast(plain(message)); return; }
  OrvaneToast.showToast(plain(message), plain(t("toast-undo")), () => undoTrim(done));
};

// Each change goes back as it was before the trim, and is saved again.
function undoTrim(done) {
  for (const { task, before, steps } of done) {
    if (!findTask(task.id)) continue;
    change(() => tasks.patch(task, Object.fromEntries(FIELDS.map((f) => [f, before[f]])), { subtasks: before.subtasks }));
    if (steps) saver.saveStepsBackend(task); else saver.saveTaskBackend(task).catch(() => undefined);
  }
  render();
}

// --- drawing ---------------------------------------------------------------------------

const BADGE = { keep_today: ["keep", "tone-success"], break_down: ["break", "accent"] };

function row(s) {
  const task = findTask(String(s.task_id));
  const title = task ? (task.is_locked || task.redacted ? plain(t("task-locked-title")) : task.title) : String(s.task_title || "");
  const [action, tone] = BADGE[s.action] || [String(s.target_horizon || "").toLowerCase() === "upcoming" || s.action === "move_to_tomorrow" ? "tomorrow" : "later", ""];
  return `<li class="trim-row">${s.protected ? `<span class="badge" title="${esc(plain(t("trim-protected")))}" aria-label="${esc(plain(t("trim-protected")))}">🔒</span> ` : ""}` +
    `<span class="clamp-title" dir="auto">${esc(title)}</span> <span class="badge ${tone}">${esc(t("trim-action", { action }))}</span>` +
    (s.reason ? `<p class="caption" dir="auto">${esc(String(s.reason))}</p>` : "") + `</li>`;
}

function renderTrimMyDayModal() {
  const m = state.trimMyDayModal;
  if (!m) return "";
  const p = m.proposal;
  let body;
  if (m.loading) body = `<p role="status" id="trim-loading"><span class="progress-ring" aria-hidden="true"></span> ${esc(t("trim-loading"))}</p>`;
  else if (!p) body = `<p>${esc(t("trim-no-proposal"))}</p>`;
  else {
    body = `<p dir="auto">${esc(String(p.summary_message || ""))}</p>` + OrvaneAiNotice.sourceNotice(p.provider_used, p.fallback_notice) + OrvaneAiNotice.sentHint("today", { providerUsed: p.provider_used, fallbackNotice: p.fallback_notice }) +
      `<p class="caption" id="trim-before-after">${esc(t("trim-before-after", { before: Fmt.duration(p.total_before_minutes || 0), after: Fmt.duration(p.total_after_minutes || 0) }))} ` +
      `${esc(t("trim-limit", { limit: Fmt.duration(p.target_capacity_minutes || 0) }))}</p>` +
      `<ul class="trim-rows" id="trim-rows">${p.suggestions.map(row).join("")}</ul>`;
  }
  const buttons = p && !m.loading
    ? `<button type="button" class="button accent" id="trim-apply" data-on-click="applyCoPlannerProposal()"${m.applying ? " disabled" : ""}>${esc(t(m.applying ? "trim-applying" : "trim-apply"))}</button>` +
      `<button type="button" class="button" id="trim-cancel" data-on-click="closeTrimMyDayModal()"${m.applying ? " disabled" : ""}>${esc(t("trim-cancel"))}</button>`
    : `<button type="button" class="button" id="trim-cancel" data-on-click="closeTrimMyDayModal()">${esc(t(m.loading ? "trim-cancel" : "common-close"))}</button>`;
  return `<div class="smoke" data-dialog-layer="1"><div class="dialog trim-dialog" role="dialog" aria-modal="true" aria-labelledby="trim-title" id="trim-dialog" aria-busy="${Boolean(m.loading || m.applying)}">` +
    `<h2 id="trim-title">${esc(t("capacity-trim"))}</h2>${body}<div class="dialog-footer">${buttons}</div></div></div>`;
}
OrvaneScreens.addDialog(() => renderTrimMyDayModal());
// An overloaded day makes trimming the thing to do.
OrvaneScreens.fill("capacity-actions", (cap) =>
  `<button type="button" class="button ${cap && cap.ratio > 1.15 ? "accent" : "subtle"}" id="capacity-trim" data-on-click="openTrimMyDayModal()">${esc(t("capacity-trim"))}</button>`);

export const OrvaneTrim = Object.freeze({ render: renderTrimMyDayModal });

OrvaneActions.register(on);
