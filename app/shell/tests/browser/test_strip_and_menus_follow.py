# What stands at the top of the page follows the keyboard and the window:
# a tab reached with Tab in a strip too narrow for its tabs is scrolled
# clear of the strip's arrows, in each language, and an open menu goes with
# its button when the window changes size, or closes when the button goes.
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.keys import Keys

from conftest import focus, page_action, type_keys, wait

LANGUAGES = ["en", "de", "fr", "es", "pt-BR"]

STOP = """
const e = document.activeElement;
const list = document.querySelector('#app .tab-strip .tab-list');
if (!e || !list || !list.contains(e)) return {id: e && (e.id || e.className), inList: false};
const box = list.getBoundingClientRect(), r = e.getBoundingClientRect();
const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
return {id: e.id || e.textContent.trim(), inList: true, whole: r.left >= box.left - 1 && r.right <= box.right + 1,
        centre: Boolean(at && e.contains(at)), under: at ? (at.id || at.className || at.tagName) : null};
"""


def set_language(d, tag):
    d.execute_async_script("const [tag, done] = arguments; I18n.setLocale({ui_locale: tag}).then(() => done());", tag)
    wait(d, lambda d: d.execute_script("return document.documentElement.lang === arguments[0];", tag))


def test_a_tab_reached_with_the_keyboard_is_scrolled_clear_of_the_arrows(launch):
    with launch() as s:
        d = s.driver
        d.set_window_size(480, 800)
        wait(d, lambda d: d.execute_script("return innerWidth === 480;"))
        for h in ("upcoming", "someday", "inbox"):
            page_action(d, "window.selectHorizon(arguments[0]);", h)
        page_action(d, "window.openSettings();")
        page_action(d, "window.selectHorizon('today');")
        hidden = {}
        for tag in LANGUAGES:
            set_language(d, tag)
            page_action(d, "window.OrvanePage.drawNow();")
            wait(d, lambda d: d.execute_script("const b = document.getElementById('tabs-scroll-forward'); return !!b && !b.hidden;"), 10)
            # From the back arrow, Tab goes through every tab and its close button to the forward arrow.
            focus(d, "tabs-scroll-back")
            for _ in range(30):
                type_keys(d, Keys.TAB)
                stop = d.execute_script(STOP)
                if not stop["inList"]:
                    break
                if not stop["whole"] or not stop["centre"]:
                    hidden.setdefault(tag, []).append(stop)
            assert stop["id"] == "tabs-scroll-forward", (tag, stop)
        set_language(d, "en")
        assert hidden == {}, hidden


MENU = """
const menu = document.getElementById('commandbar-more-menu');
const button = document.getElementById('tools-more');
if (!menu || !button) return null;
const m = menu.getBoundingClientRect(), b = button.getBoundingClientRect();
return {open: menu.matches(':popover-open'), buttonShown: button.getClientRects().length > 0, width: innerWidth,
        gapTop: Math.round(m.top - b.bottom), left: Math.round(m.left), buttonLeft: Math.round(b.left),
        right: Math.round(m.right), inWindow: m.left >= 0 && m.right <= innerWidth};
"""


def placed(seen, width):
    """Closed, or open under its button (moved in from the window's edge when the button is near it)."""
    if not seen["open"]:
        return True
    return (seen["buttonShown"] and seen["gapTop"] == 4 and seen["inWindow"]
            and (seen["left"] == seen["buttonLeft"] or seen["right"] == width - 4))


def test_an_open_menu_follows_its_button_when_the_window_changes_size(launch):
    with launch() as s:
        d = s.driver
        faults = {}
        for start, end in ((1280, 800), (800, 641), (1280, 480), (641, 1280)):
            d.set_window_size(start, 800)
            wait(d, lambda d: d.execute_script("return innerWidth === arguments[0];", start))
            page_action(d, "document.getElementById('tools-more').click();")
            wait(d, lambda d: (d.execute_script(MENU) or {}).get("open"), 10)
            d.set_window_size(end, 800)
            # Measured once the pane has slid to the new width's layout.
            wait(d, lambda d: d.execute_script("return innerWidth === arguments[0]"
                                               " && document.getElementById('nav-pane').getAnimations({subtree: true}).length === 0;", end), 10)
            try:
                wait(d, lambda d: placed(d.execute_script(MENU), end), 5)
            except TimeoutException:
                faults[f"{start} to {end} px"] = d.execute_script(MENU)
            page_action(d, "document.querySelectorAll('.menu-popover').forEach((m) => m.matches(':popover-open') && m.hidePopover());")
        assert faults == {}, faults
