// The user's Undo of what an MCP agent did, end to end: the agent creates, completes and deletes
// tasks; the page lists the activity and undoes each change, once where nobody touched the task
// since and once where the user changed it after the agent; what the user changed stays.
// node mcp_undo_test.mjs <orvane-invoke> <node_modules folder> (node:test runs it)
import { test } from "node:test";
import assert from "node:assert/strict";
import { withFreshProgram, connectAgent } from "./mcp_session.mjs";

const newerStays = "It was changed after this, so the newer value stays.";

test("each agent change is undone, except what the user changed since", () => withFreshProgram(async (app, env) => {
  await app.ok("bridge_set_enabled", { enabled: true });
  const { client, call } = await connectAgent(app, env, "helper", ["read", "write", "delete"]);
  const titles = ["Call mum", "Pay rent", "File taxes", "Water plants", "Sort photos", "Old note"];
  const made = await call("create_tasks", { items: titles.map((title) => ({ title })) });
  const [mum, rent, taxes, plants, photos, note] = made.results.map((r) => r.task.id);
  await call("complete_task", { id: mum });
  await call("complete_task", { id: rent });
  await call("delete_task", { id: note });
  await client.close();

  // The user's own changes after the agent's.
  await app.ok("toggle_task", { id: rent });  // reopened by hand
  await app.ok("save_task", { payload: { id: plants, title: "Water the plants" } });

  const page = await app.ok("bridge_list_activity", {});
  const done = (id) => page.entries.find((e) => e.action === "complete_task" && e.title === titleOf(id));
  const titleOf = (id) => ({ [mum]: "Call mum", [rent]: "Pay rent", [plants]: "Water the plants",
    [photos]: "Sort photos", [note]: "Old note" })[id];
  assert.equal(page.entries[0].action, "delete_task");
  assert.equal(page.entries[0].title, "Old note");
  assert.equal(page.entries[0].client_name, "helper");
  assert.ok(page.entries.every((e) => e.can_undo), JSON.stringify(page.entries));
  assert.equal(page.next_before, undefined);
  const created = (title) => page.entries.find((e) => e.action === "create_tasks" && e.title === title).id;

  const undo = (ids) => app.ok("bridge_undo_activity", { ids });
  const table = [
    ["a completion nobody touched since", done(mum).id, "undone", [], "Undone."],
    ["a completion the user undid by hand", done(rent).id, "kept", ["status"], `Nothing was undone. status: ${newerStays}`],
    ["a delete", page.entries[0].id, "undone", [], "Undone."],
    ["a task nobody touched since", created("Sort photos"), "undone", [], "Undone."],
    ["a task the user renamed", created("Water the plants"), "kept", ["the task"],
      "Nothing was undone. the task: Its title changed after this, so it stays."],
  ];
  for (const [what, id, status, kept, message] of table) {
    const reply = await undo([id]);
    assert.equal(reply.items[0].status, status, what);
    assert.deepEqual(reply.items[0].kept.map((k) => k.field), kept, what);
    assert.equal(reply.message, message, what);
  }
  const state = await app.ok("get_bootstrap_state", {});
  const task = (id) => state.tasks.find((t) => t.id === id);
  assert.equal(task(mum).status, "active");
  assert.equal(task(rent).status, "active");
  assert.equal(task(note).title, "Old note");
  assert.equal(task(photos), undefined);
  assert.equal(task(plants).title, "Water the plants");

  // Undone once: a second Undo is refused, and the user's own Undo rows list as "You".
  const again = await undo([done(mum).id, done(mum).id]);
  assert.equal(again.items.length, 1);
  assert.equal(again.items[0].status, "already_undone");
  const after = await app.ok("bridge_list_activity", { limit: 2 });
  assert.equal(after.entries.length, 2);
  assert.equal(after.entries[0].client_name, "You");
  assert.equal(after.entries[0].by_user, true);
  assert.equal(after.entries[0].cannot_undo_reason, "An Undo can't itself be undone.");
  assert.ok(after.next_before > 0);
  const older = await app.ok("bridge_list_activity", { before: after.next_before, limit: 200 });
  assert.ok(older.entries.every((e) => e.id < after.next_before));
  const undoneMum = older.entries.find((e) => e.id === done(mum).id);
  assert.equal(undoneMum.cannot_undo_reason, "This was already undone.");
  assert.match(undoneMum.undone_at, /Z$/);

  // The rest of the agent's batch in one go: later rows first, what is gone already says so.
  const batch = await app.ok("bridge_undo_batch", { batchId: made.batch_id });
  assert.equal(batch.items.length, 6);
  const ids = batch.items.map((i) => i.activity_id);
  assert.deepEqual(ids, [...ids].sort((a, b) => b - a));
  const statusOf = (title) => batch.items.find((i) => i.title === title).status;
  assert.equal(statusOf("File taxes"), "undone");
  assert.equal(statusOf("Sort photos"), "already_undone");
  assert.equal(statusOf("Water the plants"), "already_undone");  // its kept undo counted
  assert.equal(batch.message, "Undone.");
  const last = await app.ok("get_bootstrap_state", {});
  assert.equal(last.tasks.find((t) => t.id === taxes), undefined);
  assert.equal(last.tasks.find((t) => t.id === plants).title, "Water the plants");

  assert.equal((await app.call("bridge_undo_activity", { ids: [] })).err, "Choose something to undo.");
  assert.equal((await app.call("bridge_undo_activity", { ids: Array(201).fill(1) })).err,
    "Undo takes at most 200 changes at once.");
  const unknown = await app.ok("bridge_undo_batch", { batchId: "nope" });
  assert.equal(unknown.items[0].status, "too_old");
  assert.equal(unknown.undone, 0);
}));
