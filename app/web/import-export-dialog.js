// Import and backup: the Import tab reads another app's export (a file or
// pasted text), previews it and imports it in one go, undoably for a day,
// and restores the program's own export file; the Export tab saves
// everything as an encrypted file, or a plain one after a warning. The
// program reads and writes the files. A passphrase lives only in its field:
// it is read once when sent, and the fields are emptied on every send, on
// a failure and on closing; the dialog's state holds none. Page thread only.
import { OrvaneApp } from "./app.js";
import { OrvaneActions } from "./actions.js";
import { OrvaneClock } from "./clock.js";
import { OrvaneExportPassphrase as X } from "./export-passphrase.js";
import { OrvaneImportDraft as D } from "./import-draft.js";
import { OrvaneRender } from "./render.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneTheme } from "./theme.js";
import { OrvaneViews } from "./views.js";
import { afterDraw } from "./store.js";
import { plain, t } from "./i18n.js";

const on = {};
const { I18n, Fmt, B, Prefs, state, change, invokeBackend, loader, bridge } = OrvaneApp;
const { esc } = OrvaneViews;
const render = () => OrvaneRender.redraw();
const PASS = "export-passphrase";
const AGAIN = "export-passphrase-again";
const ORVANE_PASS = "orvane-import-passphrase";
const FILE_INPUT = "import-file-input";
const errText = (err) => plain(I18n.errorText(err));

const freshImport = () => ({ text: "", fileName: null, source: "auto", sanitize: "fresh_start", preview: null, busy: false, banner: null, result: null, orvane: null });
const freshExport = () => ({ kind: "encrypted", protection: "recovery_kit", format: "csv", confirming: false, busy: false, error: null, errorField: "", saved: null });

function emptyFields(...ids) { for (const id of ids) { const el = document.getElementById(id); if (el) el.value = ""; } }
const readField = (id) => { const el = document.getElementById(id); return el ? String(el.value) : ""; };
const focus = (id) => afterDraw(() => { const el = document.getElementById(id); if (el) el.focus(); });

function open(tab) {
  change((s) => {
    s.importModal = tab;
    if (!s.importDraft || !s.importDraft.busy) s.importDraft = freshImport();
    if (!s.exportDraft || !s.exportDraft.busy) s.exportDraft = freshExport();
  });
  render();
}
on.openImportModal = () => open("import");
on.openExportDialog = () => open("export");
on.setImportTab = function (tab) {
  if (tab !== "import" && tab !== "export") return;
  change((s) => { s.importModal = tab; });
  render();
};
on.closeImportModal = function () {
  emptyFields(PASS, AGAIN, ORVANE_PASS);
  OrvaneTheme.forgetReveals(PASS, AGAIN, ORVANE_PASS);
  const d = state.importDraft;
  if (d && d.orvane && !d.busy) invokeBackend("cancel_orvane_import", {}, { quiet: true }).catch(() => undefined);
  change((s) => {
    s.importModal = null;
    if (s.importDraft && !s.importDraft.busy) s.importDraft = null;
    if (s.exportDraft && !s.exportDraft.busy) s.exportDraft = null;
  });
  render();
};

// --- import -----------------------------------------------------------------------------

const draft = () => state.importDraft;
const edit = (fn) => change(() => fn(state.importDraft));
const banner = (severity, title, message) => ({ severity, title: title ? plain(title) : null, message: message ? plain(message) : null });

on.handleImportFileSelect = async function (event) {
  const input = event && event.target;
  const file = input && input.files && input.files[0];
  if (input) input.value = "";
  if (!file || !draft()) return;
  if (/\.orvane$/i.test(file.name)) { edit((d) => { d.banner = banner("info", null, t("import-orvane-use-open")); }); render(); return; }
  try {
    const text = D.decodeBytes(new Uint8Array(await file.arrayBuffer()));
    edit((d) => {
      d.text = text; d.fileName = file.name; d.preview = null; d.banner = null; d.result = null;
      if (/\.ics$/i.test(file.name) && d.source === "auto" && D.isCalendarText(text)) d.source = "calendar";
    });
    render();
    return on.previewImport();
  } catch (err) {
    edit((d) => { d.banner = banner("error", null, t("import-open-failed", { error: String(err && err.message || err) })); });
    render();
    return undefined;
  }
};

on.updateImportText = function (value) {
  const d = draft();
  if (!d) return;
  const redraw = Boolean(d.preview || d.banner || d.fileName);
  edit((x) => { x.text = String(value); if (redraw) { x.preview = null; x.banner = null; x.fileName = null; } });
  if (redraw) render();
};

on.setImportSource = function (value) {
  if (!draft() || !D.IMPORT_SOURCE_IDS.includes(value)) return undefined;
  edit((d) => { d.source = value; d.preview = null; d.banner = null; });
  render();
  return draft().text.trim() ? on.previewImport() : undefined;
};
on.setImportSanitize = function (value) {
  if (!draft() || (value !== "fresh_start" && value !== "as_is")) return;
  edit((d) => { d.sanitize = value; });
  render();
};

on.previewImport = async function () {
  const d = draft();
  if (!d || d.busy) return;
  if (!d.text.trim()) { edit((x) => { x.banner = banner("warning", null, t(x.fileName ? "import-file-empty" : "import-nothing-chosen")); }); render(); return; }
  const notTasks = d.source === "auto" || d.source === "calendar" ? D.notTasks(d.text, d.fileName) : null;
  if (notTasks) { edit((x) => { x.preview = null; x.banner = banner("error", null, t("import-not-tasks", { kind: notTasks })); }); render(); return; }
  if (D.isCalendar(d)) { edit((x) => { x.preview = { calendar: true, events: D.events(x.text) }; }); render(); return; }
  edit((x) => { x.busy = true; x.banner = null; });
  render();
  const asked = { text: d.text, source: d.source };
  const stale = () => !draft() || draft().text !== asked.text || draft().source !== asked.source;
  try {
    const preview = await invokeBackend("preview_import", { sourceType: D.sourceHint(d), rawContent: d.text.trim() }, { quiet: true });
    // Text or source changed while this was read: its answer is not for what is shown now.
    if (stale()) return again();
    edit((x) => {
      x.busy = false;
      x.preview = preview && typeof preview === "object" ? preview : null;
      if (!x.preview || !x.preview.total_tasks) x.banner = banner("warning", t("import-no-tasks-title"), t("import-no-tasks"));
    });
  } catch (err) {
    if (stale()) return again();
    edit((x) => { x.busy = false; x.preview = null; x.banner = banner("error", null, t("import-read-failed", { error: errText(err) })); });
  }
  render();
};

function again() {
  if (!draft()) return undefined;
  edit((x) => { x.busy = false; });
  render();
  return draft().text.trim() ? on.previewImport() : undefined;
}

on.executeImportData = async function () {
  const d = draft();
  if (!d || d.busy) return;
  // Without a preview the import previews first and stops there.
  if (!d.preview) { if (!d.orvane) await on.previewImport(); return; }
  edit((x) => { x.busy = true; x.banner = null; });
  render();
  try {
    let result;
    if (d.preview.calendar) {
      const count = await invokeBackend("import_calendar_ics", { rawIcs: d.text }, { quiet: true });
      result = { calendar: true, count: Number(count) || 0 };
    } else if (d.orvane) {
      result = await invokeBackend("import_orvane_file", { sanitizeMode: d.sanitize }, { quiet: true });
    } else {
      result = await invokeBackend("import_data", { sourceType: d.preview.detected_provider || D.sourceHint(d), rawContent: d.text.trim(), sanitizeMode: d.sanitize }, { quiet: true });
    }
    if (result && result.batch_id && result.imported_count > 0) Prefs.write("orvane-last-import", { batchId: String(result.batch_id), count: result.imported_count, at: OrvaneClock.now() });
    edit((x) => { x.busy = false; x.result = result || {}; x.text = ""; x.fileName = null; x.preview = null; x.orvane = null; });
    render();
    await loader.syncFromBackend();
  } catch (err) {
    edit((x) => { x.busy = false; x.banner = banner("error", null, t("import-failed", { error: errText(err) })); });
    render();
  }
};

on.undoImport = async function (batchId) {
  const d = draft();
  if (!d || d.busy || !batchId) return;
  const last = Prefs.read("orvane-last-import");
  const imported = d.result && d.result.batch_id === batchId ? d.result.imported_count : last && last.batchId === batchId ? last.count : null;
  edit((x) => { x.busy = true; });
  render();
  try {
    const removed = Number(await invokeBackend("rollback_import_batch", { batchId: String(batchId) }, { quiet: true })) || 0;
    if (last && last.batchId === batchId) Prefs.write("orvane-last-import", null);
    const kept = imported !== null && removed < imported;
    edit((x) => {
      x.busy = false; x.result = null;
      x.banner = banner("success", t("import-undone"), kept ? t("import-undone-kept", { removed, kept: imported - removed }) : t("import-undone-removed", { count: removed }));
    });
    render();
    await loader.syncFromBackend();
  } catch (err) {
    edit((x) => { x.busy = false; x.banner = banner("error", null, t("import-undo-failed", { error: errText(err) })); });
    render();
  }
};

function applyOrvaneStep(step) {
  if (!step || step.state === "canceled") return;
  edit((x) => {
    x.text = ""; x.fileName = null; x.result = null; x.banner = null; x.source = "auto";
    if (step.state === "needs_passphrase") { x.orvane = { fileName: step.file_name || null, needsPassphrase: true, error: null }; x.preview = null; return; }
    x.orvane = { fileName: step.file_name || null, openedWith: step.opened_with || null, exportedAt: step.manifest && step.manifest.exported_at || null };
    x.preview = step.preview && typeof step.preview === "object" ? step.preview : null;
  });
  if (step.state === "needs_passphrase") focus(ORVANE_PASS);
}

on.openOrvaneImport = async function () {
  const d = draft();
  if (!d || d.busy) return;
  edit((x) => { x.busy = true; });
  render();
  try {
    const step = await invokeBackend("open_orvane_import", {}, { quiet: true });
    edit((x) => { x.busy = false; });
    applyOrvaneStep(step);
  } catch (err) {
    edit((x) => { x.busy = false; x.banner = banner("error", null, t("import-open-failed", { error: errText(err) })); });
  }
  render();
};
on.unlockOrvaneImport = async function () {
  const d = draft();
  if (!d || d.busy || !d.orvane || !d.orvane.needsPassphrase) return;
  const passphrase = readField(ORVANE_PASS);
  emptyFields(ORVANE_PASS);
  if (!passphrase.trim()) { edit((x) => { x.orvane.error = plain(t("export-open-passphrase-guidance")); }); render(); focus(ORVANE_PASS); return; }
  edit((x) => { x.busy = true; x.orvane.error = null; });
  render();
  try {
    const step = await invokeBackend("unlock_orvane_import", { passphrase }, { quiet: true });
    edit((x) => { x.busy = false; });
    applyOrvaneStep(step);
  } catch (err) {
    edit((x) => { x.busy = false; if (x.orvane) x.orvane.error = errText(err); });
    focus(ORVANE_PASS);
  }
  render();
};
on.forgetOrvaneImport = function () {
  if (!draft() || draft().busy) return;
  emptyFields(ORVANE_PASS);
  invokeBackend("cancel_orvane_import", {}, { quiet: true }).catch(() => undefined);
  edit((x) => { x.orvane = null; x.preview = null; x.banner = null; });
  render();
};

// --- export -----------------------------------------------------------------------------

const xdraft = () => state.exportDraft;
const xedit = (fn) => change(() => fn(state.exportDraft));
const CHOICES = { kind: ["encrypted", "plain"], protection: ["recovery_kit", "passphrase"], format: ["csv", "markdown", "json"] };

on.setExportChoice = function (field, value) {
  const x = xdraft();
  if (!x || x.busy || !CHOICES[field] || !CHOICES[field].includes(value)) return;
  xedit((d) => { d[field] = value; d.error = null; d.errorField = ""; d.saved = null; });
  render();
};
// Typing keeps nothing: the field holds the passphrase until it is sent.
on.typeExportPassphrase = function () {
  const x = xdraft();
  if (x && (x.error || x.saved)) { xedit((d) => { d.error = null; d.errorField = ""; d.saved = null; }); render(); }
};

function passphraseError() {
  const first = readField(PASS);
  const problem = X.passphraseProblem(first);
  if (problem) {
    const reason = plain(t("export-passphrase-problem", { problem: problem.problem, chars: problem.chars || 0, min: X.MIN_CHARS }));
    return { field: "passphrase", text: reason + " " + plain(t("export-passphrase-guidance", { min: X.MIN_CHARS })) };
  }
  if (readField(AGAIN) !== first) return { field: "confirm", text: plain(t("export-passphrase-mismatch")) };
  return null;
}

async function runExport(command, args) {
  const x = xdraft();
  const usesPassphrase = command === "export_encrypted" && args.passphrase !== null;
  xedit((d) => { d.busy = true; d.error = null; d.errorField = ""; d.saved = null; });
  render();
  let answer = null;
  let failure = null;
  try {
    answer = await invokeBackend(command, args, { quiet: true });
  } catch (err) {
    if (B.isCode(err, "PASSCODE_NEEDED") && typeof window.askPasscode === "function") {
      let again = null;
      const asked = await window.askPasscode(plain(t("export-locked-title")), plain(t("export-locked-text")), plain(t("export-tab")),
        (passcode) => invokeBackend(command, Object.assign({}, args, { passcode }), { quiet: true }).then((a) => { again = a; return a; }));
      if (again) answer = again; else failure = asked === false ? plain(t("export-locked-not-saved")) : null;
    } else failure = errText(err);
  }
  const closed = state.importModal === null;
  if (closed && state.exportDraft === x) change((s) => { s.exportDraft = null; });
  if (!state.exportDraft || state.exportDraft !== x) return;
  xedit((d) => {
    d.busy = false;
    if (failure) { d.error = failure; d.errorField = usesPassphrase ? "passphrase" : ""; return; }
    if (answer && answer.saved) { d.saved = answer.file_name || plain(t("file-name-unknown")); d.confirming = false; }
  });
  focus(failure && usesPassphrase ? PASS : "export-save");
  render();
}

on.saveExport = function (event) {
  if (event && event.preventDefault) event.preventDefault();
  const x = xdraft();
  if (!x || x.busy) return undefined;
  if (x.kind === "plain") { xedit((d) => { d.confirming = true; d.error = null; }); render(); focus("export-confirm-title"); return undefined; }
  if (x.protection === "passphrase") {
    const wrong = passphraseError();
    if (wrong) {
      xedit((d) => { d.error = wrong.text; d.errorField = wrong.field; });
      render();
      focus(wrong.field === "passphrase" ? PASS : AGAIN);
      return undefined;
    }
  }
  const passphrase = x.protection === "passphrase" ? readField(PASS) : null;
  emptyFields(PASS, AGAIN);
  return runExport("export_encrypted", { protection: x.protection, passphrase });
};
on.confirmPlaintextExport = function () {
  const x = xdraft();
  if (!x || x.busy || !x.confirming) return undefined;
  return runExport("export_plaintext", { format: x.format, confirmUnencrypted: true });
};
on.cancelPlaintextExport = function () {
  if (!xdraft() || xdraft().busy) return;
  xedit((d) => { d.confirming = false; });
  render();
};

export const OrvaneImportExport = Object.freeze({ freshImport, freshExport });
OrvaneActions.register(on);
