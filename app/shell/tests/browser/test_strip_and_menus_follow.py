# What stands at the top of the page follows the keyboard and the window:
# a tab reached with Tab in a strip too narrow for its tabs is scrolled
# clear of the strip's arrows, in each language.
from selenium.webdriver.common.keys import Keys

from conftest import focus, type_keys, wait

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
            d.execute_script("window.selectHorizon(arguments[0]);", h)
        d.execute_script("window.openSettings();")
        d.execute_script("window.selectHorizon('today');")
        hidden = {}
        for tag in LANGUAGES:
            set_language(d, tag)
            d.execute_script("window.OrvanePage.drawNow();")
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
