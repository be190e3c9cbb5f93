# The real program under WebKitWebDriver: its main window's page, a command
# round trip, an event from the program, a refused command, a blocked
# navigation, the quick-add window's page in the main page's web process,
# and the name ps and system monitors know the program by.
import os
import signal
import time

from selenium.webdriver.support.ui import WebDriverWait

from conftest import invoke, page_action


def test_main_window_loads_the_embedded_page(session):
    d = session.driver
    WebDriverWait(d, 10, 0.05).until(lambda d: d.execute_script("return document.body.dataset.ready") == "true")
    assert d.current_url == "orvane://localhost/index.html"
    assert d.find_element("id", "status").text == "Ready."
    assert d.execute_script("return window.OrvaneCommands.length") == 173


def test_the_program_keeps_its_own_name_for_ps_and_system_monitors(session):
    with open(f"/proc/{session.pid}/comm") as f:
        assert f.read().strip() == "orvane-todo"


def test_a_command_answers(session):
    assert invoke(session.driver, "take_pending_link") == {"ok": True, "value": None}
    # No account: the engine, started after unlock, finds none (or has not run yet).
    synced = invoke(session.driver, "sync_status")
    assert synced["ok"] and synced["value"]["state"] in ("off", "signed_out"), synced
    assert len(synced["value"]) == 14 and synced["value"]["pending"] == 0, synced


def test_the_update_commands_answer_with_the_status(session):
    d = session.driver
    assert invoke(d, "update_check") == {
        "ok": False,
        "error": "invalid args `manual` for command `update_check`: command update_check missing required key manual"}
    # No one is signed in to the hosted backend, so a manual check says so.
    checked = invoke(d, "update_check", {"manual": True})
    assert checked["ok"] is True
    assert sorted(checked["value"]) == ["code", "current", "enabled", "got", "message", "notes", "stage", "total",
                                        "version"]
    WebDriverWait(d, 10, 0.05).until(lambda d: invoke(d, "update_status")["value"]["code"] == "signed_out")
    status = invoke(d, "update_status")["value"]
    assert status["stage"] == "error" and status["message"] == "Sign in to check for updates."
    assert invoke(d, "update_install") == {"ok": False, "error": '{"code":"UPDATE_NONE_READY","args":{}}'}


def test_an_event_arrives(session):
    d = session.driver
    d.execute_async_script("""
const done = arguments[0];
window.__heard = [];
window.__ORVANE_IPC__.listen("app-action", (e) => window.__heard.push(e.payload)).then(() => done(true));
""")
    session.signal(signal.SIGUSR2)  # stands in for the tray's "Today"
    WebDriverWait(d, 10, 0.05).until(lambda d: d.execute_script("return window.__heard.length") > 0)
    assert d.execute_script("return window.__heard") == ["today"]
    # The page runs the action and takes the program's copy, so it never runs twice.
    WebDriverWait(d, 10, 0.05).until(lambda d: invoke(d, "take_pending_action") == {"ok": True, "value": None})
    WebDriverWait(d, 30, 0.05).until(lambda d: d.execute_script(
        "return document.getElementById('nav-horizon-today')?.getAttribute('aria-current')") == "page")


def test_a_command_the_window_may_not_call_is_refused(session):
    assert invoke(session.driver, "link_prompt_request") == {
        "ok": False, "error": "Command link_prompt_request not allowed by ACL"}
    assert invoke(session.driver, "plugin:event|emit", {"event": "x"}) == {
        "ok": False, "error": "Command plugin:event|emit not allowed by ACL"}


def test_a_navigation_to_an_outside_address_is_blocked(session):
    d = session.driver
    d.execute_script("window.__marker = 'still here'; location.href = 'https://example.com/';")
    time.sleep(0.5)  # give a navigation the chance to happen
    assert d.current_url == "orvane://localhost/index.html"
    assert d.execute_script("return window.__marker") == "still here"
    assert invoke(d, "take_pending_link")["ok"]


def test_pages_run_no_inline_script(session):
    d = session.driver
    page_action(d, """
const s = document.createElement('script');
s.textContent = 'window.__inline = true;';
document.body.appendChild(s);
""")
    assert d.execute_script("return window.__inline === undefined") is True


def web_processes(pid):
    """The program's web processes: its children running WebKit's web process."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                name, rest = f.read().rsplit(")", 1)
            if int(rest.split()[1]) == pid and name.endswith("(WebKitWebProces"):
                found.append(int(entry))
        except OSError:
            continue
    return found


def test_the_quick_add_window_shares_the_main_pages_web_process(session):
    d = session.driver
    main = d.current_window_handle
    # The quick-add window is made once the main page has loaded; its view
    # is related to the main one, so the driver sees it too.
    WebDriverWait(d, 30, 0.1).until(lambda d: len(d.window_handles) == 2)
    try:
        d.switch_to.window(next(h for h in d.window_handles if h != main))
        WebDriverWait(d, 10, 0.05).until(lambda d: d.execute_script("return document.readyState") == "complete")
        assert d.current_url == "orvane://localhost/quick-add.html"
        assert invoke(d, "get_os_info")["ok"], "the quick-add page reaches the program as its own window"
    finally:
        d.switch_to.window(main)
    assert len(web_processes(session.pid)) == 1
