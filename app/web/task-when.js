// The rules of a task's "When" section: its anchor day, the reminder leads
// offered, the Remind me choice, a Custom moment filled from one typed
// part, a typed day's horizon and the repeat choices. Pure functions of a
// task record (rules.js's `taskFromBackend`) and the clock they are given.
import { OrvaneRules } from "./rules.js";

const R = () => OrvaneRules;
const ALL_DAY_TIME = "09:00";
const LEADS = Object.freeze([0, 10, 30, 60, 1440]);
const DAY_LEADS = Object.freeze([0, 1440]);
const CADENCES = Object.freeze(["daily", "weekly", "monthly", "yearly"]);

const pad = (n) => String(n).padStart(2, "0");
const dayOfDate = (d) => `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
const timeOfDate = (d) => `${pad(d.getHours())}:${pad(d.getMinutes())}`;

function addDays(day, n) {
  const [y, m, d] = day.split("-").map(Number);
  return dayOfDate(new Date(y, m - 1, d + n));
}

// The day a task's times count from: its do date, or today for a task on
// today's plan without one.
function anchorDay(task, today) {
  if (task.do_date) return task.do_date;
  return R().horizonOf(task, today) === "today" ? today : null;
}

function taskTime(task) {
  return task.scheduledTime ? R().normalTime(task.scheduledTime) : null;
}

// The leads the Remind me box offers, in minutes; a stored lead of
// another size goes in its place by size.
function leadOptions(task, today) {
  const stored = Number.isInteger(task.reminder_lead_minutes) ? task.reminder_lead_minutes : null;
  const base = !anchorDay(task, today) ? [] : taskTime(task) ? LEADS.slice() : DAY_LEADS.slice();
  if (stored !== null && !base.includes(stored)) base.push(stored);
  return base.sort((a, b) => a - b);
}

// The catalogue id and arguments of a lead's label; `clock` writes 09:00
// and `duration` a number of minutes.
function leadLabel(minutes, hasTime, clock, duration) {
  if (!hasTime && minutes === 0) return ["task-remind-when-day-at", { time: clock(ALL_DAY_TIME) }];
  if (!hasTime && minutes === 1440) return ["task-remind-when-day-before-at", { time: clock(ALL_DAY_TIME) }];
  const fixed = { 0: "task-remind-when-at-time", 10: "task-remind-when-10m", 30: "task-remind-when-30m", 60: "task-remind-when-1h", 1440: "task-remind-when-1d" };
  if (hasTime && fixed[minutes]) return [fixed[minutes], {}];
  return ["task-remind-when-before", { duration: duration(minutes) }];
}

// "off", "custom" or a lead's minutes as text.
function remindChoice(task, customFor) {
  const lead = Number.isInteger(task.reminder_lead_minutes) ? task.reminder_lead_minutes : null;
  if (customFor === task.id && lead === null) return "custom";
  if (lead !== null) return String(lead);
  return task.reminder_at ? "custom" : "off";
}

// The reminder's local date and time, each "" when there is none.
function reminderLocal(task) {
  const at = task.reminder_at ? new Date(task.reminder_at) : null;
  if (!at || Number.isNaN(at.getTime())) return { date: "", time: "" };
  return { date: dayOfDate(at), time: timeOfDate(at) };
}

// A local date and time as an instant text; null when either is missing.
function localInstant(date, time) {
  if (!/^\d{4}-\d{2}-\d{2}$/.test(date || "") || !/^\d{2}:\d{2}$/.test(time || "")) return null;
  const [y, m, d] = date.split("-").map(Number);
  const [h, mi] = time.split(":").map(Number);
  const at = new Date(y, m - 1, d, h, mi);
  return Number.isNaN(at.getTime()) ? null : at.toISOString();
}

// A Custom date typed while its time box is empty: the task's time, or
// 09:00; when that has passed today, the next full hour. `filled` says
// the page chose the time itself.
function customTimeFor(task, date, now) {
  const time = taskTime(task) || ALL_DAY_TIME;
  if (date !== dayOfDate(now) || time > timeOfDate(now)) return { time, filled: true };
  const hour = now.getHours();
  return { time: hour >= 23 ? "23:59" : `${pad(hour + 1)}:00`, filled: true };
}

// A Custom time typed while its date box is empty: the first of the
// task's anchor day and today at which it is still ahead, else tomorrow.
function customDateFor(task, time, now) {
  const today = dayOfDate(now);
  const ahead = (day) => day > today || (day === today && time > timeOfDate(now));
  const anchor = anchorDay(task, today);
  for (const day of [anchor, today]) if (day && ahead(day)) return day;
  return addDays(today, 1);
}

// The fields a typed do date changes: a valid day moves Today and
// Upcoming to match; an empty one gives back the horizon's own day.
function dateEdit(task, value, today) {
  const out = { do_date: task.do_date, horizon: task.horizon, isCarriedOver: task.isCarriedOver };
  if (/^\d{4}-\d{2}-\d{2}$/.test(value || "")) {
    out.do_date = value;
    if (task.horizon === "today" && value > today) out.horizon = "upcoming";
    else if (task.horizon === "upcoming" && value <= today) out.horizon = "today";
  } else {
    out.do_date = task.horizon === "today" ? today : null;
  }
  out.isCarriedOver = task.status === "active" && Boolean(out.do_date) && out.do_date < today && R().horizonOf(Object.assign({}, task, out), today) === "today";
  return out;
}

// The repeat box's value: "__rule" for a parsed rule, a cadence word, or "".
function repeatChoice(task) {
  const r = task.recurrence;
  if (!r) return "";
  if (typeof r === "string") return CADENCES.includes(r) ? r : "__rule";
  return "__rule";
}

export const OrvaneTaskWhen = Object.freeze({
  ALL_DAY_TIME, LEADS, CADENCES, anchorDay, leadOptions, leadLabel, remindChoice, reminderLocal, localInstant,
  customTimeFor, customDateFor, dateEdit, repeatChoice, addDays,
});
