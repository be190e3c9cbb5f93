# The program's own links as the desktop hands them over, in the real
# program on a throw-away data folder. A start with an orvane-todo:// link
# (what the desktop entry's scheme handler runs, and what a second start
# hands to the running one) opens that view once the data is loaded, over
# the tab the page would bring back; `--action` opens Capture thoughts; an
# invite, as a join link or as the join address the scheme handler gets,
# opens the join screen on that invite, which the program keeps.
import pytest

from conftest import click, driven_program, invoke, page_action, wait

ON_TODAY = "return document.getElementById('nav-horizon-today')?.getAttribute('aria-current') === 'page';"
ON_UPCOMING = "return document.getElementById('nav-horizon-upcoming')?.getAttribute('aria-current') === 'page';"
PAGE_UP = ("return !!document.getElementById('add-bar-input') && !!document.getElementById('nav-horizon-today')"
           " && !document.getElementById('splash');")


def test_an_orvane_todo_link_opens_today_and_an_action_opens_capture_thoughts(launch, folder):
    with launch() as s:
        d = s.driver
        page_action(d, "window.selectHorizon('upcoming');")
        wait(d, lambda d: d.execute_script(ON_UPCOMING))
    # Without a link the page comes back where it was left.
    with driven_program(folder) as s:
        wait(s.driver, lambda d: d.execute_script(PAGE_UP), 60)
        wait(s.driver, lambda d: d.execute_script(ON_UPCOMING))
    with driven_program(folder, ["orvane-todo://view/today"]) as s:
        wait(s.driver, lambda d: d.execute_script(PAGE_UP), 60)
        wait(s.driver, lambda d: d.execute_script(ON_TODAY), 20)
    with driven_program(folder, ["--action", "capture-thoughts"]) as s:
        wait(s.driver, lambda d: d.execute_script(PAGE_UP), 60)
        wait(s.driver, lambda d: d.execute_script("return !!document.getElementById('brain-dump-dialog');"), 20)


INVITE = "3F2B8C1D-4E5A-4B6C-9D7E-1A2B3C4D5E6F"
SECRET = "AbCdEfGhIjKlMnOpQrStUv"
JOIN = """const j = window.OrvanePage.state.join;
return j && !j.asking && !!document.getElementById('join-dialog') ? {invite: j.inviteId, secret: j.secret} : null;"""
SHOWN = """const j = window.OrvanePage.state.join;
if (!j || j.loading) return null;
const e = document.getElementById('join-error');
return {error: j.errorCode, text: e ? e.innerText : '', accept: !!document.getElementById('join-accept')};"""


@pytest.mark.parametrize("link, secret", [
    (f"orvane-todo://join/{INVITE}#{SECRET}", SECRET),
    (f"https://orvane-todo.app/orvane/join/{INVITE.lower()}#{SECRET}", SECRET),
    (f"orvane-todo://join/{INVITE}", None),
], ids=["link", "join-address", "no-secret"])
def test_a_join_link_opens_the_join_screen_on_its_invite(folder, link, secret):
    # A build with a server (never reached here); with none the screen says accounts aren't set up.
    folder.update({"ORVANE_BACKEND_URL": "https://127.0.0.1:9", "ORVANE_BACKEND_ANON_KEY": "anon"})
    folder.pop("ORVANE_BACKEND_CA", None)
    with driven_program(folder, [link]) as s:
        d = s.driver
        wait(d, lambda d: d.execute_script(PAGE_UP), 60)
        assert wait(d, lambda d: d.execute_script(JOIN), 20) == {"invite": INVITE.lower(), "secret": secret}
        # This computer has no account: the screen asks to sign in first (however soon the
        # sync says so), and offers no Join that could only fail.
        shown = wait(d, lambda d: d.execute_script(SHOWN))
        assert shown["error"] == "SIGNED_OUT" and "Sign in" in shown["text"] and not shown["accept"], shown
        # Kept by the program, so it is still there after signing in or a restart.
        kept = invoke(d, "share_pending_get")
        assert kept["ok"] and kept["value"]["invite_id"].lower() == INVITE.lower(), kept
        assert kept["value"].get("secret") == secret, kept
        # Close shuts it; the next case starts with no kept invite.
        click(d, "join-close")
        wait(d, lambda d: d.execute_script("return window.OrvanePage.state.join === null;"))
        assert invoke(d, "share_pending_clear")["ok"]
