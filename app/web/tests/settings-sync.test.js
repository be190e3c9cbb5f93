// Settings › Sync on the whole page under a fake program: each state of the
// engine draws its card, the `sync-state` event replaces the status, "Sync
// now" holds its spinner and then says Synced, a computer is removed after
// the question, and the two-versions rows settle a task changed on two
// computers.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { openedPage, plain, deferred } = require("./harness.js");

const unmark = (html) => String(html).replace(/[\u2068\u2069]/g, "");
const NOW = new Date().toISOString();
const DEVICES = [
  { device_id: "dev-here", name: "Desk", this: true, revoked: false, last_seen: NOW },
  { device_id: "dev-lap", name: "<img src=x onerror=alert(1)>Laptop", this: false, revoked: false, last_seen: null },
  { device_id: "dev-old", name: "Old PC", this: false, revoked: true, last_seen: NOW },
];
const SYNCING = { state: "syncing", pending: 0, error: null, last_ok_at: NOW, devices: DEVICES, skipped: 0, parked: 2, notice: false };

async function syncPage(handlers) {
  const o = await openedPage({ handlers: Object.assign({ conflicts_list: () => [] }, handlers) });
  o.p.window.openSettingsSub("sync");
  await o.clock.advance(100);
  o.html = () => unmark(o.app.innerHTML);
  o.sees = (re, what) => assert.ok(re.test(o.html()), what || String(re));
  o.lacks = (re, what) => assert.ok(!re.test(o.html()), what || "not " + String(re));
  return o;
}

test("the status's state picks the cards, in order", async () => {
  const { p } = await openedPage({});
  const S = p.window.OrvaneSettingsSync;
  const table = [
    [null, "loading", ["checking"]],
    [{ state: "signed_out" }, "signed_out", ["signed-out"]],
    [{ state: "off" }, "off", ["switch-off"]],
    [{ state: "linking" }, "linking", ["switch-on"]],
    [{ state: "offline" }, "offline", ["offline", "switch-on"]],
    [{ state: "needs_update" }, "needs_update", ["needs-update", "switch-on"]],
    [{ state: "error", error: "SYNC_REFUSED" }, "error", ["error", "switch-on"]],
    [{ state: "error", error: "x", unanswered: true }, "error", ["error", "switch-on"]],
    [{ state: "syncing" }, "syncing", ["status", "computers", "switch-on", "live"]],
    [{ state: "waiting_backup" }, "loading", ["checking"]],
  ];
  for (const [status, state, cards] of table) assert.deepEqual(plain(S.syncScreen(status)), { state, cards, conflicts: state === "syncing" }, JSON.stringify(status));
  const fields = [
    [{ local_title: "A", remote_title: "B" }, "title"],
    [{ local_title: "A", remote_title: "B", local_notes: "", remote_notes: null }, "title"],
    [{ local_title: "A", remote_title: "A", local_notes: "x", remote_notes: "y" }, "notes"],
    [{ local_title: "A", remote_title: "B", local_notes: "x" }, "task"],
  ];
  for (const [row, field] of fields) assert.equal(S.conflictField(row), field, JSON.stringify(row));
  assert.deepEqual([S.syncButton("sync_now", 0, 5), S.syncButton(null, 3000, 2999), S.syncButton(null, 3000, 3000)], ["syncing", "synced", "idle"]);
  const t = (id, args) => (args ? `${id}:${args.count}` : id);
  const now = Date.parse("2026-06-10T15:00:00Z");
  const fmt = { time: () => "at-time", dateTime: () => "on-date" };
  const whens = [
    ["2026-06-10T14:59:30Z", "settings-sync-time-just-now"], ["2026-06-10T14:55:00Z", "settings-sync-time-minutes:5"],
    ["2026-06-10T14:00:01Z", "settings-sync-time-minutes:59"], ["2026-05-01T09:00:00Z", "on-date"], ["not a time", null],
  ];
  for (const [iso, said] of whens) assert.equal(S.syncWhen(iso, now, t, fmt), said, iso);
});

test("each state draws its way forward on the subpage, linking only when this computer must be linked", async () => {
  const cases = [
    [{ state: "signed_out" }, /id="settings-sync-signed-out"[\s\S]*id="settings-sync-sign-in"/],
    [{ state: "off" }, /id="settings-sync-enabled" aria-labelledby/],
    [{ state: "linking" }, /id="settings-sync-enabled" checked[\s\S]*id="sync-linking-card"/],
    [{ state: "offline" }, /id="settings-sync-offline"[\s\S]*id="settings-sync-try-now"/],
    [{ state: "error", error: "SYNC_REFUSED" }, /The sync service refused the change\.[\s\S]*id="settings-sync-sign-out"[\s\S]*id="settings-sync-try-again"/],
    // A parked change names its task and what to do; signing out would only send it again.
    [{ state: "error", error: "SYNC_REFUSED", parked: 1, parked_item: "Pack <bags>" },
      /The sync service refused the change\.[\s\S]*A change to “(\u2068)?Pack &lt;bags&gt;(\u2069)?” couldn’t be sent: the server refused it\. If its notes are long, shorten them[\s\S]*id="settings-sync-try-again"/],
    [{ state: "error", error: "SYNC_REFUSED", parked: 2, parked_item: null }, /A change couldn’t be sent: the server refused it\. Shorten long notes/],
    // A held change names the computer that wrote it, by the name this computer knows it by, else its id.
    [{ state: "error", error: "SYNC_KEY_MISSING", held_by: "d-kit", devices: [{ device_id: "d-kit", name: "Old laptop" }] },
      /id="settings-sync-error-card"[\s\S]*Changes written on “Old laptop” can’t be read on this computer yet[\s\S]*id="settings-sync-try-again"/],
    [{ state: "error", error: "SYNC_KEY_MISSING", held_by: "d-gone", devices: [] }, /Changes written on “d-gone” can’t be read/],
    [SYNCING, /Up to date[\s\S]*Last synced just now[\s\S]*id="settings-sync-now"[\s\S]*id="settings-sync-parked">2 changes couldn’t be sent\./],
  ];
  for (const [status, drawn] of cases) {
    const o = await syncPage({ sync_status: () => status });
    o.sees(drawn, status.state);
    // Linking is offered only while this computer must be linked.
    if (status.state !== "linking") o.lacks(/syncRetryLink|syncCancelLink|syncUseRecoveryKit/, "no linking is offered");
    if (status.parked) o.lacks(/settings-sync-sign-out/, "signing out does not help a parked change");
  }
  const failed = await syncPage({ sync_status: () => { throw '{"code":"SYNC_SERVER"}'; } });
  failed.sees(/id="settings-sync-error-card"[\s\S]*The sync server couldn’t answer\./);
  failed.p.emit("sync-state", { state: "off" });
  await failed.clock.advance(300);
  failed.sees(/id="settings-sync-enabled"/, "the engine's next status replaces the page-made one");
  failed.lacks(/settings-sync-error-card/);
});

// The engine sends a status only when it changes: an answer read before the
// event that came meanwhile would stay on show until the next change.
test("an answer read before the engine's event that came meanwhile does not replace it", async () => {
  const read = deferred();
  const now = deferred();
  let reads = 0;
  const o = await syncPage({ sync_status: () => (++reads === 1 ? SYNCING : read.promise), sync_now: () => now.promise });
  const catching = Object.assign({}, SYNCING, { catching_up: 5, last_ok_at: null });
  o.p.window.openSettingsSub("sync");
  await o.clock.advance(50);
  o.p.emit("sync-state", SYNCING);
  read.resolve(catching);
  await o.clock.advance(300);
  assert.equal(o.state.sync.catching_up, undefined, "the event's status stays");
  o.sees(/id="settings-sync-now"/);
  // With no event between, the answer is the newest there is.
  o.p.window.syncNow("settings-sync-now");
  await o.clock.advance(50);
  now.resolve(Object.assign({}, SYNCING, { pending: 4 }));
  await o.clock.advance(700);
  assert.equal(o.state.sync.pending, 4);
});

test("Sync now keeps its spinner 600 ms, then says Synced for 3 s; the switch sends its value", async () => {
  const answer = deferred();
  const o = await syncPage({ sync_status: () => SYNCING, sync_now: () => answer.promise, sync_set_enabled: (a) => Object.assign({}, SYNCING, { state: a.enabled ? "syncing" : "off" }) });
  o.p.window.syncNow("settings-sync-now");
  await o.clock.advance(100);
  answer.resolve(Object.assign({}, SYNCING, { pending: 0 }));
  await o.clock.advance(300);
  o.sees(/id="settings-sync-now" disabled[^>]*><span class="spinner" aria-hidden="true"><\/span>Syncing…</, "still spinning at 400 ms");
  await o.clock.advance(250);
  o.sees(/id="settings-sync-now"[^>]*><span aria-hidden="true">✓<\/span> Synced</, "Synced after 600 ms");
  await o.clock.advance(3100);
  o.sees(/id="settings-sync-now"[^>]*>Sync now</, "its label again after 3 s");
  o.p.window.setSyncEnabled(false);
  await o.clock.advance(50);
  assert.deepEqual(plain(o.sent("sync_set_enabled")[0].args), { enabled: false });
  assert.equal(o.state.sync.state, "off");
});

test("a computer's name is shown as text; removing one asks first and takes the new status", async () => {
  const o = await syncPage({ sync_status: () => SYNCING, sync_revoke_device: (a) => Object.assign({}, SYNCING, { devices: DEVICES.map((d) => (d.device_id === a.deviceId ? Object.assign({}, d, { revoked: true }) : d)) }) });
  o.sees(/id="settings-sync-device-1-name">&lt;img src=x onerror=alert\(1\)&gt;Laptop</);
  o.lacks(/<img src=x/);
  o.sees(/<span class="tag" id="settings-sync-this">This computer</, "this one has a tag, not a button");
  o.lacks(/id="settings-sync-remove-0"|id="settings-sync-remove-2"/, "neither this computer nor a removed one can be removed");
  o.sees(/id="settings-sync-remove-1" aria-labelledby="settings-sync-remove-1 settings-sync-device-1-name" data-device="dev-lap" data-on-click="syncRevokeDevice\(this\.dataset\.device\)"/);
  o.p.window.syncRevokeDevice("dev-here");
  await o.clock.advance(50);
  o.lacks(/settings-sync-remove-dialog/);
  o.p.window.syncRevokeDevice("dev-lap");
  await o.clock.advance(50);
  o.sees(/id="settings-sync-remove-title">Remove &lt;img src=x onerror=alert\(1\)&gt;Laptop\?</);
  await o.p.window.syncRevokeConfirm();
  await o.clock.advance(50);
  assert.deepEqual(plain(o.sent("sync_revoke_device").map((c) => c.args)), [{ deviceId: "dev-lap" }]);
  o.lacks(/settings-sync-remove-dialog/);
  o.lacks(/id="settings-sync-remove-1"/, "the removed computer has no Remove any more");
});

test("two versions of a task: the bar counts them, and each choice settles one", async () => {
  const rows = [
    { conflict_id: "c1", task_id: "t1", title: "Call the bank today", local_title: "Call the bank today", remote_title: "Call the bank at nine", local_notes: "", remote_notes: null },
    { conflict_id: "c2", task_id: "t2", title: "Pay rent", local_title: "Pay rent", remote_title: "Pay the rent", local_notes: "a", remote_notes: "b" },
  ];
  let open = rows.slice();
  const o = await syncPage({
    sync_status: () => SYNCING, conflicts_list: () => open,
    conflicts_resolve: (a) => { if (a.resolution === "keep_both") throw '{"code":"NOT_FOUND"}'; open = open.filter((r) => r.conflict_id !== a.conflictId); return open; },
  });
  o.sees(/id="settings-sync-conflicts" role="status"><span>2 tasks were changed on two computers\.</);
  o.lacks(/settings-sync-conflict-0/);
  o.p.window.toggleSyncConflicts();
  await o.clock.advance(50);
  o.sees(/This computer: “Call the bank today” · Other computer: “Call the bank at nine”/);
  assert.equal((o.html().match(/The notes differ too\./g) || []).length, 1, "empty and missing notes are the same");
  const reads = o.sent("get_bootstrap_state").length;
  await o.p.window.resolveSyncConflict("c1", "keep_other");
  await o.clock.advance(50);
  assert.deepEqual(plain(o.sent("conflicts_resolve")[0].args), { conflictId: "c1", resolution: "keep_other" });
  assert.ok(o.sent("get_bootstrap_state").length > reads, "the other version's title is read back");
  o.sees(/One task was changed on two computers\./);
  await o.p.window.resolveSyncConflict("c2", "keep_both");
  await o.clock.advance(50);
  o.sees(/id="settings-sync-conflict-0"[\s\S]*role="alert"/, "a failed choice stays on its row");
  await o.p.window.resolveSyncConflict("c2", "keep_this");
  await o.clock.advance(50);
  o.lacks(/id="settings-sync-conflicts"/);
});

test("the notice after sync turned itself on shows under the heading until Got it, and the home row says the state", async () => {
  const o = await openedPage({ handlers: { conflicts_list: () => [], sync_status: () => SYNCING, sync_dismiss_notice: () => null } });
  const html = () => unmark(o.app.innerHTML);
  o.p.emit("sync-state", Object.assign({}, SYNCING, { notice: true }));
  await o.clock.advance(300);
  assert.ok(/<\/header><div class="info-bar is-success" id="settings-sync-notice" role="status"><span>Sync turned on when you signed in, so your lists stay the same on your computers\. Change it in <button type="button" class="button link" id="settings-sync-notice-link" data-on-click="openSyncSettings\(\)">Sync settings<\/button>\.<\/span>/.test(html()), "the link words are a button inside the text");
  o.p.window.dismissSyncNotice();
  await o.clock.advance(50);
  assert.ok(!/settings-sync-notice/.test(html()));
  assert.equal(o.sent("sync_dismiss_notice").length, 1);
  o.p.window.openSettings();
  await o.clock.advance(300);
  assert.ok(/id="settings-row-sync"[\s\S]*?<span class="settings-card-description">On<\/span>/.test(html()), "the home row says sync is on");
});

// A read started while drawing would run again on every redraw; the
// screens read what they show as they open.
test("drawing Settings asks the program nothing; opening its home or Sync reads what they show", async () => {
  let answer = () => { throw '{"code":"SYNC_SERVER"}'; };
  const o = await openedPage({ handlers: { conflicts_list: () => [], account_state: () => ({ signedIn: true, configured: true }), sync_status: () => answer() } });
  const reads = () => ["sync_status", "conflicts_list", "account_state"].map((c) => o.sent(c).length);
  const redrawn = async (what) => {
    const before = reads();
    for (let i = 0; i < 3; i++) { o.p.window.OrvaneRender.redraw(); await o.clock.advance(50); }
    assert.deepEqual(reads(), before, what);
  };
  o.p.window.openSettings();
  await o.clock.advance(300);
  assert.equal(o.state.sync.unanswered, true, "the home row's read failed");
  await o.clock.advance(31000);
  await redrawn("redrawing the home page reads nothing, even after the pause");
  answer = () => SYNCING;
  const home = reads();
  o.p.window.openSettingsHome();
  await o.clock.advance(300);
  assert.equal(reads()[0], home[0] + 1, "opening the home page again reads the status after the pause");
  assert.ok(/id="settings-row-sync"[\s\S]*?<span class="settings-card-description">On<\/span>/.test(unmark(o.app.innerHTML)));
  o.p.window.openSettingsSub("sync");
  await o.clock.advance(300);
  o.p.window.OrvanePage.change((s) => { s.sync = null; s.syncConflicts = null; });
  await redrawn("redrawing Sync with nothing known reads nothing");
  const sub = reads();
  o.p.window.openSettingsSub("sync");
  await o.clock.advance(300);
  assert.ok(reads()[0] > sub[0] && reads()[1] > sub[1], "opening Sync reads its status and its two-versions rows");
  assert.ok(/id="settings-sync-status"/.test(unmark(o.app.innerHTML)));
});

test("a failed action's line stays until a healthy status comes or the subpage is left", async () => {
  const o = await syncPage({ sync_status: () => SYNCING, sync_now: () => { throw '{"code":"SYNC_SERVER"}'; } });
  o.p.window.syncNow("settings-sync-now");
  await o.clock.advance(700);
  o.sees(/id="settings-sync-error" role="alert">The sync server couldn’t answer\./);
  o.p.emit("sync-state", Object.assign({}, SYNCING, { state: "error", error: "SYNC_SERVER" }));
  await o.clock.advance(300);
  o.sees(/id="settings-sync-error"/, "an unhealthy status keeps it");
  o.p.window.openSettingsHome();
  await o.clock.advance(50);
  o.p.window.openSettingsSub("sync");
  await o.clock.advance(100);
  o.lacks(/id="settings-sync-error"/, "leaving the subpage clears it");
});

test("the task pane shows the task's two versions of the field that differs, with Keep this one and Keep both", async () => {
  const ID = "00000000-0000-4000-8000-000000000007";
  const cases = [
    [{ local_title: "Pay rent", remote_title: "Pay the rent", local_notes: null, remote_notes: "" }, /The title was changed on two computers\. This computer: “Pay rent” · Other computer: “Pay the rent”/],
    [{ local_title: "Pay rent", remote_title: "Pay rent", local_notes: "cash", remote_notes: "card" }, /The notes were changed on two computers\. This computer: “cash” · Other computer: “card”/],
  ];
  for (const [row, text] of cases) {
    const conflict = Object.assign({ conflict_id: "c9", task_id: ID, title: "Pay rent" }, row);
    const o = await openedPage({ tasks: [{ id: ID, title: "Pay rent", horizon: "today" }], handlers: { conflicts_list: () => [conflict], conflicts_resolve: () => [] } });
    o.p.window.loadConflicts();
    await o.clock.advance(50);
    o.p.window.selectTask(ID);
    await o.clock.advance(50);
    const html = unmark(o.app.innerHTML);
    assert.ok(text.test(html), String(text));
    assert.ok(/id="task-conflict-keep_this"[\s\S]*id="task-conflict-keep_both"/.test(html));
    assert.ok(!/task-conflict-keep_other/.test(html));
    await o.p.window.resolveSyncConflict("c9", "keep_this");
    await o.clock.advance(50);
    assert.deepEqual(plain(o.sent("conflicts_resolve")[0].args), { conflictId: "c9", resolution: "keep_this" });
    assert.ok(!/id="task-conflict"/.test(unmark(o.app.innerHTML)), "settled, the line goes");
  }
});

test("the first sync after linking shows its progress in place of the way forward; a build without a backend says so alone", async () => {
  const { p } = await openedPage({});
  const S = p.window.OrvaneSettingsSync;
  const table = [
    [{ state: "linking", catching_up: 0 }, false, ["catching-up", "switch-on"], false],
    [{ state: "syncing", catching_up: 12 }, false, ["catching-up", "computers", "switch-on", "live"], false],
    [{ state: "syncing", catching_up: null }, false, ["status", "computers", "switch-on", "live"], true],
    [{ state: "error", error: "SYNC_SERVER", catching_up: 3 }, false, ["error", "switch-on"], false],
    [{ state: "signed_out" }, true, ["unconfigured"], false],
    [{ state: "off" }, true, ["unconfigured"], false],
  ];
  for (const [status, unconfigured, cards, conflicts] of table) {
    const drawn = plain(S.syncScreen(status, unconfigured));
    assert.deepEqual([drawn.cards, drawn.conflicts], [cards, conflicts], JSON.stringify([status, unconfigured]));
  }
  const counts = [
    [0, /id="settings-sync-catching-up"[\s\S]*Getting your tasks from your account…[\s\S]*role="progressbar"/, false],
    [1, /id="settings-sync-catching-up-count">One change has come in so far\.</, true],
    [40, /id="settings-sync-catching-up-count">40 changes have come in so far\.</, true],
  ];
  for (const [n, drawn, counted] of counts) {
    const o = await syncPage({ sync_status: () => Object.assign({}, SYNCING, { state: "linking", catching_up: n }) });
    o.sees(drawn, String(n));
    assert.equal(/settings-sync-catching-up-count/.test(o.html()), counted, String(n));
    o.lacks(/id="sync-linking-card"|id="settings-sync-status"/, "no code to type while the tasks come in");
  }
  const none = await syncPage({ account_state: () => ({ signedIn: false, configured: false }), sync_status: () => ({ state: "off" }) });
  await none.clock.advance(100);
  none.sees(/id="settings-sync-unconfigured"[\s\S]*Accounts aren’t set up in this version of Orvane\./);
  none.lacks(/id="settings-sync-enabled"|id="settings-sync-sign-in"|id="share-have-invite"|id="settings-sync-default"/);
});

test("a removed computer's card says to sign in again and link, and offers both", async () => {
  const REMOVED = { state: "error", error: "SYNC_THIS_DEVICE_REMOVED", pending: 0, devices: [] };
  const o = await syncPage({ sync_status: () => REMOVED });
  o.sees(/id="settings-sync-error-card"[\s\S]*sign in again, then link it to your account\.[\s\S]*id="settings-sync-sign-in-again"[^>]*data-on-click="syncSignIn\(\)">Sign in<[\s\S]*id="settings-sync-kit-open"[^>]*data-on-click="syncUseRecoveryKit\(\)">Use your Recovery Kit</);
  o.lacks(/Turn sync off and on/);
  o.p.window.syncUseRecoveryKit();
  await o.clock.advance(50);
  o.sees(/id="settings-sync-error-card"[\s\S]*<section class="card" id="sync-kit-form"/, "the kit form stays open under the card");
});

test("a changed account key offers the Recovery Kit form under its card; a good code links, and another status closes the form", async () => {
  const GOOD = require("../../../libs/vault/tests/data/recovery_codes.json").cases.find((c) => c.ok).input;
  const MISMATCH = { state: "error", error: "SYNC_KEY_MISMATCH", pending: 0, devices: [] };
  const o = await syncPage({ sync_status: () => MISMATCH, link_with_recovery_kit: () => SYNCING });
  o.sees(/id="settings-sync-error-card"[\s\S]*Another computer changed your account’s key[\s\S]*id="settings-sync-kit-open"[^>]*data-on-click="syncUseRecoveryKit\(\)">Use your Recovery Kit</);
  o.p.window.syncUseRecoveryKit();
  await o.clock.advance(50);
  o.sees(/id="settings-sync-try-again"[^<]*<\/button><\/div><\/div><section class="card" id="sync-kit-form"/, "the form sits right under the card");
  o.lacks(/id="settings-sync-kit-open"/, "the button gives way to the form");
  o.sees(/id="sync-kit-code"[^>]*maxlength="60" placeholder="XXXX-XXXX-XXXX-XXXX-XXXX-XXXX-XXXX"/);
  const typed = (value) => o.p.window.onSyncKitCodeInput({ target: { value, selectionStart: value.length, setSelectionRange() {} } });
  typed("7YMW");
  await o.p.window.syncLinkWithKit();
  await o.clock.advance(50);
  o.sees(/id="sync-kit-error">Enter all 28 characters of the code from your Recovery Kit\./);
  assert.equal(o.sent("link_with_recovery_kit").length, 0);
  typed(GOOD);
  await o.p.window.syncLinkWithKit();
  await o.clock.advance(50);
  assert.deepEqual(plain(o.sent("link_with_recovery_kit").map((c) => c.args)), [{ code: GOOD }]);
  assert.equal(o.state.sync.state, "syncing");
  o.lacks(/id="sync-kit-form"|id="settings-sync-error-card"/);

  const again = await syncPage({ sync_status: () => MISMATCH });
  again.p.window.syncUseRecoveryKit();
  await again.clock.advance(50);
  again.sees(/id="sync-kit-form"/);
  again.p.emit("sync-state", Object.assign({}, SYNCING));
  await again.clock.advance(300);
  assert.equal(again.state.syncLinkKit, null, "a status that offers no kit closes the form");
});
