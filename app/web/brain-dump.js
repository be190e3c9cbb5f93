// Reading a brain-dump plan and what goes back with it: the answers and
// kept spellings of each line, the lines a replan sends, what each line is
// saved with, and the page task that stands in for a line the program could
// not save. Plain functions of their arguments.
const HORIZONS = ["today", "upcoming", "later", "someday", "inbox"];
const DEFAULT_MINUTES = 25;

function isPlan(answer) { return Boolean(answer) && Array.isArray(answer.tasks); }

// Every line of the plan has the text it came from: a replan needs them all.
function canReplan(plan) { return isPlan(plan) && plan.tasks.every((x) => typeof x.source_text === "string" && x.source_text); }

// A line's answers with `field` set to `value`; an earlier answer of the field goes.
function withAnswer(picks, index, field, value) {
  const out = Object.assign({}, picks);
  out[index] = (picks[index] || []).filter((p) => p.field !== field).concat([{ field: String(field), value: String(value) }]);
  return out;
}

function withKept(kept, index, word) {
  const had = kept[index] || [];
  if (had.includes(word)) return kept;
  return Object.assign({}, kept, { [index]: had.concat([String(word)]) });
}

const dismissedOf = (kept, i) => (kept[i] || []).map((value) => ({ field: "spelling", value }));

function replanLines(plan, picks, kept) {
  return plan.tasks.map((x, i) => ({ text: x.source_text, overrides: { set: (picks[i] || []).slice(), dismissed: dismissedOf(kept, i) } }));
}

const horizonOf = (x) => {
  const h = String((x && x.target_horizon) || "").trim().toLowerCase();
  return h || "later";
};

const energyOf = (x) => String((x && x.energy_weight) || "").trim().toLowerCase().replace(/\s+/g, "_");

// What the plan shows for a line beyond its text: the save keeps it, as
// the text alone would be read again without the plan's estimate or energy.
function shownFields(x) {
  const out = [];
  if (typeof x.title === "string" && x.title.trim()) out.push({ field: "title", value: x.title.trim() });
  if (typeof x.do_date === "string" && /^\d{4}-\d{2}-\d{2}$/.test(x.do_date)) out.push({ field: "do_date", value: x.do_date });
  if (typeof x.scheduled_time === "string" && x.scheduled_time) out.push({ field: "scheduled_time", value: x.scheduled_time });
  if (energyOf(x)) out.push({ field: "emotional_weight", value: energyOf(x) });
  if (Number.isFinite(x.estimated_minutes) && x.estimated_minutes > 0) out.push({ field: "estimate_minutes", value: String(Math.round(x.estimated_minutes)) });
  if (typeof x.suggested_list === "string" && x.suggested_list.trim()) out.push({ field: "list", value: x.suggested_list.trim() });
  return out;
}

// What `create_task_from_capture` gets for line `i`, or null for a line with
// no source text: the plan's fields, then the user's answers, then the horizon.
function captureArgs(plan, picks, kept, i, view) {
  const x = plan.tasks[i];
  if (!x || typeof x.source_text !== "string" || !x.source_text) return null;
  const answered = (picks[i] || []).filter((p) => p.field !== "horizon");
  const set = shownFields(x).filter((f) => !answered.some((p) => p.field === f.field))
    .concat(answered, [{ field: "horizon", value: horizonOf(x) }]);
  return { rawText: x.source_text, ignoredSpans: [], view, quiet: true, overrides: { set, dismissed: dismissedOf(kept, i) } };
}

// The plan's own fields for a line saved by the page, in the program's task shape.
function plainTask(x, lists, openList) {
  const wanted = String((x && x.suggested_list) || "").trim().toLowerCase();
  const list = (wanted && lists.find((l) => String(l.name).toLowerCase() === wanted)) || openList || null;
  const energy = energyOf(x) || "medium_energy";
  const minutes = Number.isFinite(x && x.estimated_minutes) && x.estimated_minutes > 0 ? x.estimated_minutes : DEFAULT_MINUTES;
  return {
    title: String((x && x.title) || (x && x.source_text) || ""), horizon: HORIZONS.includes(horizonOf(x)) ? horizonOf(x) : "later",
    estimated_minutes: minutes, emotional_weight: energy, scheduled_time: (x && x.scheduled_time) || null,
    do_date: (x && x.do_date) || null, due_date: (x && x.due_date) || null, list,
  };
}

// The badge of a line: a known horizon's own name, else the word capitalised.
function horizonBadge(x) {
  const h = horizonOf(x);
  return HORIZONS.includes(h) ? { known: h } : { word: h.charAt(0).toUpperCase() + h.slice(1) };
}

export const OrvaneBrainDump = Object.freeze({
  isPlan, canReplan, withAnswer, withKept, replanLines, captureArgs, plainTask, horizonBadge, horizonOf, DEFAULT_MINUTES,
});
