// The official MCP client keeps an agent's lists through the program's stdio
// proxy: it makes a list, renames it, finds it with list_lists and
// check_name, puts a task in it, previews a CSV and asks to import it, and
// asks to delete the list; the import and the deletion wait for the user and
// change nothing yet.
// node mcp_lists_test.mjs <orvane-invoke> <node_modules folder> (node:test runs it)
import { test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { withFreshProgram } from "./mcp_session.mjs";

const [, modules] = process.argv.slice(-2);
const sdk = (p) => import(path.join(modules, "@modelcontextprotocol/sdk/dist/esm", p));
const { Client } = await sdk("client/index.js");
const { StdioClientTransport } = await sdk("client/stdio.js");

test("an MCP agent makes, renames, finds and asks to delete a list", () => withFreshProgram(async (app, env) => {
  await app.ok("bridge_set_enabled", { enabled: true });
  const made = await app.ok("bridge_create_client", {
    id: "organiser", name: "Organiser", permissions: ["read", "write", "delete", "import"],
  });
  const client = new Client({ name: "orvane-test", version: "1.0.0" });
  await client.connect(new StdioClientTransport({ command: made.setup.command, args: made.setup.args, env }));
  const call = async (name, args) => (await client.callTool({ name, arguments: args })).structuredContent;

  const created = await call("create_list", { name: "  Trip to Porto ", client_request_id: "trip-1" });
  assert.equal(created.changed, true);
  assert.equal(created.list.name, "Trip to Porto");
  assert.equal(created.list.color, "#b38865");
  const id = created.list.id;
  assert.equal((await call("create_list", { name: "Trip to Porto", client_request_id: "trip-1" })).replayed, true);
  assert.equal((await call("create_list", { name: "trip TO porto" })).error.code, "NAME_TAKEN");

  const renamed = await call("update_list", { id, name: "Porto", if_revision: created.list.revision });
  assert.equal(renamed.changed, true);
  assert.equal(renamed.list.name, "Porto");
  const stale = await call("update_list", { id, name: "Lisbon", if_revision: created.list.revision });
  assert.equal(stale.error.code, "REVISION_CONFLICT");
  assert.equal(stale.error.current.name, "Porto");

  await call("create_tasks", { items: [{ title: "Book flights", list_id: id }] });
  const lists = await call("list_lists", {});
  assert.deepEqual(lists.items.map((l) => [l.name, l.active_tasks]), [["Inbox", 0], ["Porto", 1]]);
  const name = await call("check_name", { kind: "list", name: " PORTO " });
  assert.deepEqual(name, { available: false, conflict: { id, kind: "list", name: "Porto" }, normalized: "porto" });

  const csv = "Title,List\nBook flights,Porto\nPack bags,Porto\nWater plants,\n";
  const data = Buffer.from(csv, "utf8").toString("base64");
  const preview = await call("preview_import", { format: "csv", data });
  assert.equal(preview.task_count, 3);
  assert.equal(preview.matching_active, 1);
  assert.deepEqual(preview.preview.lists_detected, ["Porto"]);
  const filed = await call("import_tasks", { format: "csv", data, skip_duplicates: true });
  assert.equal(filed.error.code, "PENDING_CONFIRMATION");
  assert.equal(filed.error.operation, "import_tasks");
  assert.equal((await call("preview_import", { format: "csv", data: "not base64!" })).error.fields[0].field, "data");

  const waits = await call("delete_list", { id, move_tasks_to: "inbox" });
  assert.equal(waits.error.code, "PENDING_CONFIRMATION");
  assert.equal(waits.error.operation, "delete_list");
  assert.equal((await call("list_lists", {})).items.length, 2);
  await client.close();

  // The program itself still has the list, under its new name.
  const state = await app.ok("get_bootstrap_state", {});
  assert.ok(state.lists.some((l) => l.id === id && l.name === "Porto"), JSON.stringify(state.lists));
  assert.equal(state.tasks.length, 1);
}));
