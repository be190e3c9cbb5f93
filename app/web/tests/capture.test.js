// The capture controller shared by the Add bar and the quick-add window:
// only the preview of the text now typed lands, dismissed chips follow their
// words, and a capture taken for saving carries the clock of its own preview
// and comes back whole after a failed save.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");
const { loadPage, plain, plainSpaces, FakeClock, CATALOGUES } = require("./harness.js");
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

// The chips as the program's answer gives them: times come with seconds,
// reminders, new lists and filled-in values each have words of their own.
test("the chips read a time to the minute, name the reminder and a new list, and mark what was filled in", async () => {
  const page = loadPage({ scripts: ["capture-preview.js"] });
  await page.window.I18n.ready;
  page.window.Fmt.configure({ ui_locale: "en", format_locale: "en-US", hour_cycle: "h12" });
  const span = (a, b) => ({ u16_start: a, u16_end: b });
  const draft = {
    title: "Fix the shed", list: { kind: "new", name: "Garage" }, horizon: "upcoming", do_date: "2031-03-14",
    tokens: [
      { kind: { type: "date", value: { role: "do_date", date: "2031-03-14", time: "14:30:00" } }, span: span(13, 23) },
      { kind: { type: "reminder", value: { type: "before", minutes: 10 } }, span: span(24, 47) },
      { kind: { type: "date", value: { role: "do_date", date: "2031-03-14", time: "14:30:00" } }, span: span(48, 55) },
      { kind: { type: "list", value: "Garage" }, span: span(56, 63) },
    ],
    applied: [{ field: "emotional_weight", value: "quick_win", label: "Quick Win", reason: "Short word", label_code: { code: "weight", args: { weight: "quick_win" } } }],
  };
  const html = page.window.OrvaneCapture.renderPreview(draft);
  const chips = [...html.matchAll(/<span class="capture-chip([^"]*)" data-kind="([^"]*)"[^>]*>([^<]*)<button[^>]*data-on-click="([^"]*)"/g)]
    .map((m) => ({ cls: m[1].trim(), kind: m[2], text: m[3].replace(/[\u2068\u2069]/g, ""), click: m[4] }));
  const date = chips.find((c) => c.kind === "date");
  assert.equal(chips.filter((c) => c.kind === "date").length, 1, "a day and its time split by other words make one chip");
  assert.match(date.text, /2:30\sPM$/);
  assert.doesNotMatch(date.text, /:00:00|14:30/);
  assert.equal(date.click, "OrvaneCapture.active.dismissChip(0, 2)");
  assert.equal(chips.find((c) => c.kind === "reminder").text, "Remind 10 min before");
  assert.deepEqual(chips.find((c) => c.kind === "list"), { cls: "capture-chip-info", kind: "list", text: "New list: Garage", click: "OrvaneCapture.active.dismissChip(3)" });
  assert.deepEqual(chips.find((c) => c.kind === "emotional_weight"), { cls: "capture-chip-filled", kind: "emotional_weight", text: "Quick Win", click: "OrvaneCapture.active.dismissGuess(0)" });
  assert.equal(page.window.OrvaneCapture.renderPreview(Object.assign({}, draft, { locked: true })).includes("capture-chip-filled"), false,
    "nothing is filled in under the lock");
});

// A chip's drawing says what kind of value it is, and an energy level has its tone.
test("a deadline, an energy level and each filled-in value carry their icon; the energy chip its level's tone", async () => {
  const page = loadPage({ scripts: ["icons.js", "capture-preview.js"] });
  await page.window.I18n.ready;
  const span = (a, b) => ({ u16_start: a, u16_end: b });
  const draft = {
    title: "Pay rent", tokens: [
      { kind: { type: "date", value: { role: "due_date", date: "2031-03-14", time: null } }, span: span(9, 18) },
      { kind: { type: "energy", value: "quick_win" }, span: span(19, 24) },
      { kind: { type: "tag", value: "home" }, span: span(25, 30) },
    ],
    applied: [
      { field: "estimate_minutes", value: 10, label: "10 min", reason: "Quick wins take about 10 minutes" },
      { field: "horizon", value: "today", label: "Today", reason: "Due soon" },
    ],
  };
  const chips = [...page.window.OrvaneCapture.renderPreview(draft).matchAll(/<span class="capture-chip([^"]*)" data-kind="([^"]*)"[^>]*>(<svg[^]*?<\/svg>)?/g)]
    .map((m) => ({ cls: m[1].trim(), kind: m[2], icon: m[3] || "" }));
  const icons = page.window.OrvaneIcons;
  assert.deepEqual(chips.map((c) => [c.kind, c.cls, c.icon]), [
    ["date", "", icons.alarm], ["energy", "capture-chip-energy-light", icons.quickWin], ["tag", "", ""],
    ["estimate_minutes", "capture-chip-filled", icons.clock], ["horizon", "capture-chip-filled", icons.calendar],
  ]);
});

// The parser's notes as the program sends them: a code with arguments, and
// its English, which the page shows only for a code it does not know.
test("the parser's reasons, questions, answers and spoken corrections read in the user's language", async () => {
  const page = loadPage({ scripts: ["capture-preview.js"] });
  await page.window.I18n.ready;
  const note = (code, args) => ({ code, args });
  const cases = [
    [note("word_suggests_weight", { word: "call", weight: "quick_win" }), "“call” tasks are often Quick Win", "„call“-Aufgaben sind oft"],
    [note("learned_habit", { accepted: 4, total: 4, feature: "milk", field: "list", value: note("text", { text: "Shop" }) }),
      "You gave 4 of 4 “milk” tasks the Shop list", "Du hast 4 von 4 „milk“-Aufgaben in die Liste Shop gelegt"],
    [note("in_horizon", { horizon: "later" }), "You’re in Later", "Du bist in Später"],
    [note("spelling_fixed", { typed: "dentsit", fixed: "dentist" }), "“dentsit” looked like a typo of “dentist”", "„dentsit“ sah nach einem Tippfehler"],
    [note("ask_today_or_next_week", { weekday: "Monday" }), "Today is Monday. Did you mean today or next week?", "Heute ist Montag."],
    [note("ask_am_pm", { time: "7:00" }), "Did you mean 7 in the morning or in the evening?", "Meintest du 7:00 morgens oder abends?"],
    [note("ask_when_remind", {}), "When should it remind you?", "Wann soll es dich erinnern?"],
    [note("next_weekday", { weekday: "Friday", date: "2031-03-14" }), "Next Friday (Mar 14)", "Nächsten Freitag (14. März)"],
    [note("in_an_hour", {}), "In an hour", "In einer Stunde"],
    [note("voice_replaced", { from: "Tuesday", to: "Wednesday", trigger: "no wait" }), "Changed “Tuesday” to “Wednesday” because you said “no wait”",
      "„Tuesday“ in „Wednesday“ geändert, weil du „no wait“ gesagt hast"],
  ];
  const clocks = { en: ["en-US", "h12"], de: ["de-DE", "h23"] };
  for (const [lang, [format, cycle]] of Object.entries(clocks)) {
    await page.window.I18n.setLocale({ ui_locale: lang, format_locale: format, hour_cycle: cycle });
    page.window.Fmt.configure({ ui_locale: lang, format_locale: format, hour_cycle: cycle });
    for (const [code, en, de] of cases) {
      const text = plain(page.window.OrvaneCapture.msgText(code, "ENGLISH")).replace(/[\u2068\u2069]/g, "");
      assert.ok(text.startsWith(lang === "en" ? en : de), `${lang} ${code.code}: ${text}`);
    }
  }
  assert.equal(page.window.OrvaneCapture.msgText({ code: "something_new" }, "As the parser said"), "As the parser said");
});

// A code whose message id is mistyped, or a message no code reaches, would
// show the parser's English in every language without a word.
test("each parser note names a message the catalogue has, and each note message is named", async () => {
  const page = loadPage({ scripts: ["capture-preview.js"] });
  await page.window.I18n.ready;
  const named = Object.entries(page.window.OrvaneCapture.NOTES).filter(([, n]) => n.id);
  for (const [code, n] of named) assert.ok(page.window.I18n.has(n.id), `${code}: ${n.id}`);
  const english = fs.readFileSync(path.join(CATALOGUES, "en", "app.ftl"), "utf8");
  const notes = [...english.matchAll(/^(capture-(?:reason|ask|option|voice)-[a-z0-9-]+) =/gm)].map((m) => m[1]);
  assert.ok(notes.length > 20, "the catalogue's note messages are found");
  const ids = new Set(named.map(([, n]) => n.id));
  assert.deepEqual(notes.filter((id) => !ids.has(id)), [], "every note message has its code");
});

// The sample in the Add bar's placeholder is one the catalogue has: none
// before a catalogue is there, any of however many it holds, and in a
// narrow field the first from the drawn one on that fits.
test("the sample capture is drawn from the examples the catalogue holds", async () => {
  const bare = loadPage({ scripts: ["capture-preview.js"], missing: ["i18n/en/app.ftl"] });
  await bare.window.I18n.ready;
  assert.equal(bare.window.OrvaneCapture.captureExample(), "", "no message id stands in for a sample");

  const page = loadPage({ scripts: ["capture-preview.js"] });
  await page.window.I18n.ready;
  const more = Array.from({ length: 16 }, (_, i) => `capture-example-${i + 1} = sample ${i + 1}`).join("\n") + "\n";
  const fetch = page.window.fetch;
  page.window.fetch = (address) => (address === "i18n/xx/app.ftl" ? Promise.resolve({ ok: true, status: 200, text: () => Promise.resolve(more) }) : fetch(address));
  await page.window.I18n.setLocale({ ui_locale: "xx" }, { save: false });
  vm.runInContext("Math.random = () => 0.999", page.window);
  assert.equal(page.window.OrvaneCapture.captureExample(), "sample 16", "the last of sixteen can be drawn");
  vm.runInContext("Math.random = () => 0", page.window);
  assert.equal(page.window.OrvaneCapture.captureExample(), "sample 16", "one sample a page load");
  // A narrow field takes the next sample that fits, round to the first, and none when none does.
  assert.equal(page.window.OrvaneCapture.captureExample((s) => s.length <= 8), "sample 1");
  assert.equal(page.window.OrvaneCapture.captureExample((s) => s !== "sample 16"), "sample 1");
  assert.equal(page.window.OrvaneCapture.captureExample((s) => s === "sample 16"), "sample 16");
  assert.equal(page.window.OrvaneCapture.captureExample(() => false), null);
});

// A place is a day, the day after today, a horizon or a list, and each
// language puts its own words before each ("pour le" a date, "unter" a horizon).
test("the summary names where a task goes with the words its kind of place takes", async () => {
  const page = loadPage({ scripts: ["capture-preview.js"] });
  await page.window.I18n.ready;
  const R = page.window.OrvaneRules;
  const tomorrow = R.addDays(R.isoDay(new Date()), 1);
  const places = { date: ["upcoming", "2031-03-14", null], tomorrow: ["upcoming", tomorrow, null], later: ["later", null, null],
    list: [null, null, "Garage"] };
  const cases = {
    en: ["en-GB", { date: /^“Fix the shed” is planned for Fri/, tomorrow: "“Fix the shed” is planned for tomorrow",
      later: "“Fix the shed” goes to Later", list: "“Fix the shed” goes to Garage" }],
    de: ["de-DE", { date: /^„Fix the shed“ ist für Fr\..*2031 geplant$/, tomorrow: "„Fix the shed“ ist für morgen geplant",
      later: "„Fix the shed“ kommt unter Später", list: "„Fix the shed“ kommt in Garage" }],
    fr: ["fr-FR", { date: /^« Fix the shed » est prévue pour le ven\./, tomorrow: "« Fix the shed » est prévue pour demain",
      later: "« Fix the shed » va dans Plus tard", list: "« Fix the shed » va dans Garage" }],
    es: ["es-ES", { date: /^«Fix the shed» queda para el vie/, tomorrow: "«Fix the shed» queda para mañana",
      later: "«Fix the shed» va a Más tarde", list: "«Fix the shed» va a Garage" }],
    "pt-BR": ["pt-BR", { date: /^“Fix the shed” fica para sex/, tomorrow: "“Fix the shed” fica para amanhã",
      later: "“Fix the shed” vai para a seção Mais tarde", list: "“Fix the shed” vai para Garage" }],
  };
  for (const [lang, [format, expected]] of Object.entries(cases)) {
    const locale = { ui_locale: lang, format_locale: format, hour_cycle: "h23" };
    await page.window.I18n.setLocale(locale);
    page.window.Fmt.configure(locale);
    for (const [name, [horizon, doDate, listName]] of Object.entries(places)) {
      const draft = { title: "Fix the shed", horizon, do_date: doDate, list: listName ? { kind: "new", name: listName } : null,
        tokens: [{ kind: { type: "tag", value: "home" }, span: { u16_start: 0, u16_end: 5 } }] };
      const html = page.window.OrvaneCapture.renderPreview(draft);
      const summary = plainSpaces(/<p class="capture-summary">([^<]*)<\/p>/.exec(html)[1]).replace(/[\u2068\u2069]/g, "")
        .replace(/&quot;/g, "\"").replace(/&#39;/g, "'");
      if (expected[name] instanceof RegExp) assert.match(summary, expected[name], `${lang} ${name}`);
      else assert.equal(summary, expected[name], `${lang} ${name}`);
    }
  }
});
