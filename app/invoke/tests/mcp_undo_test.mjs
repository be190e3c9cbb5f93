// The user's Undo of what an MCP agent did, end to end: the agent creates, edits, completes, lets go
// and deletes tasks and adds, changes, removes and orders steps; the page lists the activity and
// undoes each change, once where nobody touched it since and once where the user changed it after
// the agent; what the user changed stays. Lists, list groups and tags the same way: a list the user
// moved, a group the user filled, a list regrouped since a group was deleted stay as the user left them.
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
  const more = await call("create_tasks", { items: [{ title: "Fix bike" }, { title: "Old hobby" }, { title: "Plan trip" }] });
  const [bike, hobby, trip] = more.results.map((r) => r.task.id);
  await call("update_task", { id: bike, title: "Fix the bike", estimated_minutes: 20 });
  await call("let_go_task", { id: hobby });
  const stepped = await call("add_steps", { task_id: trip, steps: [{ title: "Book flights" }, { title: "Pack" }, { title: "Rent car" }] });
  const [flights, pack, car] = stepped.results.map((r) => r.step.id);
  await call("update_step", { task_id: trip, step_id: flights, title: "Book cheap flights", done: true });
  await call("remove_step", { task_id: trip, step_id: car });
  await call("reorder_steps", { task_id: trip, step_ids: [pack, flights] });
  const tools = (await call("add_steps", { task_id: bike, steps: [{ title: "Pump" }, { title: "Patch" }] })).results
    .map((r) => r.step.id);
  await call("reorder_steps", { task_id: bike, step_ids: [...tools].reverse() });
  await call("delete_task", { id: note });
  await client.close();

  // The user's own changes after the agent's.
  await app.ok("toggle_task", { id: rent });  // reopened by hand
  await app.ok("save_task", { payload: { id: plants, title: "Water the plants" } });
  await app.ok("save_task", { payload: { id: bike, title: "Fix bike now" } });
  await app.ok("set_subtasks", { taskId: trip, steps: [{ id: pack, title: "Pack bags", is_completed: false },
    { id: flights, title: "Book cheap flights", is_completed: false }] });  // one renamed, one unticked
  await app.ok("set_subtasks", { taskId: bike, steps: [{ id: tools[1], title: "Patch", is_completed: false },
    { id: tools[0], title: "Pump", is_completed: false },
    { id: "00000000-0000-4000-8000-000000000042", title: "Oil", is_completed: false }] });  // one added

  const page = await app.ok("bridge_list_activity", {});
  const done = (id) => page.entries.find((e) => e.action === "complete_task" && e.title === titleOf(id));
  const titleOf = (id) => ({ [mum]: "Call mum", [rent]: "Pay rent", [plants]: "Water the plants",
    [photos]: "Sort photos", [note]: "Old note" })[id];
  assert.equal(page.entries[0].action, "delete_task");
  assert.equal(page.entries[0].title, "Old note");
  assert.equal(page.entries[0].client_name, "helper");
  // The agent's connection is listed too, as the one entry nothing can undo.
  assert.deepEqual(page.entries.filter((e) => !e.can_undo).map((e) => [e.action, e.program]), [["connect", "node"]]);
  assert.equal(page.next_before, undefined);
  const created = (title) => page.entries.find((e) => e.action === "create_tasks" && e.title === title).id;
  const only = (action, title) => page.entries.find((e) => e.action === action && (!title || e.title === title)).id;
  const added = (title) => page.entries.find((e) => e.action === "add_steps" && e.title === title).id;
  const except = "Undone, except what was changed after this.";

  const undo = (ids) => app.ok("bridge_undo_activity", { ids });
  const table = [
    ["a completion nobody touched since", done(mum).id, "undone", [], "Undone."],
    ["a completion the user undid by hand", done(rent).id, "kept", ["status"], `Nothing was undone. status: ${newerStays}`],
    ["a delete", page.entries[0].id, "undone", [], "Undone."],
    ["a task nobody touched since", created("Sort photos"), "undone", [], "Undone."],
    ["a task the user renamed", created("Water the plants"), "kept", ["the task"],
      "Nothing was undone. the task: Its title changed after this, so it stays."],
    ["an edit whose title the user changed", only("update_task"), "partly", ["title"], `${except} title: ${newerStays}`],
    ["a task let go", only("let_go_task"), "undone", [], "Undone."],
    // Steps in turn: each undo leaves what the next one compares with.
    ["a step order nobody changed since", only("reorder_steps", "Plan trip"), "undone", [], "Undone."],
    ["a step order with a step added since", only("reorder_steps", "Fix bike now"), "kept", ["step order"],
      "Nothing was undone. step order: The steps changed since, so their order stays."],
    ["a removed step", only("remove_step"), "undone", [], "Undone."],
    ["a step renamed and ticked, unticked by hand", only("update_step"), "partly", ["done"], `${except} done: ${newerStays}`],
    ["a step the user renamed", added("Pack bags"), "kept", ["the step"],
      "Nothing was undone. the step: It was changed after this, so it stays."],
    ["a step as the agent added it again", added("Book cheap flights"), "undone", [], "Undone."],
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
  assert.deepEqual([task(bike).title, task(bike).estimated_minutes, task(hobby).status], ["Fix bike now", null, "active"]);
  const steps = [...task(trip).subtasks].sort((a, b) => a.order_index - b.order_index);
  assert.deepEqual(steps.map((s) => [s.title, s.is_completed]), [["Pack bags", false], ["Rent car", false]]);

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
  // An id that is no whole number is a mistyped argument, as in every other command.
  for (const [ids, why] of [[[1.5], "invalid type: floating point `1.5`, expected i64"],
                            [[1, "2"], "invalid type: string \"2\", expected i64"]])
    assert.equal((await app.call("bridge_undo_activity", { ids })).err,
      `invalid args \`ids\` for command \`bridge_undo_activity\`: ${why}`);
  assert.equal((await app.call("bridge_undo_activity", { ids: Array(201).fill(1) })).err,
    "Undo takes at most 200 changes at once.");
  const unknown = await app.ok("bridge_undo_batch", { batchId: "nope" });
  assert.equal(unknown.items[0].status, "too_old");
  assert.equal(unknown.undone, 0);
}));

test("list, group and tag changes are undone, except what the user changed since", () => withFreshProgram(async (app, env) => {
  await app.ok("bridge_set_enabled", { enabled: true });
  const { client, call } = await connectAgent(app, env, "organiser", ["read", "write", "delete"]);
  const home = (await app.ok("save_list", { name: "Home", colorHex: "#2D7FF9", iconSlug: "" })).id;
  const [a, b] = [(await app.ok("save_list", { name: "Desk" })).id, (await app.ok("save_list", { name: "Calls" })).id];
  const work = (await app.ok("create_list_group", { name: "Work", listIds: [a, b] })).id;
  const side = (await app.ok("create_list_group", { name: "Side", listIds: [] })).id;

  const listOf = async (name) => (await call("create_list", { name })).list.id;
  const errands = await listOf("Errands");
  const garden = await listOf("Garden");
  const books = await listOf("Books");
  await call("create_tasks", { items: [{ title: "Read Dune", list_id: books }] });
  await call("update_list", { id: home, name: "House", color: "#112233" });
  const groupOf = async (name) => (await call("create_list_group", { name })).group.id;
  const soon = await groupOf("Soon");
  const later = await groupOf("Later");
  await call("delete_list_group", { id: work });
  const tagOf = async (name) => (await call("create_tag", { name })).tag.id;
  const urgent = await tagOf("urgent");
  await tagOf("chores");
  await call("create_tasks", { items: [{ title: "Sweep", tags: ["chores"] }] });
  const wip = await tagOf("wip");
  await call("rename_tag", { id: wip, name: "doing" });
  await call("rename_tag", { id: wip, name: "active" });
  const oldTag = await tagOf("old");
  const boxed = await call("create_tasks", { items: [{ title: "Old box", tags: ["old"] }] });
  assert.ok(boxed.results?.[0]?.task, JSON.stringify(boxed));
  const kept = boxed.results[0].task.id;
  const old = (await call("get_task", { id: kept })).tags;
  await call("delete_tag", { id: oldTag });
  await client.close();

  // The user's own changes after the agent's.
  await app.ok("set_list_group", { listIds: [garden], groupId: later });
  await app.ok("save_list", { id: home, name: "House", colorHex: "#445566" });
  await app.ok("set_list_group", { listIds: [b], groupId: side });

  const page = await app.ok("bridge_list_activity", { limit: 200 });
  const rows = page.entries;
  const row = (action, n = 0) => rows.filter((e) => e.action === action).reverse()[n].id;
  const undo = async (id) => (await app.ok("bridge_undo_activity", { ids: [id] })).items[0];
  const table = [
    ["a list nobody touched", row("create_list", 0), "undone", []],
    ["a list the user put in a group", row("create_list", 1), "kept", [["the list", "It was changed after this, so it stays."]]],
    ["a list holding a task", row("create_list", 2), "kept", [["the list", "It has tasks in it now, so it stays."]]],
    ["a list renamed and recoloured, recoloured again", row("update_list"), "partly", [["colour", newerStays]]],
    ["a group nobody filled", row("create_list_group", 0), "undone", []],
    ["a group the user filled", row("create_list_group", 1), "kept", [["the list group", "Lists were put in it since, so it stays."]]],
    ["a deleted group, one list regrouped since", row("delete_list_group"), "partly",
      [["lists", "Some of its lists were put in another group since, so they stay there."]]],
    ["a tag nobody used", row("create_tag", 0), "undone", []],
    ["a tag tasks carry", row("create_tag", 1), "kept", [["the tag", "Tasks carry it now, so it stays."]]],
    ["a renamed tag", row("create_tag", 2), "kept", [["the tag", "It was changed after this, so it stays."]]],
    ["a rename renamed again", row("rename_tag", 0), "kept", [["name", newerStays]]],
    ["a deleted tag", row("delete_tag"), "undone", []],
  ];
  for (const [what, id, status, keptWant] of table) {
    const item = await undo(id);
    assert.equal(item.status, status, `${what}: ${JSON.stringify(item)}`);
    assert.deepEqual(item.kept.map((k) => [k.field, k.reason]), keptWant, what);
  }

  const state = await app.ok("get_bootstrap_state", {});
  const list = (id) => state.lists.find((l) => l.id === id);
  const group = (id) => state.list_groups.find((g) => g.id === id);
  assert.equal(list(errands), undefined);
  assert.ok(list(garden) && list(books));
  assert.equal(list(home).name, "Home");
  assert.equal(group(soon), undefined);
  assert.ok(group(later) && group(work), JSON.stringify(state.list_groups));
  assert.deepEqual([list(a).group_id, list(b).group_id, list(garden).group_id], [work, side, later]);
  assert.equal(list(home).color_hex, "#445566");
  const again = await connectAgent(app, env, "checker", ["read"]);
  const tags = (await again.call("list_tags", {})).items.map((t) => t.name).sort();
  assert.deepEqual(tags, ["active", "chores", "old"]);
  assert.deepEqual((await again.call("get_task", { id: kept })).tags, old);
  await again.client.close();
}));
