// Requests that wait for the user, end to end: an MCP agent deletes tasks until its deletes wait,
// the page lists the cards and approves one, denies another, and approves one the agent may no
// longer do; the agent asks get_confirmation in each state. An approved plain export is handed over
// once, and not while the connection lacks the permission; both of an agent's exports hold the
// archive the page's export writes.
// node mcp_confirmations_test.mjs <orvane-invoke> <node_modules folder> (node:test runs it)
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { withFreshProgram, connectAgent, invoke, programEnv } from "./mcp_session.mjs";

const wholeSeconds = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/;

test("deletes past the fifth wait for the user, who approves or denies them", () => withFreshProgram(async (app, env) => {
  await app.ok("bridge_set_enabled", { enabled: true });
  const { client, call } = await connectAgent(app, env, "cleaner", ["read", "write", "delete"]);
  const titles = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine"];
  const made = await call("create_tasks", { items: titles.map((title) => ({ title })) });
  const ids = made.results.map((r) => r.task.id);
  for (const id of ids.slice(0, 5)) assert.equal((await call("delete_task", { id })).deleted, true);

  // The sixth waits; asking again hands back the same request.
  const wait = (await call("delete_task", { id: ids[5] })).error;
  assert.equal(wait.code, "PENDING_CONFIRMATION");
  assert.match(wait.message, /^You've deleted several tasks .* Nothing is deleted yet\. Call get_confirmation/);
  assert.match(wait.expires_at, wholeSeconds);
  assert.equal((await call("delete_task", { id: ids[5] })).error.confirmation_id, wait.confirmation_id);
  const denied = (await call("delete_task", { id: ids[6] })).error.confirmation_id;
  const lost = (await call("delete_task", { id: ids[7] })).error.confirmation_id;

  const pending = await call("get_confirmation", { id: wait.confirmation_id });
  assert.equal(pending.status, "pending");
  assert.match(pending.message, /^Waiting for the user/);
  assert.equal(pending.decided_at, undefined);
  assert.deepEqual(Object.keys(pending), ["id", "operation", "status", "message", "created_at", "expires_at"]);

  const cards = await app.ok("bridge_list_confirmations");
  assert.deepEqual(cards.map((c) => c.id), [wait.confirmation_id, denied, lost]);
  assert.deepEqual(cards[0].delete_task, { id: ids[5], title: "six", locked: false });
  assert.equal(cards[0].client_name, "cleaner");
  assert.equal(cards[0].still_possible, true);
  assert.equal(cards[0].cannot_be_undone, false);
  assert.match(cards[0].created_at, wholeSeconds);

  // Approved: carried out as the agent, once.
  const approved = await app.ok("bridge_approve_confirmation", { id: wait.confirmation_id });
  assert.deepEqual(approved, { id: wait.confirmation_id, status: "done", result: { id: ids[5], deleted: true } });
  assert.equal((await app.call("bridge_approve_confirmation", { id: wait.confirmation_id })).err,
    "That request was already answered.");
  const state = await app.ok("get_bootstrap_state", {});
  assert.ok(!state.tasks.some((t) => t.id === ids[5]));

  // Denied: nothing changes, and a second answer is refused.
  assert.deepEqual(await app.ok("bridge_deny_confirmation", { id: denied }), { id: denied, status: "denied" });
  assert.equal((await app.call("bridge_deny_confirmation", { id: denied })).err, "That request was already answered.");
  assert.equal((await app.call("bridge_deny_confirmation", { id: "nope" })).err,
    "That request doesn\u2019t exist any more: its connection was removed.");
  assert.equal((await call("get_task", { id: ids[6] })).title, "seven");

  // Approved after the connection lost its delete permission: refused, and the agent learns why.
  await app.ok("bridge_set_permissions", { id: "cleaner", permissions: ["read", "write"] });
  const refused = await app.ok("bridge_approve_confirmation", { id: lost });
  assert.equal(refused.status, "denied");
  assert.equal(refused.reason.code, "FORBIDDEN_SCOPE");
  assert.equal((await call("get_task", { id: ids[7] })).title, "eight");

  const table = [
    [wait.confirmation_id, "done", /^The user approved this, and it was carried out\.$/, "result"],
    [denied, "denied", /^The user said no\. Nothing was changed\.$/, null],
    [lost, "denied", /^The user approved this, but it couldn't be carried out any more/, "reason"],
  ];
  for (const [id, status, message, extra] of table) {
    const asked = await call("get_confirmation", { id });
    assert.equal(asked.status, status, id);
    assert.match(asked.message, message);
    assert.match(asked.decided_at, wholeSeconds);
    assert.equal("result" in asked, extra === "result", id);
    assert.equal("reason" in asked, extra === "reason", id);
    const fields = ["id", "operation", "status", "message", "created_at", "expires_at", "decided_at"];
    assert.deepEqual(Object.keys(asked), extra ? [...fields, extra] : fields);
  }
  assert.equal((await call("get_confirmation", { id: lost })).reason.code, "FORBIDDEN_SCOPE");
  assert.deepEqual(await app.ok("bridge_list_confirmations"), []);

  // Another connection's request is as unknown as a made-up one.
  const other = await connectAgent(app, env, "other", ["read"]);
  for (const id of [wait.confirmation_id, "6f1c2d3e-4b5a-4c6d-8e7f-0123456789ab"])
    assert.equal((await other.call("get_confirmation", { id })).error.code, "NOT_FOUND");
  await other.client.close();
  await client.close();
}));

test("an approval is refused while agent connections are off", () => withFreshProgram(async (app, env) => {
  await app.ok("bridge_set_enabled", { enabled: true });
  const { client, call } = await connectAgent(app, env, "sweeper", ["read", "write", "delete"]);
  const made = await call("create_tasks", { items: ["a", "b", "c", "d", "e", "f"].map((title) => ({ title })) });
  const ids = made.results.map((r) => r.task.id);
  for (const id of ids.slice(0, 5)) await call("delete_task", { id });
  const asked = (await call("delete_task", { id: ids[5] })).error.confirmation_id;
  await client.close();
  await app.ok("bridge_set_enabled", { enabled: false });
  const answer = await app.ok("bridge_approve_confirmation", { id: asked });
  assert.equal(answer.status, "denied");
  assert.equal(answer.reason.code, "BRIDGE_OFF");
  const state = await app.ok("get_bootstrap_state", {});
  assert.ok(state.tasks.some((t) => t.id === ids[5]));
}));

test("an approved plain export is handed over once, only with the permission", () => withFreshProgram(async (app, env) => {
  await app.ok("bridge_set_enabled", { enabled: true });
  const { client, call } = await connectAgent(app, env, "exporter", ["read", "write", "export_plain"]);
  await call("create_tasks", { items: [{ title: "Buy milk" }, { title: "Call the bank" }] });
  const ask = async (format) => (await call("export_plain", { format, confirm_unencrypted: true })).error;
  const first = await ask("csv");
  assert.equal(first.code, "PENDING_CONFIRMATION");
  assert.equal(first.operation, "export_plain");

  const approved = await app.ok("bridge_approve_confirmation", { id: first.confirmation_id });
  assert.deepEqual(approved.result, { format: "csv", encrypted: false, tasks: 2, lists: 1, omitted_locked: 0,
    partial: false, collected: false });

  const handed = await call("get_confirmation", { id: first.confirmation_id });
  assert.match(handed.message, /^The user approved this\. The export is in result\.text/);
  assert.match(handed.result.text, /Buy milk/);
  assert.match(handed.result.text, /Call the bank/);
  assert.match(handed.result.file_name, /^orvane-export-\d{4}-\d\d-\d\d\.csv$/);
  assert.equal(handed.result.message, "Everything this connection sees.");
  assert.deepEqual([handed.result.tasks, handed.result.lists, handed.result.encrypted], [2, 1, false]);
  // The tasks handed over count as read by the agent.
  const reads = (await app.ok("bridge_list_activity", {})).entries.filter((e) => e.action === "read");
  assert.deepEqual(reads.map((e) => [e.client_id, e.count]), [["exporter", 2]]);

  const again = await call("get_confirmation", { id: first.confirmation_id });
  assert.match(again.message, /^The user approved this, and the export was already handed over/);
  assert.equal(again.result.collected, true);
  assert.equal(again.result.text, undefined);

  // Approved, then the permission goes: nothing is handed over, and it stays uncollected.
  const second = await ask("json");
  await app.ok("bridge_approve_confirmation", { id: second.confirmation_id });
  await app.ok("bridge_set_permissions", { id: "exporter", permissions: ["read", "write"] });
  assert.equal((await call("get_confirmation", { id: second.confirmation_id })).error.code, "FORBIDDEN_SCOPE");
  await app.ok("bridge_set_permissions", { id: "exporter", permissions: ["read", "write", "export_plain"] });
  const late = await call("get_confirmation", { id: second.confirmation_id });
  assert.equal(JSON.parse(late.result.text).tasks.length, 2);

  const page = await app.ok("bridge_list_activity", {});
  assert.equal(page.entries.filter((e) => e.action === "export_plain").length, 2);
  await client.close();
}));

test("a list deletion's card names both lists, and its approval moves the tasks", () => withFreshProgram(async (app, env) => {
  await app.ok("bridge_set_enabled", { enabled: true });
  const { client, call } = await connectAgent(app, env, "tidier", ["read", "write", "delete"]);
  const list = (await call("create_list", { name: "Errands" })).list;
  await call("create_tasks", { items: [{ title: "Post office", list_id: list.id }, { title: "Bank", list_id: list.id }] });
  const asked = (await call("delete_list", { id: list.id, move_tasks_to: "00000000-0000-4000-8000-000000000001" })).error;
  assert.equal(asked.code, "PENDING_CONFIRMATION");
  const [card] = await app.ok("bridge_list_confirmations");
  assert.deepEqual(card.delete_list, { list: { id: list.id, name: "Errands" },
    move_to: { id: "00000000-0000-4000-8000-000000000001", name: "Inbox" }, task_count: 2 });
  assert.deepEqual(Object.keys(card), ["id", "operation", "client_id", "client_name", "created_at", "expires_at",
    "cannot_be_undone", "still_possible", "delete_list"]);
  assert.deepEqual(Object.keys(card.delete_list), ["list", "task_count", "move_to"]);
  assert.deepEqual([card.still_possible, card.cannot_be_undone, "sharing" in card], [true, true, false]);

  const approved = await app.ok("bridge_approve_confirmation", { id: asked.confirmation_id });
  assert.deepEqual(approved.result, { id: list.id, deleted: true, moved_to: "00000000-0000-4000-8000-000000000001",
    moved_tasks: 2 });
  const state = await app.ok("get_bootstrap_state", {});
  assert.ok(!state.lists.some((l) => l.id === list.id));
  const moved = state.tasks.filter((t) => ["Post office", "Bank"].includes(t.title));
  assert.equal(moved.length, 2);
  assert.ok(moved.every((t) => t.list_id !== list.id), JSON.stringify(moved));
  await client.close();
}));

test("a 21st request waiting for the user is not added, and says why", () => withFreshProgram(async (app, env) => {
  await app.ok("bridge_set_enabled", { enabled: true });
  const { client, call } = await connectAgent(app, env, "tidier", ["read", "write", "delete"]);
  const inbox = "00000000-0000-4000-8000-000000000001";
  const asked = [];
  for (let i = 0; i < 21; i++) {
    const list = (await call("create_list", { name: `List ${i}` })).list;
    asked.push((await call("delete_list", { id: list.id, move_tasks_to: inbox })).error);
  }
  assert.ok(asked.slice(0, 20).every((e) => e.code === "PENDING_CONFIRMATION"), JSON.stringify(asked));
  const refused = asked[20];
  assert.equal(refused.code, "CONFIRMATION_LIMIT");
  assert.equal(refused.message, "20 requests of this connection already wait for the user in Orvane, so this one "
    + "wasn't added. Nothing was changed.");
  assert.equal(refused.waiting, 20);
  assert.equal((await app.ok("bridge_list_confirmations")).length, 20);
  await client.close();
}));

test("an agent's exports hold the archive the page's export writes", async () => {
  // The page's Save dialog, then its Open dialog, answered in turn.
  const root = mkdtempSync(path.join(tmpdir(), "orvane-mcp-"));
  const pageFile = path.join(root, "page.json"), sealedFile = path.join(root, "agent.orvane");
  writeFileSync(path.join(root, "dialogs"), `${pageFile}\n${sealedFile}\n`);
  const env = programEnv(root, { ORVANE_INVOKE_DIALOG_ANSWERS: path.join(root, "dialogs") });
  const app = invoke(env);
  try {
    await app.ok("bridge_set_enabled", { enabled: true });
    const { client, call } = await connectAgent(app, env, "archivist",
      ["read", "write", "export_plain", "export_encrypted"]);
    const list = (await call("create_list", { name: "Errands" })).list;
    const made = await call("create_tasks", { items: [
      { title: "Post office", list_id: list.id, tags: ["town"], create_tags_if_missing: true },
      { title: "Buy milk" }] });
    await call("complete_task", { id: made.results[1].task.id });

    const asked = (await call("export_plain", { format: "json", confirm_unencrypted: true })).error;
    await app.ok("bridge_approve_confirmation", { id: asked.confirmation_id });
    const agentText = (await call("get_confirmation", { id: asked.confirmation_id })).result.text;
    assert.deepEqual(await app.ok("export_plaintext", { format: "json", confirmUnencrypted: true }),
      { saved: true, file_name: "page.json" });
    const pageText = readFileSync(pageFile, "utf8");
    const apart = (text) => text.replace(/\n  "exported_at": "[^"]*",\n/, "\n");
    assert.equal(apart(agentText), apart(pageText));
    const archive = JSON.parse(agentText);
    assert.deepEqual(Object.keys(archive).slice(0, 4), ["schema_version", "exported_at", "app_version", "tasks"]);
    assert.equal(archive.app_version, "0.9.15");
    assert.deepEqual(Object.keys(archive.tasks[0]).slice(0, 3), ["id", "list_id", "title"]);
    assert.deepEqual(archive.completion_log.map((e) => e.title), ["Buy milk"]);

    // The sealed export carries the same version and completion log.
    const sealed = await call("export_encrypted", {});
    writeFileSync(sealedFile, Buffer.from(sealed.data, "base64"));
    const opened = await app.ok("open_orvane_import", {});
    assert.equal(opened.state, "ready", JSON.stringify(opened));
    assert.equal(opened.manifest.app_version, "0.9.15");
    assert.deepEqual([opened.manifest.counts.tasks, opened.manifest.counts.completion_log], [2, 1]);
    await client.close();
  } finally {
    await app.close();
    rmSync(root, { recursive: true, force: true });
  }
});
