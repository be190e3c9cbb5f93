// The calendar of the task page: the week as a time grid with the imported
// busy blocks, the month as a grid of days, the tray of unplanned tasks,
// and the moves (drag, Alt+arrow, Replan), each through the task saver with
// one Undo. The arithmetic is calendar-rules.js. Page thread only.
import { OrvaneApp } from "./app.js";
import { OrvaneRender } from "./render.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneActions } from "./actions.js";
import { OrvaneShared } from "./shared.js";
import { OrvaneCalendarRules as C } from "./calendar-rules.js";
import { plain, t } from "./i18n.js";
import { swallowDragClick } from "./drag-click.js";

const on = {};
const { Fmt, R, state, tasks, change, today, saver, findTask } = OrvaneApp;
const CAL = C.CAL;
const esc = OrvaneShared.escapeHtml;
const render = () => OrvaneRender.redraw();
const jsArg = (v) => esc(JSON.stringify(v));

const mode = () => (state.calendarMode === "month" ? "month" : "week");
const anchor = () => state.calendarAnchor || today();
const firstDay = () => Fmt.firstDayOfWeek();
const rtl = () => document.documentElement.getAttribute("dir") === "rtl";
const timeText = (minute) => Fmt.time(new Date(2024, 0, 1, Math.floor(minute / 60), minute % 60));
const spanText = (a, b) => `${timeText(a)} – ${timeText(b)}`;
const dayText = (day, o) => Fmt.date(C.dayFromIso(day), o || { weekday: "long", day: "numeric", month: "long" });
const pace = () => (Number.isFinite(state.estimatePace) && state.estimatePace > 0 ? state.estimatePace : 1);
let dayInAddBar = null;

// --- what each day holds -------------------------------------------------------

function blocks() {
  const ahead = Array.isArray(state.calendar_blocks_ahead) ? state.calendar_blocks_ahead : [];
  const todays = (Array.isArray(state.calendar_blocks) ? state.calendar_blocks : []).filter((b) => !ahead.includes(b));
  const seen = new Set();
  return [...ahead, ...todays].filter((b) => {
    const key = `${b.date_local} ${b.start_time_local} ${b.end_time_local} ${b.title}`;
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

function dayLoad(day, dayTasks, dayBlocks) {
  const busy = dayBlocks.reduce((sum, b) => sum + (Number(b.duration_minutes) || 0), 0);
  const planned = dayTasks.filter((x) => x.status === "active").reduce((sum, x) => sum + C.estimateOf(x), 0) * pace();
  const base = Number.isFinite(state.settings.daily_capacity_minutes) ? state.settings.daily_capacity_minutes : 330;
  const available = Math.max(60, base - busy);
  return { planned, available, busy, base, over: planned / available > CAL.OVER };
}

// Hours in the over mark and its sum are rounded to the half hour.
const halfHours = (minutes) => Fmt.duration(Math.round(minutes / 30) * 30);

// The over mark's tooltip and spoken text: what is planned against what is free.
function overSum(load) {
  const paced = pace() !== 1 ? "yes" : "no";
  const args = { planned: halfHours(load.planned), available: halfHours(load.available), pace: paced };
  return plain(load.busy > 0
    ? t("calendar-over-sum-busy", { ...args, day: halfHours(load.base), busy: halfHours(load.busy) })
    : t("calendar-over-sum", args));
}

// --- drawing --------------------------------------------------------------------

function toolbar(days) {
  const week = mode() === "week";
  const holdsToday = days.includes(today());
  const head = week ? Fmt.dateRange(C.dayFromIso(days[0]), C.dayFromIso(days[days.length - 1]))
    : Fmt.date(C.dayFromIso(anchor()), { month: "long", year: "numeric" });
  const passed = week && holdsToday ? passedTasks().length : 0;
  const unplanned = week ? C.undatedTasks(state.tasks, today()).length : 0;
  const button = (id, label, handler, extra) => `<button type="button" class="button subtle" id="${id}" ${extra || ""}data-on-click="${handler}">${esc(label)}</button>`;
  return `<div class="cal-toolbar">` +
    button("calendar-previous", plain(t("calendar-previous", { mode: mode() })), "shiftCalendar(-1)") +
    button("calendar-next", plain(t("calendar-next", { mode: mode() })), "shiftCalendar(1)") +
    `<h1 id="calendar-title" tabindex="-1">${esc(head)}</h1>` +
    (holdsToday ? "" : button("calendar-today", plain(t("calendar-today")), "calendarToday()")) +
    (passed ? button("calendar-replan", plain(t("calendar-replan", { count: passed })), "replanToday()", `title="${esc(plain(t("calendar-replan-title")))}" `) : "") +
    (unplanned ? button("calendar-unplanned", plain(t("calendar-unplanned", { count: unplanned })), "toggleCalendarTray()",
      `title="${esc(plain(t("calendar-unplanned-title")))}" aria-expanded="${Boolean(state.calendarTrayOpen)}" `) : "") +
    `</div>`;
}

// Stands for the title while a block's label is formatted once per span and
// energy level: the formatter costs more than the rest of a block.
const TITLE_MARK = "\uE000";

// What many blocks of one drawing share, worked out once: the time spans,
// the energy levels, the lane widths and the label round the title.
function blockTexts() {
  const spans = new Map();
  const energies = new Map();
  const widths = new Map();
  const labels = new Map();
  return {
    label(title, span, energy) {
      const key = `${span}\n${energy}`;
      let round = labels.get(key);
      if (round === undefined) {
        const whole = plain(t("calendar-block-label", { title: TITLE_MARK, span, energy }));
        const at = whole.indexOf(TITLE_MARK);
        round = at >= 0 && whole.indexOf(TITLE_MARK, at + 1) < 0 ? [whole.slice(0, at), whole.slice(at + 1)] : null;
        labels.set(key, round);
      }
      return round ? round[0] + plain(title) + round[1] : plain(t("calendar-block-label", { title, span, energy }));
    },
    span(a, b) {
      const key = a * 10000 + b;
      if (!spans.has(key)) spans.set(key, spanText(a, b));
      return spans.get(key);
    },
    energy(id) {
      if (!energies.has(id)) {
        const level = OrvaneShared.energyLevels.find((l) => l.id === id) || OrvaneShared.energyLevels[2];
        energies.set(id, { tone: level.tone, label: level.label });
      }
      return energies.get(id);
    },
    // Four decimals of a percent are far below a pixel.
    lane(lanes) {
      if (!widths.has(lanes)) widths.set(lanes, Math.round(1e6 / lanes) / 1e4);
      return widths.get(lanes);
    },
  };
}

// A block's place (top, height, lane), and the hour rows' height, is a class
// whose rule goes once into a sheet of the calendar's own: an element with a
// style attribute of its own is styled alone, while elements whose rules come
// from sheets are styled much faster in a week of hundreds. Without a sheet to
// write to, or once it holds PLACES_MAX places, the place stays inline.
const PLACES_MAX = 5000;
const places = new Map();
let placeSheet;

function placeSheetOf() {
  if (placeSheet !== undefined) return placeSheet;
  placeSheet = null;
  const head = document.head;
  const el = head && typeof document.createElement === "function" ? document.createElement("style") : null;
  if (!el) return placeSheet;
  el.id = "calendar-places";
  head.appendChild(el);
  if (el.sheet && typeof el.sheet.insertRule === "function") placeSheet = el.sheet;
  else el.remove();
  return placeSheet;
}

// The place as words to add to the class, or else a style attribute.
function placeOf(style) {
  const known = places.get(style);
  if (known) return { cls: ` ${known}`, attr: "" };
  const sheet = places.size < PLACES_MAX ? placeSheetOf() : null;
  if (sheet) {
    const name = `cal-at${places.size}`;
    try {
      sheet.insertRule(`.${name}{${style}}`, sheet.cssRules.length);
      places.set(style, name);
      return { cls: ` ${name}`, attr: "" };
    } catch (_) { /* a rule the sheet refuses: inline below */ }
  }
  return { cls: "", attr: ` style="${style}"` };
}

function taskBlock(item, hours, texts) {
  const x = item.task;
  const top = (item.start - hours.first * 60) * CAL.HOUR_PX / 60;
  const height = Math.max(CAL.MIN_BLOCK_PX, (item.end - item.start) * CAL.HOUR_PX / 60 - 2);
  const share = texts.lane(item.lanes);
  const span = texts.span(item.start, item.end);
  const place = placeOf(`top:${top}px;height:${height}px;width:calc(${share}% - 4px);inset-inline-start:${Math.round(1e6 * item.lane / item.lanes) / 1e4}%`);
  const short = height < 40;
  const time = short ? "" : `<span class="cal-block-time">${esc(span)}</span>`;
  if (item.kind === "busy") {
    const title = String(item.block.title || "");
    return `<div class="cal-block cal-busy${short ? " is-short" : ""}${place.cls}"${place.attr} title="${esc(plain(t("calendar-busy-title", { title, span })))}">` +
      `<span class="cal-block-title">${esc(title)}</span>${time}</div>`;
  }
  const energy = texts.energy(x.emotionalWeight);
  const done = x.status !== "active";
  // Also its tooltip: a narrow day cuts the title's words.
  const title = esc(x.title);
  // The handlers read the task's id from the block: a week's markup is
  // parsed whole, and the id written out twice more made a tenth of it.
  return `<div class="cal-block cal-task ${energy.tone}${short ? " is-short" : ""}${done ? " is-done" : ""}${place.cls}" role="button" tabindex="0"${place.attr} ` +
    `data-task-id="${esc(x.id)}" aria-label="${esc(texts.label(x.title, span, energy.label))}" title="${title}" ` +
    `data-on-click="clickTaskRow(this.dataset.taskId)" data-on-keydown="handleTaskRowKey(event, this)">` +
    `<input type="checkbox" class="cal-check" ${done ? "checked " : ""}aria-label="${title}" data-on-click="event.stopPropagation()" data-on-change="toggleTask(this.parentElement.dataset.taskId)">` +
    `<span class="cal-block-title">${title}</span>${time}</div>`;
}

// A day's task without a time; a narrow day cuts its words, so it carries
// its whole title as the month's chips do.
function chip(x, day) {
  const due = !x.do_date && R.horizonOf(x, today()) !== "today" && R.dueDayOf(x) === day;
  const whole = due ? plain(t("calendar-chip-title", { time: t("calendar-due"), title: x.title })) : plain(x.title);
  return `<div class="cal-chip cal-task${x.status !== "active" ? " is-done" : ""}" role="button" tabindex="0" data-task-id="${esc(x.id)}" title="${esc(whole)}" ` +
    `data-on-click="clickTaskRow(${jsArg(x.id)})" data-on-keydown="handleTaskRowKey(event, this)">` +
    `${due ? `<span class="cal-due">${esc(t("calendar-due"))}</span> ` : ""}${esc(x.title)}</div>`;
}

function renderWeek() {
  const day0 = today();
  const days = C.weekDays(anchor(), firstDay());
  const busy = blocks();
  const items = C.weekItems(state.tasks, busy, days, day0);
  const placed = new Map(days.map((d) => [d, C.layLanes(items.get(d).timed)]));
  const hours = C.hourRange([].concat(...[...placed.values()]));
  const height = (hours.last - hours.first) * CAL.HOUR_PX;
  const now = new Date();
  const nowMinute = now.getHours() * 60 + now.getMinutes();
  // One pass over the tasks and blocks for all seven days.
  const activeBy = new Map(days.map((d) => [d, []]));
  for (const x of state.tasks) {
    if (x.status !== "active") continue;
    const on = activeBy.get(C.calendarDayOf(x, day0));
    if (on) on.push(x);
  }
  const blocksBy = new Map(days.map((d) => [d, []]));
  for (const b of busy) { const on = blocksBy.get(b.date_local); if (on) on.push(b); }
  const heads = days.map((day) => {
    const d = C.dayFromIso(day);
    const past = day < day0;
    const load = past ? null : dayLoad(day, activeBy.get(day), blocksBy.get(day));
    const sum = load && load.over ? overSum(load) : "";
    const over = sum ? `<span class="cal-over" title="${esc(sum)}"><span aria-hidden="true">${esc(t("calendar-over-badge", { hours: halfHours(Math.max(30, load.planned - load.available)) }))}</span>` +
      `<span class="sr-only">${esc(sum)}</span></span>` : "";
    const tip = sum ? t("calendar-day-add-over", { day: dayText(day), sum }) : t("calendar-day-add", { day: dayText(day) });
    return `<button type="button" class="cal-day-head${day === day0 ? " is-today" : ""}" data-day="${day}" ${past ? "disabled " : ""}` +
      `title="${esc(plain(tip))}" data-on-click="planOnDay(${jsArg(day)})">` +
      `<span class="cal-weekday">${esc(Fmt.date(d, { weekday: "short" }))}</span> <span class="cal-daynum">${esc(Fmt.date(d, { day: "numeric" }))}</span>` +
      `<span class="sr-only">${esc(dayText(day))}</span>${over}</button>`;
  }).join("");
  const noTime = days.map((day) => `<div class="cal-notime" data-day="${day}">${items.get(day).allDay.map((x) => chip(x, day)).join("")}</div>`).join("");
  const row = placeOf(`height:${CAL.HOUR_PX}px`);
  const labels = Array.from({ length: hours.last - hours.first }, (_, i) => `<div class="cal-hour-label${row.cls}"${row.attr}>${i ? esc(Fmt.hour(hours.first + i)) : ""}</div>`).join("");
  const hourNames = Array.from({ length: hours.last - hours.first }, (_, i) => esc(plain(t("calendar-hour-add", { time: Fmt.hour(hours.first + i) }))));
  const texts = blockTexts();
  const cols = days.map((day) => {
    const cells = hourNames.map((name, i) => {
      const h = hours.first + i;
      const later = day > day0 || (day === day0 && h > now.getHours());
      return later ? `<button type="button" class="cal-cell${row.cls}"${row.attr} aria-label="${name}" data-on-click="planOnDay(${jsArg(day)}, ${h})"></button>`
        : `<div class="cal-cell is-past${row.cls}"${row.attr}></div>`;
    }).join("");
    const line = day === day0 && nowMinute >= hours.first * 60 && nowMinute < hours.last * 60
      ? `<div class="cal-now" style="top:${(nowMinute - hours.first * 60) * CAL.HOUR_PX / 60}px"></div>` : "";
    return `<div class="cal-col${day < day0 ? " is-past" : ""}" data-day="${day}" style="height:${height}px">${cells}` +
      `${placed.get(day).map((item) => taskBlock(item, hours, texts)).join("")}${line}</div>`;
  }).join("");
  const tray = C.undatedTasks(state.tasks, day0);
  const trayHtml = state.calendarTrayOpen && tray.length
    ? `<aside class="cal-tray" id="calendar-tray" aria-labelledby="calendar-tray-label"><h2 id="calendar-tray-label">${esc(t("calendar-unplanned-label"))}</h2>` +
      `<p class="caption">${esc(t("calendar-unplanned-hint"))}</p><ul>${tray.map((x) => `<li class="cal-tray-item cal-task" tabindex="0" data-task-id="${esc(x.id)}" ` +
        `data-on-click="clickTaskRow(${jsArg(x.id)})">${esc(x.title)} <span class="caption">${esc(t("calendar-minutes", { minutes: C.estimateOf(x) }))}</span></li>`).join("")}</ul></aside>` : "";
  return `<section id="calendar" class="calendar" data-mode="week" data-first-hour="${hours.first}" data-last-hour="${hours.last}">${toolbar(days)}` +
    `<div class="cal-body"><div class="cal-week">` +
    `<div class="cal-row cal-heads"><div class="cal-gutter"></div>${heads}</div>` +
    `<div class="cal-row cal-notime-row"><div class="cal-gutter">${esc(t("calendar-no-time"))}</div>${noTime}</div>` +
    `<div class="cal-row cal-grid"><div class="cal-gutter cal-hours">${labels}</div>${cols}</div></div>${trayHtml}</div></section>`;
}

function renderMonth() {
  const weeks = C.monthWeeks(anchor(), firstDay());
  const month = anchor().slice(0, 7);
  const byDay = new Map();
  for (const x of state.tasks) {
    const day = C.calendarDayOf(x, today());
    if (day) (byDay.get(day) || byDay.set(day, []).get(day)).push(x);
  }
  const busyBy = new Map();
  for (const b of blocks()) busyBy.set(b.date_local, (busyBy.get(b.date_local) || 0) + 1);
  const names = weeks[0].map((d) => `<div class="cal-month-name">${esc(Fmt.date(C.dayFromIso(d), { weekday: "short" }))}</div>`).join("");
  const cells = weeks.map((week) => `<div class="cal-month-row">${week.map((day) => {
    const list = (byDay.get(day) || []).slice().sort((a, b) => (a.status === "active" ? 0 : 1) - (b.status === "active" ? 0 : 1) ||
      (C.minutesOf(a.scheduledTime) ?? 1e9) - (C.minutesOf(b.scheduledTime) ?? 1e9));
    const busy = busyBy.get(day) || 0;
    const cls = ["cal-month-cell", day.slice(0, 7) !== month ? "is-outside" : "", day < today() ? "is-past" : "", day === today() ? "is-today" : ""].filter(Boolean).join(" ");
    const chips = list.slice(0, CAL.MONTH_CHIPS).map((x) => {
      const minute = C.minutesOf(x.scheduledTime);
      const time = minute === null ? "" : timeText(minute);
      const whole = time ? plain(t("calendar-chip-title", { time, title: x.title })) : plain(x.title);
      return `<button type="button" class="cal-chip" data-task-id="${esc(x.id)}" title="${esc(whole)}" ` +
        `data-on-click="clickTaskRow(${jsArg(x.id)})">${time ? `<span class="cal-chip-time">${esc(time)}</span> ` : ""}${esc(x.title)}</button>`;
    }).join("");
    const more = list.length > CAL.MONTH_CHIPS
      ? `<button type="button" class="cal-more" data-on-click="openCalendarWeek(${jsArg(day)})">${esc(t("calendar-more", { count: list.length - CAL.MONTH_CHIPS }))}</button>` : "";
    return `<div class="${cls}" data-day="${day}"><button type="button" class="cal-month-day" aria-label="${esc(plain(t("calendar-month-day-label", { day: dayText(day), count: list.length })))}" ` +
      `data-on-click="openCalendarWeek(${jsArg(day)})">${esc(Fmt.date(C.dayFromIso(day), { day: "numeric" }))}</button>` +
      (busy ? `<span class="cal-busy-count" title="${esc(plain(t("calendar-busy-blocks", { count: busy })))}">${esc(t("calendar-busy-count", { count: busy }))}</span>` : "") +
      chips + more + `</div>`;
  }).join("")}</div>`).join("");
  const undated = C.undatedTasks(state.tasks, today()).length;
  return `<section id="calendar" class="calendar" data-mode="month">${toolbar(weeks.flat())}` +
    `<div class="cal-month"><div class="cal-month-row cal-month-names">${names}</div>${cells}</div>` +
    (undated ? `<p class="caption" id="calendar-undated">${esc(t("calendar-undated", { count: undated }))}</p>` : "") + `</section>`;
}

function renderCalendarView() {
  // Its days show the tasks done on them: none before the whole read is in.
  if (OrvaneApp.loader.partial) return `<section id="calendar" class="calendar"><div class="empty-state" role="status"><p>${esc(t("tasks-loading"))}</p></div></section>`;
  return mode() === "month" ? renderMonth() : renderWeek();
}

// --- moves ----------------------------------------------------------------------

// The moves through the saver; answers what Undo puts back.
function moveTasks(moves) {
  const planned = C.planMoves(moves, today());
  if (!planned.length) return planned;
  change(() => { for (const m of planned) tasks.patch(m.task, m.next); });
  for (const m of planned) saver.saveTaskBackend(m.task).catch(() => undefined);
  render();
  return planned;
}

function undoMoves(planned) {
  const back = planned.filter((m) => findTask(m.task.id) === m.task);
  change(() => { for (const m of back) tasks.patch(m.task, m.before); });
  for (const m of back) saver.saveTaskBackend(m.task).catch(() => undefined);
  render();
}

function rescheduleTask(task, day, minute) {
  const planned = moveTasks([{ task, day, minute }]);
  if (!planned.length) return false;
  const time = Number.isInteger(minute) ? timeText(minute) : null;
  const title = task.title;
  const id = day === today() ? (time ? "calendar-moved-today" : "calendar-moved-today-no-time") : time ? "calendar-moved" : "calendar-moved-no-time";
  OrvaneToast.showToast(t(id, { title, time: time || "", day: dayText(day, { weekday: "long", day: "numeric", month: "long" }) }),
    t("toast-undo"), () => undoMoves(planned));
  return true;
}

function passedTasks() {
  const now = new Date();
  const minute = now.getHours() * 60 + now.getMinutes();
  return state.tasks.filter((x) => x.status === "active" && C.calendarDayOf(x, today()) === today() &&
    C.minutesOf(x.scheduledTime) !== null && C.minutesOf(x.scheduledTime) + C.estimateOf(x) <= minute);
}

// --- handlers ---------------------------------------------------------------------

// A change of the calendar shown moves while a calendar is on screen, unless
// the user asks for reduced motion: the root carries the motion's name while
// the new period's animation runs (calendar.css). The View Transitions API
// is not used: in WebKitGTK the web view stays black after one.
const MOTION_MS = 400;
let motionTimer = null;
function show(changes, after, fromCell) {
  const before = { mode: mode(), anchor: state.calendarAnchor || "" };
  const onScreen = state.activeView === "calendar" && document.getElementById("calendar");
  const reduced = typeof window.matchMedia === "function" && window.matchMedia("(prefers-reduced-motion: reduce)").matches;
  change((s) => { s.searchQuery = ""; Object.assign(s, changes); }, after);
  const next = { mode: mode(), anchor: state.calendarAnchor || "", fromCell };
  const motion = onScreen && !reduced && state.activeView === "calendar" ? C.calendarMotion(before, next, firstDay(), today()) : null;
  const root = document.documentElement;
  if (motion) {
    // The same motion twice in a row starts again; only then is the page
    // laid out before the new period is drawn.
    if (root.dataset.calMotion === motion.name) {
      delete root.dataset.calMotion;
      void root.offsetWidth;
    }
    root.dataset.calMotion = motion.name;
    root.style.setProperty("--cal-origin", `${motion.x}% ${motion.y}%`);
    if (motionTimer !== null) clearTimeout(motionTimer);
    motionTimer = setTimeout(() => { motionTimer = null; if (root.dataset.calMotion === motion.name) delete root.dataset.calMotion; }, MOTION_MS);
  }
  render();
}
on.setActiveView = (view) => show({ activeView: view === "calendar" || view === "timeline" ? "calendar" : "list" });
on.showCalendar = (which) => show({ activeView: "calendar", calendarMode: which === "month" ? "month" : "week" });
on.shiftCalendar = function (step) {
  const n = Number(step) < 0 ? -1 : 1;
  show({ calendarAnchor: mode() === "month" ? C.shiftMonth(anchor(), n) : C.addDays(anchor(), 7 * n) });
};
on.calendarToday = () => show({ calendarAnchor: "" });
on.openCalendarWeek = (day) => { if (C.dayFromIso(day)) show({ activeView: "calendar", calendarMode: "week", calendarAnchor: day }, undefined, true); };
on.toggleCalendarTray = () => show({ calendarTrayOpen: !state.calendarTrayOpen });
on.replanToday = function () {
  const now = new Date();
  const minute = now.getHours() * 60 + now.getMinutes();
  const passed = passedTasks();
  if (!passed.length) return;
  const grid = document.getElementById("calendar");
  const end = (grid && Number(grid.dataset.lastHour) || CAL.LAST_HOUR) * 60;
  const gone = new Set(passed.map((x) => x.id));
  const occupied = state.tasks.filter((x) => x.status === "active" && !gone.has(x.id) && C.calendarDayOf(x, today()) === today() && C.minutesOf(x.scheduledTime) !== null)
    .map((x) => [C.minutesOf(x.scheduledTime), C.minutesOf(x.scheduledTime) + C.estimateOf(x)])
    .concat((state.calendar_blocks || []).filter((b) => C.minutesOf(b.start_time_local) !== null)
      .map((b) => [C.minutesOf(b.start_time_local), C.busyEnd(b, C.minutesOf(b.start_time_local))]));
  const slots = C.replanSlots(passed, occupied, minute, end);
  const planned = moveTasks(slots.map((s) => ({ task: s.task, day: today(), minute: s.minute })));
  const unfit = slots.filter((s) => s.minute === null).length;
  OrvaneToast.showToast(plain(t(unfit ? "calendar-replanned-unfit" : "calendar-replanned", { count: planned.length, unfit })),
    plain(t("toast-undo")), () => undoMoves(planned));
};
on.planOnDay = function (day, hour) {
  if (!C.dayFromIso(day) || day < today()) return;
  const hint = C.dayHint(day, Number.isInteger(hour) ? hour : undefined, today());
  const input = document.getElementById("add-bar-input");
  if (!input) return;
  input.value = C.withDayHint(input.value, hint, dayInAddBar);
  dayInAddBar = hint;
  input.focus();
  input.dispatchEvent(new Event("input", { bubbles: true }));
};

// --- dragging and Alt+arrow (listeners of the document, not of the markup) ----

let drag = null;

function columnAt(x) {
  const cols = Array.from(document.querySelectorAll("#calendar .cal-col"));
  if (!cols.length) return null;
  const rects = cols.map((c) => c.getBoundingClientRect());
  let i = rects.findIndex((r) => x >= r.left && x < r.right);
  if (i < 0) i = x < Math.min(...rects.map((r) => r.left)) ? rects.indexOf(rects.reduce((a, b) => (a.left < b.left ? a : b)))
    : rects.indexOf(rects.reduce((a, b) => (a.right > b.right ? a : b)));
  return { col: cols[i], rect: rects[i] };
}

function targetOf(event, grab) {
  const under = document.elementFromPoint(event.clientX, event.clientY);
  const noTime = under && under.closest && under.closest(".cal-notime");
  if (noTime) return { day: noTime.dataset.day, minute: null };
  const grid = document.getElementById("calendar");
  const at = columnAt(event.clientX);
  if (!at || !grid) return null;
  const hours = { first: Number(grid.dataset.firstHour), last: Number(grid.dataset.lastHour) };
  return { day: at.col.dataset.day, minute: C.snapMinute(event.clientY, at.rect.top, grab, hours), col: at.col, hours };
}

function drawGhost(target) {
  let ghost = document.getElementById("calendar-ghost");
  if (!target || target.minute === null || !target.col) { if (ghost) ghost.remove(); return; }
  if (!ghost) { ghost = document.createElement("div"); ghost.id = "calendar-ghost"; ghost.className = "cal-block cal-ghost"; }
  if (ghost.parentNode !== target.col) target.col.appendChild(ghost);
  const length = C.estimateOf(drag.task);
  ghost.style.top = `${(target.minute - target.hours.first * 60) * CAL.HOUR_PX / 60}px`;
  ghost.style.height = `${Math.max(CAL.MIN_BLOCK_PX, length * CAL.HOUR_PX / 60 - 2)}px`;
  ghost.classList.toggle("is-no-drop", target.day < today());
  ghost.textContent = spanText(target.minute, Math.min(CAL.DAY_END, target.minute + length));
}

function endDrag(drop, event) {
  const d = drag;
  drag = null;
  document.removeEventListener("mousemove", onMove, true);
  document.removeEventListener("mouseup", onUp, true);
  const ghost = document.getElementById("calendar-ghost");
  if (ghost) ghost.remove();
  if (!d || !d.started) return;
  swallowDragClick();
  if (d.el) d.el.classList.remove("is-dragging");
  if (!drop) return;
  const target = targetOf(event, d.grab);
  if (target && target.day >= today()) rescheduleTask(d.task, target.day, target.minute);
}

function onMove(event) {
  if (!drag) return;
  if (!drag.started) {
    if (Math.hypot(event.clientX - drag.x, event.clientY - drag.y) < CAL.DRAG_PX) return;
    drag.started = true;
    drag.el.classList.add("is-dragging");
  }
  event.preventDefault();
  drawGhost(targetOf(event, drag.grab));
}
function onUp(event) { endDrag(true, event); }

document.addEventListener("mousedown", (event) => {
  if (event.button !== 0 || drag) return;
  const el = event.target.closest && event.target.closest("#calendar .cal-task");
  if (!el || event.target.closest("input, .cal-check") || !document.querySelector("#calendar[data-mode=week]")) return;
  const task = findTask(el.dataset.taskId);
  if (!task || task.status !== "active") return;
  const block = el.classList.contains("cal-block");
  drag = { task, el, x: event.clientX, y: event.clientY, started: false, grab: block ? event.clientY - el.getBoundingClientRect().top : 0 };
  document.addEventListener("mousemove", onMove, true);
  document.addEventListener("mouseup", onUp, true);
});
document.addEventListener("dragstart", (event) => {
  if (event.target.closest && event.target.closest("#calendar .cal-week, #calendar-tray")) event.preventDefault();
});
document.addEventListener("keydown", (event) => {
  if (drag && event.key === "Escape") { event.preventDefault(); endDrag(false, event); return; }
  if (!event.altKey || event.ctrlKey || event.metaKey || !/^Arrow/.test(event.key)) return;
  const el = event.target;
  if (!el || !el.classList || !el.classList.contains("cal-task") || !el.closest("#calendar[data-mode=week]")) return;
  const task = findTask(el.dataset.taskId);
  if (!task || task.status !== "active") return;
  event.preventDefault();
  const next = C.keyMove(task, event.key, today(), rtl());
  if (!next) return;
  const days = C.weekDays(anchor(), firstDay());
  if (!days.includes(next.day)) change((s) => { s.calendarAnchor = next.day; });
  rescheduleTask(task, next.day, next.minute);
  OrvaneApp.afterDraw(() => {
    const again = document.querySelector(`#calendar .cal-task[data-task-id="${CSS.escape(task.id)}"]`);
    if (again) again.focus();
  });
}, true);

OrvaneActions.register(on);
OrvaneScreens.fill("calendar", renderCalendarView);

export const OrvaneCalendar = Object.freeze({ renderCalendarView, moveTasks, undoMoves, rescheduleTask, clearDayHint: () => { dayInAddBar = null; } });
