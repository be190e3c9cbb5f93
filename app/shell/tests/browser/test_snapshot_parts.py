# The page's start-up read in two parts through the real program, at a few
# thousand tasks written through orvane-invoke, most of them completed and a
# few let go: the page reads the rest first and the completed ones after,
# and right after the start the completed section of Today and a search for
# completed tasks show the same rows, in the same order, as a plain scan
# over the one reply the bridge gives; between the parts neither says
# nothing is there.
import json
import uuid

import pytest

from conftest import invoke, page_action, scaled, seed_through_invoke, wait

COUNT = 3000

# Recorded from the first moment the page runs this: what search and Today
# showed while the completed tasks were still on their way.
WATCH = """
window.__gap = [];
const look = () => {
  const L = window.OrvanePage && window.OrvanePage.loader;
  if (!L || !L.partial) return;
  const main = document.getElementById('main-view');
  if (main) window.__gap.push(main.innerHTML.includes('completed-pending') && !main.innerHTML.includes('search-empty'));
};
new MutationObserver(look).observe(document.documentElement, {childList: true, subtree: true});
"""

# The page's Today (its completed section open) and search, beside a plain
# scan over the bridge's one reply.
COMPARE = """
const done = arguments[arguments.length - 1];
const P = window.OrvanePage, R = window.OrvaneRules, today = R.isoDay(new Date());
window.__ORVANE_IPC__.invoke("get_bootstrap_state", {}).then((one) => {
  const byId = new Map(P.state.tasks.map((x) => [x.id, x]));
  const order = one.tasks.map((x) => x.id);
  const inToday = (x) => R.inView(x, "today", today);
  const completed = order.map((id) => byId.get(id)).filter((x) => x && x.status === "completed" && inToday(x)).map((x) => x.id);
  const v = P.views.viewTasks(today);
  const found = R.searchTasks(P.state.tasks, "settled");
  const want = order.map((id) => byId.get(id)).filter((x) => x && x.status === "completed" && R.fold(x.title).includes("settled"));
  const rows = Array.from(document.querySelectorAll("#main-view .task-row")).map((r) => r.dataset.taskId);
  const toggle = document.getElementById("toggle-completed");
  const list = toggle && toggle.parentElement.querySelector(".task-list");
  const section = list ? {open: toggle.getAttribute("aria-expanded"), from: Number(list.dataset.from || 0),
    count: list.dataset.count ? Number(list.dataset.count) : list.querySelectorAll(":scope > .task-row").length,
    rows: Array.from(list.querySelectorAll(":scope > .task-row")).map((r) => r.dataset.taskId)} : null;
  done({same: JSON.stringify(P.state.tasks.map((x) => x.id)) === JSON.stringify(order), count: P.state.tasks.length,
        completed: v.completedTasks.map((x) => x.id), wantCompleted: completed,
        found: found ? found.completed.map((x) => x.id) : [], wantFound: want.slice(0, 200).map((x) => x.id),
        total: found ? found.total : 0, wantTotal: want.length, rows, section,
        parts: performance.getEntriesByName("orvane-snapshot-first").length});
}, (e) => done({error: String(e)}));
"""

FRAME = """
const done = arguments[arguments.length - 1];
requestAnimationFrame(() => setTimeout(done, 0));
"""


@pytest.fixture(scope="module")
def seeded(folder):
    lines, done = [], []
    for i in range(COUNT):
        tid = str(uuid.UUID(int=i + 1, version=4))
        finished = i % 10 != 0
        lines.append({"cmd": "save_task", "args": {"payload": {
            "id": tid, "title": ("Settled bill %d" if finished else "Open chore %d") % i,
            "horizon": ["today", "later", "inbox"][i % 3], "description": "", "tag_names": [],
            "is_pinned": False, "is_urgent_alarm": False}}})
        # A few let go, which the one reply orders after the completed ones.
        if i % 50 == 5:
            done.append({"cmd": "let_go_task", "args": {"id": tid}})
        elif finished:
            done.append({"cmd": "toggle_task", "args": {"id": tid}})
    seed_through_invoke(folder, [json.dumps(x) for x in lines + done], 900)
    return folder


def test_completed_tasks_in_today_and_search_right_after_start(seeded, launch):
    with launch(to_today=False) as s:
        d = s.driver
        d.set_script_timeout(scaled(120))
        page_action(d, WATCH)
        page_action(d, "window.OrvanePage.change((s) => { s.completedOpen = true; }); window.handleSearchInput('settled')")
        wait(d, lambda d: d.execute_script(
            "const L = window.OrvanePage.loader; return L.dataLoaded && !L.partial"), 120)
        d.execute_async_script(FRAME)
        got = d.execute_async_script(COMPARE)
        assert "error" not in got, got
        assert got["parts"] >= 1, "the start read came in two parts"
        assert got["same"] and got["count"] == COUNT, got["count"]
        assert all(d.execute_script("return window.__gap")), "between the parts search said the rest were loading"
        assert (got["found"], got["total"]) == (got["wantFound"], got["wantTotal"])
        assert got["total"] == COUNT - COUNT // 10 - COUNT // 50
        assert got["rows"] and set(got["rows"]) <= set(got["found"])
        page_action(d, "window.clearSearch(); window.selectHorizon('today')")
        d.execute_async_script(FRAME)
        got = d.execute_async_script(COMPARE)
        assert got["completed"] == got["wantCompleted"] and len(got["completed"]) > 500
        # The open section stands for every one of them, its drawn rows in their order.
        section = got["section"]
        assert section and section["open"] == "true" and section["count"] == len(got["completed"]), section
        assert section["rows"] == got["completed"][section["from"]:section["from"] + len(section["rows"])]
        # The bridge's callers still get the one reply.
        one = invoke(d, "get_bootstrap_state")
        assert one["ok"] and len(one["value"]["tasks"]) == COUNT


# A later full read (as after the five minutes, a reset or a new day),
# looked at in every frame until it is in: what the page held and Today's
# completed section showed.
LATER = """
const done = arguments[arguments.length - 1];
const P = window.OrvanePage, today = window.OrvaneRules.isoDay(new Date());
const look = () => {
  const toggle = document.getElementById("toggle-completed");
  const list = toggle && toggle.parentElement.querySelector(".task-list");
  return {pending: P.loader.restPending, partial: P.loader.partial,
          completed: P.state.tasks.filter((x) => x.status === "completed").length,
          shown: P.views.viewTasks(today).completedTasks.length,
          section: list ? Number(list.dataset.count || list.querySelectorAll(":scope > .task-row").length) : null};
};
const before = look();
const frames = [];
let reading = true;
const watch = () => { if (!reading) return; frames.push(look()); requestAnimationFrame(watch); };
requestAnimationFrame(watch);
const parts = performance.getEntriesByName("orvane-snapshot-first").length;
P.loader.syncFromBackend().then(() => {
  reading = false;
  done({before, frames, after: look(), parts: performance.getEntriesByName("orvane-snapshot-first").length - parts});
}, (e) => done({error: String(e)}));
"""


def test_a_later_full_read_keeps_the_completed_tasks_on_screen_until_its_second_part(seeded, launch):
    with launch() as s:
        d = s.driver
        d.set_script_timeout(scaled(120))
        page_action(d, "window.OrvanePage.change((s) => { s.completedOpen = true; })")
        wait(d, lambda d: d.execute_script(
            "const L = window.OrvanePage.loader; return L.dataLoaded && !L.partial"), 120)
        d.execute_async_script(FRAME)
        got = d.execute_async_script(LATER)
        assert "error" not in got, got
        assert got["parts"] == 1, "the later read came in two parts"
        gap = [f for f in got["frames"] if f["pending"]]
        assert gap, "a frame was painted between the parts"
        before = got["before"]
        assert before["completed"] > 2000 and before["shown"] > 500
        for f in got["frames"]:
            assert not f["partial"], f
            assert (f["completed"], f["shown"], f["section"]) == (before["completed"], before["shown"], before["section"]), f
        assert not got["after"]["pending"]
        d.execute_async_script(FRAME)
        after = d.execute_async_script(COMPARE)
        assert after["same"] and after["count"] == COUNT, after["count"]
        assert after["completed"] == after["wantCompleted"]
