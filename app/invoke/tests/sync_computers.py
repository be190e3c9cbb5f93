"""The computers of the sync tests and the scenarios: each an orvane-invoke environment of its own
(data folder, settings folder, user key file, no session bus) pointed at a test orvane-server, and
what a user does on them (make tasks, sign in, link, take turns) written once."""
import os
import re
import shutil
import time

PASSWORD = "correct horse 1"


def computer(home, name, srv, url=None):
    """A new data folder `name` under `home` and the environment that runs orvane-invoke on it;
    `url` sends its requests elsewhere than the server (a stand-in in front of it)."""
    env = dict(os.environ, ORVANE_DATA_DIR=os.path.join(home, name), HOME=home,
               XDG_CONFIG_HOME=os.path.join(home, name + "-config"),
               ORVANE_PROTECTOR_KEY_FILE=os.path.join(home, name + "-user-protection.key"),
               DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(home, "no-bus"),
               ORVANE_BACKEND_URL=url or f"https://{srv.host}:{srv.port}", ORVANE_BACKEND_ANON_KEY=srv.anon,
               ORVANE_BACKEND_CA=os.path.join(srv.data, "tls", "ca.pem"), ORVANE_SYNC="1")
    os.makedirs(env["ORVANE_DATA_DIR"])
    return env


def task(title, list_id=None, **fields):
    """save_task's arguments for a new task for today, in a list when one is given; with `id` among
    the fields, an edit of that task. A list left out keeps an edited task where it is."""
    payload = {"id": None, "title": title, "horizon": "today", "description": "", "tag_names": [],
               "is_pinned": False, "is_urgent_alarm": False}
    if list_id is not None:
        payload["list_id"] = list_id
    payload.update(fields)
    return {"payload": payload}


def live_tasks(run):
    """The tasks the user sees. get_tasks_since leaves deleted ones out (it names them apart); the
    filter keeps the checks honest should a deleted one ever come back."""
    return [t for t in run.ok("get_tasks_since", {"since": 0})["tasks"] if not t["is_deleted"]]


def titles_of(run, list_id=False):
    """The live titles, sorted; of one list when a list id (or None for no list) is given."""
    return sorted(t["title"] for t in live_tasks(run) if list_id is False or t["list_id"] == list_id)


# How long orvane-invoke's sync_now waits for the turn it asked for before it answers anyway.
SYNC_NOW_SECONDS = 20


def sync_now(run):
    """sync_now's status once a turn begun after the call has ended. On a busy machine sync_now
    answers after its own wait with that turn still under way, nothing waiting and no error, which
    reads like a settled turn; it is asked again until one ends within the wait."""
    for _ in range(15):
        began = time.monotonic()
        status = run.ok("sync_now")
        if time.monotonic() - began < SYNC_NOW_SECONDS - 1 or (status["state"], status["error"]) != ("syncing", None):
            break
    return status


def settled(run):
    """sync_now until a turn leaves nothing waiting (each call waits for one turn)."""
    for _ in range(10):
        status = sync_now(run)
        if status["error"] is not None or status["pending"] == 0:
            return status
    return status


def synced(run):
    """Settled turns that end syncing, without an error, with nothing waiting or parked; the status."""
    status = settled(run)
    assert (status["state"], status["error"], status["pending"], status["parked"]) == ("syncing", None, 0, 0), status
    return status


def sign_in(run, email, password=PASSWORD, sync=True):
    """Signs the computer in and, unless told not to, switches sync on (no turn yet); the computer."""
    assert run.ok("account_sign_in", {"email": email, "password": password}) == {"next": "signed_in"}
    if sync:
        run.ok("sync_set_enabled", {"enabled": True})
    return run


def signed_in(run, email, password=PASSWORD):
    """Signs the computer in and switches sync on; its first turns settle without an error."""
    sign_in(run, email, password)
    assert settled(run)["error"] is None
    return run


def share_invite(run, kind, local_id, role, email=None, inviter="Ada"):
    """An invite to a list or group, open for a week: by e-mail from `inviter` (when named) when an
    address is given, else by link."""
    invite = {"kind": kind, "role": role, "localId": local_id, "expiresDays": 7}
    if email:
        invite.update(via="email", email=email, **({"inviterName": inviter} if inviter else {}))
    else:
        invite["via"] = "link"
    return run.ok("share_create_invite", {"invite": invite})


def from_link(invite):
    """What share_accept takes from a link invite's address: the invite's id and the secret after the #."""
    m = re.fullmatch(r"https://[^#]+/orvane/join/([0-9a-f-]{36})#([A-Za-z0-9_-]{22})", invite["url"])
    assert m, invite["url"]
    return {"inviteId": m[1], "secret": m[2]}


def kit_copy(run_on, first_env, second_env):
    """Makes the second computer a copy of the first's vault opened with the Recovery Kit code:
    the same vault, another computer (its own keyring and account folder). `run_on(env)` starts
    an orvane-invoke. The first must have no tasks yet; the kit's code."""
    first = run_on(first_env)
    code = "-".join(first.ok("recovery_kit_begin")["groups"])
    first.close()
    os.rmdir(second_env["ORVANE_DATA_DIR"])
    shutil.copytree(first_env["ORVANE_DATA_DIR"], second_env["ORVANE_DATA_DIR"])
    second = run_on(second_env)
    assert second.ok("vault_status")["state"] == "needs_recovery"
    assert second.ok("unlock_with_recovery_code", {"code": code})["state"] == "unlocked"
    second.close()
    return code


def within(seconds, check):
    """Polls the check until it holds or the seconds are over; its last answer."""
    end = time.monotonic() + seconds
    while not (found := check()) and time.monotonic() < end:
        time.sleep(0.2)
    return found


def link_by_code(first, second):
    """Links the second computer (signed in, sync on, a vault of its own) to the account of the
    first (already syncing) with the code the second shows; the second's status once linked."""
    link = second.ok("link_start")["link"]
    heard = within(25, lambda: first.ok("sync_status") and [
        p for n, p in first.events if n == "sync-link-request" and p.get("request_id") == link["request_id"]])
    assert heard, first.events[-5:]
    answer = first.ok("link_approve", {"requestId": link["request_id"], "code": link["code"]})
    assert answer["outcome"] == "approved", answer
    linked = within(30, lambda: (s := second.ok("sync_status"))["state"] == "syncing" and s)
    assert linked and linked["error"] is None, second.ok("sync_status")
    return linked


def admin(srv, sql):
    """The rows of one statement run as the cluster's administrator, past the row policies."""
    return srv.admin(sql)


def count(srv, table, where="true"):
    """How many rows of `table` match, read as the administrator."""
    return int(srv.admin(f"SELECT count(*) FROM {table} WHERE {where}")[0])


def turn(run):
    """One turn of the computer, which must end without an error."""
    status = sync_now(run)
    assert status["error"] is None, status
    return status


def turns_until(runs, check, rounds=10, turn=turn):
    """A turn on each computer in order until the check holds, at most `rounds` times over; its
    last answer. `turn` takes one computer's turn (by default a sync_now without an error)."""
    for _ in range(rounds):
        if found := check():
            return found
        for run in runs:
            turn(run)
    return check()
