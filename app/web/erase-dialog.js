// The erase dialog: every task and key on this computer gone once the
// user types the word, asked for the passcode when the program wants it.
import { ERASE_CONFIRMATION, eraseWordAccepted } from "./kit-rules.js";

// k: the kit screens' shared parts (kit-screens.js), through which this
// part reaches the others when it runs.
export function createEraseDialog(k) {
  const { d, state, doc, esc, t, inChange } = k;

  function renderEraseSettingsRow() {
    return k.sectionHeading("danger") +
      k.row("settings-erase-row", t("settings-erase-title"), t("settings-erase-description"),
        `<button type="button" class="button danger" id="settings-erase-open" data-on-click="openEraseDialog()">${esc(t("settings-erase-open"))}</button>`);
  }

  function eraseHost() {
    let host = doc.getElementById("erase-dialog-host");
    if (!host) {
      host = doc.createElement("div");
      host.setAttribute("id", "erase-dialog-host");
      doc.body.appendChild(host);
    }
    return host;
  }

  function renderEraseDialog() {
    const e = state.eraseDialog;
    if (!e) return;
    const host = eraseHost();
    let inner;
    if (e.done) {
      inner = `<h2 id="erase-title">${esc(t("erase-done-title"))}</h2><p role="status">${esc(t("erase-done-text"))}</p>`;
    } else {
      const off = e.busy ? " disabled" : "";
      const word = d.eraseWord() || ERASE_CONFIRMATION;
      inner = `<form id="erase-form" data-on-submit="event.preventDefault(); submitEraseAll(event)">` +
        `<h2 id="erase-title">${esc(t("erase-title"))}</h2><p>${esc(t("erase-intro"))}</p><ul>` +
        `<li>${esc(t("erase-keys"))}</li><li>${esc(t("erase-restarts"))}</li><li>${esc(t("erase-account-stays"))}</li><li>${esc(t("erase-copies-stay", { os: d.os }))}</li></ul>` +
        `<label for="erase-confirm-input">${esc(t("erase-type-word", { word }))}</label>` +
        `<input id="erase-confirm-input" class="text-box" autocomplete="off" autocapitalize="characters" spellcheck="false" aria-describedby="erase-type-help"` +
        ` data-on-input="typeEraseConfirmation(this.value)" value="${esc(e.typed)}"${e.error ? ' aria-invalid="true"' : ""}${off}>` +
        `<p id="erase-type-help">${esc(t("erase-type-help"))}</p><p id="erase-error" role="alert">${esc(e.error)}</p>` +
        `<div class="modal-actions"><button type="submit" class="button accent danger" id="erase-confirm"${off}>${esc(t(e.busy ? "erase-erasing" : "erase-confirm"))}</button>` +
        `<button type="button" class="button" id="erase-cancel" data-on-click="closeEraseDialog()"${off}>${esc(t("common-cancel"))}</button></div></form>`;
    }
    host.innerHTML = `<div class="modal-backdrop"><div class="modal erase-dialog" role="dialog" aria-modal="true" aria-labelledby="erase-title">${inner}</div></div>`;
    const box = doc.getElementById("erase-confirm-input");
    if (box && !e.busy && typeof box.focus === "function") box.focus();
  }

  // The control that opened the dialog, for the focus when it closes: the
  // dialog is drawn outside the page, so the page's own return misses it.
  let eraseOpener = null;

  function openEraseDialog() {
    if (state.eraseDialog || d.uiLocked()) return;
    eraseOpener = d.focusSnapshot ? d.focusSnapshot() : null;
    state.eraseDialog = { typed: "", error: "", busy: false, done: false };
    renderEraseDialog();
  }

  function closeEraseDialog(force) {
    const e = state.eraseDialog;
    if (!e || (!force && (e.busy || e.done))) return;
    state.eraseDialog = null;
    const host = doc.getElementById("erase-dialog-host");
    if (host) { host.innerHTML = ""; if (host.remove) host.remove(); }
    const opener = eraseOpener;
    eraseOpener = null;
    // The lock closes it with the page going away: nothing to focus then.
    if (!force && d.returnFocus) d.returnFocus(opener);
  }

  function submitEraseAll() {
    const e = state.eraseDialog;
    if (!e || e.busy || e.done) return Promise.resolve();
    const box = doc.getElementById("erase-confirm-input");
    if (box) e.typed = String(box.value);
    if (!eraseWordAccepted(e.typed, d.eraseWord())) {
      e.error = d.errorText("ERASE_NOT_CONFIRMED", t("erase-failed"));
      renderEraseDialog();
      return Promise.resolve();
    }
    e.busy = true;
    e.error = "";
    renderEraseDialog();
    return k.confirmedCall("erase_all_data", { confirm: e.typed }, t("erase-title"), t("erase-confirm")).then(inChange((r) => {
      if (state.eraseDialog !== e) return;
      e.busy = false;
      if (r.done) { e.done = true; d.clearStorage(); }
      renderEraseDialog();
    }), inChange((err) => {
      if (state.eraseDialog !== e) return;
      e.busy = false;
      e.error = d.errorText(err, t("erase-failed"));
      renderEraseDialog();
    }));
  }

  return { renderEraseSettingsRow, renderEraseDialog, openEraseDialog, closeEraseDialog, submitEraseAll };
}
