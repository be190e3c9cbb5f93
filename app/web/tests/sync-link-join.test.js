// Linking this computer on Settings › Sync, on the whole page: the code to
// type elsewhere with Cancel, a new code, and the Recovery Kit form, whose
// codes that cannot be right never leave the page.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const { openedPage, REPO } = require("./harness.js");

const TABLE = require(path.join(REPO, "libs", "vault", "tests", "data", "recovery_codes.json"));
const GOOD = TABLE.cases.find((c) => c.ok).input;
const soon = (ms) => new Date(Date.now() + ms).toISOString().replace("Z", "+00:00");
const LINKING = { state: "linking", error: null, pending: 0, devices: [],
  link: { request_id: "R1", code: "12345678", started_at: soon(-1000), expires_at: soon(600000), attempts: 0 } };
const card = (app) => (/<section class="card" id="sync-linking-card">[\s\S]*?<\/section>(<section class="card" id="sync-kit-form"[\s\S]*?<\/section>)?/.exec(app.innerHTML) || [""])[0]
  .replace(/[\u2068\u2069]/g, "");

async function syncPage(handlers) {
  const run = await openedPage({ handlers: Object.assign({ sync_status: () => LINKING }, handlers) });
  run.p.window.openSettings();
  run.p.window.openSettingsSub("sync");
  await run.clock.advance(100);
  return run;
}

test("while linking, the page shows the code to type elsewhere; Cancel and a new code answer the status", async () => {
  const { p, app, clock, sent } = await syncPage({
    link_cancel: () => Object.assign({}, LINKING, { link: null }),
    link_start: () => Object.assign({}, LINKING, { link: Object.assign({}, LINKING.link, { code: "87654321", attempts: 0 }) }),
  });
  assert.match(card(app), /id="sync-link-own-code"[^>]*>1234 5678</);
  assert.match(card(app), /type this code when Orvane asks/);
  // The computer that set the account up may have sync off: the card says that it approves, once switched on.
  assert.match(card(app), /id="sync-link-approver">No computer asks for it\? The computer where sync was first switched on for this account approves this one: switch sync on there\.</);
  await p.window.syncCancelLink();
  await clock.advance(50);
  assert.equal(sent("link_cancel").length, 1);
  assert.match(card(app), /Link now/);
  await p.window.syncRetryLink();
  await clock.advance(50);
  assert.match(card(app), />8765 4321</);
});

test("the Recovery Kit form sends only a code that can be right, and the answer ends the linking", async () => {
  const { p, app, clock, sent } = await syncPage({ link_with_recovery_kit: () => ({ state: "syncing", error: null, link: null, devices: [] }) });
  p.window.syncUseRecoveryKit();
  await clock.advance(50);
  assert.match(card(app), /Link with your Recovery Kit/);
  const typed = (value) => p.window.onSyncKitCodeInput({ target: { value, selectionStart: value.length, setSelectionRange() {} } });
  for (const bad of ["", "ABCD"]) {
    typed(bad);
    await p.window.syncLinkWithKit();
    await clock.advance(50);
    assert.match(card(app), /id="sync-kit-error"/, bad);
  }
  assert.equal(sent("link_with_recovery_kit").length, 0);
  typed(GOOD);
  await p.window.syncLinkWithKit();
  await clock.advance(50);
  assert.equal(sent("link_with_recovery_kit").length, 1);
  assert.equal(card(app), "");
});
