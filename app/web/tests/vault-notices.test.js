// Notices about the data, from the vault's status and from the program while
// it runs, wait for the tasks and for the app lock to go, then show together
// as one toast.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { openedPage } = require("./harness.js");

test("notices sent behind the app lock show together once it is off", async () => {
  const { p, clock, state } = await page();
  p.emit("app-locked", null);
  await clock.advance(0);
  p.emit("vault-notice", { kind: "backup_failed", text: "The backup didn't work." });
  p.emit("vault-notice", "Another notice.");
  p.emit("vault-notice", { kind: "empty" });
  await clock.advance(1000);
  assert.equal(state.toast, null, "nothing shows over the lock");
  p.emit("app-unlocked", null);
  await clock.advance(1000);
  assert.equal(state.toast.message, "The backup didn't work. Another notice.");
});

test("a notice while the tasks are on screen shows at once and Settings reads privacy again", async () => {
  const { p, clock, state } = await page();
  p.window.OrvanePage.change((s) => { s.privacy = { device_protection: "dpapi" }; });
  p.emit("vault-notice", { kind: "database_damaged_detected", text: "Orvane found damage." });
  await clock.advance(0);
  assert.equal(state.toast.message, "Orvane found damage.");
  assert.equal(state.privacy, null);
});

test("the notices of the status the vault opened with show once the tasks are there, each once", async () => {
  const { p, clock, state } = await openedPage({ handlers: { vault_status: () => ({ state: "unlocked", notices: ["The backup didn't work."] }) } });
  await clock.advance(1000);
  assert.equal(state.toast.message, "The backup didn't work.");
  p.window.dismissToast();
  p.emit("vault-notice", { kind: "backup_failed", text: "The backup didn't work." });
  await clock.advance(1000);
  assert.equal(state.toast, null, "the same notice sent as an event too is not shown again");
});

function page() {
  return openedPage({});
}
