// Local storage holds interface preferences only: readers fall back to their
// defaults, the brain-dump draft goes to the database once typing settles,
// and old plaintext copies move into the database before they are removed.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, plain, openedPage } = require("./harness.js");

const INBOX = "00000000-0000-4000-8000-000000000001";

async function page(handlers, storage) {
  const opened = await openedPage({
    storage,
    handlers: Object.assign({
      flush_done: () => null,
      get_brain_dump_draft: () => null,
      save_brain_dump_draft: () => null,
      get_step_categories: () => null,
      save_step_categories: () => null,
      local_storage_migrated: () => null,
      save_task: (a) => ({ id: "00000000-0000-4000-8000-0000000000aa", title: a.payload.title }),
    }, handlers),
  });
  const { p } = opened;
  return Object.assign(opened, { sent: (cmd) => p.calls.filter((c) => c.cmd === cmd).map((c) => plain(c.args)) });
}

test("each preference reads its default when missing, unreadable or refused", () => {
  const cases = [
    ["orvane-nav-pane", undefined, "open"],
    ["orvane-nav-pane", "collapsed", "collapsed"],
    ["orvane-nav-pane", "sideways", "open"],
    ["orvane-tabs", "not json", ["horizon:today"]],
    ["orvane-tabs", JSON.stringify(["list:abc", 7, "nonsense", "list:abc", "task:x"]), ["list:abc", "task:x"]],
    ["orvane-tabs", JSON.stringify([]), ["horizon:today"]],
    ["orvane-suggested-hidden", "2026-12-19", "2026-12-19"],
    ["orvane-suggested-hidden", "yesterday", null],
    ["orvane-nav-groups", JSON.stringify({ lists: false, "group:g1": true }), { lists: false, "group:g1": true }],
    ["orvane-nav-groups", JSON.stringify({ lists: "no" }), {}],
    ["orvane-last-import", JSON.stringify({ batchId: "b", count: 3, at: 5 }), { batchId: "b", count: 3, at: 5 }],
    ["orvane-last-import", JSON.stringify({ batchId: "b" }), null],
    ["orvane-live-activity", undefined, "1"],
  ];
  for (const [key, stored, want] of cases) {
    const P = loadPage({ scripts: ["prefs.js"], storage: stored === undefined ? {} : { [key]: stored } }).window.OrvanePrefs;
    assert.deepEqual(plain(P.read(key)), want, `${key} = ${stored}`);
  }
  const blocked = loadPage({ scripts: ["prefs.js"], blockedStorage: true }).window.OrvanePrefs;
  assert.deepEqual(plain(blocked.read("orvane-tabs")), ["horizon:today"]);
  assert.equal(blocked.write("orvane-nav-pane", "collapsed"), false);
  const P = loadPage({ scripts: ["prefs.js"] }).window.OrvanePrefs;
  assert.throws(() => P.write("orvane-brain-dump-draft", "my plans"), /Not a local preference/, "nothing the user wrote goes to local storage");
});

test("the brain-dump draft is saved once typing settles, and text typed during the save waits for the next", async () => {
  let answer;
  const { p, clock, sent } = await page({ save_brain_dump_draft: () => new Promise((r) => { answer = r; }) });
  p.window.saveBrainDumpDraft("buy");
  await clock.advance(300);
  p.window.saveBrainDumpDraft("buy milk");
  await clock.advance(599);
  assert.deepEqual(sent("save_brain_dump_draft"), []);
  await clock.advance(1);
  assert.deepEqual(sent("save_brain_dump_draft"), [{ text: "buy milk" }]);
  p.window.saveBrainDumpDraft("buy milk and eggs");
  answer(null);
  await clock.advance(0);
  assert.equal(p.window.OrvaneDraft.waiting, "buy milk and eggs", "the newer text is not marked saved");
  assert.equal(p.storage.has("orvane-brain-dump-draft"), false);
});

test("quitting while the draft's timer runs saves the draft before flush_done", async () => {
  const { p, clock } = await page({});
  p.window.saveBrainDumpDraft("call the bank");
  p.emit("app-quitting", null);
  await clock.advance(0);
  const order = p.calls.map((c) => c.cmd).filter((c) => c === "save_brain_dump_draft" || c === "flush_done");
  assert.deepEqual(order, ["save_brain_dump_draft", "flush_done"]);
});

test("a draft the database did not take stays waiting and is shown over the stored one", async () => {
  const { p, clock } = await page({ save_brain_dump_draft: () => { throw "{\"code\":\"DB_BUSY\",\"args\":{}}"; }, get_brain_dump_draft: () => "older" });
  p.window.saveBrainDumpDraft("newer");
  await clock.advance(600);
  assert.equal(p.window.OrvaneDraft.waiting, "newer");
  p.window.OrvanePage.change((s) => { s.brainDumpDraft = ""; });
  const shown = p.window.OrvaneDraft.loadBrainDumpDraft();
  await clock.advance(0);
  assert.equal(await shown, "newer");
});

test("old copies move into the database: a stored draft wins, a task that fails to save keeps its old key and no wipe is asked", async () => {
  const oldTask = { id: "local:1", title: "Old plan", horizon: "inbox", status: "active" };
  const { p, clock, sent } = await page({
    get_brain_dump_draft: () => "already there",
    save_task: () => { throw "{\"code\":\"DB_BUSY\",\"args\":{}}"; },
  }, {
    "orvane-brain-dump-draft": "old draft",
    "orvane-step-categories": JSON.stringify({ s1: "Dairy" }),
    "orvane_tasks_store": JSON.stringify([oldTask, { id: "00000000-0000-4000-8000-000000000009", title: "saved long ago" }]),
    "orvane_lists_store": "[]",
  });
  await clock.advance(100);
  assert.deepEqual(sent("save_brain_dump_draft"), [], "the database's draft is kept");
  assert.equal(p.storage.has("orvane-brain-dump-draft"), false);
  assert.deepEqual(sent("save_step_categories"), [{ categories: { s1: "Dairy" } }]);
  assert.equal(p.storage.has("orvane-step-categories"), false);
  assert.ok(sent("save_task").some((a) => a.payload.title === "Old plan"));
  assert.deepEqual(JSON.parse(p.storage.get("orvane-unsaved-tasks")).map((x) => x.id), ["local:1"]);
  assert.equal(p.storage.has("orvane_tasks_store"), false);
  assert.equal(p.storage.has("orvane_lists_store"), false);
  assert.deepEqual(sent("local_storage_migrated"), []);
  assert.ok(p.window.OrvanePage.state.tasks.some((x) => x.title === "Old plan"), "and it is on screen as not saved");
});

test("once every old task is saved the old key goes and the wipe is asked for", async () => {
  const { p, clock, sent } = await page({}, {
    "orvane-unsaved-tasks": JSON.stringify([{ id: "local:2", title: "Write it down", horizon: "inbox", status: "active" }]),
    "orvane-tabs": JSON.stringify(["list:Groceries"]),
  });
  await clock.advance(100);
  assert.ok(sent("save_task").some((a) => a.payload.title === "Write it down"));
  assert.equal(p.storage.has("orvane-unsaved-tasks"), false);
  assert.equal(sent("local_storage_migrated").length, 1);
  assert.equal(p.storage.has("orvane-local-storage-wipe-pending"), false);
  assert.deepEqual(JSON.parse(p.storage.get("orvane-tabs")), [], "a list tab saved by name is not kept");
});

test("old aisles join the ones the database holds; when those cannot be read nothing is saved and the old key stays", async () => {
  const old = { "orvane-step-categories": JSON.stringify({ s1: "Dairy", s2: "Bakery" }) };
  const { p, clock, sent } = await page({
    get_step_categories: () => ({ s2: "Produce", s3: "Frozen" }),
    ai_categorize_list: () => ({ groups: [{ category: "Household", items: ["soap"] }], provider_used: "heuristic", fallback_notice: null }),
    set_subtasks: () => null,
  }, old);
  await clock.advance(100);
  assert.deepEqual(sent("save_step_categories"), [{ categories: { s1: "Dairy", s2: "Produce", s3: "Frozen" } }]);
  assert.equal(p.storage.has("orvane-step-categories"), false);
  // A later sort keeps the moved aisles: the page holds one map of them.
  p.window.OrvanePage.change((s) => { s.tasks.push({ id: "t1", title: "Shop", horizon: "today", subtasks: [{ id: "s4", title: "Soap" }] }); });
  await p.window.autoCategorizeSubtasks("t1");
  await clock.advance(50);
  assert.deepEqual(sent("save_step_categories").at(-1), { categories: { s1: "Dairy", s2: "Produce", s3: "Frozen", s4: "Household" } });

  const failing = await page({ get_step_categories: () => { throw "{\"code\":\"DB_BUSY\",\"args\":{}}"; } }, old);
  await failing.clock.advance(100);
  assert.deepEqual(failing.sent("save_step_categories"), [], "the stored aisles are never replaced by the old ones alone");
  assert.equal(failing.p.storage.get("orvane-step-categories"), old["orvane-step-categories"]);
  assert.deepEqual(failing.sent("local_storage_migrated"), [], "the move is not done while the key is left");
});
