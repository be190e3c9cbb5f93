// What the MCP client tests share: the SDK loaded from the node_modules folder given, orvane-invoke
// kept running on a fresh data folder, and an agent connected through the program's stdio proxy.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import readline from "node:readline";

export const [program, modules] = process.argv.slice(-2);
const sdk = (p) => import(path.join(modules, "@modelcontextprotocol/sdk/dist/esm", p));
const { Client } = await sdk("client/index.js");
const { StdioClientTransport } = await sdk("client/stdio.js");

// orvane-invoke on the data folder `env` names; `ok` gives a command's answer, failing on an error.
export function invoke(env) {
  const child = spawn(program, [], { env, stdio: ["pipe", "pipe", "inherit"] });
  const lines = readline.createInterface({ input: child.stdout });
  const waiting = [];
  lines.on("line", (line) => {
    const msg = JSON.parse(line);
    if (!("event" in msg)) waiting.shift()(msg);
  });
  return {
    call(cmd, args = {}) {
      return new Promise((resolve) => {
        waiting.push(resolve);
        child.stdin.write(JSON.stringify({ cmd, args }) + "\n");
      });
    },
    async ok(cmd, args) {
      const r = await this.call(cmd, args);
      assert.ok("ok" in r, `${cmd}: ${JSON.stringify(r)}`);
      return r.ok;
    },
    close() {
      return new Promise((resolve) => {
        child.on("exit", resolve);
        child.stdin.end();
      });
    },
  };
}

// Runs `body` against orvane-invoke on a fresh data folder, then ends the tool and removes the folder.
export async function withFreshProgram(body, extra = {}) {
  const root = mkdtempSync(path.join(tmpdir(), "orvane-mcp-"));
  const env = programEnv(root, extra);
  const app = invoke(env);
  try {
    await body(app, env);
  } finally {
    await app.close();
    rmSync(root, { recursive: true, force: true });
  }
}

// The environment of a run on the data folder under `root`; `extra` adds to it (a shifted clock).
export function programEnv(root, extra = {}) {
  return {
    ...process.env,
    ORVANE_DATA_DIR: path.join(root, "data"),
    XDG_CONFIG_HOME: path.join(root, "config"),
    XDG_RUNTIME_DIR: root,
    ORVANE_PROTECTOR_KEY_FILE: path.join(root, "user-protection.key"),
    ...extra,
  };
}

// An agent connected over stdio with the set-up a client was made with.
export async function connectAs(setup, env) {
  const client = new Client({ name: "orvane-test", version: "1.0.0" });
  await client.connect(new StdioClientTransport({ command: setup.command, args: setup.args, env }));
  const call = async (name, args) => (await client.callTool({ name, arguments: args })).structuredContent;
  return { client, call };
}

// A new agent with these permissions, connected over stdio; `call` gives a tool's structured answer.
export async function connectAgent(app, env, id, permissions) {
  const made = await app.ok("bridge_create_client", { id, name: id, permissions });
  return { ...(await connectAs(made.setup, env)), setup: made.setup };
}
