// The main window's approval of a new computer, on the whole page: requests
// queue and show one at a time, an approval shows linked only when the
// program answers "approved", and an end seen elsewhere closes the dialog.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { openedPage } = require("./harness.js");

const request = (id, name = "Desk") => ({ request_id: id, new_device_id: "dev-" + name, new_device_name: name, created_at: null, expires_at: null });
const dialog = (app) => (/<div class="dialog"[^>]*id="sync-link-dialog"[\s\S]*$/.exec(app.innerHTML) || [""])[0]
  .replace(/[\u2068\u2069]/g, "");
// The code field as the handler sees it, pasted into with the caret at the end.
const field = (value) => ({ value, selectionStart: value.length, setSelectionRange() {} });

async function approving(answer) {
  const run = await openedPage({ handlers: { link_approve: () => answer, sync_status: () => ({ state: "syncing", devices: [] }) } });
  run.p.emit("sync-link-request", request("R1"));
  await run.clock.advance(50);
  const typed = field("1234-5678x9");
  run.p.window.syncLinkTypeCode(typed);
  assert.equal(typed.value, "1234 5678");
  await run.p.window.syncLinkApprove();
  await run.clock.advance(50);
  return run;
}

test("a request asks for its digits; only the text approved shows the computer as linked", async () => {
  const cases = [
    ["approved", { outcome: "approved", status: { state: "syncing" } }, /is linked/, false],
    ["no answer", { outcome: "no_answer", status: { state: "syncing" } }, /didn’t answer/, false],
    ["no outcome", { status: { state: "syncing" } }, /didn’t answer/, true],
    ["an outcome that is no text", { outcome: true }, /didn’t answer/, true],
  ];
  for (const [what, answer, shows, reads] of cases) {
    const { app, sent, clock, state } = await approving(answer);
    assert.match(dialog(app), shows, what);
    assert.equal(sent("link_approve")[0].args.requestId, "R1", what);
    assert.equal(sent("sync_status").length > 0, reads, what);
    if (what === "approved") {
      await clock.advance(1300);
      assert.equal(state.syncLinkDialog, null, what);
    }
  }
  const { app } = await approving({ outcome: "code_mismatch", status: { state: "syncing" } });
  assert.match(dialog(app), /didn’t match/);
});

test("requests wait their turn, and an end seen elsewhere closes or expires the one on show", async () => {
  const { p, app, clock, state } = await openedPage({ handlers: { link_refuse: () => ({ state: "syncing" }) } });
  p.emit("sync-link-request", request("R1", "Desk"));
  p.emit("sync-link-request", request("R2", "Laptop"));
  p.emit("sync-link-request", request("R2", "Laptop"));
  await clock.advance(50);
  assert.match(dialog(app), /A new Desk wants your tasks/);
  p.emit("sync-link-request", { request_id: "R1", ended: "approved" });
  await clock.advance(50);
  assert.match(dialog(app), /A new Laptop wants your tasks/);
  p.emit("sync-link-request", { request_id: "R2", ended: "expired" });
  await clock.advance(50);
  assert.match(dialog(app), /That code has expired/);
  await p.window.syncLinkClose();
  await clock.advance(50);
  assert.equal(state.syncLinkDialog, null);
  assert.equal(dialog(app), "");
});
