// Repeat rules in words, read from the rule the program stores rather than
// from its English text: every cadence, the interval, the days and an end,
// in English and in German; a shape the page does not know keeps the text.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage } = require("./harness.js");

const fixed = (rule, extra) => Object.assign({ mode: { mode: "fixed_schedule", rule }, until_date: null, display_text: "English text" }, extra);
const after = (days) => ({ mode: { mode: "after_completion", rule: { interval_days: days } }, until_date: null, display_text: "English text" });

const CASES = [
  [after(1), "Every day after completion", "Jeden Tag nach Erledigung"],
  [after(14), "Every 2 weeks after completion", "Alle 2 Wochen nach Erledigung"],
  [after(3), "Every 3 days after completion", "Alle 3 Tage nach Erledigung"],
  [fixed({ cadence: "daily", interval: 1 }), "Every day", "Jeden Tag"],
  [fixed({ cadence: "daily", interval: 4 }), "Every 4 days", "Alle 4 Tage"],
  [fixed({ cadence: "weekly", interval: 1, days_of_week: [1, 2, 3, 4, 5] }), "Every weekday", "Jeden Werktag"],
  [fixed({ cadence: "weekly", interval: 1, days_of_week: [6, 7] }), "Every weekend", "Jedes Wochenende"],
  [fixed({ cadence: "weekly", interval: 1, days_of_week: [1] }), "Every Monday", "Jeden Montag"],
  [fixed({ cadence: "weekly", interval: 2, days_of_week: [3] }), "Every other Wednesday", "Jeden zweiten Mittwoch"],
  [fixed({ cadence: "weekly", interval: 3, days_of_week: [1, 5] }), "Every 3 weeks on Mon and Fri", /^Alle 3 Wochen am Mo\.? und Fr\.?$/],
  [fixed({ cadence: "monthly", interval: 1, day_of_month: 1 }), "Every month on the 1st", "Jeden Monat am 1."],
  [fixed({ cadence: "monthly", interval: 2, day_of_month: 22 }), "Every 2 months on the 22nd", "Alle 2 Monate am 22."],
  [fixed({ cadence: "monthly_days", interval: 1, days: [-1] }), "Every last day of the month", "Am letzten Tag jedes Monats"],
  [fixed({ cadence: "monthly_days", interval: 1, days: [1, 15] }), "Every month on the 1st and 15th", "Jeden Monat am 1. und 15."],
  [fixed({ cadence: "monthly_days", interval: 1, days: [13, -1] }), "Every month on the 13th and last day", "Jeden Monat am 13. und letzten Tag"],
  [fixed({ cadence: "monthly_nth", interval: 1, nth: 1, weekday: 1 }), "Every 1st Monday of the month", "Jeden 1. Montag im Monat"],
  [fixed({ cadence: "monthly_nth", interval: 1, nth: -1, weekday: 5 }), "Every last Friday of the month", "Jeden letzten Freitag im Monat"],
  [fixed({ cadence: "monthly_nth", interval: 1, nth: 2, weekday: 2, also_nth: [4] }), "Every 2nd and 4th Tuesday of the month", "Jeden 2. und 4. Dienstag im Monat"],
  [fixed({ cadence: "monthly_nth", interval: 3, nth: 3, weekday: 4 }), "Every 3 months on the 3rd Thursday", "Alle 3 Monate am 3. Donnerstag"],
  [fixed({ cadence: "monthly_workday", interval: 1, nth: 1 }), "Every 1st workday of the month", "Jeden Monat am 1. Werktag"],
  [fixed({ cadence: "monthly_workday", interval: 1, nth: -1 }), "Every last workday of the month", "Jeden Monat am letzten Werktag"],
  [fixed({ cadence: "yearly", interval: 1, month: 3, day: 5 }), "Every year on 5 March", "Jedes Jahr am 5. März"],
  [fixed({ cadence: "daily", interval: 1 }, { until_date: new Date().getFullYear() + "-12-24" }), "Every day until 24 Dec", "Jeden Tag bis 24. Dez."],
  [fixed({ cadence: "hourly", interval: 1 }), "English text", "English text"],
  [{ display_text: "Every full moon" }, "Every full moon", "Every full moon"],
];

async function pageIn(lang, region) {
  const page = loadPage({ scripts: ["capture-preview.js", "when-tags.js"] });
  await page.window.I18n.ready;
  const resolution = { ui_locale: lang, format_locale: region, hour_cycle: "h23" };
  await page.window.I18n.setLocale(resolution);
  page.window.Fmt.configure(resolution);
  return page.window;
}

test("a repeat rule reads in the user's language, from the rule itself", async () => {
  for (const [lang, region, column] of [["en", "en-GB", 1], ["de", "de-DE", 2]]) {
    const w = await pageIn(lang, region);
    // Short weekday names differ between the engine's locale data sets.
    const got = CASES.map((c) => { const text = w.OrvaneCapture.recurrenceText(c[0]); return c[column] instanceof RegExp && c[column].test(text) ? c[column] : text; });
    assert.deepEqual(got, CASES.map((c) => c[column]), lang);
    // A row and the task pane say the same as the Add bar's chip.
    assert.equal(w.OrvaneWhenTags.recurrenceLabel({ recurrence: CASES[5][0] }), CASES[5][column]);
    assert.equal(w.OrvaneWhenTags.recurrenceLabel({ recurrence: "weekly" }), lang === "en" ? "Every week" : "Jede Woche");
  }
});

test("the Add bar's repeat chip says the rule in the user's words", async () => {
  const w = await pageIn("de", "de-DE");
  const rule = CASES[5][0];
  const html = w.OrvaneCapture.renderPreview({ raw: "Bericht jeden Werktag", title: "Bericht",
    tokens: [{ kind: { type: "recurrence", value: rule }, span: { u16_start: 8, u16_end: 21 } }] }, { summary: false });
  assert.match(html.replace(/[\u2068\u2069]/g, ""), /data-kind="recurrence">Jeden Werktag</);
});
