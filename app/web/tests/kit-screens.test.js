// The Recovery Kit flow, its nudges, the privacy page's rows and the erase
// dialog: the code is overwritten wherever the flow ends, and nothing of it
// reaches storage.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, FakeClock } = require("./harness.js");
const { fakeBackend, flush } = require("./fake-backend.js");
const { makeDocument } = require("./markup-dom.js");

const GROUPS = ["7YMW", "3M3Y", "BCH8", "98FG", "KHPY", "7D0Q", "B0EM"];

function scripts() {
  const page = loadPage({ scripts: ["kit-screens.js"] });
  return { K: page.window.OrvaneKitScreens, shared: page.window.OrvaneShared, storage: page.storage };
}

function controller(answers, extra) {
  const { K, shared, storage } = scripts();
  const doc = makeDocument();
  const app = doc.createElement("div");
  app.setAttribute("id", "app");
  doc.body.appendChild(app);
  const backend = fakeBackend(answers);
  const state = {};
  const seen = { prompts: [], cleared: 0, flags: [], locked: false };
  const kit = K.create(Object.assign({
    state, invoke: backend.invoke, document: doc, escapeHtml: shared.escapeHtml,
    t: (id, args) => (args ? `${id}${JSON.stringify(args)}` : id),
    errorText: (err, fallback) => { const code = typeof err === "string" ? err : err && err.code; return /^[A-Z][A-Z0-9_]*$/.test(code || "") ? `error:${code}` : fallback; },
    isUiLocked: (err) => err === "ORVANE_UI_LOCKED",
    isCode: (err, code) => err === code || Boolean(err && err.code === code),
    askPasscode: (title, text, label, run) => { seen.prompts.push({ title, label, run }); return seen.answerPrompt ? seen.answerPrompt(run) : Promise.resolve(false); },
    renderSettings: () => undefined, uiLocked: () => seen.locked, inProgram: true, announce: () => undefined,
    longDate: (ms) => new Date(ms).toISOString().slice(0, 10), longDateTime: (ms) => new Date(ms).toISOString().slice(0, 16),
    backupLabel: (b) => [b.date, b.kind].join(" · "), eraseWord: () => "LÖSCHEN", os: "linux",
    clearStorage: () => { seen.cleared++; }, taskCount: () => 0, nudgeFlags: () => seen.flags,
    saveNudges: (flags) => { seen.flags = flags; }, now: () => Date.parse("2026-12-19T12:00:00Z"), lockSettings: () => "",
  }, extra || {}));
  return { kit, K, doc, backend, state, seen, storage };
}

function beginAnswer() {
  return { groups: GROUPS.slice(), qr_svg: '<svg viewBox="0 0 10 10"><rect width="1" height="1"/></svg>', created_at: "2026-12-19T11:59:00Z" };
}

async function toKeepStep(c) {
  c.kit.handlers.openRecoveryKit("setup");
  const shown = c.kit.handlers.recoveryKitShowCode();
  c.backend.pending("recovery_kit_begin")[0].resolve(beginAnswer());
  await shown;
  return c.state.recoveryKit;
}

test("the flow shows the program's code, keeps it only while open, and overwrites every group when it closes", async () => {
  for (const how of ["later", "escape", "lock"]) {
    const c = controller({ recovery_kit_status: () => ({ state: "needs_setup" }) });
    const flow = await toKeepStep(c);
    assert.equal(flow.step, "code");
    const groups = flow.groups;
    assert.equal(c.doc.getElementById("kit-code").textContent, GROUPS.join("-"));
    assert.match(c.doc.getElementById("kit-view").innerHTML, /<svg viewBox/);
    assert.ok(c.doc.getElementById("app").getAttribute("inert") !== null);
    if (how === "later") await c.kit.handlers.recoveryKitLater();
    else if (how === "escape") await c.kit.handlers.recoveryKitKeydown({ key: "Escape" });
    else c.kit.onLock();
    await flush();
    assert.deepEqual(Array.from(groups), ["", "", "", "", "", "", ""], how);
    assert.equal(c.state.recoveryKit, null, how);
    assert.equal(c.doc.getElementById("kit-view"), null, how);
    assert.equal(c.doc.getElementById("app").getAttribute("inert"), null, how);
    assert.equal(c.storage.size, 0, how);
  }
});

test("keeping, then confirming the last group, wipes the code before Done and takes the program's status", async () => {
  const c = controller({});
  const flow = await toKeepStep(c);
  const groups = flow.groups;
  c.kit.handlers.recoveryKitKeep();
  assert.equal(flow.step, "keep");
  c.kit.handlers.recoveryKitToConfirm();
  assert.equal(c.doc.getElementById("kit-error").textContent, "kit-keep-first");
  assert.equal(c.doc.activeElement, c.doc.getElementById("kit-save"));
  assert.equal(flow.step, "keep");

  const saved = c.kit.handlers.recoveryKitSave();
  assert.deepEqual(c.backend.pending("recovery_kit_save")[0].args, { format: "html" });
  c.backend.pending("recovery_kit_save")[0].resolve({ saved: true, file_name: "Orvane Recovery Kit.html", status: { state: "saved_unverified", can_confirm: true } });
  await saved;
  assert.equal(c.doc.getElementById("kit-saved-as").textContent, 'kit-saved-as{"name":"Orvane Recovery Kit.html"}');
  assert.ok(c.doc.getElementById("kit-save").disabled);
  assert.equal(c.state.kitStatus.state, "saved_unverified");
  c.kit.handlers.recoveryKitToConfirm();
  assert.equal(flow.step, "confirm");

  c.doc.getElementById("kit-confirm-input").value = "  ";
  await c.kit.handlers.recoveryKitConfirm();
  assert.equal(c.doc.getElementById("kit-error").textContent, "kit-confirm-empty");

  c.doc.getElementById("kit-confirm-input").value = " B0EN ";
  const wrong = c.kit.handlers.recoveryKitConfirm();
  c.backend.pending("recovery_kit_verify")[0].reject({ code: "KIT_WRONG_GROUP", args: {} });
  await wrong;
  assert.equal(c.doc.getElementById("kit-error").textContent, "error:KIT_WRONG_GROUP");
  assert.equal(c.doc.getElementById("kit-confirm-input").value, "B0EN", "what was typed survives the redraw");
  assert.equal(flow.step, "confirm");

  c.doc.getElementById("kit-confirm-input").value = "b0em";
  const right = c.kit.handlers.recoveryKitConfirm();
  assert.deepEqual(c.backend.pending("recovery_kit_verify")[0].args, { lastGroup: "b0em" });
  c.backend.pending("recovery_kit_verify")[0].resolve({ state: "verified" });
  await right;
  assert.equal(flow.step, "done");
  assert.deepEqual(Array.from(groups), ["", "", "", "", "", "", ""]);
  assert.equal(flow.groups, null);
  assert.equal(flow.qrSvg, "");
  assert.doesNotMatch(c.doc.getElementById("kit-view").innerHTML, /7YMW/);
  c.kit.handlers.recoveryKitFinish();
  assert.equal(c.state.kitStatus.state, "verified");
  assert.equal(c.state.recoveryKit, null);
});

test("a flow the lock interrupted comes back after the unlock asking for a new code; a confirm flow does not", async () => {
  const c = controller({ recovery_kit_status: () => ({ state: "needs_setup" }) });
  await toKeepStep(c);
  c.kit.onLock();
  await c.kit.checkRecoveryKit();
  assert.equal(c.state.recoveryKit.mode, "resume");
  assert.equal(c.state.recoveryKit.groups, null);
  assert.equal(c.state.recoveryKit.step, "intro");
});

test("rotating asks for the passcode when the program wants it, and its refusal keeps the intro with the code's message", async () => {
  const c = controller({});
  c.kit.handlers.openRecoveryKit("rotate");
  const first = c.kit.handlers.recoveryKitShowCode();
  c.backend.pending("rotate_keys")[0].reject({ code: "KEYS_JUST_ROTATED", args: {} });
  await first;
  assert.equal(c.state.recoveryKit.step, "intro");
  assert.equal(c.doc.getElementById("kit-error").textContent, "error:KEYS_JUST_ROTATED");

  c.seen.answerPrompt = (run) => run("135790").then(() => true);
  const second = c.kit.handlers.recoveryKitShowCode();
  c.backend.pending("rotate_keys")[0].reject("PASSCODE_NEEDED");
  await flush();
  assert.deepEqual(c.seen.prompts.map((p) => [p.title, p.label]), [["kit-rotate-title", "kit-rotate"]]);
  const withPasscode = c.backend.pending("rotate_keys")[0];
  assert.deepEqual(withPasscode.args, { confirm: "ROTATE", passcode: "135790" });
  withPasscode.resolve(beginAnswer());
  await second;
  assert.equal(c.state.recoveryKit.step, "code");
});

test("the QR drawing is shown only when it is a plain drawing", () => {
  const { K } = scripts();
  const cases = [
    ['<svg viewBox="0 0 1 1"><path d="M0 0"/></svg>', true],
    ["<svg><rect/></svg>", true],
    ['<svg onload="x()"><rect/></svg>', false],
    ['<svg><rect onclick = "x()"/></svg>', false],
    ['<svg><a href="https://x">y</a></svg>', false],
    ['<svg><use xlink:href="#a"/></svg>', false],
    ["<svg><script>x()</script></svg>", false],
    ["<svg><foreignObject><div/></foreignObject></svg>", false],
    ["<svgx></svgx>", false],
    [" <svg></svg>", false],
    [null, false],
  ];
  for (const [svg, shown] of cases) assert.equal(K.safeQr(svg) !== "", shown, String(svg));
});

test("nudges fall due by days, replacement and task count, and a shown flag hides only its own kit's milestone", () => {
  const { K } = scripts();
  const now = Date.parse("2026-12-19T12:00:00Z");
  const day = 86400000;
  const iso = (ms) => new Date(ms).toISOString();
  const vault = now - 8 * day;
  const cases = [
    [{ state: "needs_setup", vault_created_at: iso(vault) }, [], 0, ["day7", "day1"]],
    [{ state: "needs_setup", vault_created_at: iso(vault) }, ["day7"], 0, ["day1"]],
    [{ state: "needs_setup", vault_created_at: iso(vault), created_at: iso(vault) }, ["day7"], 0, ["day1"]],
    [{ state: "verified", vault_created_at: iso(vault) }, [], 500, []],
    [null, [], 500, []],
    [{ state: "needs_setup", vault_created_at: iso(now) }, [], 100, ["tasks100"]],
    [{ state: "needs_setup", vault_created_at: iso(now - 120000), created_at: iso(now - 1000) }, [], 0, ["now"]],
    [{ state: "needs_setup", vault_created_at: iso(now - 59000), created_at: iso(now) }, [], 0, []],
    [{ state: "needs_setup", vault_created_at: iso(now - 61000), created_at: iso(now) }, [], 0, ["now"]],
    [{ state: "saved_unverified", vault_created_at: iso(vault), created_at: iso(now - 2 * day) }, ["day1"], 0, ["day1"]],
    [{ state: "needs_setup", vault_created_at: iso(vault), created_at: iso(now - 2 * day) }, ["day1"], 0, ["day1", "now"]],
    [{ state: "needs_setup", vault_created_at: iso(vault), created_at: iso(now - 2 * day) }, ["day1@" + iso(now - 2 * day)], 0, ["now"]],
  ];
  for (const [status, flags, tasks, due] of cases) {
    assert.deepEqual(Array.from(K.dueKitNudges(status, flags, tasks, now)), due, JSON.stringify([status, flags, tasks]));
  }
  assert.deepEqual(Array.from(K.dueKitNudges({ state: "needs_setup" }, null, 0, now)), [], "no nudges before the settings load");
});

test("erasing takes the word in any case and spacing, asks through the passcode when needed, and ends on the done screen", async () => {
  const { K } = scripts();
  for (const [typed, ok] of [["erase", true], [" ERASE ", true], ["Erase", true], ["löschen", true], ["LÖSCHEN", true], ["", false], ["   ", false], ["ERASED", false], ["E RASE", false]]) {
    assert.equal(K.eraseWordAccepted(typed, "LÖSCHEN"), ok, JSON.stringify(typed));
  }
  assert.equal(K.eraseWordAccepted("lo\u0308schen", "LÖSCHEN"), true, "the word is compared in composed form");

  const c = controller({});
  c.kit.handlers.openEraseDialog();
  c.doc.getElementById("erase-confirm-input").value = "nope";
  await c.kit.handlers.submitEraseAll();
  assert.equal(c.doc.getElementById("erase-error").textContent, "error:ERASE_NOT_CONFIRMED");
  assert.equal(c.backend.sent("erase_all_data").length, 0);

  c.seen.answerPrompt = () => Promise.resolve(false);
  c.doc.getElementById("erase-confirm-input").value = " erase ";
  const cancelled = c.kit.handlers.submitEraseAll();
  c.backend.pending("erase_all_data")[0].reject("PASSCODE_NEEDED");
  await cancelled;
  assert.ok(c.state.eraseDialog && !c.state.eraseDialog.busy && !c.state.eraseDialog.done, "a closed prompt leaves the dialog open and idle");

  c.seen.answerPrompt = (run) => run("135790").then(() => true);
  const erased = c.kit.handlers.submitEraseAll();
  c.backend.pending("erase_all_data")[0].reject("PASSCODE_NEEDED");
  await flush();
  assert.deepEqual(c.backend.pending("erase_all_data")[0].args, { confirm: " erase ", passcode: "135790" });
  c.backend.pending("erase_all_data")[0].resolve({ restarting: true });
  await erased;
  assert.equal(c.doc.getElementById("erase-title").textContent, "erase-done-title");
  assert.equal(c.doc.getElementById("erase-cancel"), null);
  assert.equal(c.seen.cleared, 1);
  c.kit.handlers.closeEraseDialog();
  assert.ok(c.state.eraseDialog.done, "the done screen cannot be closed");
});

test("a privacy read that began before a key rotation is dropped for a new read, whose answer is drawn", async () => {
  const c = controller({});
  c.kit.renderPrivacySection();
  const before = c.backend.pending("privacy_status")[0];
  c.kit.handlers.openRecoveryKit("rotate");
  const rotated = c.kit.handlers.recoveryKitShowCode();
  c.backend.pending("rotate_keys")[0].resolve(beginAnswer());
  await rotated;
  before.resolve({ device_protection: "secret_service", last_backup: "2026-12-01", backup_count: 1 });
  await flush();
  assert.equal(c.state.privacy, null, "the status from before the rotation is not drawn");
  c.kit.renderPrivacySection();
  const after = c.backend.pending("privacy_status");
  assert.equal(after.length, 1, "the page reads the status again");
  after[0].resolve({ device_protection: "secret_service", last_backup: "2026-12-19", backup_count: 2 });
  await flush();
  assert.match(c.kit.renderPrivacySection(), /settings-privacy-backups\{&quot;date&quot;:&quot;2026-12-19&quot;,&quot;count&quot;:2\}/);
});

test("the privacy page reports the program's answer, the check failure, and the kit row by its state", async () => {
  const c = controller({});
  assert.match(c.kit.renderPrivacySection(), /settings-privacy-checking/);
  c.backend.pending("privacy_status")[0].resolve({
    device_protection: "secret_service", recovery_kit: { state: "verified" }, disk_encryption: "unknown", last_backup: "2026-12-18",
    backup_count: 3, backup_problem: { kind: "disk_full" }, integrity: "ok", cipher: "SQLCipher 4 (AES-256)", cipher_version: "4.5.6 community",
  });
  await flush();
  c.state.kitStatus = { state: "verified", verified_at: "2026-12-19T10:00:00Z" };
  const html = c.kit.renderPrivacySection();
  assert.match(html, /settings-privacy-backup-disk-full/);
  assert.match(html, /settings-privacy-encrypted/);
  assert.match(html, /settings-privacy-unlock-other\{&quot;method&quot;:&quot;secret_service&quot;\}/);
  assert.match(html, /settings-privacy-backups\{&quot;date&quot;:&quot;2026-12-18&quot;,&quot;count&quot;:3\}/);
  assert.match(html, /AES-256 \(SQLCipher 4 4\.5\.6\)/);
  assert.match(html, /settings-kit-verified\{&quot;date&quot;:&quot;2026-12-19&quot;\}/);
  assert.doesNotMatch(html, /settings-restore-title/);
  assert.equal(c.backend.sent("privacy_status").length, 1, "one read while an answer is held");

  const failed = controller({});
  failed.kit.renderPrivacySection();
  failed.backend.pending("privacy_status")[0].reject({ code: "VAULT_FAILED", args: {} });
  await flush();
  const bad = failed.kit.renderPrivacySection();
  assert.match(bad, /settings-privacy-check-failed/);
  assert.doesNotMatch(bad, /settings-privacy-unlocks/);
  assert.match(bad, /settings-kit-unknown/);
});

test("the privacy page lists all it protects and all it does not, names this system's key store, and ends with the data's other ways out", async () => {
  const c = controller({ privacy_status: () => ({ device_protection: "dpapi", recovery_kit: { state: "verified" } }) });
  c.kit.renderPrivacySection();
  await flush();
  const html = c.kit.renderPrivacySection();
  const items = (id) => (new RegExp(`<ul id="${id}">(.*?)</ul>`).exec(html) || ["", ""])[1].split("<li>").length - 1;
  assert.equal(items("settings-privacy-protects-list"), 4);
  assert.equal(items("settings-privacy-not-protects-list"), 5);
  assert.match(html, /settings-privacy-protects-us-note/);
  assert.match(html, /settings-privacy-unlock-user-key/, "on Linux the per-user key is not the Windows sign-in");
  const windows = controller({ privacy_status: () => ({ device_protection: "dpapi" }) }, { os: "windows" });
  windows.kit.renderPrivacySection();
  await flush();
  assert.match(windows.kit.renderPrivacySection(), /settings-privacy-unlock-dpapi/);
  const data = c.kit.renderYourDataSection();
  assert.match(data, /id="settings-section-your-data"/);
  assert.match(data, /id="settings-privacy-ai".*settings-privacy-ai-offline/);
  // Export is built: the card leads to the backup and import dialog's Export tab.
  assert.match(data, /id="settings-export-card".*settings-export-description.*openImportModal\(\); setImportTab\('export'\)/);
  assert.doesNotMatch(data, /settings-not-in-this-build/);
  assert.equal((data.match(/<button/g) || []).length, 1, "the export card's button is the section's only one");
});

test("the nudge closes by itself as Not now, but not while it holds the focus", async () => {
  for (const focused of [false, true]) {
    const clock = new FakeClock();
    const c = controller({ recovery_kit_status: () => ({ state: "needs_setup", vault_created_at: "2026-12-19T11:00:00Z" }) }, {
      taskCount: () => 120, setTimeout: (fn, ms) => clock.setTimeout(fn, ms), clearTimeout: (id) => clock.clearTimeout(id),
    });
    await c.kit.checkRecoveryKit();
    assert.ok(c.doc.getElementById("kit-nudge"), "100 tasks make the nudge due on day 0");
    assert.match(c.doc.getElementById("kit-nudge").innerHTML, /kit-nudge-tasks-text/);
    if (focused) c.doc.getElementById("kit-nudge-act").focus();
    await clock.advance(5000);
    assert.equal(Boolean(c.doc.getElementById("kit-nudge")), focused, focused ? "kept while focused" : "closed after 5 s");
    assert.deepEqual(c.seen.flags, focused ? [] : ["tasks100"]);
  }
});

test("in the page, Settings shows the erase card and the Privacy & encryption subpage reports the program's answer", async () => {
  const { Element, appScripts } = require("./harness.js");
  const clock = new FakeClock();
  const app = new Element("div", { id: "app" });
  const page = loadPage({
    scripts: appScripts(), body: [app], clock,
    handlers: {
      app_ready: () => null, vault_status: () => ({ state: "unlocked" }),
      get_bootstrap_state: () => ({ tasks: [], lists: [], settings: {}, os_info: { os: "linux" } }),
      privacy_status: () => ({ device_protection: "secret_service", backup_count: 1, last_backup: "2026-12-19", integrity: "ok" }),
      recovery_kit_status: () => ({ state: "verified", verified_at: "2026-12-19T10:00:00Z", vault_created_at: "2026-12-18T10:00:00Z" }),
      app_lock_status: () => ({ mode: "off", method: "passcode", hello_available: false, passcode_set: false, idle_minutes: 5 }),
      passcode_status: () => ({ set: false, attempts_left: 10, wait_seconds: 0 }),
    },
  });
  await page.window.I18n.ready;
  await clock.advance(100);
  page.window.openSettings();
  await clock.advance(300);
  assert.match(app.innerHTML, /id="settings-erase-open" data-on-click="openEraseDialog\(\)"/);
  const home = String(app.innerHTML);
  const at = (id) => home.indexOf(`id="${id}"`);
  assert.ok(at("settings-row-connections") < at("settings-section-danger") && at("settings-section-danger") < at("settings-row-about"),
    "the danger zone comes after the other rows and before About");
  assert.match(home, /<h2 class="settings-section-title" id="settings-section-danger"/, "headed as the other sections, which the pane follows");
  page.window.openPrivacySettings();
  await clock.advance(300);
  const html = String(app.innerHTML).replace(/[\u2068\u2069]/g, "");
  assert.match(html, /Your tasks are encrypted/);
  assert.match(html, /Your desktop’s keyring/);
  assert.match(html, /id="settings-kit-row"[^]*Confirmed December 19, 2026\./);
  assert.match(html, /id="passcode-card"[^]*No passcode is set\./);
});
