# Esc in the main window closes one thing a press, in a fixed order: each
# dialog, card and pane is opened together with the one after it in that
# order, and the first press closes it and leaves the next one open, the
# second press closes the next one. Opened through the page's own handlers
# where a user would open them, or raised on its state where a second
# computer, an agent or a provider would. An open menu keeps its place
# under its button through the redraws that come while it is open, and
# the focus never falls to the page when what held it goes away.
import pytest
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from conftest import focus, invoke, page_action, wait

S = "window.OrvanePage.state"
RAISE = "window.OrvanePage.change((s) => { %s });"

# name, how it opens, whether it is open. `{task}` and `{list}` are the
# test's own task and list; `tab` is the page it needs in front.
ENTRIES = [
    ("remove-computer", RAISE % "s.syncRevoke = {deviceId: 'laptop-2', name: 'Laptop', busy: false, error: null};",
     f"!!{S}.syncRevoke", "tasks"),
    ("link-computer-expired", RAISE % ("s.syncLinkDialog = {requestId: 'r1', name: 'Laptop', code: '', busy: '', ended: 'expired',"
                                       " error: null, mismatch: false, linked: false};"),
     f"!!{S}.syncLinkDialog", "tasks"),
    ("agent-confirmation", RAISE % "s.bridgeConfirm = {id: 'req-1', busy: null, error: null, notice: null};",
     f"!!{S}.bridgeConfirm", "tasks"),
    ("erase-all-data", "window.openEraseDialog();", f"!!{S}.eraseDialog", "tasks"),
    ("add-an-agent", RAISE % ("s.bridgeDialog = {mode: 'add', preset: 'claude-code', name: 'Claude', perms: [], allLists: true,"
                              " lists: [], busy: false, error: '', keepRules: true};"),
     f"!!{S}.bridgeDialog", "tasks"),
    ("pin-swap", RAISE % "s.pinSwap = {taskId: '{task}', morning: false};", f"!!{S}.pinSwap", "tasks"),
    ("cloud-ai-disclosure", RAISE % "s.aiDisclosure = {providerId: 'openai'};", f"!!{S}.aiDisclosure", "settings"),
    ("clear-calendar-blocks", "window.openCalendarClear();", f"!!{S}.calendarClear", "settings"),
    ("licences", RAISE % "s.licences = {html: 'MIT'};", f"!!{S}.licences", "settings"),
    ("breakdown", "window.openBreakdownModal('{task}');", f"!!{S}.breakdownModal", "tasks"),
    ("brain-dump", "window.openBrainDumpModal();", f"!!{S}.brainDumpModal", "tasks"),
    ("ritual", "window.openMorningRitual();", f"!!{S}.ritualModal", "tasks"),
    ("share-sheet", RAISE % ("s.shareSheet = {kind: 'list', localId: '{list}', name: 'Errands', role: 'collaborator', email: '',"
                             " days: 7, until: '', more: false, busy: null, note: null, noteSeverity: null, link: ''};"),
     f"!!{S}.shareSheet", "tasks"),
    ("sharing-dialog", RAISE % ("s.shareDialog = {kind: 'list', localId: '{list}', name: 'Errands', streamId: 'st-1', members: [],"
                                " invites: [], loading: false, confirm: null, verify: null, note: null, steps: [], gone: [],"
                                " ended: false, changes: 0, reads: 0};"),
     f"!!{S}.shareDialog", "tasks"),
    ("list-dialog", "window.openCreateListModal();", f"!!{S}.listModal", "tasks"),
    ("import-export", "window.openImportModal();", f"!!{S}.importModal", "tasks"),
    ("trim-my-day", "window.openTrimMyDayModal();", f"!!{S}.trimMyDayModal", "tasks"),
    ("navigation-overlay", "window.toggleNavDrawer();", "matchMedia('(max-width: 1007.98px)').matches && window.OrvanePage.state.navDrawerOpen", "narrow"),
    ("search", "window.handleSearchInput('ferns');", f"!!{S}.searchQuery", "tasks"),
    ("focus-mode", "window.startFocusMode('{task}');", f"!!{S}.focusTaskId", "tasks"),
    ("picked-lists", RAISE % "s.listSelection = ['{list}'];", f"{S}.listSelection.length > 0", "tasks"),
    ("task-pane", RAISE % "s.selectedTaskId = '{task}';", f"!!{S}.selectedTaskId", "tasks"),
]

PAIRS = [(ENTRIES[i], ENTRIES[i + 1]) for i in range(len(ENTRIES) - 1)]
# With focus mode off, the search closes before what follows focus mode.
PAIRS.append((ENTRIES[18], ENTRIES[20]))


def prepare(d):
    task = invoke(d, "save_task", {"payload": {"title": "Water the ferns", "horizon": "today"}})
    assert task["ok"], task
    made = invoke(d, "save_list", {"name": "Errands", "colorHex": "#2D7FF9", "iconSlug": ""})
    # The module's tests share a data folder: a later one finds the list made.
    assert made["ok"] or made.get("error") == "NAME_TAKEN", made
    page_action(d, "window.OrvanePage.loader.syncFromBackend();")
    wait(d, lambda d: d.execute_script(
        f"return {S}.tasks.some((t) => t.title === 'Water the ferns') && {S}.lists.some((l) => l.name === 'Errands');"))
    return dict(zip(["task", "list"], d.execute_script(
        f"return [{S}.tasks.find((t) => t.title === 'Water the ferns').id, {S}.lists.find((l) => l.name === 'Errands').name];")))


def run(d, script, ids):
    for key, value in ids.items():
        script = script.replace("{" + key + "}", value)
    page_action(d, script)


def is_open(d, entry):
    return d.execute_script("return " + entry[2] + ";")


def press_escape(d):
    # To whatever holds the focus, as the user's key goes: inside a dialog's field too.
    ActionChains(d).send_keys(Keys.ESCAPE).perform()


# Two frames: the page handles a new width's layout change in the first frame after it has the width.
FRAMES = "const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(true)));"


def show(d, tab):
    # The navigation pane is an overlay in a narrow window only. The page has
    # the window's new width a moment after it is set, and its change of
    # layout closes the drawer: nothing opens before both are through.
    width = 700 if tab == "narrow" else 1280
    d.set_window_size(width, 900)
    wait(d, lambda d: d.execute_script("return innerWidth === arguments[0];", width))
    d.execute_async_script(FRAMES)
    if tab == "narrow":
        tab = "tasks"
    if tab == "settings":
        page_action(d, "if (window.OrvanePage.state.activeTab !== 'settings') document.getElementById('nav-settings').click();")
    else:
        page_action(d, "if (window.OrvanePage.state.activeTab !== 'tasks') window.selectHorizon('today');")
    wait(d, lambda d: d.execute_script(f"return {S}.activeTab === arguments[0];", tab))


def test_escape_closes_each_entry_before_the_next_in_the_order(launch):
    with launch() as s:
        d = s.driver
        ids = prepare(d)
        for first, then in PAIRS:
            tabs = {first[3], then[3]}
            show(d, "settings" if "settings" in tabs else "narrow" if "narrow" in tabs else "tasks")
            # The later one first, so that the earlier one is the one on top.
            run(d, then[1], ids)
            wait(d, lambda d: is_open(d, then))
            run(d, first[1], ids)
            wait(d, lambda d: is_open(d, first))
            # The search gives way to focus mode: it closes first only while focus mode is off.
            one, other = (then, first) if then[0] == "focus-mode" else (first, then)
            press_escape(d)
            wait(d, lambda d: not is_open(d, one), 10)
            assert is_open(d, other), f"{other[0]} stays open while {one[0]} closes"
            press_escape(d)
            wait(d, lambda d: not is_open(d, other))
            # The state closes at once; the page drops the dialog at its next draw.
            try:
                wait(d, lambda d: not d.execute_script("return !!document.querySelector('#app [role=dialog]');"), 10)
            except TimeoutException:
                pytest.fail(f"a dialog is left after {first[0]}, {then[0]}")

        # Esc with the focus in a field of the Add an agent dialog closes it too.
        show(d, "settings")
        page_action(d, "window.openAgentConnections();")
        wait(d, lambda d: d.execute_script(f"return {S}.settingsSub === 'connections';"))
        run(d, ENTRIES[4][1], ids)
        wait(d, lambda d: d.execute_script(
            "const f = document.querySelector('[role=dialog] input[type=text]');"
            " if (f) f.focus(); return !!f && document.activeElement === f;"))
        press_escape(d)
        wait(d, lambda d: not is_open(d, ENTRIES[4]))


MENU_OPEN = "return !!document.querySelector('.menu-popover:popover-open');"
FOCUSED = "return document.activeElement && document.activeElement.id;"


def open_menu(d, button_id):
    """Clicks the button as the user's click goes, once what opened beneath is drawn (a redraw
    still to come would take the menu's markup away); again if the menu is not open."""
    def attempt(d):
        if d.execute_script(MENU_OPEN):
            return True
        page_action(d, "window.OrvanePage.drawNow();")
        if not d.execute_script(
                "const b = document.getElementById(arguments[0]); return !!b && b.getClientRects().length > 0;", button_id):
            return False
        ActionChains(d).move_to_element(d.find_element("id", button_id)).click().perform()
        return d.execute_script(MENU_OPEN)
    wait(d, attempt)


def shared_errands(d):
    """The Sharing dialog of Errands, shared by the user with one member: its ⋮ menu is that member's."""
    page_action(d, 
        f"const l = {S}.lists.find((x) => x.name === 'Errands');"
        " window.OrvanePage.change((s) => {"
        "  s.shares = [{kind: 'list', local_id: l.backendId, status: 'active', role: 'owner', stream_id: 'st-1'}];"
        "  s.shareDialog = {kind: 'list', localId: l.backendId, name: 'Errands', streamId: 'st-1',"
        "   members: [{user_id: 'u-1', display_name: 'Me', role: 'owner', me: true},"
        "             {user_id: 'u-2', display_name: 'Ana', role: 'collaborator', me: false}],"
        "   invites: [], loading: false, confirm: null, verify: null, note: null, steps: [], gone: [],"
        "   ended: false, changes: 0, reads: 0};"
        " }); window.OrvanePage.drawNow();")
    wait(d, lambda d: d.execute_script("return !!document.getElementById('share-person-more-1');"))


# What lies under an open menu, how it opens, whether it is still open, and
# the menu's button, which has the focus once Esc closed the menu.
UNDER_MENUS = [
    ("task-pane", lambda d, ids: run(d, ENTRIES[-1][1], ids), lambda d: is_open(d, ENTRIES[-1]), "tools-more"),
    ("search", lambda d, ids: run(d, ENTRIES[18][1], ids), lambda d: is_open(d, ENTRIES[18]), "tools-more"),
    ("sharing-dialog", lambda d, ids: shared_errands(d), lambda d: d.execute_script(f"return !!{S}.shareDialog;"),
     "share-person-more-1"),
]


def test_escape_closes_an_open_menu_before_what_lies_under_it(launch):
    with launch() as s:
        d = s.driver
        ids = prepare(d)
        show(d, "tasks")
        for name, opens, still_open, button in UNDER_MENUS:
            opens(d, ids)
            wait(d, lambda d: still_open(d))
            open_menu(d, button)
            press_escape(d)
            wait(d, lambda d: not d.execute_script(MENU_OPEN), 10)
            assert still_open(d), f"{name} stays open while the menu over it closes"
            wait(d, lambda d: d.execute_script(FOCUSED) == button)
            press_escape(d)
            wait(d, lambda d: not still_open(d))


UNDER_BUTTON = """
const menu = document.querySelector('.menu-popover:popover-open');
const b = document.getElementById(arguments[0]);
if (!menu || !b) return null;
const m = menu.getBoundingClientRect(), r = b.getBoundingClientRect();
return (m.top >= r.bottom && m.top - r.bottom < 12 || m.bottom <= r.top && r.top - m.bottom < 12) && m.left < r.right && m.right > r.left;
"""


def test_an_open_menu_stays_under_its_button_through_a_redraw(launch):
    with launch() as s:
        d = s.driver
        ids = prepare(d)
        show(d, "tasks")
        for name, opens, still_open, button in UNDER_MENUS:
            opens(d, ids)
            wait(d, lambda d: still_open(d))
            open_menu(d, button)
            assert d.execute_script(UNDER_BUTTON, button), name
            # A redraw of the page, as a pull, a live event or a toast's end brings.
            page_action(d, "window.OrvanePage.change(() => {}); window.OrvanePage.drawNow();")
            assert d.execute_script(MENU_OPEN), f"the menu over the {name} is still open"
            assert d.execute_script(UNDER_BUTTON, button), f"the menu over the {name} stays under its button"
            press_escape(d)
            wait(d, lambda d: not d.execute_script(MENU_OPEN), 10)
            press_escape(d)
            wait(d, lambda d: not still_open(d))


def test_closing_the_erase_dialog_and_the_drawer_gives_the_focus_back_to_what_opened_them(launch):
    with launch() as s:
        d = s.driver
        show(d, "settings")
        # The erase dialog, closed by Esc and by Cancel: back on the Settings button that opened it.
        for close in ("escape", "cancel"):
            focus(d, "settings-erase-open")
            ActionChains(d).send_keys(Keys.ENTER).perform()
            wait(d, lambda d: d.execute_script("return document.activeElement && document.activeElement.id === 'erase-confirm-input';"))
            if close == "escape":
                press_escape(d)
            else:
                d.find_element("id", "erase-cancel").click()
            wait(d, lambda d: d.execute_script("return !document.getElementById('erase-dialog-host');"))
            wait(d, lambda d: d.execute_script(FOCUSED) == "settings-erase-open", 10)

        # The navigation drawer of a narrow window, closed by Esc: back on the pane button.
        show(d, "tasks")
        d.set_window_size(480, 900)
        wait(d, lambda d: d.execute_script(
            "const b = document.getElementById('top-pane-button'); return !!b && b.getClientRects().length > 0;"))
        d.find_element("id", "top-pane-button").click()
        wait(d, lambda d: d.execute_script(f"return {S}.navDrawerOpen === true;"))
        press_escape(d)
        wait(d, lambda d: d.execute_script(f"return !{S}.navDrawerOpen;"))
        wait(d, lambda d: d.execute_script(FOCUSED) == "top-pane-button", 10)


FOCUS_ROW = "const e = document.activeElement; const r = e && e.closest && e.closest('.task-row'); return r ? r.dataset.taskId : null;"
FOCUS_AT = """const e = document.activeElement;
return e === document.body || !e ? 'body' : e.id === 'add-bar-input' ? 'add bar' : e.closest('.tab-strip') ? 'tab strip'
  : e.closest('#nav-pane') ? 'drawer' : e.closest('.task-row') ? 'row' : e.id || e.tagName;"""


def two_tasks(d, prefix, extra):
    """Two tasks made for the case, in the order the view shows them: their ids."""
    ids = []
    for n in (1, 2):
        made = invoke(d, "save_task", {"payload": dict({"title": "%s %d" % (prefix, n)}, **extra)})
        assert made["ok"], made
        ids.append(made["value"]["id"])
    page_action(d, "window.OrvanePage.loader.syncFromBackend();")
    wait(d, lambda d: d.execute_script(
        "return arguments[0].every((id) => document.querySelector(`#main-view .task-row[data-task-id='${id}']`));", ids), 30)
    return d.execute_script("return Array.from(document.querySelectorAll('#main-view .task-row')).map((r) => r.dataset.taskId)"
                            ".filter((id) => arguments[0].includes(id));", ids)


def tick_with_space(d):
    first, second = two_tasks(d, "Tick", {"horizon": "today"})
    focus_in_row(d, first, "input.task-check")
    ActionChains(d).send_keys(Keys.SPACE).perform()
    wait(d, lambda d: not d.execute_script("return !!document.querySelector(`#main-view .task-row[data-task-id='${arguments[0]}']`);", first))
    return lambda d: d.execute_script(FOCUS_ROW) == second


def add_a_suggestion_to_today(d):
    today = d.execute_script("const n = new Date(); return new Date(n - n.getTimezoneOffset() * 60000).toISOString().slice(0, 10);")
    page_action(d, RAISE % "s.suggestedOpen = true;")
    first, second = two_tasks(d, "Suggested", {"horizon": "inbox", "do_date": today})
    focus_in_row(d, first, "button[data-on-click^=keepInToday]")
    ActionChains(d).send_keys(Keys.ENTER).perform()
    return lambda d: d.execute_script(FOCUS_ROW) == second


def close_a_tab(d):
    first, second = two_tasks(d, "Tabbed", {"horizon": "today"})
    for task in (first, second):
        page_action(d, "window.openTaskTab(arguments[0]);", task)
    close = "button.tab-close[data-on-click*=\"%s\"]" % first
    wait(d, lambda d: d.execute_script("const b = document.querySelector(arguments[0]); if (b) b.focus(); return !!b && document.activeElement === b;", close))
    ActionChains(d).send_keys(Keys.ENTER).perform()
    wait(d, lambda d: not d.execute_script("return !!document.querySelector(arguments[0]);", close))
    return lambda d: d.execute_script(FOCUS_AT) == "tab strip"


def escape_the_pane_of_a_task_moved_away(d):
    first, _ = two_tasks(d, "Moved", {"horizon": "today"})
    page_action(d, RAISE % "s.selectedTaskId = arguments[0];", first)
    wait(d, lambda d: d.execute_script(
        "const s = document.getElementById('task-horizon-input'); if (s) s.focus(); return !!s && document.activeElement === s;"))
    page_action(d, "const s = document.getElementById('task-horizon-input'); s.value = 'later'; s.dispatchEvent(new Event('change', {bubbles: true}));")
    wait(d, lambda d: not d.execute_script("return !!document.querySelector(`#main-view .task-row[data-task-id='${arguments[0]}']`);", first))
    focus(d, "task-horizon-input")
    press_escape(d)
    wait(d, lambda d: d.execute_script(f"return !{S}.selectedTaskId;"))
    return lambda d: d.execute_script(FOCUS_AT) == "add bar"


def tab_on_from_the_open_drawer(d):
    d.set_window_size(480, 900)
    wait(d, lambda d: d.execute_script(
        "const b = document.getElementById('top-pane-button'); return !!b && b.getClientRects().length > 0;"))
    d.find_element("id", "top-pane-button").click()
    wait(d, lambda d: d.execute_script(f"return {S}.navDrawerOpen === true;"))
    stops = []
    for back in (False, True):
        edge = "last" if not back else "first"
        wait(d, lambda d: d.execute_script(
            "const all = Array.from(document.querySelectorAll('#nav-pane button')).filter((b) => b.getClientRects().length);"
            " const b = arguments[0] === 'last' ? all[all.length - 1] : all[0]; b.focus(); return document.activeElement === b;", edge))
        keys = ActionChains(d)
        (keys.key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT) if back else keys.send_keys(Keys.TAB)).perform()
        stops.append(d.execute_script(FOCUS_AT))
    press_escape(d)
    d.set_window_size(1280, 900)
    return lambda d: stops == ["drawer", "drawer"]


# What took the focus away, and where the focus must then be.
FOCUS_CASES = [
    ("a task ticked with Space: the next row", tick_with_space),
    ("a suggestion added to today: the next suggestion", add_a_suggestion_to_today),
    ("a tab closed by its button: the tab in its place", close_a_tab),
    ("Esc on the pane of a task its horizon moved away: the Add bar", escape_the_pane_of_a_task_moved_away),
    ("Tab past the open drawer's ends: still in the drawer", tab_on_from_the_open_drawer),
]


def focus_in_row(d, task, css):
    wait(d, lambda d: d.execute_script(
        "const r = document.querySelector(`#main-view .task-row[data-task-id='${arguments[0]}']`);"
        " const e = r && r.querySelector(arguments[1]); if (e) e.focus(); return !!e && document.activeElement === e;", task, css))


def test_the_focus_goes_on_to_what_takes_the_place_of_what_held_it(launch):
    with launch() as s:
        d = s.driver
        show(d, "tasks")
        lost = []
        for name, case in FOCUS_CASES:
            page_action(d, "window.selectHorizon('today');")
            landed = case(d)
            try:
                wait(d, landed, 10)
            except TimeoutException:
                lost.append((name, d.execute_script(FOCUS_AT)))
        assert lost == [], lost
