# Mailed invites as their addressee meets them, in the real program against a
# running orvane-server: one account's flood of invites to the address is
# held to the server's bound, a friend's real invite shows among the cards,
# and Decline on one of the flood's cards takes it away here and on the server.
import os
import shutil
import sys
import tempfile

import pytest

from conftest import APP, click, driven_program, invoke, private_bus, program_env, reach_today, server_env, wait

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", "..", ".."))
BUILD = os.path.abspath(os.path.join(os.path.dirname(APP or "."), "..", ".."))
SERVER = os.path.join(BUILD, "app", "server", "orvane-server")
sys.path.insert(0, os.path.join(ROOT, "app", "server", "tests"))
from server_fixture import Server  # noqa: E402

EMAIL, PASSWORD = "grace@example.org", "a long password 7"
# The names come inside Unicode isolates, which the words below leave out.
CARDS = ("return Array.from(document.querySelectorAll('.join-card span'),"
         " (e) => e.textContent.replace(/[\\u2068\\u2069]/g, ''));")


@pytest.fixture(scope="module")
def world():
    assert os.access(SERVER, os.X_OK), SERVER
    home = tempfile.mkdtemp(prefix="orvane-invites-")
    try:
        with Server(SERVER, ROOT) as srv, private_bus() as bus:
            env = dict(program_env(os.path.join(home, "data"), os.path.join(home, "config"), bus),
                       **server_env(srv), ORVANE_SYNC="1", HOME=home)
            os.makedirs(env["ORVANE_DATA_DIR"])
            yield srv, env
    finally:
        shutil.rmtree(home, ignore_errors=True)


def mail_invite(srv, who, name):
    status, stream = srv.call("POST", "/rest/v1/rpc/orvane_stream_create", who.access,
                              body={"p_kind": "list", "p_group": None})
    assert status == 200, stream
    status, answer = srv.call("POST", "/functions/v1/orvane-invite-mail", who.access,
                              body={"stream_id": stream, "role": "viewer", "email": EMAIL, "inviter_name": name})
    return status, answer.get("invite_id")


def test_a_flood_of_invites_leaves_the_friends_card_and_decline_drops_one(world):
    srv, env = world
    srv.sign_up(EMAIL, PASSWORD)
    friend, stranger = srv.sign_up("ada@example.org"), srv.sign_up("mallory@example.org")
    assert mail_invite(srv, friend, "Ada")[0] == 200
    flood = [mail_invite(srv, stranger, "Mallory") for _ in range(30)]
    assert [s for s, _ in flood] == [200] * 20 + [403] * 10, flood
    # Signed in by the program itself, then started again signed in, as the addressee's computer is.
    with driven_program(env) as s:
        reach_today(s.driver)
        assert invoke(s.driver, "account_sign_in", {"email": EMAIL, "password": PASSWORD})["ok"]
    with driven_program(env) as s:
        d = s.driver
        reach_today(d)
        wait(d, lambda d: len(d.execute_script(CARDS)) == 21, 90)
        cards = d.execute_script(CARDS)
        assert cards.count("Ada invited you to a list.") == 1, cards
        first = d.execute_script("return window.OrvanePage.state.invitesForMe"
                                 ".findIndex((i) => i.inviter_name === 'Mallory');")
        declined = d.execute_script(f"return window.OrvanePage.state.invitesForMe[{first}].invite_id;")
        click(d, f"join-card-decline-{first}")
        wait(d, lambda d: len(d.execute_script(CARDS)) == 20)
        assert "Ada invited you to a list." in d.execute_script(CARDS)
    assert srv.admin(f"SELECT count(*) FROM orvane_invites WHERE invite_id = '{declined}'") == ["0"]
