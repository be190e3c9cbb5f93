// Joining a list: "I have an invite" (a pasted link, read only when the
// user presses Continue), the join screen for an invite (kept first, so it
// survives a restart and signing in), the program's own join links, the
// invite kept through sign-in opened once the lists load, the mailed
// invites as cards; and above the open list, the share notices and the
// member's banner.
import { OrvaneAccount } from "./account.js";
import { OrvaneApp, provide } from "./app.js";
import { OrvaneActions } from "./actions.js";
import { OrvaneIcons } from "./icons.js";
import { OrvaneNavLayout } from "./nav-layout.js";
import { OrvaneRender } from "./render.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneSettingsPage } from "./settings-page.js";
import { OrvaneShareData as D } from "./share-data.js";
import { OrvaneShareRules as S } from "./share-rules.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneViews } from "./views.js";
import { plain, t } from "./i18n.js";

const on = {};
const { state, change, invokeBackend, B } = OrvaneApp;
const { esc } = OrvaneViews;
const render = () => OrvaneRender.redraw();
const toast = (text) => OrvaneToast.showToast(text);
const call = (name, args) => invokeBackend(name, args || {}, { quiet: true });
const tx = (id, args) => plain(t(id, args));
const DAY_MS = 86400000;

const displayName = () => {
  const n = state.settings && state.settings.user_display_name;
  return typeof n === "string" && n.trim() && n !== "You" ? n.trim() : "";
};
const signedInEmail = () => OrvaneAccount.email;

// --- the paste dialog ------------------------------------------------------------------

on.openHaveInvite = function () {
  change((s) => { s.join = { asking: true, link: "", error: null }; });
  OrvaneApp.afterDraw(() => { const box = document.getElementById("join-paste"); if (box) box.focus(); });
  render();
};
on.readInviteLink = function () {
  const j = state.join;
  if (!j || !j.asking) return undefined;
  const box = document.getElementById("join-paste");
  const text = box ? String(box.value) : j.link;
  const link = S.parseInviteLink(text);
  if (!link) {
    change(() => { j.link = text; j.error = tx("join-not-a-link"); });
    render();
    return undefined;
  }
  return openJoin(link.inviteId, link.secret);
};

// --- the join screen -------------------------------------------------------------------

function openJoin(inviteId, secret) {
  const j = { inviteId, secret: secret || null, peek: null, loading: true, busy: false, error: null, errorCode: null };
  change((s) => { s.join = j; });
  render();
  return call("share_pending_set", { inviteId, secret: j.secret }).catch(() => undefined)
    .then(() => call("share_peek", { inviteId }))
    .then((peek) => {
      if (state.join !== j) return undefined;
      if (peek && peek.ok === false) {
        const reason = String(peek.reason || "gone").toUpperCase();
        change(() => { j.loading = false; j.error = D.shareErrorText("SHARE_" + reason); j.errorCode = "SHARE_" + reason; });
        render();
        return reason === "JOINED" ? undefined : call("share_pending_clear").catch(() => undefined);
      }
      if (peek && peek.own_invite) change(() => { j.loading = false; j.error = tx("share-error-own-invite"); j.errorCode = "SHARE_OWN_INVITE"; });
      else change(() => { j.loading = false; j.peek = peek && typeof peek === "object" ? peek : {}; });
      render();
      return undefined;
    }, (err) => {
      if (state.join !== j) return undefined;
      // A busy or unreachable server is waited out, not a reason to sign in.
      const waited = S.shareErrorId(err);
      if (waited === "share-error-busy" || waited === "share-error-offline") {
        change(() => { j.loading = false; j.error = D.shareErrorText(err); j.errorCode = S.errorCode(err); });
        render();
        return undefined;
      }
      if (!B.isCode(err, "NOT_AVAILABLE")) return showSignInFirst(j);
      // A program without the invite preview still joins: the screen then names no inviter.
      // Signed out it cannot, which the program says: the page's account view is read only
      // for its panel, and the sync's status may not have come yet (at the start, say) or not
      // caught up with a sign-in on this page.
      const read = (a) => (a && typeof a === "object" ? a.signedIn === true : null);
      return call("account_state").then(read, () => null).then((known) => {
        if (state.join !== j) return;
        const here = OrvaneAccount.signedIn;
        const signedOut = known === null ? !here && state.sync && state.sync.state === "signed_out" : !known && !here;
        if (signedOut) { showSignInFirst(j); return; }
        change(() => { j.loading = false; j.peek = {}; });
        render();
      });
    });
}

// Signing in is no way forward in a build without a backend: the screen says so instead.
function showSignInFirst(j) {
  return OrvaneAccount.readState().then(() => {
    if (state.join !== j) return;
    const unconfigured = !OrvaneAccount.configured;
    change(() => { j.loading = false; j.error = tx(unconfigured ? "error-account-not-configured" : "join-sign-in-first"); j.errorCode = unconfigured ? "ACCOUNT_NOT_CONFIGURED" : "SIGNED_OUT"; });
    render();
  });
}

on.joinInvite = function (i) {
  const inv = Array.isArray(state.invitesForMe) ? state.invitesForMe[Number(i)] : null;
  return inv ? openJoin(String(inv.invite_id).toLowerCase(), null) : undefined;
};

// Declining drops the invite on the server: it no longer shows here, nor counts against its sender.
on.declineInvite = function (i) {
  const inv = Array.isArray(state.invitesForMe) ? state.invitesForMe[Number(i)] : null;
  if (!inv) return undefined;
  const id = String(inv.invite_id).toLowerCase();
  return call("share_withdraw_invite", { inviteId: inv.invite_id }).then(() => {
    change((s) => { s.invitesForMe = (s.invitesForMe || []).filter((x) => String(x.invite_id).toLowerCase() !== id); });
    render();
    toast(tx("join-declined"));
  }, (err) => { if (!D.refusedByLock(err)) toast(D.shareErrorText(err)); });
};

on.acceptJoin = function () {
  const j = state.join;
  if (!j || j.asking || j.busy || j.loading || j.error) return undefined;
  change(() => { j.busy = true; });
  render();
  return acceptOnce(j, Date.now());
};

// Just after signing up, this computer may still be setting the account up, and its keys are
// not there yet though it needs no link: it asks again while the set-up runs, not only once.
const SETTING_UP_RETRY_MS = 2000;
const SETTING_UP_WAIT_MS = 120000;
const setUpStillRunning = (since) => !(state.sync && state.sync.state === "linking") && Date.now() - since < SETTING_UP_WAIT_MS;

function acceptOnce(j, since) {
  // The kept invite goes before the screen closes: a check of kept invites that runs once the
  // screen is gone must not find it and open the join screen again.
  return call("share_accept", { inviteId: j.inviteId, secret: j.secret, displayName: displayName() }).then((r) => {
    joinedInvites.add(j.inviteId);
    return call("share_pending_clear").catch(() => undefined).then(() => r);
  }).then(() => {
    const inviter = (j.peek && j.peek.inviter_name) || tx("share-someone");
    change((s) => {
      s.join = null;
      if (Array.isArray(s.invitesForMe)) s.invitesForMe = s.invitesForMe.filter((x) => String(x.invite_id).toLowerCase() !== j.inviteId);
    });
    toast(t("join-joined", { name: inviter }));
    D.requestShareReload(true);
    OrvaneApp.loader.syncFromBackend();
  }, (err) => {
    if (state.join !== j) return undefined;
    const code = S.errorCode(err);
    if (code === "SHARE_NEEDS_LINK" && setUpStillRunning(since)) {
      return new Promise((resolve) => setTimeout(resolve, SETTING_UP_RETRY_MS))
        .then(() => (state.join === j ? acceptOnce(j, since) : undefined));
    }
    let text;
    if (code === "SHARE_NEEDS_LINK") text = tx("join-needs-link");
    else if (code === "SHARE_OTHER_EMAIL") text = tx("join-other-email", { email: S.maskEmail(signedInEmail()) });
    else if (code === "SHARE_EXPIRED") text = t("join-expired", { name: (j.peek && j.peek.inviter_name) || tx("share-someone") });
    else if (code.toLowerCase() === "signed_out") text = tx(state.accountConfigured === false ? "error-account-not-configured" : "join-sign-in-first");
    else text = D.shareErrorText(err);
    change(() => { j.busy = false; j.error = text; j.errorCode = code; });
    render();
    return undefined;
  });
}

// With `forget` the kept invite is let go too: it opens no more at a start or after a sign-in.
on.closeJoin = function (forget) {
  const j = state.join;
  change((s) => { s.join = null; });
  render();
  if (forget !== true || !j || j.asking) return undefined;
  return call("share_pending_clear").then(() => toast(tx("join-forgotten")), (err) => toast(D.shareErrorText(err)));
};

function renderJoinDialog() {
  const j = state.join;
  if (!j) return "";
  let body;
  let buttons;
  if (j.asking) {
    body = `<label for="join-paste">${esc(t("join-paste-label"))}</label>` +
      `<input type="text" id="join-paste" class="text-box" dir="ltr" autocomplete="off" spellcheck="false" value="${esc(j.link)}">` +
      (j.error ? `<p class="info-bar tone-error" role="alert" id="join-error">${esc(j.error)}</p>` : "");
    buttons = `<button type="submit" class="button accent" id="join-continue">${esc(t("join-continue"))}</button>` +
      `<button type="button" class="button" id="join-close" data-on-click="closeJoin()">${esc(t("common-cancel"))}</button>`;
    return dialog(body, buttons, "readInviteLink()");
  }
  if (j.loading) body = `<p role="status" id="join-loading">${esc(t("share-loading"))}</p>`;
  else if (j.error) {
    body = `<p class="info-bar tone-error" role="alert" id="join-error">${esc(j.error)}</p>` +
      (j.errorCode === "SHARE_NEEDS_LINK" ? `<button type="button" class="button" id="join-link-this" data-on-click="closeJoin(); openSyncSettings()">${esc(t("join-link-this"))}</button>` : "");
  } else {
    const p = j.peek || {};
    const inviter = p.inviter_name ? `<p id="join-invited-by">${esc(t("join-invited-by", { name: p.inviter_name }))}</p>` : "";
    body = inviter + `<p id="join-role">${esc(t(p.role === "viewer" ? "join-role-viewer" : "join-role-collaborator"))}</p>` +
      `<p class="caption">${esc(t("join-private-note"))}</p>`;
  }
  const forget = `<button type="button" class="button subtle" id="join-forget" data-on-click="closeJoin(true)"${j.busy ? " disabled" : ""}>${esc(t("join-forget"))}</button>`;
  buttons = j.error || j.loading
    ? `<button type="button" class="button" id="join-close" data-on-click="closeJoin()">${esc(t("common-close"))}</button>` + forget
    : `<button type="submit" class="button accent" id="join-accept"${j.busy ? " disabled" : ""}>${esc(t(j.busy ? "join-joining" : "join-join"))}</button>` +
      `<button type="button" class="button" id="join-close" data-on-click="closeJoin()"${j.busy ? " disabled" : ""}>${esc(t("join-not-now"))}</button>` + forget;
  return dialog(body, buttons, "acceptJoin()");
}

function dialog(body, buttons, submit) {
  return `<div class="smoke" data-dialog-layer="2"><form class="dialog join-dialog" role="dialog" aria-modal="true" aria-labelledby="join-title" id="join-dialog" ` +
    `data-on-submit="event.preventDefault(); ${submit}"><h2 id="join-title">${esc(t("join-title"))}</h2>${body}<div class="dialog-footer">${buttons}</div></form></div>`;
}

// --- after the lists load --------------------------------------------------------------

// A kept invite is offered once a start (again only after a sign-in); the
// cards are read until a read works.
let keptOffered = false;
let cardsRead = false;
// Invites this page has joined: a kept invite read before it was let go is not opened again.
const joinedInvites = new Set();
function checkInvites() {
  const asks = [];
  if (!keptOffered) {
    keptOffered = true;
    asks.push(call("share_pending_get").then((p) => {
      const id = p && p.invite_id ? String(p.invite_id).toLowerCase() : null;
      if (id && !state.join && !joinedInvites.has(id)) return openJoin(id, p.secret || null);
      return undefined;
    }, () => undefined));
  }
  if (!cardsRead) {
    cardsRead = true;
    asks.push(call("share_invites_for_me").then((list) => {
      if (Array.isArray(list)) change((s) => { s.invitesForMe = list; });
    }, () => { cardsRead = false; }));
  }
  return Promise.all(asks);
}
provide("resetInviteCheck", () => { cardsRead = false; });

// --- above the list --------------------------------------------------------------------

on.dismissShareNotice = function (i) {
  const n = Array.isArray(state.shareNotices) ? state.shareNotices[Number(i)] : null;
  if (!n) return undefined;
  change((s) => { s.shareNotices = s.shareNotices.filter((x) => x !== n); });
  render();
  return call("share_notice_dismiss", { id: n.id }).catch(() => undefined);
};
on.removeFromNotice = function (i) {
  const n = Array.isArray(state.shareNotices) ? state.shareNotices[Number(i)] : null;
  if (!n || !n.user_id || !n.stream_id) return undefined;
  return call("share_remove", { streamId: n.stream_id, userId: n.user_id }).then(() => on.dismissShareNotice(state.shareNotices.indexOf(n)).then(() => D.requestShareReload(true)),
    (err) => { if (!D.refusedByLock(err)) toast(D.shareErrorText(err)); });
};

function ownsActive(streamId) {
  return (state.shares || []).some((x) => x.stream_id === streamId && x.role === "owner" && x.status === "active");
}

function renderShareNotice() {
  const notices = (Array.isArray(state.shareNotices) ? state.shareNotices : []).map((n, i) => {
    const joined = n.kind === "joined";
    // Made a viewer: the changes that had not gone out were undone here, said by count and by name.
    const undone = n.kind === "read_only" && Number.isInteger(n.changes) && n.changes > 0;
    const key = joined ? "share-notice-joined" : undone ? "share-notice-read-only-undone" : n.kind === "read_only" ? "share-notice-read-only" : "share-notice-ended";
    const items = Array.isArray(n.items) ? n.items.filter((x) => typeof x === "string").join(", ") : "";
    const text = t(key, { person: n.person || tx("share-someone"), name: n.name || "", count: undone ? n.changes : 0, items });
    const remove = joined && n.user_id && ownsActive(n.stream_id)
      ? `<button type="button" class="button subtle" id="share-notice-remove-${i}" data-on-click="removeFromNotice(${i})">${esc(t("share-remove"))}</button>` : "";
    return `<div class="info-bar tone-info share-notice" data-share-notice="${i}"><span>${esc(text)}</span>${remove}` +
      `<button type="button" class="button subtle" id="share-notice-dismiss-${i}" data-on-click="dismissShareNotice(${i})">${esc(t("share-dismiss"))}</button></div>`;
  }).join("");
  const cards = (Array.isArray(state.invitesForMe) ? state.invitesForMe : []).map((inv, i) =>
    `<div class="info-bar tone-info join-card" data-join-card="${i}"><span>${esc(t("join-card", { name: inv.inviter_name || tx("share-someone") }))}</span>` +
    `<button type="button" class="button accent" id="join-card-${i}" data-on-click="joinInvite(${i})">${esc(t("join-join"))}</button>` +
    `<button type="button" class="button subtle" id="join-card-decline-${i}" data-on-click="declineInvite(${i})">${esc(t("join-decline"))}</button></div>`).join("");
  let banner = "";
  const list = state.currentList && state.lists.find((l) => l.name === state.currentList);
  const share = list && D.shareOf("list", list.backendId);
  if (share && share.status === "pending_key") {
    const late = share.since && Date.now() - Date.parse(share.since) > DAY_MS ? " " + esc(t("join-getting-list-late", { name: share.owner_name || tx("share-someone") })) : "";
    banner = `<p class="share-banner" id="share-banner">${esc(t("join-getting-list", { name: share.owner_name || tx("share-someone") }))}${late}</p>`;
  } else if (share && share.role !== "owner") {
    banner = `<p class="share-banner" id="share-banner">${esc(t(share.role === "viewer" ? "share-by-viewer" : "share-by-collaborator", { name: share.owner_name || tx("share-someone") }))}</p>`;
  }
  return notices + cards + banner;
}

const before = OrvaneScreens.slot("under-heading");
OrvaneScreens.fill("under-heading", (...a) => (before ? before(...a) : "") + renderShareNotice());
OrvaneScreens.addDialog(() => renderJoinDialog());
provide("sharesListsApplied", (full) => { D.requestShareReload(Boolean(full)); if (full) checkInvites(); });
provide("openJoinLink", (text) => { const link = S.parseInviteLink(text); if (link) openJoin(link.inviteId, link.secret); });
OrvaneActions.register(on);

export const OrvaneShareJoin = Object.freeze({ openJoin, checkInvites, renderJoinDialog, renderShareNotice });

// Settings › Sync: where a pasted invite link goes in.
function inviteCard() {
  if (!OrvaneAccount.configured) return "";
  return `<section class="card" id="share-have-invite-card"><p>${esc(t("join-have-invite-text"))}</p>` +
    `<button type="button" class="button" id="share-have-invite" data-on-click="openHaveInvite()">${esc(t("join-have-invite"))}</button></section>`;
}
OrvaneSettingsPage.addPart("sync", inviteCard);

// The pane's way to the same paste box, under the Lists, in the program
// and only with a backend to join through.
function inviteNavItem() {
  if (!OrvaneApp.hostInvoke) return "";
  if (state.accountConfigured === null || state.accountConfigured === undefined) {
    // Asked once the tasks are open: the app lock refuses the question, and its answer is kept.
    if (OrvaneApp.run.vaultUnlocked && !OrvaneApp.bridge.uiLocked) Promise.resolve().then(() => OrvaneAccount.readState());
    return "";
  }
  if (state.accountConfigured !== true) return "";
  const label = plain(t("join-have-invite"));
  const closed = !OrvaneNavLayout.paneOpen(state);
  return `<li><button type="button" class="nav-item" id="nav-have-invite" ${closed ? `title="${esc(label)}" ` : ""}` +
    `data-on-click="closeNavDrawer(); openHaveInvite()"><span class="icon" aria-hidden="true">${OrvaneIcons.listAdd || ""}</span>` +
    `<span class="nav-label">${esc(label)}</span></button></li>`;
}
const beforeLists = OrvaneScreens.slot("nav-lists-end");
OrvaneScreens.fill("nav-lists-end", () => (beforeLists ? beforeLists() : "") + inviteNavItem());
provide("accountSignedIn", () => { keptOffered = false; cardsRead = false; checkInvites(); });
