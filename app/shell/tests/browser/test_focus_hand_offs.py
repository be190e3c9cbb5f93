# When an action takes away the control that had the focus, the focus goes
# on to the next place a keyboard user works in, never to the page body:
# "Won't do" from a row's command and a tick on the only row of a section
# hand it to the row after it in the view, the last row of all to the Add
# bar, and unlocking the app with the keyboard gives it to the Add bar.
import datetime

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from conftest import invoke, page_action, wait

EARLIER = (datetime.date.today() - datetime.timedelta(days=2)).isoformat()
PASSCODE = "24681357"

FOCUSED = """
const e = document.activeElement;
if (!e || e === document.body) return 'the page body';
const row = e.closest('.task-row');
const what = e.id ? '#' + e.id : e.tagName.toLowerCase() + (e.tagName === 'BUTTON' ? ' ' + e.getAttribute('data-on-click').split('(')[0] : '');
return row ? what + ' in the row of ' + row.querySelector('.task-title').textContent : what;
"""

IN_ROW = """
const row = Array.from(document.querySelectorAll('#main-view .task-row')).find((r) => r.querySelector('.task-title').textContent === arguments[0]);
return row ? row.querySelector(arguments[1]) : null;
"""


def add(d, title, **fields):
    answer = invoke(d, "save_task", {"payload": dict({"title": title, "horizon": "today"}, **fields)})
    assert answer["ok"], answer
    return answer["value"]["id"]


def shown(d, *titles):
    page_action(d, "window.OrvanePage.loader.syncFromBackend();")
    for title in titles:
        wait(d, lambda d: d.execute_script(IN_ROW, title, ".task-title"))


def focus_in_row(d, title, css):
    wait(d, lambda d: d.execute_script("const e = (function () {" + IN_ROW + "}).apply(null, arguments); if (e) e.focus();"
                                       " return !!e && document.activeElement === e;", title, css))


def status(d, task_id):
    return d.execute_script("const t = window.OrvanePage.state.tasks.find((t) => t.id === arguments[0]); return t && t.status;", task_id)


def focus_lands(d, expected, seconds=10):
    """Waits for the focus to be `expected` (a text of FOCUSED); where it is otherwise."""
    try:
        wait(d, lambda d: d.execute_script(FOCUSED) == expected, seconds)
    except TimeoutException:
        pass
    return d.execute_script(FOCUSED)


def test_wont_do_and_a_tick_hand_the_focus_on_in_the_view(launch):
    with launch() as s:
        d = s.driver
        gone = add(d, "Renew the passport")
        add(d, "Book the dentist")
        earlier = add(d, "Send the invoice", do_date=EARLIER)
        shown(d, "Renew the passport", "Book the dentist", "Send the invoice")
        # Enter on a row's "Won't do": the focus goes to the same command of the row after it.
        focus_in_row(d, "Renew the passport", "button[data-on-click^='letGoTask(']")
        ActionChains(d).send_keys(Keys.ENTER).perform()
        wait(d, lambda d: status(d, gone) == "let_go")
        assert focus_lands(d, "button letGoTask in the row of Book the dentist") == "button letGoTask in the row of Book the dentist"
        # Space on the tick of the only row "From earlier": the first row of the next section takes it.
        focus_in_row(d, "Send the invoice", "input.task-check")
        ActionChains(d).send_keys(Keys.SPACE).perform()
        wait(d, lambda d: status(d, earlier) == "completed")
        assert focus_lands(d, "li in the row of Book the dentist") == "li in the row of Book the dentist"
        # The last open row ticked: no row is left, and the Add bar takes the focus.
        last = d.execute_script("return window.OrvanePage.state.tasks.find((t) => t.title === 'Book the dentist').id;")
        focus_in_row(d, "Book the dentist", "input.task-check")
        ActionChains(d).send_keys(Keys.SPACE).perform()
        wait(d, lambda d: status(d, last) == "completed")
        assert focus_lands(d, "#add-bar-input") == "#add-bar-input"


def locked(d):
    return d.execute_script("const a = document.getElementById('app'); return !!a && a.hasAttribute('inert');")


def test_unlocking_with_the_keyboard_gives_the_focus_to_the_add_bar(launch):
    with launch() as s:
        d = s.driver
        add(d, "Water the plants")
        shown(d, "Water the plants")
        for command, args in (("set_passcode", {"passcode": PASSCODE}),
                              ("set_app_lock", {"mode": "hello", "idleMinutes": 5, "passcode": PASSCODE})):
            assert invoke(d, command, args)["ok"], command
        # The focus was on a task row when the app locked: it must not go back there.
        focus_in_row(d, "Water the plants", "input.task-check")
        assert invoke(d, "lock_app_now")["ok"]
        wait(d, locked)
        wait(d, lambda d: d.execute_script("const e = document.getElementById('app-lock-passcode-input'); if (e) e.focus();"
                                           " return !!e && document.activeElement === e;"))
        ActionChains(d).send_keys(PASSCODE, Keys.ENTER).perform()
        wait(d, lambda d: not locked(d), 30)
        wait(d, lambda d: d.execute_script(IN_ROW, "Water the plants", ".task-title"))
        assert focus_lands(d, "#add-bar-input") == "#add-bar-input"
