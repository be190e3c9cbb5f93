// The agent screens on the whole page under a fake program: names from
// outside drawn only as text, a new agent's id and its refusals, the key
// shown once and gone with its dialog, the toast of a burst and its Undo,
// and the confirm card, which waits while the user types and gives way
// when its request is answered elsewhere.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, Element, FakeClock, appScripts, plain, unmarked } = require("./harness.js");

const INBOX = "00000000-0000-4000-8000-000000000001";
const WORK = "00000000-0000-4000-8000-0000000000aa";
const EVIL = "<img src=x onerror=alert(1)>\"'";
const SERVERS = { mcpServers: { "orvane-todo": { type: "stdio", command: "/usr/bin/orvane-todo", args: ["--mcp-stdio", "--client", "x"], env: {} } } };

function bridgeRecord(clients) {
  return { available: true, enabled: true, listening: true, listener_problem: null, http: { enabled: false }, clients };
}

async function page(handlers) {
  const clock = new FakeClock();
  const app = new Element("div", { id: "app" });
  const record = { clients: [{ id: "mein-bu-ro", name: EVIL, permissions: ["read", "write"], lists: [WORK, "gone-list"], suspended_reason: null }] };
  const all = Object.assign({
    app_ready: () => null,
    vault_status: () => ({ state: "unlocked" }),
    get_bootstrap_state: () => ({ tasks: [], lists: [{ id: INBOX, name: "Inbox" }, { id: WORK, name: EVIL }], changes_seq: 1, settings: { language: "system", region_format: "system" } }),
    get_reminder_status: () => ({ notifications_enabled: true }),
    get_desktop_integration: () => ({}),
    list_capture_learning: () => [],
    bridge_list_clients: () => bridgeRecord(record.clients),
    bridge_list_activity: () => ({ entries: [], next_before: null }),
    bridge_list_confirmations: () => [],
  }, handlers);
  const p = loadPage({ scripts: appScripts(), body: [app], clock, handlers: all });
  await p.window.I18n.ready;
  await clock.advance(100);
  const w = p.window;
  const draw = () => { w.OrvanePage.drawNow(); return app.innerHTML; };
  const sent = (cmd) => p.calls.filter((c) => c.cmd === cmd).map((c) => plain(c.args));
  return { p, w, clock, app, draw, sent, record, state: w.OrvanePage.state };
}

async function connections(o) {
  o.w.openSettingsSub("connections");
  await o.clock.advance(300);
  return o.draw();
}

test("names of agents and lists are drawn as text, never as markup or handler text", async () => {
  const o = await page({});
  const html = await connections(o);
  assert.ok(html.includes("&lt;img src=x onerror=alert(1)&gt;"), "the agent's name is escaped");
  assert.ok(!html.includes("<img src=x"), "no markup from the name");
  assert.match(plain(html), /one list gone/);
  o.w.openBridgeAdd();
  o.w.setBridgeAllLists(false);
  const dialog = o.draw();
  const mine = html.slice(html.indexOf('id="bridge-enable-card"'), html.indexOf('id="bridge-agents"') + 2000) + dialog.slice(dialog.indexOf('id="bridge-dialog"'));
  const handlers = [...mine.matchAll(/data-on-[a-z]+="([^"]*)"/g)].map((m) => m[1]);
  assert.ok(handlers.length > 10);
  for (const handler of handlers) assert.ok(!/img|onerror|Inbox|mein-bu-ro/.test(handler), handler);
  assert.match(dialog, /data-list="00000000-0000-4000-8000-0000000000aa"/);
});

test("adding an agent: the refusals, the id made from the name, and the key shown once", async () => {
  const made = [];
  const o = await page({
    bridge_create_client: (a) => { made.push(a); return { token: "otk_secret-1", stored: false, client: { id: a.id, name: a.name }, mcp_servers: SERVERS }; },
  });
  await connections(o);
  o.w.openBridgeAdd();
  o.w.setBridgePreset("other");
  assert.equal(o.state.bridgeDialog.name, "", "the preset's own name goes with the preset");
  await o.w.submitBridgeAdd();
  assert.match(plain(o.draw()), /Give the agent a name\./);
  o.w.typeBridgeName("Mein Büro!");
  o.w.setBridgeAllLists(false);
  await o.w.submitBridgeAdd();
  assert.match(plain(o.draw()), /Choose at least one list, or All lists\./);
  assert.equal(made.length, 0, "nothing is sent while the form is refused");
  o.w.toggleBridgeList(WORK);
  o.w.toggleBridgePermission("delete");
  o.w.toggleBridgePermission("read");
  await o.w.submitBridgeAdd();
  await o.clock.advance(100);
  assert.deepEqual(JSON.parse(JSON.stringify(made)), [{ id: "mein-bu-ro-2", name: "Mein Büro!", permissions: ["read", "delete"], lists: [WORK] }]);
  const html = o.draw();
  assert.match(html, /value="otk_secret-1"/, "a key the keyring did not take is shown once");
  assert.match(html, /ORVANE_TODO_TOKEN/);
  o.w.closeBridgeDialog();
  assert.ok(!JSON.stringify(o.state).includes("otk_secret-1"), "closing forgets the key");
  assert.ok(!o.draw().includes("otk_secret-1"));
});

test("a key the keyring kept is never drawn, and the set-up has no key variable", async () => {
  const o = await page({
    bridge_create_client: (a) => ({ token: "otk_kept-2", stored: true, client: { id: a.id, name: a.name }, mcp_servers: SERVERS }),
  });
  await connections(o);
  o.w.openBridgeAdd();
  await o.w.submitBridgeAdd();
  await o.clock.advance(100);
  const html = o.draw();
  assert.ok(!html.includes("otk_kept-2") && !JSON.stringify(o.state).includes("otk_kept-2"));
  assert.ok(!html.includes("ORVANE_TODO_TOKEN"));
  assert.match(html, /id="bridge-key-stored"/);
});

test("a burst is one toast whose Undo undoes its batch; without undo it is a plain toast", async () => {
  const o = await page({ bridge_undo_batch: () => ({ undone: 3, kept: 0, items: [] }) });
  o.p.emit("bridge-activity", { client_name: "Claude", count: 3, actions: ["create_tasks"], can_undo: true, batch_id: "b-1", activity_ids: [1, 2, 3] });
  assert.equal(unmarked(o.state.toast.message), "Claude added 3 tasks.");
  await o.w.runToastAction();
  await o.clock.advance(100);
  assert.deepEqual(o.sent("bridge_undo_batch"), [{ batchId: "b-1" }]);
  assert.equal(unmarked(o.state.toast.message), "Undone.");
  o.p.emit("bridge-activity", { client_name: "Claude", count: 1, actions: ["update_task"], can_undo: false, activity_ids: [4] });
  assert.equal(o.state.toast.action, null);
  o.p.emit("bridge-activity", { client_name: "Claude", count: 0, actions: [], can_undo: true, activity_ids: [] });
  assert.equal(unmarked(o.state.toast.message), "Claude changed a task.");
});

test("a request waits as a toast while the user types, and the card gives way when it is answered elsewhere", async () => {
  const queue = [
    { id: "r1", client_name: "Claude", operation: "delete_task", still_possible: true, cannot_be_undone: false, delete_task: { id: "t1", title: "One", locked: false }, created_at: "2026-03-04T10:00:00Z", expires_at: "2026-03-04T11:00:00Z" },
    { id: "r2", client_name: "Claude", operation: "delete_task", still_possible: false, cannot_be_undone: false, delete_task: { id: "t2", title: null, locked: false }, created_at: "2026-03-04T10:00:00Z", expires_at: "2026-03-04T11:00:00Z" },
  ];
  let list = [];
  const o = await page({ bridge_list_confirmations: () => list });
  list = queue.slice();
  const field = o.p.document.body.appendChild(new Element("input", { id: "add-bar-input" }));
  field.value = "half a thought";
  field.tagName = "INPUT";
  o.p.document.activeElement = field;
  o.p.emit("bridge-confirmation", { id: "r1" });
  await o.clock.advance(100);
  assert.equal(o.state.bridgeConfirm, null, "no card over the user's typing");
  assert.equal(unmarked(o.state.toast.message), "Claude is waiting for your OK.");
  o.p.document.activeElement = null;
  o.state.toast.action();
  await o.clock.advance(100);
  assert.equal(o.state.bridgeConfirm.id, "r1");
  assert.match(unmarked(o.draw()), /Claude wants to delete a task/);
  list = [queue[1]];
  await o.w.loadBridgePending();
  await o.clock.advance(100);
  assert.equal(o.state.bridgeConfirm.id, "r2");
  const html = plain(o.draw());
  assert.match(html, /That request isn’t waiting any more\./);
  assert.match(html, /The task was deleted\./);
  assert.ok(!html.includes('id="bridge-confirm-approve"'), "no Approve for what can no longer run");
  list = [];
  await o.w.loadBridgePending();
  await o.clock.advance(100);
  assert.equal(o.state.bridgeConfirm, null);
  assert.equal(unmarked(o.state.toast.message), "That request isn’t waiting any more.");
});

test("changing access sends only what changed, asks nothing when nothing did, and refuses no list", async () => {
  const o = await page({ bridge_set_permissions: () => ({}), bridge_set_lists: () => ({}) });
  o.record.clients = [{ id: "codex", name: "Codex", permissions: ["write", "read"], lists: ["b", "a"], suspended_reason: null }];
  await connections(o);
  const count = () => o.sent("bridge_set_permissions").length + o.sent("bridge_set_lists").length;
  o.w.openBridgeAccess("codex");
  o.w.OrvanePage.change((s) => { s.bridgeDialog.lists.reverse(); });
  await o.w.submitBridgeAccess();
  assert.equal(o.state.bridgeDialog, null, "the same things in another order close the dialog");
  assert.equal(count(), 0);
  o.w.openBridgeAccess("codex");
  o.w.toggleBridgeList("a");
  o.w.toggleBridgeList("b");
  await o.w.submitBridgeAccess();
  assert.match(plain(o.draw()), /Choose at least one list, or All lists\./);
  assert.equal(count(), 0);
  o.w.setBridgeAllLists(true);
  o.w.toggleBridgePermission("delete");
  await o.w.submitBridgeAccess();
  await o.clock.advance(100);
  assert.deepEqual(o.sent("bridge_set_permissions"), [{ id: "codex", permissions: ["read", "write", "delete"] }]);
  assert.deepEqual(o.sent("bridge_set_lists"), [{ id: "codex", lists: null }]);
  assert.equal(unmarked(o.state.toast.message), "The agent’s access was changed.");
});

test("the Settings home row says how many agents there are and how many requests wait", async () => {
  const o = await page({ bridge_list_confirmations: () => [{ id: "r", client_name: "A", operation: "delete_task", delete_task: { title: "x" } }] });
  o.w.openSettings();
  await o.clock.advance(300);
  o.p.emit("bridge-confirmation", { id: "nothing-open" });
  await o.clock.advance(100);
  assert.match(plain(o.draw()), /On · one agent · one request waiting/);
});

test("requests already waiting open their card once the page has loaded", async () => {
  const o = await page({ bridge_list_confirmations: () => [{ id: "w1", client_name: "Gemini", operation: "import_tasks", still_possible: true, import: { task_count: 2, format: "csv" } }] });
  await o.clock.advance(300);
  assert.equal(o.state.bridgeConfirm && o.state.bridgeConfirm.id, "w1");
  assert.match(unmarked(o.draw()), /Gemini wants to import tasks/);
  o.w.closeBridgeConfirm();
  await o.w.loadBridgePending("show");
  assert.equal(o.state.bridgeConfirm, null, "a request put off does not come back by itself");
});

test("one-click set-up: what was found, an app that must be quit first, Try again, and Claude Desktop opened once", async () => {
  const registered = [];
  const answers = [
    { status: "not_found", message: "No claude command.", apps: [{ app: "claude-desktop", status: "quit_first" }], rules: [] },
    { apps: [{ app: "claude-desktop", status: "added" }], rules: [{ owner: "claude-desktop", status: "installed" }] },
  ];
  const o = await page({
    bridge_create_client: (a) => ({ token: "otk_3", stored: true, client: { id: a.id, name: a.name }, mcp_servers: SERVERS }),
    bridge_detect_tools: () => [{ tool: "claude-code", found: false, apps: [{ app: "claude-desktop", found: true }] }],
    bridge_register_tool: (a) => { registered.push(a); return answers[registered.length - 1]; },
    bridge_open_claude_plugin: () => null,
  });
  await connections(o);
  o.w.openBridgeAdd();
  await o.w.submitBridgeAdd();
  await o.clock.advance(100);
  let html = unmarked(o.draw());
  assert.match(html, /Add Orvane to Claude Desktop/);
  assert.match(html, /<details class="bridge-by-hand" id="bridge-by-hand">/, "the by-hand set-up is folded away");
  await o.w.registerBridgeTool();
  await o.clock.advance(100);
  html = unmarked(o.draw());
  assert.match(html, /Claude Desktop: quit it first, then try again\./);
  assert.match(html, /id="bridge-retry-apps"/);
  assert.match(html, /<details class="bridge-by-hand" id="bridge-by-hand" open>/);
  await o.w.retryBridgeApps();
  await o.clock.advance(100);
  html = unmarked(o.draw());
  assert.deepEqual(JSON.parse(JSON.stringify(registered)), [
    { id: "claude-code", tool: "claude-code", rules: true },
    { id: "claude-code", tool: "claude-code", rules: true, apps: ["claude-desktop"] },
  ]);
  assert.match(html, /Claude Desktop: added\. Rules for Claude Desktop were added\./);
  assert.match(html, /Claude Desktop opened to install Orvane’s skill\./);
  assert.match(html, /id="bridge-tool-add" disabled/);
  assert.equal(o.sent("bridge_open_claude_plugin").length, 1);
});

test("a tool not found offers no one-click set-up and opens the by-hand set-up", async () => {
  const o = await page({
    bridge_create_client: (a) => ({ token: "otk_4", stored: true, client: { id: a.id, name: a.name }, mcp_servers: SERVERS }),
    bridge_detect_tools: () => { throw "detection failed"; },
  });
  await connections(o);
  o.w.openBridgeAdd();
  o.w.setBridgePreset("codex");
  await o.w.submitBridgeAdd();
  await o.clock.advance(100);
  const html = plain(o.draw());
  assert.match(html, /Orvane didn’t find this tool on this computer\./);
  assert.ok(!html.includes('id="bridge-tool-add"'));
  assert.match(html, /<details class="bridge-by-hand" id="bridge-by-hand" open>/);
  assert.match(html, /\[mcp_servers\.orvane-todo\]/, "Codex's set-up is TOML");
});

test("a request that arrives while another read of the queue runs still opens its card", async () => {
  let list = [];
  const o = await page({ bridge_list_confirmations: () => list });
  list = [{ id: "late", client_name: "Claude", operation: "delete_task", still_possible: true, delete_task: { id: "t", title: "Late", locked: false } }];
  o.p.emit("bridge-confirmation", { id: "late" });
  const overtaking = o.w.loadBridgePending();
  await overtaking;
  await o.clock.advance(100);
  assert.equal(o.state.bridgeConfirm && o.state.bridgeConfirm.id, "late");
});

test("an agent's card lists its permissions by names that make one list, in each language", async () => {
  const cases = [
    [null, ["read", "write"], /Read and Edit · /],
    [{ ui_locale: "de", format_locale: "de-DE", hour_cycle: "h23" }, ["read", "write"], /Lesen und Bearbeiten · /],
    [{ ui_locale: "de", format_locale: "de-DE", hour_cycle: "h23" }, ["read", "write", "delete"], /Lesen, Bearbeiten und Löschen · /],
  ];
  for (const [locale, permissions, words] of cases) {
    const o = await page({});
    o.record.clients[0].permissions = permissions;
    if (locale) { await o.w.I18n.setLocale(locale); o.w.Fmt.configure(locale); }
    const card = plain(await connections(o)).replace(/[\u2068\u2069]/g, "");
    assert.match(card, words, JSON.stringify(permissions));
    assert.doesNotMatch(card, /und Hinzufügen|and Add and/);
  }
});

test("an Undo made while a read of the activity is on its way ends with the row read again", async () => {
  const row = (undone) => ({ id: 7, client_name: "Claude", action: "read", count: 2, at: "2027-01-02T10:00:00Z",
    can_undo: !undone, undone_at: undone ? "2027-01-02T10:01:00Z" : null });
  let undone = false;
  let hold = null;
  const o = await page({
    bridge_list_activity: () => {
      const read = { entries: [row(undone)], next_before: null };
      if (!hold) return read;
      const wait = hold;
      hold = null;
      return wait.then(() => read);
    },
    bridge_undo_activity: () => { undone = true; return { undone: 1 }; },
  });
  await connections(o);
  o.w.openBridgeActivity(null);
  await o.clock.advance(100);
  assert.match(o.draw(), /data-entry="7"/);
  // An agent's read brings a read of the activity, which is slow: the
  // user's Undo lands while it is still on its way with the row as it was.
  let release;
  hold = new Promise((r) => { release = r; });
  o.p.emit("bridge-reads", {});
  await o.clock.advance(50);
  o.w.undoBridgeEntry("7");
  await o.clock.advance(300);
  release();
  await o.clock.advance(300);
  assert.equal(undone, true);
  const html = o.draw();
  assert.match(html, /id="bridge-entry-7"/);
  assert.doesNotMatch(html, /data-entry="7"/, "the undone row offers no Undo");
});
