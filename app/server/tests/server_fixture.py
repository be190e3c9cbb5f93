"""A throwaway backend for one test script: scripts/server starts a fresh PostgreSQL cluster and
orvane-server on a free port in a temporary folder; leaving the `with` block stops both and
removes the folder. Calls go over HTTPS, checked against the folder's own CA."""
import base64
import ctypes
import hashlib
import hmac
import http.client
import json
import os
import re
import shutil
import signal
import socket
import ssl
import subprocess
import tempfile
import time
import urllib.parse
import uuid

PSQL = "/usr/lib/postgresql/15/bin/psql"


def b64url(data):
    return base64.urlsafe_b64encode(data).rstrip(b"=").decode()


def sign_token(secret, claims):
    head = b64url(json.dumps({"alg": "HS256", "typ": "JWT"}).encode())
    body = b64url(json.dumps(claims).encode())
    mac = hmac.new(secret.encode(), f"{head}.{body}".encode(), hashlib.sha256).digest()
    return f"{head}.{body}.{b64url(mac)}"


# Well inside the server's default 30 s for a kept-alive connection between calls.
KEPT_IDLE_SECONDS = 15


class FastConnection(http.client.HTTPSConnection):
    """http.client writes the head and the body apart; without TCP_NODELAY the body waits
    for a delayed ACK."""

    def connect(self):
        super().connect()
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)


class Server:
    def __init__(self, program, root, extra=(), throwaway=True):
        self.program, self.root, self.extra = program, root, list(extra)
        self.throwaway = throwaway

    def __enter__(self):
        self.data = tempfile.mkdtemp(prefix="orvane-server-test-")
        adopt_orphans()
        self.start()
        return self

    def start(self):
        """Starts whatever of the cluster and the server is not running (again)."""
        self.kept = None
        try:
            out = subprocess.run(
                [os.path.join(self.root, "scripts", "server"), "start", "--data", self.data, "--port", "0",
                 "--bin", self.program, *(["--throwaway"] if self.throwaway else []), *self.extra],
                check=True, capture_output=True, text=True, timeout=180).stdout
        except subprocess.CalledProcessError as e:
            self.__exit__()
            raise SystemExit(f"scripts/server start failed:\n{e.stdout}\n{e.stderr}")
        except subprocess.TimeoutExpired as e:
            # A busy machine's sanitized server can take a while; past this, what it said is shown.
            self.__exit__()
            raise SystemExit(f"scripts/server start took over {e.timeout} s:\n{e.stdout}\n{e.stderr}")
        settings = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        url = urllib.parse.urlparse(settings["ORVANE_BACKEND_URL"])
        assert url.scheme == "https"
        self.host, self.port = url.hostname, url.port
        self.anon = settings["ORVANE_BACKEND_ANON_KEY"]
        self.ca = settings["ORVANE_BACKEND_CA"]
        self.tls = ssl.create_default_context(cafile=self.ca)
        self.mail = settings.get("ORVANE_SERVER_MAIL", os.path.join(self.data, "mail"))
        with open(os.path.join(self.data, "secrets", "jwt.secret")) as f:
            self.secret = f.read().strip()

    def keep_port(self):
        """Later starts listen on the port this one took, so that clients left running find the
        server again where it was."""
        if "--port" not in self.extra:
            self.extra = [*self.extra, "--port", str(self.port)]

    def psql(self, args, script=None, role="orvane_admin", timeout=30, check=True):
        """psql on the cluster's own socket, as its administrator (past the row policies) or as the
        server's login role; the finished run, its output as text."""
        if role == "orvane_admin":
            login = {"PGPASSFILE": os.path.join(self.data, "secrets", "pgpass")}
        else:
            with open(os.path.join(self.data, "secrets", "app.pw")) as f:
                login = {"PGPASSWORD": f.read().strip()}
        done = subprocess.run([PSQL, "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", os.path.join(self.data, "run"),
                               "-U", role, "-d", "orvane", *args], input=script, capture_output=True,
                              text=True, env={**os.environ, **login}, timeout=timeout)
        # What psql said is the reason (a full disk, a lost server); the command alone is not.
        if check and done.returncode != 0:
            raise RuntimeError(f"psql exited {done.returncode}: {done.stderr.strip()[-2000:]}")
        return done

    def admin(self, sql):
        """The rows of one statement run as the cluster's administrator, past the row policies."""
        return [line for line in self.psql(["-A", "-t", "-c", sql]).stdout.splitlines() if line]

    def exec_admin(self, sql):
        """One statement as the cluster's administrator, then a reload of its settings."""
        self.psql(["-c", sql, "-c", "SELECT pg_reload_conf()"])

    def sql_as_service(self, sql, user_id=""):
        """Rows of one query run the way the server runs a request: as its login role, in a
        transaction with orvane.user_id set. Answers (ok, rows or the error text)."""
        script = (f"BEGIN;\nSELECT set_config('orvane.user_id', '{user_id}', true) \\g /dev/null\n"
                  f"{sql};\nROLLBACK;\n")
        done = self.psql(["-A", "-t"], script=script, role="orvane_app", check=False)
        if done.returncode != 0:
            return False, done.stderr
        return True, [line for line in done.stdout.splitlines() if line]

    def kill_server(self):
        with open(os.path.join(self.data, "server.pid")) as f:
            pid = int(f.read())
        os.kill(pid, signal.SIGKILL)
        reap([pid])

    def stopped(self):
        """None while the server runs; else the end of its log, which tells why it stopped."""
        with open(os.path.join(self.data, "server.pid")) as f:
            pid = int(f.read())
        try:
            with open(f"/proc/{pid}/stat") as f:
                if f.read().rsplit(")", 1)[1].split()[0] != "Z":
                    return None
        except (OSError, IndexError):
            pass
        with open(os.path.join(self.data, "server.log"), errors="replace") as f:
            return "the server stopped:\n" + "".join(f.readlines()[-20:])

    def kill_database(self):
        """SIGKILL to the cluster's postmaster and all its children at once."""
        with open(os.path.join(self.data, "pg", "postmaster.pid")) as f:
            postmaster = int(f.readline())
        pids = [postmaster]
        for entry in os.listdir("/proc"):
            if entry.isdigit():
                try:
                    with open(f"/proc/{entry}/stat") as f:
                        if int(f.read().rsplit(")", 1)[1].split()[1]) == postmaster:
                            pids.append(int(entry))
                except (OSError, ValueError, IndexError):
                    pass
        for pid in pids:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        reap(pids)


    def __exit__(self, *exc):
        subprocess.run([os.path.join(self.root, "scripts", "server"), "stop", "--data", self.data],
                       capture_output=True, timeout=60)
        shutil.rmtree(self.data, ignore_errors=True)

    def connection(self):
        return FastConnection(self.host, self.port, context=self.tls, timeout=30)

    def call(self, method, path, token=None, body=None, prefer=None, apikey=None, raw=None, conn=None, extra=None):
        """(status, JSON answer or None). `token` None sends the anonymous key as the bearer, as the
        program does before sign-in; "" sends no Authorization header at all. `extra`: more headers."""
        status, text = self.call_text(method, path, token, body, prefer, apikey, raw, conn, extra)
        return status, (json.loads(text) if text.strip() else None)

    def call_text(self, method, path, token=None, body=None, prefer=None, apikey=None, raw=None, conn=None,
                  extra=None):
        """(status, the answer's text) once its last byte is read; arguments as for call."""
        headers = {"apikey": self.anon if apikey is None else apikey, "Accept": "application/json"}
        headers.update(extra or {})
        if token != "":
            headers["Authorization"] = "Bearer " + (token or self.anon)
        if prefer:
            headers["Prefer"] = prefer
        data = raw if raw is not None else (None if body is None else json.dumps(body).encode())
        if data is not None:
            headers["Content-Type"] = "application/json"
        kept = conn is None
        if kept:
            # One kept-alive connection per script; a new TLS handshake per call is the slow part.
            # The server closes one left idle for its 30 s, which a busy machine's steps between
            # calls can outlast, so one idle for a while is closed first (it opens again, to the same
            # place from the same address, at the request).
            if getattr(self, "kept", None) is None:
                self.kept = self.connection()
            elif time.monotonic() - getattr(self, "kept_at", time.monotonic()) > KEPT_IDLE_SECONDS:
                self.kept.close()
            conn = self.kept
        try:
            conn.request(method, path, body=data, headers=headers)
            reply = conn.getresponse()
            text = reply.read().decode()
        except Exception:
            conn.close()
            raise
        finally:
            if kept:
                self.kept_at = time.monotonic()
        return reply.status, text

    def messages(self, email):
        """[(path, subject, text)] of the mail folder's messages to `email`, oldest first."""
        found = []
        for name in os.listdir(self.mail):
            path = os.path.join(self.mail, name)
            if not name.endswith(".eml"):
                continue
            with open(path, newline="") as f:
                head, _, text = f.read().partition("\r\n\r\n")
            fields = dict(line.split(": ", 1) for line in head.split("\r\n"))
            if fields["To"] == f"<{email}>":
                found.append((os.stat(path).st_mtime_ns, name, path, fields["Subject"], text))
        return [(path, subject, text) for _, _, path, subject, text in sorted(found)]

    def take_code(self, email):
        """The code of the newest message to `email`; the messages read are removed."""
        found = self.messages(email)
        assert found, f"no mail to {email}"
        for path, _, _ in found:
            os.remove(path)
        return re.search(r"^    (\d{6})\r$", found[-1][2], re.M).group(1)

    def sign_up(self, email, password="correct horse 1"):
        """Signs up and proves the address with the code mailed to it, as a person does."""
        status, answer = self.call("POST", "/auth/v1/signup?redirect_to=https%3A%2F%2Fexample.org%2Fauth",
                                   body={"email": email, "password": password, "data": {"signup_origin": "orvane"}})
        assert status == 200 and "access_token" not in answer and answer["user"]["identities"], (status, answer)
        status, answer = self.call("POST", "/auth/v1/verify",
                                   body={"type": "signup", "email": email, "token": self.take_code(email),
                                         "code_key": answer["code_key"]})
        assert status == 200 and isinstance(answer.get("access_token"), str), (status, answer)
        return Account(answer["access_token"], answer["refresh_token"], answer["user"]["id"], email)

    def sign_in(self, email, password="correct horse 1"):
        """A new sign-in with the password: the token answer."""
        status, answer = self.call("POST", "/auth/v1/token?grant_type=password",
                                   body={"email": email, "password": password})
        assert status == 200, (status, answer)
        return answer

    def write_device_row(self, token, user_id, device_id):
        """The status of writing a device row, as a computer registers itself or one it links."""
        return self.call("POST", "/rest/v1/orvane_sync_devices", token,
                         prefer="resolution=ignore-duplicates,return=minimal",
                         body={"user_id": user_id, "device_id": device_id, "name": "n", "x25519_pub": "x",
                               "ed25519_pub": "e"})[0]

    def revoke_device(self, token, device_id):
        """The status of removing a computer from the account."""
        return self.call("PATCH", f"/rest/v1/orvane_sync_devices?device_id=eq.{device_id}", token,
                         prefer="return=minimal", body={"revoked_at": "2026-12-31T10:00:00+00:00"})[0]

    def register_device(self, account, device_id):
        """The account's device row for `device_id`, as a computer writes it when it joins sync."""
        status, answer = self.call("POST", "/rest/v1/orvane_sync_devices", account.access,
                                   body={"user_id": account.user_id, "device_id": device_id, "name": device_id,
                                         "x25519_pub": "WA==", "ed25519_pub": "RQ=="},
                                   prefer="resolution=ignore-duplicates,return=minimal")
        assert status == 201, (status, answer)

    def expired_token(self, account):
        now = int(time.time())
        return sign_token(self.secret, {"sub": account.user_id, "email": account.email, "role": "authenticated",
                                        "aud": "authenticated", "iat": now - 7200, "exp": now - 3600})

    def forged_token(self, account):
        now = int(time.time())
        return sign_token("not the server's secret, but long enough to look real",
                          {"sub": account.user_id, "email": account.email, "role": "authenticated",
                           "aud": "authenticated", "iat": now, "exp": now + 3600})


def adopt_orphans():
    """The server and PostgreSQL outlive scripts/server; as their subreaper this process can reap
    them at once after a kill, so a new postmaster does not wait on a zombie holding its lock file."""
    try:
        ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER
    except (OSError, AttributeError):
        pass


def reap(pids):
    for pid in pids:
        try:
            os.waitpid(pid, 0)
        except ChildProcessError:
            pass  # not ours: whoever adopted it reaps it

def session_of(access_token):
    """The sign-in an access token was issued for."""
    part = access_token.split(".")[1]
    return json.loads(base64.urlsafe_b64decode(part + "=" * (-len(part) % 4)))["session_id"]


def public_key_text(key):
    """An Ed25519 key's public half as a device row holds it."""
    from cryptography.hazmat.primitives import serialization
    return base64.b64encode(key.public_key().public_bytes(serialization.Encoding.Raw,
                                                          serialization.PublicFormat.Raw)).decode()


def computer_proof(key, user_id, access_token, device_id):
    """What a computer sends as Orvane-Computer-Proof with its own row: its device key's signature of
    the user, the sign-in and the device id."""
    message = "\n".join(["orvane computer proof 1", user_id, session_of(access_token), device_id]).encode()
    return base64.b64encode(key.sign(message)).decode()


class Account:
    def __init__(self, access, refresh, user_id, email):
        self.access, self.refresh, self.user_id, self.email = access, refresh, user_id, email


def op(op_id, device="dev-a"):
    return {"device_id": device, "op_id": op_id, "list_id": "global", "epoch": 1, "hlc": "0000000001-0000-" + device,
            "ciphertext": "c2VhbGVk", "sig": "c2ln"}


def older_tree(root, before, replaced=None, added=None, functions=False):
    """scripts/server and the migrations numbered before `before`: a server's database as it was.
    `replaced` maps a migration's name to the file standing in for it; `added` maps a new file's
    name to its text; `functions` copies the function files as well. The caller removes the folder."""
    tree = tempfile.mkdtemp(prefix="orvane-older-server-")
    os.chmod(tree, 0o755)  # the cluster's own user reads the migrations
    shutil.copytree(os.path.join(root, "scripts"), os.path.join(tree, "scripts"))
    sql = os.path.join(tree, "app", "server", "sql")
    os.makedirs(sql)
    for name in sorted(os.listdir(os.path.join(root, "app", "server", "sql"))):
        if re.fullmatch(r"\d{4}_[a-z0-9_]+\.sql", name) and name < before:
            shutil.copy((replaced or {}).get(name, os.path.join(root, "app", "server", "sql", name)),
                        os.path.join(sql, name))
    for name, text in (added or {}).items():
        with open(os.path.join(sql, name), "w") as f:
            f.write(text)
    folders = [os.path.join(tree, "app"), os.path.join(tree, "app", "server"), sql]
    if functions:
        shutil.copytree(os.path.join(root, "app", "server", "sql", "functions"), os.path.join(sql, "functions"))
        folders.append(os.path.join(sql, "functions"))
    for folder in folders:
        os.chmod(folder, 0o755)
    return tree



def post_rows(srv, who, table, rows):
    """(status, SQL state) of writing `rows`; computers as a computer registers itself or one it links."""
    prefer = "resolution=ignore-duplicates,return=minimal" if table == "orvane_sync_devices" else "return=minimal"
    status, answer = srv.call("POST", f"/rest/v1/{table}", who["access_token"], body=rows, prefer=prefer)
    return (status, answer and answer.get("code"))


def device_rows(user, ids):
    return [{"user_id": user, "device_id": d, "name": d, "x25519_pub": "WA==", "ed25519_pub": "RQ=="} for d in ids]


def cert_rows(user, ids):
    return [{"user_id": user, "device_id": d, "generation": 1, "device_pub": "cA==", "issued_at": 1,
             "cert_sig": "cw=="} for d in ids]

def random_id():
    return str(uuid.uuid4())


def answer_of(s):
    """One answer read off a raw socket: its head, then its body as far as the head gives its
    length (an interim "100 Continue" gives none); what came before the server closed, if it closed
    sooner."""
    text = b""
    while b"\r\n\r\n" not in text:
        chunk = s.recv(65536)
        if not chunk:
            return text.decode(errors="replace")
        text += chunk
    head, _, body = text.partition(b"\r\n\r\n")
    length = re.search(rb"(?im)^content-length:\s*(\d+)", head)
    while length and len(body) < int(length[1]):
        chunk = s.recv(65536)
        if not chunk:
            break
        body += chunk
    return (head + b"\r\n\r\n" + body).decode(errors="replace")
