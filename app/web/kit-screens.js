// The Recovery Kit flow (kit-flow.js), the nudge until a kit is kept
// (kit-nudge.js), the Privacy & encryption subpage with its recovery rows
// (settings-privacy.js) and the erase dialog (erase-dialog.js), made as one
// controller: `OrvaneKitScreens.create(deps)` builds the page's one; the
// nudge rule, the QR check and the erase word's folding are pure
// (kit-rules.js).
import { OrvaneShared } from "./shared.js";
import { createEraseDialog } from "./erase-dialog.js";
import { createKitFlow } from "./kit-flow.js";
import { createKitNudge } from "./kit-nudge.js";
import { ERASE_CONFIRMATION, dueKitNudges, eraseWordAccepted, safeQr } from "./kit-rules.js";
import { createPrivacySettings } from "./settings-privacy.js";

// deps: state (the page state), invoke, t (plain text), errorText(err,
// fallback), isUiLocked(err), isCode(err, code), escapeHtml, document,
// askPasscode(title, text, label, run), renderSettings(), render(),
// uiLocked(), inProgram, announce(text), longDate(ms), eraseWord() (the UI
// language's word), os, clearStorage(), taskCount(), saveNudges(flags),
// nudgeFlags(), lockSettings() (the app-lock cards' markup), print(),
// setTimeout, clearTimeout, setInterval, focusAddBar().
function create(deps) {
  const d = deps;
  const state = d.state;
  // The kit's flow lives in the page's state: each step writes it inside a change.
  const change = d.change || ((fn) => fn(state));
  const inChange = (fn) => (...a) => change(() => fn(...a));
  const t = d.t;
  change(() => {
    if (!("kitStatus" in state)) state.kitStatus = null;
    if (!("recoveryKit" in state)) state.recoveryKit = null;
    if (!("privacy" in state)) state.privacy = null;
    if (!("eraseDialog" in state)) state.eraseDialog = null;
    if (!("restoreOnRestart" in state)) state.restoreOnRestart = { list: null, choice: "", busy: false, error: "", restarting: false };
  });

  // Runs a sensitive command, asking for the passcode when the program
  // wants it: { done, value } or { done: false } when the prompt closed.
  function confirmedCall(command, args, title, label) {
    return d.invoke(command, args, { quiet: true }).then((value) => ({ done: true, value }), (err) => {
      if (!d.isCode(err, "PASSCODE_NEEDED")) throw err;
      let value;
      return d.askPasscode(title, t("passcode-confirm-text"), label, (passcode) => d.invoke(command, Object.assign({}, args, { passcode }), { quiet: true })
        .then((v) => { value = v; })).then((done) => (done ? { done: true, value } : { done: false }));
    });
  }

  // Each part reaches the others through `k` when it runs, not as it is made.
  const k = { d, state, doc: d.document, esc: d.escapeHtml, t, inChange, confirmedCall };
  Object.assign(k, createKitFlow(k), createKitNudge(k), createPrivacySettings(k), createEraseDialog(k));

  // The app lock engaged: a flow part-way is closed (the code wiped) and
  // resumed with a new code after the unlock.
  function onLock() {
    k.closeForLock();
    k.closeEraseDialog(true);
    k.removeNudge();
    state.kitStatus = null;
    k.forgetPrivacy();
  }

  const handlers = {
    openRecoveryKit: (mode) => k.openRecoveryKit(mode),
    recoveryKitShowCode: () => k.showCode(),
    recoveryKitKeep: () => { const f = state.recoveryKit; if (f && !f.busy && f.groups) { f.step = "keep"; f.error = ""; k.drawKit(); } },
    recoveryKitBack: () => k.back(),
    recoveryKitSave: () => k.save(),
    recoveryKitPrint: () => k.print(),
    recoveryKitToConfirm: () => k.toConfirm(),
    recoveryKitConfirm: () => k.confirm(),
    recoveryKitTyped: (value) => { if (state.recoveryKit) state.recoveryKit.typed = String(value || ""); },
    recoveryKitLater: () => k.later(),
    recoveryKitFinish: () => k.finish(),
    recoveryKitKeydown: (event) => {
      if (!event || event.key !== "Escape" || (OrvaneShared && OrvaneShared.isComposingKey(event))) return;
      if (event.preventDefault) event.preventDefault();
      const f = state.recoveryKit;
      if (f && f.step === "done") k.finish(); else k.later();
    },
    dismissKitNudge: () => k.dismissNudge(true),
    actOnKitNudge: () => k.actOnNudge(),
    openRestoreBackup: () => k.openRestoreBackup(),
    chooseRestoreBackup: (name) => { state.restoreOnRestart.choice = String(name || ""); },
    restoreBackupOnRestart: () => k.restoreOnRestart(),
    openEraseDialog: () => k.openEraseDialog(),
    closeEraseDialog: () => k.closeEraseDialog(false),
    typeEraseConfirmation: (value) => { if (state.eraseDialog) state.eraseDialog.typed = String(value || ""); },
    submitEraseAll: () => k.submitEraseAll(),
    togglePrivacyWhat: () => { state.privacyWhatOpen = !state.privacyWhatOpen; },
    togglePrivacyTech: () => { state.privacyTechOpen = !state.privacyTechOpen; },
  };

  for (const name of Object.keys(handlers)) handlers[name] = inChange(handlers[name]);
  return {
    handlers, checkRecoveryKit: inChange(k.checkRecoveryKit), closeRecoveryKit: inChange(k.closeRecoveryKit), onLock: inChange(onLock),
    drawNudge: k.drawNudge, removeNudge: k.removeNudge, syncKitNudge: k.syncKitNudge, renderPrivacySection: k.renderPrivacySection,
    renderYourDataSection: k.renderYourDataSection, renderRecoveryKitSettingsRow: k.renderRecoveryKitSettingsRow,
    renderEraseSettingsRow: k.renderEraseSettingsRow, renderEraseDialog: k.renderEraseDialog, loadPrivacyStatus: k.loadPrivacyStatus,
    forgetPrivacy: inChange(k.forgetPrivacy), confirmedCall,
  };
}

export const OrvaneKitScreens = Object.freeze({ create, dueKitNudges, safeQr, eraseWordAccepted, ERASE_CONFIRMATION });
