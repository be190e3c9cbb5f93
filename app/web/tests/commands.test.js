// Every command the page names exists in the program's command list, so a
// renamed or missing command fails here rather than as NOT_AVAILABLE in use.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { WEB, REPO } = require("./harness.js");

const LIST = path.join(REPO, "app", "shell", "src", "commands", "command_list.def");
// Calls of the program's commands: invoke("x", …), invokeBackend("x", …),
// hostInvoke("x"), and edits held for later, keepEditForUnlock("x", …).
const CALL = /\b(?:invoke|invokeBackend|hostInvoke|keepEditForUnlock)\(\s*"([a-z_:|]+)"/g;
// The framework's own window and event calls, as the shell's access table names them.
const ACCESS = path.join(REPO, "app", "shell", "include", "orvane", "shell", "commands", "access.hpp");
const FRAMEWORK = new Set([...fs.readFileSync(ACCESS, "utf8").matchAll(/"(plugin:[a-z_]+\|[a-z_]+)"/g)].map((m) => m[1]));

function pageScripts() {
  return fs.readdirSync(WEB).filter((f) => f.endsWith(".js")).map((f) => [f, fs.readFileSync(path.join(WEB, f), "utf8")]);
}

test("every command the page calls is in the program's command list", () => {
  const known = new Set(fs.readFileSync(LIST, "utf8").split("\n")
    .map((l) => /^ORVANE_COMMAND\(([a-z_]+),/.exec(l)).filter(Boolean).map((m) => m[1]));
  assert.ok(known.size > 100, "the command list was read");
  const used = new Map();
  for (const [file, text] of pageScripts()) {
    for (const m of text.matchAll(CALL)) used.set(m[1], file);
  }
  for (const must of ["save_task", "get_bootstrap_state", "get_tasks_since", "create_task_from_capture", "parse_capture", "vault_status", "toggle_task"]) {
    assert.ok(used.has(must), `the scan finds ${must}`);
  }
  const unknown = [...used].filter(([name]) => !known.has(name) && !FRAMEWORK.has(name));
  assert.deepEqual(unknown, []);
});

test("no page script runs text as code or carries an inline handler", () => {
  for (const [file, text] of pageScripts()) {
    assert.doesNotMatch(text, /\beval\s*\(|new Function\s*\(/, file);
    assert.doesNotMatch(text, /\son(click|input|change|keydown|submit)=/i, file);
  }
  for (const html of fs.readdirSync(WEB).filter((f) => f.endsWith(".html"))) {
    const text = fs.readFileSync(path.join(WEB, html), "utf8");
    assert.doesNotMatch(text, /<script(?![^>]*\bsrc=)[^>]*>/, `${html} has an inline script`);
  }
});
