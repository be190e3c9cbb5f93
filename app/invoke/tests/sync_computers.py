"""The computers of the sync tests: each an orvane-invoke environment of its own (data folder,
settings folder, user key file, no session bus) pointed at a test orvane-server."""
import os
import shutil
import subprocess
import time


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


def task(title):
    """save_task's arguments for a new task for today."""
    return {"payload": {"id": None, "title": title, "horizon": "today", "description": "", "tag_names": [],
                        "is_pinned": False, "is_urgent_alarm": False}}


def settled(run):
    """sync_now until a turn leaves nothing waiting (each call waits for one turn)."""
    for _ in range(10):
        status = run.ok("sync_now")
        if status["error"] is not None or status["pending"] == 0:
            return status
    return status


def signed_in(run, email, password="correct horse 1"):
    """Signs the computer in and switches sync on; its first turns settle without an error."""
    assert run.ok("account_sign_in", {"email": email, "password": password}) == {"next": "signed_in"}
    run.ok("sync_set_enabled", {"enabled": True})
    assert settled(run)["error"] is None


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
    assert heard, first.events
    answer = first.ok("link_approve", {"requestId": link["request_id"], "code": link["code"]})
    assert answer["outcome"] == "approved", answer
    linked = within(30, lambda: (s := second.ok("sync_status"))["state"] == "syncing" and s)
    assert linked and linked["error"] is None, second.ok("sync_status")
    return linked


def admin(srv, sql):
    """The rows of one statement run as the cluster's administrator, past the row policies."""
    env = {**os.environ, "PGPASSFILE": os.path.join(srv.data, "secrets", "pgpass")}
    done = subprocess.run(["/usr/lib/postgresql/15/bin/psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h",
                           os.path.join(srv.data, "run"), "-U", "orvane_admin", "-d", "orvane", "-c", sql],
                          check=True, capture_output=True, text=True, env=env, timeout=30)
    return [line for line in done.stdout.splitlines() if line]


def count(srv, table, where="true"):
    """How many rows of `table` match, read as the administrator."""
    return int(admin(srv, f"SELECT count(*) FROM {table} WHERE {where}")[0])


def turns_until(runs, check, rounds=10):
    """A turn on each computer in order, each without an error, until the check holds; its last answer."""
    for _ in range(rounds):
        if found := check():
            return found
        for run in runs:
            assert run.ok("sync_now")["error"] is None
    return check()
