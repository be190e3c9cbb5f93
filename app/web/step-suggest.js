// Reading a step suggestion: the steps and the kind of task an answer of
// `ai_breakdown_task` read, the user's own steps a task already holds (its
// notes' list, an earlier task's steps), the cleaning of a model's markup,
// and the steps a choice saves. Plain functions of their arguments.
const KIND_SOURCES = new Set(["picked", "learned", "small", "matched", "fallback"]);

const DROPPED_TAGS = new Set(["a", "abbr", "b", "big", "blockquote", "br", "button", "code", "del", "div", "em",
  "embed", "font", "form", "h1", "h2", "h3", "h4", "h5", "h6", "hr", "i", "iframe", "img", "input", "ins", "kbd",
  "li", "link", "mark", "meta", "object", "ol", "p", "pre", "q", "s", "script", "small", "span", "strike",
  "strong", "style", "sub", "sup", "svg", "table", "tbody", "td", "textarea", "th", "thead", "tr", "tt", "u", "ul",
  "video"]);
const TAG = /<\/?([A-Za-z][A-Za-z0-9]*)(?![\w])[^<>]*>/g;

const STOP_WORDS = new Set(["a", "an", "the", "to", "for", "and", "of", "my", "your", "with", "on", "in", "at",
  "about", "up", "this", "that"]);
const PAST_SHARE = 0.6;
const NOTE_LINES = 200;
const NOTE_STEPS = 20;
const NOTE_OFFER = 2;

const PROVIDERS = { openai: "OpenAI", anthropic: "Anthropic", gemini: "Google Gemini" };

// --- an answer ---------------------------------------------------------------------

function readSteps(answer) {
  if (!answer || !Array.isArray(answer.steps)) return null;
  return answer.steps.map((s) => ({
    id: s && s.id !== undefined && s.id !== null ? String(s.id) : null,
    text: String((s && s.title) || ""),
    estimatedMinutes: Number.isFinite(s && s.estimated_minutes) ? s.estimated_minutes : 0,
    isFirstStep: Boolean(s && s.is_startable_two_minute_step),
    tips: s && typeof s.tips === "string" && s.tips.trim() ? s.tips : null,
  }));
}

function sourceOf(answer) {
  const provider = String((answer && answer.provider_used) || "heuristic");
  if (provider !== "heuristic") return "model";
  return answer && answer.fallback_notice ? "fallback" : "templates";
}

// `asked` is the kind the request named, if any.
function readReading(answer, asked) {
  const a = answer || {};
  const recipeId = typeof a.recipe_id === "string" && a.recipe_id ? a.recipe_id : null;
  let kindSource;
  if (KIND_SOURCES.has(a.kind_source)) kindSource = a.kind_source;
  else if (asked && recipeId === asked) kindSource = "picked";
  else kindSource = a.matched === false ? "fallback" : "matched";
  const seen = new Set();
  const candidates = [];
  for (const c of Array.isArray(a.candidates) ? a.candidates : []) {
    if (!c || typeof c.id !== "string" || !c.id || seen.has(c.id)) continue;
    seen.add(c.id);
    candidates.push({ id: c.id, label: typeof c.label === "string" && c.label ? c.label : c.id });
  }
  return {
    recipeId, kindSource,
    matched: kindSource !== "fallback" && a.matched !== false,
    learnedWord: kindSource === "learned" && typeof a.learned_word === "string" ? a.learned_word : null,
    titleRecipeId: typeof a.title_recipe_id === "string" ? a.title_recipe_id : null,
    candidates,
  };
}

// The kind picker's two groups: the likely kinds the list knows (the
// generic one last), then every other kind by its label.
function kindGroups(reading, kinds, collate) {
  const known = new Map((kinds || []).map((k) => [k.id, k]));
  const likely = [];
  for (const c of (reading && reading.candidates) || []) {
    if (c.id !== "generic" && known.has(c.id)) likely.push(known.get(c.id));
  }
  if (known.has("generic")) likely.push(known.get("generic"));
  const taken = new Set(likely.map((k) => k.id));
  const compare = collate || ((x, y) => (x < y ? -1 : x > y ? 1 : 0));
  const all = (kinds || []).filter((k) => !taken.has(k.id)).sort((x, y) => compare(x.label, y.label));
  return { likely, all };
}

// --- where an answer came from --------------------------------------------------------

// "openai:gpt-6-luna" is OpenAI with the model gpt-6-luna.
function providerLabel(label) {
  const text = String(label || "");
  const colon = text.indexOf(":");
  const id = (colon < 0 ? text : text.slice(0, colon)).trim().toLowerCase();
  const model = colon < 0 ? null : text.slice(colon + 1).trim() || null;
  return { id, name: PROVIDERS[id] || null, local: id === "ollama" || id === "local", model };
}

const FALLBACK_PREFIX = /^AI (parsing|connection) fallback:\s*/i;

// A fallback notice read for the warning bar; null when there is none.
function fallbackOf(notice, cut) {
  if (!notice) return null;
  const text = String(notice);
  const parsing = /^AI parsing fallback:/i.test(text);
  const detail = text.replace(FALLBACK_PREFIX, "");
  return { reason: parsing ? "unusable" : "no-answer", detail: cut ? cut(detail, 141) : detail.slice(0, 141) };
}

// What went wrong with a model, read from the back end's text, so that the
// page says it in the user's language and never shows a transport chain.
const FAILURES = [
  ["key-missing", /API key is required|Add your API key/i],
  ["key-refused", /HTTP 40[13]\b/],
  ["busy", /HTTP 429\b/],
  ["model-missing", /HTTP 404\b|has no model|\(not found\)/i],
  ["server", /HTTP 5\d\d\b/],
  ["timed-out", /timed out/i],
  ["unreachable", /could not connect|couldn.t reach|initiali[sz]e HTTP client|request failed/i],
  ["unusable", /Invalid JSON|unreadable reply|larger than/i],
];

function failureKind(text) {
  const said = String(text || "");
  const hit = FAILURES.find(([, pattern]) => pattern.test(said));
  return hit ? hit[0] : "other";
}

// --- the user's own steps ---------------------------------------------------------------

const MARKER = /^\s*(?:[-*]\s+|•\s*|\[[ xX]\]\s*|\d{1,3}[.)]\s+)/;
const SENTENCE_INSIDE = /[.!?…]\s+\S/;

function noteSteps(task) {
  if (!task || task.is_locked || task.redacted) return [];
  const lines = String(task.notes || "").split(/\r\n|\r|\n/).slice(0, NOTE_LINES);
  const marked = [];
  const plain = [];
  for (const line of lines) {
    let text = line;
    let marks = 0;
    while (marks < 2 && MARKER.test(text)) { text = text.replace(MARKER, ""); marks += 1; }
    text = text.trim();
    if (marks) { if (text) marked.push(text); continue; }
    const chars = Array.from(text).length;
    if (chars >= 3 && chars <= 80 && !SENTENCE_INSIDE.test(text) && !/[:：]$/.test(text)) plain.push(text);
  }
  const found = (marked.length ? marked : plain).slice(0, NOTE_STEPS);
  return found.length >= NOTE_OFFER ? found : [];
}

function titleWords(title) {
  const words = String(title || "").toLowerCase().match(/[a-z0-9]+/g) || [];
  return new Set(words.filter((w) => !STOP_WORDS.has(w)));
}

// The first other unlocked task with steps whose title is close enough.
function findPastSteps(task, tasks) {
  if (!task || task.is_locked) return null;
  const mine = titleWords(task.title);
  if (!mine.size) return null;
  for (const other of tasks || []) {
    if (!other || other.id === task.id || other.is_locked || !(other.subtasks || []).length) continue;
    const theirs = titleWords(other.title);
    const all = new Set([...mine, ...theirs]);
    let shared = 0;
    for (const w of mine) if (theirs.has(w)) shared += 1;
    if (all.size && shared / all.size >= PAST_SHARE) return other;
  }
  return null;
}

// --- what is saved -------------------------------------------------------------------

function cleanModelStep(text) {
  return String(text || "").replace(TAG, (whole, name) => (DROPPED_TAGS.has(name.toLowerCase()) ? "" : whole))
    .replace(/\s{2,}/g, " ").trim();
}

const keyOf = (text) => String(text || "").trim().toLowerCase();

// The task's new steps for "add" or "replace" and the kind to teach, if any.
// `modal` is the dialog's record; `newId` makes a step id.
function applySteps(task, modal, mode, newId) {
  const existing = (task && task.subtasks) || [];
  const kept = (mode === "replace" ? existing.filter((s) => s.completed) : existing).map((s) => Object.assign({}, s));
  const taken = new Set(kept.map((s) => keyOf(s.title)));
  const unchecked = new Set(modal.unchecked || []);
  const own = modal.source === "notes" || modal.source === "past";
  const fromModel = modal.source === "model";
  const reading = modal.reading || null;
  const tag = fromModel ? modal.providerUsed || null : reading && reading.recipeId ? "recipe:" + reading.recipeId : null;
  const added = [];
  (modal.steps || []).forEach((step, i) => {
    if (unchecked.has(i) || taken.has(keyOf(step.text))) return;
    const title = fromModel ? cleanModelStep(step.text) : String(step.text || "").trim();
    if (!title) return;
    taken.add(keyOf(title));
    const out = { id: newId(), title, completed: false };
    if (!own && tag) out.source = { spiciness: modal.spiciness, model_tag: tag };
    added.push(out);
  });
  let stepKind = null;
  if (added.length && !own && reading && reading.recipeId && (reading.kindSource === "picked" || reading.kindSource === "learned")) {
    const shown = modal.shown || null;
    stepKind = { chosen: reading.recipeId, shown: shown ? shown.recipeId : null, shown_source: shown ? shown.kindSource : null };
  }
  return { subtasks: kept.concat(added), added: added.length, stepKind };
}

export const OrvaneStepSuggest = Object.freeze({
  readSteps, sourceOf, readReading, kindGroups, providerLabel, fallbackOf, failureKind, noteSteps, titleWords, findPastSteps,
  cleanModelStep, applySteps,
});
