// Suggest steps: reading an answer, the user's own steps, cleaning a model's
// markup and what a choice saves (case tables on the plain module), then the
// dialog on the whole page under a fake program.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, openedPage, deferred, plain, INBOX_ID } = require("./harness.js");

const S = loadPage({ scripts: ["step-suggest.js"] }).window.OrvaneStepSuggest;
const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;

test("a model's step loses known element tags and extra spaces; other angle-bracket text stays", () => {
  const cases = [
    ["<b>Open</b>   the <i>laptop</i>", "Open the laptop"],
    ["Use <the blue folder>", "Use <the blue folder>"],
    ["<script>alert(1)</script> Pack <STRONG>bags</STRONG>", "alert(1) Pack bags"],
    ["<h2>Plan</h2><br/>route", "Planroute"],
    ["Call <bob> at 5 < 6 >", "Call <bob> at 5 < 6 >"],
    ["<bold>Text</bold>", "<bold>Text</bold>"],
    ["  <p>\n  </p>  ", ""],
  ];
  for (const [typed, saved] of cases) assert.equal(S.cleanModelStep(typed), saved, typed);
});

test("the notes offer their marked lines, else their short plain lines, from two up", () => {
  const cases = [
    ["- [ ] Buy milk\n- [x] Call", ["Buy milk", "Call"]],
    ["Things to sort:\n* Pack bag\n• Book taxi", ["Pack bag", "Book taxi"]],
    ["Intro prose here. It goes on.\n1. First\n2) Second\nclosing words", ["First", "Second"]],
    ["Water plants\nCall mum. Then tidy up\nBuy bread", ["Water plants", "Buy bread"]],
    ["Only one line", []],
    ["ab\nHeading：\nReal step one\nReal step two", ["Real step one", "Real step two"]],
    ["- \n- kept\n[X] done too", ["kept", "done too"]],
  ];
  for (const [notes, steps] of cases) assert.deepEqual(plain(S.noteSteps({ notes })), steps, notes);
  assert.deepEqual(plain(S.noteSteps({ notes: "- a1\n- b2", is_locked: true })), [], "never for a locked task");
  const many = Array.from({ length: 30 }, (_, i) => `- step ${i}`).join("\n");
  assert.equal(S.noteSteps({ notes: many }).length, 20, "at most twenty");
});

test("an earlier task is offered when its title shares at least 60% of the words", () => {
  const other = (id, title, extra) => Object.assign({ id: ID(id), title, subtasks: [{ id: "s", title: "x", completed: false }] }, extra);
  const cases = [
    ["Plan the trip to Lisbon", [other(2, "Plan trip Lisbon")], ID(2)],
    ["Plan the trip to Lisbon", [other(2, "Plan trip Porto")], null],
    ["Clean my kitchen", [other(2, "Clean kitchen", { is_locked: true }), other(3, "clean the KITCHEN")], ID(3)],
    ["Clean kitchen", [other(2, "Clean kitchen", { subtasks: [] })], null],
    ["File taxes 2025", [other(2, "File taxes 2024"), other(3, "file taxes 2025")], ID(3)],
  ];
  for (const [title, tasks, want] of cases) {
    const found = S.findPastSteps({ id: ID(1), title }, tasks);
    assert.equal(found ? found.id : null, want, title);
  }
  assert.equal(S.findPastSteps({ id: ID(1), title: "x", is_locked: true }, [other(2, "x")]), null);
});

test("an answer's reading: the kind source, whether it matched, the learned word and each candidate once", () => {
  const cases = [
    [{ recipe_id: "move", kind_source: "learned", learned_word: "boxes", matched: true }, null, { kindSource: "learned", matched: true, learnedWord: "boxes" }],
    [{ recipe_id: "move", kind_source: "odd" }, "move", { kindSource: "picked", matched: true, learnedWord: null }],
    [{ recipe_id: "generic", matched: false }, null, { kindSource: "fallback", matched: false, learnedWord: null }],
    [{ recipe_id: "trip", learned_word: "x" }, null, { kindSource: "matched", matched: true, learnedWord: null }],
    [{ recipe_id: "trip", kind_source: "small", matched: false }, null, { kindSource: "small", matched: false, learnedWord: null }],
  ];
  for (const [answer, asked, want] of cases) {
    const r = plain(S.readReading(answer, asked));
    assert.deepEqual({ kindSource: r.kindSource, matched: r.matched, learnedWord: r.learnedWord }, want, JSON.stringify(answer));
  }
  const r = S.readReading({ candidates: [{ id: "a" }, { id: "b", label: "Bee" }, { id: "a", label: "again" }, { label: "no id" }] });
  assert.deepEqual(plain(r.candidates), [{ id: "a", label: "a" }, { id: "b", label: "Bee" }]);
  const groups = S.kindGroups({ candidates: [{ id: "generic" }, { id: "trip" }, { id: "gone" }] },
    [{ id: "trip", label: "Trip" }, { id: "generic", label: "Something else" }, { id: "move", label: "Moving" }, { id: "bake", label: "Baking" }]);
  assert.deepEqual(plain(groups).likely.map((k) => k.id), ["trip", "generic"]);
  assert.deepEqual(plain(groups).all.map((k) => k.id), ["bake", "move"]);
});

test("where an answer came from: the provider label and the fallback notice", () => {
  assert.deepEqual(plain(S.providerLabel("openai:gpt-6-luna")), { id: "openai", name: "OpenAI", local: false, model: "gpt-6-luna" });
  assert.deepEqual(plain(S.providerLabel("ollama:llama3:8b")), { id: "ollama", name: null, local: true, model: "llama3:8b" });
  assert.deepEqual(plain(S.providerLabel("gemini")), { id: "gemini", name: "Google Gemini", local: false, model: null });
  const cases = [
    ["AI parsing fallback:   bad JSON", { reason: "unusable", detail: "bad JSON" }],
    ["ai connection fallback: timed out", { reason: "no-answer", detail: "timed out" }],
    ["something else", { reason: "no-answer", detail: "something else" }],
    ["AI connection fallback: " + "x".repeat(200), { reason: "no-answer", detail: "x".repeat(141) }],
  ];
  for (const [notice, want] of cases) assert.deepEqual(plain(S.fallbackOf(notice)), want, notice);
  assert.equal(S.fallbackOf(null), null);
  const sources = [[{ provider_used: "openai:m" }, "model"], [{ provider_used: "heuristic", fallback_notice: "x" }, "fallback"], [{ provider_used: "heuristic" }, "templates"]];
  for (const [answer, want] of sources) assert.equal(S.sourceOf(answer), want);
});

test("applying keeps done steps, skips a step already there, tags suggested steps and teaches a picked kind", () => {
  const task = { subtasks: [
    { id: "d1", title: "Done one", completed: true }, { id: "d2", title: "Done two", completed: true },
    { id: "o1", title: "Open one", completed: false }, { id: "o2", title: "Pack Bags", completed: false }, { id: "o3", title: "Open three", completed: false },
  ] };
  const modal = (extra) => Object.assign({
    spiciness: 4, unchecked: [1], source: "model", providerUsed: "openai:m",
    steps: [{ text: "<b>New</b> step" }, { text: "Unticked" }, { text: "  pack bags " }, { text: "<i></i>" }],
    reading: { recipeId: "move", kindSource: "picked" }, shown: { recipeId: "generic", kindSource: "fallback" },
  }, extra);
  let n = 0;
  const id = () => "n" + ++n;
  const titles = (out) => out.subtasks.map((s) => s.title);
  const cases = [
    ["add", modal(), ["Done one", "Done two", "Open one", "Pack Bags", "Open three", "New step"]],
    ["replace", modal(), ["Done one", "Done two", "New step", "pack bags"]],
  ];
  for (const [mode, m, want] of cases) {
    const out = S.applySteps(task, m, mode, id);
    assert.deepEqual(titles(out), want, mode);
    assert.deepEqual(plain(out.subtasks.at(-1).source), { spiciness: 4, model_tag: "openai:m" });
    assert.deepEqual(plain(out.stepKind), { chosen: "move", shown: "generic", shown_source: "fallback" });
  }
  const recipe = S.applySteps({ subtasks: [] }, modal({ source: "templates", reading: { recipeId: "move", kindSource: "matched" } }), "add", id);
  assert.deepEqual(plain(recipe.subtasks[0].source), { spiciness: 4, model_tag: "recipe:move" });
  assert.equal(recipe.subtasks[0].title, "<b>New</b> step", "only a model's steps are cleaned");
  assert.equal(recipe.stepKind, null, "a matched kind teaches nothing");
  const own = S.applySteps({ subtasks: [] }, modal({ source: "notes", unchecked: [] }), "add", id);
  assert.ok(own.subtasks.every((s) => !s.source), "the user's own steps carry no source");
  assert.equal(own.stepKind, null);
});

// --- the dialog on the page ----------------------------------------------------------

const TASK = { id: ID(1), title: "Move flat", horizon: "today", list_id: INBOX_ID,
  subtasks: [{ id: ID(7), title: "Done already", is_completed: true }] };
const answer = (titles, extra) => Object.assign({
  original_task_title: "Move flat", spiciness_level: 3, encouragement_notice: "Small start.", first_step_id: "s0",
  steps: titles.map((title, i) => ({ id: "s" + i, sort_order: i, title, estimated_minutes: 5, is_startable_two_minute_step: i === 0, tips: null })),
  is_atomic_bypass: false, provider_used: "heuristic", fallback_notice: null, recipe_id: "move", matched: true,
  candidates: [{ id: "move", label: "Moving" }], kind_source: "matched", learned_word: null, title_recipe_id: "move",
}, extra);

async function dialog(handlers, tasks) {
  const o = await openedPage({
    tasks: tasks || [TASK],
    handlers: Object.assign({
      list_step_recipes: () => [{ id: "move", label: "Moving" }, { id: "generic", label: "Something else" }, { id: "trip", label: "Trip" }],
      set_subtasks: () => null,
    }, handlers),
  });
  return Object.assign(o, { w: o.p.window, draw: () => { o.p.window.OrvanePage.drawNow(); return o.app.innerHTML; } });
}

test("the dialog asks at granularity 3, shows the reading and adds the ticked steps after the done ones", async () => {
  const { w, clock, state, sent, draw } = await dialog({ ai_breakdown_task: () => answer(["Book van", "Pack boxes"]) });
  w.openBreakdownModal(ID(1));
  await clock.advance(50);
  const asked = plain(sent("ai_breakdown_task")[0].args);
  assert.deepEqual(asked, { taskId: ID(1), title: "Move flat", spicinessLevel: 3, recipeId: null, estimatedMinutes: null, listName: null, notes: null });
  const html = draw();
  assert.match(html, /Read as .*<strong>Moving<\/strong>/);
  assert.match(html, /First 2-min step/);
  assert.match(html, /About 10 min in total/);
  assert.doesNotMatch(html, /id="breakdown-replace"/, "no unfinished steps, no Replace");
  w.toggleBreakdownStep("1");
  assert.match(draw(), /Add 1 step/);
  w.applyBreakdownSteps("add");
  await clock.advance(50);
  assert.equal(state.breakdownModal, null);
  const saved = plain(sent("set_subtasks").at(-1).args);
  assert.deepEqual(saved.steps.map((s) => [s.title, s.is_completed, s.source || null]),
    [["Done already", true, null], ["Book van", false, { spiciness: 3, model_tag: "recipe:move" }]]);
  assert.equal(saved.stepKind, undefined);
});

test("of answers still on their way only the latest granularity's lands", async () => {
  const waits = [];
  const { w, clock, state, sent, draw } = await dialog({
    ai_breakdown_task: (args) => { const d = deferred(); waits.push({ args, d }); return d.promise; },
  });
  w.openBreakdownModal(ID(1));
  await clock.advance(10);
  w.changeSpiciness("5");
  await clock.advance(10);
  w.changeSpiciness("3");
  waits[0].d.resolve(answer(["First answer"]));
  await clock.advance(10);
  assert.equal(state.breakdownModal.loading, true, "the answer for an older request is dropped");
  assert.deepEqual(waits.map((x) => x.args.spicinessLevel), [3, 3], "the request overtaken before it started is never sent");
  waits[1].d.resolve(answer(["Last answer"]));
  await clock.advance(10);
  assert.match(draw(), /Last answer/);
  assert.doesNotMatch(draw(), /First answer/);
});

test("a failure offers Try again, a lock refusal says so, and a picked kind is kept and taught", async () => {
  let reply = () => { throw { code: "AI_FAILED", message: "down" }; };
  const { w, clock, state, sent, draw, p } = await dialog({ ai_breakdown_task: (a) => reply(a) });
  w.openBreakdownModal(ID(1));
  await clock.advance(20);
  assert.match(draw(), /Couldn&#39;t get steps for this task|Couldn't get steps for this task/);
  assert.match(draw(), /id="breakdown-retry"/);
  assert.doesNotMatch(draw(), /id="breakdown-add"/, "no invented steps");
  reply = () => { throw "TASK_LOCKED"; };
  w.changeSpiciness("3");
  await clock.advance(20);
  assert.equal(state.breakdownModal.source, "locked");
  assert.match(draw(), /Locked tasks stay out of AI features/);
  reply = (a) => answer(["Book van"], { recipe_id: a.recipeId || "generic", kind_source: a.recipeId ? "picked" : "fallback", matched: Boolean(a.recipeId) });
  w.changeSpiciness("3");
  await clock.advance(20);
  assert.match(draw(), /No particular kind/);
  w.pickStepKind();
  assert.match(draw(), /<select id="breakdown-kind"/);
  w.changeStepKind("trip");
  await clock.advance(20);
  assert.equal(plain(sent("ai_breakdown_task").at(-1).args).recipeId, "trip");
  assert.deepEqual(JSON.parse(p.storage.get ? p.storage.get("orvane-step-kinds") : p.storage["orvane-step-kinds"]), { [ID(1)]: "trip" });
  w.applyBreakdownSteps("add");
  await clock.advance(20);
  assert.deepEqual(plain(sent("set_subtasks").at(-1).args.stepKind), { chosen: "trip", shown: "generic", shown_source: "fallback" });
});

test("the notes' steps stand in for suggestions and a locked task never opens the dialog", async () => {
  const noted = Object.assign({}, TASK, { id: ID(2), description: "- Call movers\n- Label boxes", subtasks: [] });
  const locked = Object.assign({}, TASK, { id: ID(3), is_locked: true });
  const { w, clock, state, sent, draw } = await dialog({ ai_breakdown_task: () => answer(["Book van"]) }, [noted, locked]);
  w.openBreakdownModal(ID(3));
  assert.equal(state.breakdownModal || null, null);
  assert.match(draw(), /Locked tasks stay out of AI features/);
  w.openBreakdownModal(ID(2));
  await clock.advance(20);
  assert.match(draw(), /Your notes list 2 steps/);
  w.useNoteSteps();
  const html = draw();
  assert.match(html, /Call movers/);
  assert.doesNotMatch(html, /id="breakdown-granularity"/);
  w.applyBreakdownSteps("add");
  await clock.advance(20);
  assert.deepEqual(plain(sent("set_subtasks").at(-1).args.steps).map((s) => [s.title, s.source || null]), [["Call movers", null], ["Label boxes", null]]);
});

test("a model's failure is read into a kind the page can word, whatever the transport said", () => {
  const cases = [
    ["OpenAI API key is required. Add your API key in AI Settings or switch to Offline Heuristic / Local Ollama.", "key-missing"],
    ["openai returned HTTP 401 Unauthorized: {\"error\":{}}", "key-refused"],
    ["gemini returned HTTP 429 Too Many Requests: slow down", "busy"],
    ["anthropic returned HTTP 503 Service Unavailable: ", "server"],
    ["The model 'x' did not answer (not found). Check the model name in AI Settings. HTTP 404", "model-missing"],
    ["timed out: Timeout was reached: Operation timed out after 20000 milliseconds", "timed-out"],
    ["could not connect: Couldn't connect to server: Failed to connect to 127.0.0.1 port 11434", "unreachable"],
    ["Failed to initialize HTTP client: request failed: out of memory", "unreachable"],
    ["Invalid JSON from openai: unreadable reply: at 1:1", "unusable"],
    ["the model wrote a poem", "other"],
    [null, "other"],
  ];
  for (const [text, want] of cases) assert.equal(S.failureKind(text), want, String(text));
});
