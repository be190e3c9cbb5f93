# The navigation pane, the tab strip and the Tools bar as a user meets
# them, in the real program on a throw-away data folder: only the view in
# front is marked, with a pill that springs from row to row, and a folded
# section holding the open list carries the mark; a list row offers its
# edit button and a cut-short label shows whole; deleting the list on
# screen goes to Today; the tabs close as the
# user expects beside Settings, carry their marks and keep one line; and
# the Tools bar's More menu holds the backup and the calendar's import.
import datetime

from selenium.webdriver.common.action_chains import ActionChains

from conftest import ON_TODAY, page_action, click, wait
from test_views_tabs_and_words import bare, new_list, set_language

MARKED = """
return Array.from(document.querySelectorAll('#nav-pane .is-selected, #nav-pane [aria-current="page"]')).map((e) => e.id);
"""
# The pill against the row it marks: the gap between their centres, and its size.
PILL = """
const pill = document.getElementById('nav-pill');
const row = document.getElementById(arguments[0]);
if (!pill || pill.hidden || !row || pill.getAnimations().some((a) => a.playState === 'running')) return null;
const p = pill.getBoundingClientRect(), r = row.getBoundingClientRect();
return {offset: Math.abs((p.top + p.height / 2) - (r.top + r.height / 2)), width: p.width, height: p.height, inset: p.left - r.left};
"""
SPRING = """
window.selectHorizon(arguments[0]);
const a = document.getElementById('nav-pill').getAnimations()[0];
if (!a) return null;
const frames = a.effect.getKeyframes();
const y = (f) => parseFloat(/translateY\\(([-\\d.]+)px\\)/.exec(f.transform)[1]);
return {count: frames.length, duration: a.effect.getTiming().duration, first: y(frames[0]), last: y(frames[frames.length - 1]),
        lastHeight: parseFloat(frames[frames.length - 1].height), tallest: Math.max(...frames.map((f) => parseFloat(f.height)))};
"""


def marked(d):
    return d.execute_script(MARKED)


def pill_on(d, row_id):
    got = wait(d, lambda d: d.execute_script(PILL, row_id))
    assert got["offset"] < 1 and round(got["width"]) == 3 and round(got["height"]) == 16 and 3 <= got["inset"] <= 5, got


def test_only_the_view_in_front_is_marked_by_a_pill_that_springs_between_rows(launch):
    with launch() as s:
        d = s.driver
        new_list(d, "Errands")
        # New list is a row of its own between the horizons and the Lists section.
        assert d.execute_script("const n = document.getElementById('nav-new-list'); return n.classList.contains('nav-item') && !n.closest('.nav-section');")
        wait(d, lambda d: marked(d) == ["nav-horizon-today"])
        pill_on(d, "nav-horizon-today")
        for which in ("week", "month"):
            page_action(d, "window.showCalendar(arguments[0]);", which)
            wait(d, lambda d: d.execute_script("return !!document.getElementById('calendar');"))
            wait(d, lambda d: marked(d) == [])
        page_action(d, "window.selectHorizon('today');")
        wait(d, lambda d: marked(d) == ["nav-horizon-today"])
        pill_on(d, "nav-horizon-today")
        # The move to Upcoming springs: 36 frames in 0.45 s, stretched on the way, landing exactly.
        spring = d.execute_script(SPRING, "upcoming")
        assert spring and spring["count"] == 36 and spring["duration"] == 450, spring
        assert spring["last"] > spring["first"] and spring["lastHeight"] == 16 and spring["tallest"] > 16, spring
        pill_on(d, "nav-horizon-upcoming")
        # A list open inside the folded Lists section: the section's row carries the mark.
        page_action(d, "window.selectList('Errands');")
        wait(d, lambda d: len(marked(d)) == 1 and marked(d)[0].startswith("nav-list-"))
        page_action(d, "window.toggleNavGroup('lists');")
        wait(d, lambda d: marked(d) == ["nav-lists-toggle"])
        pill_on(d, "nav-lists-toggle")
        page_action(d, "window.toggleNavGroup('lists');")
        wait(d, lambda d: len(marked(d)) == 1 and marked(d)[0].startswith("nav-list-"))


def test_deleting_the_list_on_screen_goes_to_today_whatever_tab_stood_beside_it(launch):
    with launch() as s:
        d = s.driver
        new_list(d, "Book club")
        page_action(d, "window.selectHorizon('upcoming');")
        page_action(d, "window.selectList('Book club');")
        click(d, "list-edit")
        click(d, "list-dialog-delete")
        wait(d, lambda d: d.execute_script(ON_TODAY))
        assert d.execute_script("return window.OrvanePage.state.openTabs.includes('list:Book club');") is False


LONG_NAME = "Everything for the house move in the spring"


def test_a_list_row_offers_its_edit_button_and_a_cut_short_label_shows_whole(launch):
    with launch() as s:
        d = s.driver
        list_id = new_list(d, LONG_NAME)
        row_id = "nav-list-" + list_id
        edit_id = "nav-list-edit-" + list_id
        wait(d, lambda d: d.execute_script("return !!document.getElementById(arguments[0]);", edit_id))
        assert d.execute_script("return document.getElementById(arguments[0]).title;", edit_id) == f"Rename or customize {LONG_NAME}"
        opacity = "return getComputedStyle(document.getElementById(arguments[0])).opacity;"
        ActionChains(d).move_to_element(d.find_element("id", "nav-horizon-today")).perform()
        wait(d, lambda d: d.execute_script(opacity, edit_id) == "0")
        ActionChains(d).move_to_element(d.find_element("id", row_id)).perform()
        wait(d, lambda d: d.execute_script(opacity, edit_id) == "1")
        # The label is cut short in the pane; hovered, the row tells it whole.
        assert d.execute_script("const l = document.querySelector(`#${CSS.escape(arguments[0])} .nav-label`); return l.scrollWidth > l.clientWidth;", row_id)
        wait(d, lambda d: d.execute_script("return document.getElementById(arguments[0]).title;", row_id) == LONG_NAME)
        click(d, edit_id)
        wait(d, lambda d: d.execute_script("const e = document.getElementById('list-modal-name-input'); return e && e.value;") == LONG_NAME)
        page_action(d, "window.closeListModal();")
        # On the closed rail Settings, too, names itself.
        page_action(d, "window.toggleNavDrawer();")
        wait(d, lambda d: d.execute_script("return document.getElementById('nav-pane').dataset.pane;") == "closed")
        assert d.execute_script("return document.getElementById('nav-settings').title;") == "Settings"
        page_action(d, "window.toggleNavDrawer();")
        wait(d, lambda d: d.execute_script("return document.getElementById('nav-pane').dataset.pane;") == "open")


TABS = """
return Array.from(document.querySelectorAll('.tab-strip .tab')).map((tab) => {
  const b = tab.querySelector('.tab-button');
  // The label's lines: the distinct tops of its words' boxes.
  const tops = new Set();
  const walk = document.createTreeWalker(b, NodeFilter.SHOW_TEXT);
  for (let n = walk.nextNode(); n; n = walk.nextNode()) {
    const range = document.createRange(); range.selectNodeContents(n);
    for (const r of range.getClientRects()) if (r.width > 0) tops.add(Math.round(r.top));
  }
  const lines = tops.size;
  return {key: b.dataset.tabKey || b.id, close: !!tab.querySelector('.tab-close'), mark: !!b.querySelector('.icon svg, .list-dot, .list-emoji'),
          lines, front: b.getAttribute('aria-selected') === 'true'};
});
"""


def tabs(d):
    return d.execute_script(TABS)


def test_tabs_close_beside_settings_carry_their_marks_and_keep_one_line(launch):
    with launch() as s:
        d = s.driver
        new_list(d, "Chores")
        try:
            for h in ("upcoming", "later", "someday", "inbox"):
                page_action(d, "window.selectHorizon(arguments[0]);", h)
            page_action(d, "window.selectList('Chores');")
            wait(d, lambda d: {"horizon:today", "horizon:upcoming", "list:Chores"} <= {t["key"] for t in tabs(d)})
            assert all(t["mark"] for t in tabs(d)), tabs(d)
            # At 480 px every label keeps one line in the strip, in every language.
            d.set_window_size(480, 800)
            # The page has the new width a moment after the window does.
            wait(d, lambda d: d.execute_script("return innerWidth === 480;"))
            for language in ("fr", "es", "pt-BR", "de", "en"):
                set_language(d, language)
                wait(d, lambda d: d.execute_script("return document.documentElement.lang") in (language, language.split("-")[0]))
                assert [t["key"] for t in tabs(d) if t["lines"] != 1] == [], (language, tabs(d))
            d.set_window_size(1280, 800)
            wait(d, lambda d: d.execute_script("return innerWidth === 1280;"))
            # Settings in front: the strip starts with the pane button, and
            # closing the view tab behind it leaves Settings in front.
            page_action(d, "window.openSettings();")
            wait(d, lambda d: d.execute_script("return window.OrvanePage.state.activeTab;") == "settings")
            assert d.execute_script("const b = document.querySelector('.tab-strip').firstElementChild; return b.classList.contains('pane-button') && b.getClientRects().length > 0;")
            for key in [t["key"] for t in tabs(d) if t["key"] not in ("horizon:today", "tab-settings")][::-1]:
                page_action(d, "document.querySelector(`.tab-button[data-tab-key='${arguments[0]}']`).parentElement.querySelector('.tab-close').click();", key)
                wait(d, lambda d: key not in [t["key"] for t in tabs(d)])
                assert d.execute_script("return window.OrvanePage.state.activeTab;") == "settings"
            # Today and Settings: both can close, Settings also by a middle click.
            wait(d, lambda d: [(t["key"], t["close"]) for t in tabs(d)] == [("horizon:today", True), ("tab-settings", True)])
            page_action(d, "document.getElementById('tab-settings').dispatchEvent(new MouseEvent('auxclick', {button: 1, bubbles: true}));")
            wait(d, lambda d: [(t["key"], t["close"]) for t in tabs(d)] == [("horizon:today", False)])
        finally:
            set_language(d, "en")
            d.set_window_size(1280, 800)


ICS = "\r\n".join(["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Test//EN", "BEGIN:VEVENT", "UID:review@test",
                   f"DTSTART:{datetime.date.today():%Y%m%d}T140000", f"DTEND:{datetime.date.today():%Y%m%d}T150000",
                   "SUMMARY:Review", "END:VEVENT", "END:VCALENDAR", ""])
MENU_OPEN = "const m = document.getElementById('commandbar-more-menu'); return !!m && m.matches(':popover-open');"


def test_the_tools_bars_more_menu_holds_the_backup_and_the_calendars_import(launch):
    with launch() as s:
        d = s.driver
        wait(d, lambda d: d.execute_script("return !!document.getElementById('tools-more');"))
        assert d.execute_script("return document.getElementById('tools-more').title;") == "More"
        assert not d.execute_script("return !!document.getElementById('tools-import') && !!document.getElementById('tools-import').closest('.tools-bar > button');")
        d.find_element("id", "tools-more").click()
        wait(d, lambda d: d.execute_script(MENU_OPEN))
        # It opens under its button, inside the window, with the focus on its first item.
        place = d.execute_script("""const m = document.getElementById('commandbar-more-menu').getBoundingClientRect();
            const b = document.getElementById('tools-more').getBoundingClientRect();
            return {below: m.top >= b.bottom && m.top - b.bottom < 12, inside: m.left >= 0 && m.right <= innerWidth, focus: document.activeElement.id};""")
        assert place == {"below": True, "inside": True, "focus": "tools-import"}, place
        items = d.execute_script("return Array.from(document.querySelectorAll('#commandbar-more-menu [role=menuitem]')).map((b) => b.innerText);")
        assert [bare(d, x) for x in items] == ["Backup and import…", "Import calendar (.ics)…"]
        d.find_element("id", "tools-import").click()
        wait(d, lambda d: d.execute_script("return !!document.getElementById('import-dialog');"))
        assert not d.execute_script(MENU_OPEN)
        page_action(d, "window.closeImportModal();")
        wait(d, lambda d: not d.execute_script("return !!document.getElementById('import-dialog');"))
        # The calendar item picks a file through the bar's own .ics input; the chosen file's busy time arrives.
        assert d.execute_script("return document.getElementById('tools-import-calendar').dataset.onClick;").endswith("openFilePicker('tools-calendar-file')")
        assert d.execute_script("return document.getElementById('tools-calendar-file').accept;") == ".ics"
        page_action(d, """const input = document.getElementById('tools-calendar-file'); const dt = new DataTransfer();
            dt.items.add(new File([arguments[0]], 'work.ics', {type: 'text/calendar'})); input.files = dt.files;
            input.dispatchEvent(new Event('change', {bubbles: true}));""", ICS)
        wait(d, lambda d: d.execute_script("return (window.OrvanePage.state.calendar_blocks || []).length;") == 1, 60)
