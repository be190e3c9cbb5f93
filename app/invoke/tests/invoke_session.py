"""One orvane-invoke kept running on a data folder, for the tests that need
the tool alive between calls (its listeners and sockets stay up)."""
import hashlib
import json
import os
import queue
import socket
import subprocess
import threading
import time


# No one call takes this long: past it the tool is taken to hang, and its threads are shown.
ANSWER_S = 200


def pumped(stream, put):
    """Every line of `stream` handed to `put` as it comes, then "" at its end."""
    for line in stream:
        put(line)
    put("")


class Invoke:
    def __init__(self, program, env):
        self.p = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, text=True, env=env)
        self.events = []  # (name, payload) of the events skipped so far
        # Both pipes are read as the tool writes: events nobody has asked for yet, or a long
        # log at its end, never hold it on a full pipe.
        self.lines = queue.Queue()
        self.errors = []
        for stream, put in ((self.p.stdout, self.lines.put), (self.p.stderr, self.errors.append)):
            threading.Thread(target=pumped, args=(stream, put), daemon=True).start()

    def call(self, cmd, args=None):
        """The call's answer, events skipped."""
        self.send(cmd, args)
        return self.answer()

    def send(self, cmd, args=None):
        """Asks without waiting; `answer` reads what comes back."""
        self.p.stdin.write(json.dumps({"cmd": cmd, "args": args or {}}) + "\n")
        self.p.stdin.flush()

    def stderr_text(self):
        """What the tool wrote to its standard error, whole once it has ended."""
        if self.p.poll() is not None:
            end = time.monotonic() + 5
            while (not self.errors or self.errors[-1] != "") and time.monotonic() < end:
                time.sleep(0.05)
        return "".join(self.errors)

    def answer(self):
        while True:
            try:
                line = self.lines.get(timeout=ANSWER_S)
            except queue.Empty:
                raise AssertionError(f"orvane-invoke gave no answer in {ANSWER_S} s:\n" + threads_of(self.p.pid)) from None
            assert line, self.stderr_text()
            msg = json.loads(line)
            if "event" not in msg:
                return msg
            self.events.append((msg["event"], msg["payload"]))

    def ok(self, cmd, args=None):
        r = self.call(cmd, args)
        assert "ok" in r, (cmd, r)
        return r["ok"]

    def close(self):
        self.p.stdin.close()
        # A sync request in flight at the end may take its whole 15 s time-out, more than once.
        try:
            code = self.p.wait(timeout=120)
        except subprocess.TimeoutExpired:
            raise AssertionError("orvane-invoke did not exit:\n" + threads_of(self.p.pid)) from None
        assert code == 0, self.stderr_text()


def through_proxy(command, env, requests):
    """The stdio proxy run as `command`, each request sent once the one before is answered, then its
    input closed (which ends the proxy at once): the answers and the exit code."""
    p = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         text=True, env=env)
    lines = queue.Queue()
    threading.Thread(target=pumped, args=(p.stdout, lines.put), daemon=True).start()
    answers = []
    try:
        for request in requests:
            p.stdin.write(request + "\n")
            p.stdin.flush()
            line = lines.get(timeout=ANSWER_S)
            assert line, ("the proxy ended before answering", request, answers)
            answers.append(json.loads(line))
        p.stdin.close()
        return answers, p.wait(timeout=ANSWER_S)
    finally:
        if p.poll() is None:
            p.kill()
            p.wait()


def threads_of(pid):
    """Every thread's stack of a process that hangs, when gdb is at hand."""
    try:
        return subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex", "thread apply all bt"],
                              capture_output=True, text=True, timeout=60).stdout
    except (OSError, subprocess.TimeoutExpired) as e:
        return f"(no stacks: {e})"


def env_for(root, name, **extra):
    """A new data folder `name` under `root` and the environment that runs orvane-invoke on it with
    no backend; `extra` sets or overrides variables."""
    data = os.path.join(root, name)
    os.makedirs(data)
    env = dict(os.environ, ORVANE_DATA_DIR=data, XDG_CONFIG_HOME=os.path.join(root, name + "-config"),
               ORVANE_PROTECTOR_KEY_FILE=os.path.join(root, name + "-user-protection.key"), ORVANE_BACKEND_URL="")
    env.update(extra)
    return env


def bridge_folders(root):
    """The data folder, the private runtime folder and the environment of a tool whose bridge
    socket and kept keys live under `root`."""
    run = os.path.join(root, "run")
    os.mkdir(run, 0o700)
    data = os.path.join(root, "data")
    # No session bus: kept keys go to the private file store, never to the user's keyring.
    env = dict(os.environ, ORVANE_DATA_DIR=data, XDG_CONFIG_HOME=os.path.join(root, "config"),
               XDG_RUNTIME_DIR=run, ORVANE_PROTECTOR_KEY_FILE=os.path.join(root, "user-protection.key"),
               DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(run, "no-bus"))
    return data, run, env


def instance_of(folder):
    """The bridge's instance name for a data folder."""
    return "app-" + hashlib.sha256(os.path.realpath(folder).encode()).hexdigest()[:12]


def socket_path(run, data):
    return os.path.join(run, "orvane-todo-mcp.%s.%d" % (instance_of(data), os.getuid()))


def http_tool_call(port, token, tool, arguments, timeout=60):
    """One tool call on the loopback HTTP listener; its answer's JSON body."""
    body = json.dumps(arguments).encode()
    with socket.create_connection(("127.0.0.1", port), timeout=timeout) as s:
        s.sendall(("POST /v1/%s HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nAuthorization: Bearer %s\r\n"
                   "Content-Type: application/json\r\nContent-Length: %d\r\n\r\n" % (tool, port, token, len(body))
                   ).encode() + body)
        out = b""
        while chunk := s.recv(65536):
            out += chunk
    return json.loads(out.partition(b"\r\n\r\n")[2])
