# The page at 10,000 tasks written through orvane-invoke, on a table of
# seeds: after each seed's edits through the page's own handlers and Enters
# in the Add bar (in a view, in a search, and one taken back), Today,
# Upcoming, a list, a search and the sidebar's counts hold the same tasks in
# the same order as the plain scan over every task below (the unindexed
# reference), and the rows on screen are that order's slice.
import json
import random
import uuid
from datetime import date, timedelta

import pytest

from conftest import page_action, scaled, seed_through_invoke, wait

COUNT = 10000
LISTS = ["Home", "Work", "Errands", "Garden", "Books"]
WORDS = ["call", "milk", "review", "plan", "café", "Zoë", "taxes", "report", "garden", "letter"]

# The unindexed reference: every task scanned, every text folded afresh.
REFERENCE = """
const [h, list, query] = arguments;
const R = window.OrvaneRules, S = window.OrvanePage.state, today = R.isoDay(new Date());
const ids = (xs) => xs.map((x) => x.id);
const inView = (x) => list !== null ? x.list === list : R.inView(x, h, today);
const active = S.tasks.filter((x) => x.status === "active" && inView(x));
const completed = S.tasks.filter((x) => x.status === "completed" && inView(x));
const term = R.fold(String(query || "").trim());
const hit = (x) => !x.is_locked && [x.title, x.notes, x.list].some((s) => R.fold(s).includes(term));
const found = term ? S.tasks.filter((x) => (x.status === "active" || x.status === "completed") && hit(x)) : [];
const counts = {lists: {}, horizons: {}};
for (const x of S.tasks) {
  if (x.status !== "active") continue;
  counts.lists[x.list] = (counts.lists[x.list] || 0) + 1;
  const place = R.placeOf(x, today);
  if (place !== "upcoming" && place !== "suggested") counts.horizons[place] = (counts.horizons[place] || 0) + 1;
  if (R.inUpcoming(x, today)) counts.horizons.upcoming = (counts.horizons.upcoming || 0) + 1;
}
const foundActive = found.filter((x) => x.status === "active");
return {active: ids(active), completed: ids(completed), counts,
        found: ids(foundActive.concat(found.filter((x) => x.status === "completed"))).slice(0, 200), total: found.length};
"""

# The task rows inside the window: a view drawn as spacing alone shows none.
VISIBLE = """const VISIBLE = () => Array.from(document.querySelectorAll("#main-view .task-row"))
  .filter((r) => { const b = r.getBoundingClientRect(); return b.height > 0 && b.bottom > 0 && b.top < window.innerHeight; }).length;
"""

# What the page shows: its view of the tasks, its search, its counts, and
# each drawn list's rows with the length it stands for.
SHOWN = VISIBLE + """
const [h, list, query] = arguments;
const P = window.OrvanePage, R = window.OrvaneRules, today = R.isoDay(new Date());
const ids = (xs) => xs.map((x) => x.id);
const v = P.views.viewTasks(today);
const found = R.searchTasks(P.state.tasks, query);
const c = P.views.sidebarCounts(today);
const drawn = Array.from(document.querySelectorAll("#main-view .task-list")).map((ul) => ({
  from: Number(ul.dataset.from || 0), count: ul.dataset.count ? Number(ul.dataset.count) : null,
  rows: Array.from(ul.querySelectorAll(":scope > .task-row")).map((r) => r.dataset.taskId)}));
return {active: ids(v.activeTasks), completed: ids(v.completedTasks),
        counts: {lists: Object.fromEntries(c.lists), horizons: Object.fromEntries(c.horizons)},
        found: found ? ids(found.active.concat(found.completed)) : [], total: found ? found.total : 0, drawn,
        visible: VISIBLE()};
"""

FRAME = """
const done = arguments[arguments.length - 1];
requestAnimationFrame(() => setTimeout(done, 0));
"""

# Enter in the Add bar with `words` typed; done once the task is on the page.
ENTER = """
const [words, title, seconds, done] = arguments;
const box = document.getElementById("add-bar-input");
box.value = words;
box.dispatchEvent(new Event("input", {bubbles: true}));
document.getElementById("add-bar").requestSubmit();
const found = () => window.OrvanePage.state.tasks.find((x) => x.title === title);
// Short of the script's own time-out, what the page shows instead is told.
const until = Date.now() + seconds * 1000;
const shown = () => ["toast-dock", "toast-float"].map((id) => (document.getElementById(id) || {}).innerText || "").join(" | ");
const wait = () => (found() ? done(found().id) : Date.now() > until ? done({missing: title, toasts: shown(), box: box.value})
  : setTimeout(wait, 20));
wait();
"""


def enter(d, words, title):
    """The id of the task the Add bar made of `words`, titled `title`."""
    got = d.execute_async_script(ENTER, words, title, scaled(100))
    assert isinstance(got, str), got
    return got

# The ids of the rows drawn in the view, and of Today's open tasks.
ROWS = "return Array.from(document.querySelectorAll('#main-view .task-row')).map((r) => r.dataset.taskId)"
TODAY = ("const P = window.OrvanePage; return P.views.viewTasks(window.OrvaneRules.isoDay(new Date()))"
         ".activeTasks.map((x) => x.id)")



def lines_for(rng):
    today = date.today()
    out, done = [], []
    for i in range(COUNT):
        tid = str(uuid.UUID(int=rng.getrandbits(128), version=4))
        horizon = rng.choice(["today", "today", "upcoming", "later", "someday", "inbox"])
        payload = {"id": tid, "title": "%s %s %d" % (rng.choice(WORDS), rng.choice(WORDS), i), "horizon": horizon,
                   "description": rng.choice(["", "", "notes on %s" % rng.choice(WORDS)]),
                   "tag_names": [], "is_pinned": rng.random() < 0.05, "is_urgent_alarm": False,
                   "list_name": rng.choice(LISTS + ["Inbox"] * 3)}
        if horizon == "upcoming" or rng.random() < 0.1:
            payload["do_date"] = str(today + timedelta(days=rng.randint(-20, 40)))
        out.append({"cmd": "save_task", "args": {"payload": payload}})
        if rng.random() < 0.6:
            done.append({"cmd": "toggle_task", "args": {"id": tid}})
    return [json.dumps(x) for x in out + done]


@pytest.fixture(scope="module")
def seeded(folder):
    lines = lines_for(random.Random(41))
    seed_through_invoke(folder, lines, 1500)
    return folder


def on_screen(d, h, list_name, query):
    if query:
        page_action(d, "window.handleSearchInput(arguments[0])", query)
    elif list_name is not None:
        page_action(d, "window.clearSearch(); window.selectList(arguments[0])", list_name)
    else:
        page_action(d, "window.clearSearch(); window.selectHorizon(arguments[0])", h)
    d.execute_async_script(FRAME)
    return d.execute_script(SHOWN, h, list_name, query), d.execute_script(REFERENCE, h, list_name, query)


@pytest.mark.parametrize("seed", [1, 2, 3])
def test_views_search_and_counts_match_the_plain_scan(seeded, launch, seed):
    rng = random.Random(seed)
    with launch() as s:
        d = s.driver
        d.set_script_timeout(scaled(120))
        wait(d, lambda d: d.execute_script("return window.OrvanePage.state.tasks.length") >= COUNT, 120)
        # Edits through the page's own handlers: ticks, moves and renames.
        ids = d.execute_script("return window.OrvanePage.state.tasks.filter((x) => x.status === 'active').map((x) => x.id)")
        for tid in rng.sample(ids, 6):
            act = rng.choice(["tick", "later", "today", "rename"])
            if act == "tick":
                page_action(d, "window.toggleTask(arguments[0])", tid)
            elif act == "rename":
                page_action(d, "const t = window.OrvanePage.state.tasks.find((x) => x.id === arguments[0]);"
                                 "window.OrvanePage.change(() => { t.title = arguments[1]; });", tid, "Zoë renamed %d" % seed)
            else:
                page_action(d, "window.updateTaskHorizon(arguments[0], arguments[1])", tid, act)
        d.execute_async_script(FRAME)
        # Enters in the Add bar: one Today shows, one in the middle of a
        # search, and one for Someday that the placement note's Undo takes back.
        page_action(d, "window.clearSearch(); window.selectHorizon('today')")
        d.execute_async_script(FRAME)
        mine = enter(d, "call Zoë added %d" % seed, "call Zoë added %d" % seed)
        d.execute_async_script(FRAME)
        assert mine in d.execute_script(TODAY), (seed, "the new task is in Today")
        page_action(d, "window.handleSearchInput('zoe')")
        d.execute_async_script(FRAME)
        found = enter(d, "Zoë found %d today" % seed, "Zoë found %d" % seed)
        d.execute_async_script(FRAME)
        assert found in d.execute_script(ROWS), (seed, "the new task is among the search's results")
        page_action(d, "window.clearSearch()")
        gone = enter(d, "review Zoë gone %d someday" % seed, "review Zoë gone %d" % seed)
        wait(d, lambda d: d.execute_script("return !!document.getElementById('placement-note')"))
        page_action(d, "window.undoPlacement()")
        wait(d, lambda d: d.execute_script("return !window.OrvanePage.state.tasks.some((x) => x.id === arguments[0])", gone))
        screens = [("today", None, ""), ("upcoming", None, ""), ("inbox", None, ""), ("later", None, ""), ("someday", None, ""),
                   ("today", rng.choice(LISTS), ""),
                   ("today", None, rng.choice(WORDS)), ("today", None, "zoe"), ("today", None, "notes on")]
        for h, list_name, query in screens:
            shown, ref = on_screen(d, h, list_name, query)
            where = (seed, h, list_name, query)
            if query:
                assert (shown["found"], shown["total"]) == (ref["found"], ref["total"]), where
                continue
            assert shown["active"] == ref["active"], where
            assert shown["completed"] == ref["completed"], where
            assert shown["counts"] == ref["counts"], where
            # The drawn lists stand for every task of the view once, and draw
            # only the view's tasks (the finished ones stay folded away).
            standing = sum(l["count"] if l["count"] is not None else len(l["rows"]) for l in shown["drawn"])
            assert standing == len(ref["active"]), where
            rows = [r for l in shown["drawn"] for r in l["rows"]]
            assert len(rows) == len(set(rows)) and set(rows) <= set(ref["active"]), where
            if ref["active"]:
                assert shown["visible"] > 0, where
        # Scrolled half-way down Upcoming, its groups there are drawn in the
        # frames after the scroll, not left as spacing.
        page_action(d, "window.clearSearch(); window.selectHorizon('upcoming')")
        d.execute_async_script(FRAME)
        page_action(d, "const p = document.querySelector('#main-view'); p.scrollTop = p.scrollHeight / 2")
        d.execute_async_script(FRAME)
        d.execute_async_script(FRAME)
        assert d.execute_script(VISIBLE + "return VISIBLE()") > 0, (seed, "upcoming scrolled")
