// Settings › Agent connections: the master switch, the status, one card per
// agent, and the dialogs to add an agent (with its set-up snippet and key)
// and to revoke one. Names and ids of agents and lists reach the markup
// only as escaped text or data-* attributes read by the handlers.
import { OrvaneActions } from "./actions.js";
import { OrvaneAgentRules } from "./agent-rules.js";
import { OrvaneAgentSetup } from "./agent-setup.js";
import { OrvaneAgentTexts } from "./agent-texts.js";
import { OrvaneApp, provide } from "./app.js";
import { isolate } from "./i18n.js";
import { confirmedCall } from "./confirmed-call.js";
import { OrvaneRender } from "./render.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneSettingsPage } from "./settings-page.js";
import { esc as shEsc } from "./shared.js";
import { switchWords } from "./switch-word.js";
import { OrvaneToast } from "./toast.js";

const on = {};
const { I18n, Fmt, B, t, plain, state, change, bridge, invokeBackend } = OrvaneApp;
const R = OrvaneAgentRules;
const T = OrvaneAgentTexts;
const esc = (s) => shEsc(s);
const render = () => OrvaneRender.redraw();
const announce = (text) => OrvaneRender.announce(text);
const focusById = (id) => { const el = document.getElementById(id); if (el) el.focus({ preventScroll: true }); };

change((s) => Object.assign(s, { bridge: null, bridgeBusy: false, bridgeError: "", bridgeDialog: null }));

let loading = null;
let asked = false;

function errorText(err) { return I18n.errorText(err, t("task-lock-failed")); }
// The page keeps a list's database id beside the name it is known by.
function listId(l) { return String(l.backendId || l.id || ""); }
function good() { return Boolean(state.bridge && !state.bridge.failed); }
function clients() { return good() && Array.isArray(state.bridge.clients) ? state.bridge.clients : []; }

function loadBridge() {
  if (!bridge.hasIpc || bridge.uiLocked) return Promise.resolve();
  if (loading) return loading;
  asked = true;
  loading = invokeBackend("bridge_list_clients", {}, { quiet: true }).then((answer) => {
    change((s) => { s.bridge = answer && typeof answer === "object" && !Array.isArray(answer) ? answer : (good() ? s.bridge : { failed: true }); });
  }, (err) => {
    if (!B.isLockedError(err)) change((s) => { if (!good()) s.bridge = { failed: true }; });
  }).then(() => {
    loading = null;
    OrvaneRender.renderSoon();
    const pending = window.loadBridgePending;
    if (typeof pending === "function") pending();
  });
  return loading;
}

// --- the subpage ----------------------------------------------------------------------------

function statusWord() {
  const b = state.bridge;
  if (!b) return "checking";
  if (b.failed) return "failed";
  if (b.available === false) return "unavailable";
  if (!b.enabled) return "off";
  if (!clients().some((c) => !c.suspended_reason)) return "no-agents";
  return b.listening ? "listening" : "not-listening";
}

function permsText(perms) {
  const p = Array.isArray(perms) ? perms : [];
  if (!p.length) return t("bridge-perms-none");
  if (p.length === 1 && p[0] === "read") return t("bridge-perms-read-only");
  // "Add and change" holds a conjunction of its own, so a list of names uses the one word for it.
  return Fmt.list(R.BRIDGE_PERMISSIONS.filter((x) => p.includes(x))
    .map((x) => (x === "write" ? t("bridge-permission-write-listed") : t("bridge-permission", { permission: x }))));
}

function listsText(lists) {
  if (lists === null || lists === undefined) return t("bridge-lists-all");
  if (!lists.length) return t("bridge-lists-none");
  const known = lists.map((id) => state.lists.find((l) => listId(l) === id)).filter(Boolean).map((l) => T.oneLine(l.name));
  const gone = lists.length - known.length;
  return [Fmt.list(known.map(isolate))].filter(Boolean).concat(gone ? [t("bridge-lists-gone", { count: gone })] : []).join(", ");
}

function useText(c) {
  if (c.last_connected_at) {
    const program = T.oneLine(c.connected_from);
    return t("bridge-client-last-connected", { when: Fmt.dateTime(c.last_connected_at), program, known: program ? "yes" : "no" });
  }
  if (c.last_used_at) return t("bridge-client-last-used", { when: Fmt.dateTime(c.last_used_at) });
  return t("bridge-client-not-used");
}

function button(label, handler, o) {
  const x = o || {};
  const data = Object.entries(x.data || {}).map(([k, v]) => ` data-${k}="${esc(v)}"`).join("");
  return `<button type="button" class="button${x.cls ? " " + x.cls : ""}"${x.id ? ` id="${x.id}"` : ""}${x.aria ? ` aria-label="${esc(plain(x.aria))}"` : ""}` +
    `${data}${x.disabled ? " disabled" : ""} data-on-click="${handler}">${esc(label)}</button>`;
}

function agentCard(c) {
  const name = T.agentName(c.name);
  const desc = c.suspended_reason ? t("bridge-paused", { reason: c.suspended_reason === "restored" ? "restored" : "other" })
    : [permsText(c.permissions), listsText(c.lists), useText(c)].join(" · ");
  const label = (action) => t("bridge-client-action", { action, name });
  const data = { client: c.id };
  const httpOn = Boolean(state.bridge && state.bridge.http && state.bridge.http.enabled);
  const buttons = button(t("bridge-action-activity"), "openBridgeActivity(this.dataset.client)", { data, aria: label("activity") }) +
    (httpOn && !c.suspended_reason ? button(t("bridge-action-http-key"), "showBridgeHttpKey(this.dataset.client)", { data, cls: "bridge-http-key" }) : "") +
    (c.suspended_reason ? button(t("bridge-action-review"), "openBridgeReview(this.dataset.client)", { data, aria: label("review") })
      : button(t("bridge-action-access"), "openBridgeAccess(this.dataset.client)", { data, aria: label("access"), cls: "bridge-access" }) +
        button(t("bridge-action-revoke"), "openBridgeRevoke(this.dataset.client)", { data, aria: label("revoke"), cls: "danger" }));
  return `<li class="settings-card bridge-agent" data-client="${esc(c.id)}"><div class="settings-card-text">` +
    `<div class="settings-card-title bridge-agent-name">${esc(name)}</div><div class="settings-card-description">${esc(desc)}</div></div>` +
    `<div class="settings-card-control">${buttons}</div></li>`;
}

function httpCard(b, unavailable) {
  const http = (b && b.http) || {};
  const off = !good() || unavailable || state.bridgeBusy || (!b.enabled && !http.enabled);
  const row = (lead, text) => `<div class="bridge-http-row"><strong>${esc(lead)}</strong> <span>${esc(text)}</span></div>`;
  const rows = http.enabled && http.port ? row(t(http.listening ? "bridge-http-listening" : "bridge-http-not-listening"), t("bridge-http-address-help")) +
    row("MCP", String(http.mcp_url || "")) + row("REST", String(http.rest_url || "")) : "";
  const risks = ["tls", "files", "port", "prefer"].map((k) => row(t("bridge-http-risk-" + k), t("bridge-http-risk-" + k + "-text"))).join("");
  return `<h2 class="settings-section-title" id="bridge-http-title">${esc(t("bridge-http-section"))}</h2>` +
    `<div class="settings-card" id="bridge-http-card"><div class="settings-card-text"><div class="settings-card-title" id="bridge-http-label">${esc(t("bridge-http-section"))}</div>` +
    `<div class="settings-card-description">${esc(t("bridge-http-text"))}</div></div><div class="settings-card-control">` +
    `<input type="checkbox" role="switch" class="fluent-switch" id="settings-bridge-http" aria-labelledby="bridge-http-label"${http.enabled ? " checked" : ""}` +
    `${off ? " disabled" : ""} data-on-change="setBridgeHttpEnabled(this.checked)">${switchWords(t)}</div></div>${rows}` +
    `<details class="bridge-http-risks"${state.bridgeHttpRisksOpen ? " open" : ""}><summary>${esc(t("bridge-http-risks"))}</summary>${risks}</details>` +
    (http.enabled && http.problem ? `<div class="info-bar settings-bar is-warning" role="status">${esc(t("bridge-http-problem", { error: errorText(http.problem) }))}</div>` : "");
}

// The Settings home row's line.
function renderConnectionsRow() {
  if (!bridge.hasIpc) return "";
  if (!asked) setTimeout(() => { loadBridge(); }, 0);
  if (!good()) return t("settings-connections-row-tools");
  if (!state.bridge.enabled) return t("settings-connections-row-off");
  const waiting = Array.isArray(state.bridgePending) ? state.bridgePending.length : 0;
  return [t("settings-connections-row-on", { count: clients().length })].concat(waiting ? [t("settings-connections-row-waiting", { count: waiting })] : []).join(" · ");
}

function renderConnectionsSection() {
  if (!bridge.hasIpc) return "";
  if (!asked) setTimeout(() => { loadBridge(); }, 0);
  const b = state.bridge;
  const unavailable = Boolean(b && b.available === false);
  const switchOff = !good() || unavailable || state.bridgeBusy;
  const pending = Array.isArray(state.bridgePending) ? state.bridgePending : [];
  const pendingBar = !pending.length ? "" : `<div class="info-bar settings-bar is-warning" id="bridge-pending" role="status">` +
    esc(pending.length === 1 ? t("bridge-pending-one", { name: T.agentName(pending[0].client_name) })
      : t("bridge-pending-many", { count: pending.length, names: Fmt.list([...new Set(pending.map((p) => T.agentName(p.client_name)))].map(isolate)) })) +
    ` ${button(t("bridge-review-open"), "openBridgeConfirm()", { id: "bridge-review-open" })}</div>`;
  return (unavailable ? `<div class="info-bar settings-bar is-info" role="status">${esc(t("bridge-unavailable"))}</div>` : "") +
    `<div class="settings-card" id="bridge-enable-card"><div class="settings-card-text"><div class="settings-card-title" id="bridge-enable-title">${esc(t("bridge-enable-title"))}</div>` +
    `<div class="settings-card-description">${esc(t("bridge-enable-text"))}</div></div><div class="settings-card-control">` +
    `<input type="checkbox" role="switch" class="fluent-switch" id="bridge-enable-switch" aria-labelledby="bridge-enable-title"` +
    `${b && b.enabled ? " checked" : ""}${switchOff ? " disabled" : ""} data-on-change="setBridgeEnabled(this.checked)">${switchWords(t)}</div></div>` +
    httpCard(b, unavailable) +
    `<h2 class="settings-section-title">${esc(t("bridge-agents-section"))}</h2>` +
    `<div class="settings-card" id="bridge-status-card"><div class="settings-card-text"><div class="settings-card-title">${esc(t("bridge-status-title"))}</div>` +
    `<div class="settings-card-description" id="bridge-status-line">${esc(t("bridge-status", { status: statusWord() }))}</div></div></div>` +
    (state.bridgeError ? `<div class="info-bar settings-bar is-error" id="bridge-error" role="alert">${esc(state.bridgeError)}</div>` : "") +
    (state.settings && state.settings.app_lock === "hello" ? `<div class="info-bar settings-bar is-info" id="bridge-locked-note" role="status">${esc(t("bridge-locked-note"))}</div>` : "") +
    (b && b.listener_problem && b.enabled ? `<div class="info-bar settings-bar is-warning" role="status">${esc(t("bridge-listener-problem", { error: errorText(b.listener_problem) }))}</div>` : "") +
    pendingBar +
    `<div class="settings-card"><div class="settings-card-text"><div class="settings-card-title">${esc(t("bridge-activity-title"))}</div>` +
    `<div class="settings-card-description">${esc(t("bridge-activity-see-text"))}</div></div><div class="settings-card-control">` +
    `${button(t("bridge-activity-see"), "openBridgeActivity()", { id: "bridge-activity-open" })}</div></div>` +
    `<div class="settings-card"><div class="settings-card-text"><div class="settings-card-title">${esc(t("bridge-add-open"))}</div>` +
    `<div class="settings-card-description">${esc(t("bridge-add-text"))}</div></div><div class="settings-card-control">` +
    `${button(t("bridge-add-open"), "openBridgeAdd()", { id: "bridge-add-open", disabled: !good() || unavailable })}</div></div>` +
    `<ul class="bridge-agents" id="bridge-agents">${clients().map(agentCard).join("")}</ul>`;
}

// --- the switch -------------------------------------------------------------------------

function flip(command, wanted, title, switchId, heard) {
  if (!good() || state.bridgeBusy) return Promise.resolve();
  const enabled = Boolean(wanted);
  change((s) => { s.bridgeBusy = true; s.bridgeError = ""; });
  render();
  const call = (extra) => invokeBackend(command, Object.assign({ enabled }, extra), { quiet: true });
  const run = enabled ? confirmedCall(t(title), t("bridge-turn-on"), call) : call({}).then((value) => ({ done: true, value }));
  return run.then((r) => {
    if (r.done && r.value && typeof r.value === "object") {
      change((s) => { s.bridge = r.value; });
      announce(heard(r.value));
    }
  }, (err) => { if (!B.isLockedError(err)) change((s) => { s.bridgeError = errorText(err); }); })
    .then(() => { change((s) => { s.bridgeBusy = false; }, () => focusById(switchId)); render(); });
}

on.setBridgeEnabled = (wanted) => flip("bridge_set_enabled", wanted, "bridge-enable-title", "bridge-enable-switch",
  (b) => t("bridge-enabled-announce", { on: b.enabled ? "yes" : "no" }));
on.setBridgeHttpEnabled = (wanted) => flip("bridge_set_http_enabled", wanted, "bridge-http-section", "settings-bridge-http",
  (b) => t("bridge-http-announce", { on: b.http && b.http.enabled ? "yes" : "no" }));

// --- adding an agent ----------------------------------------------------------------------

function presetName(preset) { return preset === "other" ? "" : R.PRESET_NAMES[preset]; }

on.openBridgeAdd = function () {
  if (!good() || state.bridgeDialog) return;
  change((s) => {
    s.bridgeDialog = { mode: "add", preset: "claude-code", name: "Claude", perms: R.firstPermissions("claude-code"), allLists: true, lists: [], busy: false, error: "", keepRules: true };
  }, () => focusById("bridge-preset"));
  render();
};

on.setBridgePreset = function (preset) {
  const d = state.bridgeDialog;
  if (!d || d.mode !== "add" || !R.BRIDGE_PRESETS.includes(preset)) return;
  const samePerms = (a, b) => a.length === b.length && a.every((x) => b.includes(x));
  change((s) => {
    const was = d.preset;
    if (!d.name.trim() || d.name === presetName(was)) s.bridgeDialog.name = presetName(preset);
    if (samePerms(d.perms, R.firstPermissions(was))) s.bridgeDialog.perms = R.firstPermissions(preset);
    s.bridgeDialog.preset = preset;
  });
  render();
};

on.typeBridgeName = function (value) {
  if (state.bridgeDialog && state.bridgeDialog.mode === "add") change((s) => { s.bridgeDialog.name = String(value).slice(0, R.NAME_MAX); });
};

on.toggleBridgePermission = function (perm) {
  const d = state.bridgeDialog;
  if (!d || perm === "read" || !R.BRIDGE_PERMISSIONS.includes(perm)) return;
  change((s) => { s.bridgeDialog.perms = d.perms.includes(perm) ? d.perms.filter((p) => p !== perm) : R.BRIDGE_PERMISSIONS.filter((p) => p === perm || d.perms.includes(p)); });
  render();
};

on.setBridgeAllLists = function (all) {
  if (!state.bridgeDialog) return;
  change((s) => { s.bridgeDialog.allLists = Boolean(all); });
  render();
};

on.toggleBridgeList = function (id) {
  const d = state.bridgeDialog;
  if (!d) return;
  change((s) => { s.bridgeDialog.lists = d.lists.includes(id) ? d.lists.filter((x) => x !== id) : d.lists.concat([id]); });
  render();
};

on.submitBridgeAdd = function () {
  const d = state.bridgeDialog;
  if (!d || d.mode !== "add" || d.busy) return Promise.resolve();
  const input = document.getElementById("bridge-name");
  const name = String(input && typeof input.value === "string" ? input.value : d.name).trim().slice(0, R.NAME_MAX);
  const lists = d.allLists ? null : d.lists.filter((id) => state.lists.some((l) => listId(l) === id));
  if (!name) { change((s) => { s.bridgeDialog.error = t("bridge-name-missing"); }, () => focusById("bridge-name")); render(); return Promise.resolve(); }
  if (lists && !lists.length) { change((s) => { s.bridgeDialog.error = t("bridge-lists-missing"); }, () => focusById("bridge-lists-all")); render(); return Promise.resolve(); }
  const id = R.agentId(d.preset, name, clients().map((c) => c.id));
  change((s) => { Object.assign(s.bridgeDialog, { name, busy: true, error: "" }); });
  render();
  const call = (extra) => invokeBackend("bridge_create_client", Object.assign({ id, name, permissions: d.perms, lists }, extra), { quiet: true });
  return confirmedCall(t("bridge-add-title"), t("bridge-add"), call).then((r) => {
    if (!r.done) { change((s) => { if (s.bridgeDialog) s.bridgeDialog.busy = false; }); return; }
    const answer = r.value || {};
    const stored = answer.stored === true;
    // The key is kept only when the keyring could not take it, and only in this dialog.
    const token = stored ? "" : String(answer.token || "");
    change((s) => {
      s.bridgeDialog = { mode: "created", preset: d.preset, created: { client: answer.client || { id, name }, stored, mcp_servers: answer.mcp_servers || null },
        token, copied: null, reg: null, manualOpen: false, keepRules: d.keepRules, claudeApp: null, claudeBusy: false, claudeAutoOpened: false };
    }, () => focusById(OrvaneAgentSetup.oneClick(d.preset) ? "bridge-done" : "bridge-setup"));
    announce(t("bridge-added-announce", { name }));
    return Promise.all([loadBridge(), OrvaneAgentSetup.oneClick(d.preset) ? OrvaneAgentSetup.detectTools() : null]);
  }, (err) => {
    if (B.isLockedError(err)) return;
    change((s) => { if (s.bridgeDialog) Object.assign(s.bridgeDialog, { busy: false, error: errorText(err) }); });
  }).then(() => render());
};

function snippet(d) {
  return R.bridgeSnippet(d.preset, d.created.mcp_servers, d.created.stored,
    { placeholder: plain(t("bridge-paste-key-here")), codexComment: plain(t("bridge-codex-comment")) });
}

on.copyBridgeText = function (what) {
  const d = state.bridgeDialog;
  if (!d || (d.mode !== "created" && d.mode !== "httpkey") || (what !== "setup" && what !== "token")) return Promise.resolve();
  const text = what === "setup" ? (d.mode === "created" ? snippet(d) : "") : d.token;
  const clip = window.navigator && window.navigator.clipboard;
  const done = text && clip && typeof clip.writeText === "function" ? clip.writeText(text).then(() => what, () => "failed") : Promise.resolve("failed");
  return done.then((result) => {
    change((s) => { if (s.bridgeDialog) s.bridgeDialog.copied = result; });
    const line = document.getElementById("bridge-copy-status");
    if (line) line.textContent = t("bridge-copied", { what: result });
    announce(t("bridge-copied", { what: result }));
  });
};

// --- revoking -----------------------------------------------------------------------------

on.openBridgeRevoke = function (id) {
  const c = clients().find((x) => x.id === id);
  // From the activity view or a paused agent's review, the revoke dialog takes their place.
  if (!c || (state.bridgeDialog && !["activity", "review"].includes(state.bridgeDialog.mode))) return;
  change((s) => { s.bridgeDialog = { mode: "revoke", clientId: c.id, name: T.agentName(c.name), busy: false, error: "" }; }, () => focusById("bridge-revoke-cancel"));
  render();
};

on.confirmBridgeRevoke = function () {
  const d = state.bridgeDialog;
  if (!d || d.mode !== "revoke" || d.busy) return Promise.resolve();
  change((s) => { s.bridgeDialog.busy = true; s.bridgeDialog.error = ""; });
  render();
  return invokeBackend("bridge_revoke_client", { id: d.clientId }, { quiet: true }).then(() => {
    change((s) => {
      s.bridgeDialog = null;
      if (s.bridge && Array.isArray(s.bridge.clients)) s.bridge = Object.assign({}, s.bridge, { clients: s.bridge.clients.filter((c) => c.id !== d.clientId) });
    }, () => focusById("bridge-add-open"));
    OrvaneToast.showToast(t("bridge-revoked", { name: d.name }));
    return loadBridge();
  }, (err) => {
    if (!B.isLockedError(err)) change((s) => { if (s.bridgeDialog) Object.assign(s.bridgeDialog, { busy: false, error: errorText(err) }); });
  }).then(() => render());
};

// Empties the key's field before the dialog goes, so no copy of it stays on the page.
on.closeBridgeDialog = function () {
  const d = state.bridgeDialog;
  if (!d || d.busy || d.claudeBusy) return;
  const field = document.getElementById("bridge-key");
  if (field) field.value = "";
  change((s) => { if (s.bridgeDialog) { s.bridgeDialog.token = ""; s.bridgeDialog.created = null; } s.bridgeDialog = null; });
  render();
};

// --- the dialogs' markup ----------------------------------------------------------------------

function dialogFrame(id, titleId, title, body, actions) {
  return `<div class="smoke" data-dialog-layer="1"><div class="dialog bridge-dialog" id="${id}" role="dialog" aria-modal="true" aria-labelledby="${titleId}">` +
    `<h2 id="${titleId}">${esc(title)}</h2>${body}<div class="dialog-footer">${actions}</div></div></div>`;
}
const alertLine = (text) => (text ? `<p class="bridge-dialog-error" id="bridge-dialog-error" role="alert">${esc(text)}</p>` : "");

function accessFields(d) {
  const perms = R.BRIDGE_PERMISSIONS.map((p) => {
    const fixed = p === "read";
    return `<label class="bridge-perm"><input type="checkbox" id="bridge-perm-${p}" data-perm="${p}"${d.perms.includes(p) || fixed ? " checked" : ""}` +
      `${fixed || d.busy ? " disabled" : ""} data-on-change="toggleBridgePermission(this.dataset.perm)"> <strong>${esc(t("bridge-permission", { permission: p }))}</strong> ` +
      `<span>${esc(fixed ? t("bridge-permission-always-on") : t("bridge-permission-meaning", { permission: p }))}</span></label>`;
  }).join("");
  const lists = d.allLists ? "" : `<div class="bridge-lists" id="bridge-lists">` + state.lists.map((l) =>
    `<label><input type="checkbox" data-list="${esc(listId(l))}"${d.lists.includes(listId(l)) ? " checked" : ""} data-on-change="toggleBridgeList(this.dataset.list)"> ${esc(T.oneLine(l.name))}</label>`).join("") + `</div>`;
  return `<fieldset class="bridge-perms">${perms}</fieldset><fieldset class="bridge-list-choice">` +
    `<label><input type="radio" name="bridge-lists" id="bridge-lists-all"${d.allLists ? " checked" : ""} data-on-change="setBridgeAllLists(true)"> ${esc(t("bridge-lists-all"))}</label>` +
    `<label><input type="radio" name="bridge-lists" id="bridge-lists-some"${d.allLists ? "" : " checked"} data-on-change="setBridgeAllLists(false)"> ${esc(t("bridge-lists-some"))}</label>${lists}</fieldset>`;
}

function renderAdd(d) {
  const presets = R.BRIDGE_PRESETS.map((p) => `<option value="${p}"${p === d.preset ? " selected" : ""}>${esc(p === "other" ? t("bridge-preset-other") : R.PRESET_NAMES[p])}</option>`).join("");
  const body = `<label for="bridge-preset">${esc(t("bridge-which-tool"))}</label><select id="bridge-preset" class="fluent-select" data-on-change="setBridgePreset(this.value)">${presets}</select>` +
    `<label for="bridge-name">${esc(t("list-dialog-name"))}</label><input type="text" class="fluent-text" id="bridge-name" maxlength="${R.NAME_MAX}" spellcheck="false" ` +
    `value="${esc(d.name)}" aria-describedby="bridge-name-help" data-on-input="typeBridgeName(this.value)"><p id="bridge-name-help" class="help">${esc(t("bridge-name-help"))}</p>` +
    accessFields(d) +
    `<div class="info-bar is-warning" role="note"><strong>${esc(t("bridge-cloud-title"))}</strong> ${esc(t("bridge-cloud-notice"))}</div>` + alertLine(d.error);
  return dialogFrame("bridge-dialog", "bridge-dialog-title", t("bridge-add-title"), body,
    button(t(d.busy ? "bridge-adding" : "bridge-add"), "submitBridgeAdd()", { id: "bridge-add-submit", cls: "accent", disabled: d.busy }) +
    button(t("common-cancel"), "closeBridgeDialog()", { disabled: d.busy }));
}

function renderCreated(d) {
  const name = T.agentName(d.created.client && d.created.client.name);
  const key = d.created.stored ? `<p id="bridge-key-stored">${esc(t("bridge-key-stored"))}</p>` :
    `<div class="info-bar is-warning" role="note"><strong>${esc(t("bridge-key-copy-now"))}</strong> ${esc(t("bridge-key-not-stored", { placeholder: t("bridge-paste-key-here") }))}</div>` +
    `<label for="bridge-key">${esc(t("bridge-key-label"))}</label><input type="text" class="fluent-text" id="bridge-key" readonly value="${esc(d.token)}">` +
    button(t("bridge-copy-key"), "copyBridgeText('token')", { id: "bridge-copy-key" });
  const S = OrvaneAgentSetup;
  const manual = `<p>${esc(t("bridge-how", { preset: d.preset, server: R.BRIDGE_SERVER }))}</p>` +
    (d.preset === "codex" ? `<p>${esc(t("bridge-codex-approval"))}</p>` : "") +
    `<pre class="bridge-setup" id="bridge-setup" tabindex="0" aria-label="${esc(plain(t("bridge-setup-label")))}">${esc(snippet(d))}</pre>` +
    button(t("bridge-copy-setup"), "copyBridgeText('setup')", { id: "bridge-copy-setup" }) + (d.created.stored ? key : "");
  const body = S.toolCard(d) + S.byHand(d, manual) + (d.created.stored ? "" : key) +
    `<p class="bridge-copy-status" id="bridge-copy-status" role="status">${d.copied ? esc(t("bridge-copied", { what: d.copied })) : ""}</p>`;
  return dialogFrame("bridge-dialog", "bridge-dialog-title", t("bridge-dialog-title", { kind: "set-up", name }), body,
    button(t("bridge-done-button"), "closeBridgeDialog()", { id: "bridge-done", cls: S.doneAccented(d) ? "accent" : "" }));
}

function renderRevoke(d) {
  return dialogFrame("bridge-dialog", "bridge-dialog-title", t("bridge-revoke-title", { name: d.name }), `<p>${esc(t("bridge-revoke-text"))}</p>` + alertLine(d.error),
    button(t(d.busy ? "bridge-revoking" : "bridge-revoke"), "confirmBridgeRevoke()", { id: "bridge-revoke-confirm", cls: "danger", disabled: d.busy }) +
    button(t("common-cancel"), "closeBridgeDialog()", { id: "bridge-revoke-cancel", disabled: d.busy }));
}

function renderBridgeDialog() {
  const d = state.bridgeDialog;
  if (!d) return "";
  if (d.mode === "add") return renderAdd(d);
  if (d.mode === "created" && d.created) return renderCreated(d);
  if (d.mode === "revoke") return renderRevoke(d);
  return "";
}

OrvaneSettingsPage.addPart("connections", renderConnectionsSection);
OrvaneSettingsPage.addPart("connections-row", renderConnectionsRow);
OrvaneScreens.addDialog(() => renderBridgeDialog());
provide("loadBridge", () => loadBridge());
OrvaneActions.register(on);

export const OrvaneAgentConnections = Object.freeze({
  loadBridge, renderConnectionsSection, renderConnectionsRow, renderBridgeDialog, errorText, button, dialogFrame, alertLine, accessFields,
  clients, listId, permsText, listsText,
});
