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
