// Linking this computer to the account, on Settings › Sync while sync waits
// for it: the eight-digit code to type on a computer already linked (a new
// one, Cancel, or the Recovery Kit when no other computer is at hand), and
// the Recovery Kit form. Every command answers the new sync status.
import { OrvaneApp, provide } from "./app.js";
import { OrvaneActions } from "./actions.js";
import { OrvaneBridge as B } from "./bridge.js";
import { OrvaneRecoveryCode as R } from "./recovery-code.js";
import { OrvaneRender } from "./render.js";
import { OrvaneSettingsPage } from "./settings-page.js";
import { OrvaneSyncHeard } from "./sync-heard.js";
import { OrvaneViews } from "./views.js";
import { I18n, plain, t } from "./i18n.js";

const on = {};
const { state, change, invokeBackend } = OrvaneApp;
const { esc } = OrvaneViews;
const render = () => OrvaneRender.redraw();
const SLOW_MS = 60000;
const KIT_MAX = 60;
const focusOn = (id) => OrvaneApp.afterDraw(() => { const el = document.getElementById(id); if (el) el.focus({ preventScroll: true }); });
// The kit form's way back: the link line while linking, the card's button on a changed key.
const kitReturn = () => (state.sync && state.sync.state === "error" ? "settings-sync-kit-open" : "sync-kit-use");

const setStatus = (status, mark) => OrvaneSyncHeard.answer(status, mark);
// The account's bare answers get the sync page's own words, not the code.
const BARE = Object.freeze({ signed_out: "settings-sync-signed-out", offline: "settings-sync-offline" });
const failureText = (err) => plain(typeof err === "string" && Object.prototype.hasOwnProperty.call(BARE, err) ? t(BARE[err]) : I18n.errorText(err, plain(t("settings-sync-link-failed"))));

function phaseOf(link, now) {
  if (!link || !link.code) return "none";
  if (Date.parse(link.expires_at) <= now) return "expired";
  return now - Date.parse(link.started_at) > SLOW_MS ? "slow" : "fresh";
}

// The one link action under way; its failure, not a lock refusal, is the error line.
function linkAction(command) {
  if (state.syncLinkBusy) return undefined;
  change((s) => { s.syncLinkBusy = command; s.syncLinkError = null; });
  render();
  const mark = OrvaneSyncHeard.mark();
  return invokeBackend(command, {}, { quiet: true }).then((status) => {
    change((s) => { s.syncLinkBusy = ""; });
    setStatus(status, mark);
  }, (err) => {
    change((s) => { s.syncLinkBusy = ""; if (!B.isLockedError(err)) s.syncLinkError = failureText(err); });
  });
}

on.syncRetryLink = () => linkAction("link_start");
on.syncCancelLink = () => linkAction("link_cancel");

on.syncUseRecoveryKit = function () {
  change((s) => { s.syncLinkKit = { value: "", busy: false, error: null }; });
  render();
  OrvaneApp.afterDraw(() => { const f = document.getElementById("sync-kit-code"); if (f) f.focus(); });
};
on.syncCloseKit = function () {
  if (!state.syncLinkKit || state.syncLinkKit.busy) return;
  change((s) => { s.syncLinkKit = null; });
  focusOn(kitReturn());
  render();
};
on.onSyncKitCodeInput = function (event) {
  const kit = state.syncLinkKit;
  if (!kit || kit.busy) return;
  R.handleInput(event);
  kit.value = String(event.target.value);
  kit.error = null;
  // The live check follows the typing without a redraw.
  const said = document.getElementById("sync-kit-check");
  if (said) said.innerHTML = kitCheck(kit.value);
  const error = document.getElementById("sync-kit-error");
  if (error) error.remove();
};

on.syncLinkWithKit = function () {
  const kit = state.syncLinkKit;
  if (!kit || kit.busy) return undefined;
  const checked = R.check(kit.value);
  if (!checked.ok) {
    const d = R.describe(kit.value, checked);
    change(() => { kit.error = d.state === "empty" || d.state === "progress" ? plain(t("passcode-enter-kit-code")) : plain(d.message); });
    render();
    return undefined;
  }
  change(() => { kit.busy = true; kit.error = null; });
  render();
  const call = (args) => invokeBackend("link_with_recovery_kit", args, { quiet: true });
  const mark = OrvaneSyncHeard.mark();
  return call({ code: kit.value }).catch((err) => {
    if (!B.isCode(err, "PASSCODE_NEEDED") || typeof window.askPasscode !== "function") throw err;
    let value = null;
    return Promise.resolve(window.askPasscode(plain(t("settings-sync-kit-title")), "", plain(t("settings-sync-kit-link")),
      (passcode) => call({ code: kit.value, passcode }).then((v) => { value = v; }))).then((done) => (done ? value : undefined));
  }).then((status) => {
    change(() => { kit.busy = false; });
    if (status === undefined) { focusOn("sync-kit-code"); render(); return; }
    setStatus(status, mark);
    change((s) => { s.syncLinkKit = null; });
    focusOn("settings-sub-title");
    OrvaneRender.announce(plain(t("settings-sync-kit-linked")));
    render();
  }, (err) => {
    change(() => { kit.busy = false; if (!B.isLockedError(err)) kit.error = failureText(err); });
    focusOn("sync-kit-code");
    render();
  });
};

// What the checker says of the code typed so far, and how many of its characters are in.
function kitCheck(value) {
  const d = R.describe(value);
  const count = R.check(value).count;
  return `<span id="sync-kit-feedback">${esc(d.message)}</span> <span class="caption" id="sync-kit-count" dir="ltr">${count}/${R.CODE_CHARS}</span>` +
    (d.detail ? `<br><span class="caption" id="sync-kit-detail">${esc(d.detail)}</span>` : "");
}

function kitForm() {
  const kit = state.syncLinkKit;
  return `<section class="card" id="sync-kit-form" aria-labelledby="sync-kit-title"><h3 id="sync-kit-title">${esc(t("settings-sync-kit-title"))}</h3>` +
    `<p>${esc(t("settings-sync-kit-text"))}</p><label for="sync-kit-code">${esc(t("settings-sync-kit-code-label"))}</label>` +
    `<input id="sync-kit-code" class="text-box" type="text" autocomplete="off" autocapitalize="characters" spellcheck="false" dir="ltr" ` +
    `maxlength="${KIT_MAX}" placeholder="XXXX-XXXX-XXXX-XXXX-XXXX-XXXX-XXXX" ` +
    `value="${esc(kit.value)}"${kit.busy ? " disabled" : ""}${kit.error ? ' aria-invalid="true" aria-describedby="sync-kit-error"' : ""} ` +
    `data-on-input="onSyncKitCodeInput(event)">` +
    `<p id="sync-kit-check" aria-live="polite">${kitCheck(kit.value)}</p>` +
    (kit.error ? `<p class="tag tag-error" role="alert" id="sync-kit-error">${esc(kit.error)}</p>` : "") +
    `<div class="dialog-footer"><button type="button" class="button accent" id="sync-kit-link" data-on-click="syncLinkWithKit()"` +
    `${kit.busy ? " disabled" : ""}>${esc(t(kit.busy ? "settings-sync-kit-linking" : "settings-sync-kit-link"))}</button>` +
    `<button type="button" class="button" id="sync-kit-cancel" data-on-click="syncCloseKit()"${kit.busy ? " disabled" : ""}>${esc(t("common-cancel"))}</button></div></section>`;
}

function renderLinkingCard() {
  const s = state.sync;
  // The first sync after linking has its own card on the subpage.
  if (!s || s.state !== "linking" || Number.isInteger(s.catching_up)) return "";
  const busy = Boolean(state.syncLinkBusy);
  const kitLine = state.syncLinkKit ? "" : `<button type="button" class="link-button" id="sync-kit-use" data-on-click="syncUseRecoveryKit()">${esc(t("settings-sync-kit-use"))}</button>`;
  const phase = phaseOf(s.link, Date.now());
  const error = state.syncLinkError || (s.error ? failureText(s.error) : null);
  let card;
  if (phase === "fresh" || phase === "slow") {
    const code = String(s.link.code);
    card = `<p class="caption">${esc(t("settings-sync-link-alone-title"))}</p>` +
      `<p class="sync-code" id="sync-link-own-code" dir="ltr" aria-live="polite">${esc(code.slice(0, 4) + " " + code.slice(4))}</p>` +
      `<p>${esc(t("settings-sync-code-hint"))}</p>` +
      `<p id="sync-link-approver">${esc(t("settings-sync-code-approver"))}</p>` +
      (s.link.attempts > 0 ? `<p>${esc(t("settings-sync-link-mismatch"))}</p>` : "") +
      (phase === "slow" && !state.syncLinkKit ? `<button type="button" class="link-button" id="sync-kit-use" data-on-click="syncUseRecoveryKit()">${esc(t("settings-sync-code-kit"))}</button>` : "") +
      (error ? `<p class="tag tag-error" role="alert">${esc(error)}</p>` : "") +
      `<div class="dialog-footer"><button type="button" class="button" id="sync-link-cancel" data-on-click="syncCancelLink()"${busy ? " disabled" : ""}>${esc(t("common-cancel"))}</button></div>`;
  } else {
    const sentence = error || plain(t(phase === "expired" ? "settings-sync-code-expired" : "settings-sync-link-alone-title"));
    card = `<p${error ? ' role="alert"' : ""}>${esc(sentence)}</p>` +
      (!error && phase === "none" ? `<p>${esc(t("settings-sync-link-alone-text"))}</p>` : "") + kitLine +
      `<div class="dialog-footer"><button type="button" class="button accent" id="sync-link-start" data-on-click="syncRetryLink()"${busy ? " disabled" : ""}>` +
      `${esc(t(phase === "none" && !error ? "settings-sync-link-now" : "settings-sync-try-again"))}</button></div>`;
  }
  return `<section class="card" id="sync-linking-card">${card}</section>` + (state.syncLinkKit ? kitForm() : "");
}

OrvaneSettingsPage.addPart("sync", renderLinkingCard);
// The same form under the card that says another computer changed the account's key.
provide("syncKitForm", () => (state.syncLinkKit ? kitForm() : ""));

export const OrvaneSyncJoin = Object.freeze({ renderLinkingCard, phaseOf });

OrvaneActions.register(on);
