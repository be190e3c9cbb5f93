// The main page's rules over its task and list records: the page records
// made from what the program sends, where a task shows, how full today is,
// the order of rows and Upcoming's groups, search, the save payload with its
// list and time rules, and where a moved task's do date goes. Pure functions
// of their arguments; `today` is a local "YYYY-MM-DD" text.
import { Fmt } from "./fmt.js";
import { I18n } from "./i18n.js";
import { OrvaneShared } from "./shared.js";
import { createSearchIndex } from "./search-index.js";

const INBOX_ID = "00000000-0000-4000-8000-000000000001";
const DEFAULT_TASK_MINUTES = 30;
const PREVIEW_LIST = "Personal";
const HORIZONS = ["today", "upcoming", "later", "someday", "inbox"];
const SEARCH_ROWS_MAX = 200;
const UPCOMING_DAYS = 3;
const SAVED_ID = /^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$/;

function energyMinutes(weight) {
  const shared = OrvaneShared;
  const level = shared && shared.energyLevels.find((l) => l.id === weight);
  return level ? level.minutes : null;
}

function isSavedId(id) {
  return typeof id === "string" && SAVED_ID.test(id);
}

function randomUuid() {
  if (window.crypto && typeof window.crypto.randomUUID === "function") return window.crypto.randomUUID();
  const hex = () => Math.floor(Math.random() * 16).toString(16);
  return "xxxxxxxx-xxxx-4xxx-8xxx-xxxxxxxxxxxx".replace(/x/g, hex);
}

function localId() {
  return "local:" + randomUuid();
}

function isoDay(d) {
  const p = (n) => String(n).padStart(2, "0");
  return d.getFullYear() + "-" + p(d.getMonth() + 1) + "-" + p(d.getDate());
}

function dayDate(text) {
  const m = /^(\d{4})-(\d{2})-(\d{2})/.exec(String(text || ""));
  return m ? new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3])) : null;
}

function addDays(day, n) {
  const d = dayDate(day);
  d.setDate(d.getDate() + n);
  return isoDay(d);
}

// --- records --------------------------------------------------------------------

function taskFromBackend(t, listName, today) {
  const id = t.id !== undefined && t.id !== null ? String(t.id) : localId();
  const weight = t.emotional_weight || "medium_energy";
  const typical = t.emotional_weight ? energyMinutes(t.emotional_weight) : null;
  const est = Number.isFinite(t.estimated_minutes) ? t.estimated_minutes : null;
  const status = ["completed", "let_go", "archived"].includes(t.status) ? t.status : "active";
  const steps = Array.isArray(t.subtasks) ? t.subtasks : [];
  const locked = Boolean(t.redacted);
  const meta = t.recurrence_metadata || (t.recurrence && t.recurrence.metadata) || null;
  const task = {
    id,
    title: locked && I18n ? I18n.tPlain("task-locked-title") : String(t.title || ""),
    is_locked: Boolean(t.is_locked),
    is_private: Boolean(t.is_private),
    redacted: locked,
    status,
    completedAt: t.completed_at || null,
    horizon: t.horizon || "inbox",
    estimatedMinutes: est !== null ? est : typical !== null ? typical : DEFAULT_TASK_MINUTES,
    ownEstimate: est === null || est === (typical !== null ? typical : DEFAULT_TASK_MINUTES) ? null : est,
    emotionalWeight: weight,
    scheduledTime: t.scheduled_time || null,
    do_date: t.do_date || null,
    due_date: t.due_date || null,
    list: listName || PREVIEW_LIST,
    list_id: t.list_id ? String(t.list_id) : null,
    notes: t.description || "",
    tags: Array.isArray(t.tag_names) ? t.tag_names.slice() : [],
    is_pinned: Boolean(t.is_pinned),
    is_urgent_alarm: Boolean(t.is_urgent_alarm),
    reminder_at: t.reminder_at || null,
    reminder_lead_minutes: Number.isInteger(t.reminder_lead_minutes) ? t.reminder_lead_minutes : null,
    time_zone: t.time_zone || null,
    recurrence: t.recurrence_rule || t.recurrence || null,
    missedOn: meta && meta.missed_occurrence_date ? meta.missed_occurrence_date : null,
    subtasks: steps.map((s) => ({ id: String(s.id), title: String(s.title || ""), completed: Boolean(s.is_completed) })),
    stepsSeen: steps.map((s) => ({ id: String(s.id), title: String(s.title || ""), is_completed: Boolean(s.is_completed) })),
  };
  task.isCarriedOver = status === "active" && Boolean(task.do_date) && task.do_date < today && horizonOf(task, today) === "today";
  return task;
}

function listFromBackend(l) {
  return {
    id: String(l.name),
    name: String(l.name),
    color: l.color_hex || "#856BFF",
    emoji: l.icon_slug || null,
    is_shared: l.kind === "shared",
    backendId: l.id !== undefined && l.id !== null ? String(l.id) : null,
    orderKey: l.order_key || null,
    createdAt: l.created_at || "",
    groupId: l.group_id ? String(l.group_id) : null,
    isPrivate: Boolean(l.is_private),
  };
}

// --- where a task shows -----------------------------------------------------------

function horizonOf(task, today) {
  if (task.horizon === "upcoming" && task.do_date && task.do_date <= today) return "today";
  return task.horizon;
}

function dueDayOf(task) {
  if (!task.due_date) return null;
  const text = String(task.due_date);
  if (/^\d{4}-\d{2}-\d{2}$/.test(text)) return text;
  const d = new Date(text);
  if (Number.isNaN(d.getTime())) return null;
  if (task.time_zone && Fmt && typeof Fmt.zoneDay === "function") {
    const zoned = Fmt.zoneDay(d, task.time_zone);
    if (zoned) return zoned;
  }
  return isoDay(d);
}

function dayOf(task) {
  if (task.horizon === "someday") return null;
  return task.do_date || dueDayOf(task) || null;
}

function placeOf(task, today) {
  const h = horizonOf(task, today);
  if (h !== "inbox") return h;
  const day = dayOf(task);
  if (!day) return "inbox";
  return day <= today ? "suggested" : "upcoming";
}

function viewOf(task, today) {
  const p = placeOf(task, today);
  return p === "suggested" ? "today" : p;
}

function inUpcoming(task, today) {
  const p = placeOf(task, today);
  if (p === "upcoming") return true;
  const day = dayOf(task);
  return p === "later" && Boolean(day) && day > today;
}

function inView(task, view, today) {
  if (view === "upcoming") return inUpcoming(task, today);
  return placeOf(task, today) === (view === "home" ? "inbox" : view);
}

function activeTodayTasks(tasks, today) {
  return tasks.filter((t) => t.status === "active" && horizonOf(t, today) === "today");
}

function calculateCapacity(tasks, settings, blocks, today) {
  const todays = activeTodayTasks(tasks, today);
  const total = todays.reduce((sum, t) => sum + (Number.isFinite(t.estimatedMinutes) ? t.estimatedMinutes : DEFAULT_TASK_MINUTES), 0);
  const base = settings && Number.isFinite(settings.daily_capacity_minutes) ? settings.daily_capacity_minutes : 330;
  const busy = (blocks || []).reduce((sum, b) => sum + (Number(b.duration_minutes) || 0), 0);
  const capacity = Math.max(60, base - busy);
  const ratio = total / capacity;
  const level = ratio > 1.15 ? "overloaded" : ratio > 0.95 ? "full" : ratio > 0.6 ? "balanced" : "spacious";
  const colour = { overloaded: "#B45309", full: "#5E3DFF", balanced: "#2D0DFC", spacious: "#18865a" }[level];
  return { total, capacity, busy, base, ratio, level, colour };
}

// --- order ------------------------------------------------------------------------

// Each task's day and time are read once, not at every comparison: a day
// from a due instant goes through the calendar of its zone.
function sortedByDay(tasks) {
  return tasks
    .map((t, i) => ({ t, i, day: dayOf(t) || "9999-12-31", time: t.scheduledTime || "99:99" }))
    .sort((a, b) => {
      if (a.day !== b.day) return a.day < b.day ? -1 : 1;
      if (a.time !== b.time) return a.time < b.time ? -1 : 1;
      return a.i - b.i;
    })
    .map((x) => x.t);
}

function pinnedFirst(tasks) {
  return tasks.filter((t) => t.is_pinned).concat(tasks.filter((t) => !t.is_pinned));
}

// Groups of Upcoming: key and kind, in the order their first task came.
// weekStart: the "YYYY-MM-DD" first day of this week.
function upcomingGroups(tasks, today, weekStart) {
  const weekEnd = addDays(weekStart, 6);
  const nextWeekEnd = addDays(weekStart, 13);
  const t0 = dayDate(today).getTime();
  const groups = [];
  const byKey = new Map();
  for (const task of sortedByDay(tasks)) {
    const day = dayOf(task);
    let key;
    let kind;
    if (!day) { key = "none"; kind = "none"; }
    else if (day <= today) { key = "earlier"; kind = "earlier"; }
    else {
      const ahead = Math.round((dayDate(day).getTime() - t0) / 86400000);
      if (ahead >= 1 && ahead <= UPCOMING_DAYS) { key = "day:" + day; kind = ahead === 1 ? "tomorrow" : "day"; }
      else if (day <= weekEnd) { key = "week"; kind = "week"; }
      else if (day <= nextWeekEnd) { key = "next-week"; kind = "next-week"; }
      else { key = "month:" + day.slice(0, 7); kind = "month"; }
    }
    if (!byKey.has(key)) {
      const g = { key, kind, day, tasks: [] };
      byKey.set(key, g);
      groups.push(g);
    }
    byKey.get(key).tasks.push(task);
  }
  return groups;
}

// --- search -------------------------------------------------------------------------

function fold(text) {
  if (Fmt && typeof Fmt.fold === "function") return Fmt.fold(text);
  return String(text || "").normalize("NFD").replace(/\p{M}/gu, "").toLowerCase();
}

// A task's group in search: open ones, then finished ones; locked tasks
// and those let go or deleted are not searched.
const SEARCH_ACTIVE = 1;
const SEARCH_COMPLETED = 2;
function searchKind(t) {
  if (t.is_locked) return 0;
  return t.status === "active" ? SEARCH_ACTIVE : t.status === "completed" ? SEARCH_COMPLETED : 0;
}

const searchIndex = createSearchIndex(fold, searchKind, { strict: globalThis.ORVANE_STRICT_STORE === true });

// The app lock drops what the user wrote, these copies too.
function forgetFolded() { searchIndex.forget(); }
// Folds up to `count` tasks' texts from place `from` before the first search
// needs them; the next place to do. The last slice, given the task store's
// revision, spares the first search its look at every task.
function prepareSearch(tasks, from, count, revision) { return searchIndex.prepare(tasks, from, count, revision); }

// The matches of a query: active first, then completed, within the cap.
// `revision`, the task store's, lets a search over tasks unchanged since the
// last one skip looking at them; without it every task is looked at.
function searchTasks(tasks, query, revision) {
  const term = fold(String(query || "").trim());
  if (!term) return null;
  const { groups, total } = searchIndex.search(tasks, term, SEARCH_ROWS_MAX, revision);
  const active = groups[SEARCH_ACTIVE] || [];
  const completed = (groups[SEARCH_COMPLETED] || []).slice(0, SEARCH_ROWS_MAX - active.length);
  return { active, completed, total, shown: active.length + completed.length };
}

// --- saving -------------------------------------------------------------------------

// A held time as "HH:MM", or null when it does not read as one.
function normalTime(text) {
  if (text === null || text === undefined) return null;
  const m = /^(\d{1,2})(?::(\d{2}))?(?::(\d{2}))?\s*(AM|PM)?$/.exec(String(text).trim().toUpperCase());
  if (!m) return null;
  let h = Number(m[1]);
  const min = m[2] === undefined ? 0 : Number(m[2]);
  if (m[4]) h = (h % 12) + (m[4] === "PM" ? 12 : 0);
  if (h > 23 || min > 59) return null;
  return String(h).padStart(2, "0") + ":" + String(min).padStart(2, "0");
}

// The list keys of a save; `lists` are the page's list records, or none
// while they are unknown. Records the id it found on the task.
function listFields(task, lists) {
  if (!lists || lists.length === 0) return isSavedId(task.list_id) ? { list_id: task.list_id } : {};
  let found = lists.find((l) => l.name === task.list);
  let id = found && found.backendId ? found.backendId : null;
  if (!found && task.list_id && lists.some((l) => l.backendId === task.list_id)) id = task.list_id;
  if (id) task.list_id = id;
  if (!id && found) return { list_id: null, list_name: task.list };
  return { list_id: id };
}

const TYPED_KEYS = { title: "title", notes: "description", scheduledTime: "scheduled_time", reminder_lead_minutes: "reminder_lead_minutes" };

function fieldValue(task, field) {
  if (field === "scheduledTime") return normalTime(task.scheduledTime);
  if (field === "reminder_lead_minutes") return Number.isInteger(task.reminder_lead_minutes) ? task.reminder_lead_minutes : null;
  if (field === "notes") return task.notes || null;
  return task[field];
}

function savePayload(task, lists, typed) {
  if (typed && typed.length && isSavedId(task.id) && !task.redacted) {
    const partial = { id: task.id };
    for (const f of typed) if (TYPED_KEYS[f]) partial[TYPED_KEYS[f]] = fieldValue(task, f);
    return partial;
  }
  const p = { id: isSavedId(task.id) ? task.id : null };
  if (!task.redacted) {
    p.title = task.title;
    p.description = task.notes || task.description || null;
  }
  p.horizon = task.horizon;
  Object.assign(p, listFields(task, lists));
  p.tag_names = Array.isArray(task.tags) ? task.tags.slice() : [];
  p.emotional_weight = task.emotionalWeight || null;
  p.estimated_minutes = Number.isFinite(task.estimatedMinutes) ? task.estimatedMinutes : null;
  p.scheduled_time = normalTime(task.scheduledTime);
  p.do_date = task.do_date || null;
  p.due_date = task.due_date || null;
  p.recurrence_rule = typeof task.recurrence === "string" ? task.recurrence : null;
  p.recurrence = task.recurrence && typeof task.recurrence === "object" ? task.recurrence : null;
  p.is_pinned = Boolean(task.is_pinned);
  p.is_urgent_alarm = Boolean(task.is_urgent_alarm);
  p.reminder_at = task.reminder_at || null;
  p.reminder_lead_minutes = Number.isInteger(task.reminder_lead_minutes) ? task.reminder_lead_minutes : null;
  return p;
}

// Where the do date goes when an active task moves to another horizon.
function doDateAfterMove(task, horizon, today) {
  if (task.do_date && task.do_date > today) return task.do_date;
  if (horizon === "today") return today;
  if (task.recurrence && horizon !== "upcoming") return task.do_date || null;
  return null;
}

// A list's name as a key: trimmed, blanks collapsed, NFC, lower case.
function listNameKey(name) {
  return String(name || "").trim().replace(/\s+/gu, " ").normalize("NFC").toLowerCase();
}

function byOrderKey(items) {
  return items
    .map((x, i) => ({ x, i }))
    .sort((a, b) => {
      const ka = a.x.orderKey || "\uFFFF";
      const kb = b.x.orderKey || "\uFFFF";
      if (ka !== kb) return ka < kb ? -1 : 1;
      const ca = a.x.createdAt || "";
      const cb = b.x.createdAt || "";
      if (ca !== cb) return ca < cb ? -1 : 1;
      return a.i - b.i;
    })
    .map((e) => e.x);
}

// A repeat that comes round rarely enough that its move to the next time
// is worth a word: fixed schedules past a week apart, or monthly and up.
function comesRoundRarely(rule) {
  if (typeof rule === "string") return rule !== "daily" && rule !== "weekly" && rule !== "";
  const mode = rule && rule.mode;
  if (!mode || mode.mode !== "fixed_schedule" || !mode.rule) return false;
  const interval = Number.isFinite(mode.rule.interval) ? mode.rule.interval : 1;
  if (mode.rule.cadence === "daily") return interval > 7;
  if (mode.rule.cadence === "weekly") return interval > 1;
  return true;
}

// Whether the program moved this repeat past a day nobody did it.
function movedOn(task, today) {
  return Boolean(task && task.status === "active" && task.missedOn && task.do_date
    && task.do_date > task.missedOn && task.do_date >= today && comesRoundRarely(task.recurrence));
}

export const OrvaneRules = Object.freeze({
  comesRoundRarely, movedOn,
  INBOX_ID, DEFAULT_TASK_MINUTES, PREVIEW_LIST, HORIZONS, SEARCH_ROWS_MAX,
  isSavedId, localId, randomUuid, isoDay, dayDate, addDays,
  taskFromBackend, listFromBackend,
  horizonOf, dayOf, dueDayOf, placeOf, viewOf, inUpcoming, inView, activeTodayTasks, calculateCapacity,
  sortedByDay, pinnedFirst, upcomingGroups, fold, searchTasks, forgetFolded, prepareSearch,
  normalTime, listFields, savePayload, doDateAfterMove, listNameKey, byOrderKey,
});

window.OrvaneRules = OrvaneRules;
