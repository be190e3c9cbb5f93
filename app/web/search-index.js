// The search's prepared index beside the task map: each task's title and
// notes kept folded (`fold`, the program's own search folding), by task id.
// A search brings up to date only the tasks whose texts changed since the
// last one, so a keystroke over tens of thousands of tasks costs the
// comparisons alone. `forget()` drops every copy (the app lock does).
export function createSearchIndex(fold) {
  const byId = new Map();
  const lists = new Map();

  function entry(task) {
    let e = byId.get(task.id);
    if (e === undefined) {
      e = { title: undefined, notes: undefined, foldedTitle: "", foldedNotes: "" };
      byId.set(task.id, e);
    }
    if (e.title !== task.title) { e.title = task.title; e.foldedTitle = fold(task.title); }
    if (e.notes !== task.notes) { e.notes = task.notes; e.foldedNotes = fold(task.notes); }
    return e;
  }

  function foldedList(name) {
    let f = lists.get(name);
    if (f === undefined) {
      if (lists.size > 5000) lists.clear();
      f = fold(name);
      lists.set(name, f);
    }
    return f;
  }

  // Tasks gone from the map leave their entries until the index is twice
  // the map's size, then go all at once.
  function prune(tasks) {
    if (byId.size <= 2 * tasks.length + 1000) return;
    const live = new Set(tasks.map((t) => t.id));
    for (const id of byId.keys()) if (!live.has(id)) byId.delete(id);
  }

  // Whether a folded term is in the task's title, notes or list name.
  function hit(task, term) {
    const e = entry(task);
    return e.foldedTitle.includes(term) || e.foldedNotes.includes(term) || foldedList(task.list).includes(term);
  }

  function forget() { byId.clear(); lists.clear(); }

  return { hit, prune, forget, get size() { return byId.size; } };
}
