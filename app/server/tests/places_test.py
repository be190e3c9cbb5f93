#!/usr/bin/env python3
"""A few addresses cannot hold every connection place. Groups already at their share of the
reserve are kept out of it, so one /24's many addresses of three connections each leave reserved
places to others; and once every place is held, a newcomer takes the place of the longest-idle
connection of the group holding the most."""
import socket
import sys

from server_fixture import FastConnection, Server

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

    # Four addresses in four /24s take their 8 each: all but the reserve.
    big = [held(f"127.0.{group}.1") for group in range(1, 5) for _ in range(8)]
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
    except OSError:
        pass
    big[1].settimeout(0.2)
    try:
        big[1].recv(1)
        raise AssertionError("one newcomer closes one connection only")
    except (socket.timeout, TimeoutError):
        pass
    for s in big + taken + rest:
        s.close()
    first.close()
    second.close()

print("places: ok")
