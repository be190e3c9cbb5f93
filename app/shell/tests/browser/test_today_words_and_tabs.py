# What Today's first screen, the tab strip, the morning plan and the Add bar
# say and mark, in the real program: Today's caption and its empty state say
# nothing twice; no list or horizon tab is marked in front while the calendar
# shows; the morning plan writes its planned focus time as one sentence of
# each language (French with its space before the colon); and a narrow
# window's Add bar shows only a sample that fits whole.
import re

import pytest
from selenium.common.exceptions import TimeoutException

from conftest import click, page_action, wait
from test_views_tabs_and_words import bare, set_language

# Today's caption and empty state once both are drawn in the language of the moment.
FIRST_SCREEN = """
const head = document.querySelector('#main-view .view-head > p:not(.eyebrow)');
const empty = document.querySelector('#main-view .empty-state p');
const plain = (x) => String(x).replace(/[\\u2068\\u2069]/g, '');
const drawn = head && empty && head.innerText === plain(I18n.t('home-today-open'))
  && empty.innerText === plain(I18n.t('horizon-today-empty-body'));
return drawn ? [head.innerText, document.querySelector('#main-view .empty-state').innerText] : null;
"""


def clauses(text):
    return {c.strip().lower() for c in re.split(r"[.,;:!?\n]", text) if len(c.strip().split()) >= 2}


@pytest.mark.parametrize("language", ["en", "de"])
def test_todays_first_screen_says_each_thing_once(launch, language):
    with launch() as s:
        d = s.driver
        try:
            set_language(d, language)
            wait(d, lambda d: d.execute_script("return document.documentElement.lang") == language)
            page_action(d, "window.selectHorizon('today');")
            caption, empty = (bare(d, x) for x in wait(d, lambda d: d.execute_script(FIRST_SCREEN)))
            assert caption and empty
            assert clauses(caption) & clauses(empty) == set(), (caption, empty)
        finally:
            set_language(d, "en")


TABS = """
return Array.from(document.querySelectorAll('.tab-strip .tab')).map((tab) => {
  const b = tab.querySelector('.tab-button');
  return {key: b.dataset.tabKey, active: tab.classList.contains('is-active'), selected: b.getAttribute('aria-selected')};
});
"""


def in_front(d):
    return [t["key"] for t in d.execute_script(TABS) if t["active"] or t["selected"] == "true"]


def test_no_list_or_horizon_tab_is_in_front_while_the_calendar_shows(launch):
    with launch() as s:
        d = s.driver
        wait(d, lambda d: in_front(d) == ["horizon:today"])
        for which in ("month", "week"):
            page_action(d, "window.showCalendar(arguments[0]);", which)
            wait(d, lambda d: d.execute_script("return !!document.getElementById('calendar');"))
            wait(d, lambda d: in_front(d) == [] and len(d.execute_script(TABS)) >= 1)
        # The tab brings its list back, and is in front again.
        page_action(d, "document.querySelector('.tab-button[data-tab-key=\"horizon:today\"]').click();")
        wait(d, lambda d: not d.execute_script("return !!document.getElementById('calendar');"))
        wait(d, lambda d: in_front(d) == ["horizon:today"])


PLANNED = {
    "en": r"Planned focus time: \S+ of \S+",
    "de": r"Geplante Fokuszeit: \S+ von \S+",
    "fr": r"Temps de concentration prévu : \S+ sur \S+",
}


def test_the_morning_plan_writes_its_planned_focus_as_each_language_does(launch):
    with launch() as s:
        d = s.driver
        try:
            for language, said in PLANNED.items():
                set_language(d, language)
                page_action(d, "window.openMorningRitual();")
                # The line as drawn in the language of the moment; a wrong one then shows as it stands.
                lines = []
                try:
                    wait(d, lambda d: lines.append(bare(d, d.execute_script(
                        "const e = document.querySelector('#morning-today-count + .caption'); return e ? e.innerText : '';")))
                        or re.fullmatch(said, lines[-1]))
                except TimeoutException:
                    pass
                assert lines and re.fullmatch(said, lines[-1]), (language, lines[-1:])
                page_action(d, "window.closeRitualModal();")
                wait(d, lambda d: d.execute_script("return document.getElementById('ritual-dialog') === null;"))
        finally:
            set_language(d, "en")


# The Add bar's hint as it shows, against the room its field gives it, and
# the hint with each of the catalogue's samples.
HINT = """
const field = document.getElementById('add-bar-input');
if (!field || field.clientWidth === 0) return null;
const s = getComputedStyle(field);
const c = document.createElement('canvas').getContext('2d');
c.font = `${s.fontStyle} ${s.fontWeight} ${s.fontSize} ${s.fontFamily}`;
const plain = (x) => String(x).replace(/[\\u2068\\u2069]/g, '');
const samples = [];
for (let n = 1; I18n.has('capture-example-' + n); n++) {
  const sample = plain(I18n.t('capture-example-' + n));
  samples.push({sample, hint: plain(I18n.t('capture-bar-placeholder', {example: sample}))});
}
return {shown: field.placeholder, width: c.measureText(field.placeholder).width, bare: plain(I18n.t('capture-bar-label')),
        room: field.clientWidth - parseFloat(s.paddingInlineStart) - parseFloat(s.paddingInlineEnd), lang: document.documentElement.lang,
        samples: samples.map((x) => ({sample: x.sample, hint: x.hint, width: c.measureText(x.hint).width}))};
"""
LANGUAGES = ["en", "de", "fr", "pt-BR", "es"]


def hint(d, language, width):
    return wait(d, lambda d: (lambda h: h if h and h["lang"] == language and d.execute_script("return innerWidth") == width
                              and h["shown"] in [x["hint"] for x in h["samples"]] + [h["bare"]] else None)(d.execute_script(HINT)))


def test_a_narrow_windows_add_bar_shows_only_a_sample_that_fits_whole(launch):
    with launch() as s:
        d = s.driver
        try:
            d.set_window_size(1152, 800)
            # The sample is drawn once a page load: load until it is one that a
            # narrow window cannot show whole in some language.
            for _ in range(40):
                drawn = []
                for language in LANGUAGES:
                    set_language(d, language)
                    h = hint(d, language, 1152)
                    drawn.append([x["hint"] for x in h["samples"]].index(h["shown"]))
                assert len(set(drawn)) == 1, drawn
                d.set_window_size(480, 800)
                narrow = {}
                for language in LANGUAGES:
                    set_language(d, language)
                    narrow[language] = hint(d, language, 480)
                if any(h["samples"][drawn[0]]["width"] > h["room"] for h in narrow.values()):
                    break
                d.set_window_size(1152, 800)
                d.refresh()
                wait(d, lambda d: d.execute_script("return !!document.getElementById('add-bar-input') && !document.getElementById('splash');"), 60)
            else:
                pytest.fail("no page load drew a sample too wide for a narrow window")
            cut = {language: (h["shown"], round(h["width"]), round(h["room"])) for language, h in narrow.items() if h["width"] > h["room"]}
            assert cut == {}, cut
            # Where a sample fits, one is shown; the bare hint only where none does.
            for language, h in narrow.items():
                if any(x["width"] <= h["room"] for x in h["samples"]):
                    assert h["shown"] != h["bare"], (language, h["shown"])
        finally:
            set_language(d, "en")
            d.set_window_size(1280, 800)
