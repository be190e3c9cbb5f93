# Today's planning screens as a user meets them, in the real program on a
# throw-away data folder: a title in Trim my day or in the morning plan's
# carried-over step is never narrowed below its own width by the badge,
# reason or buttons beside it (five languages, wide and narrow windows);
# the morning plan says so once everything carried over is sorted; the
# capacity card counts the active tasks, the calendar's busy time and how
# full the day is; every suggestion for today can be reached and offers
# its four choices; the empty Inbox offers Capture thoughts; and the
# weekly review names the Inbox as the pane does.
import datetime
import re

from selenium.common.exceptions import TimeoutException

from conftest import click, invoke, page_action, stored, stored_task, wait
from test_views_tabs_and_words import bare, set_language

LANGUAGES = ["en", "de", "fr", "es", "pt-BR"]
TODAY = datetime.date.today()
EARLIER = (TODAY - datetime.timedelta(days=2)).isoformat()

# Every title matched by the selector that is narrower than it needs: its
# whole width on one line, or all the room from its start to the end of its
# row (the selector's second part, else its parent) when it is wider than that.
SQUEEZED = """
const c = document.createElement('canvas').getContext('2d');
const found = Array.from(document.querySelectorAll(arguments[0]));
return {count: found.length, lang: document.documentElement.lang, squeezed: found.map((el) => {
  const row = arguments[1] ? el.closest(arguments[1]) : el.parentElement, rs = getComputedStyle(row);
  const end = row.getBoundingClientRect().right - parseFloat(rs.borderRightWidth) - parseFloat(rs.paddingRight);
  const room = end - el.getBoundingClientRect().left;
  const s = getComputedStyle(el);
  c.font = `${s.fontStyle} ${s.fontWeight} ${s.fontSize} ${s.fontFamily}`;
  const need = Math.min(Math.ceil(c.measureText(el.textContent).width), Math.floor(room));
  return {title: el.textContent, width: Math.round(el.getBoundingClientRect().width), need};
}).filter((x) => x.width + 2 < x.need)};
"""


DUMP = "write the quarterly report for the board and send it round before the meeting\nwater the plants"


def add(d, title, **fields):
    answer = invoke(d, "save_task", {"payload": dict({"title": title}, **fields)})
    assert answer["ok"], answer
    return answer["value"]["id"]


def shown(d, *titles):
    page_action(d, "window.OrvanePage.loader.syncFromBackend();")
    for title in titles:
        wait(d, lambda d: d.execute_script("return window.OrvanePage.state.tasks.some((t) => t.title === arguments[0]);", title))


def squeezed(d, selector, language, row=None):
    got = wait(d, lambda d: (lambda r: r if r["count"] and language.startswith(r["lang"]) else None)(d.execute_script(SQUEEZED, selector, row)))
    return got["squeezed"]


def test_the_empty_inbox_offers_capture_thoughts(launch):
    with launch() as s:
        d = s.driver
        page_action(d, "window.selectHorizon('inbox');")
        click(d, "horizon-inbox-empty-action")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('brain-dump-title');"))
        page_action(d, "window.closeBrainDumpModal();")


def test_titles_keep_their_width_in_trim_my_day_and_the_morning_plan(launch):
    with launch() as s:
        d = s.driver
        carried = [add(d, "Write the report", horizon="today", do_date=EARLIER, estimated_minutes=150),
                   add(d, "Old thing from last week", horizon="today", do_date=EARLIER, estimated_minutes=150)]
        for title in ("Pay the rent", "Plan the offsite", "Prepare the talk"):
            add(d, title, horizon="today", estimated_minutes=150)
        shown(d, "Write the report", "Pay the rent", "Prepare the talk")
        try:
            for width in (1152, 480):
                d.set_window_size(width, 800)
                wait(d, lambda d: d.execute_script("return innerWidth") == width)
                for language in LANGUAGES:
                    set_language(d, language)
                    page_action(d, "window.openTrimMyDayModal();")
                    wait(d, lambda d: d.execute_script("return !!document.getElementById('trim-rows');"), 60)
                    assert squeezed(d, "#trim-rows .trim-row > span[dir]", language) == [], (width, language)
                    page_action(d, "window.closeTrimMyDayModal();")
                    page_action(d, "window.openMorningRitual();")
                    assert squeezed(d, "#ritual-body .ritual-task > span[dir]", language) == [], (width, language)
                    page_action(d, "window.closeRitualModal();")
                    # The proposed plan's titles beside their horizon badges.
                    page_action(d, "window.openBrainDumpModal();")
                    wait(d, lambda d: d.execute_script("return !!document.getElementById('brain-dump-textarea');"))
                    page_action(d, "const e = document.getElementById('brain-dump-textarea'); e.value = arguments[0];"
                                   "e.dispatchEvent(new Event('input', {bubbles: true}));", DUMP)
                    click(d, "brain-dump-organize")
                    wait(d, lambda d: d.execute_script("return !!document.getElementById('brain-dump-plan');"), 60)
                    assert squeezed(d, "#brain-dump-plan .brain-dump-item-title", language, ".brain-dump-item-head") == [], (width, language)
                    page_action(d, "window.backToBrainDumpInput(); window.closeBrainDumpModal();")
            # Once every carried task is settled the step says so, instead of counting none.
            set_language(d, "en")
            page_action(d, "window.openMorningRitual();")
            for task_id in carried:
                click(d, "ritual-keep-" + task_id)
                wait(d, lambda d: not d.execute_script("return !!document.getElementById(arguments[0]);", "ritual-keep-" + task_id))
            wait(d, lambda d: bare(d, d.execute_script("return document.getElementById('ritual-body').innerText;")).strip()
                 == "Everything from earlier days is sorted. On to today’s plan.")
            page_action(d, "window.closeRitualModal();")
        finally:
            set_language(d, "en")
            d.set_window_size(1280, 800)


CAPACITY_LINE = {
    "en": r"(\d+) active tasks, (1[.,]0 ?h) in the calendar · (\d+) ?% of capacity",
    "de": r"(\d+) aktive Aufgaben, (1[.,]0 ?h|1[.,]0 Std\.) im Kalender · (\d+) ?% der Kapazität",
}


def test_the_capacity_card_counts_tasks_busy_time_and_how_full_the_day_is(launch):
    ics = "\r\n".join(["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Test//EN", "BEGIN:VEVENT", "UID:standup@test",
                       f"DTSTART:{TODAY:%Y%m%d}T080000", f"DTEND:{TODAY:%Y%m%d}T090000", "SUMMARY:Standup", "END:VEVENT",
                       "END:VCALENDAR", ""])
    with launch() as s:
        d = s.driver
        add(d, "Draft the budget", horizon="today", estimated_minutes=90)
        add(d, "Book the venue", horizon="today", estimated_minutes=30)
        shown(d, "Draft the budget", "Book the venue")
        line = lambda d: bare(d, d.execute_script("const e = document.getElementById('capacity-line'); return e ? e.innerText : '';"))
        today = str(sum(1 for t in stored(d)["tasks"] if t["status"] == "active" and t["horizon"] == "today"))
        plain = wait(d, lambda d: (lambda m: m if m and m.group(1) == today else None)(
            re.fullmatch(r"(\d+) active tasks · (\d+)% of capacity", line(d))))
        assert invoke(d, "import_calendar_ics", {"rawIcs": ics})["ok"]
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        try:
            for language, said in CAPACITY_LINE.items():
                set_language(d, language)
                seen = []
                try:
                    wait(d, lambda d: seen.append(line(d).replace("\u202f", " ")) or re.fullmatch(said, seen[-1]))
                except TimeoutException:
                    pass
                got = re.fullmatch(said, seen[-1])
                assert got, (language, seen[-1])
                assert got.group(1) == plain.group(1)
                # The share of the day grew by the hour the calendar holds.
                assert int(got.group(3)) > int(plain.group(2))
        finally:
            set_language(d, "en")


SUGGESTION_ROWS = "return Array.from(document.querySelectorAll('#suggested-title ~ ul .task-row')).map((r) => [r.dataset.taskId, Array.from(r.querySelectorAll('.suggestion-choices button')).map((b) => b.innerText)]);"


def test_every_suggestion_for_today_is_reached_with_its_four_choices(launch):
    with launch() as s:
        d = s.driver
        titles = [f"Dated idea {n}" for n in range(1, 8)]
        for title in titles:
            add(d, title, horizon="inbox", do_date=EARLIER)
        shown(d, *titles)
        page_action(d, "window.selectHorizon('today');")
        page_action(d, "window.toggleSuggested();")
        wait(d, lambda d: len(d.execute_script(SUGGESTION_ROWS)) == 5)
        assert bare(d, d.execute_script("return document.getElementById('suggested-more').innerText;")) == "Show 2 more"
        click(d, "suggested-more")
        wait(d, lambda d: len(d.execute_script(SUGGESTION_ROWS)) == 7)
        assert bare(d, d.execute_script("return document.getElementById('suggested-more').innerText;")) == "Show fewer"
        rows = d.execute_script(SUGGESTION_ROWS)
        assert all(choices == ["Add to today", "Pick a day", "Move to Later", "Won't Do"] for _, choices in rows), rows
        # Won't Do lets the task go; Pick a day opens it.
        let_go, pick = rows[0][0], rows[1][0]
        press = "Array.from(document.querySelectorAll(`.task-row[data-task-id='${arguments[0]}'] .suggestion-choices button`)).find((b) => b.innerText === arguments[1]).click();"
        page_action(d, press, let_go, "Won't Do")
        wait(d, lambda d: (stored_task(d, titles[0]) or {}).get("status") == "let_go"
             or any((t["id"] == let_go and t["status"] == "let_go") for t in d.execute_script("return window.OrvanePage.state.tasks.map((t) => ({id: t.id, status: t.status}));")))
        page_action(d, press, pick, "Pick a day")
        wait(d, lambda d: d.execute_script("return window.OrvanePage.state.selectedTaskId;") == pick)
        click(d, "suggested-more")
        wait(d, lambda d: len(d.execute_script(SUGGESTION_ROWS)) == 5)


def test_the_weekly_review_names_the_inbox_as_the_pane_does(launch):
    with launch() as s:
        d = s.driver
        task_id = add(d, "Answer the letter", horizon="inbox")
        shown(d, "Answer the letter")
        page_action(d, "window.toggleTask(arguments[0]);", task_id)
        wait(d, lambda d: (stored_task(d, "Answer the letter") or {}).get("status") == "completed")
        try:
            set_language(d, "de")
            page_action(d, "window.openWeeklyRitual();")
            lists = wait(d, lambda d: d.execute_script("const e = document.getElementById('review-lists'); return e ? e.innerText : null;"))
            assert "Eingang" in lists and "Inbox" not in lists, lists
            page_action(d, "window.closeRitualModal();")
        finally:
            set_language(d, "en")


# The first tags of a found row: its text, whether it carries an icon, and its tone.
FOUND_TAGS = """
const row = Array.from(document.querySelectorAll('#main-view .task-row')).find((r) => r.querySelector('.task-title').textContent === arguments[0]);
return row ? Array.from(row.querySelectorAll('.task-tags .tag')).slice(0, 2).map((t) => [t.innerText.trim(), !!t.querySelector('svg'), t.className]) : null;
"""


def test_a_found_row_names_its_horizon_with_its_icon_and_keeps_urgent_quiet(launch):
    with launch() as s:
        d = s.driver
        add(d, "Renew the parking permit", horizon="later", is_urgent_alarm=True)
        shown(d, "Renew the parking permit")
        page_action(d, "window.handleSearchInput('parking');")
        tags = wait(d, lambda d: d.execute_script(FOUND_TAGS, "Renew the parking permit"))
        (where, where_icon, _), (urgent, _, urgent_class) = tags
        assert (where, where_icon) == ("Later", True), tags
        assert urgent == "Urgent" and "tag-neutral" in urgent_class, tags
        page_action(d, "window.clearSearch();")


def test_a_task_rows_title_keeps_its_width_beside_its_commands_and_choices(launch):
    with launch() as s:
        d = s.driver
        add(d, "Call the landlord about the broken heating before Friday", horizon="today")
        add(d, "Return the library books", horizon="inbox", do_date=EARLIER)
        shown(d, "Call the landlord about the broken heating before Friday", "Return the library books")
        page_action(d, "window.selectHorizon('today');")
        if not d.execute_script("return window.OrvanePage.state.suggestedOpen;"):
            page_action(d, "window.toggleSuggested();")
        try:
            for width in (1152, 480):
                d.set_window_size(width, 800)
                wait(d, lambda d: d.execute_script("return innerWidth") == width)
                for language in LANGUAGES:
                    set_language(d, language)
                    wait(d, lambda d: d.execute_script("return document.querySelectorAll('#main-view .suggestion-choices').length") > 0)
                    assert squeezed(d, "#main-view .task-row .task-title", language, ".task-row") == [], (width, language)
        finally:
            set_language(d, "en")
            d.set_window_size(1280, 800)
