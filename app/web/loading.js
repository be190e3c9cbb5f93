// The page's data load: one read at a time (a full read or the tasks changed
// since the last one), held edits sent before every read, a first load that
// retries with back-off and never clears the screen, and lists followed by
// their database ids when they are renamed or removed elsewhere.
// A full read comes in two parts when it can: the reply without its
// completed tasks is applied and drawn at once, and the completed tasks
// follow from the same read, put back in their places. On a first load
// `partial` is true between the two: the readers of completed tasks wait or
// show that they are loading, and whenDataLoaded waits for the whole. A
// later full read keeps the completed tasks already on screen until their
// new records come (`restPending`), so nothing shows them missing meanwhile.
// `OrvaneLoading.create(core)`; runs on the page's one script thread.
import { OrvaneBridge } from "./bridge.js";
import { Fmt } from "./fmt.js";
import { OrvaneRules } from "./rules.js";
import { tasksOf } from "./task-store.js";

const DELTA_WINDOW_MS = 300000;
const RETRY_MAX_MS = 30000;

const R = () => OrvaneRules;
const B = () => OrvaneBridge;

// core: invoke, isLocked(), isVaultOpen(), saver, state, today(), now(),
// pendingDeletes(), inParts(onFirst, onRest) (the arguments of a read in two
// parts, optional), hooks { applied(kind, answer) (kind "full", then "rest" after
// a read in two parts), loadFailed(), render, reportError(kind, err),
// tasksGone(ids) }.
function create(core) {
  const state = core.state;
  const tasks = tasksOf(state);
  const change = core.change || ((fn) => fn(state));
  const hooks = core.hooks || {};
  const now = core.now || (() => Date.now());
  let running = null;
  let queued = null;
  let retryDelay = 1000;
  let retryTimer = null;
  let latch = 0;
  const read = {
    seq: null, seqDay: null, fullReadAt: 0, dataLoaded: false, loadFailed: false, firstAnswerTaken: false,
    partial: false, shownBefore: null, firstIds: null,
    // A later read's completed tasks from before, on screen until its second part.
    kept: null,
  };
  const waiters = [];
  const shownWaiters = [];

  // Once the tasks are on screen: the first part of a read in two, or the
  // whole read.
  function whenShown() {
    if (read.dataLoaded) return Promise.resolve();
    return new Promise((resolve) => shownWaiters.push(resolve));
  }

  function whenDataLoaded() {
    if (read.dataLoaded && !read.partial) return Promise.resolve();
    return new Promise((resolve) => waiters.push(resolve));
  }

  function request(full) {
    if (running) {
      if (!queued) {
        queued = { full, promise: null };
        queued.promise = running.then(() => undefined, () => undefined).then(() => {
          const q = queued;
          queued = null;
          return start(q.full);
        });
      } else if (full) {
        queued.full = true;
      }
      return running;
    }
    return start(full);
  }

  function start(full) {
    const mine = ++latch;
    const p = runSync(full).finally(() => { if (latch === mine) running = null; });
    running = p;
    return p;
  }

  function syncFromBackend() { return request(true); }
  function syncChangesFromBackend() { return request(false); }

  function deltaPossible() {
    // The completed tasks kept from before are older than the read's number.
    return read.dataLoaded && !read.kept && read.seq !== null && read.seqDay === core.today() && now() - read.fullReadAt < DELTA_WINDOW_MS;
  }

  function runSync(full) {
    if (!core.isVaultOpen() || core.isLocked()) return Promise.resolve();
    return core.saver.flushUnsaved()
      .then(() => {
        if (core.isLocked()) return undefined;
        if (!full && deltaPossible()) {
          return core.invoke("get_tasks_since", { since: read.seq }).then((answer) => {
            if (usableDelta(answer)) { applyDelta(answer); return undefined; }
            return fullRead();
          });
        }
        return fullRead();
      })
      .then(
        () => {
          if (retryTimer !== null) { clearTimeout(retryTimer); retryTimer = null; }
          retryDelay = 1000;
        },
        (err) => {
          if (B().isUiLocked(err)) return;
          if (hooks.reportError) hooks.reportError("sync", err);
          core.saver.scheduleUnsavedRetry();
          // A read whose second part failed keeps its first on screen and
          // tries again as a first load does.
          if (!read.dataLoaded || read.partial || read.kept) {
            if (!read.dataLoaded) read.loadFailed = true;
            if (hooks.render) hooks.render();
            if (retryTimer === null && !core.isLocked()) {
              const wait = retryDelay;
              retryDelay = Math.min(RETRY_MAX_MS, retryDelay * 2);
              retryTimer = setTimeout(() => { retryTimer = null; syncFromBackend(); }, wait);
            }
          }
        },
      );
  }

  function fullRead() {
    // What the page saves from here on is newer than the database this read sees.
    if (hooks.fullReadStarting) hooks.fullReadStarting();
    if (!core.inParts) return core.invoke("get_bootstrap_state", {}).then(applyBootstrapState);
    const mine = latch;
    let first = null;
    // Its frame is waited for where the second part has much to do: on a
    // first load, and on a later one that keeps completed tasks meanwhile.
    const onFirst = (a) => {
      // The app lock came in between: its unlock reads again.
      if (latch !== mine || core.isLocked()) { first = "dropped"; return false; }
      applyFirstPart(a);
      first = "applied";
      return read.partial || read.kept.size > 0;
    };
    // The completed tasks made into the page's tasks a line at a time, as
    // they come, so their whole is not one long hold of the thread.
    const made = [];
    const onRest = (piece) => {
      if (first !== "applied") return;
      const today = core.today();
      const byId = listsById(state.lists);
      const fallback = defaultListName();
      for (const x of piece) made.push(R().taskFromBackend(x, nameIn(byId, x.list_id) || fallback, today));
    };
    return core.invoke("get_bootstrap_state", core.inParts(onFirst, onRest)).then((answer) => {
      if (first === "applied") return applyRestPart(answer, made);
      // Read through the bridge: the whole reply in one.
      return first === null ? applyBootstrapState(answer) : undefined;
    });
  }

  function usableDelta(a) {
    if (!a || typeof a !== "object" || a.reset === true || !Array.isArray(a.ids) || !Array.isArray(a.tasks)) return false;
    const changed = new Set(a.tasks.map((x) => String(x.id)));
    const onScreen = new Set(state.tasks.map((x) => x.id));
    const pending = core.pendingDeletes ? core.pendingDeletes() : new Set();
    return a.ids.every((raw) => {
      const id = String(raw);
      return changed.has(id) || onScreen.has(id) || core.saver.hasWaitingDelete(id) || pending.has(id);
    });
  }

  // The lists by database id (the first of each, as a search from the
  // start finds), made once per read: a lookup per task over every list
  // would cost tasks times lists.
  function listsById(lists) {
    const byId = new Map();
    for (const l of lists) if (!byId.has(l.backendId)) byId.set(l.backendId, l);
    return byId;
  }

  function nameIn(byId, id) {
    const list = byId.get(id === null || id === undefined ? null : String(id));
    return list ? list.name : null;
  }

  function defaultListName() {
    const inbox = state.lists.find((l) => l.backendId === R().INBOX_ID);
    return inbox ? inbox.name : R().PREVIEW_LIST;
  }

  function applyDelta(a) {
    change(() => applyDeltaNow(a));
    if (hooks.applied) hooks.applied("delta", a);
  }

  function applyDeltaNow(a) {
    const before = state.lists.slice();
    if (Array.isArray(a.lists)) applySyncedLists(a.lists, a.list_groups, false);
    state.duplicateLists = Array.isArray(a.duplicate_lists) ? a.duplicate_lists : [];
    const today = core.today();
    const changed = new Map(a.tasks.map((x) => [String(x.id), x]));
    const onScreen = new Map(state.tasks.map((x) => [x.id, x]));
    const oldById = listsById(before);
    const curById = listsById(state.lists);
    const nameOfList = (id) => nameIn(curById, id);
    const listMoved = (task) => {
      if (!task.list_id) return false;
      const old = oldById.get(task.list_id);
      const cur = curById.get(task.list_id);
      return !old || !cur || old.name !== cur.name || old.is_shared !== cur.is_shared;
    };
    const next = [];
    for (const raw of a.ids) {
      const id = String(raw);
      if (changed.has(id)) {
        const x = changed.get(id);
        next.push(R().taskFromBackend(x, nameOfList(x.list_id) || defaultListName(), today));
      } else if (onScreen.has(id)) {
        const task = onScreen.get(id);
        if (listMoved(task)) next.push(Object.assign({}, task, { list: nameOfList(task.list_id) || defaultListName() }));
        else next.push(task);
      }
    }
    setTasks(next);
    read.seq = Number.isSafeInteger(a.seq) ? a.seq : null;
  }

  // Tasks gone from the screen are told once the whole read is in: a first
  // part lacks the completed ones.
  function setTasks(next) {
    const pending = core.pendingDeletes ? core.pendingDeletes() : new Set();
    const before = read.shownBefore || new Set();
    for (const task of state.tasks) before.add(task.id);
    change(() => tasks.replaceAll(core.saver.mergeUnsaved(next, pending)));
    if (read.partial || read.kept) { read.shownBefore = before; return; }
    read.shownBefore = null;
    const now = new Set(state.tasks.map((x) => x.id));
    const gone = [];
    for (const id of before) if (!now.has(id)) gone.push(id);
    if (gone.length && hooks.tasksGone) hooks.tasksGone(gone);
  }

  // On a first load (nothing of a whole read on screen) the completed tasks
  // are missing until the second part; on a later one those from before stay.
  function applyFirstPart(a) {
    if (!a || typeof a !== "object") throw new Error("the program sent no data");
    if (read.dataLoaded && !read.partial) read.kept = new Set();
    else read.partial = true;
    change(() => applyBootstrapNow(a));
    read.dataLoaded = true;
    read.loadFailed = false;
    if (hooks.applied) hooks.applied("full", a);
    while (shownWaiters.length) shownWaiters.shift()();
  }

  // The completed tasks into the tasks on screen, each at its place in the
  // read's order, before the first task that followed it there; edits,
  // additions and removals made since the first part stay as they are.
  function applyRestPart(b, made) {
    if (!b || typeof b !== "object" || !Array.isArray(b.tasks) || !Array.isArray(b.places) || b.places.length !== b.tasks.length
      || made.length !== b.tasks.length) {
      throw new Error("the program sent no data");
    }
    // Made as they came: a list renamed since gives its name now.
    const byId = listsById(state.lists);
    const fallback = defaultListName();
    const rest = made;
    for (const task of rest) {
      const name = nameIn(byId, task.list_id) || fallback;
      if (task.list !== name) task.list = name;
    }
    const taken = new Set(b.places);
    const placeOfFirst = new Map();
    let place = 0;
    for (const id of read.firstIds || []) {
      while (taken.has(place)) place += 1;
      placeOfFirst.set(id, place);
      place += 1;
    }
    // The completed tasks kept from before give way to their new records.
    const kept = read.kept;
    const shown = kept && kept.size ? state.tasks.filter((x) => !kept.has(x)) : state.tasks;
    const have = new Set(shown.map((x) => x.id));
    const next = [];
    let j = 0;
    let last = -1;
    const upTo = (limit) => {
      for (; j < rest.length && b.places[j] < limit; j += 1) if (!have.has(rest[j].id)) next.push(rest[j]);
    };
    for (const task of shown) {
      const at = placeOfFirst.get(task.id);
      if (at !== undefined && at > last) { upTo(at); last = at; }
      next.push(task);
    }
    upTo(Infinity);
    read.partial = false;
    read.kept = null;
    read.firstIds = null;
    setTasks(next);
    if (hooks.applied) hooks.applied("rest", b);
    while (waiters.length) waiters.shift()();
  }

  // The first part of a later read with the completed tasks now on screen
  // that it does not hold, each kept before the first task it preceded.
  function keepCompleted(fresh) {
    const inFirst = new Set(fresh.map((x) => x.id));
    const wasAt = new Map();
    const keep = [];
    state.tasks.forEach((task, i) => {
      wasAt.set(task.id, i);
      if (task.status === "completed" && !inFirst.has(task.id)) keep.push(task);
    });
    const out = [];
    let k = 0;
    for (const task of fresh) {
      const at = wasAt.get(task.id);
      if (at !== undefined) while (k < keep.length && wasAt.get(keep[k].id) < at) out.push(keep[k++]);
      out.push(task);
    }
    while (k < keep.length) out.push(keep[k++]);
    read.kept = new Set(keep);
    return out;
  }

  function applyBootstrapState(a) {
    if (!a || typeof a !== "object") throw new Error("the program sent no data");
    read.partial = false;
    read.kept = null;
    change(() => applyBootstrapNow(a));
    read.dataLoaded = true;
    read.loadFailed = false;
    if (hooks.applied) hooks.applied("full", a);
    while (shownWaiters.length) shownWaiters.shift()();
    while (waiters.length) waiters.shift()();
  }

  function applyBootstrapNow(a) {
    if (a.locale && Fmt && typeof Fmt.configure === "function") Fmt.configure(a.locale);
    if (Array.isArray(a.lists) && a.lists.length) applySyncedLists(a.lists, a.list_groups, true);
    if (Array.isArray(a.tasks)) {
      const today = core.today();
      const byId = listsById(Array.isArray(a.lists) ? a.lists.map(R().listFromBackend) : state.lists);
      const fallback = defaultListName();
      const fresh = a.tasks.map((x) => R().taskFromBackend(x, nameIn(byId, x.list_id) || fallback, today));
      read.firstIds = read.partial || read.kept ? fresh.map((x) => x.id) : null;
      setTasks(read.kept ? keepCompleted(fresh) : fresh);
      read.seq = Number.isSafeInteger(a.changes_seq) ? a.changes_seq : null;
      read.seqDay = today;
      read.fullReadAt = now();
    }
    state.duplicateLists = Array.isArray(a.duplicate_lists) ? a.duplicate_lists : [];
    if (a.settings && typeof a.settings === "object") state.settings = Object.assign({}, state.settings, a.settings);
    state.settingsUnreadable = Boolean(a.settings_unreadable);
    if (Array.isArray(a.calendar_blocks)) state.calendar_blocks = a.calendar_blocks;
    state.calendar_blocks_ahead = Array.isArray(a.calendar_blocks_ahead) ? a.calendar_blocks_ahead : [];
    state.estimatePace = typeof a.estimate_pace === "number" && a.estimate_pace > 0 ? a.estimate_pace : null;
    state.calendar_block_count = Number.isFinite(a.calendar_block_count) ? a.calendar_block_count : 0;
    if (!read.firstAnswerTaken) {
      read.firstAnswerTaken = true;
      state.absence_detected = Boolean(a.absence_detected);
      state.absenceDays = a.absence_days === undefined ? null : a.absence_days;
      state.missedReminders = Array.isArray(a.missed_reminders) ? a.missed_reminders : [];
    }
    if (a.first_launch === true) state.firstLaunch = true;
  }

  function applySyncedLists(rawLists, rawGroups, full) {
    change(() => applyListsNow(rawLists, rawGroups));
    if (hooks.listsApplied) hooks.listsApplied(full);
  }

  function applyListsNow(rawLists, rawGroups) {
    const old = state.lists.slice();
    const fresh = rawLists.map(R().listFromBackend);
    for (const l of old) {
      if (!l.backendId && !fresh.some((f) => f.name === l.name)) fresh.push(l);
    }
    state.lists = fresh;
    state.listsLoaded = true;
    if (Array.isArray(rawGroups)) {
      state.listGroups = rawGroups.filter((g) => !g.is_deleted).map((g) => ({
        id: String(g.id), name: String(g.name || ""), orderKey: g.order_key || null, createdAt: g.created_at || "",
      }));
    }
    followLists(old, fresh);
  }

  // Names are the page's keys of lists; ids carry them across a rename.
  function followLists(old, fresh) {
    const idOfOld = new Map(old.filter((l) => l.backendId).map((l) => [l.name, l.backendId]));
    const nameOfId = new Map(fresh.filter((l) => l.backendId).map((l) => [l.backendId, l.name]));
    const current = (key) => {
      if (nameOfId.has(key)) return nameOfId.get(key);
      if (idOfOld.has(key)) {
        const id = idOfOld.get(key);
        if (nameOfId.has(id)) return nameOfId.get(id);
        return fresh.some((l) => l.name === key) ? key : null;
      }
      return key;
    };
    const inboxName = (fresh.find((l) => l.backendId === R().INBOX_ID) || {}).name || "Inbox";
    const refile = (task) => {
      const hadId = idOfOld.get(task.list);
      if (!hadId || (task.list_id && task.list_id !== hadId)) return;
      const name = current(task.list);
      if (name === null) tasks.patch(task, { list: inboxName, list_id: R().INBOX_ID });
      else if (name !== task.list) tasks.patch(task, { list: name });
    };
    state.tasks.forEach(refile);
    if (state.currentList) {
      const name = current(state.currentList);
      state.currentList = name;
    }
    if (hooks.listsFollowed) hooks.listsFollowed(current);
  }

  function resetLoadLatches() {
    latch += 1;
    running = null;
    queued = null;
  }

  function resetDataLoaded() {
    read.dataLoaded = false;
    read.seq = null;
    read.seqDay = null;
    read.loadFailed = false;
    read.partial = false;
    read.kept = null;
    read.shownBefore = null;
    read.firstIds = null;
    waiters.length = 0;
    shownWaiters.length = 0;
    if (retryTimer !== null) { clearTimeout(retryTimer); retryTimer = null; }
    retryDelay = 1000;
  }

  return {
    syncFromBackend, syncChangesFromBackend, whenDataLoaded, whenShown, applyBootstrapState, usableDelta,
    resetLoadLatches, resetDataLoaded, defaultListName,
    get dataLoaded() { return read.dataLoaded; },
    get loadFailed() { return read.loadFailed; },
    get partial() { return read.partial; },
    get restPending() { return Boolean(read.kept); },
    get seq() { return read.seq; },
    get running() { return Boolean(running); },
  };
}

export const OrvaneLoading = Object.freeze({ create, DELTA_WINDOW_MS });
