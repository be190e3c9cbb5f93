// A new agent's id and its set-up snippet: the id table the program's own
// id check reads too, and the JSON and TOML snippets, the TOML read back by
// Python's tomllib as a tool would read it.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const { loadPage, REPO } = require("./harness.js");

const ID_CASES = JSON.parse(fs.readFileSync(path.join(REPO, "libs", "bridge", "tests", "data", "agent-ids.json"), "utf8"));

function rules() {
  return loadPage({ scripts: ["agent-rules.js"] }).window.OrvaneAgentRules;
}

test("a new agent's id follows the shared table", () => {
  const R = rules();
  for (const c of ID_CASES.made) assert.equal(R.agentId(c.preset, c.name, c.taken), c.id, JSON.stringify(c.name));
  for (const c of ID_CASES.made) assert.match(c.id, /^[a-z0-9-]{1,64}$/);
});

const SERVERS = { mcpServers: { "orvane-todo": { type: "stdio", command: "/opt/orvane/orvane-todo", args: ["--mcp", "--client", "codex"], env: { ORVANE_INSTANCE: "app-\"q\"" } } } };
const TEXTS = { placeholder: "PASTE-THE-KEY-HERE", codexComment: "Let it run" };

function tomlRead(text) {
  return JSON.parse(execFileSync("python3", ["-c", "import sys, json, tomllib; print(json.dumps(tomllib.loads(sys.stdin.read())))"], { input: text }));
}

test("the snippets: JSON for most tools, TOML for Codex and Grok, with the key's placeholder only when the key was not kept", () => {
  const R = rules();
  const cases = [
    // preset, stored, env expected
    ["claude-code", true, { ORVANE_INSTANCE: "app-\"q\"" }],
    ["other", false, { ORVANE_INSTANCE: "app-\"q\"", ORVANE_TODO_TOKEN: "PASTE-THE-KEY-HERE" }],
    ["codex", false, { ORVANE_INSTANCE: "app-\"q\"", ORVANE_TODO_TOKEN: "PASTE-THE-KEY-HERE" }],
    ["grok", true, { ORVANE_INSTANCE: "app-\"q\"" }],
  ];
  for (const [preset, stored, env] of cases) {
    const text = R.bridgeSnippet(preset, SERVERS, stored, TEXTS);
    const entry = { command: "/opt/orvane/orvane-todo", args: ["--mcp", "--client", "codex"], env };
    if (preset === "codex" || preset === "grok") {
      assert.deepEqual(tomlRead(text), { mcp_servers: { "orvane-todo": entry } }, preset);
      assert.equal(text.includes('# default_tools_approval_mode = "approve"'), preset === "codex");
      assert.match(text, /^\[mcp_servers\.orvane-todo\]\ncommand = "\/opt\/orvane\/orvane-todo"\nargs = \["--mcp", "--client", "codex"\]\n/);
    } else {
      assert.deepEqual(JSON.parse(text), { mcpServers: { "orvane-todo": entry } }, preset);
      assert.match(text, /^\{\n  "mcpServers": \{\n    "orvane-todo": \{\n/);
    }
  }
  // A stored key and no other variable: no env at all.
  const bare = { mcpServers: { "orvane-todo": { command: "x", args: [], env: {} } } };
  assert.deepEqual(JSON.parse(R.bridgeSnippet("gemini-cli", bare, true, TEXTS)), { mcpServers: { "orvane-todo": { command: "x", args: [] } } });
  assert.deepEqual(tomlRead(R.bridgeSnippet("grok", bare, true, TEXTS)), { mcp_servers: { "orvane-todo": { command: "x", args: [] } } });
});

test("presets start with their own permissions", () => {
  const R = rules();
  assert.deepEqual(JSON.parse(JSON.stringify(R.BRIDGE_PRESETS.map((p) => [p, R.firstPermissions(p)]))), [
    ["claude-code", ["read", "write"]], ["codex", ["read", "write"]], ["gemini-cli", ["read", "write"]],
    ["grok", ["read", "write"]], ["orvane", ["read"]], ["other", ["read"]],
  ]);
});
