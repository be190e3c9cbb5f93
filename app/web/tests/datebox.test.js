// The date and time boxes' text: reading typed dates and times in the
// region's way, writing stored values so that they read back.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage } = require("./harness.js");

const TODAY = "2026-11-17";

function fmtIn(format, ui, clock) {
  const F = loadPage({ scripts: ["fmt.js"] }).window.Fmt;
  F.configure({ format_locale: format, ui_locale: ui, hour_cycle: clock === undefined ? null : clock });
  return F;
}

function checkDates(F, rows, label) {
  for (const [typed, want, order] of rows) {
    assert.equal(F.parseDate(typed, order || "auto", TODAY), want, `${label}: ${JSON.stringify(typed)} (${order || "auto"})`);
  }
}

test("numeric dates read in the region's order, and the other order when that is no day", () => {
  checkDates(fmtIn("en-US", "en"), [
    ["12/25/2027", "2027-12-25"], ["25/12/2027", "2027-12-25"], ["3/4", "2027-03-04"], ["12-25", "2026-12-25"],
    ["12.25.2027", "2027-12-25"], ["2027-12-25", "2027-12-25"], ["12/25/27", "2027-12-25"],
    ["3/4", "2027-04-03", "day_first"], ["11/17", "2026-11-17"], ["  12 / 25 / 2027  ", "2027-12-25"],
  ], "en-US");
  checkDates(fmtIn("en-GB", "en"), [["3/4", "2027-04-03"], ["25/12", "2026-12-25"], ["1/2/03", "2003-02-01"]], "en-GB");
  checkDates(fmtIn("pt-BR", "pt-BR"), [["3/4", "2027-04-03"], ["25/12/27", "2027-12-25"]], "pt-BR");
});

test("eight digits in a row read year first, else as day, month and year", () => {
  checkDates(fmtIn("en-US", "en"), [["12252027", "2027-12-25"], ["20271225", "2027-12-25"], ["1225202", null],
    ["122520271", null]], "en-US");
  checkDates(fmtIn("de-DE", "de"), [["25122027", "2027-12-25"]], "de-DE");
});

test("dotted dates: day first with a year, the region's dotted order without one", () => {
  checkDates(fmtIn("de-DE", "de"), [["25.12.2027", "2027-12-25"], ["5.3.", "2027-03-05"], ["25.12.27", "2027-12-25"],
    ["5.3.", "2027-03-05", "month_first"], ["12/25/2027", "2027-12-25"]], "de-DE");
  checkDates(fmtIn("hu-HU", "hu"), [["2027. 12. 25.", "2027-12-25"], ["12. 25.", "2026-12-25"], ["25.12.2027", "2027-12-25"]],
    "hu-HU");
});

test("month words in the format and UI languages, with fillers, prefixes and glued prepositions", () => {
  checkDates(fmtIn("en-US", "en"), [
    ["Dec 25", "2026-12-25"], ["25 December 2027", "2027-12-25"], ["Decem 25", "2026-12-25"], ["Dec 25th", "2026-12-25"],
    ["the 25th of December", "2026-12-25"], ["2027 Dec 25", "2027-12-25"], ["Ma 3", null], ["Dec 25 Jan", null],
    ["25 Smarch", null], ["Dec 250", null], ["Dec 1 2 3", null],
  ], "en-US");
  checkDates(fmtIn("de-DE", "de"), [["25. Dezember 2027", "2027-12-25"], ["3. März", "2027-03-03"], ["3. marz", "2027-03-03"]],
    "de-DE");
  checkDates(fmtIn("fr-FR", "fr"), [["25 déc. 2027", "2027-12-25"], ["25 decembre", "2026-12-25"], ["1er mars", "2027-03-01"]],
    "fr-FR");
  checkDates(fmtIn("es-ES", "es"), [["25 de diciembre de 2027", "2027-12-25"], ["25 dic", "2026-12-25"]], "es-ES");
  checkDates(fmtIn("pt-BR", "pt-BR"), [["25 de dezembro de 2027", "2027-12-25"], ["25 dez", "2026-12-25"]], "pt-BR");
  // English words still read when the regional format is another language's.
  checkDates(fmtIn("de-DE", "en"), [["25 December", "2026-12-25"], ["25 Dezember", "2026-12-25"]], "de-DE/en");
  checkDates(fmtIn("he-IL", "he"), [["25 בדצמבר 2027", "2027-12-25"]], "he-IL");
  checkDates(fmtIn("ja-JP", "ja"), [["2027年12月25日", "2027-12-25"]], "ja-JP");
});

test("years: a range, two digits, Buddhist years only where that calendar is the region's", () => {
  checkDates(fmtIn("en-US", "en"), [["12/25/1899", null], ["1/1/2200", null], ["2570-12-25", null], ["1899-12-25", null],
    ["12/31/2199", "2199-12-31"], ["1/1/1900", "1900-01-01"], ["12/25/027", null]], "en-US");
  checkDates(fmtIn("th-TH", "th"), [["2570-12-25", "2027-12-25"], ["25/12/2570", "2027-12-25"], ["25/12/2027", "2027-12-25"]],
    "th-TH");
});

test("a day without a year is the next one from today, so February 29 waits for a leap year", () => {
  checkDates(fmtIn("en-US", "en"), [["feb 29", "2028-02-29"], ["2/29", "2028-02-29"], ["11/16", "2027-11-16"],
    ["2/30", null], ["13/13", null]], "en-US");
});

test("a two-digit year may stand at either end where the region writes the year first: the nearest day wins", () => {
  checkDates(fmtIn("ja-JP", "ja"), [["27/12/25", "2027-12-25"], ["25/12/27", "2027-12-25"], ["26/11/20", "2026-11-20"]],
    "ja-JP");
  checkDates(fmtIn("sv-SE", "sv"), [["27-12-25", "2027-12-25"], ["26-11-20", "2026-11-20"], ["20-11-26", "2026-11-20"]],
    "sv-SE");
  // Not with an order chosen by the user.
  checkDates(fmtIn("sv-SE", "sv"), [["27-12-25", "2025-12-27", "day_first"]], "sv-SE");
});

test("text that is not a date gives nothing", () => {
  checkDates(fmtIn("en-US", "en"), [["12+25", null], ["12$25", null], ["", null], ["soon", null], ["1/2/3/4", null],
    ["123/4", null], ["12/345", null], ["2027-12", null], ["2027-12-250", null]], "en-US");
});

test("digits of other scripts and bidi marks are read like plain ones", () => {
  checkDates(fmtIn("ar-EG", "ar"), [["٢٥/١٢/٢٠٢٧", "2027-12-25"], ["\u200F25/12/2027\u200F", "2027-12-25"]], "ar-EG");
  checkDates(fmtIn("hi-IN", "hi"), [["२५/१२/२०२७", "2027-12-25"]], "hi-IN");
  checkDates(fmtIn("en-US", "en"), [["１２/２５/２０２７", "2027-12-25"]], "en-US (full width)");
});

test("stored dates write in the region's way, in the order chosen, and read back", () => {
  const rows = [
    ["en-US", "en", "auto", "12/25/2027", "MM/DD/YYYY"],
    ["en-US", "en", "day_first", "25/12/2027", "DD/MM/YYYY"],
    ["de-DE", "de", "auto", "25.12.2027", "DD.MM.YYYY"],
    ["de-DE", "de", "month_first", "12/25/2027", "MM/DD/YYYY"],
    ["fr-FR", "fr", "auto", "25/12/2027", "DD/MM/YYYY"],
    ["fr-CA", "fr", "auto", "2027-12-25", "YYYY-MM-DD"],
    ["es-MX", "es", "auto", "25/12/2027", "DD/MM/YYYY"],
    ["pt-BR", "pt-BR", "auto", "25/12/2027", "DD/MM/YYYY"],
    ["hu-HU", "hu", "auto", "2027. 12. 25.", "YYYY. MM. DD."],
    ["nl-NL", "en", "auto", "25-12-2027", "DD-MM-YYYY"],
    ["th-TH", "th", "auto", "25/12/2027", "DD/MM/YYYY"],
  ];
  for (const [format, ui, order, text, pattern] of rows) {
    const F = fmtIn(format, ui);
    assert.equal(F.dateInput("2027-12-25", order), text, `${format} ${order}`);
    assert.equal(F.parseDate(text, order, TODAY), "2027-12-25", `${format} ${order} reads back`);
    assert.equal(F.datePattern(order), pattern, `${format} ${order} pattern`);
  }
  const de = fmtIn("de-DE", "de");
  assert.equal(de.datePattern("auto", { day: "TT", month: "MM", year: "JJJJ" }), "TT.MM.JJJJ");
  assert.equal(de.dateOrder(), "day_first");
  assert.equal(fmtIn("en-US", "en").dateOrder(), "month_first");
  // A day the box cannot read back in the region's form stays in the stored form.
  assert.equal(fmtIn("en-US", "en").dateInput("1850-06-01"), "1850-06-01");
  assert.equal(de.dateInput("2027-2-5"), "");
  assert.equal(de.dateInput(undefined), "");
  // Every day of a year writes as something that reads back.
  for (const [format, ui] of [["en-US", "en"], ["de-DE", "de"], ["fr-CA", "fr"], ["ja-JP", "ja"], ["ar-EG", "ar"]]) {
    const F = fmtIn(format, ui);
    for (let d = new Date(Date.UTC(2027, 0, 1)); d.getUTCFullYear() === 2027; d.setUTCDate(d.getUTCDate() + 1)) {
      const stored = d.toISOString().slice(0, 10);
      for (const order of ["auto", "day_first", "month_first"]) {
        assert.equal(F.parseDate(F.dateInput(stored, order), order, TODAY), stored, `${format} ${order} ${stored}`);
      }
    }
  }
});

test("which locale writes a region's numeric dates", () => {
  const rows = [["en-US", "en-US"], ["de-DE", "de-DE"], ["fr-CA", "fr-CA"], ["pt-BR", "pt-BR"], ["ja-JP", "ja-JP"],
    ["sv-SE", "sv-SE"], ["hu-HU", "hu-HU"]];
  for (const [tag, want] of rows) assert.equal(fmtIn("en-US", "en").numericLocale(tag), want, tag);
  const table = fmtIn("en-US", "en");
  const cases = [["en", [true, false, false, "day_first"]], ["en-GB", [false, false, false, "day_first"]],
    ["en-CA", [true, true, false, "day_first"]], ["de-AT", [false, false, true, "day_first"]],
    ["hu", [true, true, true, "month_first"]], ["zh-HK", [false, false, false, "day_first"]],
    ["ko-KR-u-ca-dangi", [true, true, true, "month_first"]], ["mn-MN", [true, true, true, "month_first"]],
    ["es-PA", [true, false, false, "day_first"]], ["en-KR", [true, false, false, "month_first"]]];
  for (const [tag, [m, y, d, dots]] of cases) {
    const got = table.numericDates(tag);
    assert.deepEqual([got.monthFirst, got.yearFirst, got.dotted, got.dots], [m, y, d, dots], tag);
  }
});

test("times read on a 12-hour clock by the box's half of the day, or by a day-period word", () => {
  const F = fmtIn("en-US", "en", "h12");
  const rows = [
    ["3", "", "15:00"], ["9", "", "09:00"], ["12", "", "12:00"], ["6", "", "18:00"], ["7", "", "07:00"],
    ["3:30", "14:30", "15:30"], ["3:30", "09:00", "03:30"], ["03:30", "", "03:30"], ["03:30", "14:30", "03:30"],
    ["2pm", "", "14:00"], ["2 p.m.", "", "14:00"], ["2 PM", "09:00", "14:00"], ["9 am", "15:00", "09:00"],
    ["12am", "", "00:00"], ["12 pm", "", "12:00"], ["14h30", "", "14:30"], ["1430", "", "14:30"], ["930", "", "09:30"],
    ["9:30:15", "", "09:30"], ["١٤:٣٠", "", "14:30"],
    ["25:00", "", null], ["9:75", "", null], ["1:5", "", null], ["9 30 15 1", "", null], ["noon", "", null],
    ["9-30", "", null], ["3 xm", "", null], ["12345", "", null], ["9:30:5", "", null], ["0 pm", "", "12:00"],
  ];
  for (const [typed, was, want] of rows) assert.equal(F.parseTime(typed, was), want, `${typed} (${was})`);
});

test("times on a 24-hour clock, and day-period words of other languages", () => {
  const de = fmtIn("de-DE", "de", "h23");
  for (const [typed, want] of [["3", "03:00"], ["14 Uhr", "14:00"], ["14.30", "14:30"], ["9", "09:00"], ["24", null]]) {
    assert.equal(de.parseTime(typed, ""), want, typed);
  }
  const region = fmtIn("de-DE", "de", null);
  assert.equal(region.parseTime("3", ""), "03:00", "the format locale's own clock is 24-hour");
  assert.equal(fmtIn("en-US", "en", null).parseTime("3", ""), "15:00");
  const others = [["es-MX", "es", "3 p. m.", "15:00"], ["es-MX", "es", "9 a.m.", "09:00"], ["is-IS", "is", "3 e.h.", "15:00"],
    ["is-IS", "is", "3 f.h.", "03:00"], ["fr-FR", "fr", "14 h 30", "14:30"], ["fr-FR", "fr", "9h", "09:00"]];
  for (const [format, ui, typed, want] of others) {
    assert.equal(fmtIn(format, ui, "h12").parseTime(typed, ""), want, `${format} ${typed}`);
  }
});

test("stored times write in the region's way and read back", () => {
  const rows = [
    ["en-US", "en", "h12", "14:30", "2:30 PM", "HH:MM AM/PM"], ["en-US", "en", "h23", "14:30", "14:30", "HH:MM"],
    ["de-DE", "de", "h23", "09:05", "9:05", "HH:MM"], ["fr-CA", "fr", "h23", "14:30", "14 h 30", "HH:MM"],
    ["es-MX", "es", "h12", "14:30", "2:30 p.m.", "HH:MM a.m./p.m."], ["pt-BR", "pt-BR", "h23", "00:00", "0:00", "HH:MM"],
    ["en-US", "en", "h12", "00:15", "12:15 AM", "HH:MM AM/PM"], ["is-IS", "is", "h12", "21:00", "9:00 e.h.", "HH:MM f.h./e.h."],
  ];
  for (const [format, ui, clock, stored, text, pattern] of rows) {
    const F = fmtIn(format, ui, clock);
    assert.equal(F.timeInput(stored).replace(/[\u00A0\u202F]/g, " "), text, `${format} ${stored}`);
    assert.equal(F.parseTime(F.timeInput(stored), stored), stored);
    assert.equal(F.timePattern(), pattern, format);
  }
  const F = fmtIn("en-US", "en", "h12");
  assert.equal(F.timePattern({ hour: "hh", minute: "mm" }), "hh:mm AM/PM");
  assert.equal(F.timeInput("24:00"), "");
  assert.equal(F.timeInput("9:30"), "");
  for (const format of ["en-US", "de-DE", "ar-EG", "bg-BG", "ko-KR", "fr-CA"]) {
    for (const clock of ["h12", "h23"]) {
      const G = fmtIn(format, format.slice(0, 2), clock);
      for (let m = 0; m < 24 * 60; m += 7) {
        const stored = String(Math.floor(m / 60)).padStart(2, "0") + ":" + String(m % 60).padStart(2, "0");
        assert.equal(G.parseTime(G.timeInput(stored), stored), stored, `${format} ${clock} ${stored}`);
      }
    }
  }
});
