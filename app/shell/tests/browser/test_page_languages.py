# The page in the real program: it starts in each of the five languages,
# a change of language shows at once without a reload, and the start-up
# screen leaves no sooner than its reveal allows and soon after that.
# The program's language commands do not answer yet, so the language is
# driven through the page's own stored preference and its string layer.
import json
import os
import subprocess

from selenium.webdriver.support.ui import WebDriverWait

READY = {"en": "Ready.", "es": "Listo.", "fr": "Prêt.", "de": "Bereit.", "pt-BR": "Pronto."}
TITLE = {"en": "Orvane - To Do", "es": "Orvane - Tareas", "fr": "Orvane - Tâches", "de": "Orvane - Aufgaben",
         "pt-BR": "Orvane - Tarefas"}

SPLASH_TIMES = """
const leaving = performance.getEntriesByName('orvane-splash-leaving')[0];
return leaving ? {at: leaving.startTime, minMs: leaving.detail && leaving.detail.minMs,
                  gone: !document.getElementById('splash')} : null;
"""


def wait_ready(d):
    WebDriverWait(d, 10, 0.05).until(lambda d: d.execute_script("return document.body.dataset.ready") == "true")


def wait_splash_gone(d):
    WebDriverWait(d, 15, 0.05).until(lambda d: d.execute_script(SPLASH_TIMES) and d.execute_script(SPLASH_TIMES)["gone"])
    return d.execute_script(SPLASH_TIMES)


def stored_locale(tag):
    return json.dumps({"ui_locale": tag, "format_locale": "en-US" if tag == "en" else tag if "-" in tag else tag + "-" + tag.upper(),
                       "first_day": 1, "hour_cycle": "h23", "dir": "ltr", "splash": None})


def start_in(d, tag):
    d.execute_script("localStorage.setItem('orvane.locale', arguments[0]);", stored_locale(tag))
    d.refresh()
    wait_ready(d)
    WebDriverWait(d, 10, 0.05).until(lambda d: d.find_element("id", "status").text == READY[tag])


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


def test_the_page_starts_in_each_language(session):
    d = session.driver
    try:
        for tag in ["en", "es", "fr", "de", "pt-BR"]:
            start_in(d, tag)
            assert d.title == TITLE[tag]
            assert d.execute_script("return document.documentElement.lang") == tag
            assert d.find_element("id", "app-title").text == TITLE[tag]
    finally:
        start_in(d, "en")


def test_a_change_of_language_shows_without_a_reload(session):
    d = session.driver
    try:
        start_in(d, "en")
        d.execute_script("window.__still_here = true;")
        for tag in ["fr", "pt-BR", "de"]:
            d.execute_async_script("const [tag, done] = arguments; I18n.setLocale({ui_locale: tag}).then(() => done());", tag)
            assert d.find_element("id", "status").text == READY[tag]
            assert d.find_element("id", "app-title").text == TITLE[tag]
            assert d.title == TITLE[tag]
            assert d.execute_script("return JSON.parse(localStorage.getItem('orvane.locale')).ui_locale") == tag
        assert d.execute_script("return window.__still_here") is True
        assert d.execute_script("return I18n.errorText('NOT_FOUND')").startswith("Das geht nicht mehr")
    finally:
        start_in(d, "en")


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
                             capture_output=True, text=True, timeout=30, check=True).stdout.split("\n")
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
    session.driver.execute_script("Fmt.configure(arguments[0]);", json.loads(stored_locale("en")))
    assert differences == []
