// The update notice on a clock the test moves: when checks are made, what
// the card says for each status, Later keeping a ready version off the
// screen until the user asks, and one install for two presses.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, Element, FakeClock } = require("./harness.js");

const MIN = 60 * 1000;
const HOUR = 60 * MIN;

async function notice(answers) {
  const page = loadPage({ scripts: ["i18n.js", "update.js"], skip: ["app.js"] });
  await page.window.I18n.ready;
  const clock = new FakeClock();
  const calls = [];
  const status = { stage: "idle", enabled: true, current: "0.9.15" };
  const invoke = (cmd, args) => {
    calls.push({ cmd, args, at: clock.now() });
    const answer = answers[cmd];
    const value = typeof answer === "function" ? answer(args, status) : answer !== undefined ? answer : status;
    return value instanceof Error || (value && value.refuse) ? Promise.reject(value.refuse || value) : Promise.resolve(JSON.parse(JSON.stringify(value)));
  };
  const doc = page.document;
  doc.body.children.length = 0;
  const win = { listeners: {}, addEventListener(type, fn) { this.listeners[type] = fn; } };
  const { createUpdates } = page.modules.get("update.js").exports;
  const u = createUpdates({
    invoke, doc, win,
    clock: { now: () => clock.now(), after: (ms, fn) => clock.setTimeout(fn, ms), cancel: (id) => clock.clearTimeout(id) },
    text: (id, args) => page.window.I18n.tPlain(id, args), has: (id) => page.window.I18n.has(id),
    errorText: (err) => page.window.I18n.errorText(err),
  });
  const card = () => {
    const el = doc.body.children.find((c) => c.className === "update-card");
    return el ? el.innerHTML.replace(/<[^>]+>/g, " ").replace(/[\u2068\u2069]/g, "").replace(/&#39;/g, "'").replace(/&amp;/g, "&").replace(/\s+/g, " ").trim() : null;
  };
  const press = async (kind) => {
    const el = doc.body.children.find((c) => c.className === "update-card");
    const button = new Element("button");
    button.dataset.update = kind;
    button.closest = () => button;
    el.querySelectorAll = () => [button];
    u.onClick({ target: button });
    await clock.advance(0);
    return button;
  };
  return { u, clock, calls, status, card, press, win, checks: () => calls.filter((c) => c.cmd === "update_check") };
}

test("background checks: 30 s after launch, then 6 hours after an answer or 15 minutes after none", async () => {
  const cases = [
    ["an answer waits six hours", (a, s) => Object.assign(s, { stage: "idle", code: "up_to_date" }), [30000, 6 * HOUR + 5 * MIN]],
    ["offline retries after fifteen minutes", (a, s) => Object.assign(s, { stage: "error", code: "check_offline" }), [30000, 20 * MIN]],
  ];
  for (const [name, check, want] of cases) {
    const n = await notice({ update_check: check });
    n.u.start();
    await n.clock.advance(6 * HOUR + 10 * MIN);
    assert.deepEqual(n.checks().slice(0, 2).map((c) => c.at), want, name);
    assert.equal(n.checks()[0].args.manual, false, name);
    assert.equal(n.card(), null, `${name}: a background check shows nothing`);
  }
});

test("a focus after a check checks only when one is due, and never while one is followed", async () => {
  const n = await notice({ update_check: (a, s) => Object.assign(s, { stage: "checking" }) });
  n.u.start();
  n.win.listeners.focus();
  await n.clock.advance(0);
  assert.equal(n.checks().length, 0, "no check before the first one ran");
  await n.clock.advance(30000);
  await n.clock.advance(20 * MIN);
  n.win.listeners.focus();
  await n.clock.advance(0);
  assert.equal(n.checks().length, 1, "a followed check is not started again");
});

test("the card says what the status is, first rule that applies", async () => {
  const cases = [
    [{ stage: "ready", version: "1.0.0" }, false, "Orvane 1.0.0 is ready Restart to update. Your tasks stay as they are. Restart to update Later"],
    [{ stage: "installing" }, false, "Installing the update… Orvane restarts in a moment."],
    [{ stage: "downloading", version: "1.0.0" }, true, "Downloading Orvane 1.0.0…"],
    [{ stage: "downloading", version: "1.0.0" }, false, null],
    [{ stage: "idle", code: "up_to_date", message: "Orvane is up to date." }, true, "Orvane is up to date. OK"],
    [{ stage: "error", code: "download_failed", version: "1.0.0", message: "x" }, true, "Couldn't download Orvane 1.0.0. It will try again later. OK"],
    [{ stage: "error", code: "something_new", message: "As the back end says." }, true, "As the back end says. OK"],
  ];
  for (const [status, manual, want] of cases) {
    const n = await notice({});
    n.u.state.manualAsked = manual;
    n.u.render(status);
    assert.equal(n.card(), want, JSON.stringify(status));
  }
});

test("Later keeps that ready version off the screen until the user asks for a check", async () => {
  const n = await notice({ update_check: (a, s) => Object.assign(s, { stage: "ready", version: "1.0.0" }) });
  n.u.start();
  await n.clock.advance(30000);
  assert.match(n.card(), /Orvane 1\.0\.0 is ready/);
  await n.press("later");
  assert.equal(n.card(), null);
  n.u.render(n.status);
  assert.equal(n.card(), null, "a later read keeps it hidden");
  n.u.render({ stage: "ready", version: "1.0.1" });
  assert.match(n.card(), /1\.0\.1/, "a newer version is offered");
  await n.press("later");
  await n.u.checkNow();
  assert.match(n.card(), /Orvane 1\.0\.0 is ready/, "asking again offers it again");
});

test("checks the user asks for: the sandbox, a refusal and up to date", async () => {
  const sandbox = await notice({ update_status: { stage: "idle", enabled: false } });
  await sandbox.u.checkNow();
  assert.equal(sandbox.card(), "Couldn't check for updates. OK");
  assert.equal(sandbox.checks().length, 0);

  const locked = await notice({ update_status: { refuse: { code: "ORVANE_UI_LOCKED", args: {} } } });
  await locked.u.check(false);
  assert.equal(locked.card(), null, "a background refusal says nothing");
  await locked.u.checkNow();
  assert.notEqual(locked.card(), null);

  const fine = await notice({ update_check: (a, s) => Object.assign(s, { stage: "checking" }) });
  await fine.u.checkNow();
  assert.equal(fine.card(), "Checking for updates…");
  Object.assign(fine.status, { stage: "idle", code: "up_to_date", message: "Orvane is up to date." });
  await fine.clock.advance(3000);
  assert.equal(fine.card(), "Orvane is up to date. OK");
  assert.equal(fine.u.state.following, false);
  assert.equal(fine.u.state.lastOk, true);
});

test("following stops after ten refused reads; two presses of Restart start one install", async () => {
  let reads = 0;
  const n = await notice({
    update_check: (a, s) => Object.assign(s, { stage: "downloading" }),
    update_status: (a, s) => { reads += 1; return reads === 1 ? s : { refuse: new Error("locked") }; },
  });
  await n.u.check(false);
  await n.clock.advance(60000);
  assert.equal(n.u.state.following, false);
  assert.equal(reads, 11);

  const r = await notice({ update_install: { refuse: { code: "UPDATE_INSTALL_FAILED", args: { version: "1.0.0" } } } });
  r.u.render({ stage: "ready", version: "1.0.0" });
  const button = await r.press("install");
  r.u.onClick({ target: button });
  await r.clock.advance(0);
  assert.equal(r.calls.filter((c) => c.cmd === "update_install").length, 1);
});
