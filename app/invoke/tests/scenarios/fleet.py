"""The people and computers of one scenario: a throw-away orvane-server, accounts signed up on it,
and each computer an orvane-invoke kept running on a data folder of its own. With kills on, every
turn a computer takes is first cut by SIGKILL part way and the computer started again, and some
turns lose the server the same way; the scenario's end state must not change."""
import csv
import io
import os
import random
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "server", "tests"))
from invoke_session import Invoke  # noqa: E402
from sync_computers import (PASSWORD, computer, link_by_code, live_tasks, sign_in, sync_now, task,  # noqa: E402
                            turns_until)


def csv_of(titles, list_name=""):
    """An import file with one task per title, all in one list when a name is given."""
    out = io.StringIO()
    w = csv.writer(out)
    w.writerow(["Title", "Notes", "List", "Tags", "Status"])
    for title in titles:
        w.writerow([title, "", list_name, "", ""])
    return out.getvalue()


class Fleet:
    def __init__(self, invoke, srv, home, kills, seed=75):
        self.invoke, self.srv, self.home, self.kills = invoke, srv, home, kills
        self.rng = random.Random(seed)
        self.envs, self.runs, self.emails = {}, {}, {}
        self.turns = 0
        srv.keep_port()

    def sign_up(self, email):
        return self.srv.sign_up(email, PASSWORD)

    def add(self, name, email, kit=True, extra_env=None, url=None):
        """A new computer of `email`'s account with a vault of its own (and its Recovery Kit code);
        `extra_env` is added to the environment of its every start, `url` sends its requests to a
        stand-in in front of the server."""
        self.envs[name] = computer(self.home, name, self.srv, url)
        # Kept for a failure's report: what each computer did leading up to it.
        self.envs[name]["ORVANE_INVOKE_LOG"] = os.path.join(self.home, name + ".log")
        self.envs[name].update(extra_env or {})
        self.emails[name] = email
        run = self.runs[name] = Invoke(self.invoke, self.envs[name])
        return "-".join(run.ok("recovery_kit_begin")["groups"]) if kit else None

    def __getitem__(self, name):
        return self.runs[name]

    def sign_in(self, name):
        sign_in(self.runs[name], self.emails[name])

    def reopen(self, name):
        self.runs[name] = Invoke(self.invoke, self.envs[name])
        return self.runs[name]

    def close(self, name):
        self.runs.pop(name).close()

    def kill(self, name):
        run = self.runs.pop(name)
        run.p.kill()
        run.p.wait()

    def cut(self, name):
        """A turn asked for and cut by SIGKILL part way: of the computer, now and then of the server."""
        self.turns += 1
        run = self.runs[name]
        run.send("sync_now")
        time.sleep(self.rng.uniform(0.05, 0.7))
        if self.turns % 4 == 0:
            self.srv.kill_server()
            time.sleep(self.rng.uniform(0.0, 0.3))
            self.srv.start()
        self.kill(name)
        self.reopen(name)

    def turn(self, name, cut=True):
        """One settled turn of the computer (nothing left waiting, no error); with kills on, a cut turn
        first. No kill may sign the computer out, a kill in a session renewal included."""
        if self.kills and cut:
            self.cut(name)
        run = self.runs[name]
        errors, still, last = 0, 0, None
        while True:
            status = sync_now(run)
            assert status["state"] != "signed_out", (name, status)
            if (status["error"], status["pending"]) == (None, 0):
                break
            if status["error"] is not None:
                # A server on its way back fails a turn or two. Without kills an error is the answer,
                # but for a server connection that fails on a loaded machine, or a refusal while two
                # computers settle the same shares at once, which the next turns get past. A busy
                # database is the engine's to wait out, never the test's.
                errors += 1
                transient = status["error"] in ("SYNC_SERVER", "SYNC_REFUSED") and errors <= 3
                if (not self.kills and not transient) or errors > 10:
                    break
                time.sleep(0.5)
                continue
            # Many changes take many turns; a turn that sends nothing more ends the wait.
            still = still + 1 if status["pending"] == last else 0
            last = status["pending"]
            if still >= 8:
                break
        assert (status["error"], status["pending"]) == (None, 0), (name, status)
        return status

    def rounds(self, names, n=2):
        """Turns on each computer in order, `n` times over: enough for each to hear of the others."""
        for _ in range(n):
            for name in names:
                self.turn(name)

    def until(self, names, check, rounds=8):
        """Turns on the computers in order until the check holds; its last answer."""
        return turns_until(names, check, rounds, turn=self.turn)

    def link(self, first, name):
        """Links a signed-in computer to the account of `first` by the code it shows, as the user does."""
        self.sign_in(name)
        link_by_code(self.runs[first], self.runs[name])

    def log_tails(self, lines=60):
        """The end of each computer's log, for the report of a failed scenario."""
        out = []
        for name, env in self.envs.items():
            try:
                with open(env["ORVANE_INVOKE_LOG"], errors="replace") as f:
                    tail = f.readlines()[-lines:]
            except OSError:
                continue
            out.append(f"--- {name}'s log, last {len(tail)} lines:\n" + "".join(tail))
        return "\n".join(out)

    def close_all(self):
        for name in list(self.runs):
            self.close(name)


def by_title(run, title):
    [found] = [t for t in live_tasks(run) if t["title"] == title]
    return found


def edit(run, found, **fields):
    """Saves a task as the page does after a change to some of its fields."""
    keep = {k: found[k] for k in ("id", "title", "horizon", "list_id", "is_pinned", "is_urgent_alarm")}
    keep.update(description=found.get("description") or "", tag_names=found.get("tag_names", []))
    keep.update(fields)
    return run.ok("save_task", {"payload": keep})


def importing(run, titles_, list_name=""):
    done = run.ok("import_data", {"sourceType": "csv", "rawContent": csv_of(titles_, list_name)})
    assert done["imported_count"] == len(titles_), done
    return done


def made_one_by_one(run, titles_, list_id=None):
    """Saves a task per title, each its own change as when typed in; sent a few at a time, so that
    neither side's pipe fills while the other waits."""
    for at in range(0, len(titles_), 20):
        some = titles_[at:at + 20]
        for title in some:
            run.send("save_task", task(title, list_id))
        for title in some:
            assert "ok" in run.answer(), title


def share_of(run, local_id):
    """This computer's live share of a list or group (None when there is none)."""
    found = [s for s in run.ok("share_states") if s["local_id"] == local_id and s["status"] == "active"]
    assert len(found) <= 1, found
    return found[0] if found else None
