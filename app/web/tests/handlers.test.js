// The handlers the markup names are the ones the page registers, and every
// registered handler is one the page may have.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { openedPage, WEB } = require("./harness.js");
const ALLOWED = require("./handler-names.js");

// The handler texts written in the page's sources: `data-on-` attributes and
// the handler options the control builders take, with interpolations as 0.
const source = (file) => fs.readFileSync(path.join(WEB, file), "utf8");

function markupHandlers() {
  const found = [];
  for (const file of fs.readdirSync(WEB).filter((f) => /\.(js|html)$/.test(f))) {
    const text = source(file);
    const texts = [
      ...Array.from(text.matchAll(/data-on-[a-z]+=\\?"((?:[^"\\$]|\$\{[^}]*\}|\\(?!"))*)\\?"/g), (m) => m[1]),
      ...Array.from(text.matchAll(/\b(?:onclick|action)\s*[:=]\s*(["`])([\w.]+\((?:(?!\1).)*\))\1/g), (m) => m[2]),
    ];
    for (const handler of texts) {
      const plain = handler.replace(/\$\{[^}]*\}/g, "0").replace(/\\"/g, '"');
      if (plain.trim() && plain.trim() !== "0") found.push({ file, text: plain });
    }
  }
  return found;
}

function calledRoots(node, out) {
  if (!node || typeof node !== "object") return out;
  if (node.type === "call") {
    const parts = [];
    let n = node.callee;
    while (n && n.type === "member") { parts.unshift(n.name); n = n.object; }
    if (n && n.type === "name" && n.name !== "this" && n.name !== "event") {
      parts.unshift(n.name);
      if (parts[0] === "window") parts.shift();
      out.add(parts.join("."));
    }
  }
  for (const value of Object.values(node)) {
    if (Array.isArray(value)) value.forEach((v) => calledRoots(v, out));
    else if (value && typeof value === "object") calledRoots(value, out);
  }
  return out;
}

// Names the page registers today that the full list has under another name
// (the lock, kit and privacy screens, the list dialog's groups, the pane's
// list and date): each is to take its listed name; no new one may join them.
const STILL_RENAMED = new Set([
  "appLockCodeInput", "appLockShowCode", "appLockUnlockCode", "appLockUnlockHello", "appLockUnlockPasscode",
  "chooseAppLockIdle", "chooseLockMethod", "choosePasscodeKind", "choosePasscodeProof", "createListGroup",
  "openAccountDelete", "openPasscodeChange", "openPasscodeCreate", "openPasscodeRemove",
  "openPrivacySettings", "passcodeDialogKeydown", "passcodeProofCodeInput", "pickTaskList", "recoveryKitTyped",
  "toggleAppLock", "togglePasscodeShow", "togglePrivacyTech", "togglePrivacyWhat", "updateTaskDate",
]);

test("every handler the markup names is registered, and every registered one is a handler the page may have", async () => {
  const { p } = await openedPage();
  // The quick-add window registers the Add bar's three names under the same names.
  const registered = new Set(p.window.OrvaneActions.roots.names());

  const A = p.window.OrvaneActions;
  const unregistered = [];
  for (const { file, text } of markupHandlers()) {
    let tree;
    try { tree = A.parse(text); } catch (e) { unregistered.push(`${file}: unreadable handler ${text}`); continue; }
    // A screen not built yet has its button drawn only once its handler is there.
    const drawnOnceThere = (root) => source(file).includes(`OrvaneActions.roots.has("${root}")`);
    for (const root of calledRoots(tree, new Set())) {
      if (!registered.has(root) && !drawnOnceThere(root)) unregistered.push(`${file}: ${root}`);
    }
  }
  assert.deepEqual(unregistered, []);

  const unknown = [...registered].filter((n) => !ALLOWED.has(n) && !STILL_RENAMED.has(n)).sort();
  assert.deepEqual(unknown, []);
});
