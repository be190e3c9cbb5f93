// The recovery screen while the vault cannot open the tasks: the title and
// guide each cause gets (case table), the Recovery Kit code with its live
// check, a wrong code that keeps its screen, and the backups to restore.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, FakeClock, appScripts, plain } = require("./harness.js");
const { makeDocument } = require("./markup-dom.js");

// A code the program made; the page accepts it in any case, spaced or not.
const CODE = "RY53-W7NW-MPGF-7HB3-SEAN-KWHC-KG6S";

async function screenOf(status, handlers) {
  const clock = new FakeClock();
  const p = loadPage({ scripts: appScripts(), clock, handlers: Object.assign({ app_ready: () => null, vault_status: () => status }, handlers) });
  const doc = makeDocument();
  doc.body.dataset = {};
  doc.documentElement = p.document.documentElement;
  doc.querySelector = () => null;
  doc.body.appendChild(doc.createElement("div")).setAttribute("id", "app");
  p.window.document = doc;
  await p.window.I18n.ready;
  await clock.advance(10);
  const text = (id) => { const el = doc.getElementById(id); return el ? el.textContent : null; };
  const sent = (cmd) => p.calls.filter((c) => c.cmd === cmd).map((c) => plain(c.args));
  const type = (id, value) => {
    const field = doc.getElementById(id);
    field.value = value;
    p.window.onRecoveryCodeInput({ target: field, inputType: "insertText" });
  };
  return { p, clock, doc, text, sent, type };
}

test("each cause has its title, its guide and only the ways out that can help", async () => {
  const cases = [
    [{ state: "needs_recovery", cause: "vault_missing" }, "Orvane’s key file is missing",
      ["A copy of Orvane’s key file, vault.json, may still be around", "in a cloud drive", /Put the copy in \S+com\.orvane\.todo, then choose Try again\./],
      ["vault-retry"], "vault-title"],
    [{ state: "needs_recovery", cause: "wrong_key", onedrive_warning: true }, "Orvane’s key file doesn’t match your tasks",
      ["in the cloud folder this data syncs with"], ["vault-retry"], "vault-title"],
    [{ state: "needs_recovery", cause: "backups_without_key_file", can_start_fresh_keep_backups: true }, "The key file for your backups is missing",
      ["Your backups open again with a copy", "No copy? Start fresh"], ["vault-retry", "vault-start-fresh"], "vault-title"],
    [{ state: "needs_recovery", cause: "device_unavailable", accepts_recovery_code: true }, "The key to your tasks didn’t answer",
      ["your Recovery Kit code opens your tasks too"], ["vault-retry", "vault-unlock"], "vault-retry"],
    [{ state: "needs_recovery", cause: "device_key_missing", accepts_recovery_code: true }, "Enter your Recovery Kit code",
      ["Your code is on the Recovery Kit"], ["vault-unlock"], "vault-code-input"],
    [{ state: "needs_recovery", cause: "only_backups_found", accepts_recovery_code: true, can_start_fresh_keep_backups: true },
      "Only backups of your tasks were found", ["Your code is on the Recovery Kit", "No Recovery Kit? Start fresh"],
      ["vault-unlock", "vault-start-fresh"], "vault-code-input"],
    [{ state: "needs_recovery", cause: "denied", accepts_recovery_code: true }, "This account can’t open your tasks",
      ["Sign in as the user who set up Orvane"], ["vault-unlock"], "vault-code-input"],
    [{ state: "needs_recovery", cause: "database_from_newer_version" }, "A newer Orvane saved these tasks",
      ["Install the newest Orvane"], [], "vault-title"],
    [{ state: "failed", cause: "conflict" }, "Two copies of your tasks were found",
      [/Keep the copy you want in \S+com\.orvane\.todo and move/], ["vault-retry"], "vault-title"],
    [{ state: "failed", cause: "platform_not_supported" }, "This system isn’t supported yet", [], [], "vault-title"],
    [{ state: "corrupt", cause: "database_damaged", can_restore_backup: true }, "Your task list is damaged", [], ["vault-restore"], "vault-title"],
    [{ state: "corrupt", cause: "database_damaged" }, "Your task list is damaged", [], ["vault-retry"], "vault-title"],
    [{ state: "needs_recovery", cause: "database_missing", can_start_empty: true, can_reencrypt_leftover: true, leftover_date: "2026-03-04" },
      "Your task list is missing", [], ["vault-leftover", "vault-start-empty"], "vault-title"],
  ];
  const ACTIONS = ["vault-retry", "vault-unlock", "vault-restore", "vault-leftover", "vault-start-empty", "vault-start-fresh"];
  for (const [status, title, guide, actions, focused] of cases) {
    const { doc, text } = await screenOf(status, { list_restorable_backups: () => [] });
    const label = `${status.state}/${status.cause}`;
    assert.equal(text("vault-title"), title, label);
    const said = (text("vault-guide") || "") + (text("vault-copy-places") || "");
    for (const part of guide) assert.ok(part instanceof RegExp ? part.test(said) : said.includes(part), `${label}: ${part} in ${said}`);
    assert.deepEqual(ACTIONS.filter((id) => doc.getElementById(id)), actions, label);
    assert.equal(doc.activeElement && doc.activeElement.id, focused, label);
  }
  const { text } = await screenOf({ state: "needs_recovery", cause: "database_missing", can_reencrypt_leftover: true, leftover_date: "2026-03-04" });
  assert.equal(text("vault-leftover"), "Bring back the copy from March 4, 2026");
});

test("a reason made of messages is said in the page's words, and an unknown one in the program's", async () => {
  const failed = { state: "failed", cause: "disk_full", reason: "English from the program",
    reason_code: { code: "vault-failure", args: { step: { code: "vault-failure-step", args: { step: "save-the-vault" } }, why: { code: "vault-failure-why-disk-full", args: {} } } } };
  const { text } = await screenOf(failed);
  assert.equal(text("vault-reason"), "Orvane couldn't save the vault because the disk is full. Free some space, then choose Try again. Your tasks weren't changed.");
  assert.equal(text("vault-title"), "The disk is full");
  const other = await screenOf(Object.assign({}, failed, { reason_code: { code: "vault-failure", args: { why: { code: "no-such-message", args: {} } } } }));
  assert.equal(other.text("vault-reason"), "English from the program");
});

test("the code is checked as it is typed; an incomplete or mistyped code is never sent; a wrong one keeps its screen", async () => {
  let answer = { state: "needs_recovery", cause: "code_not_accepted", accepts_recovery_code: true,
    reason_code: { code: "vault-reason-code-not-accepted", args: {} } };
  const { p, clock, doc, text, sent, type } = await screenOf({ state: "needs_recovery", cause: "device_unavailable", accepts_recovery_code: true },
    { unlock_with_recovery_code: () => answer });
  type("vault-code-input", CODE.replace(/-/g, "").slice(0, 27));
  assert.equal(text("vault-code-count"), "27 of 28");
  assert.equal(text("vault-code-message"), "Keep going");
  p.window.submitRecoveryCode();
  await clock.advance(10);
  assert.equal(text("vault-error"), "Enter all 28 characters of the code from your Recovery Kit.");
  assert.equal(doc.activeElement.id, "vault-code-input");

  type("vault-code-input", "RY5U");
  assert.equal(text("vault-code-message"), "Check the highlighted character");
  assert.match(text("vault-code-detail"), /It may be a V\./);
  assert.equal(doc.getElementById("vault-code-mirror").innerHTML, "RY5<mark>U</mark>");
  assert.equal(doc.getElementById("vault-code-input").getAttribute("aria-invalid"), "true");
  p.window.submitRecoveryCode();
  await clock.advance(10);
  assert.match(text("vault-error"), /^Check the highlighted character\. .*It may be a V\.\.?$/u);
  assert.deepEqual(sent("unlock_with_recovery_code"), [], "nothing the page can tell is wrong is sent");

  const typed = CODE.toLowerCase().replace(/-/g, " ");
  type("vault-code-input", typed);
  assert.equal(text("vault-code-message"), "Looks right — choose Unlock.");
  p.window.submitRecoveryCode();
  await clock.advance(10);
  assert.deepEqual(sent("unlock_with_recovery_code"), [{ code: CODE }]);
  assert.equal(text("vault-title"), "The key to your tasks didn’t answer", "the screen the code was typed on stays");
  assert.match(text("vault-guide"), /Recovery Kit code opens your tasks too/);
  assert.equal(text("vault-error"), "That code doesn't open these tasks. Check that it's from your newest Recovery Kit and that each group matches. Nothing was changed.");
  assert.equal(doc.getElementById("vault-code-input").value, CODE, "the typed code stays in its field");
  assert.equal(doc.getElementById("vault-code-input").getAttribute("aria-invalid"), "true");

  answer = { state: "unlocked" };
  p.window.submitRecoveryCode();
  await clock.advance(10);
  assert.equal(doc.getElementById("vault-view"), null, "the right code opens the tasks");
});

test("the backups are listed to choose from; a restore that needs the code asks for it and sends it with the choice", async () => {
  const restores = [];
  const answers = ['{"code":"RESTORE_NEEDS_KIT_CODE","args":{}}', "the program's own words", null];
  const { p, clock, doc, text, sent, type } = await screenOf({ state: "needs_recovery", cause: "database_missing", can_restore_backup: true, can_start_empty: true }, {
    list_restorable_backups: () => [
      { name: "2026-12-31.db", date: "2026-12-31", kind: "daily", size: 454656 },
      { name: "2026-12-30-pre-migration.db", date: "2026-12-30", kind: "pre_migration", size: 0 },
      { name: "odd.db", date: "someday", kind: "earlier", size: 10 },
    ],
    restore_from_backup: (args) => {
      restores.push(plain(args));
      const next = answers.shift();
      if (next) throw next;
      return new Promise(() => undefined);
    },
  });
  assert.match(text("vault-restore-help"), /as they were when it was made/);
  assert.equal(doc.getElementById("vault-backup-newest").checked, true, "the newest that works is the first choice");
  assert.deepEqual([1, 2, 3].map((i) => text(`vault-backup-${i}`) === null ? null : doc.getElementById(`vault-backup-${i}`).getAttribute("value")),
    ["2026-12-31.db", "2026-12-30-pre-migration.db", "odd.db"]);
  const section = text("vault-backups");
  for (const label of ["December 31, 2026 · Daily backup · 444 kB", "December 30, 2026 · Before an update", "Date unknown · Earlier copy · 1 kB"]) {
    assert.ok(section.includes(label), `${label} in ${section}`);
  }
  p.window.chooseVaultBackup("2026-12-30-pre-migration.db");
  p.window.restoreVaultBackup();
  await clock.advance(10);
  assert.ok(doc.getElementById("vault-restore-code-input"), "the code field is added");
  assert.equal(doc.activeElement.id, "vault-restore-code-input");
  p.window.restoreVaultBackup();
  await clock.advance(10);
  assert.equal(text("vault-error"), "Enter all 28 characters of the code from your Recovery Kit.");
  type("vault-restore-code-input", CODE);
  assert.equal(text("vault-restore-code-count"), "28 of 28");
  p.window.restoreVaultBackup();
  await clock.advance(10);
  assert.equal(text("vault-error"), "That didn’t work. Try again.", "a failure without a code is said plainly");
  p.window.restoreVaultBackup();
  await clock.advance(10);
  assert.deepEqual(restores, [{ backup: "2026-12-30-pre-migration.db" }, { backup: "2026-12-30-pre-migration.db", code: CODE },
    { backup: "2026-12-30-pre-migration.db", code: CODE }]);
  assert.equal(text("vault-restore"), "Restoring…");
  assert.equal(sent("list_restorable_backups").length, 1, "the list is read once for the screen");
});

test("a backups list that cannot be read says so and still restores the newest that works", async () => {
  const { p, clock, text, sent } = await screenOf({ state: "corrupt", cause: "database_damaged", can_restore_backup: true }, {
    list_restorable_backups: () => { throw '{"code":"NO_DATA_FOLDER","args":{}}'; },
    restore_from_backup: () => new Promise(() => undefined),
  });
  assert.match(text("vault-backups-status"), /^Orvane couldn’t list the backups: .+ You can still restore the newest one that works\.$/);
  assert.match(text("vault-restore-help"), /in place of the damaged task list/);
  p.window.restoreVaultBackup();
  await clock.advance(10);
  assert.deepEqual(sent("restore_from_backup"), [{}]);
});

test("a backups list that arrives while the card of long work shows leaves the card in place", async () => {
  let listed;
  const { p, clock, doc } = await screenOf({ state: "corrupt", cause: "database_damaged", can_restore_backup: true }, {
    list_restorable_backups: () => new Promise((resolve) => { listed = resolve; }),
    restore_from_backup: () => new Promise(() => undefined),
  });
  p.window.restoreVaultBackup();
  p.emit("vault-progress", { phase: "restoring", step: 1, steps: 1, percent: 20, label: "" });
  await clock.advance(700);
  assert.ok(doc.getElementById("vault-progress"));
  listed([{ name: "2026-12-31.db", date: "2026-12-31", kind: "daily", size: 1 }]);
  await clock.advance(10);
  assert.ok(doc.getElementById("vault-progress"), "the card stays until the restore ends");
  assert.equal(doc.getElementById("vault-screen"), null);
});
