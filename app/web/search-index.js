// The search's prepared index beside the task map: each task's title, notes
// and list name kept folded (`fold`, the program's own search folding) as
// one text, by task id, and the texts of the tasks last searched joined in
// their order. A search brings up to date only the tasks whose texts
// changed since the last one, and looks for the term in the joined text
// with the engine's own string search, so a keystroke over tens of
// thousands of tasks costs one pass of identity checks and the matches it
// finds. `forget()` drops every copy (the app lock does).

// Folded texts have their blanks collapsed to single spaces, so no folded
// term reaches across this into the next field or the next task.
const SEP = "\n";
// What an entry holds before its first task.
const NONE = Object.freeze({});
const EMPTY = Object.freeze({ hay: "", cut1: 0, cut2: 0 });

export function createSearchIndex(fold) {
  const byId = new Map();
  const lists = new Map();
  // The entries by place in the array last searched: a task still at its
  // place skips the lookup by id. `texts` are the folded texts each place
  // was given, and `joined` holds them in that order, each place's starting
  // at `starts`.
  let slots = [];
  let texts = [];
  let starts = [];
  let joined = null;

  function foldedList(name) {
    let f = lists.get(name);
    if (f === undefined) {
      if (lists.size > 5000) lists.clear();
      f = fold(name);
      lists.set(name, f);
    }
    return f;
  }

  // The task's entry, found by id when the task is not the one last at
  // this place.
  function entryOf(task) {
    let e = byId.get(task.id);
    if (e === undefined) {
      e = { task, title: NONE, notes: NONE, list: NONE, text: EMPTY };
      byId.set(task.id, e);
    }
    e.task = task;
    return e;
  }

  // The entry's folded texts made from the task's, kept as one text, the
  // two cuts marking where notes and list name start. A new record each
  // time: a place keeps the one it was given (two records of one id take
  // turns at the entry).
  function refold(e, task) {
    const [title, notes, list] = fields(e.text);
    const t = e.title === task.title ? title : fold(task.title);
    const n = e.notes === task.notes ? notes : fold(task.notes);
    const l = e.list === task.list ? list : foldedList(task.list);
    e.title = task.title; e.notes = task.notes; e.list = task.list;
    e.text = { hay: t + SEP + n + SEP + l, cut1: t.length, cut2: t.length + 1 + n.length };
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

  // The places from `from` on, at most `count` of them, brought up to date
  // ahead of a search (while the page is idle); the next place to do, or
  // the array's length when all are done.
  function prepare(tasks, from, count) {
    const end = Math.min(tasks.length, from + count);
    if (slots.length > tasks.length) { slots.length = tasks.length; texts.length = tasks.length; }
    for (let i = from; i < end; i++) {
      const task = tasks[i];
      let e = slots[i];
      if (e === undefined || e.task !== task) { e = entryOf(task); slots[i] = e; }
      if (e.title !== task.title || e.notes !== task.notes || e.list !== task.list) refold(e, task);
    }
    return end;
  }

  // Brings the entries of the array's places up to date; true when any
  // place's text is not what the joined text holds.
  function update(tasks) {
    let changed = joined === null || slots.length !== tasks.length;
    if (slots.length > tasks.length) { slots.length = tasks.length; texts.length = tasks.length; }
    for (let i = 0; i < tasks.length; i++) {
      const task = tasks[i];
      let e = slots[i];
      if (e === undefined || e.task !== task) {
        e = entryOf(task);
        slots[i] = e;
        changed = true;
      }
      if (e.title !== task.title || e.notes !== task.notes || e.list !== task.list) refold(e, task);
      if (texts[i] !== e.text) {
        texts[i] = e.text;
        changed = true;
      }
    }
    return changed;
  }

  function rejoin() {
    starts = new Array(texts.length);
    const parts = new Array(texts.length);
    let at = 0;
    for (let i = 0; i < texts.length; i++) {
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
    let lo = from;
    let step = 1;
    while (lo + step < starts.length && starts[lo + step] <= at) { lo += step; step *= 2; }
    let hi = Math.min(starts.length - 1, lo + step - 1);
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (starts[mid] <= at) lo = mid; else hi = mid - 1;
    }
    return lo;
  }

  // The tasks that `wanted` lets through and whose title, notes or list
  // name hold the folded term, in the array's order.
  function search(tasks, term, wanted) {
    prune(tasks);
    if (update(tasks)) rejoin();
    const found = [];
    if (!tasks.length) return found;
    // A term holding the separator is looked for in each text apart.
    if (term.includes(SEP)) {
      for (let i = 0; i < tasks.length; i++)
        if (wanted(tasks[i]) && fields(texts[i]).some((f) => f.includes(term))) found.push(tasks[i]);
      return found;
    }
    let at = joined.indexOf(term);
    let i = 0;
    while (at !== -1) {
      i = placeAt(at, i);
      if (wanted(tasks[i])) found.push(tasks[i]);
      i += 1;
      if (i >= starts.length) break;
      at = joined.indexOf(term, starts[i]);
    }
    return found;
  }

  function forget() { byId.clear(); lists.clear(); slots = []; texts = []; starts = []; joined = null; }

  return { search, prepare, forget, get size() { return byId.size; } };
}
