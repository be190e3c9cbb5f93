# The page in the real program: it starts in each of the five languages
# the program resolves (chosen here through ORVANE_LANGUAGE, so that each
# start needs no stored setting), a change of
# language shows at once without a reload, the other windows' pages take the
# stored language, a start does not build the tray again in the language it
# was built in, and the start-up screen leaves no sooner than its reveal
# allows and soon after that, faster once it was seen, even after a restart.
import contextlib
import json
import os
import shutil
import subprocess
import tempfile

from selenium.webdriver.support.ui import WebDriverWait

from conftest import APP, driven_program, page_action, scaled

READY = {"en": "Ready.", "es": "Listo.", "fr": "Prêt.", "de": "Bereit.", "pt-BR": "Pronto."}
TITLE = {"en": "Orvane - To Do", "es": "Orvane - Tareas", "fr": "Orvane - Tâches", "de": "Orvane - Aufgaben",
         "pt-BR": "Orvane - Tarefas"}

SPLASH_TIMES = """
const leaving = performance.getEntriesByName('orvane-splash-leaving')[0];
return leaving ? {at: leaving.startTime, minMs: leaving.detail && leaving.detail.minMs,
                  gone: !document.getElementById('splash')} : null;
"""


@contextlib.contextmanager
def program_in(language):
    """A driver and the program started with the language it is to resolve."""
    assert APP and os.path.isabs(APP) and os.access(APP, os.X_OK), "ORVANE_APP must name the built program"
    data = tempfile.mkdtemp(prefix="orvane-browser-")
    config = tempfile.mkdtemp(prefix="orvane-browser-config-")
    # Nothing of the user's own session: no keyring on a bus, settings in a
    # throw-away folder.
    env = dict(os.environ, ORVANE_DATA_DIR=data, XDG_CONFIG_HOME=config, ORVANE_LANGUAGE=language,
               DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/orvane-no-bus")
    try:
        with driven_program(env) as session:
            yield session.driver
    finally:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)


def wait_ready(d):
    WebDriverWait(d, 10, 0.05).until(lambda d: d.execute_script("return document.body.dataset.ready") == "true")


def wait_splash_gone(d):
    WebDriverWait(d, 15, 0.05).until(lambda d: d.execute_script(SPLASH_TIMES) and d.execute_script(SPLASH_TIMES)["gone"])
    return d.execute_script(SPLASH_TIMES)


def stored_locale(tag):
    return json.dumps({"ui_locale": tag, "format_locale": "en-US" if tag == "en" else tag if "-" in tag else tag + "-" + tag.upper(),
                       "first_day": 1, "hour_cycle": "h23", "dir": "ltr", "splash": None})


def check_splash(times, first_launch):
    # Without WebGL2 or motion there is no reveal to wait for: 700 ms.
    if times["minMs"] is None:
        floor = 700
    else:
        floor = float(times["minMs"])
        reveal = 3500 if first_launch else 2000
        assert reveal + 400 - 300 <= floor <= reveal + 400 + 3000, times
    assert times["at"] >= floor - 20, times
    assert times["at"] <= floor + 2000, times


def test_the_start_up_screen_leaves_after_its_reveal(session):
    d = session.driver
    wait_ready(d)
    check_splash(wait_splash_gone(d), first_launch=True)
    d.refresh()
    wait_ready(d)
    check_splash(wait_splash_gone(d), first_launch=False)


def test_the_start_up_screen_plays_faster_after_a_restart(folder):
    for first_launch in (True, False):
        with driven_program(folder) as s:
            wait_ready(s.driver)
            check_splash(wait_splash_gone(s.driver), first_launch)
            assert s.driver.execute_script("return localStorage.getItem('orvane-splash-seen')") == "1"


def test_the_page_starts_in_each_language():
    for tag in ["en", "es", "fr", "de", "pt-BR"]:
        with program_in(tag) as d:
            wait_ready(d)
            WebDriverWait(d, 10, 0.05).until(lambda d: d.find_element("id", "status").text == READY[tag])
            assert d.title == TITLE[tag]
            assert d.execute_script("return document.documentElement.lang") == tag
            assert d.find_element("id", "app-title").text == TITLE[tag]
            assert d.execute_script("return I18n.uiLocale") == tag


def test_a_start_builds_the_tray_in_its_language_once():
    data = tempfile.mkdtemp(prefix="orvane-browser-")
    config = tempfile.mkdtemp(prefix="orvane-browser-config-")
    env = dict(os.environ, ORVANE_DATA_DIR=data, XDG_CONFIG_HOME=config, ORVANE_LANGUAGE="de",
               DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/orvane-no-bus")
    log = os.path.join(data, "logs", "orvane.log")

    def logged():
        with open(log, encoding="utf-8", errors="replace") as f:
            return f.read()
    try:
        with driven_program(env) as s:
            wait_ready(s.driver)
            # The language is applied after the unlock, before the shortcut is taken.
            WebDriverWait(s.driver, 30, 0.1).until(lambda d: "global shortcut registered" in logged())
            assert "tray built" in logged()
            assert "UI language changed; updating the tray and windows" not in logged()
    finally:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)


def test_a_change_of_language_shows_without_a_reload(session):
    d = session.driver
    wait_ready(d)
    WebDriverWait(d, 10, 0.05).until(lambda d: d.find_element("id", "status").text == READY["en"])
    page_action(d, "window.__still_here = true;")
    try:
        for tag in ["fr", "pt-BR", "de"]:
            d.execute_async_script("const [tag, done] = arguments; I18n.setLocale({ui_locale: tag}).then(() => done());", tag)
            assert d.find_element("id", "status").text == READY[tag]
            assert d.find_element("id", "app-title").text == TITLE[tag]
            assert d.title == TITLE[tag]
            assert d.execute_script("return JSON.parse(localStorage.getItem('orvane.locale')).ui_locale") == tag
        assert d.execute_script("return window.__still_here") is True
        assert d.execute_script("return I18n.errorText('NOT_FOUND')").startswith("Das geht nicht mehr")
    finally:
        d.execute_async_script("const done = arguments[0]; I18n.setLocale({ui_locale: 'en'}).then(() => done());")


def test_the_web_views_dates_agree_with_the_back_ends(session):
    # The web view and libs/i18n read the same system locale data, so even
    # the tags whose dates changed between CLDR versions must agree here.
    tool = os.environ.get("ORVANE_BACKEND_TABLE")
    assert tool and os.access(tool, os.X_OK), "ORVANE_BACKEND_TABLE must name the built orvane_web_backend_table"
    lengths = {"short": {"year": "numeric", "month": "numeric", "day": "numeric"},
               "medium": {"year": "numeric", "month": "short", "day": "numeric"},
               "long": {"year": "numeric", "month": "long", "day": "numeric"}}
    rows = [(tag, y, m, d, length) for tag in ["en-US", "en-CA", "en-GB", "de-DE", "fr-CA", "es-MX", "pt-BR", "pt-PT"]
            for (y, m, d) in [(2027, 12, 25), (2026, 1, 5)] for length in lengths]
    answers = subprocess.run([tool], input="".join(f"date {t} {y} {m} {d} {l}\n" for t, y, m, d, l in rows),
                             capture_output=True, text=True, timeout=scaled(30), check=True).stdout.split("\n")
    back_end = [json.loads(a) if a != "-" else None for a in answers[:len(rows)]]
    page = session.driver.execute_script("""
const [rows, lengths] = arguments;
return rows.map(([tag, y, m, d, length]) => {
  Fmt.configure({format_locale: tag, ui_locale: tag.slice(0, 2)});
  return Fmt.date(new Date(y, m - 1, d), Object.assign({calendar: 'gregory'}, lengths[length]));
});""", [list(r) for r in rows], lengths)
    spaces = str.maketrans({"\u00a0": " ", "\u202f": " ", "\u2009": " "})
    differences = [f"{r}: page {p!r}, back end {b!r}" for r, p, b in zip(rows, page, back_end)
                   if b is None or p.translate(spaces) != b.translate(spaces)]
    page_action(session.driver, "Fmt.configure(arguments[0]);", {"ui_locale": "en", "format_locale": "en-US"})
    assert differences == []


def test_the_other_windows_page_takes_the_stored_language(session):
    d = session.driver
    try:
        page_action(d, "localStorage.setItem('orvane.locale', arguments[0]);", stored_locale("de"))
        d.get("orvane://localhost/quick-add.html")
        WebDriverWait(d, 10, 0.05).until(lambda d: d.title == "Orvane Schnellerfassung")
        assert d.execute_script("return document.documentElement.lang") == "de"
        assert d.execute_script("return typeof Fmt.parseDate") == "function"
    finally:
        page_action(d, "localStorage.setItem('orvane.locale', arguments[0]);", stored_locale("en"))
        d.get("orvane://localhost/index.html")
        wait_ready(d)


STYLE_PROBE = """
const [theme, dir] = arguments;
const root = document.documentElement;
root.setAttribute('data-theme', theme);
root.setAttribute('dir', dir);
const probe = document.createElement('div');
probe.innerHTML = '<div class="fluent-splash"></div>' + OrvaneIcons.chevronRightDirectional + OrvaneIcons.chevronRight;
document.body.appendChild(probe);
const [splash, directional, plain] = probe.children;
const out = {backdrop: getComputedStyle(splash).backgroundColor,
             directional: getComputedStyle(directional).transform, plain: getComputedStyle(plain).transform};
probe.remove();
root.setAttribute('data-theme', 'light');
root.setAttribute('dir', 'ltr');
return out;
"""


def test_the_splash_backdrop_follows_the_theme_and_pointing_chevrons_turn_round_right_to_left(session):
    d = session.driver
    wait_ready(d)
    light = d.execute_script(STYLE_PROBE, "light", "ltr")
    dark = d.execute_script(STYLE_PROBE, "dark", "rtl")
    assert light["backdrop"] == "rgb(233, 233, 235)"
    assert dark["backdrop"] == "rgb(0, 0, 0)"
    assert light["directional"] == "none"
    assert dark["directional"].startswith("matrix(-1")
    assert dark["plain"] == "none"


def test_the_ai_check_and_the_agent_screen_speak_german():
    from conftest import choose, click, free_port, wait
    plain = lambda d, i: (d.execute_script(  # noqa: E731
        "const e = document.getElementById(arguments[0]); return e ? e.innerText : '';", i) or "").replace("\u2068", "").replace("\u2069", "")
    catalogue = os.path.join(os.path.dirname(__file__), "..", "..", "..", "..", "libs", "i18n", "catalogues", "de", "app.ftl")
    with open(catalogue, encoding="utf-8") as f:
        examples = [line.split(" = ", 1)[1].rstrip("\r\n") for line in f if line.startswith("capture-example-")]
    with program_in("de") as d:
        wait_ready(d)
        # The Add bar's placeholder holds one of the German sample captures.
        wait(d, lambda d: d.execute_script("return document.getElementById('add-bar-input')?.placeholder || '';").startswith("Aufgabe"))
        placeholder = d.execute_script("return document.getElementById('add-bar-input').placeholder;")
        assert len(examples) == 13 and placeholder in [f"Aufgabe hinzufügen, z. B. „{x}“" for x in examples], placeholder
        page_action(d, "window.openSettingsSub('ai');")
        click(d, "settings-ai-test-button")
        wait(d, lambda d: plain(d, "settings-ai-test-status").startswith("Die Offline-Engine ist an."))
        assert "latency" not in plain(d, "settings-ai-test-status")
        # A local model server that is not there: a plain sentence, no transport chain.
        choose(d, "settings-ai-provider", "ollama")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('settings-ai-base-url');"))
        page_action(d, 
            "const e = document.getElementById('settings-ai-base-url'); e.value = arguments[0];"
            "e.dispatchEvent(new Event('input', {bubbles: true}));", f"http://127.0.0.1:{free_port()}/v1")
        click(d, "settings-ai-test-button")
        wait(d, lambda d: "is-error" in (d.execute_script(
            "return document.getElementById('settings-ai-test-status')?.className || '';")), 60)
        said = plain(d, "settings-ai-test-status")
        assert said.startswith("Die Verbindung hat nicht funktioniert: Orvane hat dein lokales Modell nicht erreicht."), said
        for english in ["connect", "Couldn't", "Failed", "timed out", "port"]:
            assert english not in said, said
        page_action(d, "window.openSettingsSub('connections');")
        wait(d, lambda d: plain(d, "bridge-status-line") != "")
        shown = plain(d, "settings-page") or d.execute_script("return document.body.innerText")
        for english in ["Agent connections aren", "AI tools on this computer", "No agent can connect", "Checking"]:
            assert english not in shown, shown
