// The app lock's screens: the passcode rules, the lock screen's refusal and
// wait after wrong tries, the pause that leaves only the code, and the
// passcode dialog that checks the rules and never keeps what was typed.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, FakeClock } = require("./harness.js");
const { fakeBackend, flush } = require("./fake-backend.js");
const { makeDocument } = require("./markup-dom.js");

function scripts() {
  const page = loadPage({ scripts: ["recovery-code.js", "lock-screens.js"] });
  return { L: page.window.OrvaneLockScreens, R: page.window.OrvaneRecoveryCode, shared: page.window.OrvaneShared };
}

test("a new passcode breaks the first rule it meets, in the order the dialog tells them", () => {
  const { L } = scripts();
  const cases = [
    ["pin", "123456", null],
    ["pin", "000000", null],
    ["pin", "12345", "pin-short"],
    ["pin", "", "pin-digits"],
    ["pin", "12345a", "pin-digits"],
    ["pin", "١٢٣٤٥٦", "pin-digits"],
    ["pin", "1".repeat(128), null],
    ["pin", "1".repeat(129), "long"],
    ["password", "12345678", "digits-only"],
    ["password", "abcdefg", "short"],
    ["password", "", "short"],
    ["password", "aaaabbbb", "repeats"],
    ["password", "abcabcab", "repeats"],
    ["password", "abcdabcd", null],
    ["password", "1a1a1a1a", "repeats"],
    ["password", "1234a123", null],
    ["password", "😀😀😀😀a", "short"],
    ["password", "😀🙂😉😎😀🙂😉😎", null],
    ["password", "ab cd ef", null],
    ["password", "abcd".repeat(32), null],
    ["password", "abcd".repeat(32) + "e", "long"],
  ];
  for (const [kind, value, rule] of cases) assert.equal(L.passcodeRule(kind, value), rule, `${kind} ${JSON.stringify(value)}`);
});

function controller(answers, extra) {
  const { L, R, shared } = scripts();
  const clock = new FakeClock();
  const doc = makeDocument();
  const backend = fakeBackend(answers);
  const events = { unlocked: 0, announced: [], toasts: [], settings: 0 };
  const lock = L.create(Object.assign({
    invoke: backend.invoke,
    t: (id, args) => (args ? `${id}${JSON.stringify(args)}` : id),
    errorText: (err, fallback) => {
      const coded = typeof err === "string" && err.startsWith("{") ? JSON.parse(err) : err;
      if (coded && coded.code) return `error:${coded.code}${coded.args && coded.args.show_wait === "yes" ? " with its wait" : ""}`;
      return typeof err === "string" ? `error:${err}` : fallback;
    },
    isUiLocked: (err) => err === "ORVANE_UI_LOCKED",
    isCode: (err, code) => err === code || Boolean(err && err.code === code),
    escapeHtml: shared.escapeHtml,
    document: doc,
    setTimeout: (fn, ms) => clock.setTimeout(fn, ms),
    clearTimeout: (id) => clock.clearTimeout(id),
    now: () => clock.now(),
    recovery: R,
    logo: "./logo.svg",
    inProgram: true,
    appLockSetting: () => "hello",
    vaultOpen: () => true,
    lockOn: () => false,
    announce: (text) => events.announced.push(text),
    toast: (text) => events.toasts.push(text),
    renderSettings: () => { events.settings++; },
    onUnlocked: () => { events.unlocked++; },
  }, extra || {}));
  return { lock, doc, backend, clock, events };
}

const PASSCODE_LOCK = { mode: "hello", method: "passcode", idle_minutes: 5, hello_available: false, locked: true, passcode_set: true };

test("a wrong passcode is refused, the wait counts down with the field shut, and the right one unlocks", async () => {
  let status = { set: true, kind: "pin", attempts_left: 6, wait_seconds: 0 };
  const { lock, doc, backend, clock, events } = controller({
    app_lock_status: () => PASSCODE_LOCK,
    passcode_status: () => status,
  });
  await lock.show();
  await flush();
  assert.ok(doc.getElementById("app-lock-view"));
  assert.equal(doc.getElementById("app-lock-reason").textContent, "app-lock-hidden-passcode");
  assert.equal(doc.getElementById("app-lock-unlock-hello"), null, "no Hello button when the passcode is the method and Hello is missing");
  assert.ok(doc.getElementById("app-lock-use-code"));
  assert.equal(doc.getElementById("app-lock-passcode-input").getAttribute("inputmode"), "numeric");

  doc.getElementById("app-lock-passcode-input").value = "";
  lock.handlers.appLockUnlockPasscode();
  assert.equal(doc.getElementById("app-lock-error").textContent, "passcode-enter");
  assert.equal(backend.sent("unlock_app_with_passcode").length, 0);

  doc.getElementById("app-lock-passcode-input").value = "111111";
  const tried = lock.handlers.appLockUnlockPasscode();
  assert.equal(doc.getElementById("app-lock-passcode-input").value, "", "the typed passcode leaves the field before it is sent");
  assert.equal(doc.getElementById("app-lock-unlock").textContent, "app-lock-checking");
  const call = backend.pending("unlock_app_with_passcode")[0];
  assert.deepEqual(call.args, { passcode: "111111" });
  status = { set: true, kind: "pin", attempts_left: 5, wait_seconds: 2 };
  call.reject({ code: "PASSCODE_WRONG", args: { show_left: "yes", left: 5, show_wait: "yes", wait: 2 } });
  await tried;
  await flush();
  assert.equal(doc.getElementById("app-lock-error").textContent, "error:PASSCODE_WRONG", "the count is the wait line's, which runs down");
  assert.equal(doc.getElementById("app-lock-wait").textContent, 'passcode-wait{"seconds":2}');
  assert.ok(doc.getElementById("app-lock-unlock").disabled);
  assert.ok(doc.getElementById("app-lock-passcode-input").disabled);
  assert.equal(doc.getElementById("app-lock-unlock").textContent, 'passcode-wait-button{"seconds":2}');

  // Enter during the wait sends nothing.
  doc.getElementById("app-lock-passcode-input").value = "222222";
  await lock.handlers.appLockUnlockPasscode();
  assert.equal(backend.sent("unlock_app_with_passcode").length, 1);

  await clock.advance(1000);
  assert.equal(doc.getElementById("app-lock-unlock").textContent, 'passcode-wait-button{"seconds":1}');
  await clock.advance(1000);
  assert.equal(doc.getElementById("app-lock-wait").textContent, "passcode-wait-over");
  assert.ok(!doc.getElementById("app-lock-unlock").disabled);
  assert.equal(doc.activeElement, doc.getElementById("app-lock-passcode-input"));

  doc.getElementById("app-lock-passcode-input").value = "135790";
  const right = lock.handlers.appLockUnlockPasscode();
  backend.pending("unlock_app_with_passcode")[0].resolve(Object.assign({}, PASSCODE_LOCK, { locked: false }));
  await right;
  assert.equal(events.unlocked, 1);
  assert.equal(doc.getElementById("app-lock-view"), null);
  assert.equal(lock.shown, false);
});

test("after ten wrong tries only the Recovery Kit code is offered, checked on the page before it is sent", async () => {
  const { lock, doc, backend, events } = controller({
    app_lock_status: () => PASSCODE_LOCK,
    passcode_status: () => ({ set: true, kind: "password", attempts_left: 0, wait_seconds: 0 }),
  });
  await lock.show();
  await flush();
  assert.equal(doc.getElementById("app-lock-reason").textContent, "app-lock-paused");
  assert.equal(doc.getElementById("app-lock-passcode-input"), null);
  assert.equal(doc.getElementById("app-lock-use-code"), null);
  const box = doc.getElementById("app-lock-code-input");
  assert.ok(box);

  box.value = "7YMW-3M3Y";
  await lock.handlers.appLockUnlockCode();
  assert.equal(doc.getElementById("app-lock-error").textContent, "passcode-enter-kit-code");
  doc.getElementById("app-lock-code-input").value = "7YMW-3M3Y-BCH8-98FG-KHPY-7D0Q-B0EN";
  await lock.handlers.appLockUnlockCode();
  assert.match(doc.getElementById("app-lock-error").textContent, /^recovery-code-checksum/);
  assert.equal(backend.sent("unlock_app_with_recovery_code").length, 0);

  doc.getElementById("app-lock-code-input").value = "7ymw 3m3y bch8 98fg khpy 7d0q b0em";
  const sent = lock.handlers.appLockUnlockCode();
  assert.deepEqual(backend.pending("unlock_app_with_recovery_code")[0].args, { code: "7YMW-3M3Y-BCH8-98FG-KHPY-7D0Q-B0EM" });
  backend.pending("unlock_app_with_recovery_code")[0].resolve({ locked: false });
  await sent;
  assert.equal(events.unlocked, 1);
});

test("the create dialog shows the broken rule and a mismatch at the field, and sends only a passcode that keeps them", async () => {
  const { lock, doc, backend, events } = controller({
    app_lock_status: () => ({ mode: "off", method: "hello", hello_available: false, passcode_set: false, idle_minutes: 5 }),
    passcode_status: () => ({ set: false, kind: null, attempts_left: 10, wait_seconds: 0 }),
  });
  lock.renderAppLockSettings();
  await flush();
  lock.openPasscodeDialog("create", {});
  assert.ok(doc.getElementById("passcode-dialog-host"));
  assert.equal(doc.getElementById("passcode-proof-box"), null, "a first passcode without a lock on asks no proof");

  const type = (a, b) => { doc.getElementById("passcode-new").value = a; doc.getElementById("passcode-confirm").value = b; };
  type("1234", "1234");
  await lock.handlers.submitPasscodeDialog();
  assert.equal(doc.getElementById("passcode-new-error").textContent, 'passcode-rule{"rule":"pin-short"}');
  assert.equal(doc.activeElement, doc.getElementById("passcode-new"));
  assert.equal(doc.getElementById("passcode-new").value, "", "what was typed is read once and emptied");

  type("135790", "135791");
  await lock.handlers.submitPasscodeDialog();
  assert.equal(doc.getElementById("passcode-new-error").textContent, "passcode-mismatch");

  lock.handlers.choosePasscodeKind("password");
  type("aaaabbbb", "aaaabbbb");
  await lock.handlers.submitPasscodeDialog();
  assert.equal(doc.getElementById("passcode-new-error").textContent, 'passcode-rule{"rule":"repeats"}');
  assert.equal(backend.sent("set_passcode").length, 0);

  type("kettle-83", "kettle-83");
  const sent = lock.handlers.submitPasscodeDialog();
  const call = backend.pending("set_passcode")[0];
  assert.deepEqual(call.args, { passcode: "kettle-83", currentProof: null });
  call.resolve({ set: true, kind: "password", attempts_left: 10, wait_seconds: 0 });
  await sent;
  await flush();
  assert.equal(doc.getElementById("passcode-dialog-host"), null);
  assert.deepEqual(events.announced, ['passcode-done{"mode":"create"}']);
  assert.ok(backend.sent("app_lock_status").length >= 2, "the lock status is read again");
});

test("a refused first passcode switches the proof to the Recovery Kit code and keeps the dialog open", async () => {
  const { lock, doc, backend } = controller({
    app_lock_status: () => ({ mode: "off", method: "hello", hello_available: false, passcode_set: false }),
    passcode_status: () => ({ set: false, attempts_left: 10, wait_seconds: 0 }),
  });
  lock.renderAppLockSettings();
  await flush();
  lock.openPasscodeDialog("create", {});
  doc.getElementById("passcode-new").value = "246813";
  doc.getElementById("passcode-confirm").value = "246813";
  const sent = lock.handlers.submitPasscodeDialog();
  backend.pending("set_passcode")[0].reject({ code: "PASSCODE_KIT_CODE_NEEDED", args: {} });
  await sent;
  assert.ok(doc.getElementById("passcode-proof-code"));
  assert.equal(doc.getElementById("passcode-error").textContent, "error:PASSCODE_KIT_CODE_NEEDED");

  doc.getElementById("passcode-new").value = "246813";
  doc.getElementById("passcode-confirm").value = "246813";
  doc.getElementById("passcode-proof-code").value = "7YMW-3M3Y";
  await lock.handlers.submitPasscodeDialog();
  assert.equal(doc.getElementById("passcode-error").textContent, "passcode-enter-kit-code");
  assert.equal(backend.sent("set_passcode").length, 1);
});

test("asking for the passcode gives false when closed, true once the action went through, and a refusal stays in the dialog", async () => {
  const { lock, doc, backend } = controller({ passcode_status: () => ({ set: true, attempts_left: 9, wait_seconds: 0 }) });
  const closed = lock.askPasscode("Title", "Text", "Go", () => Promise.resolve());
  lock.handlers.closePasscodeDialog();
  assert.equal(await closed, false);

  let tries = 0;
  const asked = lock.askPasscode("Title", "Text", "Go", (passcode) => {
    tries++;
    return tries === 1 ? Promise.reject({ code: "PASSCODE_WRONG", args: {} }) : Promise.resolve(passcode);
  });
  doc.getElementById("passcode-proof").value = "000000";
  await lock.handlers.submitPasscodeDialog();
  await flush();
  assert.equal(doc.getElementById("passcode-error").textContent, "error:PASSCODE_WRONG");
  assert.equal(doc.getElementById("passcode-proof").value, "");
  doc.getElementById("passcode-proof").value = "135790";
  await lock.handlers.submitPasscodeDialog();
  assert.equal(await asked, true);
  assert.equal(doc.getElementById("passcode-dialog-host"), null);
  assert.ok(backend.sent("passcode_status").length >= 1, "a prompt reads the wait");
});

test("in the page, the program's lock empties the page for the lock screen, and the unlock reloads and asks about the kit", async () => {
  const { appScripts, Element } = require("./harness.js");
  const clock = new FakeClock();
  let locked = true;
  const page = loadPage({
    scripts: appScripts(), clock, body: [new Element("div", { id: "app" })],
    handlers: {
      vault_status: () => ({ state: "unlocked" }), app_ready: () => null,
      get_bootstrap_state: () => { if (locked) throw "ORVANE_UI_LOCKED"; return { tasks: [{ id: "t1", title: "Seed", horizon: "today" }] }; },
      app_lock_status: () => ({ mode: "hello", method: "passcode", hello_available: false, locked }),
      passcode_status: () => ({ set: true, kind: "pin", attempts_left: 10, wait_seconds: 0 }),
      recovery_kit_status: () => ({ state: "needs_setup" }),
    },
  });
  await page.window.I18n.ready;
  await clock.advance(100);
  const view = page.document.getElementById("app-lock-view");
  assert.ok(view, "the first refusal brings the lock screen");
  assert.match(view.innerHTML, /Orvane is locked/);
  assert.match(view.innerHTML, /id="app-lock-passcode-input"/);
  assert.equal(page.document.getElementById("app").innerHTML, "");
  assert.ok(page.window.OrvaneActions.roots.has("appLockUnlockPasscode"));
  assert.ok(page.window.OrvaneActions.roots.has("openRecoveryKit"));
  assert.equal(typeof page.window.OrvanePrivacyPage.render, "function");
  assert.equal(page.calls.filter((c) => c.cmd === "recovery_kit_status").length, 0, "nothing about the kit under the lock");

  locked = false;
  page.emit("app-unlocked", null);
  await clock.advance(100);
  assert.equal(page.document.getElementById("app-lock-view"), null);
  assert.ok(page.window.OrvanePage.state.tasks.some((x) => x.id === "t1"), "the data is read again");
  assert.equal(page.calls.filter((c) => c.cmd === "recovery_kit_status").length, 1, "the kit is checked after the reload");
});

test("choosing the passcode method with none set creates one and switches to it without asking again", async () => {
  const { lock, doc, backend } = controller({
    app_lock_status: () => ({ mode: "off", method: "hello", hello_available: true, passcode_set: false, idle_minutes: 5 }),
    passcode_status: () => ({ set: false, attempts_left: 10, wait_seconds: 0 }),
  });
  lock.renderAppLockSettings();
  await flush();
  lock.handlers.chooseLockMethod("passcode");
  assert.ok(doc.getElementById("passcode-new"), "the create dialog opens");
  assert.ok(doc.getElementById("passcode-proof-hello"), "with Hello at hand a first passcode is confirmed by it");
  doc.getElementById("passcode-new").value = "975310";
  doc.getElementById("passcode-confirm").value = "975310";
  const sent = lock.handlers.submitPasscodeDialog();
  assert.deepEqual(backend.pending("set_passcode")[0].args, { passcode: "975310", currentProof: { kind: "hello" } });
  backend.pending("set_passcode")[0].resolve({ set: true, kind: "pin", attempts_left: 10, wait_seconds: 0 });
  await sent;
  await flush();
  assert.deepEqual(backend.sent("set_lock_method").map((c) => c.args), [{ method: "passcode", passcode: "975310" }]);
  assert.equal(doc.getElementById("passcode-dialog-host"), null, "no second prompt");
});

test("the passcode dialog opens with the focus in its first field, not on what had it outside", async () => {
  const { lock, doc } = controller({
    app_lock_status: () => ({ mode: "off", method: null, hello_available: false, passcode_set: false, idle_minutes: 5 }),
    passcode_status: () => ({ set: false, attempts_left: 10, wait_seconds: 0 }),
  });
  const heading = doc.createElement("h1");
  heading.setAttribute("id", "settings-sub-title");
  doc.body.appendChild(heading);
  heading.focus();
  lock.handlers.openPasscodeCreate();
  assert.equal(doc.activeElement, doc.getElementById("passcode-new"));
});

test("where the system has no Windows Hello, Settings offers only the passcode, chosen by nobody until the user picks it", async () => {
  for (const [os, hello] of [["linux", false], ["windows", true]]) {
    const { lock } = controller({
      app_lock_status: () => ({ mode: "off", method: null, lock_method: "hello", hello_available: false, passcode_set: false, idle_minutes: 5 }),
      passcode_status: () => ({ set: false, attempts_left: 10, wait_seconds: 0 }),
    }, { os });
    lock.renderAppLockSettings();
    await flush();
    const html = lock.renderAppLockSettings();
    assert.equal(/id="lock-method-hello"/.test(html), hello, os);
    assert.equal(/lock-method-system|hello-unavailable-pc|unlock-with-no-hello/.test(html), hello, os);
    assert.match(html, /id="lock-method-passcode" value="passcode" data-on-change="chooseLockMethod\('passcode'\)">/, os);
    if (!hello) assert.match(html, /app-lock-create-passcode/);
  }
  // Locked with no passcode (a locked task), the screen offers the kit code, not a Hello that is not there.
  const locked = controller({
    app_lock_status: () => ({ mode: "off", method: null, hello_available: false, locked: true, passcode_set: false }),
    passcode_status: () => ({ set: false, attempts_left: 10, wait_seconds: 0 }),
  }, { os: "linux" });
  await locked.lock.show();
  await flush();
  assert.equal(locked.doc.getElementById("app-lock-unlock-hello"), null);
  assert.equal(locked.doc.getElementById("app-lock-reason").textContent, "app-lock-hidden");
  assert.equal(locked.doc.activeElement, locked.doc.getElementById("app-lock-code-input"));
});

test("a lock status that fails is not asked again by every redraw of Settings, until the statuses are forgotten", async () => {
  let renderSettings = null;
  const { lock, backend } = controller({
    app_lock_status: () => { throw { code: "NOT_AVAILABLE" }; },
    passcode_status: () => { throw "ORVANE_LOCKED"; },
  }, { renderSettings: () => renderSettings() });
  // Each answer redraws Settings, which draws the cards again; a few
  // redraws are enough to see a loop.
  let redraws = 0;
  renderSettings = () => { if (++redraws < 6) lock.renderAppLockSettings(); };
  assert.equal(lock.renderAppLockSettings(), "");
  await flush();
  assert.equal(backend.sent("app_lock_status").length, 1);
  assert.equal(backend.sent("passcode_status").length, 1);
  lock.forgetSettingsStatus();
  lock.renderAppLockSettings();
  await flush();
  assert.equal(backend.sent("app_lock_status").length, 2);
});

test("the app lock's line says it is off while it is off, and how it locks once it is on", async () => {
  const cases = [
    [{ mode: "off", method: "passcode", hello_available: false, passcode_set: true, idle_minutes: 5 }, "app-lock-off-by-passcode"],
    [{ mode: "hello", method: "passcode", hello_available: false, passcode_set: true, idle_minutes: 5 }, "app-lock-by-passcode"],
    [{ mode: "off", method: "hello", hello_available: true, passcode_set: false, idle_minutes: 5 }, "app-lock-off-by-hello"],
    [{ mode: "hello", method: "hello", hello_available: true, passcode_set: false, idle_minutes: 5 }, "app-lock-by-hello"],
  ];
  for (const [status, line] of cases) {
    const { lock } = controller({
      app_lock_status: () => status,
      passcode_status: () => ({ set: status.passcode_set, kind: status.passcode_set ? "pin" : null, attempts_left: 10, wait_seconds: 0 }),
    });
    lock.renderAppLockSettings();
    await flush();
    const html = lock.renderAppLockSettings();
    const shown = /id="app-lock-card">[\s\S]*?settings-card-description">([^<]*)</.exec(html);
    assert.ok(shown, status.mode);
    assert.equal(shown[1].replace(/[\u2068\u2069]/g, ""), line, JSON.stringify(status));
  }
});

// Without Windows Hello only a passcode opens Orvane; while none exists the
// card asks for one instead of saying the passcode opens it.
test("the Unlock with card names the passcode as the way in only once a passcode exists", async () => {
  const cases = [
    ["linux", false, "app-lock-create-passcode"],
    ["linux", true, "passcode-unlock-with-passcode-only"],
    ["windows", false, 'app-lock-create-instead{"reason":"app-lock-hello-unavailable-pc"}'],
    ["windows", true, "passcode-unlock-with-no-hello"],
  ];
  for (const [os, set, why] of cases) {
    const { lock } = controller({
      app_lock_status: () => ({ mode: "off", method: set ? "passcode" : null, hello_available: false, passcode_set: set, idle_minutes: 5 }),
      passcode_status: () => ({ set, kind: set ? "pin" : null, attempts_left: 10, wait_seconds: 0 }),
    }, { os });
    lock.renderAppLockSettings();
    await flush();
    const html = lock.renderAppLockSettings();
    const card = /id="passcode-unlock-with-card">.*?<span class="settings-card-description">([^<]*)<\/span>/.exec(html);
    assert.ok(card, `${os} ${set}: the card is drawn`);
    assert.equal(card[1].replace(/&quot;/g, "\""), why, `${os}, passcode ${set ? "set" : "not set"}`);
  }
});
