#!/usr/bin/env python3
"""A server that computers on other machines reach: scripts/server start --listen 0.0.0.0 with this
machine's own non-loopback address and its host name as --name, both in the certificate; the URL
printed is the first name's, a computer signs up and pushes through it with the printed settings
and another pulls through the host name, both checking the certificate against the printed CA. A
start with other names makes a new certificate under the same CA; the default serves loopback."""
import os
import socket
import ssl
import subprocess
import sys

from server_fixture import Server, op

program, root = sys.argv[1], sys.argv[2]


def own_address():
    """This machine's first IPv4 address outside loopback, or None."""
    done = subprocess.run(["ip", "-4", "-o", "addr", "show", "scope", "global"], capture_output=True, text=True)
    for line in done.stdout.splitlines():
        parts = line.split()
        if "inet" in parts:
            return parts[parts.index("inet") + 1].split("/")[0]
    return None


address, name = own_address(), socket.gethostname()
try:
    socket.getaddrinfo(name, 443)
except OSError:
    name = None
if not address or not name:
    print("reach: skipped, this machine has no address outside loopback or no host name that resolves")
    sys.exit(77)


def names_in(data):
    done = subprocess.run(["openssl", "x509", "-in", os.path.join(data, "tls", "server.pem"), "-noout", "-ext",
                           "subjectAltName"], capture_output=True, text=True, check=True)
    return done.stdout.split("\n", 1)[1].strip()


def handshake(srv, host):
    """The TLS handshake a client reaching the server by `host` makes; the error text when it fails."""
    try:
        with socket.create_connection((host, srv.port), timeout=30) as raw:
            with ssl.create_default_context(cafile=srv.ca).wrap_socket(raw, server_hostname=host):
                return None
    except (ssl.SSLError, ssl.CertificateError) as e:
        return str(e)


with Server(program, root, ["--listen", "0.0.0.0", "--name", address, "--name", name]) as srv:
    # The printed URL names the first name; the fixture calls through it from here on.
    assert srv.host == address, srv.host
    assert names_in(srv.data) == f"IP Address:127.0.0.1, DNS:localhost, IP Address:{address}, DNS:{name}"
    a = srv.sign_up("a@example.org")
    srv.register_device(a, "dev-a")
    status, answer = srv.call("POST", "/rest/v1/rpc/orvane_sync_push", a.access, body={"p_ops": [op("far-1")]})
    assert status == 200 and answer["seq_max"] == 1, (status, answer)
    # A second computer reaches it by the host name, with the same printed CA.
    srv.host, srv.kept = name, None
    status, rows = srv.call("POST", "/rest/v1/rpc/orvane_sync_pull", srv.sign_in("a@example.org")["access_token"],
                            body={"p_after": 0, "p_limit": 10})
    assert status == 200 and [r["op_id"] for r in rows] == ["far-1"], (status, rows)
    assert handshake(srv, "127.0.0.1") is None

    # Other names: a new certificate under the same CA, and the old name no longer in it.
    with open(srv.ca) as f:
        ca = f.read()
    srv.extra = ["--name", address]
    srv.keep_port()
    srv.start()
    assert names_in(srv.data) == f"IP Address:127.0.0.1, DNS:localhost, IP Address:{address}"
    with open(srv.ca) as f:
        assert f.read() == ca
    assert handshake(srv, address) is None
    if name != "localhost":
        assert "match" in (handshake(srv, name) or ""), "the name taken out still verifies"
    # A bare start keeps the names and the address it listens on.
    srv.extra = []
    srv.keep_port()
    srv.start()
    assert srv.host == address and names_in(srv.data).endswith(address)

# By default the server listens on loopback alone, and its certificate names only loopback.
with Server(program, root) as srv:
    assert srv.host == "127.0.0.1"
    assert names_in(srv.data) == "IP Address:127.0.0.1, DNS:localhost"
    try:
        socket.create_connection((address, srv.port), timeout=10).close()
        raise AssertionError("a loopback server answered on " + address)
    except ConnectionRefusedError:
        pass

print("reach: ok")
