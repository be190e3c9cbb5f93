// Search through the prepared index against a plain scan that folds every
// task's texts anew: seeded random task sets, query sequences typed,
// deleted and pasted, with the tasks edited between keystrokes the ways the
// page edits them. Same rows, same order, same counts at every step.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage } = require("./harness.js");

async function rules() {
  const page = loadPage({ scripts: ["rules.js"] });
  await page.window.I18n.ready;
  return page.window.OrvaneRules;
}

function random(seed) {
  let s = seed >>> 0 || 1;
  return () => {
    s ^= s << 13; s >>>= 0;
    s ^= s >>> 17;
    s ^= s << 5; s >>>= 0;
    return s / 4294967296;
  };
}

const WORDS = ["call", "Café", "cafe", "Zoë", "zoe", "review", "re", "milk", "Straße", "strasse", "ΟΔΟΣ", "plan",
  "a", "ab", "abc", "  spaced   out ", "NOTES", "ll", "call mum", "mum"];
const LISTS = ["Inbox", "Work", "Café list", "Errands", "Zoë's"];
const STATUSES = ["active", "active", "completed", "completed", "let_go", "deleted"];

function maker(rnd) {
  const pick = (xs) => xs[Math.floor(rnd() * xs.length)];
  const text = () => Array.from({ length: 1 + Math.floor(rnd() * 3) }, () => pick(WORDS)).join(rnd() < 0.2 ? "  " : " ");
  let n = 0;
  const task = () => ({
    id: "t" + (n++), title: text(), notes: rnd() < 0.4 ? text() : (rnd() < 0.5 ? "" : null),
    list: pick(LISTS), status: pick(STATUSES), is_locked: rnd() < 0.1,
  });
  return { pick, text, task };
}

// The scan as it would be without an index.
function plainSearch(R, tasks, query) {
  const term = R.fold(String(query || "").trim());
  if (!term) return null;
  const has = (t) => [t.title, t.notes, t.list].some((x) => R.fold(x).includes(term));
  const ok = tasks.filter((t) => !t.is_locked && (t.status === "active" || t.status === "completed") && has(t));
  const active = ok.filter((t) => t.status === "active");
  const completed = ok.filter((t) => t.status === "completed");
  const shownActive = active.slice(0, R.SEARCH_ROWS_MAX);
  const shownCompleted = completed.slice(0, R.SEARCH_ROWS_MAX - shownActive.length);
  return { active: shownActive, completed: shownCompleted, total: ok.length, shown: shownActive.length + shownCompleted.length };
}

const ids = (f) => f && [Array.from(f.active, (t) => t.id), Array.from(f.completed, (t) => t.id), f.total, f.shown];

// Each step a query; each query typed a key at a time, deleted back, or pasted whole.
function typed(word) { return Array.from({ length: word.length }, (_, i) => word.slice(0, i + 1)); }
function deleted(word) { return typed(word).reverse(); }

// What the page does to its tasks between keystrokes.
const EDITS = {
  none: () => {},
  retitle: (tasks, m, rnd) => { if (tasks.length) tasks[Math.floor(rnd() * tasks.length)].title = m.text(); },
  renote: (tasks, m, rnd) => { if (tasks.length) tasks[Math.floor(rnd() * tasks.length)].notes = m.text(); },
  relist: (tasks, m, rnd) => { if (tasks.length) tasks[Math.floor(rnd() * tasks.length)].list = m.pick(LISTS); },
  status: (tasks, m, rnd) => { if (tasks.length) tasks[Math.floor(rnd() * tasks.length)].status = m.pick(STATUSES); },
  lock: (tasks, m, rnd) => { if (tasks.length) { const t = tasks[Math.floor(rnd() * tasks.length)]; t.is_locked = !t.is_locked; } },
  replace: (tasks, m, rnd) => { if (tasks.length) { const i = Math.floor(rnd() * tasks.length); tasks[i] = Object.assign({}, tasks[i], { title: m.text() }); } },
  remove: (tasks, m, rnd) => { if (tasks.length) tasks.splice(Math.floor(rnd() * tasks.length), 1); },
  add: (tasks, m, rnd) => { tasks.splice(Math.floor(rnd() * (tasks.length + 1)), 0, m.task()); },
};

test("search through the index gives the plain scan's rows, order and counts on seeded task sets and query sequences", async () => {
  const R = await rules();
  const cases = [
    // seed, tasks, queries, edits between keystrokes
    [1, 60, [...typed("call mum"), ...deleted("call mum")], ["none"]],
    [2, 300, [...typed("cafe"), "café", ...deleted("Café"), "ZOE", "zoë", "zo"], ["none"]],
    [3, 120, ["strasse", "straße", "STRASSE", "stras", "ss", "οδοσ", "ΟΔΟ"], ["none"]],
    [4, 250, [...typed("review"), ...deleted("revi"), ...typed("plan")], ["retitle", "renote", "relist", "none"]],
    [5, 250, [...typed("abc"), "ab", "abc", "b", "bc", "abc", "xabc", "abc"], ["status", "lock", "none"]],
    [6, 400, ["spaced out", "spaced   out", "  spaced", "out", "d o", "d  o"], ["replace", "remove", "add"]],
    [7, 500, [...typed("notes"), "milk", "mil", "milkx", "milk", ...deleted("milk")], ["retitle", "status", "replace", "remove", "add", "relist", "lock"]],
    [8, 800, [...typed("a"), ...typed("ll"), "call", "l", "errands", "err", "work"], ["add", "remove", "none"]],
    [9, 0, ["a", "ab", "b"], ["add"]],
    // Rare terms typed on, with every kind of edit between the keystrokes.
    [10, 700, [...typed("call mum"), ...typed("zoe m"), "zoe mum", ...typed("strasse"), "strasse", ...typed("work")],
      ["none", "status", "none", "lock", "retitle", "none", "replace", "renote", "none", "relist", "remove", "none", "add"]],
  ];
  for (const [seed, size, queries, edits] of cases) {
    const rnd = random(seed);
    const m = maker(rnd);
    // The page sometimes replaces its whole array (a load, a change event).
    let tasks = Array.from({ length: size }, () => m.task());
    R.forgetFolded();
    queries.forEach((q, step) => {
      EDITS[edits[step % edits.length]](tasks, m, rnd);
      if (step % 5 === 4) tasks = tasks.slice();
      assert.deepEqual(ids(R.searchTasks(tasks, q)), ids(plainSearch(R, tasks, q)), `seed ${seed}, step ${step}, ${JSON.stringify(q)}`);
    });
  }
});

test("texts folded ahead in slices, with the tasks edited between them, give the plain scan's rows once searched", async () => {
  const R = await rules();
  const cases = [
    // seed, tasks, slice, edits between slices, queries after, a query searched before
    [11, 300, 64, ["retitle", "renote", "none"], ["call", "cafe", "mum"], null],
    [12, 500, 100, ["replace", "remove", "add", "relist"], ["review", "work", "a"], null],
    [13, 90, 1000, ["status", "lock"], ["zoe", "notes"], null],
    [14, 400, 50, ["retitle", "none", "renote"], ["call", "call m", "call mum"], "cal"],
    [15, 400, 80, ["replace", "relist"], ["mum", "mum", "zoe"], "mu"],
  ];
  for (const [seed, size, slice, edits, queries, before] of cases) {
    const rnd = random(seed);
    const m = maker(rnd);
    const tasks = Array.from({ length: size }, () => m.task());
    R.forgetFolded();
    if (before) R.searchTasks(tasks, before);
    // Each edit moves the revision, as the task store's writes do.
    let revision = 0;
    let at = 0;
    let step = 0;
    while (at < tasks.length) {
      at = R.prepareSearch(tasks, at, slice, revision);
      EDITS[edits[step++ % edits.length]](tasks, m, rnd);
      revision += 1;
    }
    for (const q of queries) assert.deepEqual(ids(R.searchTasks(tasks, q)), ids(plainSearch(R, tasks, q)), `seed ${seed}, ${q}`);
    // Folded ahead with nothing written after: the searches start from what the last slice found.
    EDITS[edits[0]](tasks, m, rnd);
    revision += 1;
    for (at = 0; at < tasks.length;) at = R.prepareSearch(tasks, at, slice, revision);
    for (const q of queries) assert.deepEqual(ids(R.searchTasks(tasks, q, revision)), ids(plainSearch(R, tasks, q)), `seed ${seed}, ${q} at the revision folded`);
  }
});

test("search: over the row cap the shown rows are the first matches, active first, and the total counts every match", async () => {
  const R = await rules();
  const tasks = Array.from({ length: 600 }, (_, i) => ({
    id: String(i), title: (i % 3 ? "match " : "other ") + i, notes: "", list: "Inbox", status: i % 2 ? "completed" : "active",
  }));
  const cases = [["match", 400], ["matc", 400], ["match 1", 75], ["other", 200], ["match 59", 8]];
  for (const [q, total] of cases) {
    const found = R.searchTasks(tasks, q);
    assert.deepEqual(ids(found), ids(plainSearch(R, tasks, q)), q);
    assert.equal(found.total, total, q);
  }
});

test("search: a task edited between two keystrokes is tested again, whatever it was before", async () => {
  const R = await rules();
  const base = () => [
    { id: "1", title: "alpha", notes: "", list: "Inbox", status: "active" },
    { id: "2", title: "beta", notes: "alp", list: "Inbox", status: "active" },
    { id: "3", title: "gamma", notes: "", list: "Work", status: "completed" },
  ];
  const cases = [
    // first query, the edit, the next query (typed on, deleted back or new)
    ["al", (ts) => { ts[2].title = "alright"; }, "alr"],
    ["alp", (ts) => { ts[0].title = "other"; }, "al"],
    ["alp", (ts) => { ts[1].notes = "alphabet"; }, "alph"],
    ["alph", (ts) => { ts[1].notes = ""; }, "alp"],
    ["wor", (ts) => { ts[0].list = "Workshop"; }, "works"],
    ["work", (ts) => { ts[2].list = "Inbox"; }, "wor"],
    ["gam", (ts) => { ts[2].status = "deleted"; }, "gamm"],
    ["gam", (ts) => { ts[2].status = "deleted"; }, "gamm", (ts) => { ts[2].status = "active"; ts[2].title = "gamut"; }, "gamm"],
    ["alp", (ts) => { ts[0].is_locked = true; }, "alph", (ts) => { ts[0].is_locked = false; }, "alpha"],
    ["bet", (ts) => { ts[1] = Object.assign({}, ts[1], { title: "bet on it" }); }, "bet o"],
    // Edits folded ahead while the page is idle, before the next keystroke.
    ["alp", (ts) => { ts[0].title = "other"; R.prepareSearch(ts, 0, ts.length); }, "al"],
    ["gam", (ts) => { ts[1].notes = "gamma ray"; R.prepareSearch(ts, 1, 1); }, "ga", () => {}, "gam"],
    // Two records of one id (a task the page holds twice for a moment).
    ["al", (ts) => { ts.push(Object.assign({}, ts[0], { title: "zzz alp" })); }, "alp", () => {}, "alph", () => {}, "zzz"],
  ];
  for (const [first, ...rest] of cases) {
    const tasks = base();
    R.forgetFolded();
    R.searchTasks(tasks, first);
    for (let i = 0; i < rest.length; i += 2) {
      rest[i](tasks);
      const q = rest[i + 1];
      assert.deepEqual(ids(R.searchTasks(tasks, q)), ids(plainSearch(R, tasks, q)), `${first} then ${q}`);
    }
  }
});

test("search index: under a folding that keeps line breaks, a term never matches across a title, its notes and its list", async () => {
  const { createSearchIndex } = await import("../search-index.js");
  const index = createSearchIndex((x) => String(x ?? "").toLowerCase(), () => 1);
  const tasks = [
    { id: "1", title: "Pack", notes: "bag\nshoes", list: "Trip" },
    { id: "2", title: "Ring\nAna", notes: "", list: "Calls" },
  ];
  const cases = [["bag\nshoes", ["1"]], ["pack\nbag", []], ["shoes\ntrip", []], ["ring\nana", ["2"]], ["\n", ["1", "2"]],
    ["ana\n", []], ["ana", ["2"]], ["an", ["2"]], ["g\ns", ["1"]]];
  const found = (term) => (index.search(tasks, term, 10).groups[1] || []).map((t) => t.id);
  for (const [term, want] of cases) assert.deepEqual(found(term), want, JSON.stringify(term));
});
