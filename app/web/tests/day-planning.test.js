// Capture thoughts and the day's rituals: the plan's answers and the lines
// they send, the Top 3 draft and the pin limit, where closing the day moves
// each task (case tables on the plain modules), then the brain dump on the
// whole page under a fake program.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, openedPage, deferred, plain, INBOX_ID } = require("./harness.js");

const mods = loadPage({ scripts: ["brain-dump.js", "day-plan.js"] }).window;
const P = mods.OrvaneBrainDump;
const D = mods.OrvaneDayPlan;
const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;
const TODAY = "2031-03-14";

test("a plan's answers replace the same field, kept spellings go once, and both travel with every replan", () => {
  const plan = { tasks: [{ title: "Call Ana", source_text: "call ana fri" }, { title: "Gym", source_text: "gmy" }] };
  let picks = P.withAnswer({}, 0, "do_date", "2031-03-15");
  picks = P.withAnswer(picks, 0, "do_date", "2031-03-21");
  picks = P.withAnswer(picks, 0, "list", "Home");
  let kept = P.withKept({}, 1, "gmy");
  kept = P.withKept(kept, 1, "gmy");
  assert.deepEqual(plain(P.replanLines(plan, picks, kept)), [
    { text: "call ana fri", overrides: { set: [{ field: "do_date", value: "2031-03-21" }, { field: "list", value: "Home" }], dismissed: [] } },
    { text: "gmy", overrides: { set: [], dismissed: [{ field: "spelling", value: "gmy" }] } },
  ]);
  const cases = [
    [{ tasks: [{ source_text: "a" }, { source_text: "b" }] }, true],
    [{ tasks: [{ source_text: "a" }, { title: "no source" }] }, false],
    [{ tasks: [] }, true],
    [{ nope: 1 }, false],
  ];
  for (const [p, want] of cases) assert.equal(P.canReplan(p), want, JSON.stringify(p));
});

test("each plan line is saved with its answers and horizon, or stands in from the plan's own fields", () => {
  const plan = { tasks: [
    { title: "Call Ana", source_text: "call ana", target_horizon: "TODAY" },
    { title: "Taxes", source_text: "taxes" },
    { title: "Made up", target_horizon: "Someday" },
  ] };
  const picks = { 0: [{ field: "horizon", value: "later" }, { field: "list", value: "Home" }] };
  const view = { horizon: "today", list_id: null, list_name: null };
  assert.deepEqual(plain(P.captureArgs(plan, picks, { 0: ["ana"] }, 0, view)), {
    rawText: "call ana", ignoredSpans: [], view, quiet: true,
    overrides: { set: [{ field: "title", value: "Call Ana" }, { field: "list", value: "Home" }, { field: "horizon", value: "today" }], dismissed: [{ field: "spelling", value: "ana" }] },
  });
  assert.deepEqual(plain(P.captureArgs(plan, {}, {}, 1, view).overrides.set), [{ field: "title", value: "Taxes" }, { field: "horizon", value: "later" }], "no horizon reads as later");
  // What the plan shows is what is saved: its estimate, energy, list, day and time, under the user's own answers.
  const shown = { tasks: [{ title: "Do the taxes", source_text: "taxes friday", target_horizon: "upcoming", estimated_minutes: 30, energy_weight: "Heavy Admin",
    suggested_list: "Home", do_date: "2031-03-21", scheduled_time: "09:00" }] };
  assert.deepEqual(plain(P.captureArgs(shown, { 0: [{ field: "estimate_minutes", value: "45" }] }, {}, 0, view).overrides.set), [
    { field: "title", value: "Do the taxes" }, { field: "do_date", value: "2031-03-21" }, { field: "scheduled_time", value: "09:00" },
    { field: "emotional_weight", value: "heavy_admin" }, { field: "list", value: "Home" }, { field: "estimate_minutes", value: "45" },
    { field: "horizon", value: "upcoming" },
  ]);
  assert.equal(P.captureArgs(plan, {}, {}, 2, view), null);
  const lists = [{ name: "Home", backendId: ID(5) }];
  const cases = [
    [{ title: "A", suggested_list: "home", energy_weight: "High Energy", estimated_minutes: 40 }, null, { list: "Home", energy: "high_energy", minutes: 40, horizon: "later" }],
    [{ title: "B", suggested_list: "Nowhere", target_horizon: "today" }, { name: "Open", backendId: ID(6) }, { list: "Open", energy: "medium_energy", minutes: 25, horizon: "today" }],
    [{ title: "C", target_horizon: "soonish" }, null, { list: null, energy: "medium_energy", minutes: 25, horizon: "later" }],
  ];
  for (const [x, open, want] of cases) {
    const got = plain(P.plainTask(x, lists, open));
    assert.deepEqual({ list: got.list ? got.list.name : null, energy: got.emotional_weight, minutes: got.estimated_minutes, horizon: got.horizon }, want, x.title);
  }
  assert.deepEqual(plain(P.horizonBadge({ target_horizon: "SOONISH" })), { word: "Soonish" });
  assert.deepEqual(plain(P.horizonBadge({ target_horizon: "Today" })), { known: "today" });
});

const task = (n, extra) => Object.assign({ id: ID(n), title: "T" + n, status: "active", horizon: "today", do_date: null, is_pinned: false }, extra);

test("the Top 3 draft: pins not dropped, then picks on today's plan; a fourth pick asks for a swap", () => {
  const tasks = [task(1, { is_pinned: true }), task(2, { is_pinned: true }), task(3), task(4), task(5, { horizon: "later" }), task(6, { is_pinned: true, status: "completed" })];
  const ids = (list) => list.map((x) => x.id);
  const cases = [
    [{ add: [], drop: [] }, [ID(1), ID(2)]],
    [{ add: [ID(3), ID(5)], drop: [] }, [ID(1), ID(2), ID(3)]],
    [{ add: [ID(3)], drop: [ID(1)] }, [ID(2), ID(3)]],
  ];
  for (const [picks, want] of cases) assert.deepEqual(ids(D.morningTopThree(tasks, picks, TODAY)), want, JSON.stringify(picks));
  let got = D.togglePick(tasks, { add: [], drop: [] }, ID(3), TODAY);
  assert.deepEqual(plain(got), { picks: { add: [ID(3)], drop: [] }, swap: false });
  got = D.togglePick(tasks, got.picks, ID(4), TODAY);
  assert.equal(got.swap, true, "a fourth asks which pin it replaces");
  got = D.togglePick(tasks, { add: [ID(3)], drop: [] }, ID(1), TODAY);
  assert.deepEqual(plain(got.picks), { add: [ID(3)], drop: [ID(1)] }, "a pinned task is dropped");
  assert.deepEqual(plain(D.swapPick(tasks, { add: [ID(3)], drop: [] }, ID(2), ID(4))), { add: [ID(3), ID(4)], drop: [ID(2)] });
  const changes = D.morningChanges(tasks, { add: [ID(3)], drop: [ID(1)] }, TODAY);
  assert.deepEqual(plain(changes.map((c) => [c.task.id, c.patch])), [
    [ID(1), { is_pinned: false }],
    [ID(2), { is_pinned: true, horizon: "today", do_date: TODAY, isCarriedOver: false }],
    [ID(3), { is_pinned: true, horizon: "today", do_date: TODAY, isCarriedOver: false }],
  ]);
});

test("pinning a fourth task needs a swap; closing the day keeps a later day and moves the rest to tomorrow", () => {
  const three = [task(1, { is_pinned: true }), task(2, { is_pinned: true }), task(3, { is_pinned: true })];
  const cases = [
    [three.concat([task(4)]), ID(4), true],
    [three.concat([task(4)]), ID(1), false],
    [three.slice(0, 2).concat([task(4)]), ID(4), false],
    [three.slice(0, 2).concat([task(3, { is_pinned: true, status: "completed" }), task(4)]), ID(4), false],
  ];
  for (const [tasks, id, want] of cases) assert.equal(D.pinNeedsSwap(tasks, id), want);
  const day = [task(1), task(2, { horizon: "upcoming", do_date: "2031-03-18" }), task(3, { horizon: "upcoming", do_date: "2031-03-10" }), task(4, { horizon: "later" })];
  assert.deepEqual(D.eveningChanges(day, TODAY).map((c) => [c.task.id, c.patch.do_date]), [[ID(1), "2031-03-15"], [ID(3), "2031-03-15"]]);
  const kick = "Spend 15 minutes starting";
  const trims = [
    [{ action: "move_to_tomorrow" }, task(1), { patch: { horizon: "upcoming", do_date: "2031-03-15", isCarriedOver: false } }],
    [{ action: "move_to_later" }, task(1), { patch: { horizon: "later", do_date: null, isCarriedOver: false } }],
    [{ action: "break_down" }, task(1), { firstStep: kick }],
    [{ action: "break_down" }, task(1, { subtasks: [{ title: kick, completed: false }] }), null],
    [{ action: "break_down" }, task(1, { redacted: true }), null],
    [{ action: "keep_today" }, task(1), null],
  ];
  for (const [s, x, want] of trims) assert.deepEqual(plain(D.trimChange(x, s, TODAY, kick)), want, s.action);
});

// --- the brain dump on the page ------------------------------------------------------

const planOf = (titles, extra) => Object.assign({
  gentle_greeting: "All captured.", suggested_today_count: 1, suggested_today_duration_minutes: 20, provider_used: "heuristic", fallback_notice: null,
  tasks: titles.map((title, i) => ({ title, source_text: title.toLowerCase(), target_horizon: i ? "later" : "today", estimated_minutes: 20,
    energy_weight: "low_energy", suggested_list: null, reasoning: "Fits.", do_date: null, scheduled_time: null, due_date: null, spelling: [], ambiguities: [] })),
}, extra);

async function page(handlers) {
  const o = await openedPage({ handlers: Object.assign({ get_brain_dump_draft: () => "", save_brain_dump_draft: () => null, save_task: (a) => ({ id: a.payload.id || ID(90) }) }, handlers) });
  return Object.assign(o, { w: o.p.window, draw: () => { o.p.window.OrvanePage.drawNow(); return o.app.innerHTML; } });
}

test("Organize: empty text is refused, a late answer never replaces a newer plan, and one after closing lands nowhere", async () => {
  const waits = [];
  const { w, clock, state, draw, sent } = await page({ ai_brain_dump: (a) => { const d = deferred(); waits.push({ a, d }); return d.promise; } });
  w.openBrainDumpModal();
  await clock.advance(10);
  w.executeBrainDumpPlan();
  assert.match(draw(), /Write at least one thing to sort/);
  assert.equal(sent("ai_brain_dump").length, 0);
  w.saveBrainDumpDraft("first\nsecond");
  w.executeBrainDumpPlan();
  await clock.advance(10);
  assert.deepEqual(plain(waits[0].a), { rawText: "first\nsecond", view: { horizon: "today", list_id: null, list_name: null } });
  w.closeBrainDumpModal();
  waits[0].d.resolve(planOf(["Late"]));
  await clock.advance(10);
  assert.equal(state.brainDumpPlan, null, "an answer after closing changes nothing");
  assert.equal(state.brainDumpText, "first\nsecond", "closing keeps the draft");
  w.openBrainDumpModal();
  w.executeBrainDumpPlan();
  await clock.advance(10);
  w.closeBrainDumpModal();
  w.openBrainDumpModal();
  w.executeBrainDumpPlan();
  await clock.advance(10);
  assert.equal(waits.length, 2, "the newer request waits for the older one to settle");
  waits[1].d.resolve(planOf(["Older"]));
  await clock.advance(10);
  assert.equal(state.brainDumpPlan, null, "the older answer is dropped");
  waits[2].d.resolve(planOf(["Newest"]));
  await clock.advance(10);
  assert.match(draw(), /Newest/);
  assert.doesNotMatch(draw(), /Older/);
});

test("answering a question replans with every answer, and a failed replan keeps the plan", async () => {
  const first = planOf(["Call Ana"]);
  first.tasks[0].ambiguities = [{ prompt_code: "", prompt: "Which day?", options: [{ field: "do_date", value: "2031-03-15", label_code: "", label: "Saturday" }] }];
  first.provider_used = "openai:gpt-6-luna";
  let replan = () => planOf(["Call Ana on Saturday"]);
  const { w, clock, state, draw, sent } = await page({ ai_brain_dump: () => first, replan_brain_dump: (a) => replan(a) });
  w.openBrainDumpModal();
  w.saveBrainDumpDraft("call ana");
  w.executeBrainDumpPlan();
  await clock.advance(20);
  assert.match(draw(), /data-on-click="answerBrainDump\(this.dataset.line, this.dataset.field, this.dataset.value\)"/, "the handler text holds no user text");
  w.answerBrainDump("0", "do_date", "2031-03-15");
  await clock.advance(20);
  assert.deepEqual(plain(sent("replan_brain_dump")[0].args.lines), [{ text: "call ana", overrides: { set: [{ field: "do_date", value: "2031-03-15" }], dismissed: [] } }]);
  assert.equal(state.brainDumpPlan.tasks[0].title, "Call Ana on Saturday");
  assert.equal(state.brainDumpPlan.provider_used, "openai:gpt-6-luna", "the first plan's provider stays");
  replan = () => { throw "FAILED"; };
  w.keepBrainDumpSpelling("0", "ana");
  await clock.advance(20);
  assert.equal(state.brainDumpPlan.tasks[0].title, "Call Ana on Saturday");
  assert.match(draw(), /Couldn’t update the plan/);
});

test("accepting saves each line through the capture, a failed line from the plan's fields, and empties the draft", async () => {
  const { w, clock, state, sent } = await page({
    ai_brain_dump: () => planOf(["Water plants", "Pay rent"]),
    create_task_from_capture: (a) => { if (a.rawText === "pay rent") throw "FAILED"; return { task: { id: ID(40), title: "Water plants", horizon: "today", list_id: INBOX_ID } }; },
    get_bootstrap_state: () => ({ tasks: [{ id: ID(40), title: "Water plants", horizon: "today", list_id: INBOX_ID }], lists: [{ id: INBOX_ID, name: "Inbox" }], changes_seq: 2 }),
  });
  w.openBrainDumpModal();
  w.saveBrainDumpDraft("water plants\npay rent");
  w.executeBrainDumpPlan();
  await clock.advance(20);
  w.acceptBrainDumpPlan();
  w.acceptBrainDumpPlan();
  await clock.advance(700);
  assert.equal(sent("create_task_from_capture").length, 2, "a second click saves nothing twice");
  assert.deepEqual(plain(sent("create_task_from_capture")[0].args.overrides.set), [{ field: "title", value: "Water plants" },
    { field: "emotional_weight", value: "low_energy" }, { field: "estimate_minutes", value: "20" }, { field: "horizon", value: "today" }]);
  assert.equal(state.brainDumpModal, false);
  assert.equal(state.brainDumpText, "");
  const rent = sent("save_task").map((c) => c.args.payload).find((x) => x.title === "Pay rent");
  assert.ok(rent, "the failed line is saved by the page");
  assert.equal(rent.horizon, "later");
  assert.equal(rent.estimated_minutes, 20);
});

test("the weekly review counts this week's finished tasks by list and words the estimate pace", async () => {
  const now = new Date().toISOString();
  const cases = [[1.03, /Your estimates matched/], [1.46, /took \u2068?1\.5\u2069? times as long/], [null, null]];
  for (const [pace, line] of cases) {
    const o = await openedPage({
      tasks: [{ id: ID(1), title: "A", status: "completed", completed_at: now, list_id: INBOX_ID }, { id: ID(2), title: "B", status: "completed", completed_at: now, list_id: INBOX_ID }],
      handlers: { get_bootstrap_state: () => ({ tasks: [{ id: ID(1), title: "A", status: "completed", completed_at: now, list_id: INBOX_ID },
        { id: ID(2), title: "B", status: "completed", completed_at: now, list_id: INBOX_ID }], lists: [{ id: INBOX_ID, name: "Inbox" }], changes_seq: 1, estimate_pace: pace }) },
    });
    o.p.window.openWeeklyRitual();
    o.p.window.OrvanePage.drawNow();
    const html = o.app.innerHTML;
    assert.match(html, /You finished 2 tasks this week/);
    assert.match(html, /id="review-lists"><li><span dir="auto">Inbox<\/span> <span class="caption">2 done/);
    if (line) assert.match(html, line); else assert.doesNotMatch(html, /id="review-pace"/);
  }
});

test("a plan's question and its answers are worded in the page's language and region, not the planner's English", async () => {
  const plan = planOf(["Call Ana"]);
  plan.tasks[0].ambiguities = [{
    prompt_code: { code: "ask_am_pm", args: { time: "10:00" } }, prompt: "Did you mean 10:00 AM or PM?",
    options: [{ field: "scheduled_time", value: "10:00", label_code: { code: "time", args: { time: "10:00" } }, label: "10:00 AM" },
      { field: "scheduled_time", value: "22:00", label_code: { code: "time", args: { time: "22:00" } }, label: "10:00 PM" }],
  }];
  const cases = [
    [{ ui_locale: "en", format_locale: "en-US", hour_cycle: "h12" }, /Did you mean 10 in the morning or in the evening\?/, /10:00\sPM/],
    [{ ui_locale: "en", format_locale: "en-GB", hour_cycle: "h23" }, /Did you mean 10:00 in the morning or in the evening\?/, />22:00</],
    [{ ui_locale: "de", format_locale: "de-DE", hour_cycle: "h23" }, /Meintest du \u2068?10:00\u2069? morgens oder abends\?/, />22:00</],
  ];
  for (const [locale, prompt, evening] of cases) {
    const { w, clock, draw } = await page({ ai_brain_dump: () => plan });
    await w.I18n.setLocale(locale);
    w.Fmt.configure(locale);
    w.openBrainDumpModal();
    w.saveBrainDumpDraft("call ana at 10");
    w.executeBrainDumpPlan();
    await clock.advance(20);
    const html = draw();
    assert.match(html, prompt, locale.format_locale);
    assert.match(html, evening, locale.format_locale);
    assert.doesNotMatch(html, /AM or PM/, locale.format_locale);
  }
});

test("a plan's day line ends with one full stop where the duration's own abbreviation already has one", async () => {
  const cases = [
    [{ ui_locale: "de", format_locale: "de-DE", hour_cycle: "h23" }, 45, /^1 Aufgabe für heute, etwa \u2068?45 Min\.\u2069?$/],
    [{ ui_locale: "de", format_locale: "de-DE", hour_cycle: "h23" }, 90, /^1 Aufgabe für heute, etwa \u2068?1\s?h 30 Min\.\u2069?$/],
    [{ ui_locale: "en", format_locale: "en-US", hour_cycle: "h12" }, 45, /^1 task for today, about \u2068?45 min\u2069?\.$/],
  ];
  for (const [locale, minutes, line] of cases) {
    const plan = planOf(["Renew the car insurance"], { suggested_today_duration_minutes: minutes });
    const { w, clock, draw } = await page({ ai_brain_dump: () => plan });
    await w.I18n.setLocale(locale);
    w.Fmt.configure(locale);
    w.openBrainDumpModal();
    w.saveBrainDumpDraft("renew the car insurance");
    w.executeBrainDumpPlan();
    await clock.advance(20);
    const html = draw();
    const today = /id="brain-dump-today">([^<]*)</.exec(html);
    assert.ok(today, "the day line is drawn");
    assert.match(today[1], line, locale.ui_locale + " " + minutes);
  }
});

test("a plan line's caption starts with a capital, and the due word inside it stays lower-case", async () => {
  const cases = [
    [{ ui_locale: "de", format_locale: "de-DE", hour_cycle: "h23" }, /^Fällig /, /, fällig /],
    [{ ui_locale: "fr", format_locale: "fr-FR", hour_cycle: "h23" }, /^Échéance /, /, échéance /],
    [{ ui_locale: "en", format_locale: "en-GB", hour_cycle: "h23" }, /^Due /, /, due /],
  ];
  for (const [locale, alone, inside] of cases) {
    const plan = planOf(["Pay rent", "Call Ana"]);
    plan.tasks[0].due_date = "2031-03-14";
    Object.assign(plan.tasks[1], { do_date: "2031-03-12", due_date: "2031-03-14" });
    const { w, clock, draw } = await page({ ai_brain_dump: () => plan });
    await w.I18n.setLocale(locale);
    w.Fmt.configure(locale);
    w.openBrainDumpModal();
    w.saveBrainDumpDraft("pay rent\ncall ana");
    w.executeBrainDumpPlan();
    await clock.advance(20);
    const html = draw();
    const caption = (i) => /<p class="caption">([^<]*)<\/p>/.exec(html.slice(html.indexOf(`id="brain-dump-item-${i}"`)))[1]
      .replace(/[\u2068\u2069]/g, "");
    assert.match(caption(0), alone, locale.ui_locale);
    assert.match(caption(1), inside, locale.ui_locale);
  }
});
