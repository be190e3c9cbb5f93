# The page's core in the real program: with 500 tasks on Today a redraw
# keeps the rows it can (and draws only those near the screen), typing in
# the Add bar while the page redraws keeps every keystroke, an edit typed
# in the task pane just before the program quits is there after a restart,
# and the app lock forgets the words in the search and the Add bar while
# the open tabs come back after the unlock and after a restart; a search
# typed key by key narrows its results with the box and its caret kept.
import signal
import time

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.action_chains import ActionChains

from selenium.webdriver.common.keys import Keys

from conftest import click, focus, invoke, page_action, reach_today, running, scaled, stored, text, type_keys, wait

SEED = """
const [count, done] = arguments;
const invoke = window.__ORVANE_IPC__.invoke;
const save = (i) => invoke("save_task", {payload: {id: null, title: "Seeded task " + i, horizon: "today",
  description: "", tag_names: [], is_pinned: false, is_urgent_alarm: false}});
const one = (i) => i >= count ? Promise.resolve() : save(i).then(() => one(i + 1));
one(0).then(() => done(true), (e) => done(String(e)));
"""

def stored_titles(d):
    return [t["title"] for t in stored(d)["tasks"]]


def test_an_edit_typed_in_the_pane_just_before_quitting_is_there_after_a_restart(launch):
    try:
        with launch() as s:
            d = s.driver
            answer = invoke(d, "save_task", {"payload": {
                "id": None, "title": "Pack the bag", "horizon": "today", "description": "", "tag_names": [],
                "is_pinned": False, "is_urgent_alarm": False}})
            assert answer["ok"], answer
            d.get("orvane://localhost/index.html")
            reach_today(d)
            search = "document.getElementById('top-nav-search-input')"
            page_action(d, f"{search}.value = 'Pack the bag'; window.handleSearchInput('Pack the bag');")
            wait(d, lambda d: d.execute_script(
                "const r = Array.from(document.querySelectorAll('#main-view .task-row'))"
                ".find((r) => r.querySelector('.task-title').textContent === 'Pack the bag');"
                "if (r) r.click(); return !!document.getElementById('task-title-input');"))
            focus(d, "task-title-input")
            type_keys(d, Keys.END, " for Monday")
            # The keys have reached the field; quit at once, inside the pause
            # before the edit would be saved.
            wait(d, lambda d: d.execute_script("return document.getElementById('task-title-input').value;") == "Pack the bag for Monday")
            s.signal(signal.SIGTERM)
            deadline = time.monotonic() + scaled(30)
            while running(s.pid) and time.monotonic() < deadline:
                time.sleep(0.05)
            assert not running(s.pid), "the program quits"
    except WebDriverException:
        pass  # the driver's session ends with the program

    with launch() as s:
        d = s.driver
        assert "Pack the bag for Monday" in stored_titles(d)


PASSCODE = "24681357"


def answered(d, command, args=None):
    answer = invoke(d, command, args)
    assert answer["ok"], (command, answer)
    return answer["value"]


def page_locked(d):
    return d.execute_script("const a = document.getElementById('app'); return !!a && a.hasAttribute('inert');")


def field(d, element_id):
    return d.execute_script("const e = document.getElementById(arguments[0]); return e ? e.value : null;", element_id)


def test_the_lock_forgets_the_typed_words_and_the_tabs_come_back(launch):
    with launch() as s:
        d = s.driver
        click(d, "nav-new-list")
        focus(d, "list-modal-name-input")
        type_keys(d, "Errands", Keys.ENTER)
        wait(d, lambda d: text(d, "view-title") == "Errands")
        wait(d, lambda d: any(l["name"] == "Errands" for l in stored(d)["lists"]))
        focus(d, "add-bar-input")
        type_keys(d, "Pay the rent")
        focus(d, "top-nav-search-input")
        type_keys(d, "rent")
        wait(d, lambda d: text(d, "view-title") == "Search results")

        assert answered(d, "set_passcode", {"passcode": PASSCODE})["set"] is True
        answered(d, "set_app_lock", {"mode": "hello", "idleMinutes": 5, "passcode": PASSCODE})
        assert answered(d, "lock_app_now")["locked"] is True
        wait(d, page_locked)
        assert d.execute_script(
            "return [window.OrvanePage.state.searchQuery, window.OrvaneCaptureBar.capture.state.raw]") == ["", ""]

        assert answered(d, "unlock_app_with_passcode", {"passcode": PASSCODE})["locked"] is False
        wait(d, lambda d: not page_locked(d) and text(d, "view-title") == "Errands")
        assert field(d, "top-nav-search-input") == "" and field(d, "add-bar-input") == ""
        assert d.execute_script(
            "return Array.from(document.querySelectorAll('.tab-button')).map((b) => b.textContent)")[-1] == "Errands"
        answered(d, "set_app_lock", {"mode": "off", "idleMinutes": 5, "passcode": PASSCODE})

    with launch(to_today=False) as s:
        wait(s.driver, lambda d: text(d, "view-title") == "Errands")


def test_with_500_tasks_on_today_a_redraw_keeps_its_rows_and_typing_in_the_add_bar_keeps_every_keystroke(launch):
    with launch() as s:
        d = s.driver
        d.set_script_timeout(scaled(300))
        # Seeded from the quick-add page, which does not redraw on every change.
        d.get("orvane://localhost/quick-add.html")
        assert d.execute_async_script(SEED, 500) is True
        d.get("orvane://localhost/index.html")
        reach_today(d)
        wait(d, lambda d: d.execute_script(
            "return Number(document.querySelector('#main-view .task-list[data-window]')?.dataset.count)") >= 500)
        drawn = d.execute_script("return document.querySelectorAll('#main-view .task-row').length")
        assert 0 < drawn < 200, "only the rows near the screen are drawn"

        # A redraw keeps the row elements it can instead of building them again.
        assert d.execute_script("""
            const row = document.querySelector('#main-view .task-row');
            row.__kept = true;
            window.OrvaneRender.render();
            const again = document.querySelector(`#main-view .task-row[data-task-id="${row.dataset.taskId}"]`);
            return again === row && again.__kept === true;""")

        # Scrolling to the end draws the last rows.
        page_action(d, "const p = document.querySelector('#main-view'); p.scrollTop = p.scrollHeight;")
        wait(d, lambda d: d.execute_script(
            "const rows = document.querySelectorAll('#main-view .task-list[data-window] .task-row');"
            "const p = document.querySelector('#main-view').getBoundingClientRect();"
            "return rows.length > 0 && rows[rows.length - 1].getBoundingClientRect().top < p.bottom"
            " && !document.querySelector('#row-gap-focus-end');"))

        # Typing while the page redraws as often as it can.
        focus(d, "add-bar-input")
        page_action(d, "window.__redraws = setInterval(() => window.OrvaneRender.render(), 5);")
        words = "Buy oat milk, bread & 2 apples"
        chain = ActionChains(d)
        for ch in words:
            chain.send_keys(ch)
        chain.perform()
        page_action(d, "clearInterval(window.__redraws);")
        assert d.execute_script("return document.getElementById('add-bar-input').value") == words
        assert d.switch_to.active_element.get_attribute("id") == "add-bar-input"


def test_typing_a_search_key_by_key_narrows_the_results_and_keeps_the_box_and_its_caret(launch):
    with launch() as s:
        d = s.driver
        for title in ("Wrap the gift", "Wrap the vase", "Water the plants"):
            answer = invoke(d, "save_task", {"payload": {
                "id": None, "title": title, "horizon": "today", "description": "", "tag_names": [],
                "is_pinned": False, "is_urgent_alarm": False}})
            assert answer["ok"], answer
        d.get("orvane://localhost/index.html")
        reach_today(d)
        focus(d, "top-nav-search-input")
        shown = ("return Array.from(document.querySelectorAll('#main-view .task-row .task-title'))"
                 ".map((e) => e.textContent).sort()")
        # Each step: the keys typed since the last, and the rows then.
        for keys, rows in (("wr", ["Wrap the gift", "Wrap the vase"]), ("ap the v", ["Wrap the vase"]),
                           (Keys.BACKSPACE + "g", ["Wrap the gift"])):
            type_keys(d, keys)
            wait(d, lambda d: d.execute_script(shown) == rows)
        box = d.execute_script("const b = document.getElementById('top-nav-search-input');"
                               "return [document.activeElement === b, b.value, b.selectionStart];")
        assert box == [True, "wrap the g", len("wrap the g")]
        assert d.execute_script("return !document.getElementById('nav-horizon-today').classList.contains('is-selected')")
        page_action(d, "window.clearSearch()")
        wait(d, lambda d: d.execute_script(
            "return document.getElementById('nav-horizon-today').getAttribute('aria-current') === 'page'"))
