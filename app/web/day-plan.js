// The rules behind the day's planning screens: the morning plan's Top 3
// draft, the pin limit, where closing the day moves each task, and what a
// trim proposal changes on a task. Plain functions of their arguments: a
// task is the page's record, `today` an ISO day.
import { OrvaneRules as R } from "./rules.js";

const MAX_PINS = 3;

const active = (x) => x && x.status === "active";
const onToday = (x, today) => active(x) && R.horizonOf(x, today) === "today";

// The pinned tasks not dropped, then the picked ones on today's plan.
function morningTopThree(tasks, picks, today) {
  const drop = new Set((picks && picks.drop) || []);
  const add = (picks && picks.add) || [];
  const pinned = tasks.filter((x) => active(x) && x.is_pinned && !drop.has(x.id));
  const added = add.map((id) => tasks.find((x) => x.id === id)).filter((x) => x && !x.is_pinned && onToday(x, today));
  return pinned.concat(added);
}

// What pressing a task's pick button does to the draft: `swap` when the
// Top 3 is full and the task is not in it.
function togglePick(tasks, picks, id, today) {
  const task = tasks.find((x) => x.id === id);
  const p = { add: ((picks && picks.add) || []).slice(), drop: ((picks && picks.drop) || []).slice() };
  if (!task) return { picks: p, swap: false };
  const top = morningTopThree(tasks, p, today);
  const inTop = top.some((x) => x.id === id);
  if (!inTop && top.length >= MAX_PINS) return { picks: p, swap: true };
  if (task.is_pinned) {
    if (inTop) p.drop.push(id); else p.drop = p.drop.filter((x) => x !== id);
  } else if (inTop) p.add = p.add.filter((x) => x !== id);
  else p.add.push(id);
  return { picks: p, swap: false };
}

// The draft after the swap dialog's answer: `out` leaves the Top 3, `id` comes in.
function swapPick(tasks, picks, out, id) {
  const p = { add: picks.add.filter((x) => x !== out), drop: picks.drop.slice() };
  const leaving = tasks.find((x) => x.id === out);
  if (leaving && leaving.is_pinned && !p.drop.includes(out)) p.drop.push(out);
  const coming = tasks.find((x) => x.id === id);
  if (coming && coming.is_pinned) p.drop = p.drop.filter((x) => x !== id);
  else if (!p.add.includes(id)) p.add.push(id);
  return p;
}

// Pinning a fourth task asks which pin it replaces.
function pinNeedsSwap(tasks, id) {
  const task = tasks.find((x) => x.id === id);
  if (!task || task.is_pinned) return false;
  return tasks.filter((x) => active(x) && x.is_pinned && x.id !== id).length >= MAX_PINS;
}

// A day still ahead stays, else today.
const todayOrAhead = (day, today) => (day && day > today ? day : today);

// Start my day: every changed task with its new fields.
function morningChanges(tasks, picks, today) {
  const top = morningTopThree(tasks, picks, today);
  const chosen = new Set(top.map((x) => x.id));
  const out = [];
  for (const id of (picks && picks.drop) || []) {
    const x = tasks.find((y) => y.id === id);
    if (x && active(x) && x.is_pinned && !chosen.has(id)) out.push({ task: x, patch: { is_pinned: false } });
  }
  for (const x of top) {
    if (!onToday(x, today)) continue;
    const patch = { is_pinned: true, horizon: "today", do_date: todayOrAhead(x.do_date, today), isCarriedOver: false };
    if (Object.keys(patch).some((k) => x[k] !== patch[k])) out.push({ task: x, patch });
  }
  return out;
}

// Close the day: today's tasks move to Upcoming, a day still ahead kept, else tomorrow.
function eveningChanges(tasks, today) {
  const tomorrow = R.addDays(today, 1);
  return tasks.filter((x) => onToday(x, today)).map((x) => ({
    task: x, patch: { horizon: "upcoming", do_date: x.do_date && x.do_date > today ? x.do_date : tomorrow, isCarriedOver: false },
  }));
}

// What one trim suggestion changes: fields, or a first step; null for nothing.
function trimChange(task, suggestion, today, kickoff) {
  const tomorrow = R.addDays(today, 1);
  switch (suggestion && suggestion.action) {
    case "move_to_tomorrow": return { patch: { horizon: "upcoming", do_date: tomorrow, isCarriedOver: false } };
    case "move_to_later": return { patch: { horizon: "later", do_date: null, isCarriedOver: false } };
    case "break_down": {
      if (task.redacted || (task.subtasks || []).some((s) => !s.completed && s.title === kickoff)) return null;
      return { firstStep: kickoff };
    }
    default: return null;
  }
}

export const OrvaneDayPlan = Object.freeze({
  MAX_PINS, morningTopThree, togglePick, swapPick, pinNeedsSwap, morningChanges, eveningChanges, trimChange,
});
