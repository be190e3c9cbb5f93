# The page as a user meets it, in the real program: a horizon or a list
# chosen while the calendar shows brings its list back; the tab strip shows
# arrows only while its tabs overflow, and they scroll it by mouse and key;
# sharing on a computer without an account says so before an address is
# typed; Delete on a focused row hands the focus on and Undo brings it back;
# the capacity badge reads in every look; the list dialog is titled New List
# and Edit List; the Add bar writes its words as each language writes
# them inside a phrase; and in each language the pane's heading, an agent's
# card naming the Inbox and the week's over-full day use the program's own
# words for them.
import contextlib
import os
import shutil
import tempfile

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from conftest import (APP, click, driven_program, focus, invoke, page_action, private_bus, program_env, reach_today, stored,
                      text, type_keys, wait)
from contrast import contrast_ratio

BARE = "return (arguments[0] || '').replace(/[\\u2068\\u2069]/g, '').replace(/\\u00a0/g, ' ');"


def bare(d, s):
    return d.execute_script(BARE, s)


def set_language(d, tag):
    d.execute_async_script("const [tag, done] = arguments; I18n.setLocale({ui_locale: tag}).then(() => done());", tag)


def new_list(d, name):
    made = invoke(d, "save_list", {"name": name})
    assert made["ok"], made
    page_action(d, "window.OrvanePage.loader.syncFromBackend();")
    wait(d, lambda d: d.execute_script("return window.OrvanePage.state.lists.some((l) => l.name === arguments[0]);", name), 60)
    return made["value"]["id"]


VIEW = """
const pressed = (id) => { const e = document.getElementById(id); return e ? e.getAttribute('aria-pressed') : null; };
const title = document.getElementById('view-title');
return {list: pressed('view-switch-list'), month: pressed('view-switch-month'), calendar: !!document.getElementById('calendar'),
        title: title ? title.textContent : null};
"""


def shows_list(d, title):
    v = d.execute_script(VIEW)
    return v if v["list"] == "true" and v["month"] == "false" and not v["calendar"] and v["title"] == title else None


STRIP = """
const list = document.querySelector('.tab-strip .tab-list');
const arrow = (id) => { const b = document.getElementById(id); if (!b) return null; const r = b.getBoundingClientRect();
  return {shown: !b.hidden && r.width > 0, label: b.getAttribute('aria-label'), left: r.left, right: r.right}; };
const strip = list.getBoundingClientRect();
const active = list.querySelector('.tab.is-active');
const a = active ? active.getBoundingClientRect() : null;
return {over: list.scrollWidth > list.clientWidth + 1, scroll: list.scrollLeft, max: list.scrollWidth - list.clientWidth,
        back: arrow('tabs-scroll-back'), forward: arrow('tabs-scroll-forward'), width: innerWidth,
        activeInView: !!a && a.left >= strip.left - 1 && a.right <= strip.right + 1};
"""


def strip(d):
    return d.execute_script(STRIP)


def test_a_horizon_or_list_chosen_over_the_calendar_shows_its_list_and_the_tab_strip_scrolls(launch):
    with launch() as s:
        d = s.driver
        d.set_window_size(1280, 800)
        list_id = new_list(d, "Errands")
        # Month, then Later in the pane; Week, then a list; Month, then a tab.
        for switch, choose, title in (("view-switch-month", "nav-horizon-later", "Later"),
                                      ("view-switch-week", "nav-list-" + list_id, "Errands")):
            click(d, switch)
            wait(d, lambda d: d.execute_script(VIEW)["calendar"])
            click(d, choose)
            wait(d, lambda d: shows_list(d, title), 10)
        click(d, "view-switch-month")
        wait(d, lambda d: d.execute_script(VIEW)["calendar"])
        page_action(d, "document.querySelector('.tab-button[data-tab-key=\"horizon:later\"]').click();")
        wait(d, lambda d: shows_list(d, "Later"), 10)

        # Wide, with three tabs, the strip fits and has no arrows.
        f = wait(d, lambda d: (lambda f: f if f["width"] == 1280 else None)(strip(d)))
        assert not f["over"] and not f["back"]["shown"] and not f["forward"]["shown"], f

        # Narrow, with every horizon open and Settings, the tabs overflow: the arrows show.
        d.set_window_size(480, 800)
        for h in ("upcoming", "someday", "inbox"):
            page_action(d, "window.selectHorizon(arguments[0]);", h)
        page_action(d, "window.openSettings();")
        page_action(d, "window.selectHorizon('today');")
        f = wait(d, lambda d: (lambda f: f if f["width"] == 480 and f["over"] and f["forward"]["shown"] else None)(strip(d)), 10)
        assert f["back"]["shown"] and f["activeInView"], f
        assert f["back"]["label"] == "Scroll the tabs to the left" and f["forward"]["label"] == "Scroll the tabs to the right", f
        # By mouse the strip moves on toward its end, and back.
        start = f["scroll"]
        d.find_element("id", "tabs-scroll-forward").click()
        moved = wait(d, lambda d: (lambda f: f if f["scroll"] > start else None)(strip(d)), 5)["scroll"]
        d.find_element("id", "tabs-scroll-back").click()
        wait(d, lambda d: strip(d)["scroll"] < moved, 5)
        # By keyboard: Tab reaches the forward arrow after the tabs, and Enter scrolls.
        focus(d, "tabs-scroll-back")
        type_keys(d, Keys.ENTER)
        wait(d, lambda d: strip(d)["scroll"] == 0, 5)
        for _ in range(30):
            type_keys(d, Keys.TAB)
            if d.execute_script("return document.activeElement.id") == "tabs-scroll-forward":
                break
        assert d.execute_script("return document.activeElement.id") == "tabs-scroll-forward"
        type_keys(d, Keys.ENTER)
        wait(d, lambda d: strip(d)["scroll"] > 0, 5)
        # The tab brought to the front is scrolled into the strip's view.
        page_action(d, "window.openSettings();")
        wait(d, lambda d: strip(d)["activeInView"] and strip(d)["scroll"] == strip(d)["max"], 5)
        try:
            set_language(d, "de")
            german = ("Tabs nach links scrollen", "Tabs nach rechts scrollen")
            wait(d, lambda d: (lambda f: (f["back"]["label"], f["forward"]["label"]) == german)(strip(d)), 5)
        finally:
            set_language(d, "en")
        # The narrow window's bar of horizons over the month brings the list back too.
        page_action(d, "window.selectHorizon('today');")
        click(d, "view-switch-month")
        wait(d, lambda d: d.execute_script(VIEW)["calendar"])
        click(d, "horizon-bar-later")
        wait(d, lambda d: shows_list(d, "Later"), 10)
        d.set_window_size(1280, 800)
        f = wait(d, lambda d: (lambda f: f if f["width"] == 1280 else None)(strip(d)))


@contextlib.contextmanager
def program_with(extra):
    """The program on a new data folder with `extra` in its environment; its driver on Today."""
    assert APP and os.path.isabs(APP) and os.access(APP, os.X_OK), "ORVANE_APP must name the built program"
    data = tempfile.mkdtemp(prefix="orvane-browser-")
    config = tempfile.mkdtemp(prefix="orvane-config-")
    try:
        with private_bus() as bus, driven_program(dict(program_env(data, config, bus), **extra)) as s:
            reach_today(s.driver)
            yield s.driver
    finally:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)


SIGNED_OUT = {"en": "Sharing needs an account. Sign in or create one in Settings › Account.",
              "de": "Zum Teilen brauchst du ein Konto. Melde dich unter Einstellungen › Konto an oder erstelle dort eins."}
NO_ACCOUNTS = {"en": "Sharing needs an account, and accounts aren’t set up in this version of Orvane.",
               "de": "Zum Teilen brauchst du ein Konto, und in dieser Version von Orvane sind keine Konten eingerichtet."}
# A server that is set up but cannot be reached: the program has accounts, and nobody is signed in.
UNREACHED = {"ORVANE_BACKEND_URL": "https://127.0.0.1:9", "ORVANE_BACKEND_ANON_KEY": "anon"}


@pytest.mark.parametrize("setup", ["no accounts", "signed out"])
def test_sharing_without_an_account_says_so_before_an_address_is_typed(setup):
    said = NO_ACCOUNTS if setup == "no accounts" else SIGNED_OUT
    with program_with({} if setup == "no accounts" else UNREACHED) as d:
        new_list(d, "Book club")
        page_action(d, "window.selectList('Book club');")
        click(d, "list-edit")
        try:
            for lang in ("en", "de"):
                set_language(d, lang)
                wait(d, lambda d: bare(d, text(d, "share-needs-account")) == said[lang], 10)
                assert d.execute_script("return document.getElementById('share-open-sheet') === null;")
        finally:
            set_language(d, "en")
        # A page that still thinks someone is signed in (a session that ended, say) offers the
        # sheet; the program's "signed out" then reads as the same words, not as "Try again".
        page_action(d, "window.OrvanePage.change((s) => { s.accountConfigured = true; s.account.signedIn = true; });"
                       "window.OrvanePage.drawNow();")
        click(d, "share-open-sheet")
        click(d, "share-copy-link")
        wait(d, lambda d: bare(d, text(d, "share-sheet-note")) == SIGNED_OUT["en"] if setup == "signed out"
             else bare(d, text(d, "share-sheet-note")) in (SIGNED_OUT["en"], NO_ACCOUNTS["en"]), 30)


ROWS = """
return Array.from(document.querySelectorAll('#main-view .task-row')).map((r) => r.querySelector('.task-title').textContent);
"""
FOCUSED = """
const e = document.activeElement;
const row = e && e.closest && e.closest('.task-row');
return row && row === e ? row.querySelector('.task-title').textContent : (e ? e.tagName + '#' + e.id : null);
"""


def test_delete_on_a_focused_row_hands_the_focus_on_and_undo_brings_it_back(launch):
    with launch() as s:
        d = s.driver
        for title in ("Water the ferns", "Book the dentist", "Return the drill"):
            assert invoke(d, "save_task", {"payload": {"title": title, "horizon": "today"}})["ok"]
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        order = wait(d, lambda d: (lambda r: r if len(r) == 3 else None)(d.execute_script(ROWS)))
        for at, heir in ((1, order[2]), (2, order[1])):
            gone = order[at]
            page_action(d, "Array.from(document.querySelectorAll('#main-view .task-row'))"
                           ".find((r) => r.querySelector('.task-title').textContent === arguments[0]).focus();", gone)
            assert d.execute_script(FOCUSED) == gone
            type_keys(d, Keys.DELETE)
            wait(d, lambda d: gone not in d.execute_script(ROWS), 5)
            assert wait(d, lambda d: d.execute_script(FOCUSED) == heir, 5), d.execute_script(FOCUSED)
            ActionChains(d).key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL).perform()
            wait(d, lambda d: gone in d.execute_script(ROWS), 5)
            assert wait(d, lambda d: d.execute_script(FOCUSED) == gone, 5), d.execute_script(FOCUSED)
        assert len(stored(d)["tasks"]) == 3


def colour(css):
    """[r, g, b, a] in 0-255 and 0-1 from rgb(), rgba() or color(srgb ...)."""
    inner = css[css.index("(") + 1:css.rindex(")")].replace("/", " ").replace(",", " ").split()
    if inner[0] == "srgb":
        values = [float(v) for v in inner[1:]]
        return [v * 255 for v in values[:3]] + [values[3] if len(values) > 3 else 1.0]
    values = [float(v) for v in inner]
    return values[:3] + [values[3] if len(values) > 3 else 1.0]


def seen_through(layers):
    """The colour seen through the layers (the innermost first), over white."""
    seen = [255.0, 255.0, 255.0]
    for layer in reversed(layers):
        r, g, b, a = colour(layer)
        seen = [c * (1 - a) + n * a for c, n in zip(seen, (r, g, b))]
    return seen


BADGE = """
const b = document.querySelector('.capacity-card .badge');
if (!b || !b.getClientRects().length) return null;
const layers = [];
for (let e = b; e; e = e.parentElement) layers.push(getComputedStyle(e).backgroundColor);
return {text: b.textContent, ink: getComputedStyle(b).color, layers};
"""


@pytest.mark.parametrize("contrast_more", [False, True])
def test_the_capacity_badge_reads_in_every_look(folder, contrast_more):
    env = dict(folder, GTK_THEME="HighContrast") if contrast_more else folder
    with driven_program(env) as s:
        d = s.driver
        reach_today(d)
        assert invoke(d, "save_task", {"payload": {"title": "Short call", "horizon": "today"}})["ok"]
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        low = []
        try:
            for theme in ("light", "dark"):
                page_action(d, "window.setThemeMode(arguments[0]);", theme)
                wait(d, lambda d: d.execute_script("return document.documentElement.dataset.theme") == theme)
                seen = wait(d, lambda d: d.execute_script(BADGE))
                assert "Spacious" in seen["text"], seen
                ratio = contrast_ratio(seen_through([seen["ink"]] + seen["layers"]), seen_through(seen["layers"]))
                if ratio < 4.5:
                    low.append((theme, round(ratio, 2)))
        finally:
            page_action(d, "window.setThemeMode('auto');")
        assert low == [], low


# Per language: a deadline typed in the Add bar and its chip; the question
# for today's weekday and its two answers; for Portuguese, where a task for
# "em breve" goes.
DUE = {"en": ("pay the rent due tomorrow", "Due tomorrow"), "de": ("Miete zahlen bis morgen", "Fällig morgen"),
       "fr": ("payer le loyer avant demain", "Échéance demain"), "pt-BR": ("pagar o aluguel até amanhã", "Vence amanhã")}
CALL = {"en": "call mum", "de": "Mama anrufen", "fr": "appeler maman", "pt-BR": "ligar para a mãe"}
CHIPS = """
return Array.from(document.querySelectorAll('#add-bar-preview .capture-chip')).map((c) => c.textContent.replace('×', '').trim());
"""
PILLS = "return Array.from(document.querySelectorAll('#add-bar-preview .capture-question .capture-pill')).map((p) => p.textContent);"


def typed_in_add_bar(d, line):
    page_action(d, "const e = document.getElementById('add-bar-input'); e.value = ''; e.dispatchEvent(new Event('input', {bubbles: true}));")
    focus(d, "add-bar-input")
    type_keys(d, line)


@pytest.mark.parametrize("language", ["en", "de", "fr", "pt-BR"])
def test_the_add_bar_writes_days_and_answers_as_the_language_does(language):
    with program_with({"ORVANE_LANGUAGE": language}) as d:
        line, chip = DUE[language]
        typed_in_add_bar(d, line)
        wait(d, lambda d: chip in [bare(d, c) for c in d.execute_script(CHIPS)], 10)
        # Today's weekday asks whether today or next week is meant: both answers begin alike.
        tag = "pt-BR" if language == "pt-BR" else language
        weekday = d.execute_script("return new Intl.DateTimeFormat(arguments[0], {weekday: 'long'}).format(new Date());", tag)
        typed_in_add_bar(d, CALL[language] + " " + weekday.split("-")[0])
        pills = wait(d, lambda d: (lambda p: p if len(p) == 2 else None)([bare(d, p) for p in d.execute_script(PILLS)]), 10)
        assert all(p[0].isupper() for p in pills), pills
        if language == "pt-BR":
            typed_in_add_bar(d, "pagar o aluguel prazo daqui a 10 dias")
            summary = lambda d: bare(d, d.execute_script("const s = document.querySelector('#add-bar-preview .capture-summary'); return s ? s.textContent : '';"))
            wait(d, lambda d: "Em breve" in summary(d), 10)
            assert summary(d) == "“pagar o aluguel” vai para a seção Em breve", summary(d)
            type_keys(d, Keys.ENTER)
            note = wait(d, lambda d: bare(d, text(d, "placement-note")), 10)
            assert "Salva na seção Em breve" in note and "em Em" not in note, note


LEFT_OUT = {"en": ("1 row was left out.", "Row 3: no title", "Skipped"),
            "de": ("1 Zeile wurde ausgelassen.", "Zeile 3: kein Titel", "übersprungen")}


@pytest.mark.parametrize("language", ["en", "de"])
def test_an_imports_result_tells_a_left_out_row_once_with_its_reason(language):
    count, reason, again = LEFT_OUT[language]
    with program_with({"ORVANE_LANGUAGE": language}) as d:
        click(d, "tools-import")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('import-raw-textarea');"))
        page_action(d, "const e = document.getElementById('import-raw-textarea'); e.value = arguments[0];"
                       "e.dispatchEvent(new Event('input', {bubbles: true}));",
                       "title,list\nBuy stamps,Errands\n,Errands\nPost the parcel,Errands\n")
        click(d, "import-preview")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('import-preview-box');"))
        click(d, "import-run")
        said = wait(d, lambda d: bare(d, text(d, "import-result")), 30)
        assert said.count(count) == 1 and said.count(reason) == 1 and again not in said, said


def test_the_list_dialog_is_titled_new_list_and_edit_list(launch):
    with launch() as s:
        d = s.driver
        made = invoke(d, "save_list", {"name": "Titled", "colorHex": "#2D7FF9", "iconSlug": ""})
        assert made["ok"], made
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        wait(d, lambda d: d.execute_script("return window.OrvanePage.state.lists.some((l) => l.name === 'Titled');"))
        for opens, title in [("window.openCreateListModal();", "New List"), ("window.openEditListModal('Titled');", "Edit List")]:
            page_action(d, opens)
            wait(d, lambda d: d.execute_script("return !!document.getElementById('list-dialog-title');"))
            assert bare(d, text(d, "list-dialog-title")) == title
            page_action(d, "window.closeListModal();")
            wait(d, lambda d: d.execute_script("return !document.getElementById('list-dialog-title');"))


INBOX_ID = "00000000-0000-4000-8000-000000000001"
CARD = "const c = document.getElementById('bridge-confirm-card'); return c ? c.textContent.replace(/[\\u2068\\u2069]/g, '') : null;"
# Cards as the bridge writes them: a list deletion moving its tasks to the
# Inbox, an import whose tasks without a list land there, and an import
# into a list that the file calls Inbox while the Inbox has another name.
AGENT_CARDS = [
    ("delete_list", {"delete_list": {"list": {"id": "l-1", "name": "Errands"}, "move_to": {"id": INBOX_ID, "name": "Inbox"},
                                     "task_count": 1}}, True),
    ("import_tasks", {"import": {"task_count": 2, "format": "csv", "restores_lists": False, "lists": ["Inbox", "Errands"],
                                 "inbox_at": 0, "locked_count": 0}}, True),
    ("import_tasks", {"import": {"task_count": 1, "format": "csv", "restores_lists": False, "lists": ["Inbox"],
                                 "inbox_at": None, "locked_count": 0}}, False),
]
OVER_SUM = "const e = document.querySelector('#calendar .cal-over .sr-only'); return e ? e.textContent : null;"


def test_the_programs_own_names_read_in_each_language(launch):
    with launch() as s:
        d = s.driver
        day = d.execute_script("const n = new Date(); return new Date(n - n.getTimezoneOffset() * 60000).toISOString().slice(0, 10);")
        made = invoke(d, "save_task", {"payload": {"title": "Paint the fence", "horizon": "today", "do_date": day,
                                                   "scheduled_time": "09:00", "estimated_minutes": 600}})
        assert made["ok"], made
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        wrong = {}
        for tag in ["en", "fr", "de", "es", "pt-BR"]:
            set_language(d, tag)
            own = lambda key: d.execute_script("return I18n.tPlain(arguments[0]);", key)
            page_action(d, "window.setActiveView('list'); window.OrvanePage.drawNow();")
            # The pane's heading names the program as its window's title does.
            if text(d, "nav-title") != own("app-window-title"):
                wrong[tag + " pane heading"] = text(d, "nav-title")
            # An agent's card names the Inbox as the pane does; a list of the file merely called Inbox keeps its name.
            for kind, section, the_inbox in AGENT_CARDS:
                page_action(d, 
                    "window.OrvanePage.change((s) => { s.bridgePending = [arguments[0]];"
                    " s.bridgeConfirm = {id: 'req-1', busy: '', error: '', notice: ''}; }); window.OrvanePage.drawNow();",
                    {"id": "req-1", "client_name": "Claude", "operation": kind, "still_possible": True,
                     "created_at": "2027-01-02T10:00:00Z", "expires_at": "2027-01-03T10:00:00Z", **section})
                card = wait(d, lambda d: d.execute_script(CARD))
                named = own("list-inbox-name") in card and (own("list-inbox-name") == "Inbox" or "Inbox" not in card)
                kept = "Inbox" in card and (own("list-inbox-name") == "Inbox" or own("list-inbox-name") not in card)
                if not (named if the_inbox else kept):
                    wrong[f"{tag} {kind} card{'' if the_inbox else ' of a list called Inbox'}"] = card
                page_action(d, "window.OrvanePage.change((s) => { s.bridgeConfirm = null; s.bridgePending = []; }); window.OrvanePage.drawNow();")
            # The week says how far today is over in the words the rest of the page speaks to the user with.
            page_action(d, "window.showCalendar('week');")
            over = wait(d, lambda d: d.execute_script(OVER_SUM))
            if tag == "fr" and any(w in over.split() for w in ("ton", "ta", "tes", "tu")):
                wrong[tag + " week"] = over
        page_action(d, "window.setActiveView('list');")
        set_language(d, "en")
        assert wrong == {}, wrong
