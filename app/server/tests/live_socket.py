"""A realtime socket for the tests, through the Boost.Beast test client (live_client.cpp): frames
out as JSON lines on its input, frames in as lines on its output."""
import json
import os
import select
import subprocess

WAIT = 20  # seconds a frame may take before the test gives up; no figure is measured


class Live:
    def __init__(self, client, srv, port=None, apikey=None, vsn="1.0.0"):
        target = f"/realtime/v1/websocket?apikey={srv.anon if apikey is None else apikey}&vsn={vsn}"
        ca = os.path.join(srv.data, "tls", "ca.pem")
        self.proc = subprocess.Popen([client, "127.0.0.1", str(port or srv.port), ca, target],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.pending = b""  # read from the pipe by hand: a buffered reader would hide lines from select
        self.ref = 0
        self.first = self.line()

    def line(self):
        while b"\n" not in self.pending:
            ready, _, _ = select.select([self.proc.stdout.fileno()], [], [], WAIT)
            assert ready, "no frame came"
            chunk = os.read(self.proc.stdout.fileno(), 65536)
            if not chunk:
                return ""
            self.pending += chunk
        text, _, self.pending = self.pending.partition(b"\n")
        return text.decode()

    def recv(self):
        text = self.line()
        assert text and not text.startswith("closed"), ("the socket closed", text)
        return json.loads(text)

    def end(self):
        """How the socket ended, once it has, past any frames before: "closed CODE REASON"
        after a close frame, else "closed" (or "" when the client went first)."""
        while (text := self.line()) and not text.startswith("closed"):
            pass
        return text

    def send(self, topic, event, payload=None):
        self.ref += 1
        message = {"topic": topic if topic == "phoenix" else "realtime:" + topic, "event": event,
                   "payload": payload or {}, "ref": str(self.ref)}
        self.proc.stdin.write(json.dumps(message, separators=(",", ":")) + "\n")
        return str(self.ref)

    def send_frame(self, message):
        """Any JSON value as one text frame, as a client may write it; its ref, if any, is the caller's."""
        self.proc.stdin.write(json.dumps(message, separators=(",", ":")) + "\n")

    def join(self, topic, token):
        return self.send(topic, "phx_join", {"config": {"broadcast": {"self": False, "ack": False},
                                                        "presence": {"enabled": False}, "postgres_changes": [],
                                                        "private": True}, "access_token": token})

    def broadcast(self, topic, event, inner=None):
        self.send(topic, "broadcast", {"type": "broadcast", "event": event, "payload": inner or {}})

    def close(self):
        try:
            self.proc.stdin.write("close\n")
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        self.proc.wait(timeout=WAIT)
