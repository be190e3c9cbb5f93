// The official MCP TypeScript client against the real bridge: orvane-invoke on a temporary data
// folder switches agent connections and HTTP on and makes an agent; the client connects with its
// Bearer token, and a stdio client through the program's proxy, each initialise, list the tools,
// call status and help, read a guide page, get the plan prompt and get the errors for an unknown
// method and an unknown tool; two agents' twenty sessions are all answered, a few at a time
// and all at once, as are one session's twenty calls at once; a writing agent
// creates, changes and steps tasks and reads them through Today.
// node mcp_sdk_test.mjs <orvane-invoke> <node_modules folder> (node:test runs it)
import { test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { withFreshProgram } from "./mcp_session.mjs";

const [, modules] = process.argv.slice(-2);
const sdk = (p) => import(path.join(modules, "@modelcontextprotocol/sdk/dist/esm", p));
const { Client } = await sdk("client/index.js");
const { StreamableHTTPClientTransport } = await sdk("client/streamableHttp.js");
const { StdioClientTransport } = await sdk("client/stdio.js");
const { ResultSchema } = await sdk("types.js");

test("an MCP client over HTTP with the agent's token", () => withFreshProgram(async (app, env) => {
  await app.ok("bridge_set_enabled", { enabled: true });
  const { token } = await app.ok("bridge_create_client", { id: "sdk-agent", name: "SDK agent" });
  const status = await app.ok("bridge_set_http_enabled", { enabled: true });
  assert.ok(status.http.listening);

  const transport = new StreamableHTTPClientTransport(new URL(status.http.mcp_url), {
    requestInit: { headers: { Authorization: `Bearer ${token}` } },
  });
  const client = new Client({ name: "orvane-test", version: "1.0.0" });
  await client.connect(transport);
  assert.equal(client.getServerVersion().name, "orvane-todo");
  assert.match(client.getInstructions(), /^Orvane is where this user keeps their to-dos\./);
  assert.deepEqual(Object.keys(client.getServerCapabilities()).sort(), ["prompts", "resources", "tools"]);

  const { tools } = await client.listTools();
  assert.equal(tools.length, 44);
  assert.deepEqual(tools.slice(0, 3).map((t) => t.name), ["status", "get_confirmation", "help"]);
  assert.deepEqual(tools.find((t) => t.name === "get_task").inputSchema.required, ["id"]);

  const me = await client.callTool({ name: "status", arguments: {} });
  assert.equal(me.isError, false);
  assert.equal(me.structuredContent.client_id, "sdk-agent");
  assert.deepEqual(me.structuredContent.permissions, ["read"]);
  assert.match(me.content[0].text, /^<untrusted-orvane-todo>\n[\s\S]*\n<\/untrusted-orvane-todo>$/);

  const help = await client.callTool({ name: "help", arguments: {} });
  assert.equal(help.structuredContent.topics.length, 6);
  const wrongHelp = await client.callTool({ name: "help", arguments: { topic: "Limits" } });
  assert.equal(wrongHelp.isError, true);
  assert.equal(wrongHelp.structuredContent.error.code, "VALIDATION");

  const { resources } = await client.listResources();
  assert.equal(resources[0].uri, "orvane://guide/start");
  const page = await client.readResource({ uri: "orvane://guide/limits" });
  assert.match(page.contents[0].text, /^# Orvane - To Do: limits, timeouts and retries\n/);
  assert.match(page.contents[0].text, /may make 120 requests a minute/);
  await assert.rejects(client.readResource({ uri: "orvane://guide/nope" }), /There's no guide page there/);

  const { prompts } = await client.listPrompts();
  assert.deepEqual(prompts.map((p) => p.name), ["plan"]);
  const plan = await client.getPrompt({ name: "plan", arguments: { what: " a weekend in Lisbon " } });
  assert.match(plan.messages[0].content.text, /my to-do list: a weekend in Lisbon\n\nUse the orvane-todo tools/);
  await assert.rejects(client.getPrompt({ name: "Plan", arguments: { what: "x" } }), /There's no prompt by that name/);

  await assert.rejects(client.callTool({ name: "Status", arguments: {} }), /There's no tool by that name/);
  await assert.rejects(client.request({ method: "tasks/get", params: {} }, ResultSchema), /tasks\/get/);
  await client.close();

  // A wrong token gets no session at all.
  const refused = new Client({ name: "orvane-test", version: "1.0.0" });
  await assert.rejects(refused.connect(new StreamableHTTPClientTransport(new URL(status.http.mcp_url), {
    requestInit: { headers: { Authorization: "Bearer otk_" + "x".repeat(43) } },
  })));
}));

test("two agents with ten HTTP sessions each have every one answered", () => withFreshProgram(async (app) => {
  await app.ok("bridge_set_enabled", { enabled: true });
  const tokens = {};
  for (const id of ["windows-agent", "sub-agents"]) tokens[id] = (await app.ok("bridge_create_client", { id, name: id })).token;
  const status = await app.ok("bridge_set_http_enabled", { enabled: true });
  const clients = [];
  for (const [id, token] of Object.entries(tokens)) {
    // One after another, as an agent program opens a window or a sub-agent at a time.
    for (let i = 0; i < 10; i++) {
      const client = new Client({ name: `${id}-${i}`, version: "1.0.0" });
      await client.connect(new StreamableHTTPClientTransport(new URL(status.http.mcp_url), {
        requestInit: { headers: { Authorization: `Bearer ${token}` } },
      }));
      clients.push(client);
    }
  }
  // A few at a time: more connections at once than the listener's places for those not yet
  // admitted would be closed unanswered, whatever their sessions.
  const found = [];
  for (let i = 0; i < clients.length; i += 4)
    found.push(...await Promise.all(clients.slice(i, i + 4).map((c) => c.callTool({ name: "search_tasks", arguments: {} }))));
  assert.deepEqual(found.map((r) => r.isError), clients.map(() => false));
  // All at once, five rounds: the calls past those places wait a moment for one.
  for (let round = 0; round < 5; round++) {
    const all = await Promise.all(clients.map((c) => c.callTool({ name: "search_tasks", arguments: {} })));
    assert.deepEqual(all.map((r) => r.isError), clients.map(() => false), `round ${round}`);
  }
  await Promise.all(clients.map((c) => c.close()));
}));

test("one HTTP session's twenty calls at once are all answered", () => withFreshProgram(async (app) => {
  await app.ok("bridge_set_enabled", { enabled: true });
  const { token } = await app.ok("bridge_create_client", { id: "side-by-side", name: "Side by side" });
  const status = await app.ok("bridge_set_http_enabled", { enabled: true });
  const client = new Client({ name: "side-by-side", version: "1.0.0" });
  await client.connect(new StreamableHTTPClientTransport(new URL(status.http.mcp_url), {
    requestInit: { headers: { Authorization: `Bearer ${token}` } },
  }));
  for (let round = 0; round < 5; round++) {
    const all = await Promise.all(Array.from({ length: 20 }, () => client.callTool({ name: "status", arguments: {} })));
    assert.deepEqual(all.map((r) => r.isError), all.map(() => false), `round ${round}`);
  }
  await client.close();
}));

test("an MCP client over stdio through the proxy", () => withFreshProgram(async (app, env) => {
  await app.ok("bridge_set_enabled", { enabled: true });
  const made = await app.ok("bridge_create_client", { id: "stdio-agent", name: "Stdio agent" });
  assert.deepEqual(made.setup.args, ["--mcp-stdio", "--client", "stdio-agent"]);
  assert.equal(made.setup.env.ORVANE_DATA_DIR, env.ORVANE_DATA_DIR);

  const client = new Client({ name: "orvane-test", version: "1.0.0" });
  await client.connect(new StdioClientTransport({ command: made.setup.command, args: made.setup.args, env }));
  assert.equal(client.getServerVersion().name, "orvane-todo");
  const { tools } = await client.listTools();
  assert.equal(tools.length, 44);
  assert.equal(tools[43].name, "leave_share");
  const me = await client.callTool({ name: "status", arguments: {} });
  assert.equal(me.structuredContent.client_id, "stdio-agent");
  // Over the pipe too: arguments refused field by field, and reads of what isn't there.
  const bad = await client.callTool({ name: "get_task", arguments: { id: "nope", extra: 1 } });
  assert.equal(bad.isError, true);
  assert.deepEqual(bad.structuredContent.error.fields, [
    { field: "extra", message: "Unknown field." },
    { field: "id", message: "Not a valid id." },
  ]);
  const later = await client.callTool({ name: "get_task", arguments: { id: "6f1c2d3e-4b5a-4c6d-8e7f-0123456789ab" } });
  assert.equal(later.structuredContent.error.code, "NOT_FOUND");
  assert.equal(later.structuredContent.error.message, "That isn't there, or this client can't see it.");
  const unknown = await client.callTool({ name: "get_confirmation", arguments: { id: "6f1c2d3e-4b5a-4c6d-8e7f-0123456789ab" } });
  assert.equal(unknown.structuredContent.error.code, "NOT_FOUND");
  // Reading only, it may not write.
  const refused = await client.callTool({ name: "create_tasks", arguments: { items: [{ title: "x" }] } });
  assert.equal(refused.structuredContent.error.code, "FORBIDDEN_SCOPE");
  const help = await client.callTool({ name: "help", arguments: { topic: " start " } });
  assert.equal(help.structuredContent.topic, "start");
  assert.equal(help.content[0].text, help.structuredContent.text);
  const page = await client.readResource({ uri: "orvane://guide/start" });
  assert.match(page.contents[0].text, /^# Orvane - To Do: getting started\n/);
  const plan = await client.getPrompt({ name: "plan", arguments: { what: "moving house" } });
  assert.match(plan.messages[0].content.text, /my to-do list: moving house\n\nUse the orvane-todo tools/);
  await assert.rejects(client.callTool({ name: "nope", arguments: {} }), /There's no tool by that name/);
  await assert.rejects(client.request({ method: "skills/list", params: {} }, ResultSchema), /skills\/list/);
  await client.close();
}));

test("status names the computer's time zone, and the UTC zone as UTC", async () => {
  for (const [tz, named] of [["Etc/UTC", "UTC"], ["Europe/Berlin", "Europe/Berlin"]]) {
    await withFreshProgram(async (app, env) => {
      await app.ok("bridge_set_enabled", { enabled: true });
      const made = await app.ok("bridge_create_client", { id: "zone-agent", name: "Zone agent" });
      const client = new Client({ name: "orvane-test", version: "1.0.0" });
      await client.connect(new StdioClientTransport({ command: made.setup.command, args: made.setup.args, env }));
      const me = await client.callTool({ name: "status", arguments: {} });
      assert.equal(me.structuredContent.time_zone, named, tz);
      await client.close();
    }, { TZ: tz });
  }
});

test("an MCP agent writes tasks, and a retried call changes nothing more", () => withFreshProgram(async (app, env) => {
  await app.ok("bridge_set_enabled", { enabled: true });
  const made = await app.ok("bridge_create_client", { id: "planner", name: "Planner", permissions: ["read", "write"] });
  const client = new Client({ name: "orvane-test", version: "1.0.0" });
  await client.connect(new StdioClientTransport({ command: made.setup.command, args: made.setup.args, env }));
  const call = async (name, args) => (await client.callTool({ name, arguments: args })).structuredContent;

  const items = [{ title: "Book dentist", horizon: "today", estimated_minutes: 15 }, { title: "Book dentist" }];
  const first = await call("create_tasks", { items, client_request_id: "plan-1" });
  assert.equal(first.succeeded, 1);
  assert.equal(first.failed, 1);
  assert.equal(first.results[1].error.code, "DUPLICATE_TASK");
  assert.equal(first.today.count, 1);
  const id = first.results[0].task.id;

  const read = await call("get_task", { id });
  assert.equal(read.title, "Book dentist");
  assert.deepEqual(read.steps, []);
  assert.equal(read.notes, null);

  const done = await call("complete_task", { id, if_revision: read.revision });
  assert.equal(done.changed, true);
  assert.equal(done.task.status, "completed");
  assert.equal((await call("complete_task", { id })).changed, false);

  // The same call again: the first answer, and still one task.
  const again = await call("create_tasks", { items, client_request_id: "plan-1" });
  assert.equal(again.replayed, true);
  assert.equal(again.batch_id, first.batch_id);
  assert.equal(again.results[0].task.id, id);
  assert.equal(again.results[0].task.status, "completed");
  const fresh = await call("create_tasks", { items: [{ title: "Book dentist" }] });
  assert.equal(fresh.succeeded, 1);  // the first one is done, so no longer a duplicate
  const tasks = await app.ok("get_bootstrap_state", {});
  assert.equal(tasks.tasks.filter((t) => t.title === "Book dentist").length, 2);

  // A task planned for today, given steps, then read back through Today.
  const bag = (await call("create_tasks", { items: [{ title: "Pack bags" }] })).results[0].task.id;
  const moved = await call("update_task", {
    id: bag, horizon: "today", estimated_minutes: 30, tags: ["trip"], create_tags_if_missing: true,
  });
  assert.equal(moved.changed, true);
  assert.deepEqual(moved.task.tags, ["trip"]);
  assert.equal(moved.today.count, 1);
  const steps = [{ title: "Socks" }, { title: " SOCKS" }, { title: "Charger", done: true }];
  const stepped = await call("add_steps", { task_id: bag, steps, client_request_id: "steps-1" });
  assert.equal(stepped.succeeded, 2);
  assert.equal(stepped.results[1].error.code, "DUPLICATE_STEP");
  assert.equal(stepped.results[1].error.existing.id, stepped.results[0].step.id);
  assert.deepEqual(stepped.task.steps.map((s) => s.title), ["Socks", "Charger"]);
  const stepsAgain = await call("add_steps", { task_id: bag, steps, client_request_id: "steps-1" });
  assert.equal(stepsAgain.replayed, true);
  assert.equal(stepsAgain.results[2].step.id, stepped.results[2].step.id);
  const today = await call("today", {});
  assert.deepEqual(today.tasks.map((t) => t.title), ["Pack bags"]);
  assert.equal(today.tasks[0].steps_total, 2);
  assert.equal(today.tasks[0].steps_done, 1);
  assert.equal(today.today.planned_minutes, 30);
  const stale = await call("update_task", { id: bag, title: "Pack", if_revision: moved.task.revision });
  assert.equal(stale.error.code, "REVISION_CONFLICT");  // the steps moved its revision on
  await client.close();
}));
