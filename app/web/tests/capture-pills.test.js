// The guesses the preview offers and the questions it asks: a pill per
// offered guess (none under the app lock), a row per question with a pill
// per answer, and what a pill chooses reaching the capture that is saved.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, plain, FakeClock } = require("./harness.js");
const { fakeBackend, flush } = require("./fake-backend.js");

const note = (code, args) => ({ code, args: args || {} });
const QUICK = {
  field: "emotional_weight", value: "quick_win", label: "Quick Win", reason: "English reason",
  label_code: note("weight", { weight: "quick_win" }), reason_code: note("word_suggests_weight", { word: "call", weight: "quick_win" }),
};
const AM_PM = {
  prompt: "English prompt", prompt_code: note("ask_am_pm", { time: "8:00" }),
  options: [
    { field: "scheduled_time", value: "08:00", label: "08:00", label_code: note("time", { time: "08:00" }) },
    { field: "scheduled_time", value: "20:00", label: "20:00", label_code: note("time", { time: "20:00" }) },
  ],
};

async function page() {
  const clock = new FakeClock();
  const p = loadPage({ scripts: ["capture-preview.js"], clock });
  p.clock = clock;
  await p.window.I18n.ready;
  p.window.Fmt.configure({ ui_locale: "en", format_locale: "en-US", hour_cycle: "h12" });
  return p;
}

const clean = (s) => s.replace(/[\u2068\u2069]/g, "").trim();

// What the preview draws, read as a user meets it: the pills with what they
// call, the chips, and each question's prompt and answers.
function drawn(html) {
  const pills = (from) => [...from.matchAll(/<button type="button" class="capture-pill" data-kind="([^"]*)"(?: title="([^"]*)")?[^>]*data-on-click="([^"]*)">([^<]*)<\/button>/g)]
    .map((m) => ({ kind: m[1], title: m[2] && clean(m[2]), click: m[3].replace(/&#39;/g, "'"), text: clean(m[4]) }));
  const preview = /<div class="capture-preview"[^>]*>([\s\S]*?)<\/div>/.exec(html);
  const chips = [...html.matchAll(/<span class="capture-chip([^"]*)" data-kind="([^"]*)"[^>]*>([^<]*)<button[^>]*data-on-click="([^"]*)"/g)]
    .map((m) => ({ cls: m[1].trim(), kind: m[2], text: clean(m[3]), click: m[4].replace(/&#39;/g, "'") }));
  const questions = [...html.matchAll(/<div class="capture-question"[^>]*><span class="capture-question-prompt">([^<]*)<\/span>([\s\S]*?)<\/div>/g)]
    .map((m) => ({ prompt: clean(m[1]), options: pills(m[2]).map((o) => [o.text, o.click]) }));
  return { pills: preview ? pills(preview[1]) : [], chips, questions };
}

test("offered guesses are pills that choose them, questions a row of answers; a locked draft offers no guess", async () => {
  const p = await page();
  const C = p.window.OrvaneCapture;
  const choose = (f, v) => `OrvaneCapture.active.choose('${f}', '${v}')`;
  const question = { prompt: "Did you mean 8 in the morning or in the evening?", options: [["8:00 AM", choose("scheduled_time", "08:00")], ["8:00 PM", choose("scheduled_time", "20:00")]] };
  const cases = [
    ["a guess alone, with nothing typed to chip", { title: "Call mum", tokens: [], suggestions: [QUICK] },
      { pills: [{ kind: "emotional_weight", title: "“call” tasks are often Quick Win", click: choose("emotional_weight", "quick_win"), text: "+ Quick Win" }], questions: [] }],
    ["a question alone", { title: "Call mum", tokens: [], ambiguities: [AM_PM] }, { pills: [], questions: [question] }],
    ["both", { title: "Call mum", tokens: [], suggestions: [QUICK], ambiguities: [AM_PM] }, { pills: 1, questions: [question] }],
    ["under the lock: the question, no guess", { title: "Call mum", tokens: [], locked: true, suggestions: [QUICK], ambiguities: [AM_PM] }, { pills: [], questions: [question] }],
    ["a question without answers is no question", { title: "Call mum", tokens: [], ambiguities: [{ prompt: "?", options: [] }] }, null],
  ];
  for (const [name, draft, want] of cases) {
    const html = C.renderPreview(draft);
    if (want === null) { assert.equal(html, "", name); continue; }
    const got = drawn(html);
    if (typeof want.pills === "number") assert.equal(got.pills.length, want.pills, name);
    else assert.deepEqual(got.pills, want.pills, name);
    assert.deepEqual(got.questions, want.questions, name);
  }
  await p.window.I18n.setLocale({ ui_locale: "de", format_locale: "de-DE", hour_cycle: "h23" });
  p.window.Fmt.configure({ ui_locale: "de", format_locale: "de-DE", hour_cycle: "h23" });
  const de = drawn(C.renderPreview({ title: "Call mum", tokens: [], suggestions: [QUICK], ambiguities: [AM_PM] }));
  assert.match(de.questions[0].prompt, /^Meintest du 0?8:00 morgens oder abends\?$/);
  assert.doesNotMatch(de.pills[0].text, /Quick Win/);
});

test("a chosen pill goes with the next preview and the save, shows as the user's own chip, and its × takes it back", async () => {
  const p = await page();
  const C = p.window.OrvaneCapture;
  const backend = fakeBackend();
  const c = C.createController({ invoke: backend.invoke, view: () => null });
  C.active = c;
  c.input("Call mum at 8");
  await p.clock.advance(60);
  backend.pending("parse_capture")[0].resolve({ title: "Call mum", tokens: [], suggestions: [QUICK], ambiguities: [AM_PM] });
  await flush();
  const click = (html, which) => p.window.OrvaneActions.runHandler(which(drawn(html)), null, {});

  click(C.renderPreview(c.state.draft), (d) => d.pills[0].click);
  assert.deepEqual(plain(backend.sent("parse_capture").at(-1).args.overrides.set), [{ field: "emotional_weight", value: "quick_win" }]);
  // The program answers without the guess it now takes as chosen.
  backend.pending("parse_capture")[0].resolve({ title: "Call mum", tokens: [], suggestions: [], ambiguities: [AM_PM], emotional_weight: "quick_win" });
  await flush();
  let shown = drawn(C.renderPreview(c.state.draft));
  assert.deepEqual(shown.pills, []);
  assert.deepEqual(shown.chips, [{ cls: "", kind: "emotional_weight", text: "Quick Win", click: "OrvaneCapture.active.choose('emotional_weight', null)" }]);

  click(C.renderPreview(c.state.draft), (d) => d.questions[0].options[1][1]);
  backend.pending("parse_capture")[0].resolve({ title: "Call mum", tokens: [], emotional_weight: "quick_win" });
  await flush();
  const taken = c.take();
  assert.deepEqual(plain(taken.args.overrides), { set: [{ field: "emotional_weight", value: "quick_win" }, { field: "scheduled_time", value: "20:00" }], dismissed: [] });
  c.restore(taken, "Call mum at 8");
  assert.equal(drawn(C.renderPreview(c.state.draft)).chips.length, 1, "a failed save keeps the chosen chip");

  click(C.renderPreview(c.state.draft), (d) => d.chips[0].click);
  assert.deepEqual(plain(c.args().overrides.set), [{ field: "scheduled_time", value: "20:00" }]);
  backend.pending("parse_capture")[0].resolve({ title: "Call mum", tokens: [], suggestions: [QUICK] });
  await flush();
  shown = drawn(C.renderPreview(c.state.draft));
  assert.deepEqual([shown.chips.length, shown.pills.map((x) => x.text)], [0, ["+ Quick Win"]], "taken back, the guess is offered again");
});
