// The chips a task row shows for its day, time, reminder and repeat, as few
// as say it: a reminder on the task's own moment is one chip. Pure
// functions of a task record (rules.js's `taskFromBackend`) and a clock.
import { OrvaneCapture } from "./capture-preview.js";
import { Fmt } from "./fmt.js";
import { I18n, plain, t } from "./i18n.js";
import { OrvaneRules } from "./rules.js";

const R = () => OrvaneRules;
const CADENCES = ["daily", "weekly", "monthly", "yearly"];
const pad = (n) => String(n).padStart(2, "0");
const timeOf = (d) => `${pad(d.getHours())}:${pad(d.getMinutes())}`;

// "America/Los_Angeles" reads "Los Angeles".
function zoneCity(zone) {
  return String(zone || "").split("/").pop().replace(/_/g, " ");
}

function localMidnight(d) { return new Date(d.getFullYear(), d.getMonth(), d.getDate()); }

function reminderText(at, now) {
  const days = Math.round((localMidnight(at) - localMidnight(now)) / 86400000);
  const time = Fmt.time(at);
  if (days === 0) return plain(t("capture-label-today")) + ", " + time;
  if (days === 1) return plain(t("capture-label-tomorrow")) + ", " + time;
  return Fmt.date(at, { day: "numeric", month: "short" }, { year: "auto" }) + ", " + time;
}

// Each chip: { label, icon }.
function whenTags(task, now) {
  const today = R().isoDay(now);
  const at = task.reminder_at ? new Date(task.reminder_at) : null;
  const reminder = at && !Number.isNaN(at.getTime()) && at > now ? at : null;
  const time = task.scheduledTime ? R().normalTime(task.scheduledTime) : null;
  if (reminder && !task.time_zone && time && R().isoDay(reminder) === (task.do_date || today) && timeOf(reminder) === time) {
    return [{ label: reminderText(reminder, now), icon: "alarm" }];
  }
  const out = reminder ? [{ label: reminderText(reminder, now), icon: "alarm" }] : [];
  let date = null;
  if (task.do_date && task.do_date !== today) {
    const d = R().dayDate(task.do_date);
    date = d ? Fmt.date(d, { weekday: "short", day: "numeric", month: "short" }, { year: "auto" }) : String(task.do_date);
  }
  const clock = task.scheduledTime ? (time ? OrvaneCapture.friendlyTime(time) : String(task.scheduledTime)) : null;
  if (task.time_zone) {
    if (date) out.push({ label: date, icon: "calendar" });
    if (clock) out.push({ label: clock + " " + zoneCity(task.time_zone), icon: "clock" });
  } else if (date || clock) {
    out.push({ label: [date, clock].filter(Boolean).join(", "), icon: date ? "calendar" : "clock" });
  }
  return out;
}

// The deadline's tag. On the local clock its day reads as the Add bar's
// chips do ("Today", "Tomorrow"); a task pinned to a zone says its weekday,
// day and month and the zone's city instead, since the zone's today need
// not be the user's. A deadline that does not read as a day is shown as stored.
function dueTagLabel(task) {
  if (!task.due_date) return "";
  const day = R().dueDayOf(task);
  const d = day ? R().dayDate(day) : null;
  if (!d) return plain(t("task-due-tag", { date: String(task.due_date) }));
  if (task.time_zone) {
    const date = Fmt.date(d, { weekday: "short", day: "numeric", month: "short" }, { year: "auto" });
    return plain(t("task-due-tag-zone", { date, city: zoneCity(task.time_zone) }));
  }
  // "Today" and "Tomorrow" follow the word "Due", so they read as words inside a phrase.
  return plain(t("task-due-tag", { date: OrvaneCapture.dateInPhrase(day) }));
}

// A repeat's text in the UI language: the full rule in words, else the
// rule's stored text, else its short form (a plain cadence).
function recurrenceLabel(task) {
  const r = task.recurrence;
  if (!r) return "";
  if (typeof r === "object") {
    const words = OrvaneCapture.recurrenceText(r);
    if (words) return words;
  }
  const text = typeof r === "string" ? r : r.display_text || r.cadence || r.frequency || "";
  const word = String(text).toLowerCase();
  if (CADENCES.includes(word) && I18n && I18n.has("task-repeat-" + word)) return plain(t("task-repeat-" + word));
  return String(text);
}

export const OrvaneWhenTags = Object.freeze({ whenTags, dueTagLabel, recurrenceLabel, zoneCity });
