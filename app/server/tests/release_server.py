"""A release to update to, for the update checks against a test orvane-server: an https server
on 127.0.0.1 with the backend's own certificate, and minisign keys to sign what it serves."""
import http.server
import os
import ssl
import subprocess
import threading


def serve_release(srv, data):
    """Serves `data`; its URL and the server, which the caller shuts down."""
    class Release(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def log_message(self, *args):
            pass

    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Release)
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(os.path.join(srv.data, "tls", "server.pem"), os.path.join(srv.data, "tls", "server.key"))
    httpd.socket = tls.wrap_socket(httpd.socket, server_side=True)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    return f"https://127.0.0.1:{httpd.server_address[1]}/orvane-todo", httpd


def minisign_key(folder, name):
    """A new key pair in `folder`: the public key's line and the secret key's file."""
    pub, sec = os.path.join(folder, name + ".pub"), os.path.join(folder, name + ".key")
    subprocess.run(["minisign", "-G", "-W", "-f", "-p", pub, "-s", sec], check=True, capture_output=True)
    return open(pub).read().splitlines()[1], sec
