// The calendar's arithmetic: which day a task sits on, the week's lanes and
// hours, the drag's 15-minute snap, Alt+arrow moves, the tray, Replan's
// slots and the moves with what Undo needs. Pure functions of tasks, days
// ("YYYY-MM-DD") and minutes after midnight; the drawing is calendar-view.js.
import { OrvaneRules } from "./rules.js";

const R = () => OrvaneRules;

export const CAL = Object.freeze({
  HOUR_PX: 48, MIN_BLOCK_PX: 22, SNAP: 15, DRAG_PX: 4, FIRST_HOUR: 7, LAST_HOUR: 22,
  MONTH_CHIPS: 3, TASK_MINUTES: 30, BUSY_MINUTES: 30, OVER: 1.15, DAY_END: 24 * 60,
});

const pad = (n) => String(n).padStart(2, "0");
const isoOf = (d) => `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;

function dayFromIso(day) {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(String(day || ""));
  return m ? new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3])) : null;
}
function addDays(day, n) {
  const d = dayFromIso(day);
  return isoOf(new Date(d.getFullYear(), d.getMonth(), d.getDate() + n));
}
// `firstDay` is ISO: 1 Monday … 7 Sunday.
function weekStartOf(day, firstDay) {
  const d = dayFromIso(day);
  const iso = d.getDay() === 0 ? 7 : d.getDay();
  return addDays(day, -((iso - (firstDay || 1) + 7) % 7));
}
function weekDays(anchor, firstDay) {
  const first = weekStartOf(anchor, firstDay);
  return Array.from({ length: 7 }, (_, i) => addDays(first, i));
}
// Whole weeks from the week of the 1st to the week of the month's last day.
function monthWeeks(anchor, firstDay) {
  const d = dayFromIso(anchor);
  const first = isoOf(new Date(d.getFullYear(), d.getMonth(), 1));
  const last = isoOf(new Date(d.getFullYear(), d.getMonth() + 1, 0));
  const weeks = [];
  for (let start = weekStartOf(first, firstDay); start <= last; start = addDays(start, 7)) {
    weeks.push(Array.from({ length: 7 }, (_, i) => addDays(start, i)));
  }
  return weeks;
}
// A month step lands on the 1st, so 31 January goes to February.
function shiftMonth(anchor, step) {
  const d = dayFromIso(anchor);
  return isoOf(new Date(d.getFullYear(), d.getMonth() + step, 1));
}

const HH_MM = /^([01]\d|2[0-3]):([0-5]\d)$/;
function minutesOf(text) {
  // Held times are mostly "HH:MM" already; anything else goes through the full reading.
  const quick = typeof text === "string" ? HH_MM.exec(text) : null;
  if (quick) return Number(quick[1]) * 60 + Number(quick[2]);
  const t = R().normalTime(text);
  if (!t) return null;
  return Number(t.slice(0, 2)) * 60 + Number(t.slice(3));
}
function hhmm(minutes) {
  return `${pad(Math.floor(minutes / 60))}:${pad(minutes % 60)}`;
}
function estimateOf(task) {
  return Number.isFinite(task.estimatedMinutes) && task.estimatedMinutes > 0 ? task.estimatedMinutes : CAL.TASK_MINUTES;
}

function calendarDayOf(task, today) {
  if (task.status === "completed") {
    const at = task.completedAt ? new Date(task.completedAt) : null;
    if (at && !Number.isNaN(at.getTime())) return isoOf(at);
    return task.do_date || null;
  }
  if (task.status !== "active") return null;
  if (R().horizonOf(task, today) === "today") return today;
  return task.do_date || R().dueDayOf(task) || null;
}

// Open tasks in Inbox or Later with no day: the tray's items, and the
// month view's count, so its sentence about Inbox and Later holds.
function undatedTasks(tasks, today) {
  return tasks.filter((t) => t.status === "active" && ["inbox", "later"].includes(R().horizonOf(t, today)) &&
    !calendarDayOf(t, today));
}

function busyEnd(block, start) {
  const end = minutesOf(block.end_time_local);
  if (end !== null && end > start) return Math.min(CAL.DAY_END, end);
  const length = Number(block.duration_minutes) > 0 ? Number(block.duration_minutes) : CAL.BUSY_MINUTES;
  return Math.min(CAL.DAY_END, start + length);
}

// Per day: the timed items (tasks and busy blocks, each with start and end)
// and the all-day tasks; active tasks first, then by time, else as given.
function weekItems(tasks, blocks, days, today) {
  const out = new Map(days.map((d) => [d, { timed: [], allDay: [] }]));
  // Each task's time is read once: the sort would read it for every comparison.
  const ordered = [];
  tasks.forEach((task, i) => {
    const day = calendarDayOf(task, today);
    if (out.has(day)) ordered.push({ task, i, day, start: minutesOf(task.scheduledTime), open: task.status === "active" ? 0 : 1 });
  });
  ordered.sort((a, b) => a.open - b.open || (a.start ?? 1e9) - (b.start ?? 1e9) || a.i - b.i);
  for (const { task, day, start } of ordered) {
    if (start === null) out.get(day).allDay.push(task);
    else out.get(day).timed.push({ kind: "task", task, start, end: Math.min(CAL.DAY_END, start + estimateOf(task)) });
  }
  for (const block of blocks || []) {
    const start = minutesOf(block.start_time_local);
    if (!out.has(block.date_local) || start === null) continue;
    out.get(block.date_local).timed.push({ kind: "busy", block, start, end: busyEnd(block, start) });
  }
  return out;
}

// A binary min-heap of numbers, for the lanes below.
function numberHeap() {
  const a = [];
  return {
    get size() { return a.length; },
    top: () => a[0],
    clear() { a.length = 0; },
    push(x) {
      let i = a.length;
      a.push(x);
      while (i > 0) {
        const p = (i - 1) >> 1;
        if (a[p] <= x) break;
        a[i] = a[p];
        i = p;
      }
      a[i] = x;
    },
    pop() {
      const top = a[0];
      const x = a.pop();
      const n = a.length;
      if (!n) return top;
      let i = 0;
      for (;;) {
        let m = 2 * i + 1;
        if (m >= n) break;
        if (m + 1 < n && a[m + 1] < a[m]) m += 1;
        if (a[m] >= x) break;
        a[i] = a[m];
        i = m;
      }
      a[i] = x;
      return top;
    },
  };
}

// Each item gets `lane` and `lanes` (its cluster's lane count): the lowest
// lane free at its start. The lanes in use wait in a heap by their end (the
// lane number in the low bits) and the free ones in a heap by number, so a
// crowded day costs n log n, not n².
const LANE_BITS = 2 ** 20;
function layLanes(items) {
  const sorted = items.slice().sort((a, b) => a.start - b.start || (b.end - b.start) - (a.end - a.start));
  const placed = [];
  const busy = numberHeap();
  const free = numberHeap();
  let first = 0;
  let lanes = 0;
  let latest = -1;
  const close = () => {
    for (let i = first; i < placed.length; i += 1) placed[i].lanes = lanes;
    first = placed.length;
    lanes = 0;
    busy.clear();
    free.clear();
  };
  for (const item of sorted) {
    if (placed.length > first && item.start >= latest) close();
    while (busy.size && Math.floor(busy.top() / LANE_BITS) <= item.start) free.push(busy.pop() % LANE_BITS);
    const lane = free.size ? free.pop() : lanes++;
    busy.push(Math.ceil(item.end) * LANE_BITS + lane);
    placed.push(Object.assign({}, item, { lane }));
    latest = Math.max(latest, item.end);
  }
  close();
  return placed;
}

// The grid's first and last hour: 7 to 22, stretched to take in every item.
function hourRange(items) {
  let first = CAL.FIRST_HOUR;
  let last = CAL.LAST_HOUR;
  for (const x of items) {
    first = Math.min(first, Math.floor(x.start / 60));
    last = Math.max(last, Math.ceil(x.end / 60));
  }
  return { first, last: Math.min(24, last) };
}

// The minute under the pointer, on the 15-minute grid, within the hours.
function snapMinute(pointerY, columnTop, grabOffset, hours) {
  const raw = hours.first * 60 + (pointerY - columnTop - (grabOffset || 0)) * 60 / CAL.HOUR_PX;
  const snapped = Math.round(raw / CAL.SNAP) * CAL.SNAP;
  return Math.max(hours.first * 60, Math.min(hours.last * 60 - CAL.SNAP, snapped));
}

// Where Alt+arrow sends a task: { day, minute } or null when it may not go.
function keyMove(task, key, today, rtl) {
  const day = calendarDayOf(task, today);
  if (!day) return null;
  const minute = minutesOf(task.scheduledTime);
  let step = 0;
  if (key === "ArrowLeft") step = rtl ? 1 : -1;
  else if (key === "ArrowRight") step = rtl ? -1 : 1;
  if (step) {
    const next = addDays(day, step);
    return next < today ? null : { day: next, minute };
  }
  if (key !== "ArrowUp" && key !== "ArrowDown") return null;
  if (minute === null) return { day, minute: 9 * 60 };
  const moved = minute + (key === "ArrowUp" ? -CAL.SNAP : CAL.SNAP);
  return { day, minute: Math.max(0, Math.min(CAL.DAY_END - CAL.SNAP, moved)) };
}

// The changes a list of moves makes: each with the task, its new fields and
// its former ones (for Undo). A task not active, a past day, or a move that
// changes nothing is left out.
function planMoves(moves, today) {
  const out = [];
  for (const { task, day, minute } of moves) {
    if (!task || task.status !== "active" || !day || day < today) continue;
    const time = Number.isInteger(minute) ? hhmm(minute) : null;
    if (calendarDayOf(task, today) === day && R().normalTime(task.scheduledTime) === time) continue;
    out.push({
      task,
      next: { horizon: day === today ? "today" : "upcoming", do_date: day, scheduledTime: time, isCarriedOver: false },
      before: { horizon: task.horizon, do_date: task.do_date, scheduledTime: task.scheduledTime, isCarriedOver: task.isCarriedOver },
    });
  }
  return out;
}

// Replan: each passed task takes the first free 15-minute start from now
// that ends by the end of the day; `minute: null` when none is left.
function replanSlots(passed, occupied, now, endOfDay) {
  const taken = occupied.map((x) => [x[0], x[1]]);
  const from = Math.ceil(now / CAL.SNAP) * CAL.SNAP;
  return passed.map((task) => {
    const length = estimateOf(task);
    for (let start = from; start + length <= endOfDay; start += CAL.SNAP) {
      if (taken.every(([a, b]) => start + length <= a || start >= b)) {
        taken.push([start, start + length]);
        return { task, minute: start };
      }
    }
    return { task, minute: null };
  });
}

// The Add bar's words for a day and an optional hour, in the capture
// parser's English whatever the page's language.
const MONTHS = ["jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"];
function dayHint(day, hour, today) {
  let words;
  if (day === today) words = "today";
  else if (day === addDays(today, 1)) words = "tomorrow";
  else {
    const d = dayFromIso(day);
    words = `${MONTHS[d.getMonth()]} ${d.getDate()}` + (day.slice(0, 4) !== today.slice(0, 4) ? ` ${d.getFullYear()}` : "");
  }
  if (Number.isInteger(hour)) words += ` at ${hour % 12 === 0 ? 12 : hour % 12}:00 ${hour < 12 ? "am" : "pm"}`;
  return words;
}
const HINT = /^(today|tomorrow|(jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec) \d{1,2}( \d{4})?)( at \d{1,2}:00 (am|pm))?$/;
function isTimeHint(text) { return HINT.test(String(text || "").trim()); }
// The Add bar's text after a click on a day: the hint alone, the previous
// hint swapped, or the hint appended.
function withDayHint(text, hint, previous) {
  const now = String(text || "");
  if (!now.trim() || isTimeHint(now)) return hint + " ";
  if (previous) {
    const at = now.lastIndexOf(previous);
    const before = at > 0 ? now[at - 1] : " ";
    const after = now[at + previous.length];
    if (at >= 0 && /\s/.test(before) && (after === undefined || /\s/.test(after))) {
      return now.slice(0, at) + hint + now.slice(at + previous.length);
    }
  }
  return now.replace(/\s*$/, "") + " " + hint + " ";
}

// The motion of a change of the calendar shown, from `before` to `after`
// (each { mode, anchor }, the anchor an ISO day): its name and where in the
// month grid a zoom starts (percentages of the grid), or null for none.
function calendarMotion(before, after, firstDay, today) {
  const was = { mode: before.mode === "month" ? "month" : "week", anchor: before.anchor || today };
  const now = { mode: after.mode === "month" ? "month" : "week", anchor: after.anchor || today };
  const cell = (monthAnchor, day) => {
    const weeks = monthWeeks(monthAnchor, firstDay);
    const row = Math.max(0, weeks.findIndex((w) => w.includes(day)));
    const col = Math.max(0, weeks[row].indexOf(day));
    return { row: ((row + 0.5) / weeks.length) * 100, col: ((col + 0.5) / 7) * 100 };
  };
  if (was.mode === "week" && now.mode === "month") return { name: "zoom-out", x: 50, y: cell(now.anchor, was.anchor).row };
  if (was.mode === "month" && now.mode === "week") {
    const at = cell(was.anchor, now.anchor);
    return { name: "zoom-in", x: after.fromCell ? at.col : 50, y: at.row };
  }
  if (!after.anchor && before.anchor) return { name: "fade", x: 50, y: 50 };
  if (now.anchor === was.anchor) return null;
  return { name: now.anchor > was.anchor ? "next" : "prev", x: 50, y: 50 };
}

export const OrvaneCalendarRules = Object.freeze({
  calendarMotion,
  CAL, dayFromIso, addDays, weekStartOf, weekDays, monthWeeks, shiftMonth, minutesOf, hhmm, estimateOf,
  calendarDayOf, undatedTasks, busyEnd, weekItems, layLanes, hourRange, snapMinute, keyMove, planMoves,
  replanSlots, dayHint, isTimeHint, withDayHint,
});
