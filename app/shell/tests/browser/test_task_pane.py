# The task pane and the list dialog as a new user uses them, in the real
# program on a throw-away data folder: a task's day, time, reminder and weekly
# repeat are set in its pane and are all there after a restart; a list made
# with a colour and an emoji shows the emoji as its marker in the sidebar.
from selenium.webdriver.common.keys import Keys

from conftest import choose, click, driven_program, focus, page_action, reach_today, stored, stored_task, type_keys, value, wait


def read_back(d, kind, text):
    """What the page's own reader makes of a box's text."""
    return d.execute_script(
        "return arguments[0] === 'date' ? window.Fmt.parseDate(arguments[1], 'auto') : window.Fmt.parseTime(arguments[1], '');",
        kind, text)


def open_task(d, title):
    wait(d, lambda d: d.execute_script(
        "const row = Array.from(document.querySelectorAll('#main-view .task-row'))"
        "  .find((r) => r.querySelector('.task-title').textContent === arguments[0]);"
        "if (!row) return false; row.click(); return !!document.getElementById('task-pane');", title))


def type_into_box(d, element_id, text):
    focus(d, element_id)
    page_action(d, "document.getElementById(arguments[0]).select();", element_id)
    type_keys(d, text, Keys.ENTER)


def test_a_task_keeps_the_day_time_reminder_and_weekly_repeat_set_in_its_pane_after_a_restart(folder):
    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        focus(d, "add-bar-input")
        type_keys(d, "Water the plants", Keys.ENTER)
        wait(d, lambda d: stored_task(d, "Water the plants") is not None)
        # The sentence may have been placed elsewhere than Today: open the view it is in.
        click(d, "nav-horizon-" + stored_task(d, "Water the plants")["horizon"])
        open_task(d, "Water the plants")
        choose(d, "task-horizon-input", "today")
        wait(d, lambda d: (stored_task(d, "Water the plants") or {}).get("horizon") == "today")

        # A year first reads the same in every region; the box then shows it the region's way.
        type_into_box(d, "task-date", "2031-03-14")
        wait(d, lambda d: (stored_task(d, "Water the plants") or {}).get("do_date") == "2031-03-14")
        wait(d, lambda d: read_back(d, "date", value(d, "task-date")) == "2031-03-14")
        assert stored_task(d, "Water the plants")["horizon"] == "upcoming", "a later day moves the task to Upcoming"

        type_into_box(d, "task-scheduled-time", "16:45")
        wait(d, lambda d: (stored_task(d, "Water the plants") or {}).get("scheduled_time") == "16:45")

        # Unreadable text is refused in place and never saved.
        type_into_box(d, "task-scheduled-time", "25:00")
        wait(d, lambda d: d.execute_script(
            "return document.getElementById('task-scheduled-time').getAttribute('aria-invalid') === 'true'"))
        assert "Type a time like" in d.execute_script("return document.getElementById('task-scheduled-time-note').innerText")
        assert stored_task(d, "Water the plants")["scheduled_time"] == "16:45"
        page_action(d, "document.getElementById('task-scheduled-time').focus();")
        type_keys(d, Keys.ESCAPE)
        wait(d, lambda d: read_back(d, "time", value(d, "task-scheduled-time")) == "16:45")
        assert d.execute_script("return !!document.getElementById('task-pane')"), "the first Escape keeps the pane"

        choose(d, "task-remind-when", "30")
        wait(d, lambda d: (stored_task(d, "Water the plants") or {}).get("reminder_lead_minutes") == 30)

        click(d, "task-more-toggle")
        choose(d, "task-repeat", "weekly")
        wait(d, lambda d: (stored_task(d, "Water the plants") or {}).get("recurrence_rule") is not None)

    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        task = stored_task(d, "Water the plants")
        assert task["do_date"] == "2031-03-14" and task["scheduled_time"] == "16:45"
        assert task["reminder_lead_minutes"] == 30
        click(d, "nav-horizon-upcoming")
        open_task(d, "Water the plants")
        wait(d, lambda d: read_back(d, "date", value(d, "task-date") or "") == "2031-03-14")
        assert read_back(d, "time", value(d, "task-scheduled-time")) == "16:45"
        assert value(d, "task-remind-when") == "30"
        click(d, "task-more-toggle")
        wait(d, lambda d: value(d, "task-repeat") == "__rule")
        assert d.execute_script(
            "const s = document.getElementById('task-repeat'); return s.options[s.selectedIndex].text") != ""


def test_a_list_made_with_a_colour_and_an_emoji_shows_the_emoji_in_the_sidebar(folder):
    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        click(d, "nav-new-list")
        focus(d, "list-modal-name-input")
        type_keys(d, "Groceries")
        click(d, "list-color-green")
        wait(d, lambda d: d.execute_script(
            "return document.getElementById('list-color-green').getAttribute('aria-checked') === 'true'"))
        click(d, "list-marker-emoji")
        click(d, "list-emoji-1f6d2")
        wait(d, lambda d: d.execute_script(
            "return document.getElementById('list-emoji-1f6d2').getAttribute('aria-checked') === 'true'"))
        assert value(d, "list-modal-name-input") == "Groceries", "the name survives the redraws"
        click(d, "list-dialog-save")
        wait(d, lambda d: any(l["name"] == "Groceries" for l in stored(d)["lists"]))
        groceries = [l for l in stored(d)["lists"] if l["name"] == "Groceries"][0]
        assert groceries["color_hex"].lower() == "#18865a"
        assert groceries["icon_slug"] == "\U0001F6D2"
        marker = lambda d: d.execute_script(
            "const row = document.getElementById(arguments[0]);"
            "const m = row && row.querySelector('.list-emoji'); return m ? m.textContent : null;", "nav-list-" + groceries["id"])
        wait(d, lambda d: marker(d) == "\U0001F6D2")
        # The Inbox's stored icon word is no emoji: it shows its colour dot.
        assert d.execute_script(
            "return !!document.querySelector('#nav-list-00000000-0000-4000-8000-000000000001 .list-dot')")

    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        wait(d, lambda d: marker(d) == "\U0001F6D2")


def test_steps_added_one_after_another_each_keep_their_own_words(folder):
    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        focus(d, "add-bar-input")
        type_keys(d, "Call Grandma", Keys.ENTER)
        wait(d, lambda d: stored_task(d, "Call Grandma") is not None)
        click(d, "nav-horizon-" + stored_task(d, "Call Grandma")["horizon"])
        open_task(d, "Call Grandma")
        box = lambda d: d.execute_script("return document.querySelector('[id^=\"new-subtask-input-\"]')?.id || null")
        focus(d, wait(d, box))
        type_keys(d, "Find her new number", Keys.ENTER)
        wait(d, lambda d: value(d, box(d)) == "")
        type_keys(d, "Pick a time", Keys.ENTER)
        steps = lambda d: [x["title"] for x in (stored_task(d, "Call Grandma") or {}).get("subtasks", [])]
        wait(d, lambda d: steps(d) == ["Find her new number", "Pick a time"])
        assert d.switch_to.active_element.get_attribute("id") == box(d), "the box keeps the focus for the next step"
        assert value(d, box(d)) == ""
