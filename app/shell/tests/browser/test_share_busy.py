# A share made and an invite opened while the sync server cannot take them,
# in the real program against a running orvane-server started with a low
# request rate: with the account's requests of the minute spent, Copy invite
# link and the join screen say the server is busy and to try again in a
# minute; with the server gone, that it can't be reached. Neither says
# only "That didn't work", nor asks to sign in.
import os
import shutil
import sys
import tempfile

import pytest

from conftest import driven_program, invoke, page_action, private_bus, program_env, reach_today, server_env, wait

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import test_account_sync as acct  # noqa: E402

EMAIL, PASSWORD = "ada@example.org", "a long password 7"
RATE = 400
CHEAP = "/rest/v1/orvane_sync_devices?select=device_id"
INVITE = "https://orvane.app/orvane/join/5b0e8a34-0c0f-4d5e-9a53-3f1c2b7d9e10#c2VjcmV0LXNlY3JldC1zZWNyZXQ"
BUSY = "The sync server is busy with your account right now. Try again in a minute."
AWAY = "The sync server can’t be reached right now. Check your connection, or try again in a few minutes."


@pytest.fixture(scope="module")
def world():
    assert os.access(acct.SERVER, os.X_OK), acct.SERVER
    home = tempfile.mkdtemp(prefix="orvane-share-busy-")
    try:
        with acct.Server(acct.SERVER, acct.ROOT, ["--rest-rate", str(RATE)]) as srv, private_bus() as bus:
            env = dict(program_env(os.path.join(home, "data"), os.path.join(home, "config"), bus),
                       **server_env(srv), ORVANE_SYNC="1", HOME=home)
            os.makedirs(env["ORVANE_DATA_DIR"])
            yield srv, env
    finally:
        shutil.rmtree(home, ignore_errors=True)


def spend_the_minute(srv, account):
    """The account's requests until the server answers its rate."""
    for _ in range(RATE + 10):
        status, _ = srv.call("GET", CHEAP, account.access)
        if status == 429:
            return
        assert status == 200, status
    raise AssertionError(f"no rate answer after {RATE + 10} requests")


def test_a_busy_or_gone_server_is_said_so_on_the_share_sheet_and_the_join_screen(world):
    srv, env = world
    account = srv.sign_up(EMAIL, PASSWORD)
    # Signed in with sync on by the program itself, then started again signed in.
    with driven_program(env) as s:
        reach_today(s.driver)
        assert invoke(s.driver, "account_sign_in", {"email": EMAIL, "password": PASSWORD})["ok"]
        assert invoke(s.driver, "sync_set_enabled", {"enabled": True})["ok"]
    with driven_program(env) as s:
        d = s.driver
        reach_today(d)
        made = invoke(d, "save_list", {"name": "Porch"})
        assert made["ok"], made
        assert acct.sync_now(d)["state"] == "syncing"
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        wait(d, lambda d: d.execute_script("return window.OrvanePage.state.lists.some((l) => l.name === 'Porch');"), 60)
        cases = [("busy", lambda: spend_the_minute(srv, account), BUSY), ("gone", lambda: srv.stopped() or srv.kill_server(), AWAY)]
        for name, cause, said in cases:
            page_action(d, "window.selectList('Porch');")
            acct.press(d, "list-edit")
            wait(d, lambda d: d.execute_script("return !!document.getElementById('share-open-sheet');"), 30)
            acct.press(d, "share-open-sheet")
            # Just before the click: the server's minute may have turned while the page got here.
            cause()
            acct.press(d, "share-copy-link")
            wait(d, lambda d: acct.d_text(d, "share-sheet-note"), 90)
            assert acct.d_text(d, "share-sheet-note") == said, name
            acct.press(d, "share-sheet-close")
            page_action(d, "window.closeListModal();")

            acct.open_sync(d)
            acct.press(d, "share-have-invite")
            acct.fill(d, "join-paste", INVITE)
            cause()
            acct.press(d, "join-continue")
            wait(d, lambda d: acct.d_text(d, "join-error"), 90)
            assert acct.d_text(d, "join-error") == said, name
            acct.press(d, "join-close")
