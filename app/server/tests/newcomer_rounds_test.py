#!/usr/bin/env python3
"""A newcomer's round gets through groups at the floor. Twelve /24s each keep 4 kept-alive
connections with a small request every 2.4 s, spread over that time, and connect again at once when
one is closed: more than the 40 places hold. A fresh network's round of a sign-in, a push and a
pull, each on a connection of its own opened while the one before is still open and tried at most
three times, completes in each of 9 rounds from fresh /24s: the place it took is not taken from it
again while its client goes on, and goes to its next connection. A round on one connection, a push
and then a pull, with the network's sign-in on a second connection between them, completes in each
of 8 rounds: the second connection gets a place of its own instead of ending the first's. But not while it serves: a push
waiting in the database on a fresh /24's kept place is answered, whatever its client's next
connection finds."""
import os
import subprocess
import sys
import threading
import time

from server_fixture import PSQL, FastConnection, Server, op

program, root = sys.argv[1], sys.argv[2]
DEVICES = "/rest/v1/orvane_sync_devices?select=device_id"
GROUPS, PER_GROUP, EVERY = 12, 4, 2.4

with Server(program, root, ["--auth-rate", "100000", "--rest-rate", "100000", "--setting", "connections=40",
                            "--setting", "connections_reserved=8", "--setting", "connections_group_floor=4",
                            "--setting", "connections_taken_idle_seconds=1", "--setting", "idle_seconds=120"]) as srv:
    owner = srv.sign_up("owner@example.org")
    srv.register_device(owner, "dev-a")
    srv.kept.close()
    srv.kept = None
    stop = threading.Event()

    def hold(group, offset):
        """One connection of the load: a request every EVERY seconds, connecting again when closed."""
        conn = None
        stop.wait(offset)
        while not stop.is_set():
            try:
                if conn is None:
                    conn = FastConnection(srv.host, srv.port, context=srv.tls, timeout=10,
                                          source_address=(f"127.0.{group}.1", 0))
                srv.call("GET", DEVICES, owner.access, conn=conn)
                stop.wait(EVERY)
            except Exception:
                conn = None
                stop.wait(0.1)

    # Spread over the period, as independent clients are.
    load = [threading.Thread(target=hold, args=(g, EVERY * (g * PER_GROUP + n) / (GROUPS * PER_GROUP)), daemon=True)
            for g in range(1, GROUPS + 1) for n in range(PER_GROUP)]
    for t in load:
        t.start()
    time.sleep(3 * EVERY)

    def round_from(network):
        """Sign-in, push and pull from `network`, each on a connection of its own opened while the
        one before is still open (as the program's parts each keep their own), each tried at most
        three times; whether all went."""
        steps = [("POST", "/auth/v1/token?grant_type=password", None,
                  {"email": owner.email, "password": "correct horse 1"}),
                 ("POST", "/rest/v1/rpc/orvane_sync_push", owner.access, {"p_ops": [op(f"r-{network}")]}),
                 ("POST", "/rest/v1/rpc/orvane_sync_pull", owner.access, {"p_after": 0, "p_limit": 10})]
        before = None
        for method, path, token, body in steps:
            for _ in range(3):
                conn = FastConnection(srv.host, srv.port, context=srv.tls, timeout=10,
                                      source_address=(f"127.0.{network}.1", 0))
                try:
                    if srv.call(method, path, token, body=body, conn=conn)[0] == 200:
                        break
                except Exception:
                    pass
                conn.close()
            else:
                return False
            if before:
                before.close()
            before = conn
        before.close()
        return True

    done = [round_from(100 + n) for n in range(9)]

    def one_connection_round(network):
        """A push, then a pull, on one connection, and between them the network's sign-in on a
        second one: (sign-in, pull) statuses, or what cut the round."""
        for _ in range(3):
            first = FastConnection(srv.host, srv.port, context=srv.tls, timeout=10,
                                   source_address=(f"127.0.{network}.1", 0))
            try:
                if srv.call("POST", "/rest/v1/rpc/orvane_sync_push", owner.access,
                            body={"p_ops": [op(f"one-{network}")]}, conn=first)[0] == 200:
                    break
            except Exception:
                pass
            first.close()
        else:
            return "no place for the push"
        try:
            second = FastConnection(srv.host, srv.port, context=srv.tls, timeout=10,
                                    source_address=(f"127.0.{network}.2", 0))
            try:
                signed = srv.call("POST", "/auth/v1/token?grant_type=password",
                                  body={"email": owner.email, "password": "correct horse 1"}, conn=second)[0]
            except Exception as e:
                signed = repr(e)
            second.close()
            return signed, srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", owner.access,
                                    body={"p_after": 0, "p_limit": 10}, conn=first)[0]
        except Exception as e:
            return repr(e)
        finally:
            first.close()

    kept_rounds = [one_connection_round(120 + n) for n in range(8)]

    # The operations table held, a push waits in the database on a fresh /24's kept place.
    lock = subprocess.Popen([PSQL, "-X", "-q", "-A", "-t", "-h", os.path.join(srv.data, "run"), "-U", "orvane_admin",
                             "-d", "orvane"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                            env={**os.environ, "PGPASSFILE": os.path.join(srv.data, "secrets", "pgpass")})
    lock.stdin.write("BEGIN;\nLOCK TABLE orvane_sync_ops IN ACCESS EXCLUSIVE MODE;\nSELECT 'held';\n")
    lock.stdin.flush()
    assert lock.stdout.readline().strip() == "held"
    served = []

    def push():
        """A place first (a request answered), then the push on it."""
        for _ in range(3):
            conn = FastConnection(srv.host, srv.port, context=srv.tls, timeout=120,
                                  source_address=("127.0.200.1", 0))
            try:
                if srv.call("GET", DEVICES, owner.access, conn=conn)[0] != 200:
                    continue
            except Exception:
                continue
            try:
                served.append(srv.call("POST", "/rest/v1/rpc/orvane_sync_push", owner.access,
                                       body={"p_ops": [op("held-push")]}, conn=conn)[0])
            except Exception as e:
                served.append(repr(e))
            return
        served.append("no place in three tries")

    pusher = threading.Thread(target=push)
    pusher.start()
    waiting = "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'"
    while pusher.is_alive() and srv.admin(waiting) == ["0"]:
        time.sleep(0.05)
    second = FastConnection(srv.host, srv.port, context=srv.tls, timeout=10, source_address=("127.0.200.2", 0))
    try:
        srv.call("GET", DEVICES, owner.access, conn=second)
    except Exception:
        pass
    second.close()
    lock.communicate("ROLLBACK;\n", timeout=30)
    pusher.join()
    stop.set()
    for t in load:
        t.join()
    assert done == [True] * 9, done
    assert kept_rounds == [(200, 200)] * 8, kept_rounds
    assert served == [200], f"the held push was not answered: {served}"
print("newcomer rounds: ok")
