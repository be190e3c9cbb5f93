// The search's prepared index beside the task map: each task's title, notes
// and list name kept folded (`fold`, the program's own search folding) as
// one text, by task id, and the texts of the tasks last searched joined in
// their order. A search brings up to date only the tasks whose texts
// changed since the last one, and looks for the term in the joined text
// with the engine's own string search, so a keystroke over tens of
// thousands of tasks costs one pass of identity checks and the matches it
// finds. That pass also notes each task's group (what `kindOf` makes of
// it: its status, whether it is searched at all), so the matches are
// sorted and counted without reading their tasks again, and only the first
// of each group are collected. Given the task store's revision, a search
// skips even that pass while the same array stands at the same revision:
// a keystroke then costs the string search alone. `forget()` drops every
// copy (the app lock does).

// Folded texts have their blanks collapsed to single spaces, so no folded
// term reaches across this into the next field or the next task.
const SEP = "\n";
// What an entry holds before its first task.
const NONE = Object.freeze({});
const EMPTY = Object.freeze({ hay: "", cut1: 0, cut2: 0 });

// With `strict` (the tests' pages), a search that would skip the pass makes
// it anyway and throws where it finds a change: a write that went around
// the task store without moving its revision.
export function createSearchIndex(fold, kindOf, { strict = false } = {}) {
  const byId = new Map();
  const lists = new Map();
  // By place in the array last searched: the task there and the title,
  // notes and list name its text was made from, so a task unchanged at its
  // place costs a few identity checks; the text (`texts`, in `joined` from
  // `starts`); the group. Kept as arrays side by side rather than a record
  // a place, since the pass reads them all in order.
  let placed = [];
  let titles = [];
  let notes = [];
  let listNames = [];
  let texts = [];
  let kinds = new Uint8Array(0);
  let starts = new Int32Array(0);
  let joined = null;
  // The matching places of a search, reused by the next.
  let matched = new Int32Array(0);
  // The array and the store's revision the places were last brought up to
  // date with in full.
  let seenTasks = null;
  let seenLength = -1;
  let seenRevision;

  function foldedList(name) {
    let f = lists.get(name);
    if (f === undefined) {
      if (lists.size > 5000) lists.clear();
      f = fold(name);
      lists.set(name, f);
    }
    return f;
  }

  // The task's folded text, kept by id so that a task moved to another
  // place, or a record of it made anew, folds only what changed. The entry
  // gets a new text record each time: a place keeps the one it was given.
  function textOf(task) {
    let e = byId.get(task.id);
    if (e === undefined) {
      e = { title: NONE, notes: NONE, list: NONE, text: EMPTY };
      byId.set(task.id, e);
    }
    if (e.title !== task.title || e.notes !== task.notes || e.list !== task.list) {
      const [title, note, list] = fields(e.text);
      const t = e.title === task.title ? title : fold(task.title);
      const n = e.notes === task.notes ? note : fold(task.notes);
      const l = e.list === task.list ? list : foldedList(task.list);
      e.title = task.title; e.notes = task.notes; e.list = task.list;
      e.text = { hay: t + SEP + n + SEP + l, cut1: t.length, cut2: t.length + 1 + n.length };
    }
    return e.text;
  }

  function fields(x) {
    return [x.hay.slice(0, x.cut1), x.hay.slice(x.cut1 + 1, x.cut2), x.hay.slice(x.cut2 + 1)];
  }

  // Tasks gone from the map leave their entries until the index is twice
  // the map's size, then go all at once.
  function prune(tasks) {
    if (byId.size <= 2 * tasks.length + 1000) return;
    const live = new Set(tasks.map((t) => t.id));
    for (const id of byId.keys()) if (!live.has(id)) byId.delete(id);
  }

  function fit(length) {
    if (placed.length > length) {
      for (const a of [placed, titles, notes, listNames, texts]) a.length = length;
    }
  }

  // Place `i` brought up to date with `task`; true when its text changed.
  function place(i, task) {
    const title = task.title;
    const note = task.notes;
    const list = task.list;
    if (placed[i] === task && titles[i] === title && notes[i] === note && listNames[i] === list) return false;
    placed[i] = task; titles[i] = title; notes[i] = note; listNames[i] = list;
    const text = textOf(task);
    if (texts[i] === text) return false;
    texts[i] = text;
    return true;
  }

  // The places from `from` on, at most `count` of them, brought up to date
  // ahead of a search (while the page is idle), and with the last of them
  // every place looked at again and the joined text made, so that a first
  // search at the same `revision` starts from them as they are; the next
  // place to do, or the array's length when all are done.
  function prepare(tasks, from, count, revision) {
    const end = Math.min(tasks.length, from + count);
    seenTasks = null;
    fit(tasks.length);
    for (let i = from; i < end; i++) if (place(i, tasks[i])) joined = null;
    if (end === tasks.length) {
      if (update(tasks)) rejoin();
      seenTasks = tasks; seenLength = tasks.length; seenRevision = revision;
    }
    return end;
  }

  // Brings every place and its group up to date; true when any place's
  // text is not what the joined text holds.
  function update(tasks) {
    const n = tasks.length;
    let changed = joined === null || texts.length !== n;
    fit(n);
    if (kinds.length !== n) kinds = new Uint8Array(n);
    const k = kinds;
    for (let i = 0; i < n; i++) {
      const task = tasks[i];
      k[i] = kindOf(task);
      if (place(i, task)) changed = true;
    }
    return changed;
  }

  function rejoin() {
    const n = texts.length;
    starts = new Int32Array(n);
    const parts = new Array(n);
    let at = 0;
    for (let i = 0; i < n; i++) {
      starts[i] = at;
      parts[i] = texts[i].hay;
      at += texts[i].hay.length + 1;
    }
    joined = parts.join(SEP);
  }

  // The place whose text holds the joined text's offset `at`, at or after
  // place `from`: a few steps ahead when matches lie close together (a short
  // term), halving the rest when they do not.
  function placeAt(at, from) {
    const s = starts;
    let lo = from;
    let step = 1;
    while (lo + step < s.length && s[lo + step] <= at) { lo += step; step *= 2; }
    let hi = Math.min(s.length - 1, lo + step - 1);
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (s[mid] <= at) lo = mid; else hi = mid - 1;
    }
    return lo;
  }

  // The places whose text holds the term, into `out` in order; how many.
  function scan(term, out) {
    const text = joined;
    const s = starts;
    let m = 0;
    let at = text.indexOf(term);
    let i = 0;
    while (at !== -1) {
      i = placeAt(at, i);
      out[m++] = i;
      i += 1;
      if (i >= s.length) break;
      at = text.indexOf(term, s[i]);
    }
    return m;
  }

  // A term holding the separator is looked for in each text apart.
  function byField(term, out) {
    let m = 0;
    for (let i = 0; i < texts.length; i++) if (fields(texts[i]).some((f) => f.includes(term))) out[m++] = i;
    return m;
  }

  // The tasks whose title, notes or list name hold the folded term, by the
  // group `kindOf` puts them in (a task of group 0 is left out), in the
  // array's order: the first `cap` of each group, and how many there are in
  // all groups together.
  function search(tasks, term, cap, revision) {
    const n = tasks.length;
    const seen = revision !== undefined && revision === seenRevision && tasks === seenTasks && n === seenLength && joined !== null;
    if (!seen) {
      prune(tasks);
      if (update(tasks)) rejoin();
      seenTasks = tasks; seenLength = n; seenRevision = revision;
    } else if (strict) {
      const before = kinds.slice();
      const moved = update(tasks);
      if (moved) rejoin();
      if (moved || kinds.some((k, i) => k !== before[i])) throw new Error("the search index missed a change to the tasks: a write went around the task store");
    }
    if (matched.length < n) matched = new Int32Array(n);
    const out = matched;
    const m = term.includes(SEP) ? byField(term, out) : n ? scan(term, out) : 0;
    const groups = [];
    let total = 0;
    const k = kinds;
    for (let j = 0; j < m; j++) {
      const i = out[j];
      const kind = k[i];
      if (kind === 0) continue;
      total += 1;
      while (groups.length <= kind) groups.push([]);
      const group = groups[kind];
      if (group.length < cap) group.push(tasks[i]);
    }
    return { groups, total };
  }

  function forget() {
    byId.clear(); lists.clear();
    placed = []; titles = []; notes = []; listNames = []; texts = [];
    kinds = new Uint8Array(0); starts = new Int32Array(0); joined = null; matched = new Int32Array(0);
    seenTasks = null; seenLength = -1; seenRevision = undefined;
  }

  return { search, prepare, forget, get size() { return byId.size; } };
}
