# The page in the real program, started in English and in German, with a
# backend it could join through: a task's deadline shows in its row and its
# pane, a repeat reads in the user's language from its rule, an open task's
# row ticks its steps and offers Start focus and Suggest steps, the pane offers
# "I have an invite" and "Feedback" and gathers a list someone shares with
# the user under "Shared with me", and Alt+Right and Alt+Left move a task of
# the week a day on and back instead of going forward and back in a history.
import ctypes
import ctypes.util
import datetime
import os
import shutil
import tempfile

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from conftest import APP, click, driven_program, focus, invoke, page_action, private_bus, program_env, reach_today, row, stored_task, type_keys, wait

TODAY = datetime.date.today()
TOMORROW = TODAY + datetime.timedelta(days=1)
WEEKDAYS = {"mode": {"mode": "fixed_schedule", "rule": {"cadence": "weekly", "interval": 1, "days_of_week": [1, 2, 3, 4, 5]}},
            "until_date": None, "display_text": "Every weekday"}
LAST_FRIDAY = {"mode": {"mode": "fixed_schedule", "rule": {"cadence": "monthly_nth", "interval": 1, "nth": -1, "weekday": 5}},
               "until_date": None, "display_text": "Every last Friday"}

WORDS = {
    "en": {"due": "Due tomorrow", "weekdays": "Every weekday", "last friday": "Every last Friday of the month",
           "invite": "I have an invite", "feedback": "Feedback", "shared": "Shared with me", "mark": "shared",
           "no feedback": "The feedback form isn’t available yet. Write to support@orvane-todo.app instead.",
           "step": "Complete step: {}", "start focus": "Start focus", "suggest": "Suggest steps", "exit focus": "Exit focus"},
    "de": {"due": "Fällig morgen", "weekdays": "Jeden Werktag", "last friday": "Jeden letzten Freitag im Monat",
           "invite": "Ich habe eine Einladung", "feedback": "Feedback", "shared": "Mit mir geteilt", "mark": "geteilt",
           "no feedback": "Das Feedback-Formular gibt es noch nicht. Schreib stattdessen an support@orvane-todo.app.",
           "step": "Schritt erledigen: {}", "start focus": "Fokus starten", "suggest": "Schritte vorschlagen", "exit focus": "Fokus beenden"},
}
TEXT = "const e = document.getElementById(arguments[0]); return e ? e.textContent.replace(/[\\u2068\\u2069]/g, '') : null;"


@pytest.fixture(scope="module", params=["en", "de"])
def page(request):
    """The program in one language, with a backend set up that nothing here reaches."""
    assert APP and os.path.isabs(APP) and os.access(APP, os.X_OK), "ORVANE_APP must name the built program"
    home = tempfile.mkdtemp(prefix="orvane-words-")
    try:
        with private_bus() as bus:
            env = dict(program_env(os.path.join(home, "data"), os.path.join(home, "config"), bus),
                       ORVANE_LANGUAGE=request.param, ORVANE_BACKEND_URL="https://127.0.0.1:9",
                       ORVANE_BACKEND_ANON_KEY="anon")
            env.pop("ORVANE_BACKEND_CA", None)
            with driven_program(env) as s:
                reach_today(s.driver)
                yield s.driver, WORDS[request.param]
    finally:
        shutil.rmtree(home, ignore_errors=True)


def text(d, element_id):
    return d.execute_script(TEXT, element_id)


def save(d, payload):
    answer = invoke(d, "save_task", {"payload": dict({"id": None, "horizon": "today", "description": "", "tag_names": [],
                                                      "is_pinned": False, "is_urgent_alarm": False}, **payload)})
    assert answer["ok"], answer
    return answer["value"]["id"]


def reload(d):
    d.execute_async_script("const done = arguments[0]; window.OrvanePage.loader.syncFromBackend().then(done, done);")


def bare(s):
    return (s or "").replace("\u2068", "").replace("\u2069", "")


def test_a_deadline_and_a_repeat_show_in_the_row_and_the_pane_in_the_users_words(page):
    d, w = page
    save(d, {"title": "Quarterly report", "due_date": TOMORROW.isoformat()})
    save(d, {"title": "Stand-up", "recurrence": WEEKDAYS})
    save(d, {"title": "Pay the rent", "recurrence": LAST_FRIDAY})
    reload(d)
    page_action(d, "window.selectHorizon('today');")
    report = wait(d, lambda d: row(d, "Quarterly report"))
    assert w["due"] in bare(report["text"]), report
    assert w["weekdays"] in bare(wait(d, lambda d: row(d, "Stand-up"))["text"])
    assert w["last friday"] in bare(wait(d, lambda d: row(d, "Pay the rent"))["text"])

    row(d, "Quarterly report", "open")
    wait(d, lambda d: text(d, "task-due") == w["due"])
    row(d, "Pay the rent", "open")
    wait(d, lambda d: d.execute_script("return !!document.getElementById('task-more-toggle');"))
    click(d, "task-more-toggle")
    shown = wait(d, lambda d: d.execute_script(
        "const s = document.getElementById('task-repeat'); return s && s.selectedOptions[0].textContent;"))
    assert bare(shown) == w["last friday"]
    page_action(d, "window.selectTask(null);")

    # The Add bar's chip for a typed repeat says the same.
    focus(d, "add-bar-input")
    type_keys(d, "Water the ferns every weekday")
    chip = wait(d, lambda d: d.execute_script(
        "const c = document.querySelector('#add-bar-preview .capture-chip[data-kind=recurrence]'); return c && c.firstChild.textContent;"))
    assert bare(chip) == w["weekdays"]
    page_action(d, "const b = document.getElementById('add-bar-input'); b.value = ''; b.dispatchEvent(new Event('input', {bubbles: true}));")


def test_the_pane_offers_an_invite_and_feedback_and_gathers_lists_shared_with_the_user(page):
    d, w = page
    wait(d, lambda d: text(d, "nav-have-invite") == w["invite"])
    click(d, "nav-have-invite")
    wait(d, lambda d: d.execute_script("return !!document.getElementById('join-paste');"))
    click(d, "join-close")
    wait(d, lambda d: not d.execute_script("return !!document.getElementById('join-dialog');"))

    assert text(d, "nav-feedback") == w["feedback"]
    click(d, "nav-feedback")
    # This build has no feedback form: the program's refusal is the toast, in the user's language, naming where to write.
    wait(d, lambda d: bare(d.execute_script("const t = window.OrvanePage.state.toast; return t && t.message;")) == w["no feedback"])

    # Two lists of the user's own; then one of them is shared with the user by its owner.
    ids = {}
    for name in ("Garden", "Book club"):
        made = invoke(d, "save_list", {"name": name})
        assert made["ok"], made
        ids[name] = made["value"]["id"]
    reload(d)
    wait(d, lambda d: "Book club" in (text(d, "nav-lists") or ""))
    assert text(d, "nav-shared-toggle") is None, "no section while nothing is shared with the user"
    # The share as share_states gives it; the program's own share read would need a second account.
    drawn = d.execute_script("""
        const [garden, club] = arguments;
        const P = window.OrvanePage;
        P.change((s) => { s.shares = [
          {kind: 'list', local_id: club, role: 'collaborator', status: 'active'},
          {kind: 'list', local_id: garden, role: 'owner', status: 'active'}]; });
        P.drawNow();
        const row = (id) => document.getElementById('nav-list-' + id);
        const where = (id) => row(id) && row(id).closest('ul').id;
        const mark = (id) => !!(row(id) && row(id).querySelector('.nav-people'));
        const words = (id) => row(id) && row(id).textContent.replace(/[\\u2068\\u2069]/g, '');
        return {club: where(club), garden: where(garden), clubMark: mark(club), gardenMark: mark(garden),
                clubWords: words(club), title: document.getElementById('nav-shared-toggle').textContent};
    """, ids["Garden"], ids["Book club"])
    assert drawn["club"] == "nav-shared" and drawn["garden"] == "nav-lists", drawn
    assert drawn["clubMark"] and drawn["gardenMark"], "both lists are shared: both carry the people mark"
    assert drawn["title"] == w["shared"] and drawn["clubWords"].startswith("Book club") and w["mark"] in drawn["clubWords"], drawn


# The row's own parts: a tick per step, and the commands beside Pin and Won't do, by their words.
ROW_PARTS = """
const row = Array.from(document.querySelectorAll('#main-view .task-row'))
  .find((r) => r.querySelector('.task-title').textContent === arguments[0]);
if (!row) return null;
const words = (e) => e.textContent.replace(/[\\u2068\\u2069]/g, '');
return {steps: Array.from(row.querySelectorAll('.row-step input')).map((c) => [c.getAttribute('aria-label').replace(/[\\u2068\\u2069]/g, ''), c.checked]),
        commands: Array.from(row.querySelectorAll('.task-commands button')).map(words)};
"""
PRESS_IN_ROW = """
const [title, css, label] = arguments;
const row = Array.from(document.querySelectorAll('#main-view .task-row'))
  .find((r) => r.querySelector('.task-title').textContent === title);
const found = row && Array.from(row.querySelectorAll(css)).find((e) => (e.getAttribute('aria-label') || e.textContent).replace(/[\\u2068\\u2069]/g, '') === label);
if (!found) return false;
found.click();
return true;
"""


def test_an_open_tasks_row_ticks_its_steps_and_offers_focus_and_suggestions(page):
    d, w = page
    made = save(d, {"title": "Move house"})
    pack, label = "a1b2c3d4-0000-4000-8000-00000000aa01", "a1b2c3d4-0000-4000-8000-00000000aa02"
    steps = [{"id": pack, "title": "Pack", "is_completed": True}, {"id": label, "title": "Label boxes", "is_completed": False}]
    assert invoke(d, "set_subtasks", {"taskId": made, "steps": steps, "seen": []})["ok"]
    reload(d)
    page_action(d, "window.selectHorizon('today');")
    parts = wait(d, lambda d: d.execute_script(ROW_PARTS, "Move house"))
    assert parts["steps"] == [[w["step"].format("Pack"), True], [w["step"].format("Label boxes"), False]], parts
    assert w["start focus"] in parts["commands"] and w["suggest"] in parts["commands"], parts

    # Ticking a step in the row keeps it, and the row stays where it was.
    assert d.execute_script(PRESS_IN_ROW, "Move house", ".row-step input", w["step"].format("Label boxes"))
    wait(d, lambda d: all(s["is_completed"] for s in stored_task(d, "Move house")["subtasks"]))
    assert d.execute_script(ROW_PARTS, "Move house")["steps"][1][1] is True

    # Suggest steps opens its dialog for this task; Start focus opens the focus screen on it.
    assert d.execute_script(PRESS_IN_ROW, "Move house", ".task-commands button", w["suggest"])
    wait(d, lambda d: d.execute_script("return !!document.querySelector('#app [role=dialog]:not(#focus-cockpit)');"))
    click(d, "breakdown-cancel")
    wait(d, lambda d: not d.execute_script("return !!document.querySelector('#app [role=dialog]');"))
    assert d.execute_script(PRESS_IN_ROW, "Move house", ".task-commands button", w["start focus"])
    wait(d, lambda d: bare(text(d, "focus-title")) == "Move house")
    assert bare(text(d, "focus-exit")) == w["exit focus"]
    click(d, "focus-exit")
    wait(d, lambda d: text(d, "focus-cockpit") is None)


ALT = """
window.__altKeys = [];
window.addEventListener('keydown', (e) => {
  if (e.altKey && e.key.startsWith('Arrow')) window.__altKeys.push({key: e.key, trusted: e.isTrusted});
}, true);
"""


def alt(d, key):
    ActionChains(d).key_down(Keys.ALT).send_keys(key).key_up(Keys.ALT).perform()


XK = {"Alt_L": 0xFFE9, "Left": 0xFF51, "Right": 0xFF53}


def alt_from_keyboard(key):
    """Alt with an arrow as the keyboard gives it, through the X server to the
    window under the pointer: what WebKit would read as back or forward.
    (WebDriver's keys go round the window's own key handling.)"""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(None)
    assert dpy, "no X display"
    try:
        xtst.XTestFakeMotionEvent(dpy, -1, 400, 400, 0)
        alt_code, key_code = x11.XKeysymToKeycode(dpy, XK["Alt_L"]), x11.XKeysymToKeycode(dpy, XK[key])
        for code, down in ((alt_code, 1), (key_code, 1), (key_code, 0), (alt_code, 0)):
            xtst.XTestFakeKeyEvent(dpy, code, down, 0)
        x11.XFlush(dpy)
    finally:
        x11.XCloseDisplay(dpy)


def test_alt_right_and_alt_left_move_a_task_of_the_week_a_day_on_and_back(page):
    d, w = page
    task_id = save(d, {"title": "Water the plants", "do_date": TODAY.isoformat(), "scheduled_time": "23:00",
                       "estimated_minutes": 30})
    reload(d)
    page_action(d, ALT)
    address = d.execute_script("return location.href;")
    click(d, "view-switch-week")
    block = f'#calendar .cal-block.cal-task[data-task-id="{task_id}"]'
    wait(d, lambda d: d.execute_script("const b = document.querySelector(arguments[0]); if (b) b.focus(); return !!b && document.activeElement === b;", block))

    alt(d, Keys.ARROW_RIGHT)
    wait(d, lambda d: (stored_task(d, "Water the plants") or {}).get("do_date") == TOMORROW.isoformat())
    assert d.execute_script("return document.activeElement.dataset.taskId") == task_id, "the focus stays on the task"
    alt(d, Keys.ARROW_LEFT)
    wait(d, lambda d: (stored_task(d, "Water the plants") or {}).get("do_date") == TODAY.isoformat())
    # A day before today is no move: the task stays.
    alt(d, Keys.ARROW_LEFT)
    assert stored_task(d, "Water the plants")["do_date"] == TODAY.isoformat()
    # From the keyboard the program takes the keys from the view and hands them to the page.
    page_action(d, "window.__altKeys = [];")
    alt_from_keyboard("Right")
    wait(d, lambda d: (stored_task(d, "Water the plants") or {}).get("do_date") == TOMORROW.isoformat())
    alt_from_keyboard("Left")
    wait(d, lambda d: (stored_task(d, "Water the plants") or {}).get("do_date") == TODAY.isoformat())
    keys = d.execute_script("return window.__altKeys;")
    assert [(k["key"], k["trusted"]) for k in keys] == [("ArrowRight", False), ("ArrowLeft", False)], keys
    assert d.execute_script("return location.href;") == address, "the page never went back or forward"
    page_action(d, "window.setActiveView('list');")
