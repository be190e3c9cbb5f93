// What agents did and what they ask: the toast with Undo for each burst of
// agent writes, the activity log a page at a time with an Undo per row, and
// the confirm card for requests that wait for the user's answer.
import { OrvaneActions } from "./actions.js";
import { OrvaneAgentConnections } from "./agent-connections.js";
import { OrvaneAgentTexts } from "./agent-texts.js";
import { OrvaneApp, provide } from "./app.js";
import { OrvaneRender } from "./render.js";
import { OrvaneScreens } from "./screens.js";
import { esc } from "./shared.js";
import { OrvaneToast } from "./toast.js";

const on = {};
const A = OrvaneApp;
const { Fmt, B, t, plain, state, change, bridge, invokeBackend } = A;
const T = OrvaneAgentTexts;
const C = OrvaneAgentConnections;
const render = () => OrvaneRender.redraw();
const announce = (text) => OrvaneRender.announce(text);
const toast = (text, label, action) => OrvaneToast.showToast(text, label, action);
const focusById = (id) => { const el = document.getElementById(id); if (el) el.focus({ preventScroll: true }); };
const PAGE = 50;
const PAGE_MAX = 200;

change((s) => Object.assign(s, { bridgePending: [], bridgeConfirm: null, bridgePutOff: [] }));

function listening() { return bridge.hasIpc && A.run.vaultUnlocked && !bridge.uiLocked; }
function reloadData() { return A.loader.syncFromBackend().then(() => OrvaneRender.renderSoon(), () => undefined); }
function failed(err, show) { if (!B.isLockedError(err)) show(C.errorText(err)); }

// --- the toast for a burst ---------------------------------------------------------------

function undoBurst(burst) {
  const run = burst.batch_id ? invokeBackend("bridge_undo_batch", { batchId: burst.batch_id }, { quiet: true })
    : invokeBackend("bridge_undo_activity", { ids: (burst.activity_ids || []).map(Number) }, { quiet: true });
  return run.then((result) => {
    toast(T.undoText(result));
    refreshBridgeActivity();
    if (Number(result && result.undone) > 0) return reloadData();
    return undefined;
  }, (err) => failed(err, (text) => toast(text)));
}

function onBurst(burst) {
  if (!listening() || !burst || typeof burst !== "object" || !(Number(burst.count) > 0)) return;
  const text = T.toastText(burst);
  if (burst.can_undo) toast(text, t("toast-undo"), () => undoBurst(burst));
  else toast(text);
  refreshBridgeActivity();
}

bridge.onEvent("bridge-activity", onBurst);
bridge.onEvent("bridge-connected", (payload) => {
  if (!listening()) return;
  if (!(state.toast && state.toast.action)) toast(T.connectedText(payload || {}));
  refreshBridgeActivity();
  if (state.activeTab === "settings" && state.bridge) C.loadBridge();
});
bridge.onEvent("bridge-reads", () => { if (listening()) refreshBridgeActivity(); });
bridge.onEvent("bridge-confirmation", (payload) => {
  if (!listening()) return;
  loadBridgePending("event", payload && typeof payload === "object" ? payload.id : payload);
});

// --- the activity view ------------------------------------------------------------------------

function activity() { return state.bridgeDialog && state.bridgeDialog.mode === "activity" ? state.bridgeDialog : null; }

on.openBridgeActivity = function (clientId) {
  if (!bridge.hasIpc || (state.bridgeDialog && state.bridgeDialog.mode !== "activity")) return Promise.resolve();
  const c = C.clients().find((x) => x.id === clientId);
  change((s) => {
    s.bridgeDialog = { mode: "activity", clientId: clientId || null, name: c ? T.agentName(c.name) : "", entries: [], nextBefore: null, loading: false, busyId: null, error: "", notice: "" };
  }, () => focusById("bridge-activity-agent"));
  render();
  return loadActivity(false);
};

function loadActivity(older) {
  const d = activity();
  if (!d) return Promise.resolve();
  // A read on its way may have been taken before what asks for this one
  // (an Undo, an agent's write): the first page is read again once it lands.
  if (d.loading) {
    if (!older) change((s) => { s.bridgeDialog.readAgain = true; });
    return Promise.resolve();
  }
  const limit = older ? PAGE : Math.min(PAGE_MAX, Math.max(PAGE, d.entries.length));
  const dialog = d;
  change((s) => { s.bridgeDialog.loading = true; s.bridgeDialog.error = ""; });
  render();
  return invokeBackend("bridge_list_activity", { clientId: d.clientId, before: older ? d.nextBefore : null, limit }, { quiet: true }).then((answer) => {
    if (activity() !== dialog) return null;
    const rows = answer && Array.isArray(answer.entries) ? answer.entries : [];
    const first = dialog.entries.length;
    change((s) => {
      s.bridgeDialog.entries = older ? dialog.entries.concat(rows) : rows;
      s.bridgeDialog.nextBefore = answer && answer.next_before !== undefined ? answer.next_before : null;
    });
    return older && rows.length ? rows[0].id : null;
  }, (err) => {
    if (activity() === dialog) failed(err, (text) => change((s) => { s.bridgeDialog.error = text; }));
    return null;
  }).then((firstNew) => {
    if (activity() !== dialog) return undefined;
    const again = Boolean(dialog.readAgain);
    change((s) => { s.bridgeDialog.loading = false; s.bridgeDialog.readAgain = false; }, () => {
      if (!older) return;
      if (activity() && activity().nextBefore !== null) focusById("bridge-activity-older");
      else if (firstNew !== null) focusById("bridge-entry-" + firstNew);
    });
    render();
    return again ? loadActivity(false) : undefined;
  });
}

function refreshBridgeActivity() {
  const d = activity();
  if (!d || d.busyId !== null) return Promise.resolve();
  return loadActivity(false);
}

on.filterBridgeActivity = function (value) {
  const d = activity();
  if (!d) return Promise.resolve();
  const c = C.clients().find((x) => x.id === value);
  change((s) => Object.assign(s.bridgeDialog, { clientId: value || null, name: c ? T.agentName(c.name) : d.name, entries: [], nextBefore: null, notice: "", error: "" }));
  return loadActivity(false);
};

on.moreBridgeActivity = function () {
  const d = activity();
  if (!d || d.nextBefore === null || d.nextBefore === undefined) return Promise.resolve();
  return loadActivity(true);
};

on.undoBridgeEntry = function (rawId) {
  const d = activity();
  const id = Number(rawId);
  if (!d || d.busyId !== null || !Number.isFinite(id)) return Promise.resolve();
  change((s) => { s.bridgeDialog.busyId = id; s.bridgeDialog.notice = ""; s.bridgeDialog.error = ""; });
  render();
  let said = "";
  return invokeBackend("bridge_undo_activity", { ids: [id] }, { quiet: true }).then((result) => {
    said = T.undoText(result);
    if (activity() === d || activity()) change((s) => { s.bridgeDialog.notice = said; });
    if (Number(result && result.undone) > 0) return reloadData();
    return undefined;
  }, (err) => failed(err, (text) => { said = text; if (activity()) change((s) => { s.bridgeDialog.error = text; }); })).then(() => {
    if (!activity()) return undefined;
    change((s) => { s.bridgeDialog.busyId = null; });
    return loadActivity(false).then(() => { focusById("bridge-entry-" + id); if (said) announce(said); });
  });
};

function entryRow(e, d) {
  const busy = d.busyId !== null;
  const undo = e.can_undo ? `<button type="button" class="button" data-entry="${esc(String(e.id))}"${busy ? " disabled" : ""} data-on-click="undoBridgeEntry(this.dataset.entry)">` +
    `${esc(t(d.busyId === e.id ? "bridge-activity-undoing" : "bridge-activity-undo"))}</button>` : "";
  return `<li class="bridge-entry" id="bridge-entry-${esc(String(e.id))}" tabindex="-1"><div class="bridge-entry-text">${esc(T.entrySentence(e))}</div>` +
    `<div class="bridge-entry-detail">${esc(T.entryDetail(e))}</div>${undo}</li>`;
}

function renderActivity(d) {
  const agents = C.clients();
  const options = [["", t("bridge-activity-all")]].concat(agents.map((c) => [c.id, T.agentName(c.name)]));
  if (d.clientId && !agents.some((c) => c.id === d.clientId)) options.push([d.clientId, d.name || d.clientId]);
  const select = `<label for="bridge-activity-agent">${esc(t("bridge-activity-agent"))}</label><select id="bridge-activity-agent" class="fluent-select" data-on-change="filterBridgeActivity(this.value)">` +
    options.map(([v, label]) => `<option value="${esc(v)}"${v === (d.clientId || "") ? " selected" : ""}>${esc(label)}</option>`).join("") + `</select>`;
  const empty = d.loading && !d.entries.length ? t("bridge-activity-loading")
    : d.clientId ? t("bridge-activity-empty-agent", { name: d.name || T.agentName("") }) : t("bridge-activity-empty");
  const list = d.entries.length ? `<ul class="bridge-activity-list" id="bridge-activity-list" aria-label="${esc(plain(t("bridge-activity-list")))}">${d.entries.map((e) => entryRow(e, d)).join("")}</ul>`
    : `<p id="bridge-activity-empty">${esc(empty)}</p>`;
  const older = d.nextBefore !== null && d.nextBefore !== undefined
    ? `<button type="button" class="button" id="bridge-activity-older"${d.loading ? " disabled" : ""} data-on-click="moreBridgeActivity()">${esc(t(d.loading ? "bridge-activity-loading" : "bridge-activity-older"))}</button>` : "";
  return `<div class="smoke" data-dialog-layer="1"><div class="dialog bridge-dialog is-large" id="bridge-activity-dialog" role="dialog" aria-modal="true" aria-labelledby="bridge-activity-title" aria-describedby="bridge-activity-help">` +
    `<h2 id="bridge-activity-title">${esc(t("bridge-activity-title"))}</h2><p id="bridge-activity-help">${esc(t("bridge-activity-help"))}</p>${select}` +
    `<p id="bridge-activity-status" role="status">${esc(d.notice || "")}</p>${d.error ? `<p id="bridge-activity-error" role="alert">${esc(d.error)}</p>` : ""}` +
    `${list}${older}<div class="dialog-footer"><button type="button" class="button" id="bridge-activity-close" data-on-click="closeBridgeDialog()">${esc(t("common-close"))}</button></div></div></div>`;
}

// --- the confirm card ------------------------------------------------------------------------

let readSeq = 0;

function pendingById(id) { return state.bridgePending.find((r) => r.id === id) || null; }

function somethingOpen() {
  if (document.querySelector("[role=dialog], [role=alertdialog]")) return true;
  const el = document.activeElement;
  return Boolean(el && OrvaneRender.isTextField(el) && String(el.value || "").length);
}

function offerBridgeConfirm(id) {
  if (state.bridgeConfirm || bridge.uiLocked || !pendingById(id)) return;
  if (somethingOpen()) {
    const req = pendingById(id);
    toast(t("bridge-pending-one", { name: T.agentName(req.client_name) }), t("bridge-confirm-review"), () => window.openBridgeConfirm(id));
    return;
  }
  change((s) => { s.bridgeConfirm = { id, busy: "", error: "", notice: "" }; }, () => focusById("bridge-confirm-later"));
}

// Only the latest read counts, but an offer a later read overtook is kept
// for it: a request that arrived during another read still opens its card.
let offered = null;

function loadBridgePending(offer, id) {
  if (!listening()) return Promise.resolve();
  if (offer) offered = { offer, id };
  const seq = ++readSeq;
  return invokeBackend("bridge_list_confirmations", {}, { quiet: true }).then((list) => {
    if (seq !== readSeq || !Array.isArray(list)) return;
    const wanted = offered || {};
    offered = null;
    offer = wanted.offer;
    id = wanted.id;
    const before = JSON.stringify(state.bridgePending);
    change((s) => { s.bridgePending = list; });
    const open = state.bridgeConfirm;
    if (open && !open.busy && !pendingById(open.id)) {
      if (list.length) change((s) => { s.bridgeConfirm = { id: list[0].id, busy: "", error: "", notice: t("bridge-request-gone") }; });
      else { change((s) => { s.bridgeConfirm = null; }); toast(t("bridge-request-gone")); }
    }
    if (!state.bridgeConfirm) {
      if (offer === "event" && id) offerBridgeConfirm(String(id));
      else if (offer === "show") {
        const first = list.find((r) => !state.bridgePutOff.includes(r.id));
        if (first) offerBridgeConfirm(first.id);
      }
    }
    if (before !== JSON.stringify(list) || state.bridgeConfirm !== open) OrvaneRender.renderSoon();
  }, () => undefined);
}

on.openBridgeConfirm = function (id) {
  const req = (id && pendingById(id)) || state.bridgePending[0];
  if (!req) { toast(t("bridge-request-gone")); return loadBridgePending(); }
  change((s) => { s.bridgeConfirm = { id: req.id, busy: "", error: "", notice: "" }; }, () => focusById("bridge-confirm-later"));
  render();
  return loadBridgePending();
};

on.closeBridgeConfirm = function () {
  const c = state.bridgeConfirm;
  if (!c || c.busy) return;
  change((s) => { s.bridgePutOff = s.bridgePutOff.concat([c.id]); s.bridgeConfirm = null; });
  render();
};

on.answerBridgeConfirm = function (approve) {
  const c = state.bridgeConfirm;
  const req = c && pendingById(c.id);
  if (!c || c.busy || !req || (approve && req.still_possible === false)) return Promise.resolve();
  change((s) => { Object.assign(s.bridgeConfirm, { busy: approve ? "approve" : "deny", error: "", notice: "" }); });
  render();
  const command = approve ? "bridge_approve_confirmation" : "bridge_deny_confirmation";
  return invokeBackend(command, { id: req.id }, { quiet: true }).then((answer) => {
    const text = T.answerText(req, answer, Boolean(approve));
    const rest = state.bridgePending.filter((r) => r.id !== req.id);
    change((s) => {
      s.bridgePending = rest;
      s.bridgeConfirm = rest.length ? { id: rest[0].id, busy: "", error: "", notice: text } : null;
    }, () => { if (rest.length) focusById("bridge-confirm-deny"); });
    if (rest.length) announce(text); else toast(text);
    render();
    const after = answer && answer.status === "done" ? reloadData() : Promise.resolve();
    return after.then(() => loadBridgePending());
  }, (err) => {
    if (B.isLockedError(err)) return undefined;
    change((s) => { if (s.bridgeConfirm) s.bridgeConfirm.busy = ""; });
    return loadBridgePending().then(() => {
      if (state.bridgeConfirm && state.bridgeConfirm.id === req.id) {
        change((s) => { s.bridgeConfirm.error = C.errorText(err); }, () => focusById(approve ? "bridge-confirm-approve" : "bridge-confirm-deny"));
        render();
      }
    });
  });
};

function renderBridgeConfirm() {
  const c = state.bridgeConfirm;
  const req = c && pendingById(c.id);
  if (!req) return "";
  const what = T.confirmWhat(req);
  const possible = req.still_possible !== false;
  const name = T.agentName(req.client_name);
  const label = (answer) => esc(plain(t("bridge-confirm-answer-label", { name, answer })));
  const total = state.bridgePending.length;
  const at = state.bridgePending.indexOf(req) + 1;
  const p = (text, cls) => `<p${cls ? ` class="${cls}"` : ""}>${esc(text)}</p>`;
  const body = (c.notice ? `<p class="bridge-confirm-notice" role="status">${esc(c.notice)}</p>` : "") +
    what.body.map((x) => p(x)).join("") + what.effects.map((x) => `<p><strong>${esc(x)}</strong></p>`).join("") + what.notes.map((x) => p(x)).join("") +
    (possible ? "" : `<div class="info-bar is-warning" role="note"><strong>${esc(t("bridge-confirm-not-possible"))}</strong> ${esc(t("bridge-confirm-not-possible-why", { why: T.notPossibleWhy(req) }))}</div>`) +
    (T.undoLater(req) ? p(t("bridge-confirm-undo-later"), "caption") : "") +
    p(t("bridge-confirm-asked", { asked: Fmt.dateTime(req.created_at), expires: Fmt.dateTime(req.expires_at) }), "caption") +
    (total > 1 ? p(t("bridge-confirm-position", { current: at, total }), "caption") : "") +
    (c.error ? `<p role="alert" id="bridge-confirm-error">${esc(c.error)}</p>` : "");
  const busy = Boolean(c.busy);
  const approve = possible ? `<button type="button" class="button accent" id="bridge-confirm-approve" aria-label="${label("approve")}"${busy ? " disabled" : ""} data-on-click="answerBridgeConfirm(true)">` +
    `${esc(t(c.busy === "approve" ? "bridge-confirm-approving" : "bridge-confirm-approve"))}</button>` : "";
  const deny = `<button type="button" class="button${possible ? "" : " accent"}" id="bridge-confirm-deny" aria-label="${label("deny")}"${busy ? " disabled" : ""} data-on-click="answerBridgeConfirm(false)">` +
    `${esc(t(c.busy === "deny" ? "bridge-confirm-denying" : "bridge-confirm-deny"))}</button>`;
  const later = `<button type="button" class="button" id="bridge-confirm-later"${busy ? " disabled" : ""} data-on-click="closeBridgeConfirm()">${esc(t("kit-nudge-not-now"))}</button>`;
  return `<div class="smoke" data-dialog-layer="1"><div class="dialog bridge-dialog" id="bridge-confirm-card" role="dialog" aria-modal="true" aria-labelledby="bridge-confirm-title">` +
    `<h2 id="bridge-confirm-title">${esc(T.confirmTitle(req))}</h2>${body}<div class="dialog-footer">${approve}${deny}${later}</div></div></div>`;
}

window.addEventListener("focus", () => { loadBridgePending("show"); });
document.addEventListener("visibilitychange", () => { if (document.visibilityState === "visible") loadBridgePending("show"); });
window.loadBridgePending = (offer, id) => loadBridgePending(offer, id);
// Each full load (the start, the reload after an unlock) reads what waits.
provide("agentRequestsRead", () => { loadBridgePending("show"); });

OrvaneScreens.addDialog(() => { const d = activity(); return d ? renderActivity(d) : ""; });
OrvaneScreens.addDialog(() => renderBridgeConfirm());
OrvaneActions.register(on);

export const OrvaneAgentActivity = Object.freeze({ loadBridgePending, refreshBridgeActivity, renderBridgeConfirm, offerBridgeConfirm });
