// Sharing a list: the Sharing section of Edit list, the Sharing dialog (the
// people with their roles, Remove, the security code, the open invites,
// Stop sharing or Leave) and the share sheet (an invite by e-mail or by
// link, the role, how long the invite works, when access ends). Other
// people's names and addresses reach the markup only escaped, as text;
// handlers name a person by their place in the list, never by what they sent.
import { OrvaneApp, provide } from "./app.js";
import { OrvaneActions } from "./actions.js";
import "./menus.js";
import { OrvaneRender } from "./render.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneShareData as D } from "./share-data.js";
import { OrvaneShareRules as S } from "./share-rules.js";
import { OrvaneShareScope as C } from "./share-scope.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneViews } from "./views.js";
import { plain, t } from "./i18n.js";
import { switchWords } from "./switch-word.js";

const on = {};
const { state, change, invokeBackend, R, Fmt } = OrvaneApp;
const { esc } = OrvaneViews;
const render = () => OrvaneRender.redraw();
const toast = (text) => OrvaneToast.showToast(text);
const call = (name, args) => invokeBackend(name, args, { quiet: true });
const tx = (id, args) => plain(t(id, args));

const listById = (id) => C.listById(id);
const displayName = () => {
  const n = state.settings && state.settings.user_display_name;
  return typeof n === "string" && n.trim() && n !== "You" ? n.trim() : null;
};

// --- the Sharing section of Edit list ----------------------------------------------------

function scopeMarkup(target) {
  const line = C.scopeLine(target);
  return line ? `<p class="caption share-scope" id="share-scope">${esc(t(line.id, line.args))}</p>` : "";
}

// The group's lists its people do not get yet, each with its Share button.
function notSharedMarkup(target, where) {
  const lists = target && target.kind === "group" ? C.notSharedYet(target.localId) : [];
  if (!lists.length) return "";
  return `<section class="share-not-yet" aria-labelledby="${where}-not-yet-title"><h3 id="${where}-not-yet-title">${esc(t("share-not-yet"))}</h3>` +
    `<ul class="share-not-yet-lists" id="${where}-not-yet-lists">${lists.map((l, i) => {
      const name = OrvaneApp.views.listLabel(l);
      return `<li class="share-not-yet-list"><span class="share-not-yet-name">${esc(name)}</span>` +
        `<button type="button" class="button" id="${where}-not-yet-${i}" aria-label="${esc(tx("share-not-yet-share-list", { name }))}" ` +
        `data-on-click="shareListWithGroup(${i})">${esc(t("share-share"))}</button></li>`;
    }).join("")}</ul></section>`;
}

// Keep private is for the owner's lists: inside a group, or private outside one so it can be shared again.
function keepSwitch(target, share) {
  const list = target && target.kind === "list" ? C.listById(target.localId) : null;
  if (!list || (share && share.role !== "owner") || !(list.groupId || list.isPrivate)) return "";
  return `<label class="share-private"><input type="checkbox" role="switch" class="fluent-switch" id="share-keep-private"${list.isPrivate ? " checked" : ""} ` +
    `data-on-change="setListPrivate(this.checked)">${switchWords(t)} ${esc(t("share-keep-private"))}</label>`;
}

function renderSharingSection(m) {
  const target = C.targetOf(m);
  if (!target) return "";
  const group = target.kind === "group";
  const list = group ? null : C.listById(target.localId);
  const share = D.shareOf(target.kind, target.localId);
  const keep = keepSwitch(target, share);
  let body;
  if (!group && list.isPrivate && !share) body = keep + `<p class="caption">${esc(t("share-private-caption"))}</p>`;
  else if (!share) {
    // Without an account no invite can go out: that is said before anyone types an address.
    const open = D.noAccount() ? needsAccountBar("share-needs-account")
      : `<button type="button" class="button" id="share-open-sheet" data-on-click="openShareSheet()">${esc(t("share-share"))}</button>`;
    body = `<p id="share-only-you">${esc(t(group ? "share-only-you-group" : "share-only-you"))}</p>` + scopeMarkup(target) + open + keep;
  } else {
    const summary = share.role === "owner" ? t("share-summary-owner", { count: Math.max(0, Number(share.people || 0) - 1) })
      : t(share.role === "viewer" ? "share-by-viewer" : "share-by-collaborator", { name: share.owner_name || tx("share-someone") });
    body = `<p id="share-summary">${esc(summary)}</p>` + (group && share.role === "owner" ? scopeMarkup(target) : "") +
      `<button type="button" class="button" id="share-manage" data-on-click="openSharingDialog()">${esc(t("share-manage"))}</button>`;
  }
  return `<section class="share-section" aria-labelledby="share-section-title"><h3 id="share-section-title">${esc(t("share-title"))}</h3>${body}` +
    (state.shareSectionNote ? `<p class="info-bar tone-warning" role="alert">${esc(state.shareSectionNote)}</p>` : "") + `</section>`;
}

// A list of a shared group that its people do not get yet goes to them.
on.shareListWithGroup = function (i) {
  const d = state.shareDialog;
  const sh = state.shareSheet;
  const from = d || sh || C.targetOf(state.listModal);
  const list = from && from.kind === "group" ? C.notSharedYet(from.localId)[Number(i)] : null;
  if (!list) return undefined;
  const name = OrvaneApp.views.listLabel(list);
  return call("share_set_private", { kind: "list", id: list.backendId, private: false }).then(() => {
    toast(t("share-not-yet-started", { name }));
    return D.requestShareReload(true);
  }, (err) => {
    if (!D.refusedByLock(err)) toast(D.shareErrorText(err));
  });
};

on.setListPrivate = function (on_) {
  const m = state.listModal;
  const list = m && listById(m.backendId);
  if (!list) return undefined;
  const before = list.isPrivate;
  change((s) => { list.isPrivate = Boolean(on_); s.shareSectionNote = null; });
  render();
  return call("share_set_private", { kind: "list", id: list.backendId, private: Boolean(on_) }).then(() => D.requestShareReload(true), (err) => {
    change(() => { list.isPrivate = before; });
    if (!D.refusedByLock(err)) toast(D.shareErrorText(err));
    render();
  });
};

// --- the Sharing dialog -------------------------------------------------------------------

const openFor = (m) => C.targetOf(m);

on.openSharingDialog = function () {
  const target = openFor(state.listModal);
  const share = target && D.shareOf(target.kind, target.localId);
  if (!share) return undefined;
  change((s) => {
    s.shareDialog = Object.assign(target, { streamId: share.stream_id, members: null, invites: [], loading: false, confirm: null, verify: null,
      note: null, steps: [], gone: [], ended: false, changes: 0, reads: 0 });
  });
  render();
  return readPeople();
};

function readPeople() {
  const d = state.shareDialog;
  if (!d || d.loading) return Promise.resolve();
  const share = D.shareOf(d.kind, d.localId);
  const changesAtStart = d.changes;
  change(() => { d.loading = true; });
  const invites = share && share.role === "owner"
    ? call("share_open_invites", { streamId: d.streamId }).then((v) => (Array.isArray(v) ? v : []), () => []) : Promise.resolve([]);
  return Promise.all([call("share_members", { kind: d.kind, localId: d.localId }), invites]).then(([members, open]) => {
    if (state.shareDialog !== d) return undefined;
    change(() => { d.loading = false; });
    if (d.changes !== changesAtStart) return readPeople();
    const people = members && typeof members === "object" && Array.isArray(members.members) ? members.members : [];
    change(() => { d.members = people; d.invites = open; d.reads += 1; });
    render();
    return undefined;
  }, (err) => {
    if (state.shareDialog !== d) return;
    change(() => { d.loading = false; d.members = []; d.note = D.shareErrorText(err); });
    render();
  });
}

// Steps on people go out one after another, in the order asked.
let chain = Promise.resolve();
function queueStep(what, who, name, args, done) {
  const d = state.shareDialog;
  if (!d || d.ended) return Promise.resolve();
  if (who && d.gone.includes(who)) return Promise.resolve();
  const last = d.steps[d.steps.length - 1];
  if (d.steps.some((x) => x.what === what && x.who === who && (what !== "role" || (last === x && x.args.role === args.role)))) return Promise.resolve();
  const step = { what, who, name, args };
  change(() => { d.steps.push(step); });
  render();
  chain = chain.then(() => runStep(d, step, done));
  return chain;
}

function runStep(d, step, done) {
  const names = { role: "share_set_role", remove: "share_remove", withdraw: "share_withdraw_invite", stop: "share_stop", leave: "share_leave" };
  const several = d.steps.length > 1 || d.failedTexts;
  return call(names[step.what], step.args).then(() => {
    change(() => {
      d.changes += 1;
      if (step.what === "remove" || step.what === "withdraw") d.gone.push(step.who);
      if (step.what === "stop" || step.what === "leave") d.ended = true;
    });
    if (done) done(true);
  }, (err) => {
    const text = D.shareErrorText(err);
    const line = several && step.name ? `${step.name}: ${text}` : text;
    change(() => {
      d.failedTexts = d.failedTexts || [];
      if (!d.failedTexts.includes(line)) d.failedTexts.push(line);
      d.note = d.failedTexts.join(" ");
    });
    if (state.shareDialog !== d) toast(line);
    if (done) done(false);
  }).then(() => {
    change(() => { d.steps = d.steps.filter((x) => x !== step); });
    if (!d.steps.length && !d.ended && state.shareDialog === d) return readPeople();
    render();
    return undefined;
  });
}

const memberAt = (i) => { const d = state.shareDialog; return d && Array.isArray(d.members) ? d.members[Number(i)] || null : null; };

on.setShareRole = function (i, role) {
  const m = memberAt(i);
  if (!m || m.me || m.role === "owner") return undefined;
  const r = S.clampRole(role);
  return queueStep("role", m.user_id, m.display_name, { streamId: state.shareDialog.streamId, userId: m.user_id, role: r, accessUntil: null });
};
on.removeShareMember = function (i) {
  const m = memberAt(i);
  if (!m || m.me || m.role === "owner") return undefined;
  return queueStep("remove", m.user_id, m.display_name, { streamId: state.shareDialog.streamId, userId: m.user_id });
};
on.withdrawShareInvite = function (i) {
  const d = state.shareDialog;
  const inv = d && d.invites[Number(i)];
  if (!inv) return undefined;
  return queueStep("withdraw", inv.invite_id, "", { inviteId: inv.invite_id });
};
on.verifyShareMember = function (i) {
  const m = memberAt(i);
  const d = state.shareDialog;
  if (!m || !d) return undefined;
  return call("share_verify", { streamId: d.streamId, userId: m.user_id }).then((code) => {
    if (state.shareDialog !== d) return;
    change(() => { d.verify = { userId: m.user_id, code: String(code) }; });
    render();
  }, (err) => {
    if (state.shareDialog !== d) return;
    change(() => { d.note = D.shareErrorText(err); });
    render();
  });
};
on.confirmShareAction = function (what) {
  const d = state.shareDialog;
  if (!d || (what !== "stop" && what !== "leave" && what !== null)) return;
  change(() => { d.confirm = what; d.note = null; });
  render();
};
on.stopSharing = function () {
  const d = state.shareDialog;
  if (!d) return undefined;
  return queueStep("stop", null, "", { streamId: d.streamId }, (ok) => {
    if (!ok) { render(); return; }
    change((s) => { s.shareDialog = null; });
    toast(tx("share-stopped"));
    D.requestShareReload(true);
    OrvaneApp.loader.syncFromBackend();
  });
};
on.leaveShare = function () {
  const d = state.shareDialog;
  if (!d) return undefined;
  return queueStep("leave", null, "", { streamId: d.streamId }, (ok) => {
    if (!ok) { render(); return; }
    change((s) => { s.shareDialog = null; s.listModal = null; });
    toast(tx(d.kind === "group" ? "share-left-group" : "share-left"));
    D.requestShareReload(true);
    OrvaneApp.loader.syncFromBackend();
  });
};
on.closeSharingDialog = function () {
  change((s) => { s.shareDialog = null; });
  render();
};

function personRow(d, m, i, owner) {
  const name = m.display_name || tx("share-someone");
  const control = owner && !m.me && m.role !== "owner"
    ? `<select class="fluent-select" id="share-role-${i}" aria-label="${esc(tx("share-role"))}" data-on-change="setShareRole(${i}, this.value)">` +
      S.ROLES.map((r) => `<option value="${r}"${m.role === r ? " selected" : ""}>${esc(t("share-role-" + r))}</option>`).join("") + `</select>` +
      // Checking the code and removing the person wait behind the row's ⋮ menu.
      `<button type="button" class="icon-button" id="share-person-more-${i}" popovertarget="share-person-menu-${i}" aria-haspopup="menu" ` +
      `title="${esc(tx("control-more"))}" aria-label="${esc(tx("control-more"))}">${OrvaneViews.icon("moreVertical")}</button>` +
      `<div class="menu-popover" id="share-person-menu-${i}" popover role="menu" aria-label="${esc(tx("control-more"))}">` +
      `<button type="button" role="menuitem" class="menu-item" id="share-verify-${i}" data-on-click="this.closest('[popover]').hidePopover(); verifyShareMember(${i})">${esc(t("share-verify"))}</button>` +
      `<button type="button" role="menuitem" class="menu-item danger" id="share-remove-${i}" data-on-click="this.closest('[popover]').hidePopover(); removeShareMember(${i})">${esc(t("share-remove"))}</button></div>`
    : `<span class="caption">${esc(t("share-role-" + (S.ROLES.includes(m.role) ? m.role : "owner")))}</span>`;
  const code = d.verify && d.verify.userId === m.user_id
    ? `<p class="share-code" id="share-code-${i}">${esc(t("share-verify-code", { name }))} <span dir="ltr" class="sync-code">${esc(d.verify.code)}</span></p>` : "";
  return `<li class="share-person" data-share-person="${i}"><span class="avatar" aria-hidden="true">${esc(S.initialOf(m.display_name))}</span>` +
    `<span class="share-person-name">${esc(name)}${m.me ? " " + esc(t("share-you")) : ""}</span>${control}${code}</li>`;
}

function inviteRow(inv, i) {
  const at = inv.expires_at ? new Date(inv.expires_at) : null;
  const day = at && !Number.isNaN(at.getTime()) ? Fmt.date(at, "dayMonth") : "";
  return `<li class="share-invite" data-share-invite="${i}">${esc(t("share-invite-open", { kind: inv.kind === "email" ? "email" : "link", day }))}` +
    ` <button type="button" class="button subtle" id="share-withdraw-${i}" data-on-click="withdrawShareInvite(${i})">${esc(t("share-withdraw"))}</button></li>`;
}

// A share that went elsewhere takes the dialog away and Edit list back.
function dialogShown() {
  const d = state.shareDialog;
  return Boolean(d) && (Boolean(D.shareOf(d.kind, d.localId)) || d.ended || d.steps.length > 0);
}

function renderSharingDialog() {
  const d = state.shareDialog;
  if (!dialogShown()) return "";
  const share = D.shareOf(d.kind, d.localId);
  const owner = Boolean(share) && share.role === "owner";
  let body;
  let buttons;
  const leaveWord = d.kind === "group" ? "share-leave-group" : "share-leave-list";
  if (d.confirm) {
    // A list stopped inside a group the user shares stays in it, kept private.
    const inGroup = d.confirm === "stop" && d.kind === "list" && C.inSharedGroup(d.localId)
      ? ` ${esc(t("share-stop-confirm-in-group", { group: (C.groupById(C.listById(d.localId).groupId) || {}).name || "" }))}` : "";
    body = `<p id="share-confirm-text">${esc(t(d.confirm === "stop" ? "share-stop-confirm" : "share-leave-confirm", { name: d.name }))}${inGroup}</p>`;
    buttons = `<button type="button" class="button danger" id="share-confirm-action" data-on-click="${d.confirm === "stop" ? "stopSharing()" : "leaveShare()"}">` +
      `${esc(t(d.confirm === "stop" ? "share-stop" : leaveWord))}</button>` +
      `<button type="button" class="button" id="share-confirm-cancel" data-on-click="confirmShareAction(null)">${esc(t("common-cancel"))}</button>`;
  } else {
    const people = d.members === null ? `<p id="share-loading" role="status">${esc(t("share-loading"))}</p>`
      // Someone removed here stays off the list while the roster catches up.
      : `<ul class="share-people" id="share-people">${d.members.map((m, i) => (d.gone.includes(m.user_id) ? "" : personRow(d, m, i, owner))).join("")}</ul>`;
    const invites = owner && d.invites.length ? `<ul class="share-invites" id="share-invites">${d.invites.map(inviteRow).join("")}</ul>` : "";
    const summary = share && !owner ? `<p>${esc(t(share.role === "viewer" ? "share-by-viewer" : "share-by-collaborator", { name: share.owner_name || tx("share-someone") }))}</p>` : "";
    body = summary + people + invites + keepSwitch(d, share) + (owner ? notSharedMarkup(d, "share") : "");
    buttons = (owner ? `<button type="button" class="button" id="share-invite-more" data-on-click="openShareSheet()">${esc(t("share-invite-more"))}</button>` : "") +
      (owner ? `<button type="button" class="button danger" id="share-stop" data-on-click="confirmShareAction('stop')">${esc(t("share-stop"))}</button>`
        : `<button type="button" class="button danger" id="share-leave" data-on-click="confirmShareAction('leave')">${esc(t(leaveWord))}</button>`) +
      `<button type="submit" class="button accent" id="share-dialog-close">${esc(t("common-close"))}</button>`;
  }
  const note = d.note ? `<p class="info-bar tone-warning" role="alert" id="share-dialog-note">${esc(d.note)}</p>` : "";
  return `<div class="smoke" data-dialog-layer="1"><form class="dialog share-dialog" role="dialog" aria-modal="true" aria-labelledby="share-dialog-title" id="share-dialog" ` +
    `data-on-submit="event.preventDefault(); closeSharingDialog()"><h2 id="share-dialog-title">${esc(t("share-sheet-title", { name: d.name }))}</h2>${body}${note}` +
    `<div class="dialog-footer">${buttons}</div></form></div>`;
}

function needsAccountBar(id) {
  return `<p class="info-bar tone-info" role="status" id="${id}">${esc(t(D.needsAccountId()))}</p>`;
}

// --- the share sheet ----------------------------------------------------------------------

on.openShareSheet = function () {
  const target = state.shareDialog ? { kind: state.shareDialog.kind, localId: state.shareDialog.localId, name: state.shareDialog.name } : openFor(state.listModal);
  if (!target) return;
  change((s) => { s.shareSheet = Object.assign(target, { role: "collaborator", email: "", days: 7, until: "", more: false, busy: null, note: null, noteSeverity: null, link: "" }); });
  OrvaneApp.afterDraw(() => { const box = document.getElementById("share-email-input"); if (box) box.focus(); });
  render();
};
on.setShareSheet = function (key, value) {
  const sh = state.shareSheet;
  if (!sh) return;
  change(() => {
    if (key === "email") sh.email = String(value);
    else if (key === "until") sh.until = String(value);
    else if (key === "role") sh.role = S.clampRole(value);
    else if (key === "days") sh.days = S.clampDays(value);
    else if (key === "more") sh.more = true;
  });
  if (key === "more") render();
};
on.closeShareSheet = function () {
  change((s) => { s.shareSheet = null; });
  D.requestShareReload(true);
  if (state.shareDialog) readPeople();
  render();
};

function inviteArgs(sh, via) {
  const until = S.untilInstant(sh.until);
  if (until === undefined) return null;
  return { invite: { kind: sh.kind, localId: sh.localId, via, role: sh.role, email: via === "email" ? sh.email.trim() : null,
    expiresDays: sh.days, accessUntil: until, inviterName: displayName() } };
}

function sheetNote(sh, text, severity) {
  change(() => { sh.busy = null; sh.note = text; sh.noteSeverity = severity; });
  render();
}

function badUntil(sh) {
  sheetNote(sh, tx("share-until-unreadable"), "warning");
  OrvaneApp.afterDraw(() => { const box = document.getElementById("share-until"); if (box) box.focus(); });
}

on.sendShareInvite = function () {
  const sh = state.shareSheet;
  if (!sh || sh.busy) return undefined;
  if (!S.looksLikeEmail(sh.email)) { sheetNote(sh, tx("share-error-bad-email"), "warning"); return undefined; }
  const args = inviteArgs(sh, "email");
  if (!args) { badUntil(sh); return undefined; }
  change(() => { sh.busy = "email"; sh.note = null; });
  render();
  return call("share_create_invite", args).then((a) => {
    if (a && a.sent === false) { sheetNote(sh, tx("share-email-not-sent"), "warning"); return; }
    change(() => { sh.email = ""; });
    sheetNote(sh, tx("share-email-sent"), "success");
  }, (err) => sheetNote(sh, D.shareErrorText(err), "warning"));
};

on.copyShareLink = function () {
  const sh = state.shareSheet;
  if (!sh || sh.busy) return undefined;
  const args = inviteArgs(sh, "link");
  if (!args) { badUntil(sh); return undefined; }
  change(() => { sh.busy = "link"; sh.note = null; });
  render();
  return call("share_create_invite", args).then((a) => {
    const url = a && typeof a.url === "string" ? a.url : "";
    change(() => { sh.link = url; });
    const clip = window.navigator && window.navigator.clipboard;
    const wrote = url && clip && typeof clip.writeText === "function" ? clip.writeText(url).then(() => true, () => false) : Promise.resolve(false);
    return wrote.then((ok) => {
      if (ok) { sheetNote(sh, null, null); toast(tx("share-link-copied", { days: sh.days })); } else sheetNote(sh, tx("share-link-not-copied"), "warning");
    });
  }, (err) => sheetNote(sh, D.shareErrorText(err), "warning"));
};

function renderShareSheet() {
  const sh = state.shareSheet;
  if (!sh) return "";
  const noAccount = D.noAccount();
  const busy = Boolean(sh.busy) || noAccount;
  const roles = S.ROLES.map((r) => `<option value="${r}"${sh.role === r ? " selected" : ""}>${esc(t("share-role-" + r))}</option>`).join("");
  const more = sh.more
    ? `<label for="share-days">${esc(t("share-days"))}</label><select id="share-days" class="fluent-select" data-on-change="setShareSheet('days', this.value)">` +
      S.DAYS.map((n) => `<option value="${n}"${sh.days === n ? " selected" : ""}>${esc(t("share-days-option", { count: n }))}</option>`).join("") + `</select>` +
      `<label for="share-until">${esc(t("share-until"))}</label><input type="date" id="share-until" class="text-box" value="${esc(sh.until)}" data-on-input="setShareSheet('until', this.value)">`
    : `<button type="button" class="link-button" id="share-more" data-on-click="setShareSheet('more', true)">${esc(t("share-more"))}</button>`;
  const tone = sh.noteSeverity === "success" ? "tone-success" : "tone-warning";
  const note = sh.note ? `<p class="info-bar ${tone}" role="${sh.noteSeverity === "success" ? "status" : "alert"}" id="share-sheet-note">${esc(sh.note)}</p>` : "";
  const link = sh.link ? `<textarea class="text-box share-link-text" id="share-link-text" dir="ltr" rows="3" readonly spellcheck="false" ` +
    `aria-label="${esc(tx("share-copy-link"))}">${esc(sh.link)}</textarea>` : "";
  return `<div class="smoke" data-dialog-layer="2"><form class="dialog share-sheet" role="dialog" aria-modal="true" aria-labelledby="share-sheet-title" id="share-sheet" ` +
    `data-on-submit="event.preventDefault(); sendShareInvite()"><h2 id="share-sheet-title">${esc(t("share-sheet-title", { name: sh.name }))}</h2>` +
    (noAccount ? needsAccountBar("share-sheet-needs-account") : "") +
    `<label for="share-email-input">${esc(t("share-email-input"))}</label>` +
    `<input type="email" id="share-email-input" class="text-box" dir="ltr" autocomplete="off" value="${esc(sh.email)}" placeholder="${esc(tx("share-email-placeholder"))}" ` +
    `data-on-input="setShareSheet('email', this.value)"${busy ? " disabled" : ""}>` +
    `<label for="share-role">${esc(t("share-role"))}</label><select id="share-role" class="fluent-select" data-on-change="setShareSheet('role', this.value)">${roles}</select>` +
    scopeMarkup(sh) + notSharedMarkup(sh, "share-sheet") +
    `${more}<div id="share-sheet-feedback">${note}${link}</div>` +
    `<div class="dialog-footer"><button type="submit" class="button accent" id="share-send"${busy ? " disabled" : ""}>${esc(t("share-send"))}</button>` +
    `<button type="button" class="button" id="share-copy-link" data-on-click="copyShareLink()"${busy ? " disabled" : ""}>${esc(t("share-copy-link"))}</button>` +
    `<button type="button" class="button" id="share-sheet-close" data-on-click="closeShareSheet()">${esc(t("common-close"))}</button></div></form></div>`;
}

provide("renderSharingSection", renderSharingSection);
provide("sharingCoversListDialog", () => Boolean(state.shareSheet) || dialogShown());
OrvaneScreens.addDialog(() => renderSharingDialog());
OrvaneScreens.addDialog(() => renderShareSheet());
OrvaneActions.register(on);

export const OrvaneShareDialog = Object.freeze({ renderSharingSection, renderSharingDialog, renderShareSheet, readPeople });
