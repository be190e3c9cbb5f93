// orvane-invoke on a fresh data folder for the MCP client tests: its
// command lines in, answers out, and the folder removed when done.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import readline from "node:readline";

function invoke(program, env) {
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

export async function withFreshProgram(program, body) {
  const root = mkdtempSync(path.join(tmpdir(), "orvane-mcp-"));
  const env = {
    ...process.env,
    ORVANE_DATA_DIR: path.join(root, "data"),
    XDG_CONFIG_HOME: path.join(root, "config"),
    XDG_RUNTIME_DIR: root,
    ORVANE_PROTECTOR_KEY_FILE: path.join(root, "user-protection.key"),
  };
  const app = invoke(program, env);
  try {
    await body(app, env);
  } finally {
    await app.close();
    rmSync(root, { recursive: true, force: true });
  }
}
