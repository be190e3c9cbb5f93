# Settings as a new user uses it, in the real program on a throw-away data
# folder: the theme and the language switch the page and the window title at
# once and are both there after a restart, a row whose subsystem the
# program does not have yet shows the program's NOT_AVAILABLE answer in its
# error bar, and with no notification service on the desktop the program
# says so instead of passing on D-Bus's error.
import subprocess

import pytest

from conftest import act_on, choose, click, driven_program, invoke, page_action, text, value, wait

NOT_AVAILABLE = "NOT_AVAILABLE"
# The rows Settings draws for subsystems of their own, and the command each asks.
PROBED_ROWS = [("account", "account_state"), ("sync", "sync_status"), ("connections", "bridge_list_activity")]


def not_built(d, command):
    answer = invoke(d, command)
    return not answer["ok"] and NOT_AVAILABLE in str(answer["error"])


def reach_today(d):
    wait(d, lambda d: d.execute_script(
        "const t = document.getElementById('nav-horizon-today');"
        "return !!document.getElementById('add-bar-input') && !!t && t.getAttribute('aria-current') === 'page'"
        " && !document.getElementById('splash');"), 60)


def theme(d):
    return d.execute_script("return document.documentElement.getAttribute('data-theme');")


def window_titled(title):
    """Whether a window of the display bears the title: the desktop's own, not the page's."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True, timeout=10).stdout
    return f'"{title}"' in tree


def open_settings(d):
    click(d, "nav-settings")
    wait(d, lambda d: d.execute_script("return !!document.getElementById('settings-theme-mode');"))


def test_the_theme_and_the_language_change_the_page_at_once_and_are_kept_after_a_restart(folder):
    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        open_settings(d)
        assert text(d, "settings-title") == "Settings"
        start = "dark" if theme(d) == "light" else "light"
        choose(d, "settings-theme-mode", start)
        assert theme(d) == start, "the colours change with the choice, before anything else"
        assert d.execute_script("return localStorage.getItem('orvane-theme-mode')") == start
        assert value(d, "settings-theme-mode") == start, "the redrawn page shows the choice"
        choose(d, "settings-language", "de")
        wait(d, lambda d: text(d, "settings-title") == "Einstellungen")
        assert d.execute_script("return document.documentElement.lang") == "de"
        assert value(d, "settings-language") == "de"
        assert text(d, "settings-not-saved") is None, "the program kept the change"
        wait(d, lambda d: window_titled("Orvane - Aufgaben"), 10)

    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        assert theme(d) == start
        open_settings(d)
        assert value(d, "settings-theme-mode") == start
        assert text(d, "settings-title") == "Einstellungen"
        assert value(d, "settings-language") == "de"
        wait(d, lambda d: window_titled("Orvane - Aufgaben"), 10)
        choose(d, "settings-language", "system")
        wait(d, lambda d: text(d, "settings-title") == "Settings")
        wait(d, lambda d: window_titled("Orvane - To Do"), 10)


def test_a_row_whose_subsystem_is_not_built_says_so_in_the_users_language_with_nothing_to_press(folder):
    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        missing = [(row, command) for row, command in PROBED_ROWS if not_built(d, command)]
        if not missing:
            pytest.skip("every subsystem Settings asks about answers")
        open_settings(d)
        for language, says in [("en", "This build of Orvane doesn’t have this yet."), ("de", "Diese Ausgabe von Orvane hat das noch nicht.")]:
            choose(d, "settings-language", language)
            for row, _ in missing:
                bar = "settings-" + row + "-unavailable"
                wait(d, lambda d: text(d, bar) == says)
                assert NOT_AVAILABLE not in d.execute_script("return document.getElementById('settings-page').innerText;")
        cards = {"account": "settings-account-card", "sync": "settings-row-sync", "connections": "settings-row-connections"}
        pressable = d.execute_script(
            "return arguments[0].map((id) => document.getElementById(id)).filter(Boolean)"
            ".flatMap((e) => e.matches('button') ? [e.id] : Array.from(e.querySelectorAll('button')).map((b) => b.textContent));",
            [cards[row] for row, _ in missing])
        assert pressable == [], pressable
        # The AI engine has its screen: its row opens it and says nothing is missing.
        assert text(d, "settings-row-ai") is not None and text(d, "settings-ai-unavailable") is None
        choose(d, "settings-language", "system")
        wait(d, lambda d: text(d, "settings-title") == "Settings")
        wait(d, lambda d: window_titled("Orvane - To Do"), 10)


def test_with_no_notification_service_the_test_and_the_status_say_notifications_are_not_available(folder):
    # The module's private bus has no notification daemon on it.
    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        assert invoke(d, "send_test_reminder") == {
            "ok": False, "error": '{"code":"NOTIFICATIONS_UNAVAILABLE","args":{}}'}
        status = invoke(d, "get_reminder_status")
        assert status["ok"], status
        assert status["value"]["notifications_available"] is False
        assert status["value"]["notifications_enabled"] is False
        open_settings(d)
        wait(d, lambda d: "aren’t available on this desktop" in (text(d, "settings-notifications-card") or ""))
        buttons = d.execute_script("return document.querySelectorAll('#settings-notifications-card button').length;")
        assert buttons == 0, "neither a test nor the system's settings are offered"


def test_checking_for_updates_never_shows_a_decoding_error(folder):
    # The update check is offered only where a server is set up (never reached here).
    folder.update({"ORVANE_BACKEND_URL": "https://127.0.0.1:9", "ORVANE_BACKEND_ANON_KEY": "anon"})
    folder.pop("ORVANE_BACKEND_CA", None)
    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        status = invoke(d, "update_status")
        assert status["ok"], status
        if not status["value"]["enabled"]:
            pytest.skip("this build offers no updates")
        answer = invoke(d, "update_check", {"manual": True})
        assert answer["ok"], answer
        page_action(d, "window.openSettingsSub('about');")
        # About offers the check once its own read of the status is in; a
        # redraw between finding the button and clicking it finds it again.
        act_on(d, "#settings-about-check", lambda b: d.execute_script("arguments[0].click();", b))
        # The check's answer is drawn on the card with its OK.
        said = wait(d, lambda d: d.execute_script(
            "const c = document.querySelector('.update-card');"
            "return c && c.querySelector('[data-update=later]') ? c.innerText : null;"), 60)
        shown = d.execute_script(
            "return ['toast-dock', 'toast-float'].map((id) => (document.getElementById(id) || {}).innerText || '').join(' ');")
        assert said.strip() and "invalid args" not in said + shown, (said, shown)
