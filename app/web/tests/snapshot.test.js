// The snapshot read as a response body: the page asks the program's scheme
// for get_bootstrap_state alone, gets the parsed reply, and a refusal
// rejects with the command's own text, so the bridge treats it as it would
// the command's (the app lock's code among them).
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage } = require("./harness.js");

const URL = "orvane://localhost/snapshot";

function routedWith(answer) {
  const page = loadPage({ scripts: ["snapshot.js"] });
  const fetched = [];
  const invoked = [];
  const fetchFn = (address, options) => { fetched.push([address, options.cache]); return answer(); };
  const invoke = (cmd, args) => { invoked.push(cmd); return Promise.resolve({ cmd, args }); };
  return { routed: page.window.OrvaneSnapshot.routed(invoke, fetchFn), fetched, invoked };
}

test("get_bootstrap_state comes from the scheme's body and every other call from invoke", async () => {
  const r = routedWith(() => Promise.resolve({ ok: true, status: 200, json: () => Promise.resolve({ tasks: [1], changes_seq: 4 }) }));
  assert.deepEqual(await r.routed("get_bootstrap_state", {}), { tasks: [1], changes_seq: 4 });
  assert.deepEqual(await r.routed("get_tasks_since", { since: 4 }), { cmd: "get_tasks_since", args: { since: 4 } });
  assert.deepEqual(r.fetched, [[URL, "no-store"]]);
  assert.deepEqual(r.invoked, ["get_tasks_since"]);
});

test("a refusal, a failed read and a body that does not parse reject with a text", async () => {
  const cases = [
    [() => Promise.resolve({ ok: false, status: 500, text: () => Promise.resolve("ORVANE_UI_LOCKED") }), "ORVANE_UI_LOCKED"],
    [() => Promise.reject(new Error("Load failed")), "Load failed"],
    [() => Promise.resolve({ ok: true, status: 200, json: () => Promise.reject(new SyntaxError("cut short")) }), "cut short"],
  ];
  for (const [answer, text] of cases) {
    const r = routedWith(answer);
    const err = await r.routed("get_bootstrap_state", {}).then(() => "resolved", (e) => e);
    assert.equal(err, text);
    assert.deepEqual(r.invoked, []);
  }
});
