// An AI tool that gives its agents only the SDK's default environment and the set-up's `env`, as
// the official client's stdio transport does: the proxy finds the program's socket in the login's
// own runtime folder without XDG_RUNTIME_DIR, and names that folder when it isn't this user's alone.
// in_login_runtime_folder.sh node mcp_login_folder_test.mjs <orvane-invoke> <node_modules folder>
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { chmodSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { invoke, program } from "./mcp_session.mjs";

const [, modules] = process.argv.slice(-2);
const sdk = (p) => import(path.join(modules, "@modelcontextprotocol/sdk/dist/esm", p));
const { Client } = await sdk("client/index.js");
const { StdioClientTransport, getDefaultEnvironment } = await sdk("client/stdio.js");

const login = `/run/user/${process.getuid()}`;

test("the set-up as handed out connects through the login's runtime folder", async () => {
  const root = mkdtempSync(path.join(tmpdir(), "orvane-login-"));
  // The tool's own environment, as a desktop session starts it: the SDK passes on HOME and the
  // like from here, never XDG_RUNTIME_DIR.
  process.env.HOME = root;
  delete process.env.XDG_CONFIG_HOME;
  const desktop = {
    ...process.env,
    ORVANE_DATA_DIR: path.join(root, "data"),
    XDG_RUNTIME_DIR: login,
    ORVANE_PROTECTOR_KEY_FILE: path.join(root, "user-protection.key"),
  };
  assert.equal("XDG_RUNTIME_DIR" in getDefaultEnvironment(), false);
  const app = invoke(desktop);
  try {
    await app.ok("bridge_set_enabled", { enabled: true });
    const made = await app.ok("bridge_create_client", { id: "desk-agent", name: "Desk agent" });
    assert.deepEqual(Object.keys(made.setup.env).sort(), ["ORVANE_DATA_DIR"]);
    assert.ok(readdirSync(login).some((n) => n.startsWith("orvane-todo-mcp.")), "the socket is in the login folder");

    const client = new Client({ name: "orvane-test", version: "1.0.0" });
    await client.connect(new StdioClientTransport({ command: made.setup.command, args: made.setup.args, env: made.setup.env }));
    const { tools } = await client.listTools();
    assert.equal(tools.length, 44);
    const me = await client.callTool({ name: "status", arguments: {} });
    assert.equal(me.isError, false);
    assert.equal(me.structuredContent.client_id, "desk-agent");
    await client.close();

    // A login folder others may read is not looked in, and the answer says which folder that was.
    if (process.env.ORVANE_TEST_REAL_LOGIN_FOLDER) return;
    chmodSync(login, 0o755);
    try {
      const { XDG_RUNTIME_DIR, ...bare } = { ...getDefaultEnvironment(), ...made.setup.env };
      const done = spawnSync(made.setup.command, made.setup.args, {
        env: bare, timeout: 60000, encoding: "utf8",
        input: '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{}}\n',
      });
      assert.equal(done.status, 1);
      assert.deepEqual(JSON.parse(done.stdout).error, {
        code: -32000,
        message: "Orvane - To Do can't be reached from here: XDG_RUNTIME_DIR isn't set where this agent runs, and " +
          `${login}, where Orvane's private connection for agents would be, isn't this user's private folder. ` +
          "Start the AI tool from your desktop session, or set XDG_RUNTIME_DIR as your desktop session has it, " +
          "then try again.",
      });
    } finally {
      chmodSync(login, 0o700);
    }
  } finally {
    await app.close();
    rmSync(root, { recursive: true, force: true });
  }
});
