"""What the AI tests of orvane-invoke share: a scripted model provider on
127.0.0.1, and a run of the tool on a fresh data folder whose output must
never hold the API key."""
import json
import os
import subprocess
import tempfile
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def serve(script, record):
    """Answers each path from `script` (path -> (status, body); a body may
    hold {auth}, the Authorization header sent), 404 for the rest, and hands
    every request to record(method, path, body). Gives the base URL, /v1."""

    class Fake(BaseHTTPRequestHandler):
        def answer(self):
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length).decode() if length else ""
            record(self.command, self.path, body)
            status, text = script.get(self.path, (404, '{"error":"no such route"}'))
            data = text.replace("{auth}", self.headers.get("Authorization", "")).encode()
            self.send_response(status)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        do_GET = answer
        do_POST = answer

        def log_message(self, *args):
            pass

    server = ThreadingHTTPServer(("127.0.0.1", 0), Fake)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return "http://127.0.0.1:%d/v1" % server.server_address[1]


def run_fresh(program, calls, key):
    """The calls through orvane-invoke on a new data folder: the answers,
    events left out. Neither output stream may hold `key`."""
    with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as keys:
        env = dict(os.environ, ORVANE_DATA_DIR=data,
                   ORVANE_PROTECTOR_KEY_FILE=os.path.join(keys, "user-protection.key"))
        lines = "".join(json.dumps(c) + "\n" for c in calls)
        done = subprocess.run([program], input=lines, capture_output=True, text=True, env=env, timeout=120)
        assert done.returncode == 0, done.stderr
        assert key not in done.stdout and key not in done.stderr, done.stdout + done.stderr
        return [l for l in map(json.loads, done.stdout.splitlines()) if "event" not in l]
