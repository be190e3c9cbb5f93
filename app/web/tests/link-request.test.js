// The link prompt window's state machine: the request it is given, the
// digits typed, the approval's answers (only the text "approved" links, any
// other answer is no answer and asks for the sync status), the refusal, and
// the program's events about the request and the lock.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage } = require("./harness.js");

// Values made in the page's realm, compared as data.
const same = (a, b, what) => assert.deepEqual(a === undefined ? a : JSON.parse(JSON.stringify(a)), b, what);
const P = loadPage({ scripts: ["link-request-prompt.js"] }).window.OrvaneLinkPrompt;
const REQUEST = { request_id: "R1", new_device_id: "D1", new_device_name: "Desk", created_at: null, expires_at: null };

// A prompt over a scripted program: `answers` maps a command to its answer,
// a function of the arguments, or a rejection as { reject: error }.
function prompt(answers) {
  const calls = [];
  const timers = [];
  const invoke = (cmd, args) => {
    calls.push(cmd);
    const a = answers[cmd];
    const value = typeof a === "function" ? a(args) : a;
    return value && value.reject !== undefined ? Promise.reject(value.reject) : Promise.resolve(value === undefined ? null : value);
  };
  const p = P.create({ invoke, refreshStatus: () => calls.push("refresh status"), errorText: (e) => (e === "SYNC_SERVER" ? "The sync server couldn’t answer." : null),
    later: (fn, ms) => timers.push({ fn, ms }) });
  return { p, calls, timers };
}

async function shown(answers, locked = false) {
  const run = prompt(Object.assign({ link_prompt_request: { request: REQUEST, locked } }, answers));
  await run.p.start();
  return run;
}

test("the window closes unless it is given a request with an id", async () => {
  const cases = [
    ["nothing held", { request: null, locked: false }, true],
    ["an id that is a number", { request: { request_id: 7 }, locked: false }, true],
    ["the call fails", { reject: "boom" }, true],
    ["a request", { request: REQUEST, locked: false }, false],
  ];
  for (const [what, answer, closes] of cases) {
    const { p, calls } = prompt({ link_prompt_request: answer });
    await p.start();
    assert.equal(calls.includes("link_prompt_close"), closes, what);
    assert.equal(p.state.closed, closes, what);
  }
  const { p } = await shown({}, true);
  assert.equal(P.view(p.state).kind, "locked");
  same(P.view(p.state).buttons.map((b) => b.id), ["link-prompt-open", "common-close"]);
});

test("the code box keeps at most eight digits, in two groups, and only eight enable the approval", async () => {
  const { p } = await shown({});
  const cases = [["12ab 34", "1234", true], ["1234 5678", "1234 5678", false], ["12345678 9", "1234 5678", false],
    ["x1-2.3 4 5 6 7", "1234 567", true], ["", "", true]];
  for (const [typed, code, disabled] of cases) {
    p.type(typed);
    const v = P.view(p.state);
    assert.equal(v.code, code, typed);
    assert.equal(v.buttons[0].disabled, disabled, typed);
  }
  assert.equal(P.view(p.state).title.args.name, "Desk");
});

test("an approval shows linked only for the text approved; any other answer is no answer", async () => {
  const cases = [
    ["approved", { outcome: "approved" }, "linked", false],
    ["mismatch", { outcome: "code_mismatch" }, "asking", false],
    ["no answer", { outcome: "no_answer" }, "ended", false],
    ["no outcome", { status: { state: "syncing" } }, "ended", true],
    ["a null outcome", { outcome: null }, "ended", true],
    ["a number", { outcome: 1 }, "ended", true],
    ["another word", { outcome: "APPROVED" }, "ended", true],
    ["no answer at all", null, "ended", true],
  ];
  for (const [what, answer, kind, asksStatus] of cases) {
    const { p, calls, timers } = await shown({ link_approve: answer });
    p.type("12345678");
    const sent = [];
    await p.approve();
    sent.push(...calls);
    const v = P.view(p.state);
    assert.equal(v.kind, kind, what);
    assert.equal(sent.includes("refresh status"), asksStatus, what);
    if (kind === "linked") {
      same(v.buttons, [], what);
      same(timers.map((t) => t.ms), [1500], what);
      timers[0].fn();
      assert.ok(calls.includes("link_prompt_close"), what);
    } else {
      same(timers, [], what);
      assert.equal(p.state.closed, false, what);
    }
    if (kind === "ended") assert.equal(v.text.id, "settings-sync-link-no-answer", what);
  }
});

test("a mismatch forgets the request: Not me then only closes, and the same computer's next request keeps the error", async () => {
  const { p, calls } = await shown({ link_approve: { outcome: "code_mismatch" } });
  p.type("12345678");
  await p.approve();
  same(P.view(p.state).error, { id: "settings-sync-link-code-mismatch" });
  assert.equal(P.view(p.state).buttons[0].disabled, true);
  p.events["link-prompt-request"](Object.assign({}, REQUEST, { request_id: "R2" }));
  same(P.view(p.state).error, { id: "settings-sync-link-code-mismatch" });
  // Another error does not outlive the next request.
  const failed = await shown({ link_approve: { reject: "SYNC_SERVER" } });
  failed.p.type("12345678");
  await failed.p.approve();
  assert.ok(P.view(failed.p.state).error);
  failed.p.events["link-prompt-request"](Object.assign({}, REQUEST, { request_id: "R2" }));
  assert.equal(P.view(failed.p.state).error, null);
  const other = await shown({ link_approve: { outcome: "code_mismatch" } });
  other.p.type("12345678");
  await other.p.approve();
  await other.p.refuse();
  assert.ok(!other.calls.includes("link_refuse") && other.calls.includes("link_prompt_close"));
  assert.ok(!calls.includes("link_refuse"));
});

test("failures of the approval and the refusal: a lock or a needed passcode turns to the locked view", async () => {
  const cases = [
    ["PASSCODE_NEEDED", "locked", null],
    [{ code: "ORVANE_UI_LOCKED", message: "ORVANE_UI_LOCKED" }, "locked", null],
    ["ORVANE_LOCKED", "locked", null],
    ["SYNC_SERVER", "asking", { text: "The sync server couldn’t answer." }],
    ["something odd", "asking", { id: "settings-sync-link-failed" }],
  ];
  for (const [err, kind, error] of cases) {
    for (const cmd of ["link_approve", "link_refuse"]) {
      const { p } = await shown({ [cmd]: { reject: err } });
      p.type("12345678");
      await (cmd === "link_approve" ? p.approve() : p.refuse());
      assert.equal(P.view(p.state).kind, kind, cmd + " " + JSON.stringify(err));
      if (error) same(P.view(p.state).error, error, cmd);
      if (kind === "locked" && cmd === "link_refuse") assert.equal(p.state.code, "");
      assert.equal(p.state.busy, null);
    }
  }
  const { p, calls } = await shown({ link_refuse: null });
  await p.refuse();
  assert.ok(calls.includes("link_refuse") && p.state.closed);
  // A close the program does not carry out: the page closes its own window.
  let closedSelf = false;
  const run = P.create({ invoke: (cmd) => (cmd === "link_prompt_close" ? Promise.reject("gone") : Promise.resolve({ request: null })),
    later: () => undefined, closeSelf: () => { closedSelf = true; } });
  await run.start();
  await new Promise((r) => setTimeout(r, 0));
  assert.ok(closedSelf);
});

test("the program's events: an end of the shown request, the main window taking over, the lock", async () => {
  const cases = [
    ["refused", () => ["sync-link-request", { request_id: "R1", ended: "refused" }], "closed"],
    ["approved elsewhere", () => ["sync-link-request", { request_id: "R1", ended: "approved" }], "closed"],
    ["expired", () => ["sync-link-request", { request_id: "R1", ended: "expired" }], "ended"],
    ["another request ended", () => ["sync-link-request", { request_id: "R9", ended: "refused" }], "asking"],
    ["a new request event", () => ["sync-link-request", REQUEST], "asking"],
    ["the main window took the focus", () => ["link-prompt-yield", null], "closed"],
    ["the app locked", () => ["app-locked", null], "locked"],
  ];
  for (const [what, make, outcome] of cases) {
    const { p } = await shown({});
    p.type("1234");
    const [name, payload] = make();
    p.events[name](payload);
    assert.equal(p.state.closed ? "closed" : P.view(p.state).kind, outcome, what);
    if (outcome === "ended") assert.equal(P.view(p.state).text.id, "settings-sync-link-expired");
    if (outcome === "locked") assert.equal(p.state.code, "");
  }
  // While an approval runs or once linked, the events change nothing; unlocking always leaves the locked view.
  let release;
  const { p } = await shown({ link_approve: () => new Promise((r) => { release = r; }) }, true);
  p.events["app-unlocked"]();
  p.type("12345678");
  const approving = p.approve();
  p.events["sync-link-request"]({ request_id: "R1", ended: "refused" });
  p.events["link-prompt-yield"]();
  p.events["app-locked"]();
  p.escape();
  assert.equal(p.state.closed, false);
  assert.equal(P.view(p.state).text.id, "settings-sync-link-checking");
  assert.equal(P.view(p.state).progress, true);
  release({ outcome: "approved" });
  await approving;
  p.escape();
  p.events["link-prompt-yield"]();
  assert.equal(p.state.closed, false);
  assert.equal(P.view(p.state).kind, "linked");
});
