// The page's tasks and the indexes beside them. Every write to the task
// array, and every write to a field that decides where a task shows (its
// status, list, horizon and dates), goes through here, inside a change of
// the store; the views read a view's rows and the counts from the indexes,
// so a redraw touches the tasks it shows, not every task.
//
// An index holds its tasks in the array's order: each task has a rank, a
// number that grows along the array, and a bucket is kept sorted by it. A
// whole new array (a load, a change event, the app lock's reset) is indexed
// again on the next read, reusing each task's place where its fields and
// the day are the same.
//
// Every write also moves the store's revision, so a reader that keeps
// copies of the tasks' texts (search) looks at them again only when it moved.
//
// A page that sets `ORVANE_STRICT_STORE` (the tests) checks every read
// against a scan of every task and throws where they differ: a write that
// went around this module.
import { OrvaneRules } from "./rules.js";

const R = () => OrvaneRules;
const strict = globalThis.ORVANE_STRICT_STORE === true;

// One field of a task's signature, told apart from the others and from
// values of other types.
function part(v) {
  if (typeof v === "string") return "\u0001s" + v;
  if (v === undefined) return "\u0001u";
  if (v === null) return "\u0001n";
  return "\u0001" + typeof v + String(v);
}

function create(state) {
  let held = null;
  let heldLength = 0;
  let heldDay = null;
  let stale = true;
  let revision = 0;
  // task -> { sig, day, place, upcoming, rank, status, list }
  let info = new WeakMap();
  // status -> Map(list -> tasks), status -> Map(place -> tasks), status -> tasks in Upcoming
  let byList = new Map();
  let byPlace = new Map();
  let byUpcoming = new Map();

  function signature(task) {
    return part(task.status) + part(task.list) + part(task.horizon) + part(task.do_date) + part(task.due_date) + part(task.time_zone);
  }

  function place(task, entry, today) {
    const sig = signature(task);
    if (entry && entry.sig === sig && entry.day === today) return entry;
    return {
      sig, day: today, place: R().placeOf(task, today), upcoming: R().inUpcoming(task, today),
      rank: entry ? entry.rank : 0, status: task.status, list: task.list,
    };
  }

  function bucketIn(map, a, b) {
    let inner = map.get(a);
    if (!inner) { inner = new Map(); map.set(a, inner); }
    let rows = inner.get(b);
    if (!rows) { rows = []; inner.set(b, rows); }
    return rows;
  }

  function upcomingOf(status) {
    let rows = byUpcoming.get(status);
    if (!rows) { rows = []; byUpcoming.set(status, rows); }
    return rows;
  }

  // The buckets a task's entry files it in.
  function bucketsOf(entry) {
    const out = [bucketIn(byList, entry.status, entry.list), bucketIn(byPlace, entry.status, entry.place)];
    if (entry.upcoming) out.push(upcomingOf(entry.status));
    return out;
  }

  // Where a rank goes in a bucket sorted by rank.
  function slotOf(rows, rank) {
    let lo = 0;
    let hi = rows.length;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (info.get(rows[mid]).rank < rank) lo = mid + 1; else hi = mid;
    }
    return lo;
  }

  function file(task, entry) {
    for (const rows of bucketsOf(entry)) rows.splice(slotOf(rows, entry.rank), 0, task);
  }

  function unfile(task, entry) {
    for (const rows of bucketsOf(entry)) {
      const at = slotOf(rows, entry.rank);
      if (rows[at] === task) rows.splice(at, 1);
      else { const i = rows.indexOf(task); if (i >= 0) rows.splice(i, 1); }
    }
  }

  function rebuild(today) {
    const tasks = state.tasks;
    const next = new WeakMap();
    byList = new Map();
    byPlace = new Map();
    byUpcoming = new Map();
    for (let i = 0; i < tasks.length; i += 1) {
      const task = tasks[i];
      const entry = place(task, info.get(task), today);
      entry.rank = i;
      next.set(task, entry);
      bucketIn(byList, entry.status, entry.list).push(task);
      bucketIn(byPlace, entry.status, entry.place).push(task);
      if (entry.upcoming) upcomingOf(entry.status).push(task);
    }
    info = next;
    held = tasks;
    heldLength = tasks.length;
    heldDay = today;
    stale = false;
  }

  function isStale() {
    return stale || held !== state.tasks || heldLength !== state.tasks.length;
  }

  function fresh(today) {
    if (isStale() || heldDay !== today) rebuild(today);
  }

  // A task whose fields were written: filed again where they now put it.
  function refile(task) {
    revision += 1;
    if (isStale() || heldDay === null) return;
    const entry = info.get(task);
    if (!entry) { stale = true; return; }
    if (entry.sig === signature(task)) return;
    unfile(task, entry);
    const now = place(task, entry, heldDay);
    info.set(task, now);
    file(task, now);
  }

  // --- writes (inside a change) --------------------------------------------------

  // The tasks as a whole: a load or a change event's merge.
  function replaceAll(tasks) {
    revision += 1;
    state.tasks = tasks;
    stale = true;
  }

  // `task` at position `at` of the array (0 the top, the length the end).
  function insertAt(task, at) {
    const tasks = state.tasks;
    const i = Math.max(0, Math.min(at, tasks.length));
    const wasFresh = !isStale() && heldDay !== null;
    const before = i > 0 ? info.get(tasks[i - 1]) : null;
    const after = i < tasks.length ? info.get(tasks[i]) : null;
    revision += 1;
    tasks.splice(i, 0, task);
    if (!wasFresh) { stale = true; return; }
    heldLength = tasks.length;
    let rank;
    if (before && after) rank = (before.rank + after.rank) / 2;
    else if (before) rank = before.rank + 1;
    else if (after) rank = after.rank - 1;
    else rank = 0;
    if ((before && !(rank > before.rank)) || (after && !(rank < after.rank)) || (i > 0 && !before) || (i < tasks.length - 1 && !after)) {
      stale = true;
      return;
    }
    const entry = place(task, null, heldDay);
    entry.rank = rank;
    info.set(task, entry);
    file(task, entry);
  }

  function add(task) { insertAt(task, state.tasks.length); }

  // New tasks at the top, in their order, each replacing a task of its id.
  function addAtTop(tasks) {
    const ids = new Set(tasks.map((x) => x.id));
    removeWhere((x) => ids.has(x.id) && !tasks.includes(x));
    tasks.forEach((task, i) => {
      const at = state.tasks.indexOf(task);
      if (at >= 0) removeAt(at);
      insertAt(task, i);
    });
  }

  function removeAt(i) {
    const tasks = state.tasks;
    if (i < 0 || i >= tasks.length) return null;
    const wasFresh = !isStale() && heldDay !== null;
    revision += 1;
    const [task] = tasks.splice(i, 1);
    if (!wasFresh) { stale = true; return task; }
    heldLength = tasks.length;
    const entry = info.get(task);
    if (entry) { unfile(task, entry); info.delete(task); } else stale = true;
    return task;
  }

  function remove(task) {
    const at = state.tasks.indexOf(task);
    return at >= 0 ? removeAt(at) : null;
  }

  // The tasks `test` picks, taken out; they are returned in the array's order.
  function removeWhere(test) {
    const gone = state.tasks.filter(test);
    if (!gone.length) return gone;
    if (gone.length > 64) {
      const drop = new Set(gone);
      revision += 1;
      state.tasks = state.tasks.filter((x) => !drop.has(x));
      stale = true;
      return gone;
    }
    for (const task of gone) remove(task);
    return gone;
  }

  // A field edit: the fields of each source written into the task in turn,
  // as Object.assign writes them; the task is filed again.
  function patch(task, ...fields) {
    Object.assign(task, ...fields);
    refile(task);
    return task;
  }

  // An edit `fn` makes in the task itself, the same way.
  function edit(task, fn) {
    const value = fn(task);
    refile(task);
    return value;
  }

  // The same for edits made across many tasks.
  function editEach(tasks, fn) {
    for (const task of tasks) edit(task, fn);
  }

  // --- reads ---------------------------------------------------------------------

  function rowsOf(map, a, b) {
    const inner = map.get(a);
    const rows = inner ? inner.get(b) : null;
    return rows ? rows.slice() : [];
  }

  function checked(name, got, scan) {
    if (!strict) return got;
    const want = scan();
    const same = got.length === want.length && got.every((x, i) => x === want[i]);
    if (!same) {
      throw new Error(`the task index differs from the tasks in ${name}: a write went around the task store ` +
        `(${got.map((x) => x.id).join(",")} / ${want.map((x) => x.id).join(",")})`);
    }
    return got;
  }

  // The tasks of a status in a list, in the array's order.
  function inList(status, list, today) {
    fresh(today);
    return checked(`list ${list}`, rowsOf(byList, status, list),
      () => state.tasks.filter((x) => x.status === status && x.list === list));
  }

  // The tasks of a status where placeOf puts them ("suggested" too).
  function inPlace(status, where, today) {
    fresh(today);
    return checked(`place ${where}`, rowsOf(byPlace, status, where),
      () => state.tasks.filter((x) => x.status === status && R().placeOf(x, today) === where));
  }

  // The tasks of a status a horizon view shows, as inView decides.
  function inView(status, view, today) {
    fresh(today);
    if (view !== "upcoming") return inPlace(status, view === "home" ? "inbox" : view, today);
    const rows = byUpcoming.get(status);
    return checked("upcoming", rows ? rows.slice() : [],
      () => state.tasks.filter((x) => x.status === status && R().inUpcoming(x, today)));
  }

  // The tasks of a status that `test` picks, in the array's order: the
  // status's lists are looked through, not every task.
  function pick(status, test, today) {
    fresh(today);
    const found = [];
    for (const rows of (byList.get(status) || new Map()).values()) for (const task of rows) if (test(task)) found.push(task);
    found.sort((a, b) => info.get(a).rank - info.get(b).rank);
    return checked(`${status} picked`, found, () => state.tasks.filter((x) => x.status === status && test(x)));
  }

  // The open tasks of Today, as activeTodayTasks finds them.
  function activeToday(today) {
    return inPlace("active", "today", today);
  }

  // Open tasks by list name and by horizon, as the sidebar counts them.
  function activeCounts(today) {
    fresh(today);
    const lists = new Map();
    const horizons = new Map();
    for (const [list, rows] of byList.get("active") || []) if (rows.length) lists.set(list, rows.length);
    for (const [where, rows] of byPlace.get("active") || []) {
      if (rows.length && where !== "upcoming" && where !== "suggested") horizons.set(where, rows.length);
    }
    const ahead = byUpcoming.get("active");
    if (ahead && ahead.length) horizons.set("upcoming", ahead.length);
    if (strict) {
      const want = { lists: new Map(), horizons: new Map() };
      const bump = (m, k) => m.set(k, (m.get(k) || 0) + 1);
      for (const task of state.tasks) {
        if (task.status !== "active") continue;
        bump(want.lists, task.list);
        const p = R().placeOf(task, today);
        if (p !== "upcoming" && p !== "suggested") bump(want.horizons, p);
        if (R().inUpcoming(task, today)) bump(want.horizons, "upcoming");
      }
      const same = (a, b) => a.size === b.size && Array.from(a).every(([k, v]) => b.get(k) === v);
      if (!same(lists, want.lists) || !same(horizons, want.horizons)) throw new Error("the task index's counts differ from the tasks: a write went around the task store");
    }
    return { lists, horizons };
  }

  // The app lock drops the tasks; what the index kept of them goes too.
  function forget() {
    revision += 1;
    held = null;
    heldLength = 0;
    heldDay = null;
    stale = true;
    info = new WeakMap();
    byList = new Map();
    byPlace = new Map();
    byUpcoming = new Map();
  }

  return Object.freeze({
    revision: () => revision,
    replaceAll, insertAt, add, addAtTop, removeAt, remove, removeWhere, patch, edit, editEach, refile,
    inList, inPlace, inView, pick, activeToday, activeCounts, forget,
  });
}

const stores = new WeakMap();

// The one task store of a state record (the page's, or a test's own).
export function tasksOf(state) {
  let store = stores.get(state);
  if (!store) { store = create(state); stores.set(state, store); }
  return store;
}
