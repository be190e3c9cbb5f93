// The search's prepared index beside the task map: each task's title, notes
// and list name kept folded (`fold`, the program's own search folding) as
// one text, by task id. A search brings up to date only the tasks whose
// texts changed since the last one, so a keystroke over tens of thousands
// of tasks costs the comparisons alone.
//
// Each entry also keeps whether it matched the last search. When the new
// term holds the last one (typing on), a task that missed then misses now;
// when the last term holds the new one (deleting), a task that matched then
// matches now. Only the rest are tested. `forget()` drops every copy (the
// app lock does).

// Folded texts have their blanks collapsed to single spaces, so no folded
// term reaches across this into the next field.
const SEP = "\n";
// What an entry holds before its first task.
const NONE = Object.freeze({});

export function createSearchIndex(fold) {
  const byId = new Map();
  const lists = new Map();
  // The entries by place in the array last searched: a task still at its
  // place skips the lookup by id.
  let slots = [];
  let round = 0;
  let lastTerm = null;

  function foldedList(name) {
    let f = lists.get(name);
    if (f === undefined) {
      if (lists.size > 5000) lists.clear();
      f = fold(name);
      lists.set(name, f);
    }
    return f;
  }

  // The task's entry, its folded texts brought up to date. They are kept as
  // one text alone, the two cuts marking where notes and list name start.
  function entry(task, i) {
    let e = slots[i];
    if (e === undefined || e.task !== task) {
      e = byId.get(task.id);
      if (e === undefined) {
        e = { task, title: NONE, notes: NONE, list: NONE, hay: "", cut1: 0, cut2: 0, round: -1, hit: false };
        byId.set(task.id, e);
      }
      e.task = task;
      slots[i] = e;
    }
    const same = e.title === task.title && e.notes === task.notes && e.list === task.list;
    if (same) return e;
    const [title, notes, list] = fields(e);
    const t = e.title === task.title ? title : fold(task.title);
    const n = e.notes === task.notes ? notes : fold(task.notes);
    const l = e.list === task.list ? list : foldedList(task.list);
    e.title = task.title; e.notes = task.notes; e.list = task.list;
    e.hay = t + SEP + n + SEP + l;
    e.cut1 = t.length;
    e.cut2 = t.length + 1 + n.length;
    e.round = -1;
    return e;
  }

  function fields(e) {
    return [e.hay.slice(0, e.cut1), e.hay.slice(e.cut1 + 1, e.cut2), e.hay.slice(e.cut2 + 1)];
  }

  // Whether the term is in one of the entry's texts; a term holding the
  // separator is looked for in each text apart.
  function holds(e, term, whole) {
    return whole ? fields(e).some((f) => f.includes(term)) : e.hay.includes(term);
  }

  // Tasks gone from the map leave their entries until the index is twice
  // the map's size, then go all at once.
  function prune(tasks) {
    if (byId.size <= 2 * tasks.length + 1000) return;
    const live = new Set(tasks.map((t) => t.id));
    for (const id of byId.keys()) if (!live.has(id)) byId.delete(id);
  }

  // The tasks that `wanted` lets through and whose title, notes or list
  // name hold the folded term, in the array's order.
  function search(tasks, term, wanted) {
    prune(tasks);
    if (slots.length > tasks.length) slots.length = tasks.length;
    const whole = term.includes(SEP);
    const narrower = !whole && lastTerm !== null && term.includes(lastTerm);
    const wider = !whole && lastTerm !== null && lastTerm.includes(term);
    const last = round;
    round += 1;
    lastTerm = whole ? null : term;
    const found = [];
    for (let i = 0; i < tasks.length; i++) {
      const t = tasks[i];
      if (!wanted(t)) continue;
      const e = entry(t, i);
      let hit;
      if (e.round === last && ((narrower && !e.hit) || (wider && e.hit))) hit = e.hit;
      else hit = holds(e, term, whole);
      e.round = round;
      e.hit = hit;
      if (hit) found.push(t);
    }
    return found;
  }

  function forget() { byId.clear(); lists.clear(); slots = []; lastTerm = null; }

  return { search, forget, get size() { return byId.size; } };
}
