// The capture controller shared by the Add bar and the quick-add window:
// only the preview of the text now typed lands, dismissed chips follow their
// words, and a capture taken for saving carries the clock of its own preview
// and comes back whole after a failed save.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, plain, FakeClock } = require("./harness.js");
const { fakeBackend, flush } = require("./fake-backend.js");


async function controller() {
  const clock = new FakeClock();
  const backend = fakeBackend();
  const page = loadPage({ scripts: ["capture-preview.js"], clock });
  await page.window.I18n.ready;
  const changes = [];
  const c = page.window.OrvaneCapture.createController({
    invoke: backend.invoke, view: () => ({ horizon: "today" }), onChange: (draft, problem) => changes.push([draft && draft.title, problem]),
  });
  return { c, clock, backend, changes };
}

test("typing fast shows only the preview of the last text, however the answers arrive", async () => {
  const { c, clock, backend } = await controller();
  c.input("call");
  await clock.advance(60);
  c.input("call mum");
  await clock.advance(30);
  assert.equal(backend.sent("parse_capture").length, 1, "the pause starts again with each keystroke");
  await clock.advance(30);
  const [older, newer] = backend.pending("parse_capture");
  newer.resolve({ title: "call mum", tokens: [], reference_now: "2026-12-19T10:00:00Z" });
  await flush();
  older.resolve({ title: "call", tokens: [] });
  await flush();
  assert.equal(c.state.draft.title, "call mum");
  const taken = c.take();
  assert.equal(taken.args.referenceNow, "2026-12-19T10:00:00Z");
  assert.deepEqual(plain(taken.args.view), { horizon: "today" });
  assert.equal(c.state.raw, "");
});

test("a dismissed chip stays dismissed while text is typed before it, and goes when its word does", async () => {
  const { c, clock, backend } = await controller();
  c.input("dentist tomorrow");
  await clock.advance(60);
  backend.pending("parse_capture")[0].resolve({ title: "dentist", tokens: [{ kind: { type: "date", value: {} }, span: { u16_start: 8, u16_end: 16 } }] });
  await flush();
  c.dismissChip([0]);
  assert.deepEqual(plain(backend.sent("parse_capture")[1].args.ignoredSpans), [[8, 16]]);
  c.input("call dentist tomorrow");
  assert.deepEqual(plain(c.args().ignoredSpans), [[13, 21]]);
  c.input("call dentist");
  assert.deepEqual(plain(c.args().ignoredSpans), []);
});

test("a capture that failed to save comes back with its dismissed chips and chosen values; a preview refused by a lock says why", async () => {
  const { c, clock, backend, changes } = await controller();
  c.input("water plants");
  await clock.advance(60);
  backend.pending("parse_capture")[0].resolve({ title: "water plants", tokens: [], applied: [{ field: "list", value: "Home" }] });
  await flush();
  c.dismissGuess(0);
  c.choose("horizon", "later");
  const taken = c.take();
  assert.equal(c.args().overrides.set.length, 0);
  c.restore(taken, "water plants");
  assert.deepEqual(plain(c.args().overrides), { set: [{ field: "horizon", value: "later" }], dismissed: [{ field: "list", value: "Home" }] });
  c.input("water plants now");
  await clock.advance(60);
  backend.pending("parse_capture").at(-1).reject("ORVANE_UI_LOCKED");
  await flush();
  assert.deepEqual(plain(changes.at(-1)), [null, "ORVANE_UI_LOCKED"]);
});
