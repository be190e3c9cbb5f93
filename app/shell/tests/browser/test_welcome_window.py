# The welcome window in the real program: opened from the navigation pane's
# item, it is a window of its own that reaches the program as `welcome`,
# shows the pages of the notes, follows the main window's theme (its
# pictures change with it) and reloads in the main window's language.
import json

from selenium.webdriver.support.ui import WebDriverWait

from conftest import click, invoke, page_action, wait

SHOT = "const i = document.querySelector('#hw-page img.hw-shot'); return i ? i.getAttribute('src') : null;"


def test_the_welcome_window_follows_the_main_windows_theme_and_language(launch):
    with launch() as s:
        d = s.driver
        main = d.current_window_handle
        page_action(d, "window.setThemeMode('light');")
        # The quick-add window is made once the main page has loaded.
        WebDriverWait(d, 30, 0.1).until(lambda d: len(d.window_handles) == 2)
        before = set(d.window_handles)
        click(d, "nav-welcome")
        WebDriverWait(d, 30, 0.1).until(lambda d: len(set(d.window_handles) - before) == 1)
        welcome = next(iter(set(d.window_handles) - before))
        try:
            d.switch_to.window(welcome)
            wait(d, lambda d: d.execute_script("return document.getElementById('hw-page').dataset.view") == "start")
            assert d.current_url.startswith("orvane://localhost/welcome.html")
            assert d.title == "Welcome to Orvane"
            assert d.execute_script("return document.documentElement.dataset.theme") == "light"
            assert d.execute_script("return document.documentElement.dataset.os") == "linux"
            refused = invoke(d, "update_status")
            assert not refused["ok"], "the welcome window may call only its own three commands"
            assert invoke(d, "welcome_action", {"action": "no-such-thing"}) == {"ok": False, "error": '{"code":"NOT_FOUND","args":{}}'}
            page_action(d, "document.querySelector('#hw-nav [data-page=agents]').click();")
            wait(d, lambda d: d.execute_script(SHOT) == "./welcome/agents-windows-light.webp")
            # The picture is one the program ships: it loads.
            wait(d, lambda d: d.execute_script("const i = document.querySelector('#hw-page img.hw-shot'); return i.complete && i.naturalWidth;") == 1520)
            assert d.execute_script("return document.querySelector('#hw-nav [aria-current=page]').dataset.page") == "agents"
            assert "Setting up your assistant" in d.execute_script("return document.getElementById('hw-page').innerText")

            d.switch_to.window(main)
            page_action(d, "window.setThemeMode('dark');")
            d.switch_to.window(welcome)
            wait(d, lambda d: d.execute_script("return document.documentElement.dataset.theme") == "dark")
            assert d.execute_script(SHOT) == "./welcome/agents-windows-dark.webp"

            d.switch_to.window(main)
            d.execute_async_script("const done = arguments[0]; I18n.setLocale({ui_locale: 'de'}).then(() => done());")
            d.switch_to.window(welcome)
            wait(d, lambda d: d.execute_script("return document.title") == "Willkommen bei Orvane")
            wait(d, lambda d: d.execute_script("return document.getElementById('hw-page').dataset.view") == "agents")
            assert "Erste Schritte" in d.execute_script("return document.getElementById('hw-nav').innerText")
        finally:
            d.switch_to.window(main)
            d.execute_async_script("const done = arguments[0]; I18n.setLocale({ui_locale: 'en'}).then(() => done());")
            page_action(d, "window.setThemeMode('auto');")


ICONS = """
const sizes = Array.from(document.querySelectorAll('svg')).map((s) => s.getBoundingClientRect())
  .map((r) => [Math.round(r.width), Math.round(r.height)]);
const tiles = Array.from(document.querySelectorAll('.hw-tile')).map((t) => {
  const svg = t.querySelector('svg');
  return svg ? Math.round(svg.getBoundingClientRect().width) : 0;
});
return {sizes, tiles};
"""


def test_the_welcome_window_draws_its_icons_and_hero_tiles(launch):
    with launch() as s:
        d = s.driver
        main = d.current_window_handle
        WebDriverWait(d, 30, 0.1).until(lambda d: len(d.window_handles) == 2)
        before = set(d.window_handles)
        click(d, "nav-welcome")
        WebDriverWait(d, 30, 0.1).until(lambda d: len(set(d.window_handles) - before) == 1)
        welcome = next(iter(set(d.window_handles) - before))
        try:
            d.switch_to.window(welcome)
            wait(d, lambda d: d.execute_script("return document.getElementById('hw-page').dataset.view") == "start")
            drawn = d.execute_script(ICONS)
            assert drawn["sizes"] and all(w >= 12 and h >= 12 for w, h in drawn["sizes"]), drawn["sizes"]
            assert drawn["tiles"] and all(w >= 12 for w in drawn["tiles"]), drawn["tiles"]
            # Its links are in the app's accent, not the browser's blue.
            link = d.execute_script(
                "const a = document.querySelector('#hw-page a[href]'); const probe = document.createElement('span');"
                "probe.style.color = 'var(--accent)'; a.after(probe);"
                "const out = [getComputedStyle(a).color, getComputedStyle(probe).color]; probe.remove(); return out;")
            assert link[0] == link[1] and link[0] != "rgb(0, 0, 238)", link
        finally:
            d.switch_to.window(main)
