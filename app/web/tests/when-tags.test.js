// The chips of a task row's day, time, reminder and repeat: a reminder on
// the task's own moment is one chip; elsewhere it has its own before the
// day and time; a pinned zone splits the day from the time and its city.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage } = require("./harness.js");

test("a row's when chips say each moment once", async () => {
  const page = loadPage({ scripts: ["when-tags.js"] });
  await page.window.I18n.ready;
  page.window.Fmt.configure({ ui_locale: "en", format_locale: "en-GB", hour_cycle: "h23" });
  const W = page.window.OrvaneWhenTags;
  // This year, so that no date carries its year.
  const y = new Date().getFullYear();
  const now = new Date(y, 2, 14, 8, 10, 22, 500);
  const at = (d, h, m) => new Date(y, 2, d, h, m).toISOString();
  const strip = (tags) => tags.map((c) => c.icon + " " + c.label.replace(/[\u2068\u2069]/g, ""));
  const iso = (d) => `${y}-03-${d}`;
  const cases = [
    [{ do_date: iso(14), scheduledTime: "19:00", reminder_at: at(14, 19, 0) }, [/^alarm Today, 19:00$/]],
    [{ do_date: iso(15), scheduledTime: "19:00", reminder_at: at(15, 18, 50) }, [/^alarm Tomorrow, 18:50$/, /^calendar \w+,? 15 Mar, 19:00$/]],
    [{ do_date: iso(14), scheduledTime: "19:00", reminder_at: at(14, 7, 0) }, [/^clock 19:00$/]],
    [{ do_date: iso(20), scheduledTime: "09:30", time_zone: "America/Los_Angeles" }, [/^calendar \w+,? 20 Mar$/, /^clock 0?9:30 Los Angeles$/]],
    [{ do_date: null, scheduledTime: "2:00 PM" }, [/^clock 14:00$/]],
    [{ do_date: iso(14), scheduledTime: "not a time" }, [/^clock not a time$/]],
  ];
  for (const [task, want] of cases) {
    const got = strip(W.whenTags(task, now));
    assert.equal(got.length, want.length, JSON.stringify(got));
    want.forEach((re, i) => assert.match(got[i], re));
  }
  assert.equal(W.recurrenceLabel({ recurrence: "daily" }), "Every day");
  assert.equal(W.recurrenceLabel({ recurrence: { display_text: "Every 2 weeks on Monday" } }), "Every 2 weeks on Monday");
});

test("a deadline's tag names its day in the user's words, on the task's own zone when it has one", async () => {
  const page = loadPage({ scripts: ["when-tags.js"] });
  await page.window.I18n.ready;
  const W = page.window.OrvaneWhenTags;
  const R = page.window.OrvaneRules;
  const today = R.isoDay(new Date());
  const y = new Date().getFullYear();
  const bare = (s) => s.replace(/[\u2068\u2069]/g, "");
  for (const [lang, region, words] of [
    ["en", "en-GB", [/^Due today$/, /^Due tomorrow$/, /^Due \w+,? 20 Mar$/, /^Due \w+,? 20 Mar · Los Angeles$/, /^Due next Friday$/]],
    ["de", "de-DE", [/^Fällig heute$/, /^Fällig morgen$/, /^Fällig \w+\.?,? 20\. März$/, /^Fällig \w+\.?,? 20\. März · Los Angeles$/, /^Fällig next Friday$/]],
    ["fr", "fr-FR", [/^Échéance aujourd’hui$/, /^Échéance demain$/, /^Échéance [^\s,]+,? 20 mars$/, /^Échéance [^\s,]+,? 20 mars · Los Angeles$/, /^Échéance next Friday$/]],
    ["es", "es-ES", [/^Vence hoy$/, /^Vence mañana$/, /^Vence [^\s,]+,? 20 mar$/, /^Vence [^\s,]+,? 20 mar · Los Angeles$/, /^Vence next Friday$/]],
    ["pt-BR", "pt-BR", [/^Vence hoje$/, /^Vence amanhã$/, /^Vence [^\s,]+,? 20 de mar\.?$/, /^Vence [^\s,]+,? 20 de mar\.? · Los Angeles$/, /^Vence next Friday$/]],
  ]) {
    const resolution = { ui_locale: lang, format_locale: region, hour_cycle: "h23" };
    await page.window.I18n.setLocale(resolution);
    page.window.Fmt.configure(resolution);
    const got = [
      { due_date: today }, { due_date: R.addDays(today, 1) }, { due_date: `${y}-03-20` },
      // A pinned deadline never says "Today": the zone's day can differ from the user's.
      { due_date: `${y}-03-20T18:00:00Z`, time_zone: "America/Los_Angeles" },
      { due_date: "next Friday" },
    ].map((task) => bare(W.dueTagLabel(task)));
    const shown = got.map((text, i) => (words[i].test(text) ? "ok" : text));
    // 20 March may be today or tomorrow; then the first two rows say it.
    assert.deepEqual(shown.slice(0, 2).concat(shown.slice(4)), ["ok", "ok", "ok"], lang);
    if (![today, R.addDays(today, 1)].includes(`${y}-03-20`)) assert.deepEqual(shown.slice(2, 4), ["ok", "ok"], lang);
    assert.equal(W.dueTagLabel({ due_date: null }), "");
  }
});
