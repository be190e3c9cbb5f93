#!/usr/bin/env python3
"""A stranger keeps no owner's computer out. Once he has spent the address's bound of wrong passwords
from networks of his own (here 4), the owner's computer that signed in before, signed out and is
now on another network still signs in with its password: it shows the last refresh token the
account gave it, kept (0600, in the sign-in's own store) past the sign-out and past a sign-in the
server ended; so does a computer that signed in under an earlier version, which kept the sign-in
alone. A fresh data folder on a new network is asked for a mailed code instead. Account deletion
and erasing all data leave no such proof behind."""
import json
import os
import stat
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from network_relay import NetworkRelay  # noqa: E402
from server_suite import FastConnection, Server  # noqa: E402
from sync_computers import PASSWORD, computer, synced  # noqa: E402

invoke, server, root = sys.argv[1:4]
EMAIL = "ada@example.org"
NEW_PASSWORD = "the owner's new password 2"


def credentials(env):
    """{entry name: text} of the computer's private credential files."""
    folder = os.path.join(env["XDG_CONFIG_HOME"], "com.orvane.todo", "credentials")
    found = {}
    for name in os.listdir(folder) if os.path.isdir(folder) else []:
        path = os.path.join(folder, name)
        assert stat.S_IMODE(os.stat(path).st_mode) == 0o600, name
        with open(path) as f:
            found[name] = f.read()
    return found


def proofs(env):
    return {n: t for n, t in credentials(env).items() if n.startswith("account-sign-in-proof.")}


def on_network(home, name, srv, source, fresh=False):
    """Computer `name` started behind a relay from `source`; its data folder made when `fresh`."""
    relay = NetworkRelay(srv, source)
    env = computer(home, name, srv, url=relay.url) if fresh else \
        dict(computer_envs[name], ORVANE_BACKEND_URL=relay.url)
    computer_envs[name] = env
    return relay, Invoke(invoke, env)


def stranger_guess(srv, source, secret):
    conn = FastConnection(srv.host, srv.port, context=srv.tls, timeout=30, source_address=(source, 0))
    try:
        return srv.call("POST", "/auth/v1/token?grant_type=password", body={"email": EMAIL, "password": secret},
                        conn=conn)
    finally:
        conn.close()


computer_envs = {}
with tempfile.TemporaryDirectory() as home, \
        Server(server, root, ["--setting", "password_guesses_per_account=4", "--auth-rate", "300"]) as srv:
    owner = srv.sign_up(EMAIL, PASSWORD)

    # The owner's laptop signs in at home and signs out again: the sign-in goes, its proof stays.
    relay, laptop = on_network(home, "laptop", srv, "127.0.5.1", fresh=True)
    assert laptop.ok("account_sign_in", {"email": " Ada@Example.org ", "password": PASSWORD}) == {"next": "signed_in"}
    held = credentials(computer_envs["laptop"])
    kept = proofs(computer_envs["laptop"])
    assert list(kept.values()) == [held["account-refresh-token"]], (sorted(held), kept)
    # It syncs, so its sign-in is bound to a computer of the account: only such a sign-in proves.
    laptop.ok("sync_set_enabled", {"enabled": True})
    synced(laptop)
    assert laptop.ok("account_sign_out") is None
    assert laptop.ok("account_state")["signedIn"] is False
    assert "account-refresh-token" not in credentials(computer_envs["laptop"])
    assert proofs(computer_envs["laptop"]) == kept
    laptop.close()
    relay.close()

    # A tablet that signed in under an earlier version holds the sign-in alone; it still reads, and
    # the first renewal leaves its proof too.
    tablet_env = computer(home, "tablet", srv)
    folder = os.path.join(tablet_env["XDG_CONFIG_HOME"], "com.orvane.todo", "credentials")
    os.makedirs(folder, mode=0o700)
    earlier = srv.sign_in(EMAIL, PASSWORD)
    assert srv.write_device_row(earlier["access_token"], owner.user_id, "tablet") == 201  # its computer row
    # Written under that version, the row is one of the account's: none was told made up then.
    srv.exec_admin(f"UPDATE orvane_sync_devices SET made_up = false WHERE user_id = '{owner.user_id}'")
    with open(os.open(os.path.join(folder, "account-refresh-token"), os.O_WRONLY | os.O_CREAT, 0o600), "w") as f:
        f.write(earlier["refresh_token"])
    computer_envs["tablet"] = tablet_env
    relay, tablet = on_network(home, "tablet", srv, "127.0.11.1")
    assert tablet.ok("account_state")["signedIn"] is True
    assert tablet.ok("account_first_name") is None  # renewed: no name was saved
    assert tablet.ok("account_state")["email"] == EMAIL
    assert list(proofs(tablet_env).values()) == [credentials(tablet_env)["account-refresh-token"]]
    assert tablet.ok("account_sign_out") is None
    tablet.close()
    relay.close()

    # A stranger spends the bound over all networks from four /24s of his own.
    for network in range(1, 5):
        status, answer = stranger_guess(srv, f"127.0.{network}.1", f"guess {network}")
        assert (status, answer["error_code"]) == (400, "invalid_credentials"), (status, answer)
    status, answer = stranger_guess(srv, "127.0.7.1", PASSWORD)
    assert (status, answer["error_code"]) == (403, "mailed_code_needed"), (status, answer)

    # The laptop, in a café now: its password is checked, wrong or right.
    relay, laptop = on_network(home, "laptop", srv, "127.0.8.1")
    wrong = laptop.call("account_sign_in", {"email": EMAIL, "password": "not the owner's"})
    assert wrong == {"err": json.dumps({"code": "SIGN_IN_WRONG_PASSWORD", "args": {}}, separators=(",", ":"))}, wrong
    assert laptop.ok("account_sign_in", {"email": EMAIL, "password": PASSWORD}) == {"next": "signed_in"}
    assert laptop.ok("account_state")["signedIn"] is True
    synced(laptop)
    laptop.close()
    relay.close()
    relay, tablet = on_network(home, "tablet", srv, "127.0.12.1")
    assert tablet.ok("account_sign_in", {"email": EMAIL, "password": PASSWORD}) == {"next": "signed_in"}
    tablet.close()
    relay.close()

    # A new computer on a new network has no such proof: a code is mailed, and it signs in with it.
    relay_new, desktop = on_network(home, "desktop", srv, "127.0.9.1", fresh=True)
    assert desktop.ok("account_sign_in", {"email": EMAIL, "password": PASSWORD}) == {"next": "code", "kind": "email"}
    code = srv.take_code(EMAIL)
    assert desktop.ok("account_verify_code", {"email": EMAIL, "code": code, "kind": "email"}) == {"next": "signed_in"}
    # Its new password ends the laptop's sign-in on the server.
    assert desktop.ok("account_set_password", {"password": NEW_PASSWORD}) is None

    # The laptop, on yet another network, finds its sign-in ended and signs in again with the new
    # password, on the proof of the sign-in the server ended.
    relay, laptop = on_network(home, "laptop", srv, "127.0.10.1")
    assert laptop.ok("account_first_name") is None
    assert laptop.ok("account_state")["signedIn"] is False
    assert proofs(computer_envs["laptop"]), credentials(computer_envs["laptop"]).keys()
    assert laptop.ok("account_sign_in", {"email": EMAIL, "password": NEW_PASSWORD}) == {"next": "signed_in"}

    # Erasing all data on the desktop leaves no proof there.
    assert proofs(computer_envs["desktop"])
    desktop.ok("erase_all_data", {"confirm": "ERASE"})
    desktop.close()
    relay_new.close()
    assert proofs(computer_envs["desktop"]) == {}, credentials(computer_envs["desktop"]).keys()

    # Deleting the account by its password from the laptop, past the bound still, leaves none either.
    assert laptop.ok("account_delete", {"confirm": EMAIL, "password": NEW_PASSWORD}) is None
    assert credentials(computer_envs["laptop"]) == {}, credentials(computer_envs["laptop"]).keys()
    laptop.close()
    relay.close()

print("a computer that signed in before keeps its way in: ok")
