// A repeat rule in the user's words. The program stores an English text
// with each rule; this reads the rule itself (its mode, cadence, interval,
// days and end) and says it through the catalogue, so a rule reads the
// same in every language. A shape it does not know keeps the stored text.
// Pure apart from the language of the moment; any page thread.
import { Fmt } from "./fmt.js";
import { I18n, plain } from "./i18n.js";
import { OrvaneRules } from "./rules.js";

const say = (id, args) => (I18n && I18n.has(id) ? plain(I18n.t(id, args)) : "");
const count = (n) => (Number.isInteger(n) && n > 0 ? n : 1);

// ISO weekdays, 1 (Monday) to 7; 1 January 2024 was a Monday.
function dayName(n, width) {
  return Number.isInteger(n) && n >= 1 && n <= 7 ? Fmt.weekday(new Date(2024, 0, n), width) : "";
}

// A position in the month: 1 to 5 from the start, anything below 1 the last.
function place(n) {
  return say("capture-repeat-place", { place: I18n.ordinal(n < 1 ? -1 : n) });
}

function dayNumber(n) {
  return n < 1 ? say("capture-repeat-last-day") : say("capture-repeat-day-number", { day: I18n.ordinal(n) });
}

function weekly(rule, interval) {
  const days = Array.isArray(rule.days_of_week) ? rule.days_of_week.filter((d) => d >= 1 && d <= 7) : [];
  const key = days.slice().sort().join(",");
  if (key === "1,2,3,4,5") return say("capture-repeat-weekdays", { interval });
  if (key === "6,7") return say("capture-repeat-weekend", { interval });
  if (!days.length) return "";
  const names = days.length === 1 ? [dayName(days[0], "long")] : days.map((d) => dayName(d, "short"));
  return say("capture-repeat-weekly", { interval, days: Fmt.list(names) });
}

function monthDay(month, day) {
  if (!(month >= 1 && month <= 12 && day >= 1 && day <= 31)) return "";
  return Fmt.date(new Date(2000, month - 1, day), { day: "numeric", month: "long" });
}

function fixed(rule) {
  const interval = count(rule.interval);
  switch (rule.cadence) {
    case "daily": return say("capture-repeat-daily", { interval });
    case "weekly": return weekly(rule, interval);
    case "monthly":
      if (!Number.isInteger(rule.day_of_month)) return "";
      return say("capture-repeat-monthly", { interval, day: dayNumber(rule.day_of_month) });
    case "monthly_days": {
      const days = Array.isArray(rule.days) ? rule.days.filter(Number.isInteger) : [];
      if (!days.length) return "";
      if (interval === 1 && days.length === 1 && days[0] === -1) return say("capture-repeat-monthly-last-day", { interval });
      return say("capture-repeat-monthly", { interval, day: Fmt.list(days.map(dayNumber)) });
    }
    case "monthly_nth": {
      if (!Number.isInteger(rule.nth)) return "";
      const places = Fmt.list([rule.nth].concat(Array.isArray(rule.also_nth) ? rule.also_nth : []).map(place));
      if (rule.weekday > 7) return say("capture-repeat-monthly-nth-day", { interval, place: places });
      const weekday = dayName(rule.weekday, "long");
      return weekday ? say("capture-repeat-monthly-nth", { interval, place: places, weekday }) : "";
    }
    case "monthly_workday":
      return Number.isInteger(rule.nth) ? say("capture-repeat-monthly-workday", { interval, place: place(rule.nth) }) : "";
    case "yearly": {
      const date = monthDay(rule.month, rule.day);
      return date ? say("capture-repeat-yearly", { interval, date }) : "";
    }
    default: return "";
  }
}

// The stored mode as the program writes it, {mode, rule}; the older
// spellings it still reads ({after_completion: …}, [mode, rule]) as well.
function modeOf(r) {
  const m = r && r.mode;
  if (Array.isArray(m)) return { mode: m[0], rule: m[1] };
  if (m && typeof m === "object") {
    if (typeof m.mode === "string") return { mode: m.mode, rule: m.rule };
    if (typeof m.mode === "object" && m.mode) return { mode: Object.keys(m.mode)[0], rule: m.rule };
  }
  return null;
}

function ruleWords(r) {
  const m = modeOf(r);
  if (!m || !m.rule || typeof m.rule !== "object") return "";
  if (m.mode === "after_completion") {
    const n = count(m.rule.interval_days);
    return n % 7 === 0 ? say("capture-repeat-after-weeks", { interval: n / 7 }) : say("capture-repeat-after-days", { interval: n });
  }
  return m.mode === "fixed_schedule" ? fixed(m.rule) : "";
}

function recurrenceText(r) {
  if (!r || typeof r !== "object") return "";
  const words = ruleWords(r);
  if (!words) return typeof r.display_text === "string" ? r.display_text : "";
  const until = r.until_date ? OrvaneRules.dayDate(String(r.until_date).slice(0, 10)) : null;
  if (!until) return words;
  const date = Fmt.date(until, { day: "numeric", month: "short" }, { year: "auto" });
  return say("capture-repeat-until", { rule: words, date });
}

export const OrvaneRepeatWords = Object.freeze({ recurrenceText });
