// The capture preview shared by the Add bar and the quick-add window: a
// controller per capture box (60 ms typing pause, only the latest answer
// lands, dismissed chips follow their words) and the chips drawn from the
// program's parse. `OrvaneCapture`; runs on the page's one script thread.
import { OrvaneActions } from "./actions.js";
import { OrvaneBridge } from "./bridge.js";
import { Fmt } from "./fmt.js";
import { I18n } from "./i18n.js";
import { OrvaneRepeatWords } from "./repeat-words.js";
import { OrvaneRules } from "./rules.js";
import { OrvaneShared, esc } from "./shared.js";

const TYPING_MS = 60;
const tr = (id, args, english) => (I18n && I18n.has(id) ? I18n.t(id, args) : english || id);

function problemKey(err) {
  const B = OrvaneBridge;
  if (B && B.isDbLocked(err)) return "ORVANE_LOCKED";
  if (B && B.isUiLocked(err)) return "ORVANE_UI_LOCKED";
  return null;
}

function createController(options) {
  const o = options || {};
  let raw = "";
  let draft = null;
  let problem = null;
  let ignored = [];
  let overrides = { set: [], dismissed: [] };
  // The offered guesses the user picked, as they were offered: the answer
  // leaves a chosen guess out, and its chip still has to say what it is.
  let chosen = [];
  let request = 0;
  let timer = null;

  const changed = () => { if (o.onChange) o.onChange(draft, problem); };
  const stop = () => { if (timer !== null) { clearTimeout(timer); timer = null; } };

  function followSpans(text) {
    ignored = ignored
      .map((s) => {
        if (text.slice(s.start, s.end) === s.text) return s;
        let best = -1;
        for (let at = text.indexOf(s.text); at >= 0; at = text.indexOf(s.text, at + 1)) {
          if (best < 0 || Math.abs(at - s.start) < Math.abs(best - s.start)) best = at;
        }
        return best < 0 ? null : { start: best, end: best + s.text.length, text: s.text };
      })
      .filter(Boolean);
  }

  function input(text) {
    stop();
    const next = String(text);
    if (!next.trim()) {
      raw = next;
      ignored = [];
      overrides = { set: [], dismissed: [] };
      chosen = [];
      request += 1;
      draft = null;
      problem = null;
      changed();
      return;
    }
    followSpans(next);
    raw = next;
    timer = setTimeout(() => { timer = null; refresh(); }, TYPING_MS);
  }

  function args() {
    return {
      rawText: raw,
      ignoredSpans: ignored.map((s) => [s.start, s.end]),
      view: typeof o.view === "function" ? o.view() : o.view || null,
      overrides: { set: overrides.set.slice(), dismissed: overrides.dismissed.slice() },
    };
  }

  function refresh() {
    stop();
    const mine = ++request;
    if (!raw.trim()) { draft = null; problem = null; changed(); return Promise.resolve(null); }
    const text = raw;
    return o.invoke("parse_capture", args()).then(
      (answer) => {
        if (mine !== request) return null;
        draft = answer && typeof answer === "object" ? Object.assign({ raw: text }, answer, { chosen: chosen.slice() }) : null;
        problem = null;
        changed();
        return draft;
      },
      (err) => {
        if (mine !== request) return null;
        draft = null;
        problem = problemKey(err);
        changed();
        return null;
      },
    );
  }

  function take() {
    stop();
    const a = args();
    const fresh = draft && String(draft.raw || "").trim() === raw.trim();
    a.referenceNow = fresh && draft.reference_now ? draft.reference_now : null;
    const kept = { raw, draft, ignored: ignored.slice(), overrides: JSON.parse(JSON.stringify(overrides)), chosen: chosen.slice() };
    const taken = { args: a, draft, kept };
    raw = "";
    draft = null;
    problem = null;
    ignored = [];
    overrides = { set: [], dismissed: [] };
    chosen = [];
    request += 1;
    changed();
    return taken;
  }

  function restore(taken, boxText) {
    const k = taken.kept;
    ignored = k.ignored.slice();
    overrides = JSON.parse(JSON.stringify(k.overrides));
    chosen = (k.chosen || []).slice();
    raw = k.raw;
    draft = k.draft;
    if (boxText !== undefined && boxText !== k.raw) input(boxText);
    else changed();
  }

  function tokenSpans(indexes) {
    const tokens = (draft && draft.tokens) || [];
    return [].concat(indexes).map((i) => tokens[i]).filter(Boolean).map((tok) => ({
      start: tok.span.u16_start, end: tok.span.u16_end, text: raw.slice(tok.span.u16_start, tok.span.u16_end),
    }));
  }

  function dismissChip(...indexes) {
    ignored = ignored.concat(tokenSpans([].concat(...indexes)));
    return refresh();
  }

  function dismissGuess(index) {
    const a = draft && draft.applied && draft.applied[index];
    if (a) overrides.dismissed.push({ field: a.field, value: a.value });
    return refresh();
  }

  // A null value takes the choice of that field back.
  function choose(field, value) {
    const offered = ((draft && draft.suggestions) || []).find((s) => s.field === field && s.value === value);
    overrides.set = overrides.set.filter((s) => s.field !== field);
    chosen = chosen.filter((s) => s.field !== field);
    if (value !== null && value !== undefined) {
      overrides.set.push({ field, value: String(value) });
      if (offered) chosen.push(offered);
    }
    return refresh();
  }

  function keydown(e) {
    if (e.key !== "Backspace" || !draft || draft.raw !== raw) return;
    const box = e.target;
    if (!box || box.selectionStart !== box.selectionEnd) return;
    if (OrvaneShared.isComposingKey(e)) return;
    const at = box.selectionStart;
    const i = (draft.tokens || []).findIndex((tok) => tok.span && tok.span.u16_end === at);
    if (i < 0) return;
    e.preventDefault();
    dismissChip([i]);
  }

  const controller = {
    get state() { return { raw, draft, problem, ignored: ignored.slice(), overrides }; },
    args, refresh, input, take, restore, dismissChip, dismissGuess, choose, keydown,
  };
  return controller;
}

// --- drawing ----------------------------------------------------------------

// A day as the chips name it: "Today", "Tomorrow", else its date. Inside a
// sentence ({ inSentence: true }) the two words are written as words are
// mid-sentence in each of the page's languages, lower-case.
function friendlyDate(day, options) {
  const R = OrvaneRules;
  if (relativeDay(day)) {
    const text = day === R.isoDay(new Date()) ? tr("capture-label-today", null, "Today") : tr("capture-label-tomorrow", null, "Tomorrow");
    return options && options.inSentence ? Fmt.decapitalize(text) : text;
  }
  const d = R.dayDate(day);
  if (!d) return String(day);
  const sameYear = d.getFullYear() === new Date().getFullYear();
  return Fmt.date(d, sameYear ? { weekday: "short", day: "numeric", month: "short" }
    : { weekday: "short", day: "numeric", month: "short", year: "numeric" });
}

// A day named inside a phrase ("Due tomorrow", "Saved to tomorrow"): the
// one way every chip, tag and note writes it there.
function dateInPhrase(day) {
  return friendlyDate(day, { inSentence: true });
}

// The program writes times as "HH:MM:SS"; a chip shows the minute.
function friendlyTime(text) {
  const m = /^(\d{1,2}):(\d{2})(?::\d{2}(?:\.\d+)?)?$/.exec(String(text || ""));
  if (!m) return String(text || "");
  const d = new Date(2000, 0, 1, Number(m[1]), Number(m[2]));
  return Fmt.time(d);
}

function friendlyMinutes(minutes) {
  return Fmt.duration(Number(minutes) || 0);
}

function energyLevel(id) {
  return OrvaneShared.energyLevels.find((l) => l.id === id) || null;
}

function energyLabel(id) {
  const level = energyLevel(id);
  return level ? level.label : String(id || "");
}

// What a filled-in value's chip shows before its label.
const FIELD_ICONS = Object.freeze({ list: "list", emotional_weight: "bolt", estimate_minutes: "clock", horizon: "calendar",
  reminder_at: "bell", spelling: "pencil" });

const WEEKDAYS = ["monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"];

// The parser names weekdays in English or numbers them from 1 (Monday).
function weekdayName(value) {
  const n = typeof value === "number" ? value : WEEKDAYS.indexOf(String(value || "").toLowerCase()) + 1;
  return n >= 1 && n <= 7 ? Fmt.weekday(new Date(2024, 0, n), "long") : String(value || "");
}

function dayText(day, long) {
  const d = OrvaneRules.dayDate(day);
  if (!d) return String(day || "");
  return Fmt.date(d, long ? { weekday: "long", day: "numeric", month: "long", year: "numeric" } : { day: "numeric", month: "short" });
}

// "7" or "7:30" on a 12-hour clock, where the question is which half of the
// day; the full time on a 24-hour clock.
function askedTime(text) {
  const m = /^(\d{1,2}):(\d{2})/.exec(String(text || ""));
  if (!m || (I18n && I18n.hourCycle) === "h23") return friendlyTime(text);
  return m[2] === "00" ? String(Number(m[1])) : `${Number(m[1])}:${m[2]}`;
}

// A note's arguments as its message shows them: names, days and times in
// the user's words.
function noteArgs(a) {
  const out = Object.assign({}, a);
  if (a.weight !== undefined) out.weight = energyLabel(a.weight);
  if (a.horizon !== undefined) out.horizon = tr("horizon-" + a.horizon, null, String(a.horizon));
  if (a.weekday !== undefined) out.weekday = weekdayName(a.weekday);
  if (a.date !== undefined) out.date = dayText(a.date, false);
  if (a.time !== undefined) out.time = friendlyTime(a.time);
  return out;
}

// What each parser note says. A value the parser read is drawn as the page
// draws that value; any other note is a message, read with the note's
// arguments in the user's words unless it names its own (`args`), and
// reshaped by `then`. A code not here shows the parser's English.
const NOTES = Object.freeze({
  text: { value: (a, english) => String(a.text ?? english ?? "") },
  weight: { value: (a) => energyLabel(a.weight) },
  minutes: { value: (a) => friendlyMinutes(a.minutes) },
  horizon: { value: (a) => tr("horizon-" + a.horizon, null, String(a.horizon)) },
  date: { value: (a) => dayText(a.date, true) },
  time: { value: (a) => friendlyTime(a.time) },
  tomorrow: { id: "capture-label-tomorrow" },
  remind_at: { id: "capture-label-remind-at" },
  spelled: { id: "capture-label-spelled" },
  // Why a value was filled in.
  learned_habit: { id: "capture-reason-learned-habit", args: (a) => Object.assign(noteArgs(a), { value: msgText(a.value, "") }) },
  word_suggests_weight: { id: "capture-reason-word-suggests-weight" },
  mentions_list: { id: "capture-reason-mentions-list" },
  list_matched: { id: "capture-reason-list-matched" },
  in_list: { id: "capture-reason-in-list" },
  in_horizon: { id: "capture-reason-in-horizon" },
  typical_for_weight: { id: "capture-reason-typical-for-weight" },
  reminds_at_time: { id: "capture-reason-reminds-at-time" },
  spelling_fixed: { id: "capture-reason-spelling-fixed" },
  // What the parser asks, and the answers it offers.
  ask_which_date: { id: "capture-ask-which-date" },
  ask_today_or_next_week: { id: "capture-ask-today-or-next-week" },
  ask_am_pm: { id: "capture-ask-am-pm", args: (a) => ({ time: askedTime(a.time) }) },
  ask_horizon: { id: "capture-ask-horizon" },
  ask_which_do_date: { id: "capture-ask-which-do-date" },
  ask_which_deadline: { id: "capture-ask-which-deadline" },
  ask_passed_today: { id: "capture-ask-passed-today" },
  ask_when_remind: { id: "capture-ask-when-remind" },
  today_on: { id: "capture-option-today-on" },
  next_weekday: { id: "capture-option-next-weekday", then: (text) => Fmt.capitalize(text) },
  tomorrow_on: { id: "capture-option-tomorrow-on" },
  today_past: { id: "capture-option-today-past" },
  in_an_hour: { id: "capture-option-in-an-hour" },
  this_evening: { id: "capture-option-this-evening" },
  tomorrow_at: { id: "capture-option-tomorrow-at" },
  // What a spoken correction did.
  voice_cancelled: { id: "capture-voice-cancelled" },
  voice_cancel_marker: { id: "capture-voice-cancel-marker" },
  voice_replaced_time: { id: "capture-voice-replaced-time" },
  voice_set_time: { id: "capture-voice-set-time" },
  voice_replaced: { id: "capture-voice-replaced" },
  voice_applied: { id: "capture-voice-applied" },
});

// A parser note's text in the page's language.
function msgText(code, english) {
  const c = code && typeof code === "object" ? code : {};
  const a = c.args || {};
  const note = typeof c.code === "string" && Object.prototype.hasOwnProperty.call(NOTES, c.code) ? NOTES[c.code] : null;
  if (!note) return String(english || "");
  if (note.value) return note.value(a, english);
  const text = tr(note.id, (note.args || noteArgs)(a), english);
  return note.then ? note.then(text) : text;
}

// "America/Los_Angeles" is shown as "Los Angeles".
const zoneCity = (zone) => zone.split("/").pop().replace(/_/g, " ");

// A chip's text and tone; the tone is null for the usual look.
function chipOf(tok, draft) {
  const k = tok.kind || {};
  const v = k.value || {};
  switch (k.type) {
    case "date": {
      // A deadline's day stands inside "Due …"; a do-date's stands alone.
      const due = v.role === "due_date";
      const day = v.date ? (due ? dateInPhrase(v.date) : friendlyDate(v.date)) : "";
      const zone = v.time && day && draft && typeof draft.time_zone === "string" && draft.time_zone ? zoneCity(draft.time_zone) : "";
      const label = !v.time ? day : !day ? friendlyTime(v.time)
        : zone ? tr("capture-chip-date-time-zone", { date: day, time: friendlyTime(v.time), zone }, day + ", " + friendlyTime(v.time) + " (" + zone + ")")
          : tr("capture-chip-date-time", { date: day, time: friendlyTime(v.time) }, day + ", " + friendlyTime(v.time));
      return due ? { label: tr("capture-chip-due", { date: label }, "Due " + label), icon: "alarm" } : { label };
    }
    case "tag": return { label: "#" + (typeof v === "string" ? v : v.name || "") };
    case "list": {
      const name = typeof v === "string" ? v : v.name || "";
      const list = draft && draft.list;
      if (list && list.kind === "new") return { label: tr("capture-chip-new-list", { name: list.name || name }, "New list: " + name), tone: "info" };
      if (list && list.kind === "deferred") return { label: "@" + name };
      return { label: list && list.name ? list.name : name };
    }
    case "estimate": return { label: friendlyMinutes(v) };
    case "energy": {
      const level = energyLevel(v);
      return level ? { label: level.label, icon: level.iconName, tone: level.tone } : { label: energyLabel(v) };
    }
    case "horizon": return { label: tr("horizon-" + (typeof v === "string" ? v : v.horizon), null, String(v)) };
    case "recurrence": return { label: recurrenceText(v) || tr("capture-chip-repeats", null, "Repeats") };
    case "reminder": return { label: v.type === "before" ? tr("capture-chip-remind-before", { duration: friendlyMinutes(v.minutes) }, "Remind " + friendlyMinutes(v.minutes) + " before")
      : tr("capture-chip-remind-me", null, "Remind me") };
    case "alarm": return { label: tr("capture-chip-alarm", null, "Alarm"), tone: "error" };
    case "literal": return { label: tr("capture-chip-later", null, "Later") };
    default: return { label: typeof v === "string" ? v : "" };
  }
}

const recurrenceText = (rule) => OrvaneRepeatWords.recurrenceText(rule);

// A draft's place: horizon, the day in Upcoming, the list.
// Whether a day is one that friendlyDate names by a word.
function relativeDay(day) {
  const R = OrvaneRules;
  const today = R.isoDay(new Date());
  return day === today || day === R.addDays(today, 1);
}

// Where a task goes, as a sentence names it, and what that place names
// first ("date", "relative", "horizon" or "list"), so that the messages can
// give each its own words before it.
function placementLabel(horizon, doDate, listName) {
  const parts = [];
  if (horizon) parts.push(horizon === "upcoming" && doDate ? dateInPhrase(doDate) : tr("horizon-" + horizon, null, horizon));
  if (listName) parts.push(listName);
  return parts.join(" · ");
}

function placementKind(horizon, doDate) {
  if (!horizon) return "list";
  if (horizon !== "upcoming" || !doDate) return "horizon";
  return relativeDay(doDate) ? "relative" : "date";
}

function dismissButton(call) {
  return `<button type="button" class="capture-chip-x" data-on-mousedown="event.preventDefault()" ` +
    `data-on-click="${esc(call)}" aria-label="${esc(tr("capture-chip-dismiss", null, "Remove"))}">×</button>`;
}

function chipHtml(chip, kind, extra, call) {
  // The drawings are the page's own markup, never the user's text.
  const icons = window.OrvaneIcons || {};
  const icon = chip.icon && Object.prototype.hasOwnProperty.call(icons, chip.icon) ? icons[chip.icon] : "";
  return `<span class="capture-chip${chip.tone ? " capture-chip-" + esc(chip.tone) : ""}${extra}" data-kind="${esc(kind)}"` +
    `${chip.title ? ` title="${esc(chip.title)}"` : ""}>${icon}${esc(chip.label)}${dismissButton(call)}</span>`;
}

// A handler's text argument, quoted for the page's handler language.
function quoted(text) {
  return "'" + String(text).replace(/\\/g, "\\\\").replace(/'/g, "\\'") + "'";
}

function chooseCall(ns, field, value) {
  return `${ns}.choose(${quoted(field)}, ${value === null ? "null" : quoted(value)})`;
}

// A guess's words: an energy level by its label, anything else by its code.
function guessLabel(a) {
  return a.field === "emotional_weight" ? energyLabel(a.value) : msgText(a.label_code, a.label);
}

// A button that chooses a value and leaves the focus in the box.
function pillHtml(label, field, call, title) {
  return `<button type="button" class="capture-pill" data-kind="${esc(field)}"${title ? ` title="${esc(title)}"` : ""} ` +
    `data-on-mousedown="event.preventDefault()" data-on-click="${esc(call)}">${esc(label)}</button>`;
}

function questionHtml(q, ns) {
  const prompt = msgText(q.prompt_code, q.prompt);
  const pills = (q.options || []).map((op) => pillHtml(msgText(op.label_code, op.label), op.field, chooseCall(ns, op.field, op.value)));
  return `<div class="capture-question" role="group" aria-label="${esc(prompt)}">` +
    `<span class="capture-question-prompt">${esc(prompt)}</span>${pills.join("")}</div>`;
}

function renderPreview(draft, options) {
  const o = Object.assign({ ns: "OrvaneCapture.active", summary: true }, options || {});
  if (!draft) return "";
  const tokens = draft.tokens || [];
  // Date phrases of one role that read the same (a day and its time split by
  // other words) make one chip, on the last of them, that dismisses them all.
  const shown = tokens.map((tok, i) => ({ tok, i, chip: chipOf(tok, draft) }));
  const chips = [];
  shown.forEach((c, at) => {
    const date = c.tok.kind && c.tok.kind.type === "date";
    const role = date ? (c.tok.kind.value || {}).role : null;
    const same = (d) => d.tok.kind && d.tok.kind.type === "date" && (d.tok.kind.value || {}).role === role && d.chip.label === c.chip.label;
    if (date && shown.slice(at + 1).some(same)) return;
    const group = date ? shown.slice(0, at + 1).filter(same).map((d) => d.i) : [c.i];
    if (c.tok.kind && c.tok.kind.type === "list") {
      const guess = (draft.applied || []).concat(draft.suggestions || []).find((a) => a.field === "list");
      if (guess) c.chip.title = msgText(guess.reason_code, guess.reason);
    }
    chips.push(chipHtml(c.chip, c.tok.kind && c.tok.kind.type, "", `${o.ns}.dismissChip(${group.join(", ")})`));
  });
  // Values filled in that were not typed: dashed, with the reason as the tooltip.
  if (!draft.locked) {
    const typedList = tokens.some((tok) => tok.kind && tok.kind.type === "list");
    (draft.applied || []).forEach((a, i) => {
      if (a.field === "list" && typedList) return;
      chips.push(chipHtml({ label: guessLabel(a), title: msgText(a.reason_code, a.reason), icon: FIELD_ICONS[a.field] }, a.field,
        " capture-chip-filled", `${o.ns}.dismissGuess(${i})`));
    });
    // Guesses the user picked are theirs: solid, and the × takes the pick back.
    (draft.chosen || []).forEach((a) => {
      chips.push(chipHtml({ label: guessLabel(a), title: msgText(a.reason_code, a.reason) }, a.field, "", chooseCall(o.ns, a.field, null)));
    });
    const picked = new Set((draft.chosen || []).map((a) => a.field));
    (draft.suggestions || []).forEach((a) => {
      if (picked.has(a.field)) return;
      const label = tr("capture-pill-add", { label: guessLabel(a) }, "+ " + guessLabel(a));
      chips.push(pillHtml(label, a.field, chooseCall(o.ns, a.field, a.value), msgText(a.reason_code, a.reason)));
    });
  }
  const questions = (draft.ambiguities || []).filter((q) => q && (q.options || []).length).map((q) => questionHtml(q, o.ns));
  if (!chips.length && !questions.length) return "";
  let html = chips.length ? `<div class="capture-preview" role="group">${chips.join("")}</div>` : "";
  html += questions.join("");
  if (o.summary && draft.title) {
    const list = draft.list && draft.list.name;
    html += `<p class="capture-summary">${esc(tr("capture-summary", { title: draft.title, place: placementLabel(draft.horizon, draft.do_date, list),
      kind: placementKind(draft.horizon, draft.do_date) }))}</p>`;
  }
  return html;
}

function renderProblem(code) {
  if (code === "ORVANE_LOCKED") return `<span class="tag tag-error">${esc(tr("quick-add-not-open"))}</span>`;
  if (code === "ORVANE_UI_LOCKED") return `<span class="tag tag-error">${esc(tr("quick-add-app-locked"))}</span>`;
  return "";
}

// One sample capture a page load, read in the language of the moment. The
// catalogue numbers its samples from 1; which one is drawn once it has
// loaded and says how many there are.
let exampleNumber = 0;
function exampleCount() {
  let n = 0;
  while (I18n && I18n.has("capture-example-" + (n + 1))) n += 1;
  return n;
}
// With `fits`, the drawn sample when it fits, else the next one that does
// (so a narrow field never cuts one), and null when none does.
function captureExample(fits) {
  if (!exampleNumber) {
    const count = exampleCount();
    if (!count) return fits ? null : "";
    exampleNumber = 1 + Math.floor(Math.random() * count);
  }
  const sample = (n) => String(tr("capture-example-" + n, null, "")).replace(/[\u2068\u2069]/g, "");
  if (!fits) return sample(exampleNumber);
  const count = Math.max(exampleCount(), exampleNumber);
  for (let k = 0; k < count; k += 1) {
    const text = sample(((exampleNumber - 1 + k) % count) + 1);
    if (text && fits(text)) return text;
  }
  return null;
}

const OrvaneCapture = {
  captureExample, createController, renderPreview, renderProblem, problemKey, placementLabel, placementKind, friendlyDate, dateInPhrase, friendlyTime,
  friendlyMinutes, msgText, recurrenceText, NOTES, active: null,
};
OrvaneActions.register({
  "OrvaneCapture.active.choose": (...a) => OrvaneCapture.active.choose(...a),
  "OrvaneCapture.active.dismissChip": (...a) => OrvaneCapture.active.dismissChip(...a),
  "OrvaneCapture.active.dismissGuess": (...a) => OrvaneCapture.active.dismissGuess(...a),
});
export { OrvaneCapture };
window.OrvaneCapture = OrvaneCapture;
