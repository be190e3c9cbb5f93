"""A scripted hosted backend for the account tests of orvane-invoke: HTTPS on 127.0.0.1 with a
certificate from a CA made for the run, answers per path from a script, and a log of every
request (method, path with query, headers, JSON body)."""
import json
import os
import ssl
import subprocess
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def make_certificates(folder):
    """(ca file, certificate file, key file) for 127.0.0.1."""
    script = """
set -e
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj /CN=OrvaneTestCA \
  -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign >/dev/null 2>&1
openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj /CN=127.0.0.1 >/dev/null 2>&1
printf 'subjectAltName=IP:127.0.0.1\\n' > ext.cnf
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2 \
  -extfile ext.cnf >/dev/null 2>&1
"""
    subprocess.run(["bash", "-c", script], cwd=folder, check=True)
    return tuple(os.path.join(folder, n) for n in ("ca.pem", "server.pem", "server.key"))


class Backend:
    def __init__(self, folder, tls_max=None):
        """`tls_max`: the newest TLS version the backend speaks (an ssl.TLSVersion), by default any."""
        self.ca, cert, key = make_certificates(folder)
        self.script, self.log, self.lock = {}, [], threading.Lock()
        backend = self

        class Handler(BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def answer(self):
                length = int(self.headers.get("Content-Length") or 0)
                raw = self.rfile.read(length).decode() if length else ""
                path = self.path.split("?", 1)[0]
                with backend.lock:
                    backend.log.append({"method": self.command, "path": self.path,
                                        "headers": {k.lower(): v for k, v in self.headers.items()},
                                        "body": json.loads(raw) if raw else None})
                    replies = backend.script.get(path, [(404, {"msg": "no such route"})])
                    status, body = replies.pop(0) if len(replies) > 1 else replies[0]
                data = b"" if body is None else json.dumps(body).encode()
                self.send_response(status)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            do_GET = do_POST = do_PUT = do_PATCH = answer

            def log_message(self, *args):
                pass

        self.httpd = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(cert, key)
        if tls_max is not None:
            tls.maximum_version = tls_max
        self.httpd.socket = tls.wrap_socket(self.httpd.socket, server_side=True)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.url = f"https://127.0.0.1:{self.httpd.server_address[1]}"

    def reply(self, path, *replies):
        """Answers for `path` (without its query) in turn; the last repeats."""
        with self.lock:
            self.script[path] = list(replies)

    def take_log(self):
        with self.lock:
            log, self.log = self.log, []
        return log
