#!/usr/bin/env python3
"""A few addresses cannot hold every connection place. Groups already at their share of the
reserve are kept out of it, so one /24's many addresses of three connections each leave reserved
places to others; and once every place is held, a newcomer takes the place of the longest-idle
connection of the group holding the most.

Moving bodies do not hold the places either: big groups whose connections each send a pull's
head and then its body at 8 KB/s (under the places' floor of 64 KiB/s, over the bodies' own
4 KiB/s), the next head right after each answer, with small groups and fresh networks doing the
same, leave a fresh network its round within three tries, and an office's kept-alive connections
behind one address, a smaller group than the big ones, keep their places."""
import socket
import ssl
import sys
import threading
import time

from server_fixture import FastConnection, Server, answer_of

program, root = sys.argv[1], sys.argv[2]

with Server(program, root, ["--setting", "connections=40", "--setting", "connections_per_address=8",
                            "--setting", "connections_per_group=16", "--setting", "connections_reserved=8",
                            "--setting", "connections_reserved_below=4",
                            "--setting", "connections_reserved_group_below=4",
                            "--setting", "idle_seconds=120"]) as srv:
    def held(source):
        """A connection past its TLS handshake, waiting for its first request; None when refused."""
        raw = socket.create_connection((srv.host, srv.port), timeout=10, source_address=(source, 0))
        try:
            return srv.tls.wrap_socket(raw, server_hostname=srv.host)
        except OSError:
            raw.close()
            return None

    def signs_in(source, email):
        """Signs up from `source`; the connection it used, kept open."""
        srv.kept = FastConnection(srv.host, srv.port, context=srv.tls, timeout=10, source_address=(source, 0))
        srv.sign_up(email)
        kept, srv.kept = srv.kept, None
        return kept

    # Four addresses in four /24s take their 8 each: all but the reserve. The first is idle a while
    # longer than the rest, so the server's order of idleness is the test's even on a busy machine,
    # where the server may start to wait on connections opened together in another order.
    addresses = [f"127.0.{group}.1" for group in range(1, 5) for _ in range(8)]
    big = [held(addresses[0])]
    time.sleep(1)
    big += [held(address) for address in addresses[1:]]
    assert all(big), "the places before the reserve are open to anyone"
    # One /24's addresses of three connections each: the group gets its share of the reserve only.
    many = [held(f"127.0.5.{host}") for host in range(1, 9) for _ in range(3)]
    taken = [s for s in many if s]
    assert len(taken) == 4, f"one group took {len(taken)} of the 8 reserved places"
    first = signs_in("127.0.9.1", "a@example.org")

    # Every place held: a newcomer closes the first of the largest groups' idle connections.
    rest = [held(f"127.0.6.{host}") for host in range(1, 4)]
    assert all(rest)
    second = signs_in("127.0.9.2", "b@example.org")
    big[0].settimeout(10)
    try:
        assert big[0].recv(1) == b"", "the longest-idle connection of the largest group was closed"
    except (socket.timeout, TimeoutError):
        raise AssertionError("the longest-idle connection of the largest group was closed") from None
    except OSError:
        pass
    open_still = []
    for s in big[1:]:
        s.setblocking(False)
        try:
            s.recv(1)
        except (ssl.SSLWantReadError, BlockingIOError):
            open_still.append(s)
        except OSError:
            pass
    assert len(open_still) == len(big) - 1, "one newcomer closes one connection only"
    for s in big + taken + rest:
        s.close()
    first.close()
    second.close()


# The load of moving bodies, scaled to 64 places: four addresses in four /24s wanting 16 each,
# three small addresses of three and six fresh /24s of one, against an office of 8 behind one
# address. The big groups end up with what the others leave them (about 10 each), more than the
# office, so it is theirs that newcomers take.
PLACES, OFFICE = 64, 8
with Server(program, root, ["--setting", f"connections={PLACES}", "--setting", "connections_per_address=16",
                            "--setting", "connections_per_group=32", "--setting", "connections_reserved=8",
                            "--setting", "connections_reserved_below=4",
                            "--setting", "connections_reserved_group_below=8",
                            "--setting", "connections_group_floor=4", "--setting", "idle_seconds=600",
                            "--setting", "rest_requests_per_minute=100000"]) as srv:
    loader = srv.sign_up("load@example.org")
    srv.kept.close()
    srv.kept = None
    office_account = srv.sign_up("office@example.org")
    srv.kept.close()
    srv.kept = None
    devices = "/rest/v1/orvane_sync_devices?select=device_id"
    office = [FastConnection(srv.host, srv.port, context=srv.tls, timeout=30, source_address=("127.0.50.1", 0))
              for _ in range(OFFICE)]
    for conn in office:
        assert srv.call("GET", devices, office_account.access, conn=conn)[0] == 200

    stop = threading.Event()
    answered = {}  # source address and connection number: answers it got
    body = b'{"p_after": 0, "p_limit": 1}'.ljust(40000)
    head = (f"POST /rest/v1/rpc/orvane_sync_pull HTTP/1.1\r\nHost: {srv.host}\r\napikey: {srv.anon}\r\n"
            f"Authorization: Bearer {loader.access}\r\nContent-Type: application/json\r\n"
            f"Content-Length: {len(body)}\r\n\r\n").encode()

    def mover(source, n):
        """One connection after another from `source`, each sending pulls whose bodies go at
        about 8 KB/s, the next head at once after each answer."""
        key = (source, n)
        answered[key] = 0
        while not stop.is_set():
            try:
                raw = socket.create_connection((srv.host, srv.port), timeout=30, source_address=(source, 0))
                raw.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
                with srv.tls.wrap_socket(raw, server_hostname=srv.host) as s:
                    while not stop.is_set():
                        s.sendall(head)
                        for at in range(0, len(body), 800):
                            s.sendall(body[at:at + 800])
                            time.sleep(0.1)
                        if not answer_of(s).startswith("HTTP/1.1 200"):
                            break
                        answered[key] += 1
            except OSError:
                pass
            stop.wait(0.2)

    def start(sources, each):
        for source in sources:
            for n in range(each):
                threading.Thread(target=mover, args=(source, n), daemon=True).start()

    def answered_all(sources, each, deadline=90):
        """Waits until every connection of `sources` got an answer; False when they still have not."""
        until = time.monotonic() + deadline
        while time.monotonic() < until:
            if all(answered.get((source, n), 0) > 0 for source in sources for n in range(each)):
                return True
            time.sleep(0.2)
        return False

    big = [f"127.0.{11 + g}.1" for g in range(4)]
    small = [f"127.0.{21 + g}.1" for g in range(3)]
    fresh = [f"127.0.{31 + g}.1" for g in range(6)]
    start(big, 16)
    # The big groups hold every place but the reserve and the office's before the others come.
    until = time.monotonic() + 90
    while sum(1 for source in big for n in range(16) if answered.get((source, n), 0)) < PLACES - 8 - OFFICE:
        assert time.monotonic() < until, "the big groups never got their places"
        time.sleep(0.2)
    start(small, 3)
    start(fresh, 1)
    try:
        assert answered_all(small, 3) and answered_all(fresh, 1), "small groups and fresh networks got no place"

        # A normal account's round from a fresh network: sign-in, pull, push on one connection.
        rounds = []
        for attempt in range(3):
            conn = FastConnection(srv.host, srv.port, context=srv.tls, timeout=30, source_address=("127.0.60.1", 0))
            try:
                status, tokens = srv.call("POST", "/auth/v1/token?grant_type=password", "",
                                          body={"email": "office@example.org", "password": "correct horse 1"},
                                          conn=conn)
                pulled = srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", tokens["access_token"],
                                  body={"p_after": 0, "p_limit": 100}, conn=conn)[0]
                pushed = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", tokens["access_token"],
                                  body={"p_ops": []}, conn=conn)[0]
                rounds.append((status, pulled, pushed))
                if rounds[-1] == (200, 200, 200):
                    break
            except (OSError, ValueError, KeyError, TypeError) as e:
                rounds.append(repr(e))
            finally:
                conn.close()
        kept = 0
        for conn in office:
            try:
                kept += srv.call("GET", devices, office_account.access, conn=conn)[0] == 200
            except OSError:
                pass
        assert rounds[-1] == (200, 200, 200) and kept >= OFFICE * 3 // 4, (
            f"under moving bodies a fresh network's rounds went {rounds}, and the office kept {kept} of its "
            f"{OFFICE} places")
    finally:
        stop.set()
        for conn in office:
            conn.close()

print("places: ok")
