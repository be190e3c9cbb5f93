// The main window's approval of a new computer that asks for the account's
// tasks: each `sync-link-request` joins a queue, one dialog at a time asks
// for the eight digits the new computer shows, approves or refuses it. Only
// an approval answered with the text "approved" says the computer is linked;
// any other answer shows the no-answer form and reads the sync status again.
import { OrvaneApp } from "./app.js";
import { OrvaneActions } from "./actions.js";
import { OrvaneBridge as B } from "./bridge.js";
import { OrvaneRender } from "./render.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneSyncHeard } from "./sync-heard.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneViews } from "./views.js";
import { OrvaneLinkPrompt } from "./link-request-prompt.js";
import { I18n, plain, t } from "./i18n.js";

const on = {};
const { state, change, invokeBackend, run, bridge } = OrvaneApp;
const { esc } = OrvaneViews;
const render = () => OrvaneRender.redraw();
const LINKED_MS = 1200;
const queue = [];

const isLockRefusal = (err) => B.isLockedError(err);
const failureText = (err) => plain(I18n.errorText(err, plain(t("settings-sync-link-failed"))));
const setStatus = (status, mark) => OrvaneSyncHeard.answer(status, mark);

function dialogOf(request) {
  return { requestId: request.request_id, name: typeof request.new_device_name === "string" ? request.new_device_name : "",
    code: "", busy: "", ended: null, error: null, mismatch: false, linked: false };
}

function showNextSyncLinkRequest() {
  if (state.syncLinkDialog || !queue.length || bridge.uiLocked || !run.vaultUnlocked) return;
  const next = queue.shift();
  change((s) => { s.syncLinkDialog = dialogOf(next); });
  render();
}

function offerSyncLinkRequest(p) {
  if (!p || typeof p.request_id !== "string" || !p.request_id) return;
  const d = state.syncLinkDialog;
  if ("ended" in p) {
    const at = queue.findIndex((q) => q.request_id === p.request_id);
    if (at >= 0) queue.splice(at, 1);
    if (!d || d.requestId !== p.request_id || d.busy) return;
    if (p.ended === "expired") change(() => { d.ended = "expired"; d.code = ""; });
    else if (!d.linked) change((s) => { s.syncLinkDialog = null; });
    render();
    showNextSyncLinkRequest();
    return;
  }
  if ((d && d.requestId === p.request_id) || queue.some((q) => q.request_id === p.request_id)) return;
  // After a mismatch the same computer's next request takes the refused one's place.
  if (d && d.mismatch && !d.busy && d.name === (p.new_device_name || "")) {
    change(() => { d.requestId = p.request_id; d.ended = null; });
    render();
    return;
  }
  queue.push(p);
  showNextSyncLinkRequest();
}

function focusCode() {
  OrvaneApp.afterDraw(() => { const f = document.getElementById("sync-link-code"); if (f) f.focus(); });
}

on.syncLinkTypeCode = function (field) {
  const d = state.syncLinkDialog;
  if (!d || d.busy) return;
  const before = Math.min(8, String(field.value).slice(0, field.selectionStart || 0).replace(/[^0-9]/g, "").length);
  d.code = OrvaneLinkPrompt.digitsOf(field.value);
  const grouped = d.code.length > 4 ? d.code.slice(0, 4) + " " + d.code.slice(4) : d.code;
  if (field.value !== grouped) {
    field.value = grouped;
    const caret = before + (before > 4 ? 1 : 0);
    field.setSelectionRange(caret, caret);
  }
  const button = document.getElementById("sync-link-approve");
  if (button) button.disabled = d.code.length !== 8 || !d.requestId;
};

// The command, with the passcode asked for when the program wants it:
// { done, value } or { done: false } when the prompt closed.
function confirmedCall(command, args, title, label) {
  return invokeBackend(command, args, { quiet: true }).then((value) => ({ done: true, value }), (err) => {
    if (!B.isCode(err, "PASSCODE_NEEDED") || typeof window.askPasscode !== "function") throw err;
    let value;
    return Promise.resolve(window.askPasscode(title, plain(t("passcode-confirm-text")), label, (passcode) =>
      invokeBackend(command, Object.assign({}, args, { passcode }), { quiet: true }).then((v) => { value = v; })))
      .then((done) => (done ? { done: true, value } : { done: false }));
  });
}

on.syncLinkApprove = function () {
  const d = state.syncLinkDialog;
  if (!d || d.busy || d.ended || d.linked || !d.requestId) return undefined;
  if (d.code.length !== 8) { focusCode(); return undefined; }
  change(() => { d.busy = "approve"; d.error = null; });
  render();
  // The passcode prompt shows it as its heading: the name stays isolated.
  const title = t("settings-sync-link-title", { name: d.name });
  const mark = OrvaneSyncHeard.mark();
  return confirmedCall("link_approve", { requestId: d.requestId, code: d.code }, title, plain(t("settings-sync-link-approve")))
    .then((r) => {
      change(() => { d.busy = ""; });
      if (!r.done) { render(); focusCode(); return; }
      const answer = r.value && typeof r.value === "object" ? r.value : {};
      setStatus(answer.status, mark);
      const outcome = typeof answer.outcome === "string" ? answer.outcome : null;
      if (outcome === "approved") {
        change(() => { d.linked = true; d.code = ""; });
        render();
        window.setTimeout(() => {
          if (state.syncLinkDialog === d) change((s) => { s.syncLinkDialog = null; });
          render();
          OrvaneToast.showToast(t("settings-sync-link-linked", { name: d.name }));
          showNextSyncLinkRequest();
        }, LINKED_MS);
        return;
      }
      if (outcome === "code_mismatch") {
        change(() => { d.code = ""; d.mismatch = true; d.requestId = null; d.error = plain(t("settings-sync-link-code-mismatch")); });
        render();
        focusCode();
        return;
      }
      change(() => { d.ended = "no_answer"; d.code = ""; });
      render();
      // Nothing confirmed the link: the status says where sync stands.
      if (outcome !== "no_answer") {
        const read = OrvaneSyncHeard.mark();
        invokeBackend("sync_status", {}, { quiet: true }).then((status) => setStatus(status, read), () => undefined);
      }
    }, (err) => {
      change(() => { d.busy = ""; if (!isLockRefusal(err)) d.error = failureText(err); });
      render();
      focusCode();
    });
};

function closeDialog() {
  change((s) => { s.syncLinkDialog = null; });
  render();
  showNextSyncLinkRequest();
}

on.syncLinkRefuse = function () {
  const d = state.syncLinkDialog;
  if (!d || d.busy || d.ended || d.linked) return undefined;
  if (!d.requestId) { closeDialog(); return undefined; }
  change(() => { d.busy = "refuse"; d.error = null; });
  render();
  const mark = OrvaneSyncHeard.mark();
  return invokeBackend("link_refuse", { requestId: d.requestId }, { quiet: true }).then((status) => {
    setStatus(status, mark);
    if (state.syncLinkDialog === d) closeDialog();
  }, (err) => {
    change(() => { d.busy = ""; if (!isLockRefusal(err)) d.error = failureText(err); });
    render();
    OrvaneApp.afterDraw(() => { const b = document.getElementById("sync-link-refuse"); if (b) b.focus(); });
  });
};

on.syncLinkClose = function () {
  const d = state.syncLinkDialog;
  if (!d || d.busy) return;
  if (d.ended || !d.requestId) closeDialog();
  else on.syncLinkRefuse();
};

function renderSyncLinkDialog() {
  const d = state.syncLinkDialog;
  if (!d) {
    // A request that waited behind the lock shows once the page draws unlocked.
    if (queue.length && !bridge.uiLocked && run.vaultUnlocked) window.setTimeout(showNextSyncLinkRequest, 0);
    return "";
  }
  const args = { name: d.name };
  let body;
  let footer;
  if (d.linked) {
    body = `<p role="status" id="sync-link-linked"><span aria-hidden="true">✓</span> ${esc(t("settings-sync-link-linked", args))}</p>`;
    footer = "";
  } else if (d.ended) {
    body = `<p role="status" id="sync-link-ended">${esc(t(d.ended === "expired" ? "settings-sync-link-expired" : "settings-sync-link-no-answer"))}</p>`;
    footer = `<button type="button" class="button accent" id="sync-link-close" data-on-click="syncLinkClose()">${esc(t("common-close"))}</button>`;
  } else {
    const approving = d.busy === "approve";
    const grouped = d.code.length > 4 ? d.code.slice(0, 4) + " " + d.code.slice(4) : d.code;
    body = `<p id="sync-link-hint"${approving ? ' role="status"' : ""}>${esc(t(approving ? "settings-sync-link-checking" : "settings-sync-link-hint", args))}</p>` +
      `<input id="sync-link-code" class="text-box" type="text" inputmode="numeric" autocomplete="one-time-code" maxlength="9" dir="ltr" ` +
      `spellcheck="false" aria-label="${esc(plain(t("settings-sync-link-code-label")))}" aria-describedby="sync-link-hint${d.error ? " sync-link-error" : ""}"` +
      `${d.error ? ' aria-invalid="true"' : ""} value="${esc(grouped)}"${d.busy ? " disabled" : ""} data-on-input="syncLinkTypeCode(this)">` +
      (d.error ? `<p class="tag tag-error" role="alert" id="sync-link-error">${esc(d.error)}</p>` : "");
    footer = approving
      ? `<div class="progress-bar indeterminate" role="progressbar" aria-labelledby="sync-link-hint"></div>`
      : `<button type="button" class="button accent" id="sync-link-approve" data-on-click="syncLinkApprove()"` +
        `${d.busy || d.code.length !== 8 || !d.requestId ? " disabled" : ""}>${esc(t("settings-sync-link-approve"))}</button>` +
        `<button type="button" class="button" id="sync-link-refuse" data-on-click="syncLinkRefuse()"${d.busy ? " disabled" : ""}>` +
        `${esc(t("settings-sync-link-refuse"))}</button>`;
  }
  return `<div class="smoke" data-dialog-layer="1"><div class="dialog" role="dialog" aria-modal="true" aria-labelledby="sync-link-title" id="sync-link-dialog">` +
    `<h2 id="sync-link-title">${esc(t("settings-sync-link-title", args))}</h2>${body}` +
    (footer ? `<div class="dialog-footer">${footer}</div>` : "") + `</div></div>`;
}

OrvaneScreens.addDialog(() => renderSyncLinkDialog());
bridge.onEvent("sync-link-request", (payload) => offerSyncLinkRequest(payload));

export const OrvaneSyncLink = Object.freeze({ offerSyncLinkRequest, showNextSyncLinkRequest, renderSyncLinkDialog });

OrvaneActions.register(on);
