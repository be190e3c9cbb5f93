// The task store's indexes against a scan of every task: on a table of
// seeds, a run of random writes (adds at the top, the end and in the middle,
// removals, field edits, edits of many, whole new arrays, a new day) after
// which every view, place, list, pick and count reads what filtering every
// task reads, in the same order.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage } = require("./harness.js");

const SEEDS = [1, 7, 42, 2024, 99991, 31337];
const DAYS = ["2026-12-19", "2026-12-20", "2027-01-02"];
const STATUSES = ["active", "active", "completed", "let_go"];
const LISTS = ["Inbox", "Work", "Home", undefined];
const HORIZONS = ["today", "upcoming", "inbox", "later", "someday"];
const DATES = [null, null, "2026-12-10", "2026-12-19", "2026-12-20", "2026-12-24", "2027-01-01", "2027-02-14"];
const DUES = [null, null, "2026-12-19", "2026-12-31", "2026-12-19T23:30:00Z", "2027-01-01T12:00:00Z"];
const ZONES = [undefined, null, "Pacific/Auckland", "America/Los_Angeles"];
const VIEWS = ["today", "upcoming", "inbox", "later", "someday", "home"];
const PLACES = ["today", "upcoming", "inbox", "later", "someday", "suggested"];

// mulberry32: a small seeded generator, so a failing seed fails again.
function generator(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6D2B79F5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

async function store() {
  const page = loadPage({ scripts: ["task-store.js"], strictStore: false });
  await page.window.I18n.ready;
  return { R: page.window.OrvaneRules, tasksOf: page.modules.get("task-store.js").exports.tasksOf };
}

function run(seed, R, tasksOf) {
  const rnd = generator(seed);
  const pick = (xs) => xs[Math.floor(rnd() * xs.length)];
  let serial = 0;
  const fields = () => ({ status: pick(STATUSES), list: pick(LISTS), horizon: pick(HORIZONS), do_date: pick(DATES), due_date: pick(DUES), time_zone: pick(ZONES) });
  const fresh = () => Object.assign({ id: "t" + (serial += 1), title: "Task " + serial }, fields());
  const state = { tasks: [] };
  const tasks = tasksOf(state);
  let today = DAYS[0];

  const ids = (rows) => rows.map((x) => x.id).join(",");
  const same = (what, got, want) => {
    assert.equal(ids(got), ids(want), `seed ${seed}, ${what}`);
    got.forEach((x, i) => assert.ok(x === want[i], `seed ${seed}, ${what}: row ${i} is another object`));
  };
  const check = (step) => {
    const all = state.tasks;
    for (const status of ["active", "completed", "let_go"]) {
      for (const view of VIEWS) same(`${step}: ${status} in ${view}`, tasks.inView(status, view, today), all.filter((x) => x.status === status && R.inView(x, view, today)));
      for (const where of PLACES) same(`${step}: ${status} at ${where}`, tasks.inPlace(status, where, today), all.filter((x) => x.status === status && R.placeOf(x, today) === where));
      for (const list of LISTS) same(`${step}: ${status} in list ${list}`, tasks.inList(status, list, today), all.filter((x) => x.status === status && x.list === list));
    }
    same(`${step}: open today`, tasks.activeToday(today), R.activeTodayTasks(all, today));
    const odd = (x) => Number(x.id.slice(1)) % 2 === 1;
    for (const status of ["active", "completed", "let_go"]) same(`${step}: ${status} picked`, tasks.pick(status, odd, today), all.filter((x) => x.status === status && odd(x)));
    const want = { lists: new Map(), horizons: new Map() };
    const bump = (m, k) => m.set(k, (m.get(k) || 0) + 1);
    for (const x of all) {
      if (x.status !== "active") continue;
      bump(want.lists, x.list);
      const p = R.placeOf(x, today);
      if (p !== "upcoming" && p !== "suggested") bump(want.horizons, p);
      if (R.inUpcoming(x, today)) bump(want.horizons, "upcoming");
    }
    const got = tasks.activeCounts(today);
    const sorted = (m) => JSON.stringify(Array.from(m).map(([k, v]) => [String(k), v]).sort());
    assert.equal(sorted(got.lists), sorted(want.lists), `seed ${seed}, ${step}: list counts`);
    assert.equal(sorted(got.horizons), sorted(want.horizons), `seed ${seed}, ${step}: horizon counts`);
  };

  const writes = [
    ["add", () => tasks.add(fresh())],
    ["insert", () => tasks.insertAt(fresh(), Math.floor(rnd() * (state.tasks.length + 1)))],
    ["add at top", () => {
      const added = [fresh()];
      if (state.tasks.length && rnd() < 0.5) added.push(Object.assign(fresh(), { id: pick(state.tasks).id }));
      tasks.addAtTop(added);
    }],
    ["remove at", () => tasks.removeAt(Math.floor(rnd() * state.tasks.length))],
    ["remove", () => { if (state.tasks.length) tasks.remove(pick(state.tasks)); }],
    ["remove where", () => { const list = pick(LISTS); const status = pick(STATUSES); tasks.removeWhere((x) => x.list === list && x.status === status); }],
    ["patch", () => { if (state.tasks.length) tasks.patch(pick(state.tasks), { [pick(Object.keys(fields()))]: pick([pick(STATUSES), pick(HORIZONS), pick(DATES), pick(LISTS)]) }); }],
    ["patch many fields", () => { if (state.tasks.length) tasks.patch(pick(state.tasks), fields(), { title: "edited" }); }],
    ["edit", () => { if (state.tasks.length) tasks.edit(pick(state.tasks), (x) => { x.horizon = pick(HORIZONS); x.do_date = pick(DATES); }); }],
    ["edit each", () => { const list = pick(LISTS); tasks.editEach(state.tasks.filter((x) => x.list === list), (x) => { x.list = pick(LISTS); }); }],
    ["same-field patch", () => { if (state.tasks.length) { const x = pick(state.tasks); tasks.patch(x, { status: x.status, title: "again" }); } }],
    ["replace all, some kept", () => tasks.replaceAll(state.tasks.filter(() => rnd() < 0.8).concat([fresh()]).sort(() => rnd() - 0.5))],
    ["replace all, copies", () => tasks.replaceAll(state.tasks.map((x) => (rnd() < 0.3 ? Object.assign({}, x, fields()) : x)))],
    ["new day", () => { today = pick(DAYS); }],
    ["forget", () => tasks.forget()],
  ];

  tasks.replaceAll(Array.from({ length: 60 }, fresh));
  check("start");
  for (let i = 0; i < 300; i += 1) {
    const [name, write] = pick(writes);
    write();
    // Reads in the middle of a run too, so a write lands on a built index.
    if (rnd() < 0.6) check(`write ${i} (${name})`);
  }
  check("end");
}

test("the task indexes read what a scan of every task reads, after random writes on a table of seeds", async () => {
  const { R, tasksOf } = await store();
  for (const seed of SEEDS) run(seed, R, tasksOf);
});

test("a view's rows keep the tasks' order through writes in the middle and at the top", async () => {
  const { tasksOf } = await store();
  const state = { tasks: [] };
  const tasks = tasksOf(state);
  const day = "2026-12-19";
  const t = (id) => ({ id, status: "active", list: "Inbox", horizon: "today" });
  tasks.replaceAll([t("a"), t("b"), t("c")]);
  const rows = () => tasks.inView("active", "today", day).map((x) => x.id).join("");
  const cases = [
    [() => tasks.insertAt(t("x"), 1), "axbc"],
    [() => tasks.insertAt(t("y"), 2), "axybc"],
    [() => tasks.addAtTop([t("n"), Object.assign(t("b"), { title: "b again" })]), "nbaxyc"],
    [() => tasks.patch(state.tasks[2], { horizon: "later" }), "nbxyc"],
    [() => tasks.patch(state.tasks[2], { horizon: "today" }), "nbaxyc"],
    [() => tasks.removeWhere((x) => x.id === "x" || x.id === "n"), "bayc"],
    [() => { for (let i = 0; i < 60; i += 1) tasks.insertAt(t("z" + i), 1); }, "b" + Array.from({ length: 60 }, (_, i) => "z" + (59 - i)).join("") + "ayc"],
  ];
  for (const [write, want] of cases) {
    write();
    assert.equal(rows(), want);
    assert.equal(rows(), state.tasks.filter((x) => x.horizon === "today").map((x) => x.id).join(""));
  }
});

test("every write to the tasks moves the store's revision, and a search given it finds what the write changed", async () => {
  const { R, tasksOf } = await store();
  const t = (id, title, extra) => Object.assign({ id, title, notes: "", list: "Inbox", status: "active", horizon: "today" }, extra);
  const base = () => [t("a", "alpha"), t("b", "beta", { notes: "gamma ray", list: "Work" }), t("c", "gamma", { status: "completed", list: "Work" }), t("d", "delta")];
  // Each write of the store, a query searched before it, and the query after.
  const cases = [
    ["replaceAll", (s) => s.replaceAll([t("x", "alpha two")]), "alpha", "alpha"],
    ["replaceAll", (s, state) => { state.tasks[0].title = "omega"; s.replaceAll(state.tasks); }, "alpha", "alpha"],
    ["insertAt", (s) => s.insertAt(t("x", "alpha too"), 1), "alpha", "alpha"],
    ["add", (s) => s.add(t("x", "gamma again")), "gamma", "gamma"],
    ["addAtTop", (s) => s.addAtTop([t("b", "alpha now")]), "alp", "alph"],
    ["removeAt", (s) => s.removeAt(0), "alpha", "alpha"],
    ["remove", (s, state) => s.remove(state.tasks[2]), "gam", "gamm"],
    ["removeWhere", (s) => s.removeWhere((x) => x.list === "Work"), "gamma", "gamma"],
    ["removeWhere", (s) => s.removeWhere((x) => x.id.startsWith("m")), "many", "many"],
    ["patch", (s, state) => s.patch(state.tasks[3], { title: "alpha delta" }), "alpha", "alpha"],
    ["patch", (s, state) => s.patch(state.tasks[0], { status: "completed" }), "alp", "alpha"],
    ["edit", (s, state) => s.edit(state.tasks[3], (x) => { x.notes = "alpha notes"; }), "alpha", "alpha"],
    ["edit", (s, state) => s.edit(state.tasks[0], (x) => { x.is_locked = true; }), "alpha", "alpha"],
    ["editEach", (s, state) => s.editEach(state.tasks.filter((x) => x.list === "Inbox"), (x) => { x.list = "Alpine"; }), "alp", "alp"],
    ["refile", (s, state) => { state.tasks[2].status = "let_go"; s.refile(state.tasks[2]); }, "gamma", "gamma"],
    ["forget", (s, state) => { state.tasks[1].title = "alpha beta"; s.forget(); }, "alpha", "alpha"],
  ];
  const many = Array.from({ length: 70 }, (_, i) => t("m" + i, "many " + i));
  const ids = (f) => f && [f.active.map((x) => x.id), f.completed.map((x) => x.id), f.total];
  const plain = (state, q) => { R.forgetFolded(); return ids(R.searchTasks(state.tasks, q)); };
  for (const [name, write, before, after] of cases) {
    const state = { tasks: [] };
    const tasks = tasksOf(state);
    tasks.replaceAll(base().concat(many.map((x) => Object.assign({}, x))));
    const was = plain(state, after);
    R.forgetFolded();
    R.searchTasks(state.tasks, before, tasks.revision());
    const revision = tasks.revision();
    write(tasks, state);
    assert.notEqual(tasks.revision(), revision, `${name} moves the revision`);
    const got = ids(R.searchTasks(state.tasks, after, tasks.revision()));
    const want = plain(state, after);
    assert.notDeepEqual(want, was, `${name}: the case changes what the search finds`);
    assert.deepEqual(got, want, `${name}: searched after ${before}`);
  }
  // A write the store offers with no case above would go unchecked.
  const reads = new Set(["inList", "inPlace", "inView", "pick", "activeToday", "activeCounts", "revision"]);
  const named = new Set(cases.map((c) => c[0]));
  for (const key of Object.keys(tasksOf({ tasks: [] }))) if (!reads.has(key)) assert.ok(named.has(key), `a case for the store's ${key}`);
});

test("a write that goes around the task store is caught by a strict page's next search", async () => {
  const page = loadPage({ scripts: ["task-store.js"] });
  await page.window.I18n.ready;
  const R = page.window.OrvaneRules;
  const state = { tasks: [] };
  const store = page.modules.get("task-store.js").exports.tasksOf(state);
  const cases = [
    ["a title", (x) => { x.title = "omega"; }],
    ["notes", (x) => { x.notes = "alpine"; }],
    ["a status", (x) => { x.status = "let_go"; }],
    ["a lock", (x) => { x.is_locked = true; }],
  ];
  for (const [what, write] of cases) {
    store.replaceAll([{ id: "a", title: "alpha", notes: "", list: "Inbox", status: "active" }]);
    R.searchTasks(state.tasks, "alp", store.revision());
    write(state.tasks[0]);
    assert.throws(() => R.searchTasks(state.tasks, "alph", store.revision()), /went around the task store/, what);
  }
});
