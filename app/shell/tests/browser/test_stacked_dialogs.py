# A dialog opened over another one, as a user meets it in the real program:
# the one on top is the one the mouse reaches and that Tab stays in, and
# closing it hands the one beneath back alive.
import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from conftest import click, invoke, page_action, stored_task, wait

LIVE = """
const e = document.getElementById(arguments[0]);
if (!e || e.closest('[inert]')) return false;
const r = e.getBoundingClientRect();
const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
return !!hit && (hit === e || e.contains(hit));
"""


def live(d, element_id):
    """True when a click at the middle of the element reaches it."""
    return d.execute_script(LIVE, element_id)


def add_today(d, title, pinned=False):
    answer = invoke(d, "save_task", {"payload": {"title": title, "horizon": "today", "is_pinned": pinned}})
    assert answer["ok"], answer
    return answer["value"]["id"]


def reload(d, title):
    page_action(d, "window.OrvanePage.loader.syncFromBackend();")
    wait(d, lambda d: d.execute_script(
        "return Array.from(document.querySelectorAll('#main-view .task-title')).some((e) => e.textContent === arguments[0]);",
        title))


def morning_pin_swap(d, titles=("Write report", "Gym", "Pay bills", "Water plants")):
    ids = [add_today(d, t) for t in titles]
    reload(d, titles[-1])
    click(d, "tools-morning")
    wait(d, lambda d: d.execute_script("return !!document.getElementById('morning-today');"))
    for task in ids[:3]:
        click(d, "morning-pick-" + task)
        wait(d, lambda d: d.execute_script(
            "return document.getElementById(arguments[0])?.getAttribute('aria-pressed') === 'true';", "morning-pick-" + task))
    click(d, "morning-pick-" + ids[3])
    return {"top": "pin-swap-dialog", "below": "ritual-dialog", "close": "pin-swap-cancel",
            "act": "pin-swap-unpin-" + ids[0], "below_control": "morning-pick-" + ids[1], "ids": ids}


def focus_breakdown(d):
    add_today(d, "Draft the newsletter")
    reload(d, "Draft the newsletter")
    page_action(d, "window.startFocusMode(arguments[0]);", stored_task(d, "Draft the newsletter")["id"])
    wait(d, lambda d: live(d, "focus-break-down"))
    d.find_element("id", "focus-break-down").click()
    return {"top": "breakdown-dialog", "below": "focus-cockpit", "close": "breakdown-cancel",
            "act": "breakdown-granularity", "below_control": "focus-exit"}


@pytest.mark.parametrize("open_pair", [morning_pin_swap, focus_breakdown], ids=["morning-pin-swap", "focus-breakdown"])
def test_the_dialog_on_top_is_the_one_the_user_can_use(launch, open_pair):
    with launch() as s:
        d = s.driver
        pair = open_pair(d)
        wait(d, lambda d: d.execute_script("return !!document.getElementById(arguments[0]);", pair["top"]))
        # Drawn on top, reached by the mouse, holding the focus; the one beneath is out of reach.
        wait(d, lambda d: live(d, pair["close"]))
        assert live(d, pair["act"])
        assert not live(d, pair["below_control"])
        assert d.execute_script("return document.getElementById(arguments[0]).contains(document.activeElement);", pair["top"])
        # Tab stays in the dialog on top.
        for _ in range(6):
            # To whatever holds the focus when the key comes: a redraw may replace the element.
            ActionChains(d).send_keys(Keys.TAB).perform()
            assert d.execute_script(
                "const a = document.activeElement; return document.getElementById(arguments[0]).contains(a)"
                " || !!a.closest('#toast-float');", pair["top"])
        d.find_element("id", pair["close"]).click()
        wait(d, lambda d: d.execute_script("return !document.getElementById(arguments[0]);", pair["top"]))
        # The dialog beneath is back in reach.
        wait(d, lambda d: live(d, pair["below_control"]))
        assert d.execute_script("return !!document.getElementById(arguments[0]);", pair["below"])


def test_unpin_in_the_morning_plan_swaps_the_pick(launch):
    with launch() as s:
        d = s.driver
        pair = morning_pin_swap(d, ("Call mum", "Buy stamps", "Clean desk", "Read a chapter"))
        wait(d, lambda d: live(d, pair["act"]))
        d.find_element("id", pair["act"]).click()
        wait(d, lambda d: d.execute_script("return !document.getElementById('pin-swap-dialog');"))
        leaving, coming = pair["ids"][0], pair["ids"][3]
        wait(d, lambda d: d.execute_script(
            "return document.getElementById(arguments[0])?.getAttribute('aria-pressed') === 'true'"
            " && document.getElementById(arguments[1])?.getAttribute('aria-pressed') !== 'true';",
            "morning-pick-" + coming, "morning-pick-" + leaving))


def test_a_dialog_holding_very_long_titles_keeps_its_buttons_in_reach(launch):
    titles = [("Write the quarterly report " * 400)[:10000], "x" * 10000, ("Pay the bills " * 800)[:10000],
              ("Water the plants " * 700)[:10000]]
    with launch() as s:
        d = s.driver
        pair = morning_pin_swap(d, titles)
        wait(d, lambda d: d.execute_script("return !!document.getElementById('pin-swap-dialog');"))
        sizes = d.execute_script("""
            const dialog = document.getElementById('pin-swap-dialog');
            const line = parseFloat(getComputedStyle(dialog).lineHeight) || 20;
            const rows = Array.from(dialog.querySelectorAll('#pin-swap-list li span'), (e) => e.getBoundingClientRect().height / line);
            return {rows, body: dialog.querySelector('p').getBoundingClientRect().height / line,
                    width: dialog.getBoundingClientRect().width, window: innerWidth};""")
        assert len(sizes["rows"]) == 3 and all(r <= 3.5 for r in sizes["rows"]), sizes
        assert sizes["body"] <= 4, sizes
        assert sizes["width"] <= sizes["window"], sizes
        # However tall the dialog, its layer scrolls every button into reach.
        d.set_window_size(1000, 420)
        wait(d, lambda d: d.execute_script(
            "return document.getElementById('pin-swap-dialog').getBoundingClientRect().height > innerHeight;"))
        for button in (pair["act"], "pin-swap-unpin-" + pair["ids"][2], pair["close"]):
            page_action(d, "document.getElementById(arguments[0]).scrollIntoView({block: 'center'});", button)
            wait(d, lambda d: live(d, button))
        d.find_element("id", pair["close"]).click()
        wait(d, lambda d: d.execute_script("return !document.getElementById('pin-swap-dialog');"))


def test_a_redraw_that_takes_the_focused_control_keeps_the_focus_in_the_dialog(launch):
    with launch() as s:
        d = s.driver
        focus_breakdown(d)
        wait(d, lambda d: d.execute_script("return !!document.getElementById('breakdown-step-0');"))
        page_action(d, "document.getElementById('breakdown-step-0').focus();")
        # Another granularity writes the steps anew: the focused one goes with the old list.
        page_action(d, "window.changeSpiciness(4);")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('breakdown-step-0');"))
        where = d.execute_script(
            "const a = document.activeElement; return [a.tagName, a.id, document.getElementById('breakdown-dialog').contains(a)];")
        assert where[2], where
        ActionChains(d).send_keys(Keys.TAB).perform()
        assert d.execute_script("return document.getElementById('breakdown-dialog').contains(document.activeElement);")
