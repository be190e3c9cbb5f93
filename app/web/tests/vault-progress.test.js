// The card of long vault work on the start-up screen: quick work never
// shows it, long work draws it once and then only changes its texts, and
// an update numbers its parts after the backup.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, FakeClock, appScripts } = require("./harness.js");
const { makeDocument } = require("./markup-dom.js");


async function page(status, handlers) {
  const clock = new FakeClock();
  const p = loadPage({ scripts: appScripts(), clock, handlers: Object.assign({ app_ready: () => null, vault_status: () => status() }, handlers) });
  // The start-up screen is drawn as markup text; this document reads it by id.
  const doc = makeDocument();
  doc.body.dataset = {};
  doc.documentElement = p.document.documentElement;
  doc.querySelector = () => null;
  doc.body.appendChild(doc.createElement("div")).setAttribute("id", "app");
  p.window.document = doc;
  await p.window.I18n.ready;
  await clock.advance(10);
  return { p, clock, doc };
}

const report = (fields) => Object.assign({ phase: "encrypting", step: 1, steps: 1, percent: 10, label: "" }, fields);

test("work that ends within 600 ms never shows the card", async () => {
  let status = { state: "opening" };
  const { p, clock, doc } = await page(() => status);
  p.emit("vault-progress", report({}));
  await clock.advance(400);
  status = { state: "needs_recovery", cause: "device_key_missing", accepts_recovery_code: true };
  p.emit("vault-state", status);
  await clock.advance(2000);
  assert.equal(doc.getElementById("vault-progress"), null);
  assert.ok(doc.getElementById("vault-code-input"), "the screen the work ended on shows");
});

test("long work draws the card once, then changes only its texts, and a report's numbers are read safely", async () => {
  const { p, clock, doc } = await page(() => ({ state: "opening" }));
  p.emit("vault-progress", report({ phase: "moving", percent: 12.4 }));
  await clock.advance(599);
  assert.equal(doc.getElementById("vault-progress"), null);
  await clock.advance(1);
  const title = doc.getElementById("vault-progress-title");
  assert.equal(title.textContent, "Protecting your tasks");
  assert.equal(doc.activeElement, title, "the title takes the focus when the card first shows");
  assert.equal(doc.getElementById("vault-progress-bar").getAttribute("aria-valuenow"), "12");
  const minimize = doc.getElementById("vault-minimize");
  minimize.focus();
  p.emit("vault-progress", report({ phase: "verifying", step: 9, steps: 3, percent: "lots", label: "Checking" }));
  await clock.advance(2000);
  assert.equal(doc.getElementById("vault-minimize"), minimize, "the card is not drawn again");
  assert.equal(doc.activeElement, minimize);
  assert.equal(doc.getElementById("vault-progress-status").textContent, "Step 3 of 3 · Checking");
  assert.equal(doc.getElementById("vault-progress-bar").getAttribute("aria-valuenow"), null, "no percent: the bar runs on");
  p.emit("vault-progress", report({ phase: "melting" }));
  assert.equal(doc.getElementById("vault-progress-status").textContent, "Step 3 of 3 · Checking", "an unknown phase is ignored");
  p.window.minimizeOrvane();
  await clock.advance(0);
  assert.deepEqual(p.calls.filter((c) => c.cmd.startsWith("plugin:window")).map((c) => c.cmd), ["plugin:window|minimize"],
    "Minimize asks the program to minimise the window");
});

test("an update with a backup and two more parts counts its second step as part 1 of 2", async () => {
  const { p, clock, doc } = await page(() => ({ state: "opening" }));
  p.emit("vault-progress", report({ phase: "backing_up", step: 1, steps: 3, label: "Backup" }));
  await clock.advance(700);
  assert.equal(doc.getElementById("vault-progress-status").textContent, "Step 1 of 3 · Backup");
  p.emit("vault-progress", report({ phase: "upgrading", step: 2, steps: 3, label: "Tasks" }));
  assert.equal(doc.getElementById("vault-progress-title").textContent, "Updating your tasks");
  assert.equal(doc.getElementById("vault-progress-status").textContent, "Step 2 of 3 · Tasks (part 1 of 2)");
});

test("a recovery action's long work stands in for its screen, which comes back with the error when the action fails", async () => {
  let fail;
  const screen = { state: "needs_recovery", cause: "database_missing", can_restore_backup: true };
  const { p, clock, doc } = await page(() => screen, {
    restore_from_backup: () => new Promise((resolve, reject) => { fail = reject; }),
    list_restorable_backups: () => [],
  });
  p.emit("vault-progress", report({ phase: "restoring" }));
  await clock.advance(700);
  assert.equal(doc.getElementById("vault-progress"), null, "no work runs on a screen that is only shown");
  p.window.restoreVaultBackup();
  p.emit("vault-progress", report({ phase: "restoring", label: "Copying" }));
  await clock.advance(700);
  assert.equal(doc.getElementById("vault-progress-title").textContent, "Restoring your tasks");
  fail('{"code":"NOT_AVAILABLE","args":{}}');
  await clock.advance(10);
  assert.equal(doc.getElementById("vault-progress"), null);
  assert.ok(doc.getElementById("vault-error").textContent.length > 0);
});
