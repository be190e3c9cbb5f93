// Import and backup on the whole page under a fake program: a file's bytes
// as text (case table), Import previewing first, the last import's undo, and
// export passphrases that live only in their fields: checked, sent once,
// and wiped on every send, failure and close.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { deferred, loadPage, openedPage, Element, plain } = require("./harness.js");

const draftPage = loadPage({ scripts: ["import-draft.js"] }).window;
draftPage.TextDecoder = TextDecoder;
const D = draftPage.OrvaneImportDraft;
const SECRET = "violet ocean kettle";

test("a chosen file's bytes read as UTF-16 by its mark, strict UTF-8, else Windows-1252; calendars are told from to-dos", () => {
  const bytes = (...b) => Uint8Array.from(b);
  const cases = [
    [bytes(0xff, 0xfe, 0x41, 0x00, 0xe9, 0x00), "Aé"],
    [bytes(0xfe, 0xff, 0x00, 0x41, 0x00, 0xe9), "Aé"],
    [bytes(0xef, 0xbb, 0xbf, 0x43, 0x61, 0x66, 0xc3, 0xa9), "Café"],
    [bytes(0x43, 0x61, 0x66, 0xe9), "Café"],
    [bytes(0x4e, 0x61, 0xef, 0x76, 0x65), "Naïve"],
  ];
  for (const [b, want] of cases) assert.equal(D.decodeBytes(b), want, Array.from(b).join(","));
  const ics = "BEGIN:VCALENDAR\nBEGIN:VEVENT\nEND:VEVENT\nBEGIN:VEVENT\nEND:VEVENT\nEND:VCALENDAR";
  const calendars = [
    [{ source: "auto", text: ics }, true],
    [{ source: "auto", text: ics + "\nBEGIN:VTODO\nEND:VTODO" }, false],
    [{ source: "calendar", text: "" }, true],
    [{ source: "csv", text: ics }, false],
  ];
  for (const [d, want] of calendars) assert.equal(D.isCalendar(d), want, JSON.stringify(d).slice(0, 60));
  assert.equal(D.events(ics), 2);
  const hints = [[{ source: "auto", fileName: "Tasks.CSV" }, "csv"], [{ source: "auto", fileName: "b.json" }, "json"], [{ source: "auto", fileName: null }, "auto"], [{ source: "todoist", fileName: "x.csv" }, "todoist"]];
  for (const [d, want] of hints) assert.equal(D.sourceHint(d), want);
  const now = 100 * 3600 * 1000;
  assert.equal(D.lastImportShown({ batchId: "b", count: 2, at: now - 23 * 3600 * 1000 }, now), true);
  assert.equal(D.lastImportShown({ batchId: "b", count: 2, at: now - 25 * 3600 * 1000 }, now), false);
  assert.equal(D.lastImportShown(null, now), false);
});

async function dialog(handlers) {
  const o = await openedPage({ handlers: Object.assign({
    preview_import: () => ({ detected_provider: "csv", total_tasks: 2, active_tasks: 2, completed_tasks: 0, let_go_tasks: 0, lists_detected: ["Home"], sample_titles: ["Milk", "Eggs"], overdue_count: 0, collapsed_recurring_duplicates: 0, skipped_rows: 0, skipped_row_reasons: [], warnings: [] }),
    import_data: () => ({ imported_count: 2, batch_id: "batch-1", message: "Imported 2 tasks.", problems: [] }),
    rollback_import_batch: () => 1,
  }, handlers) });
  const w = o.p.window;
  const field = (id, value) => {
    let el = o.p.document.getElementById(id);
    if (!el) el = o.p.document.body.appendChild(new Element("input", { id }));
    el.value = value;
    return el;
  };
  const keptAnywhere = () => JSON.stringify(o.state) + JSON.stringify(o.p.storage) + o.p.logs.map((l) => l.text).join("\n");
  return Object.assign(o, { w, field, keptAnywhere, draw: () => { w.OrvanePage.drawNow(); return o.app.innerHTML; } });
}

test("Import previews first and stops, then imports, keeps the batch for a day and undoes it, saying what was kept", async () => {
  const { w, clock, state, sent, draw, p } = await dialog({});
  w.openImportModal();
  w.updateImportText("title\nMilk\nEggs");
  await w.executeImportData();
  await clock.advance(20);
  assert.equal(sent("import_data").length, 0, "without a preview, Import only previews");
  assert.deepEqual(plain(sent("preview_import")[0].args), { sourceType: "auto", rawContent: "title\nMilk\nEggs" });
  assert.match(draw(), /Import 2 tasks/);
  await w.executeImportData();
  await clock.advance(20);
  assert.deepEqual(plain(sent("import_data")[0].args), { sourceType: "csv", rawContent: "title\nMilk\nEggs", sanitizeMode: "fresh_start" });
  assert.equal(w.OrvanePrefs.read("orvane-last-import").batchId, "batch-1");
  assert.match(draw(), /id="import-undo"[^>]*data-batch="batch-1"/);
  assert.match(draw(), /data-on-click="undoImport\(this.dataset.batch\)"/);
  await w.undoImport("batch-1");
  await clock.advance(20);
  assert.deepEqual(plain(sent("rollback_import_batch")[0].args), { batchId: "batch-1" });
  assert.match(state.importDraft.banner.message, /One task was removed; one you changed since is kept\./);
  assert.equal(w.OrvanePrefs.read("orvane-last-import"), null, "an undone import is no longer offered");
});

test("a preview whose text or source changed while it was read is read again for what the dialog now holds", async () => {
  const answers = [];
  const { w, clock, state, sent } = await dialog({ preview_import: () => { const d = deferred(); answers.push(d); return d.promise; } });
  const tasks = (n) => ({ detected_provider: "csv", total_tasks: n, active_tasks: n, completed_tasks: 0, let_go_tasks: 0, lists_detected: [], sample_titles: [], overdue_count: 0, collapsed_recurring_duplicates: 0, skipped_rows: 0, skipped_row_reasons: [], warnings: [] });
  w.openImportModal();
  w.updateImportText("title\nMilk");
  // A source chosen with text in the box reads it at once; the text changes, and Preview is pressed, meanwhile.
  const reading = w.setImportSource("csv");
  w.updateImportText("title\nMilk\nEggs");
  await w.previewImport();
  await clock.advance(20);
  answers[0].resolve(tasks(1));
  await clock.advance(20);
  assert.deepEqual(sent("preview_import").map((c) => plain(c.args).rawContent), ["title\nMilk", "title\nMilk\nEggs"]);
  assert.equal(state.importDraft.preview, null, "the first answer is not shown for the new text");
  await clock.advance(20);
  answers[1].reject({ code: "IMPORT_INVALID_JSON", args: { detail: "expected value" } });
  await reading;
  await clock.advance(20);
  assert.equal(state.importDraft.busy, false);
  assert.equal(state.importDraft.banner.severity, "error");
  answers.length = 0;
  w.updateImportText("title\nMilk\nEggs\nTea");
  const again = w.previewImport();
  await clock.advance(20);
  answers[0].resolve(tasks(3));
  await again;
  assert.equal(state.importDraft.preview.total_tasks, 3);
});

test("an export passphrase is checked in its field, sent once, and never kept in the state, storage or log", async () => {
  let answer = () => ({ saved: true, file_name: "orvane-export.orvane" });
  const o = await dialog({ export_encrypted: (a) => answer(a) });
  const { w, clock, state, sent, draw, field, keptAnywhere } = o;
  w.openExportDialog();
  w.setExportChoice("protection", "passphrase");
  const cases = [
    ["aaaaaaaaaaaa", "aaaaaaaaaaaa", /repeats too few characters/, "passphrase"],
    ["eleven char", "eleven char", /has 11 characters/, "passphrase"],
    [SECRET, SECRET + "!", /don(’|&#39;)t match/, "confirm"],
  ];
  for (const [first, again, message, where] of cases) {
    field("export-passphrase", first);
    field("export-passphrase-again", again);
    w.saveExport();
    assert.match(draw(), message, first + " " + String(draw().match(/id="export-error">[^<]*/)));
    assert.equal(state.exportDraft.errorField, where);
  }
  assert.equal(sent("export_encrypted").length, 0, "nothing is sent while the rule refuses");
  field("export-passphrase", SECRET);
  field("export-passphrase-again", SECRET);
  await w.saveExport();
  await clock.advance(20);
  assert.deepEqual(plain(sent("export_encrypted")[0].args), { protection: "passphrase", passphrase: SECRET });
  assert.equal(o.p.document.getElementById("export-passphrase").value, "", "the fields are wiped once sent");
  assert.match(draw(), /Saved “⁨orvane-export.orvane⁩”/);
  answer = () => { throw { code: "FILE_NOT_SAVED", args: {} }; };
  field("export-passphrase", SECRET);
  field("export-passphrase-again", SECRET);
  await w.saveExport();
  await clock.advance(20);
  assert.equal(o.p.document.getElementById("export-passphrase-again").value, "", "a failure leaves no passphrase behind");
  assert.equal(state.exportDraft.errorField, "passphrase");
  field("export-passphrase", SECRET);
  w.closeImportModal();
  assert.equal(o.p.document.getElementById("export-passphrase").value, "", "closing wipes what was typed");
  assert.ok(!keptAnywhere().includes(SECRET), "the passphrase never reached the page's state, storage or log");
});

test("a plain export asks first, and an .orvane file is unlocked with a passphrase read once from its box", async () => {
  const o = await dialog({
    export_plaintext: () => ({ saved: true, file_name: "tasks.csv" }),
    open_orvane_import: () => ({ state: "needs_passphrase", file_name: "backup.orvane" }),
    unlock_orvane_import: () => ({ state: "opened", file_name: "backup.orvane", opened_with: "passphrase", manifest: { exported_at: "2031-03-14T10:00:00Z" },
      preview: { detected_provider: "orvane", total_tasks: 3, active_tasks: 3, completed_tasks: 0, let_go_tasks: 0, lists_detected: [], sample_titles: [], skipped_rows: 0, warnings: [] } }),
    import_orvane_file: () => ({ imported_count: 3, batch_id: "b2", message: "Imported 3 tasks.", problems: [] }),
    cancel_orvane_import: () => null,
  });
  const { w, clock, state, sent, draw, field, keptAnywhere } = o;
  w.openExportDialog();
  w.setExportChoice("kind", "plain");
  w.setExportChoice("format", "markdown");
  w.saveExport();
  assert.equal(sent("export_plaintext").length, 0, "nothing is written before the warning is answered");
  assert.match(draw(), /Save a file that isn’t encrypted\?/);
  await w.confirmPlaintextExport();
  await clock.advance(20);
  assert.deepEqual(plain(sent("export_plaintext")[0].args), { format: "markdown", confirmUnencrypted: true });
  w.setImportTab("import");
  await w.openOrvaneImport();
  assert.match(draw(), /id="orvane-import-passphrase"/);
  field("orvane-import-passphrase", SECRET);
  await w.unlockOrvaneImport();
  await clock.advance(20);
  assert.deepEqual(plain(sent("unlock_orvane_import")[0].args), { passphrase: SECRET });
  assert.equal(state.importDraft.preview.total_tasks, 3);
  await w.executeImportData();
  await clock.advance(20);
  assert.deepEqual(plain(sent("import_orvane_file")[0].args), { sanitizeMode: "fresh_start" });
  assert.ok(!keptAnywhere().includes(SECRET));
});
