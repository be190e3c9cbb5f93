// The dialogs that change what an existing agent may do: its access
// (permissions and lists), the review of a paused agent, and its key for
// local web access. Widening access and showing a key ask who the user is.
import { OrvaneActions } from "./actions.js";
import { OrvaneAgentConnections } from "./agent-connections.js";
import { OrvaneAgentTexts } from "./agent-texts.js";
import { OrvaneApp } from "./app.js";
import { confirmedCall } from "./confirmed-call.js";
import { OrvaneRender } from "./render.js";
import { OrvaneScreens } from "./screens.js";
import { esc } from "./shared.js";
import { OrvaneToast } from "./toast.js";

const on = {};
const { Fmt, B, t, plain, state, change, invokeBackend } = OrvaneApp;
const C = OrvaneAgentConnections;
const T = OrvaneAgentTexts;
const render = () => OrvaneRender.redraw();
const focusById = (id) => { const el = document.getElementById(id); if (el) el.focus({ preventScroll: true }); };

const client = (id) => C.clients().find((c) => c.id === id) || null;
const sameSet = (a, b) => a.length === b.length && a.every((x) => b.includes(x));
function failInDialog(err) {
  if (B.isLockedError(err)) return;
  change((s) => { if (s.bridgeDialog) Object.assign(s.bridgeDialog, { busy: false, error: C.errorText(err) }); });
}

// --- access ---------------------------------------------------------------------------

on.openBridgeAccess = function (id) {
  const c = client(id);
  if (!c || state.bridgeDialog) return;
  const perms = ["read"].concat((c.permissions || []).filter((p) => p !== "read"));
  change((s) => {
    s.bridgeDialog = { mode: "access", clientId: c.id, name: T.agentName(c.name), perms, allLists: c.lists === null || c.lists === undefined,
      lists: Array.isArray(c.lists) ? c.lists.slice() : [], busy: false, error: "" };
  }, () => focusById("bridge-perm-write"));
  render();
};

on.submitBridgeAccess = function () {
  const d = state.bridgeDialog;
  const c = d && d.mode === "access" ? client(d.clientId) : null;
  if (!d || d.mode !== "access" || d.busy || !c) return Promise.resolve();
  const lists = d.allLists ? null : d.lists;
  if (lists && !lists.length) { change((s) => { s.bridgeDialog.error = t("bridge-lists-missing"); }, () => focusById("bridge-lists-all")); render(); return Promise.resolve(); }
  const wasPerms = ["read"].concat((c.permissions || []).filter((p) => p !== "read"));
  const permsChanged = !sameSet(d.perms, wasPerms);
  const wasLists = Array.isArray(c.lists) ? c.lists : null;
  const listsChanged = (lists === null) !== (wasLists === null) || (lists && !sameSet(lists, wasLists));
  if (!permsChanged && !listsChanged) { window.closeBridgeDialog(); return Promise.resolve(); }
  change((s) => { Object.assign(s.bridgeDialog, { busy: true, error: "" }); });
  render();
  const call = (extra) => (permsChanged ? invokeBackend("bridge_set_permissions", Object.assign({ id: c.id, permissions: d.perms }, extra), { quiet: true }) : Promise.resolve())
    .then(() => (listsChanged ? invokeBackend("bridge_set_lists", Object.assign({ id: c.id, lists }, extra), { quiet: true }) : undefined));
  return confirmedCall(t("bridge-more-access-title"), t("common-save"), call).then((r) => {
    if (!r.done) { change((s) => { if (s.bridgeDialog) s.bridgeDialog.busy = false; }); return undefined; }
    change((s) => { s.bridgeDialog = null; }, () => focusById("bridge-add-open"));
    OrvaneToast.showToast(t("bridge-access-changed"));
    return C.loadBridge();
  }, (err) => { failInDialog(err); return C.loadBridge(); }).then(() => render());
};

// --- a paused agent -----------------------------------------------------------------------------

on.openBridgeReview = function (id) {
  const c = client(id);
  if (!c || state.bridgeDialog) return;
  change((s) => { s.bridgeDialog = { mode: "review", clientId: c.id, name: T.agentName(c.name), busy: false, error: "" }; }, () => focusById("bridge-review-later"));
  render();
};

on.resumeBridgeClient = function () {
  const d = state.bridgeDialog;
  if (!d || d.mode !== "review" || d.busy) return Promise.resolve();
  change((s) => { Object.assign(s.bridgeDialog, { busy: true, error: "" }); });
  render();
  const call = (extra) => invokeBackend("bridge_resume_client", Object.assign({ id: d.clientId }, extra), { quiet: true });
  return confirmedCall(t("bridge-resume-title"), t("bridge-resume"), call).then((r) => {
    if (!r.done) { change((s) => { if (s.bridgeDialog) s.bridgeDialog.busy = false; }); return undefined; }
    change((s) => { s.bridgeDialog = null; });
    OrvaneToast.showToast(t("bridge-resumed", { name: d.name }));
    return C.loadBridge();
  }, failInDialog).then(() => render());
};

// --- the key for local web access ----------------------------------------------------------------

on.showBridgeHttpKey = function (id) {
  const c = client(id);
  if (!c || state.bridgeDialog) return Promise.resolve();
  change((s) => { s.bridgeDialog = { mode: "httpkey", clientId: c.id, name: T.agentName(c.name), busy: true, error: "", token: "", copied: null }; });
  render();
  const call = (extra) => invokeBackend("bridge_show_http_key", Object.assign({ id: c.id }, extra), { quiet: true });
  return confirmedCall(t("bridge-http-key-title"), t("bridge-http-key-show"), call).then((r) => {
    if (!r.done) { change((s) => { s.bridgeDialog = null; }); return; }
    change((s) => { if (s.bridgeDialog) Object.assign(s.bridgeDialog, { busy: false, token: String((r.value && r.value.token) || "") }); }, () => focusById("bridge-key"));
  }, failInDialog).then(() => render());
};

// --- markup ----------------------------------------------------------------------------------

function renderAccess(d) {
  return C.dialogFrame("bridge-dialog", "bridge-dialog-title", t("bridge-dialog-title", { kind: "access", name: d.name }),
    `<p>${esc(t("bridge-access-help"))}</p>` + C.accessFields(d) + C.alertLine(d.error),
    C.button(t(d.busy ? "bridge-saving" : "common-save"), "submitBridgeAccess()", { id: "bridge-access-save", cls: "accent", disabled: d.busy }) +
    C.button(t("common-cancel"), "closeBridgeDialog()", { disabled: d.busy }));
}

function renderReview(d) {
  const c = client(d.clientId) || {};
  const row = (lead, text) => `<div class="bridge-review-row"><strong>${esc(lead)}</strong> <span>${esc(text)}</span></div>`;
  const body = `<p>${esc(t("bridge-paused", { reason: c.suspended_reason === "restored" ? "restored" : "other" }))}</p>` +
    row(t("bridge-review-can"), C.permsText(c.permissions)) + row(t("bridge-review-sees"), C.listsText(c.lists)) +
    `<p>${esc(c.created_at ? t("bridge-review-added", { when: Fmt.dateTime(c.created_at) }) : t("bridge-review-added-unknown"))}</p>` +
    `<p>${esc(t("bridge-review-text"))}</p>` + C.alertLine(d.error);
  return C.dialogFrame("bridge-dialog", "bridge-dialog-title", t("bridge-review-title"), body,
    C.button(t("bridge-resume"), "resumeBridgeClient()", { id: "bridge-resume", cls: "accent", disabled: d.busy }) +
    C.button(t("bridge-revoke"), "openBridgeRevoke(this.dataset.client)", { cls: "danger", disabled: d.busy, data: { client: d.clientId } }) +
    C.button(t("kit-nudge-not-now"), "closeBridgeDialog()", { id: "bridge-review-later", disabled: d.busy }));
}

function renderHttpKey(d) {
  const http = (state.bridge && state.bridge.http) || {};
  const body = d.busy ? `<p role="status">${esc(t("bridge-confirming"))}</p>` : C.alertLine(d.error) + (d.token ?
    `<div class="info-bar is-warning" role="note"><strong>${esc(t("bridge-http-key-copy-now"))}</strong> ${esc(t("bridge-http-key-warning"))}</div>` +
    `<input type="text" class="fluent-text" id="bridge-key" readonly value="${esc(d.token)}" aria-label="${esc(plain(t("bridge-key-label")))}">` +
    C.button(t("bridge-copy-key"), "copyBridgeText('token')", { id: "bridge-copy-key" }) +
    `<p>${esc(http.rest_url || http.mcp_url ? t("bridge-http-key-send", { rest: String(http.rest_url || ""), mcp: String(http.mcp_url || "") }) : t("bridge-http-key-send-no-address"))}</p>` +
    `<p class="bridge-copy-status" id="bridge-copy-status" role="status">${d.copied ? esc(t("bridge-copied", { what: d.copied })) : ""}</p>` : "");
  return C.dialogFrame("bridge-dialog", "bridge-dialog-title", t("bridge-http-key-title"), body,
    C.button(t("bridge-done-button"), "closeBridgeDialog()", { id: "bridge-done", disabled: d.busy }));
}

OrvaneScreens.addDialog(() => {
  const d = state.bridgeDialog;
  if (!d) return "";
  if (d.mode === "access") return renderAccess(d);
  if (d.mode === "review") return renderReview(d);
  if (d.mode === "httpkey") return renderHttpKey(d);
  return "";
});
OrvaneActions.register(on);
