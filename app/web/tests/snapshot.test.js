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
  return { routed: page.window.OrvaneSnapshot.routed(invoke, fetchFn), fetched, invoked, page };
}

const plainOf = (v) => JSON.parse(JSON.stringify(v));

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

// A body read chunk by chunk: `cuts` are the byte offsets where one chunk ends.
function streamed(text, cuts) {
  const bytes = new TextEncoder().encode(text);
  const ends = [...cuts, bytes.length];
  let at = 0;
  let from = 0;
  const r = { ok: true, status: 200, cancelled: false, body: { getReader: () => ({ cancel: () => { r.cancelled = true; return Promise.resolve(); }, read: () => {
    if (at >= ends.length) return Promise.resolve({ done: true, value: undefined });
    const chunk = bytes.subarray(from, ends[at]);
    from = ends[at++];
    return Promise.resolve({ done: false, value: chunk });
  } }) } };
  return r;
}

test("in two parts the first text goes on as soon as its newline is in, and the read gives the second", async () => {
  const first = JSON.stringify({ tasks: [{ id: "a", title: "Café Zoë" }], changes_seq: 4 });
  const second = JSON.stringify({ tasks: [{ id: "b", title: "Ünïcode ✓" }], places: [0] });
  const text = first + "\n" + second;
  const at = Buffer.byteLength(first);
  const zoe = Buffer.byteLength(first.slice(0, first.indexOf("ë"))) + 1;  // inside a two-byte letter
  const tick = Buffer.byteLength(text.slice(0, text.indexOf("✓"))) + 2;
  const cases = [["one chunk", []], ["the newline at a chunk's end", [at + 1]], ["the newline a chunk's first byte", [at]],
    ["letters cut across chunks", [zoe, at + 3, tick]], ["a byte a chunk", Array.from({ length: Buffer.byteLength(text) - 1 }, (_, i) => i + 1)]];
  for (const [name, cuts] of cases) {
    const r = routedWith(() => Promise.resolve(streamed(text, cuts)));
    const firsts = [];
    const rest = await r.routed("get_bootstrap_state", r.page.window.OrvaneSnapshot.openFirst((v) => firsts.push(v)));
    assert.deepEqual(plainOf(firsts), [JSON.parse(first)], name);
    assert.deepEqual(plainOf(rest), JSON.parse(second), name);
    assert.deepEqual(r.fetched, [[URL + "?parts=2", "no-store"]], name);
  }
  // A body that ends before its second part rejects, after the first went on or before it.
  for (const [body, firstSeen] of [[first, false], [first + "\n" + second.slice(0, 10), true]]) {
    const r = routedWith(() => Promise.resolve(streamed(body, [])));
    const firsts = [];
    const err = await r.routed("get_bootstrap_state", r.page.window.OrvaneSnapshot.openFirst((v) => firsts.push(v))).then(() => "resolved", (e) => e);
    assert.equal(typeof err, "string");
    assert.notEqual(err, "resolved");
    assert.equal(firsts.length, firstSeen ? 1 : 0);
  }
  // Through the bridge the arguments are plain {}: one reply, as before.
  assert.equal(JSON.stringify(routedWith(() => null).page.window.OrvaneSnapshot.openFirst(() => {})), "{}");
});

test("the completed tasks come in lines, each handed on as it is parsed, the last with their places", async () => {
  const first = JSON.stringify({ tasks: [{ id: "a" }], changes_seq: 4 });
  const lines = [JSON.stringify({ tasks: [{ id: "b", title: "Zoë" }, { id: "c" }] }), JSON.stringify({ tasks: [] }),
    JSON.stringify({ tasks: [{ id: "d", title: "✓" }], places: [0, 2, 3] })];
  const text = [first, ...lines].join("\n");
  const nl = (n) => Buffer.byteLength(text.split("\n").slice(0, n).join("\n"));
  const zoe = Buffer.byteLength(text.slice(0, text.indexOf("ë"))) + 1;
  // name, chunk ends
  const cases = [["one chunk", []], ["a line a chunk", [nl(1) + 1, nl(2) + 1, nl(3) + 1]],
    ["a newline a chunk's first byte", [nl(2), nl(3)]], ["a letter cut across chunks", [zoe]],
    ["a byte a chunk", Array.from({ length: Buffer.byteLength(text) - 1 }, (_, i) => i + 1)]];
  for (const [name, cuts] of cases) {
    const r = routedWith(() => Promise.resolve(streamed(text, cuts)));
    const seen = [];
    const rest = await r.routed("get_bootstrap_state", r.page.window.OrvaneSnapshot.openFirst(
      () => { seen.push("first"); }, (tasks) => { seen.push(plainOf(tasks).map((t) => t.id).join("")); }));
    assert.deepEqual(seen, ["first", "bc", "", "d"], name);
    assert.deepEqual(plainOf(rest), { tasks: [{ id: "b", title: "Zoë" }, { id: "c" }, { id: "d", title: "✓" }], places: [0, 2, 3] }, name);
  }
  // A line that is no tasks' line, a body that ends after a line's newline
  // but before the places, and text after the last line reject.
  // The first is refused while the body is still coming (no frame waited
  // for): the rest is not read.
  const bad = [first, JSON.stringify({ places: [] }), lines[2]].join("\n");
  const badLine = Buffer.byteLength(bad.split("\n").slice(0, 2).join("\n")) + 1;
  for (const [body, cuts] of [[bad, [badLine]], [[first, lines[0], ""].join("\n"), []],
    [[first, lines[0]].join("\n"), []], [[first, lines[2], lines[0]].join("\n"), []]]) {
    const response = streamed(body, cuts);
    const r = routedWith(() => Promise.resolve(response));
    const err = await r.routed("get_bootstrap_state", r.page.window.OrvaneSnapshot.openFirst(() => false)).then(() => "resolved", (e) => e);
    assert.equal(typeof err, "string", body);
    assert.notEqual(err, "resolved", body);
    if (body === bad) assert.equal(response.cancelled, true);
  }
});

// Timers of a page whose thread can be held: `time` moved by hand stands
// for a draw holding it, and `settle()` runs the timers then due, each no
// earlier than the thread was free. Frames are painted by hand.
class HeldClock {
  constructor() { this.time = 0; this.timers = []; this.frames = []; }
  now() { return this.time; }
  setTimeout(fn, ms) { this.timers.push({ at: this.time + Math.max(0, ms || 0), fn }); return this.timers.length; }
  clearTimeout() {}
  requestAnimationFrame(fn) { this.frames.push(fn); return this.frames.length; }
  async settle() {
    for (;;) {
      await new Promise((r) => setImmediate(r));
      this.timers.sort((a, b) => a.at - b.at);
      if (!this.timers.length || this.timers[0].at > this.time) return;
      this.timers.shift().fn();
    }
  }
}

test("the second part waits for the first part's frame, however long its draw holds the thread, and not forever in a hidden window", async () => {
  const first = JSON.stringify({ tasks: [{ id: "a" }], changes_seq: 4 });
  const second = JSON.stringify({ tasks: [{ id: "b" }], places: [0] });
  // name, how long the first part's draw holds the thread, whether a frame
  // is painted, whether the window says it is hidden
  const cases = [["a short draw", 5, true, false], ["a draw longer than any timer", 400, true, false],
    ["a window that paints no frame", 400, false, false], ["a window known to be hidden", 400, false, true]];
  for (const [name, drawMs, painted, hidden] of cases) {
    const clock = new HeldClock();
    const page = loadPage({ scripts: ["snapshot.js"], clock });
    if (hidden) page.window.document.visibilityState = "hidden";
    const routed = page.window.OrvaneSnapshot.routed(() => Promise.resolve(null), () => Promise.resolve(streamed(first + "\n" + second, [])));
    let done = null;
    // The page draws the first part in a task of its own queued by onFirst.
    const onFirst = () => { Promise.resolve().then(() => { clock.time += drawMs; }); };
    routed("get_bootstrap_state", page.window.OrvaneSnapshot.openFirst(onFirst)).then((v) => { done = plainOf(v); });
    await clock.settle();
    if (hidden) {
      assert.deepEqual(done, JSON.parse(second), name + ": once the draw is done");
      continue;
    }
    assert.equal(done, null, name + ": not handed back once the draw is done");
    clock.time += 200;
    await clock.settle();
    assert.equal(done, null, name + ": no timer runs out while a frame may still come");
    if (painted) {
      assert.equal(clock.frames.length, 1, name);
      clock.frames.shift()(clock.time);
    } else {
      clock.time += 60;
    }
    await clock.settle();
    assert.deepEqual(done, JSON.parse(second), name + (painted ? ": after the frame" : ": 250 ms after the draw"));
  }
});
