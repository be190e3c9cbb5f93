// Regional formatting and sorting: bound to the resolved locales, the
// regional clock, durations, the week and text matching.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, plainSpaces, plain } = require("./harness.js");

function fmt(settings, extra) {
  const page = loadPage(Object.assign({ scripts: ["fmt.js"] }, extra));
  if (settings) page.window.Fmt.configure(settings);
  return page;
}

const DAY = new Date(2026, 10, 17, 15, 0);

test("dates, times and numbers follow the format locale, in five languages and several regions", () => {
  const rows = [
    { ui: "en", format: "en-US", clock: "h12", want: ["Nov 17, 2026", "Nov 17", "Tuesday, November 17", "November 2026",
      "November 17, 2026", "Tuesday, November 17, 2026", "3:00 PM", "3 PM", "Nov 17, 2026, 3:00 PM", "Nov 16 – 22, 2026",
      "1,234.5", "42%", "a, b, and c"] },
    { ui: "en", format: "en-GB", clock: "h23", want: ["17 Nov 2026", "17 Nov", "Tuesday 17 November", "November 2026",
      "17 November 2026", "Tuesday, 17 November 2026", "15:00", "15", "17 Nov 2026, 15:00", "16 – 22 Nov 2026",
      "1,234.5", "42%", "a, b, and c"] },
    { ui: "de", format: "de-DE", clock: "h23", want: ["17.11.2026", "17. Nov.", "Dienstag, 17. November", "November 2026",
      "17. November 2026", "Dienstag, 17. November 2026", "15:00", "15 Uhr", "17.11.2026, 15:00", "16.–22. Nov. 2026",
      "1.234,5", "42 %", "a, b und c"] },
    { ui: "de", format: "de-CH", clock: "h23", want: ["17.11.2026", "17. Nov.", "Dienstag, 17. November", "November 2026",
      "17. November 2026", "Dienstag, 17. November 2026", "15:00", "15 Uhr", "17.11.2026, 15:00", "16.–22. Nov. 2026",
      "1'234.5", "42%", "a, b und c"] },
    { ui: "fr", format: "fr-FR", clock: "h23", want: ["17 nov. 2026", "17 nov.", "mardi 17 novembre", "novembre 2026",
      "17 novembre 2026", "mardi 17 novembre 2026", "15:00", "15 h", "17 nov. 2026, 15:00", "16–22 nov. 2026",
      "1 234,5", "42 %", "a, b et c"] },
    { ui: "es", format: "es-MX", clock: "h12", want: ["17 nov 2026", "17 nov", "martes, 17 de noviembre", "noviembre de 2026",
      "17 de noviembre de 2026", "martes, 17 de noviembre de 2026", "3:00 p.m.", "3 p.m.", "17 nov 2026, 3:00 p.m.",
      "16–22 de nov de 2026", "1,234.5", "42%", "a, b y c"] },
    { ui: "es", format: "es-ES", clock: "h23", want: ["17 nov 2026", "17 nov", "martes, 17 de noviembre", "noviembre de 2026",
      "17 de noviembre de 2026", "martes, 17 de noviembre de 2026", "15:00", "15", "17 nov 2026, 15:00",
      "16–22 nov 2026", "1234,5", "42 %", "a, b y c"] },
    { ui: "pt-BR", format: "pt-BR", clock: "h23", want: ["17 de nov. de 2026", "17 de nov.", "terça-feira, 17 de novembro",
      "novembro de 2026", "17 de novembro de 2026", "terça-feira, 17 de novembro de 2026", "15:00", "15",
      "17 de nov. de 2026, 15:00", "16 – 22 de nov. de 2026", "1.234,5", "42%", "a, b e c"] },
  ];
  for (const r of rows) {
    const F = fmt({ ui_locale: r.ui, format_locale: r.format, hour_cycle: r.clock }).window.Fmt;
    const got = [F.date(DAY), F.date(DAY, "dayMonth"), F.date(DAY, "weekdayDayMonthLong"), F.date(DAY, "monthYear"),
      F.date(DAY, "long"), F.date(DAY, "full"), F.time(DAY), F.hour(15), F.dateTime(DAY),
      F.dateRange(new Date(2026, 10, 16), new Date(2026, 10, 22)), F.number(1234.5), F.percent(0.42),
      F.list(["a", "b", "c"])].map((x) => plainSpaces(x).replace(/’/g, "'"));
    assert.deepEqual(got, r.want.map(plainSpaces), r.format);
  }
});

test("words follow the UI locale while numbers and dates follow the format locale", () => {
  const F = fmt({ ui_locale: "de", format_locale: "en-US", hour_cycle: "h12" }).window.Fmt;
  assert.equal(F.date(DAY), "Nov 17, 2026");
  assert.equal(F.list(["a", "b"]), "a und b");
  assert.equal(F.regionName("FR"), "Frankreich");
  assert.equal(F.regionName("ZZZ"), "ZZZ");
  assert.equal(F.relativeDay(new Date()), "heute");
  assert.equal(F.locale, "en-US");
  assert.equal(F.uiLocale, "de");
});

test("the regional clock overrides the format locale's own unless the options name one", () => {
  const cases = [
    { format: "en-US", clock: "h23", time: "15:00" },
    { format: "de-DE", clock: "h12", time: "3:00 PM" },
    { format: "en-US", clock: null, time: "3:00 PM" },
    { format: "de-DE", clock: null, time: "15:00" },
  ];
  for (const c of cases) {
    const F = fmt({ ui_locale: "en", format_locale: c.format, hour_cycle: c.clock }).window.Fmt;
    assert.equal(plainSpaces(F.time(DAY)), c.time, JSON.stringify(c));
  }
  const F = fmt({ ui_locale: "en", format_locale: "en-US", hour_cycle: "h23" }).window.Fmt;
  assert.equal(plainSpaces(F.dateTime(DAY, { hour: "numeric", minute: "2-digit", hour12: true })), "3:00 PM");
  assert.equal(F.time(DAY, { seconds: true }), "15:00:00");
});

test("settings are stored, read at start, and bad values fall back rather than break", () => {
  const page = fmt({ ui_locale: "fr", format_locale: "fr-CA", first_day: 1, hour_cycle: "h23" });
  const stored = page.storage.get("orvane.fmt");
  assert.deepEqual(JSON.parse(stored), { ui_locale: "fr", format_locale: "fr-CA", first_day: 1, hour_cycle: "h23" });
  const next = loadPage({ scripts: ["fmt.js"], storage: { "orvane.fmt": stored } }).window.Fmt;
  assert.equal(next.locale, "fr-CA");
  assert.equal(next.firstDayOfWeek(), 1);
  const F = fmt({ ui_locale: "en", format_locale: "en-US" }).window.Fmt;
  F.configure({ format_locale: "not a tag!!", ui_locale: "" , first_day: 9, hour_cycle: "h24" });
  assert.equal(F.locale, "en-US");
  assert.equal(F.uiLocale, "en");
  F.configure("not an object");
  assert.equal(F.locale, "en-US");
  const blocked = loadPage({ scripts: ["fmt.js"], blockedStorage: true }).window.Fmt;
  blocked.configure({ format_locale: "de-DE" });
  assert.equal(blocked.date(DAY), "17.11.2026");
  assert.equal(F.date(new Date("nope")), "");
  assert.equal(F.time("nope"), "");
});

test("durations, clocks, hours and file sizes", () => {
  const F = fmt({ ui_locale: "en", format_locale: "en-US" }).window.Fmt;
  const cases = [
    [F.duration(0), "0 min"], [F.duration(45), "45 min"], [F.duration(60), "1h"], [F.duration(59.6), "1h"],
    [F.duration(90), "1h 30 min"], [F.duration(-5), "0 min"],
    [F.clock(303), "05:03"], [F.clock(-1), "00:00"], [F.clock(6000), "100:00"], [F.clock(59.9), "00:59"],
    [F.hours(90), "1.5h"], [F.hours(300), "5.0h"], [F.hours(300, { minDigits: 0 }), "5h"],
    [F.fileSize(1), "1 kB"], [F.fileSize(1048575), "1,024 kB"], [F.fileSize(1048576), "1 MB"],
    [F.fileSize(1572864), "1.5 MB"], [F.fileSize(0), ""], [F.fileSize(-3), ""], [F.fileSize("12"), ""],
    [F.list(["only"]), "only"], [F.list([]), ""], [F.list(["a", "b"], { type: "disjunction" }), "a or b"],
  ];
  for (const [got, want] of cases) assert.equal(plainSpaces(got), want);
  const de = fmt({ ui_locale: "de", format_locale: "de-DE" }).window.Fmt;
  assert.equal(de.clock(303), "05:03");
  assert.equal(plainSpaces(de.duration(90)), "1h 30 Min.");
  assert.equal(plainSpaces(de.fileSize(1572864)), "1,5 MB");
});

test("relative days count calendar days, so a daylight-saving change does not shift them", () => {
  const F = fmt({ ui_locale: "en", format_locale: "en-US" }).window.Fmt;
  const now = new Date();
  const at = (days, hour) => new Date(now.getFullYear(), now.getMonth(), now.getDate() + days, hour);
  assert.equal(F.relativeDay(at(-1, 0)), "yesterday");
  assert.equal(F.relativeDay(at(0, 23)), "today");
  assert.equal(F.relativeDay(at(1, 0), { capitalize: true }), "Tomorrow");
  // A message's isolation marks round its first word are stepped over.
  for (const [text, up, down] of [["\u2068vendredi\u2069 prochain", "\u2068Vendredi\u2069 prochain", "\u2068vendredi\u2069 prochain"],
    ["Morgen", "Morgen", "morgen"], ["\u2068\u2069", "\u2068\u2069", "\u2068\u2069"], ["", "", ""], ["éte", "Éte", "éte"]]) {
    assert.deepEqual([F.capitalize(text), F.decapitalize(up)], [up, down], JSON.stringify(text));
  }
  assert.equal(F.relativeDay(at(2, 0)), null);
  assert.equal(F.relativeDay(new Date("x")), null);
  const page = fmt({ ui_locale: "en", format_locale: "en-US" });
  // Across the change: from the day before the clocks move to the day after.
  const code = `(() => {
    const real = Date;
    const fixed = new real(2026, 2, 8, 12).getTime();
    globalThis.Date = class extends real { constructor(...a) { if (a.length) super(...a); else super(fixed); } static now() { return fixed; } };
    const out = [Fmt.relativeDay(new real(2026, 2, 7, 0, 30)), Fmt.relativeDay(new real(2026, 2, 9, 23, 30))];
    globalThis.Date = real;
    return out;
  })()`;
  assert.deepEqual(plain(page.run(code)), ["yesterday", "tomorrow"]);
});

test("the week starts where the resolution, the platform or the table says", () => {
  const table = [["en-GB", 1], ["pt-BR", 7], ["de-DE-u-fw-sun", 7], ["ar", 6], ["en", 7], ["fr", 1], ["he", 7],
    ["es-419", 1], ["fa-AF", 6], ["ja", 7], ["zz", 1], ["de-u-ca-gregory-fw-sat", 6]];
  const F = fmt({ ui_locale: "en", format_locale: "en-US" }).window.Fmt;
  for (const [tag, want] of table) assert.equal(F.firstDayFromTable(tag), want, tag);
  const platform = fmt({ ui_locale: "en", format_locale: "en-GB", first_day: null }).window.Fmt;
  assert.equal(platform.firstDayOfWeek(), 1);
  const given = fmt({ ui_locale: "en", format_locale: "en-GB", first_day: 6 }).window.Fmt;
  assert.equal(given.firstDayOfWeek(), 6);
  assert.equal(given.weekdayIndex(new Date(2026, 10, 21)), 0);
  assert.equal(given.weekdayIndex(new Date(2026, 10, 20)), 6);
  const start = given.weekStart(new Date(2026, 10, 17, 15, 30));
  assert.equal(start.getTime(), new Date(2026, 10, 14).getTime());
});

test("sorting is numeric-aware in the UI language and matching ignores accents, case and spacing", () => {
  const F = fmt({ ui_locale: "de", format_locale: "de-DE" }).window.Fmt;
  const sorted = ["Task 10", "task 2", "Äpfel", "Zebra", null].sort(F.compare);
  assert.deepEqual(plain(sorted), [null, "Äpfel", "task 2", "Task 10", "Zebra"]);
  assert.equal(F.fold("  Straße  "), F.fold("STRASSE"));
  assert.equal(F.fold("  Mañana \t  Tarde "), "manana tarde");
  assert.equal(F.fold("ΟΔΟΣ"), "οδοσ");
  assert.equal(F.matches("Mañana temprano", "manana"), true);
  assert.equal(F.matches("anything", "  "), true);
  assert.equal(F.matches("Straße", "strasse"), true);
  assert.equal(F.matches("Straße", "weg"), false);
});

test("the day of an instant in a zone, and the format locale's country", () => {
  const F = fmt({ ui_locale: "en", format_locale: "de-AT-u-ca-buddhist" }).window.Fmt;
  const instant = Date.UTC(2026, 10, 17, 23, 30);
  assert.equal(F.zoneDay(instant, "Europe/Berlin"), "2026-11-18");
  assert.equal(F.zoneDay(instant, "America/Los_Angeles"), "2026-11-17");
  assert.equal(F.zoneDay(instant, "Not/AZone"), null);
  assert.equal(F.zoneDay(instant, ""), null);
  assert.equal(F.zoneDay(NaN, "UTC"), null);
  assert.equal(F.region(), "AT");
  assert.equal(fmt({ format_locale: "es-419" }).window.Fmt.region(), "");
  assert.equal(fmt({ format_locale: "de" }).window.Fmt.region(), "");
});
