// Settings › Sync: the engine's state as one card with a way forward, the
// switch, the account's computers with removing one, and the rows of tasks
// two computers changed since their shared base. Every sync command answers
// the new status, which replaces the page's copy; the `sync-state` event
// does the same between commands. The state-to-screen table is pure.
import { OrvaneAccount } from "./account.js";
import { OrvaneActions } from "./actions.js";
import { OrvaneApp, ask, provide } from "./app.js";
import { OrvaneRender } from "./render.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneSettingsPage } from "./settings-page.js";
import { OrvaneSyncHeard } from "./sync-heard.js";
import { OrvaneViews } from "./views.js";
import { switchWords } from "./switch-word.js";

const SYNC_RETRY_MS = 30000;
const SYNC_MIN_SPIN_MS = 600;
const SYNC_DONE_MS = 3000;
const STATES = new Set(["signed_out", "off", "linking", "syncing", "offline", "error", "needs_update"]);
const HEALTHY = (s) => Boolean(s && s.state !== "error" && s.state !== "needs_update");
const LIVE_KEY = "orvane-live-activity";

// What the subpage draws for a status, top to bottom after the error bar.
// A build without a backend says so and offers nothing; the first sync
// after linking shows its progress in place of the way forward.
function syncScreen(status, unconfigured) {
  const state = status && STATES.has(status.state) && !status.unanswered ? status.state : (status && status.unanswered ? "error" : "loading");
  if (unconfigured === true) return { state, cards: ["unconfigured"], conflicts: false };
  const catching = catchingUp(status) !== null && (state === "linking" || state === "syncing");
  const cards = {
    loading: ["checking"], signed_out: ["signed-out"], off: ["switch-off"], linking: catching ? ["catching-up", "switch-on"] : ["switch-on"],
    offline: ["offline", "switch-on"], needs_update: ["needs-update", "switch-on"], error: ["error", "switch-on"],
    syncing: [catching ? "catching-up" : "status", "computers", "switch-on", "live"],
  }[state];
  return { state, cards, conflicts: state === "syncing" && !catching };
}

// The count received so far in the first sync after linking, or null.
function catchingUp(status) {
  const n = status ? status.catching_up : null;
  return Number.isInteger(n) && n >= 0 ? n : null;
}

// The sync button's face: running, just done, or its own label.
function syncButton(busy, doneUntil, now) {
  if (busy === "sync_now") return "syncing";
  if (doneUntil && now < doneUntil) return "synced";
  return "idle";
}

// Which field of a task two computers changed: missing and empty notes are the same.
function conflictField(c) {
  const notes = (x) => (typeof x === "string" ? x : "");
  const titles = c.local_title !== c.remote_title;
  const notesDiffer = notes(c.local_notes) !== notes(c.remote_notes);
  if (titles && notesDiffer) return "task";
  if (notesDiffer && !titles) return "notes";
  return "title";
}

// "Last synced": moments ago, minutes ago, a time today, else a date.
function syncWhen(iso, now, t, Fmt) {
  const at = Date.parse(iso);
  if (!Number.isFinite(at)) return null;
  const ago = now - at;
  if (ago < 60000) return t("settings-sync-time-just-now");
  if (ago < 3600000) return t("settings-sync-time-minutes", { count: Math.floor(ago / 60000) });
  const day = (ms) => new Date(ms).toDateString();
  if (day(at) === day(now)) return Fmt.time ? Fmt.time(new Date(at)) : new Date(at).toLocaleTimeString();
  return Fmt.dateTime ? Fmt.dateTime(new Date(at), { dateStyle: "medium", timeStyle: "short" }) : new Date(at).toLocaleString();
}

const A = OrvaneApp;
const { I18n, Fmt, B, t, plain, state, change, bridge, invokeBackend: invoke, Prefs } = A;
const esc = OrvaneViews.esc;
const render = () => OrvaneRender.redraw();
const renderSoon = () => OrvaneRender.renderSoon();
const announce = (text) => OrvaneRender.announce(plain(text));
const perf = () => window.performance.now();

change((s) => Object.assign(s, { syncBusy: null, syncError: null, syncDoneUntil: 0, syncRevoke: null, syncConflicts: null,
  syncConflictsOpen: false, syncConflictBusy: false, syncConflictErrors: {} }));

let statusReading = false;
let statusNext = 0;
let conflictsReading = false;
let conflictsNext = 0;

// The Recovery Kit form is offered while linking, when another computer
// changed the account's key and when one removed this computer; any other
// status closes it.
const KIT_ERRORS = new Set(["SYNC_KEY_MISMATCH", "SYNC_THIS_DEVICE_REMOVED"]);
const kitOffered = (s) => Boolean(s && ((s.state === "linking" && catchingUp(s) === null) || (s.state === "error" && KIT_ERRORS.has(s.error))));
function closeKitUnlessOffered() {
  if (state.syncLinkKit && !state.syncLinkKit.busy && !kitOffered(state.sync)) change((s) => { s.syncLinkKit = null; });
}

function errorLine(err, fallback) {
  if (err && typeof err === "object" && (err.code || err.isPageError)) return plain(I18n.errorText(err, plain(t(fallback))));
  if (typeof err === "string" && err) return plain(I18n.errorText(err)).replace(/^Error: /, "");
  return plain(t(fallback));
}

function loadSyncStatus(force) {
  if (!bridge.hasIpc || bridge.uiLocked || statusReading) return Promise.resolve();
  if (!force && perf() < statusNext) return Promise.resolve();
  statusReading = true;
  loadConflicts();
  const mark = OrvaneSyncHeard.mark();
  return invoke("sync_status", {}, { quiet: true }).then((answer) => {
    if (answer && typeof answer === "object") { OrvaneSyncHeard.answer(answer, mark); closeKitUnlessOffered(); }
    else statusNext = perf() + SYNC_RETRY_MS;
  }, (err) => {
    statusNext = perf() + SYNC_RETRY_MS;
    if (B.isLockedError(err) || B.isCode(err, "NOT_AVAILABLE") || HEALTHY(state.sync)) return;
    change((s) => { s.sync = { state: "error", error: errorLine(err, "settings-sync-failed"), unanswered: true }; });
  }).then(() => { statusReading = false; OrvaneRender.renderUnlessTyping(); });
}

function loadConflicts() {
  if (!bridge.hasIpc || bridge.uiLocked || conflictsReading || perf() < conflictsNext) return Promise.resolve();
  conflictsReading = true;
  return invoke("conflicts_list", {}, { quiet: true }).then((rows) => {
    takeConflicts(Array.isArray(rows) ? rows : []);
  }, () => {
    conflictsNext = perf() + SYNC_RETRY_MS;
    if (state.syncConflicts === null) takeConflicts([]);
  }).then(() => { conflictsReading = false; });
}

function takeConflicts(rows) {
  const clean = rows.filter((r) => r && typeof r === "object" && typeof r.conflict_id === "string");
  if (JSON.stringify(clean) === JSON.stringify(state.syncConflicts)) return;
  change((s) => { s.syncConflicts = clean; });
  renderSoon();
}

// --- markup --------------------------------------------------------------------------------

function button(id, label, handler, o) {
  return `<button type="button" class="button${o && o.cls ? " " + o.cls : ""}" id="${id}"${o && o.disabled ? " disabled" : ""}` +
    `${o && o.labelledBy ? ` aria-labelledby="${o.labelledBy}"` : ""}${o && o.data ? ` data-device="${esc(o.data)}"` : ""} data-on-click="${handler}">${o && o.html ? label : esc(label)}</button>`;
}
function card(id, title, desc, control, cls) {
  return `<div class="settings-card${cls ? " " + cls : ""}" id="${id}"><div class="settings-card-text"><div class="settings-card-title">${esc(title)}</div>` +
    `${desc ? `<div class="settings-card-description">${esc(desc)}</div>` : ""}</div><div class="settings-card-control">${control || ""}</div></div>`;
}

function syncNowButton(id, label, quiet) {
  const face = syncButton(state.syncBusy, state.syncDoneUntil, perf());
  const inner = face === "syncing" ? `<span class="spinner" aria-hidden="true"></span>${esc(t("settings-sync-syncing"))}`
    : face === "synced" ? `<span aria-hidden="true">✓</span> ${esc(t("settings-sync-synced"))}` : esc(t(label));
  return button(id, inner, "syncNow(this.id)", { html: true, disabled: Boolean(state.syncBusy), cls: id === "settings-sync-now" || quiet ? "" : "accent" });
}

function switchCard(on) {
  return `<div class="settings-card" id="settings-sync-switch"><div class="settings-card-text"><div class="settings-card-title" id="settings-sync-toggle-label">${esc(t("settings-sync-toggle-title"))}</div>` +
    `<div class="settings-card-description">${esc(t("settings-sync-toggle-description"))}</div></div><div class="settings-card-control">` +
    `<input type="checkbox" role="switch" class="fluent-switch" id="settings-sync-enabled"${on ? " checked" : ""}${state.syncBusy ? " disabled" : ""} aria-labelledby="settings-sync-toggle-label" data-on-change="setSyncEnabled(this.checked)">${switchWords(t)}</div></div>`;
}

function liveCard() {
  const on = Prefs.read(LIVE_KEY) !== "0";
  return `<div class="settings-card" id="settings-live-activity"><div class="settings-card-text"><div class="settings-card-title" id="settings-live-activity-label">${esc(t("settings-live-activity-title"))}</div>` +
    `<div class="settings-card-description">${esc(t("settings-live-activity-description"))}</div></div><div class="settings-card-control">` +
    `<input type="checkbox" role="switch" class="fluent-switch" id="settings-live-activity-enabled"${on ? " checked" : ""} aria-labelledby="settings-live-activity-label" data-on-change="setLiveActivity(this.checked)">${switchWords(t)}</div></div>`;
}

function computers(status) {
  const devices = Array.isArray(status.devices) ? status.devices.filter((d) => d && typeof d.device_id === "string") : [];
  if (!devices.length) return "";
  const rows = devices.map((d, i) => {
    const nameId = `settings-sync-device-${i}-name`;
    const seen = d.last_seen && Number.isFinite(Date.parse(d.last_seen));
    const desc = d.revoked ? t("settings-sync-removed") : seen ? t("settings-sync-last-seen", { when: Fmt.dateTime ? Fmt.dateTime(new Date(d.last_seen), { dateStyle: "long", timeStyle: "short" }) : d.last_seen }) : t("settings-sync-never-seen");
    const end = d.this ? `<span class="tag" id="settings-sync-this">${esc(t("settings-sync-this-computer"))}</span>`
      : d.revoked ? "" : button(`settings-sync-remove-${i}`, t("settings-sync-remove"), "syncRevokeDevice(this.dataset.device)",
        { data: d.device_id, labelledBy: `settings-sync-remove-${i} ${nameId}`, disabled: Boolean(state.syncBusy) });
    return `<div class="settings-card settings-sync-device${d.revoked ? " is-removed" : ""}"><div class="settings-card-text">` +
      `<div class="settings-card-title" id="${nameId}">${esc(typeof d.name === "string" ? d.name : "")}</div><div class="settings-card-description">${esc(desc)}</div></div>` +
      `<div class="settings-card-control">${end}</div></div>`;
  }).join("");
  return `<h2 class="settings-section-title" id="settings-sync-computers">${esc(t("settings-sync-computers"))}</h2>${rows}` +
    `<p class="caption">${esc(t("settings-sync-remove-note"))}</p>`;
}

// Another computer changed the account's key: the Recovery Kit opens it
// here, in the form under the card. A removed computer signs in again, then
// links with the kit (or a code) under a new id.
function errorCard(status) {
  const code = typeof status.error === "string" ? status.error : "";
  const title = status.unanswered ? status.error : code ? plain(I18n.errorText(code, plain(t("settings-sync-failed")))) : plain(t("settings-sync-failed"));
  let desc = "";
  const mismatch = code === "SYNC_KEY_MISMATCH" && !status.unanswered;
  const removed = code === "SYNC_THIS_DEVICE_REMOVED" && !status.unanswered;
  // On a changed key the kit is the way forward; Try again stays beside it, plainer.
  let control = syncNowButton("settings-sync-try-again", "settings-sync-try-again", mismatch);
  if (mismatch) desc = t("settings-sync-key-mismatch-why");
  // A change another computer wrote waits to be read: say whose, by its name where this one knows it.
  if (code === "SYNC_KEY_MISSING" && typeof status.held_by === "string" && status.held_by && !status.unanswered) {
    const known = (Array.isArray(status.devices) ? status.devices : []).find((d) => d && d.device_id === status.held_by);
    desc = t("settings-sync-held-by", { computer: known && typeof known.name === "string" && known.name ? known.name : status.held_by });
  }
  if ((mismatch || removed) && !state.syncLinkKit) control = button("settings-sync-kit-open", t("settings-sync-kit-open"), "syncUseRecoveryKit()", { cls: "accent", disabled: Boolean(state.syncBusy) }) + control;
  if (removed) control = button("settings-sync-sign-in-again", t("settings-sync-sign-in"), "syncSignIn()", { disabled: Boolean(state.syncBusy) }) + control;
  // Changes the server keeps refusing: the card says which and what to do; signing out would only send them again.
  const parked = code === "SYNC_REFUSED" && status.parked > 0 && !status.unanswered;
  if (parked) desc = typeof status.parked_item === "string" && status.parked_item ? t("settings-sync-parked-what", { name: status.parked_item }) : t("settings-sync-parked-what-unnamed");
  if (code === "SYNC_REFUSED" && !parked) control = button("settings-sync-sign-out", t("settings-sync-sign-out"), "syncSignOut()", { disabled: Boolean(state.syncBusy) }) + control;
  return card("settings-sync-error-card", title || plain(t("settings-sync-failed")), desc, control, "is-error") +
    (mismatch || removed ? ask("syncKitForm") || "" : "");
}

function catchingUpCard(status) {
  const n = catchingUp(status);
  return `<div class="settings-card settings-sync-catching-up" id="settings-sync-catching-up" role="status"><div class="settings-card-text">` +
    `<div class="settings-card-title">${esc(t("settings-sync-catching-up"))}</div>` +
    (n > 0 ? `<div class="settings-card-description" id="settings-sync-catching-up-count">${esc(t("settings-sync-catching-up-count", { count: n }))}</div>` : "") +
    `<div class="progress-bar indeterminate" role="progressbar" aria-label="${esc(plain(t("settings-sync-catching-up")))}"></div></div></div>`;
}

function statusCard(status) {
  const pending = Number.isInteger(status.pending) ? status.pending : 0;
  const when = status.last_ok_at ? syncWhen(status.last_ok_at, Date.now(), t, Fmt) : null;
  let out = card("settings-sync-status", pending > 0 ? t("settings-sync-pending", { count: pending }) : t("settings-sync-up-to-date"),
    when ? t("settings-sync-last-synced", { when: plain(when) }) : "", syncNowButton("settings-sync-now", "settings-sync-now"));
  if (status.skipped > 0) out += `<p class="caption" id="settings-sync-skipped">${esc(t("settings-sync-skipped", { count: status.skipped }))}</p>`;
  if (status.parked > 0) out += `<p class="caption" id="settings-sync-parked">${esc(t("settings-sync-parked", { count: status.parked }))}</p>`;
  return out;
}

function conflictsBar() {
  const rows = Array.isArray(state.syncConflicts) ? state.syncConflicts : [];
  if (!rows.length) return "";
  const open = state.syncConflictsOpen;
  let out = `<div class="info-bar settings-bar is-info" id="settings-sync-conflicts" role="status"><span>${esc(t("settings-sync-conflicts", { count: rows.length }))}</span>` +
    button("settings-sync-conflicts-toggle", t(open ? "settings-sync-conflicts-hide" : "settings-sync-conflicts-review"), "toggleSyncConflicts()") + `</div>`;
  if (!open) return out;
  const busy = state.syncConflictBusy;
  out += rows.map((c, i) => {
    const choice = (kind, label) => `<button type="button" class="button" id="settings-sync-conflict-${i}-${kind}"${busy ? " disabled" : ""} data-conflict="${esc(c.conflict_id)}" data-on-click="resolveSyncConflict(this.dataset.conflict, '${kind}')">${esc(t(label))}</button>`;
    const notes = (x) => (typeof x === "string" ? x : "");
    const err = state.syncConflictErrors[c.conflict_id];
    return `<div class="settings-card settings-sync-conflict" id="settings-sync-conflict-${i}"><div class="settings-card-text">` +
      `<div class="settings-card-title"><strong>${esc(c.title || c.local_title || "")}</strong></div>` +
      `<div class="settings-card-description">${esc(t("settings-sync-conflicts-pair", { mine: String(c.local_title || ""), theirs: String(c.remote_title || "") }))}</div>` +
      (notes(c.local_notes) !== notes(c.remote_notes) ? `<div class="settings-card-description">${esc(t("settings-sync-conflicts-notes"))}</div>` : "") +
      (err ? `<div class="info-bar is-error" role="alert">${esc(err)}</div>` : "") + `</div>` +
      `<div class="settings-card-control">${choice("keep_this", "settings-sync-keep-this")}${choice("keep_other", "settings-sync-keep-other")}${choice("keep_both", "settings-sync-keep-both")}</div></div>`;
  }).join("");
  return out;
}

function renderSyncSection() {
  if (!bridge.hasIpc) return "";
  const status = state.sync || {};
  const screen = syncScreen(state.sync, state.accountConfigured === false);
  const busy = Boolean(state.syncBusy);
  const parts = {
    checking: () => card("settings-sync-checking", t("settings-sync-checking"), "", `<span class="spinner" aria-hidden="true"></span>`),
    unconfigured: () => card("settings-sync-unconfigured", t("error-account-not-configured"), "", ""),
    "catching-up": () => catchingUpCard(status),
    "signed-out": () => card("settings-sync-signed-out", t("settings-sync-signed-out"), "", button("settings-sync-sign-in", t("settings-sync-sign-in"), "syncSignIn()", { cls: "accent", disabled: busy })),
    "switch-off": () => switchCard(false),
    "switch-on": () => switchCard(true),
    offline: () => card("settings-sync-offline", t("settings-sync-offline"), "", syncNowButton("settings-sync-try-now", "settings-sync-try-now")),
    "needs-update": () => card("settings-sync-needs-update", t("settings-sync-needs-update"), "",
      typeof window.checkForUpdates === "function" ? button("settings-sync-check-updates", t("account-check-updates"), "syncCheckUpdates()", { cls: "accent" }) : ""),
    error: () => errorCard(status),
    status: () => statusCard(status),
    computers: () => computers(status),
    live: () => liveCard(),
  };
  return (state.syncError ? `<div class="info-bar settings-bar is-error" id="settings-sync-error" role="alert">${esc(state.syncError)}</div>` : "") +
    (screen.conflicts ? conflictsBar() : "") + screen.cards.map((c) => parts[c]()).join("") +
    (screen.cards[0] === "unconfigured" ? "" : `<p class="caption" id="settings-sync-default">${esc(t("settings-sync-default", { state: screen.state }))}</p>`);
}

function renderRemoveDialog() {
  const r = state.syncRevoke;
  if (!r || state.activeTab !== "settings") return "";
  return `<div class="smoke" data-dialog-layer="1"><div class="dialog" role="dialog" aria-modal="true" aria-labelledby="settings-sync-remove-title" id="settings-sync-remove-dialog">` +
    `<h2 id="settings-sync-remove-title">${esc(t("settings-sync-remove-title", { name: r.name }))}</h2><p>${esc(t("settings-sync-remove-text"))}</p>` +
    (r.error ? `<div class="info-bar is-error" role="alert" id="settings-sync-remove-error">${esc(r.error)}</div>` : "") +
    `<div class="dialog-actions">${button("settings-sync-remove-confirm", t(r.busy ? "settings-sync-removing" : "settings-sync-remove"), "syncRevokeConfirm()", { cls: "danger", disabled: r.busy })}` +
    `${button("settings-sync-remove-cancel", t("common-cancel"), "syncRevokeClose()", { disabled: r.busy })}</div></div></div>`;
}

// --- actions -------------------------------------------------------------------------------

function focusLater(id) {
  change(() => undefined, () => { const el = window.document.getElementById(id); if (el) el.focus({ preventScroll: true }); });
}
const wait = (ms) => new Promise((r) => window.setTimeout(r, ms));

// Runs a command that may ask for the passcode first: { done, value }.
function confirmedCall(command, args, title, label) {
  return invoke(command, args, { quiet: true }).then((value) => ({ done: true, value }), (err) => {
    if (!B.isCode(err, "PASSCODE_NEEDED") || typeof window.askPasscode !== "function") throw err;
    let value;
    return window.askPasscode(plain(title), plain(t("passcode-confirm-text")), plain(label), (passcode) => invoke(command, Object.assign({}, args, { passcode }), { quiet: true }).then((v) => { value = v; }))
      .then((done) => (done ? { done: true, value } : { done: false }));
  });
}

function syncNowOutcome() {
  const s = state.sync || {};
  if (s.state === "syncing" && !(s.pending > 0)) {
    change((st) => { st.syncDoneUntil = perf() + SYNC_DONE_MS; });
    window.setTimeout(() => OrvaneRender.renderUnlessTyping(), SYNC_DONE_MS);
    announce(t("settings-sync-done-announce"));
  } else if (s.state === "syncing") announce(t("settings-sync-pending", { count: s.pending }));
  else if (s.state === "offline") announce(t("settings-sync-offline"));
  else if (s.state === "error") announce(s.error ? I18n.errorText(s.error) : t("settings-sync-failed"));
}

function syncAction(command, args, focusId) {
  if (state.syncBusy) return Promise.resolve();
  change((s) => { s.syncBusy = command; s.syncError = null; s.syncDoneUntil = 0; });
  render();
  const started = perf();
  const mark = OrvaneSyncHeard.mark();
  return invoke(command, args, { quiet: true }).then((answer) => {
    if (answer && typeof answer === "object" && !Array.isArray(answer)) { OrvaneSyncHeard.answer(answer, mark); closeKitUnlessOffered(); }
    return true;
  }, (err) => {
    if (!B.isLockedError(err)) change((s) => { s.syncError = errorLine(err, "settings-sync-failed"); });
    return false;
  }).then((ok) => {
    if (command === "sync_now") return wait(Math.max(0, SYNC_MIN_SPIN_MS - (perf() - started))).then(() => { if (ok) syncNowOutcome(); });
    if (ok && command === "sync_set_enabled") announce(t("settings-sync-enabled-announce", { on: args.enabled ? "yes" : "no" }));
    return undefined;
  }).then(() => {
    change((s) => { s.syncBusy = null; });
    if (focusId) focusLater(focusId);
    render();
  });
}

const handlers = {
  openSyncSettings: () => window.openSettingsSub("sync"),
  // Hidden at once; a failure to store that it was seen is not worth a word.
  dismissSyncNotice() {
    if (state.sync) change((s) => { s.sync = Object.assign({}, s.sync, { notice: false }); });
    render();
    return invoke("sync_dismiss_notice", {}, { quiet: true }).catch(() => undefined);
  },
  setSyncEnabled: (on) => syncAction("sync_set_enabled", { enabled: on === true }, "settings-sync-enabled"),
  syncNow: (id) => syncAction("sync_now", {}, typeof id === "string" ? id : "settings-sync-now"),
  syncSignIn() { OrvaneAccount.openPanel(); },
  syncCheckUpdates() { if (typeof window.checkForUpdates === "function") window.checkForUpdates(); },
  syncSignOut() {
    if (state.syncBusy) return Promise.resolve();
    change((s) => { s.syncBusy = "account_sign_out"; s.syncError = null; });
    render();
    return invoke("account_sign_out", {}, { quiet: true }).then(() => loadSyncStatus(true), (err) => {
      if (!B.isLockedError(err)) change((s) => { s.syncError = errorLine(err, "settings-sync-failed"); });
    }).then(() => { change((s) => { s.syncBusy = null; }); render(); });
  },
  // Live activity on this computer: heard activity is dropped when it goes off.
  setLiveActivity(on) {
    Prefs.write(LIVE_KEY, on ? "1" : "0");
    ask("liveActivityChanged", on === true);
    render();
  },
  syncRevokeDevice(deviceId) {
    const devices = state.sync && Array.isArray(state.sync.devices) ? state.sync.devices : [];
    const d = devices.find((x) => x && x.device_id === deviceId);
    if (!d || d.this || d.revoked || state.syncRevoke) return;
    change((s) => { s.syncRevoke = { deviceId, name: typeof d.name === "string" ? d.name : "", busy: false, error: null }; },
      () => { const el = window.document.getElementById("settings-sync-remove-confirm"); if (el) el.focus(); });
    render();
  },
  syncRevokeClose() {
    if (!state.syncRevoke || state.syncRevoke.busy) return;
    change((s) => { s.syncRevoke = null; });
    render();
  },
  syncRevokeConfirm() {
    const r = state.syncRevoke;
    if (!r || r.busy) return Promise.resolve();
    change((s) => { s.syncRevoke.busy = true; s.syncRevoke.error = null; });
    render();
    const mark = OrvaneSyncHeard.mark();
    return confirmedCall("sync_revoke_device", { deviceId: r.deviceId }, t("settings-sync-remove-title", { name: r.name }), t("settings-sync-remove")).then((res) => {
      if (!res.done) { change((s) => { if (s.syncRevoke) s.syncRevoke.busy = false; }); focusLater("settings-sync-remove-confirm"); render(); return; }
      OrvaneSyncHeard.answer(res.value, mark);
      change((s) => { s.syncRevoke = null; });
      focusLater("settings-sub-title");
      announce(t("settings-sync-removed-announce"));
      render();
    }, (err) => {
      change((s) => { if (s.syncRevoke) { s.syncRevoke.busy = false; s.syncRevoke.error = B.isLockedError(err) ? null : errorLine(err, "settings-sync-failed"); } });
      render();
    });
  },
  toggleSyncConflicts() { change((s) => { s.syncConflictsOpen = !s.syncConflictsOpen; }); render(); },
  resolveSyncConflict(conflictId, resolution) {
    if (state.syncConflictBusy || !["keep_this", "keep_other", "keep_both"].includes(resolution)) return Promise.resolve();
    change((s) => { s.syncConflictBusy = true; delete s.syncConflictErrors[conflictId]; });
    render();
    return invoke("conflicts_resolve", { conflictId, resolution }, { quiet: true }).then((rows) => {
      change((s) => { s.syncConflicts = Array.isArray(rows) ? rows : []; });
      announce(t("settings-sync-conflicts-resolved"));
      if (resolution !== "keep_this") return A.loader.syncFromBackend().catch(() => undefined);
      return undefined;
    }, (err) => {
      if (B.isLockedError(err)) return;
      const line = errorLine(err, "settings-sync-failed");
      change((s) => { s.syncConflictErrors[conflictId] = line; });
      announce(line);
    }).then(() => { change((s) => { s.syncConflictBusy = false; }); render(); });
  },
};

// After the page took the new status: a healthy one clears the failed
// action's line; Settings in front or a new state redraws.
provide("syncStateHeard", (payload, was) => {
  if (HEALTHY(payload) && state.syncError) change((s) => { s.syncError = null; });
  closeKitUnlessOffered();
  if (state.activeTab === "settings" || !was || was.state !== payload.state || Boolean(was.notice) !== Boolean(payload.notice)) renderSoon();
});
provide("loadConflicts", () => loadConflicts());

// The home row says the state.
function renderSyncRow() {
  if (!bridge.hasIpc) return t("settings-sync-row");
  if (state.accountConfigured === false) return t("error-account-not-configured");
  return t("settings-sync-row-state", { state: state.sync && !state.sync.unanswered ? syncScreen(state.sync).state : "loading" });
}

// The one-time notice after sync turned itself on at sign-in, under a main
// page's heading; its link words become a button inside the escaped text.
function renderSyncNotice() {
  const s = state.sync;
  if (!s || s.notice !== true || state.activeTab === "settings" || !["syncing", "offline", "error"].includes(s.state)) return "";
  const TOKEN = "\u0000link\u0000";
  const text = esc(plain(t("settings-sync-notice", { link: TOKEN })));
  const link = `<button type="button" class="button link" id="settings-sync-notice-link" data-on-click="openSyncSettings()">${esc(t("settings-sync-notice-link"))}</button>`;
  return `<div class="info-bar is-success" id="settings-sync-notice" role="status"><span>${text.split(esc(TOKEN)).join(link)}</span>` +
    `<button type="button" class="button subtle" id="settings-sync-notice-dismiss" data-on-click="dismissSyncNotice()">${esc(t("settings-sync-notice-dismiss"))}</button></div>`;
}

// In the task pane, the task's first two-versions row: the field that
// differs with both versions, "Keep this one" and "Keep both".
function renderTaskConflictLine(task) {
  const rows = Array.isArray(state.syncConflicts) ? state.syncConflicts : [];
  const c = rows.find((r) => String(r.task_id) === String(task.id));
  if (!c) return "";
  const field = conflictField(c);
  const pick = (x) => (typeof x === "string" ? x : "");
  const [mine, theirs] = field === "notes" ? [pick(c.local_notes), pick(c.remote_notes)] : [pick(c.local_title), pick(c.remote_title)];
  const busy = state.syncConflictBusy ? " disabled" : "";
  const choice = (kind, label) => `<button type="button" class="button" id="task-conflict-${kind}"${busy} data-conflict="${esc(c.conflict_id)}" data-on-click="resolveSyncConflict(this.dataset.conflict, '${kind}')">${esc(t(label))}</button>`;
  const err = state.syncConflictErrors[c.conflict_id];
  return `<div class="info-bar is-warning" id="task-conflict" role="region" aria-labelledby="task-conflict-text"><p id="task-conflict-text">${esc(t("task-two-versions", { field, mine, theirs }))}</p>` +
    (err ? `<p role="alert">${esc(err)}</p>` : "") + choice("keep_this", "settings-sync-keep-this") + choice("keep_both", "settings-sync-keep-both") + `</div>`;
}

// What the screens show and the page does not know yet is read as they
// open, never while drawing: the subpage its status, the two-versions rows
// and whether there is a backend; the home row the status, again after a
// failed read once its pause is over.
function syncPageOpened() {
  if (!bridge.hasIpc) return;
  if (!state.sync) loadSyncStatus();
  if (state.syncConflicts === null) loadConflicts();
  if (state.accountConfigured === null) OrvaneAccount.readState();
}
function syncRowOpened() {
  if (!bridge.hasIpc || state.accountConfigured === false) return;
  if (!state.sync || state.sync.unanswered) loadSyncStatus();
}

OrvaneSettingsPage.addPart("sync", renderSyncSection);
OrvaneSettingsPage.onOpen("sync", syncPageOpened);
OrvaneSettingsPage.onOpen("home", syncRowOpened);
OrvaneScreens.fill("task-conflict", renderTaskConflictLine);
OrvaneSettingsPage.addPart("sync-row", renderSyncRow);
OrvaneScreens.fill("under-heading", renderSyncNotice);
OrvaneScreens.fill("sync-notice", renderSyncNotice);
provide("syncPageLeft", () => { if (state.syncError) change((s) => { s.syncError = null; }); });
OrvaneScreens.addDialog(() => renderRemoveDialog());
OrvaneActions.register(handlers);
window.loadSyncStatus = loadSyncStatus;
window.loadConflicts = loadConflicts;

export const OrvaneSettingsSync = Object.freeze({ syncScreen, catchingUp, syncButton, conflictField, syncWhen, loadSyncStatus, loadConflicts, SYNC_MIN_SPIN_MS, SYNC_DONE_MS });
