// The command bridge: the lock epoch keeps answers that cross a lock or an
// unlock away from the page (the task save excepted), a refusal sent before
// the latest unlock never locks the page again, coded refusals become
// errors, and page failures reach the log once each, twenty per load.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage } = require("./harness.js");
const { fakeBackend, flush } = require("./fake-backend.js");


async function bridgeWith(backend, hooks) {
  const page = loadPage({ scripts: ["i18n.js", "bridge.js"] });
  await page.window.I18n.ready;
  const invoke = page.window.I18n.wrapInvoke(backend.invoke);
  const bridge = page.window.OrvaneBridge.create(invoke, null, hooks || {});
  return { page, bridge };
}

function watch(promise) {
  const seen = { value: undefined, error: undefined, settled: false };
  promise.then((v) => { seen.value = v; seen.settled = true; }, (e) => { seen.error = e; seen.settled = true; });
  return seen;
}

test("an answer that crosses a lock or an unlock never reaches its caller, unless it asked for late delivery", async () => {
  const backend = fakeBackend();
  const { bridge } = await bridgeWith(backend);
  const cases = [
    { late: false, answer: (c) => c.resolve({ ok: 1 }), settles: false },
    { late: false, answer: (c) => c.reject("NOT_FOUND"), settles: false },
    { late: true, answer: (c) => c.resolve({ id: "x" }), settles: true },
    { late: true, answer: (c) => c.reject("NOT_FOUND"), settles: true },
  ];
  for (const [i, kase] of cases.entries()) {
    const seen = watch(bridge.invokeBackend("save_task", { n: i }, { deliverLate: kase.late }));
    await flush();
    bridge.setLocked(!bridge.uiLocked);
    kase.answer(backend.pending("save_task")[0]);
    await flush();
    assert.equal(seen.settled, kase.settles, `case ${i}`);
  }
  // Without a lock in between both roads answer.
  const plain = watch(bridge.invokeBackend("get_bootstrap_state"));
  await flush();
  backend.pending()[0].resolve({ tasks: [] });
  await flush();
  assert.deepEqual(JSON.parse(JSON.stringify(plain.value)), { tasks: [] });
});

test("a lock refusal locks the page only when no lock or unlock came since the call was made", async () => {
  const backend = fakeBackend();
  let locks = 0;
  const holder = {};
  const { bridge } = await bridgeWith(backend, { enterLock: () => { locks += 1; holder.bridge.setLocked(true); } });
  holder.bridge = bridge;
  bridge.setLocked(true);
  const before = watch(bridge.invokeBackend("toggle_task", { id: "a" }));
  bridge.setLocked(false);
  await flush();
  backend.pending()[0].reject("ORVANE_UI_LOCKED");
  await flush();
  assert.equal(locks, 0, "a refusal from before the unlock does not lock again");
  assert.equal(before.error, "ORVANE_UI_LOCKED", "its caller still hears it");
  const after = watch(bridge.invokeBackend("toggle_task", { id: "b" }));
  await flush();
  backend.pending()[0].reject("ORVANE_UI_LOCKED");
  await flush();
  assert.equal(locks, 1);
  assert.equal(after.error, "ORVANE_UI_LOCKED");
});

test("coded refusals become errors with their code and message, bare codes stay texts", async () => {
  const backend = fakeBackend({
    a: () => { throw '{"code":"PASSCODE_PAUSED","args":{}}'; },
    b: () => { throw "NOT_FOUND"; },
  });
  const { bridge, page } = await bridgeWith(backend);
  const coded = await bridge.invokeBackend("a").catch((e) => e);
  assert.equal(coded.code, "PASSCODE_PAUSED");
  assert.equal(coded.name, "PASSCODE_PAUSED");
  assert.equal(coded.message, page.window.I18n.tPlain("error-passcode-paused"));
  assert.equal(await bridge.invokeBackend("b").catch((e) => e), "NOT_FOUND");
  assert.ok(page.window.OrvaneBridge.isLockedError("ORVANE_LOCKED") && page.window.OrvaneBridge.isLockedError({ code: "ORVANE_UI_LOCKED" }));
  const without = page.window.OrvaneBridge.create(null, null, {});
  await assert.rejects(without.invokeBackend("get_bootstrap_state"), /get_bootstrap_state needs the desktop application/);
});

test("a page failure reaches the log once per kind, name and stack head, and twenty per page load", async () => {
  const backend = fakeBackend({ report_page_error: () => null });
  const { bridge } = await bridgeWith(backend);
  const same = { name: "TypeError", message: "x is undefined", stack: "TypeError: x\n at a\n at b\n at c" };
  for (let i = 0; i < 50; i++) bridge.reportPageError("uncaught", same);
  await flush();
  assert.equal(backend.sent("report_page_error").length, 1);
  bridge.reportPageError("sync", "NOT_FOUND");
  await flush();
  assert.deepEqual(backend.sent("report_page_error")[1].args, { kind: "sync", name: "NOT_FOUND", message: "NOT_FOUND", stack: "" });
  for (let i = 0; i < 25; i++) bridge.reportPageError("uncaught", { name: "E" + i, message: "", stack: "" });
  await flush();
  assert.equal(backend.sent("report_page_error").length, 20);
});

test("an event handler that throws or rejects is reported, never left unhandled", async () => {
  const backend = fakeBackend({ report_page_error: () => null });
  const page = loadPage({ scripts: ["i18n.js", "bridge.js"] });
  await page.window.I18n.ready;
  const handlers = new Map();
  const listen = (name, fn) => { handlers.set(name, fn); return Promise.resolve(() => {}); };
  const bridge = page.window.OrvaneBridge.create(backend.invoke, listen, {});
  await bridge.onEvent("tasks-updated", () => { throw new Error("boom"); });
  await bridge.onEvent("sync-state", () => Promise.reject(new Error("later")));
  handlers.get("tasks-updated")({ payload: null });
  handlers.get("sync-state")({ payload: {} });
  await flush();
  assert.deepEqual(backend.sent("report_page_error").map((c) => c.args.kind), ["event-tasks-updated", "event-sync-state"]);
});
