// `Fmt`: every date, time, number, duration, list, sort order and text match
// on a page, bound to the locales the back end resolved (never the web view's
// default); the date and time boxes' text comes from fmt-boxes.js.
// Runs on the page's one script thread; nothing here touches the page.
import { OrvaneFmtBoxes } from "./fmt-boxes.js";

const STORAGE_KEY = "orvane.fmt";
const DEFAULTS = Object.freeze({ ui_locale: "en", format_locale: "en-US", first_day: 7, hour_cycle: "h12" });

let settings = Object.assign({}, DEFAULTS);
let cache = new Map();

// --- settings ---------------------------------------------------------------

function canonical(tag, fallback) {
  try {
    const list = Intl.getCanonicalLocales(tag);
    return list.length ? list[0] : fallback;
  } catch (_) {
    return fallback;
  }
}

function take(value) {
  if (!value || typeof value !== "object") return false;
  const next = Object.assign({}, settings);
  if (typeof value.format_locale === "string" && value.format_locale) {
    next.format_locale = canonical(value.format_locale, "en-US");
  }
  if (typeof value.ui_locale === "string" && value.ui_locale) next.ui_locale = canonical(value.ui_locale, "en");
  const day = value.first_day;
  next.first_day = Number.isInteger(day) && day >= 1 && day <= 7 ? day : null;
  next.hour_cycle = value.hour_cycle === "h12" || value.hour_cycle === "h23" ? value.hour_cycle : null;
  settings = next;
  cache = new Map();
  return true;
}

function configure(value) {
  if (!take(value)) return;
  try { window.localStorage.setItem(STORAGE_KEY, JSON.stringify(settings)); } catch (_) { /* blocked storage */ }
}

try {
  const raw = window.localStorage.getItem(STORAGE_KEY);
  if (raw !== null) take(JSON.parse(raw));
} catch (_) { /* the defaults stand */ }

function cached(kind, locale, options, make) {
  const key = kind + "|" + locale + "|" + JSON.stringify(options === undefined ? null : options);
  if (!cache.has(key)) cache.set(key, make());
  return cache.get(key);
}

function dtf(locale, options) {
  return cached("datetime", locale, options, () => new Intl.DateTimeFormat(locale, options));
}

function nf(locale, options) {
  return cached("number", locale, options, () => new Intl.NumberFormat(locale, options));
}

// Adds the regional clock where options show an hour and say nothing of
// the clock themselves; copies first so shared defaults never change.
function withClock(options) {
  const o = Object.assign({}, options);
  const showsHour = o.hour !== undefined || o.timeStyle !== undefined;
  if (showsHour && o.hour12 === undefined && o.hourCycle === undefined && settings.hour_cycle) {
    o.hourCycle = settings.hour_cycle;
  }
  return o;
}

// Dates from another frame are dates too.
function isDate(d) {
  return Object.prototype.toString.call(d) === "[object Date]";
}

function valid(d) {
  return isDate(d) && !Number.isNaN(d.getTime());
}

function asDate(d) {
  if (isDate(d)) return new Date(d.getTime());
  if (typeof d === "number" || typeof d === "string") return new Date(d);
  return new Date(NaN);
}

// --- dates and times ----------------------------------------------------------

const NAMED_STYLES = Object.freeze({
  dayMonth: { month: "short", day: "numeric" },
  dayMonthLong: { month: "long", day: "numeric" },
  weekdayDayMonth: { weekday: "short", month: "short", day: "numeric" },
  weekdayDayMonthLong: { weekday: "long", month: "long", day: "numeric" },
  monthYear: { month: "long", year: "numeric" },
  long: { day: "numeric", month: "long", year: "numeric" },
  full: { weekday: "long", day: "numeric", month: "long", year: "numeric" },
});
const STANDARD_LENGTHS = ["short", "medium"];

function date(value, style, options) {
  const d = asDate(value);
  if (!valid(d)) return "";
  const chosen = style === undefined ? "medium" : style;
  let o;
  if (typeof chosen === "string" && STANDARD_LENGTHS.includes(chosen)) {
    o = { dateStyle: chosen };
  } else {
    o = Object.assign({}, typeof chosen === "string" ? NAMED_STYLES[chosen] || { dateStyle: "medium" } : chosen);
    if (options && options.year === "auto" && !o.dateStyle && d.getFullYear() !== new Date().getFullYear()) {
      o.year = "numeric";
    }
  }
  return dtf(settings.format_locale, withClock(o)).format(d);
}

function time(value, options) {
  const d = asDate(value);
  if (!valid(d)) return "";
  const o = { hour: "numeric", minute: "2-digit" };
  if (options && options.seconds) o.second = "2-digit";
  return dtf(settings.format_locale, withClock(o)).format(d);
}

function hour(h) {
  const d = new Date(2024, 0, 1, Number(h), 0, 0);
  if (!valid(d)) return "";
  return dtf(settings.format_locale, withClock({ hour: "numeric" })).format(d);
}

function dateTime(value, options) {
  const d = asDate(value);
  if (!valid(d)) return "";
  const o = options && typeof options === "object" ? options : { dateStyle: "medium", timeStyle: "short" };
  return dtf(settings.format_locale, withClock(o)).format(d);
}

function dateRange(a, b, style) {
  const from = asDate(a);
  const to = asDate(b);
  if (!valid(from) || !valid(to)) return "";
  const o = style && typeof style === "object" ? style
    : typeof style === "string" && NAMED_STYLES[style] ? NAMED_STYLES[style]
      : { month: "short", day: "numeric", year: "numeric" };
  const f = dtf(settings.format_locale, withClock(o));
  if (typeof f.formatRange === "function") {
    try { return f.formatRange(from, to); } catch (_) { /* falls through */ }
  }
  return f.format(from) + " – " + f.format(to);
}

function weekday(value, width) {
  const d = asDate(value);
  if (!valid(d)) return "";
  return dtf(settings.format_locale, { weekday: width || "short" }).format(d);
}

// The first letter changed, past the marks a message puts round its
// arguments ("\u2068vendredi\u2069 prochain" starts with a mark, not a letter).
const LEADING_MARKS = /^[\u200e\u200f\u2066-\u2069]*/u;
function firstLetterTo(text, upper) {
  const s = text === null || text === undefined ? "" : String(text);
  const marks = LEADING_MARKS.exec(s)[0];
  const rest = s.slice(marks.length);
  if (!rest) return s;
  const first = Array.from(rest)[0];
  const changed = upper ? first.toLocaleUpperCase(settings.ui_locale) : first.toLocaleLowerCase(settings.ui_locale);
  return marks + changed + rest.slice(first.length);
}
const capitalize = (text) => firstLetterTo(text, true);
const decapitalize = (text) => firstLetterTo(text, false);

function dayNumber(d) {
  return Math.round(Date.UTC(d.getFullYear(), d.getMonth(), d.getDate()) / 86400000);
}

function relativeDay(value, options) {
  const d = asDate(value);
  if (!valid(d)) return null;
  const diff = dayNumber(d) - dayNumber(new Date());
  if (diff < -1 || diff > 1) return null;
  const rtf = cached("relative", settings.ui_locale, { numeric: "auto" },
    () => new Intl.RelativeTimeFormat(settings.ui_locale, { numeric: "auto" }));
  const word = rtf.format(diff, "day");
  return options && options.capitalize ? capitalize(word) : word;
}

function zoneDay(instant, zone) {
  const d = asDate(instant);
  if (!zone || !valid(d)) return null;
  try {
    const parts = dtf("en-US", { timeZone: zone, calendar: "gregory", numberingSystem: "latn",
      year: "numeric", month: "2-digit", day: "2-digit" }).formatToParts(d);
    const get = (type) => (parts.find((p) => p.type === type) || {}).value;
    return get("year") + "-" + get("month") + "-" + get("day");
  } catch (_) {
    return null;
  }
}

// --- numbers ---------------------------------------------------------------

function number(n, options) {
  return nf(settings.format_locale, options || {}).format(n);
}

function percent(ratio, options) {
  return nf(settings.format_locale, Object.assign({ style: "percent", maximumFractionDigits: 0 }, options)).format(ratio);
}

function hours(minutes, options) {
  const min = options && options.minDigits !== undefined ? options.minDigits : 1;
  const max = options && options.maxDigits !== undefined ? options.maxDigits : 1;
  return nf(settings.format_locale, { style: "unit", unit: "hour", unitDisplay: "narrow",
    minimumFractionDigits: min, maximumFractionDigits: Math.max(min, max) }).format(Number(minutes) / 60);
}

function duration(minutes) {
  const total = Math.max(0, Math.round(Number(minutes) || 0));
  const h = Math.floor(total / 60);
  const m = total % 60;
  const mins = (v) => nf(settings.format_locale, { style: "unit", unit: "minute", unitDisplay: "short" }).format(v);
  const hrs = (v) => nf(settings.format_locale, { style: "unit", unit: "hour", unitDisplay: "narrow" }).format(v);
  if (!h) return mins(m);
  if (m) return hrs(h) + " " + mins(m);
  return hrs(h);
}

function clock(seconds) {
  const total = Math.max(0, Math.floor(Number(seconds) || 0));
  const two = nf(settings.format_locale, { minimumIntegerDigits: 2, useGrouping: false });
  return two.format(Math.floor(total / 60)) + ":" + two.format(total % 60);
}

function fileSize(bytes) {
  const n = Number(bytes);
  if (typeof bytes !== "number" || !Number.isFinite(n) || n <= 0) return "";
  if (n < 1048576) {
    return nf(settings.format_locale, { style: "unit", unit: "kilobyte", unitDisplay: "short",
      maximumFractionDigits: 0 }).format(Math.max(1, Math.round(n / 1024)));
  }
  return nf(settings.format_locale, { style: "unit", unit: "megabyte", unitDisplay: "short",
    maximumFractionDigits: 1 }).format(n / 1048576);
}

// --- words ---------------------------------------------------------------

function list(items, options) {
  const values = Array.from(items || [], String);
  if (values.length < 2) return values[0] || "";
  const o = { type: (options && options.type) || "conjunction", style: (options && options.style) || "long" };
  return cached("list", settings.ui_locale, o, () => new Intl.ListFormat(settings.ui_locale, o)).format(values);
}

function regionName(code) {
  const c = String(code || "");
  try {
    const names = cached("display", settings.ui_locale, { type: "region" },
      () => new Intl.DisplayNames([settings.ui_locale], { type: "region" }));
    return names.of(c.toUpperCase()) || c;
  } catch (_) {
    return c;
  }
}

function subtags(tag) {
  const parts = String(tag || "").split(/[-_]/);
  const u = parts.findIndex((p, i) => i > 0 && p.length === 1);
  return u < 0 ? parts : parts.slice(0, u);
}

function region() {
  const found = subtags(settings.format_locale).slice(1).find((p) => /^[A-Za-z]{2}$/.test(p));
  return found ? found.toUpperCase() : "";
}

// --- the week ---------------------------------------------------------------

const LIKELY_REGIONS = { en: "US", pt: "BR", es: "ES", fr: "FR", de: "DE", ja: "JP", zh: "CN", ko: "KR",
  he: "IL", iw: "IL", ar: "EG", fa: "IR", hi: "IN", bn: "IN", ur: "PK" };
const SUNDAY_FIRST = new Set(("AG AS BD BR BS BT BW BZ CA CN CO DM DO ET GT GU HK HN ID IL IN JM JP KE KH KR LA " +
  "MH MM MO MT MX MZ NI NP PA PE PH PK PR PT PY SA SG SV TH TT TW UM US VE VI WS YE ZA ZW").split(" "));
const SATURDAY_FIRST = new Set("AE AF BH DJ DZ EG IQ IR JO KW LY OM QA SD SY".split(" "));
const FW_DAYS = ["mon", "tue", "wed", "thu", "fri", "sat", "sun"];

function firstDayFromTable(tag) {
  const text = String(tag || "");
  const ext = text.toLowerCase().match(/-u(?:-[a-z0-9]{2,8})*?-fw-([a-z]{3})(?:-|$)/);
  if (ext && FW_DAYS.includes(ext[1])) return FW_DAYS.indexOf(ext[1]) + 1;
  const parts = subtags(text);
  const lang = (parts[0] || "").toLowerCase();
  const found = parts.slice(1).find((p) => /^([A-Za-z]{2}|\d{3})$/.test(p));
  const r = found ? found.toUpperCase() : LIKELY_REGIONS[lang] || "";
  if (SUNDAY_FIRST.has(r)) return 7;
  if (SATURDAY_FIRST.has(r)) return 6;
  return 1;
}

function firstDayOfWeek() {
  if (settings.first_day) return settings.first_day;
  try {
    const loc = new Intl.Locale(settings.format_locale);
    const info = typeof loc.getWeekInfo === "function" ? loc.getWeekInfo() : loc.weekInfo;
    if (info && Number.isInteger(info.firstDay) && info.firstDay >= 1 && info.firstDay <= 7) return info.firstDay;
  } catch (_) { /* no week information */ }
  return firstDayFromTable(settings.format_locale);
}

function weekdayIndex(value) {
  const d = asDate(value);
  const iso = d.getDay() === 0 ? 7 : d.getDay();
  return (iso - firstDayOfWeek() + 7) % 7;
}

function weekStart(value) {
  const d = value === undefined ? new Date() : asDate(value);
  return new Date(d.getFullYear(), d.getMonth(), d.getDate() - weekdayIndex(d));
}

// --- text ---------------------------------------------------------------

function compare(a, b) {
  const c = cached("collator", settings.ui_locale, { numeric: true },
    () => new Intl.Collator(settings.ui_locale, { numeric: true }));
  return c.compare(a === null || a === undefined ? "" : String(a), b === null || b === undefined ? "" : String(b));
}

function fold(text) {
  return String(text === null || text === undefined ? "" : text)
    .trim()
    .replace(/\s+/gu, " ")
    .normalize("NFD")
    .replace(/\p{M}/gu, "")
    .toLowerCase()
    .replace(/ß/g, "ss")
    .replace(/ς/g, "σ")
    .normalize("NFC");
}

function matches(text, query) {
  const q = fold(query);
  return !q || fold(text).includes(q);
}

const boxes = OrvaneFmtBoxes.create({
  settings: () => settings, cached, date, dtf, fold, hour, list, subtags, time, withClock,
});

export const Fmt = Object.freeze({
  configure,
  get locale() { return settings.format_locale; },
  get uiLocale() { return settings.ui_locale; },
  date, time, hour, dateTime, dateRange, weekday, relativeDay, capitalize, decapitalize, zoneDay,
  number, percent, hours, duration, clock, fileSize,
  list, regionName, region,
  firstDayOfWeek, firstDayFromTable, weekdayIndex, weekStart,
  compare, fold, matches,
  dateOrder: boxes.dateOrder, numericLocale: boxes.numericLocale, numericDates: boxes.numericDates,
  dateInput: boxes.dateInput, datePattern: boxes.datePattern, parseDate: boxes.parseDate,
  timeInput: boxes.timeInput, timePattern: boxes.timePattern, parseTime: boxes.parseTime,
});

window.Fmt = Fmt;
