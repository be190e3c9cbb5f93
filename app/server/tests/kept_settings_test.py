#!/usr/bin/env python3
"""What a data folder's server was started with stays with it: a bare scripts/server start keeps the
picked port, the mail settings and a --setting, changing only what a start names and saying so
(--setting KEY= puts one back to its default); a kept port another program took fails with a clear
error; --bin with another binary while one runs restarts it; every line of server.log has a time and
a level, with the start, the stop and why; the log and the mail folder are bounded; a server
certificate near its end is renewed under the same CA."""
import os
import re
import shutil
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import time

from server_fixture import adopt_orphans, reap

program, root = sys.argv[1], sys.argv[2]
script = os.path.join(root, "scripts", "server")


def start(data, *args, ok=True):
    done = subprocess.run([script, "start", "--data", data, *args], capture_output=True, text=True, timeout=180)
    assert (done.returncode == 0) == ok, done
    return done


def conf(data):
    with open(os.path.join(data, "server.conf")) as f:
        return dict(line.rstrip("\n").split(" = ", 1) for line in f if " = " in line)


def pid(data):
    with open(os.path.join(data, "server.pid")) as f:
        return int(f.read())


def url(done):
    return dict(line.split("=", 1) for line in done.stdout.splitlines())["ORVANE_BACKEND_URL"]


def answers(data, port):
    """A TLS handshake with the server, checked against the folder's CA."""
    context = ssl.create_default_context(cafile=os.path.join(data, "ca.pem"))
    with socket.create_connection(("127.0.0.1", port), timeout=30) as raw, \
            context.wrap_socket(raw, server_hostname="127.0.0.1"):
        return True


def log_lines(data):
    with open(os.path.join(data, "server.log")) as f:
        return f.read().splitlines()


adopt_orphans()
data = tempfile.mkdtemp(prefix="orvane-kept-test-")
bins = tempfile.mkdtemp(prefix="orvane-kept-bin-")
os.chmod(bins, 0o755)
try:
    first = start(data, "--bin", program, "--throwaway", "--port", "0", "--mail-rate", "7",
                  "--mail-from", "house@example.org", "--setting", "password_guesses_per_day=3")
    port = int(url(first).rsplit(":", 1)[1])
    kept = conf(data)
    assert (kept["listen_port"], kept["email_codes_per_minute"], kept["mail_from"], kept["password_guesses_per_day"]) \
        == (str(port), "7", "house@example.org", "3"), kept
    running = pid(data)

    # A bare start while it runs changes nothing and says nothing; after a stop it comes back the same.
    again = start(data, "--bin", program)
    assert (url(again), pid(data), again.stderr) == (url(first), running, ""), again
    subprocess.run([script, "stop", "--data", data], check=True, timeout=60)
    again = start(data, "--bin", program)
    assert url(again) == url(first) and conf(data) == kept and "is now" not in again.stderr, again
    assert answers(data, port)

    # A start changes what it names, says so, and restarts the server to take it.
    running = pid(data)
    changed = start(data, "--bin", program, "--mail-rate", "9", "--setting", "password_guesses_per_day=")
    assert "email_codes_per_minute is now 9 (was 7)" in changed.stderr, changed.stderr
    assert "password_guesses_per_day is back to its default (was 3)" in changed.stderr, changed.stderr
    now = conf(data)
    assert now["email_codes_per_minute"] == "9" and "password_guesses_per_day" not in now and \
        now["mail_from"] == "house@example.org" and now["listen_port"] == str(port), now
    assert pid(data) != running and url(changed) == url(first)

    # Another binary named while one runs: the server is restarted on it.
    newer = os.path.join(bins, "orvane-server")
    shutil.copy(program, newer)
    with open(newer, "ab") as f:
        f.write(b"\n")  # another file, the same program
    os.chmod(newer, 0o755)
    upgraded = start(data, "--bin", newer)
    assert "restarting orvane-server" in upgraded.stderr and "runs another orvane-server" in upgraded.stderr, upgraded
    with open(f"/proc/{pid(data)}/exe", "rb") as a, open(newer, "rb") as b:
        assert a.read() == b.read()

    # Killed, then its port taken by another program: the next start says which port and why.
    os.kill(pid(data), signal.SIGKILL)
    reap([pid(data)])
    squatter = socket.socket()
    squatter.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    squatter.bind(("127.0.0.1", port))
    squatter.listen()
    taken = start(data, "--bin", program, ok=False)
    assert f"port {port}, which this folder's server was started with, is taken by another program" in taken.stderr, \
        taken.stderr
    squatter.close()

    # The log, bounded, the mail folder pruned: a big log set aside at the start, week-old mail gone.
    with open(os.path.join(data, "server.log"), "a") as f:
        f.write(("x" * 1023 + "\n") * 11 * 1024)
    old_mail, new_mail = os.path.join(data, "mail", "old.eml"), os.path.join(data, "mail", "new.eml")
    for path in (old_mail, new_mail):
        with open(path, "w") as f:
            f.write("mail")
    week_ago = time.time() - 8 * 86400
    os.utime(old_mail, (week_ago, week_ago))
    subprocess.run([script, "stop", "--data", data], check=True, timeout=60)
    with open(os.path.join(data, "pg.log"), "a") as f:
        f.write(("y" * 1023 + "\n") * 11 * 1024)
    start(data, "--bin", program)
    assert os.path.getsize(os.path.join(data, "pg.log.1")) > 10 * 1024 * 1024
    assert os.path.getsize(os.path.join(data, "pg.log")) < 100000
    assert os.path.exists(os.path.join(data, "server.log.1")) and not os.path.exists(old_mail) and \
        os.path.exists(new_mail)
    assert os.path.getsize(os.path.join(data, "server.log")) < 100000

    # A certificate near its end is renewed at the start, under the same CA, and that is said.
    tls = os.path.join(data, "tls")
    with open(os.path.join(data, "ca.pem")) as f:
        ca = f.read()
    subprocess.run(["openssl", "req", "-new", "-key", os.path.join(tls, "server.key"), "-subj", "/CN=127.0.0.1",
                    "-out", os.path.join(bins, "csr")], check=True, capture_output=True)
    with open(os.path.join(bins, "ext"), "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n")
    subprocess.run(["openssl", "x509", "-req", "-in", os.path.join(bins, "csr"), "-CA", os.path.join(tls, "ca.pem"),
                    "-CAkey", os.path.join(tls, "ca.key"), "-CAcreateserial", "-CAserial", os.path.join(bins, "srl"),
                    "-days", "5", "-extfile", os.path.join(bins, "ext"), "-out", os.path.join(tls, "server.pem")],
                   check=True, capture_output=True)
    renewed = start(data, "--bin", program)
    assert "a new server certificate for 127.0.0.1 localhost, under the same CA" in renewed.stderr, renewed.stderr
    assert "the old one ends on" in renewed.stderr, renewed.stderr
    assert subprocess.run(["openssl", "x509", "-in", os.path.join(tls, "server.pem"), "-noout", "-checkend",
                           str(800 * 86400)], capture_output=True).returncode == 0
    with open(os.path.join(data, "ca.pem")) as f:
        assert f.read() == ca
    assert answers(data, port)

    subprocess.run([script, "stop", "--data", data], check=True, timeout=60)
    # Every line has its time and level; the starts, the stops with their reasons and the kill are there.
    lines = log_lines(data)
    stamp = re.compile(r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (INFO|WARNING|ERROR) (orvane-server|scripts/server): ")
    assert all(stamp.match(line) for line in lines), [line for line in lines if not stamp.match(line)][:5]
    with open(os.path.join(data, "server.log.1")) as f:
        earlier = [line for line in f.read().splitlines() if not line.startswith("xxx")]
    assert all(stamp.match(line) for line in earlier), [line for line in earlier if not stamp.match(line)][:5]
    text = "\n".join(earlier + lines)
    for said in ["INFO orvane-server: starting (pid", "INFO orvane-server: stopping: SIGTERM received",
                 "scripts/server: stopping orvane-server (pid", "): scripts/server stop",
                 "restarting: its settings changed", "had ended without being stopped",
                 "INFO scripts/server: new server certificate for 127.0.0.1 localhost"]:
        assert said in text, (said, text[-3000:])
finally:
    subprocess.run([script, "stop", "--data", data], capture_output=True, timeout=60)
    shutil.rmtree(data, ignore_errors=True)
    shutil.rmtree(bins, ignore_errors=True)
print("kept settings: ok")
