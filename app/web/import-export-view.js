// The drawing of the Import and backup dialog; its handlers are
// import-export-dialog.js's. Page thread only.
import { OrvaneApp } from "./app.js";
import { OrvaneExportPassphrase as X } from "./export-passphrase.js";
import { OrvaneImportDraft as D } from "./import-draft.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneTheme } from "./theme.js";
import { OrvaneViews } from "./views.js";
import { isolate, plain, t } from "./i18n.js";

const { Fmt, Prefs, state, bridge } = OrvaneApp;
const { esc } = OrvaneViews;
const SHOWN = 5;
const LISTS_SHOWN = 8;
const PROBLEMS_SHOWN = 8;

const bar = (tone, id, inner) => `<div class="info-bar tone-${tone}" id="${id}" role="${tone === "error" ? "alert" : "status"}">${inner}</div>`;
const radio = (name, value, checked, label, caption, handler, disabled) =>
  `<label class="radio-row"><input type="radio" name="${name}" id="${name}-${value}" value="${value}"${checked ? " checked" : ""}${disabled ? " disabled" : ""} ` +
  `data-on-change="${handler}"> <span>${esc(label)}</span>${caption ? `<span class="caption">${esc(caption)}</span>` : ""}</label>`;
const providerName = (id) => (D.IMPORT_SOURCE_IDS.slice(0, 8).includes(id) ? plain(t("import-provider", { provider: id })) : String(id || ""));

function lastImport() {
  const last = Prefs.read("orvane-last-import");
  if (!D.lastImportShown(last, Date.now())) return "";
  const until = new Date(last.at + D.IMPORT_UNDO_MS);
  const when = `${Fmt.weekday ? Fmt.weekday(until, "short") : ""} ${Fmt.time(until)}`.trim();
  return bar("info", "import-last", `${esc(t("import-last", { count: last.count, until: when }))} ` +
    `<button type="button" class="button" id="import-last-undo" data-on-click="undoImport(this.dataset.batch)" data-batch="${esc(last.batchId)}">${esc(t("import-undo"))}</button>`);
}

function result(r) {
  if (r.calendar) return bar("success", "import-result", esc(t("import-calendar-loaded", { count: r.count || 0 })));
  const problems = Array.isArray(r.problems) ? r.problems : [];
  const ok = r.imported_count > 0 && !problems.length;
  const list = problems.length ? `<ul>${problems.slice(0, PROBLEMS_SHOWN).map((p) => `<li>${esc(String(p))}</li>`).join("")}</ul>` : "";
  const undo = r.imported_count > 0 && r.batch_id ? ` <button type="button" class="button" id="import-undo" data-on-click="undoImport(this.dataset.batch)" data-batch="${esc(r.batch_id)}">${esc(t("import-undo"))}</button>` : "";
  return bar(ok ? "success" : "warning", "import-result",
    (r.imported_count > 0 ? "" : `<strong>${esc(t("import-nothing-imported"))}</strong> `) + esc(String(r.message || t("import-imported", { count: r.imported_count || 0 }))) + list + undo);
}

function previewView(d) {
  const p = d.preview;
  if (!p) return "";
  if (p.calendar) {
    return `<section class="import-preview" id="import-preview-box"><h3>${esc(t("import-preview-calendar-label"))}</h3>` +
      `<p id="import-preview-count">${esc(t("import-preview-events", { count: p.events }))}</p><p class="caption">${esc(t("import-preview-calendar-note"))}</p></section>`;
  }
  const fresh = d.sanitize === "fresh_start";
  const counts = [["active", p.active_tasks], ["completed", p.completed_tasks], ["let-go", p.let_go_tasks]]
    .filter(([, n]) => n > 0).map(([k, n]) => plain(t("import-preview-count", { kind: k, count: n })));
  const lists = Array.isArray(p.lists_detected) ? p.lists_detected : [];
  const samples = Array.isArray(p.sample_titles) ? p.sample_titles.slice(0, SHOWN) : [];
  const skipped = Array.isArray(p.skipped_row_reasons) ? p.skipped_row_reasons : [];
  // The program words the skipped rows among its warnings too, in a fixed
  // place (after "no tasks", which comes only when there are none): the
  // skipped rows' own bar tells them once.
  const skippedAt = p.skipped_rows > 0 ? (p.total_tasks > 0 ? 0 : 1) : -1;
  const warnings = (Array.isArray(p.warnings) ? p.warnings : []).filter((_, i) => i !== skippedAt);
  const more = (all) => (all.length > SHOWN ? `<li>${esc(t("common-and-more", { count: all.length - SHOWN }))}</li>` : "");
  return `<section class="import-preview" id="import-preview-box"><h3>${esc(t("import-preview-file-label", { provider: providerName(p.detected_provider) }))}</h3>` +
    `<p id="import-preview-count">${esc(t("import-preview-tasks", { count: p.total_tasks || 0 }))}${counts.length ? ` (${esc(Fmt.list(counts))})` : ""}</p>` +
    (lists.length ? `<p>${esc(t("import-preview-lists", { names: Fmt.list(lists.slice(0, LISTS_SHOWN).map(isolate)), others: Math.max(0, lists.length - LISTS_SHOWN) }))}</p>` : "") +
    (p.overdue_count > 0 ? `<p class="caption">${esc(t("import-preview-overdue", { count: p.overdue_count, fresh: fresh ? "yes" : "no" }))}</p>` : "") +
    (p.collapsed_recurring_duplicates > 0 ? `<p class="caption">${esc(t("import-preview-collapsed", { count: p.collapsed_recurring_duplicates }))}</p>` : "") +
    (samples.length ? `<ul class="import-samples">${samples.map((s) => `<li dir="auto">${esc(String(s))}</li>`).join("")}</ul>` : "") +
    (p.skipped_rows > 0 ? bar("warning", "import-skipped", `${esc(t("import-preview-skipped", { count: p.skipped_rows }))}<ul>${skipped.slice(0, SHOWN).map((r) => `<li>${esc(String(r))}</li>`).join("")}${more(skipped)}</ul>`) : "") +
    (warnings.length ? bar("warning", "import-warnings", `<ul>${warnings.slice(0, SHOWN).map((w) => `<li>${esc(String(w))}</li>`).join("")}${more(warnings)}</ul>`) : "") +
    `</section>`;
}

function orvaneRow(d) {
  if (!bridge.hasIpc) return "";
  const o = d.orvane;
  if (!o) {
    return `<p class="import-orvane">${esc(t("import-orvane-question"))} <button type="button" class="button" id="import-orvane-open" data-on-click="openOrvaneImport()"${d.busy ? " disabled" : ""}>` +
      `${esc(t(d.busy ? "import-orvane-opening" : "import-orvane-open"))}</button></p>`;
  }
  const name = o.fileName || plain(t("import-orvane-export"));
  const status = o.needsPassphrase ? t("import-orvane-needs-passphrase")
    : t("import-orvane-opened", { way: o.openedWith === "passphrase" ? "passphrase" : "kit" }) + (o.exportedAt ? " " + plain(t("import-orvane-opened-saved", { date: Fmt.date(o.exportedAt) })) : "");
  return `<div class="import-orvane" id="import-orvane-row"><p><strong dir="auto">${esc(name)}</strong> ${esc(status)} ` +
    `<button type="button" class="button subtle" id="import-orvane-another" data-on-click="forgetOrvaneImport()">${esc(t("import-orvane-another"))}</button></p>` +
    (o.needsPassphrase ? `<label for="orvane-import-passphrase">${esc(t("export-passphrase"))}</label>` +
      `<span class="password-field"><input type="${OrvaneTheme.passwordType("orvane-import-passphrase")}" id="orvane-import-passphrase" class="text-box" autocomplete="off" spellcheck="false" aria-describedby="orvane-import-passphrase-help">` +
      `${OrvaneTheme.revealButton("orvane-import-passphrase")}</span>` +
      `<p class="caption" id="orvane-import-passphrase-help">${esc(t("import-orvane-passphrase-help"))}</p>` +
      (o.error ? `<p class="field-error" role="alert" id="orvane-import-passphrase-error">${esc(o.error)}</p>` : "") : "") + `</div>`;
}

function importTab(d) {
  const b = d.banner;
  const feedback = (b ? bar(b.severity, "import-banner", (b.title ? `<strong>${esc(b.title)}</strong> ` : "") + esc(b.message || "")) : "") +
    (d.result ? result(d.result) : lastImport());
  if (d.result) return feedback;
  const restoring = Boolean(d.orvane);
  const source = restoring ? "" : `<label for="import-source-select">${esc(t("import-source-label"))}</label><select id="import-source-select" class="fluent-select" data-on-change="setImportSource(this.value)"${d.busy ? " disabled" : ""}>` +
    D.IMPORT_SOURCE_IDS.map((id) => `<option value="${id}"${id === d.source ? " selected" : ""}>${esc(t("import-source", { source: id }))}</option>`).join("") + `</select>`;
  const kept = d.fileName && d.text.length > D.IMPORT_SHOW_LIMIT;
  const inputs = restoring ? "" :
    `<input type="file" id="import-file-input" accept=".csv,.json,.txt,.ics,.md" hidden data-on-change="handleImportFileSelect(event)">` +
    `<button type="button" class="button" id="import-browse" data-on-click="openFilePicker('import-file-input')"${d.busy ? " disabled" : ""}>${esc(t("import-browse"))}</button>` +
    (kept ? `<p id="import-kept-aside">${esc(t("import-kept-aside", { name: d.fileName, size: Fmt.fileSize ? Fmt.fileSize(d.text.length) : String(d.text.length) }))} ` +
      `<button type="button" class="button subtle" id="import-clear" data-on-click="updateImportText('')">${esc(t("import-clear"))}</button></p>`
      : `<label for="import-raw-textarea">${esc(t("import-raw-label"))}</label><textarea id="import-raw-textarea" class="text-box" rows="6" spellcheck="false" dir="auto" data-on-input="updateImportText(this.value)">${esc(d.text)}</textarea>`);
  const dates = D.isCalendar(d) ? "" : `<fieldset><legend>${esc(t("import-dates"))}</legend>` +
    radio("import-dates", "fresh_start", d.sanitize === "fresh_start", plain(t("import-dates-fresh-start")), null, "setImportSanitize(this.value)", d.busy) +
    radio("import-dates", "as_is", d.sanitize === "as_is", plain(t("import-dates-as-is")), null, "setImportSanitize(this.value)", d.busy) + `</fieldset>`;
  return feedback + source + orvaneRow(d) + inputs + dates + previewView(d);
}

function importButtons(d) {
  const off = d.busy ? " disabled" : "";
  const cancel = `<button type="button" class="button" id="import-cancel" data-on-click="closeImportModal()">${esc(t("common-cancel"))}</button>`;
  if (d.result) return `<button type="button" class="button" id="import-close" data-on-click="closeImportModal()">${esc(t("common-close"))}</button>`;
  if (d.orvane && d.orvane.needsPassphrase) return `<button type="button" class="button accent" id="import-unlock" data-on-click="unlockOrvaneImport()"${off}>${esc(t("import-open-file"))}</button>${cancel}`;
  if (d.preview) {
    const count = d.preview.calendar ? d.preview.events : d.preview.total_tasks || 0;
    const label = d.preview.calendar ? t("import-load-busy-blocks", { count }) : t("import-tasks", { count });
    return `<button type="button" class="button accent" id="import-run" data-on-click="executeImportData()"${off || (count ? "" : " disabled")}>${esc(label)}</button>${cancel}`;
  }
  return `<button type="button" class="button accent" id="import-preview" data-on-click="previewImport()"${off}>${esc(t(d.busy ? "import-reading" : "import-preview"))}</button>${cancel}`;
}

function exportTab(x) {
  if (!bridge.hasIpc) return `<p>${esc(t("export-desktop-only"))}</p>`;
  const off = x.busy;
  if (x.confirming) {
    return `<h3 id="export-confirm-title" tabindex="-1">${esc(t("export-confirm-title"))}</h3>` + bar("warning", "export-confirm-warning", esc(t("export-confirm-warning"))) +
      (x.error ? `<p class="field-error" role="alert" id="export-error">${esc(x.error)}</p>` : "") +
      `<div class="dialog-footer"><button type="button" class="button danger" id="export-confirm-save" data-on-click="confirmPlaintextExport()"${off ? " disabled" : ""}>` +
      `${esc(off ? t("export-saving") : t("export-confirm-save", { format: x.format.toUpperCase() === "MARKDOWN" ? "Markdown" : x.format.toUpperCase() }))}</button>` +
      `<button type="button" class="button" id="export-go-back" data-on-click="cancelPlaintextExport()"${off ? " disabled" : ""}>${esc(t("export-go-back"))}</button></div>`;
  }
  const encrypted = x.kind === "encrypted";
  const kind = `<fieldset><legend>${esc(t("export-kind"))}</legend>` +
    radio("export-kind", "encrypted", encrypted, plain(t("export-kind-encrypted")), plain(t("export-kind-encrypted-caption")), "setExportChoice('kind', this.value)", off) +
    radio("export-kind", "plain", !encrypted, plain(t("export-kind-plain")), plain(t("export-kind-plain-caption")), "setExportChoice('kind', this.value)", off) + `</fieldset>`;
  const opens = encrypted ? `<fieldset><legend>${esc(t("export-opens"))}</legend>` +
    radio("export-protection", "recovery_kit", x.protection === "recovery_kit", plain(t("export-opens-kit")), plain(t("export-opens-kit-caption")), "setExportChoice('protection', this.value)", off) +
    radio("export-protection", "passphrase", x.protection === "passphrase", plain(t("export-opens-passphrase")), null, "setExportChoice('protection', this.value)", off) + `</fieldset>` : "";
  const format = encrypted ? "" : `<fieldset><legend>${esc(t("export-format"))}</legend>` +
    [["csv", "CSV"], ["markdown", "Markdown"], ["json", "JSON"]].map(([v, l]) => radio("export-format", v, x.format === v, l, null, "setExportChoice('format', this.value)", off)).join("") +
    `<p class="caption">${esc(t("export-format-caption"))}</p></fieldset>` + bar("warning", "export-not-encrypted", esc(t("export-not-encrypted")));
  const box = (id, label, field) => `<label for="${id}">${esc(t(label))}</label><span class="password-field"><input type="${OrvaneTheme.passwordType(id)}" id="${id}" class="text-box" autocomplete="new-password" spellcheck="false"` +
    `${x.errorField === field ? ' aria-invalid="true"' : ""} data-on-input="typeExportPassphrase('${field}', '')"${off ? " disabled" : ""}>${OrvaneTheme.revealButton(id, off)}</span>`;
  const passphrase = encrypted && x.protection === "passphrase"
    ? box("export-passphrase", "export-passphrase", "passphrase") + box("export-passphrase-again", "export-passphrase-again", "confirm") +
      `<p class="caption">${esc(t("export-passphrase-guidance", { min: X.MIN_CHARS }))}</p>` : "";
  return `<form id="export-form" data-on-submit="saveExport(event)"><p>${esc(t("export-intro"))}</p>${kind}${opens}${format}${passphrase}` +
    (x.error ? `<p class="field-error" role="alert" id="export-error">${esc(x.error)}</p>` : "") +
    (x.saved ? bar("success", "export-saved", esc(t("export-saved", { file: x.saved }))) : "") +
    `<div class="dialog-footer"><button type="submit" class="button accent" id="export-save"${off ? " disabled" : ""}>${esc(off ? t("export-saving") : t(encrypted ? "export-save-encrypted" : "export-continue"))}</button>` +
    `<button type="button" class="button" id="export-close" data-on-click="closeImportModal()">${esc(t("common-close"))}</button></div></form>`;
}

function renderImportModal() {
  const tab = state.importModal;
  if (!tab || !state.importDraft || !state.exportDraft) return "";
  const tabButton = (id, label) => `<button type="button" role="tab" class="segment${tab === id ? " is-selected" : ""}" id="import-tab-${id}" aria-selected="${tab === id}" data-on-click="setImportTab('${id}')">${esc(t(label))}</button>`;
  const d = state.importDraft;
  return `<div class="smoke" data-dialog-layer="1"><div class="dialog import-dialog" role="dialog" aria-modal="true" aria-labelledby="import-title" id="import-dialog" aria-busy="${Boolean(d.busy || state.exportDraft.busy)}">` +
    `<h2 id="import-title">${esc(t("import-title"))}</h2><div role="tablist" class="segmented import-tabs">${tabButton("import", "import-tab")}${tabButton("export", "export-tab")}</div>` +
    (tab === "import" ? `<div role="tabpanel" id="import-panel">${importTab(d)}<div class="dialog-footer">${importButtons(d)}</div></div>`
      : `<div role="tabpanel" id="export-panel">${exportTab(state.exportDraft)}</div>`) + `</div></div>`;
}
OrvaneScreens.addDialog(() => renderImportModal());

export const OrvaneImportExportView = Object.freeze({ render: renderImportModal });
