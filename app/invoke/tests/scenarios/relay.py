"""A plain TCP relay in front of the test server for one computer: its requests and its realtime
socket pass through unchanged (TLS and all), until `cut` drops every connection and refuses new
ones, as when the computer loses its network; `mend` lets it through again."""
import socket
import threading


class Relay:
    def __init__(self, srv):
        self.srv = srv
        self.open = True
        self.lock = threading.Lock()
        self.links = set()
        self.listener = socket.create_server((srv.host, 0))
        self.port = self.listener.getsockname()[1]
        self.url = f"https://{srv.host}:{self.port}"
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            try:
                near, _ = self.listener.accept()
            except OSError:
                return
            with self.lock:
                passing = self.open
            if not passing:
                near.close()
                continue
            try:
                far = socket.create_connection((self.srv.host, self.srv.port), timeout=10)
                far.settimeout(None)
            except OSError:
                near.close()
                continue
            with self.lock:
                self.links.add((near, far))
            for a, b in ((near, far), (far, near)):
                threading.Thread(target=self.pump, args=(a, b, (near, far)), daemon=True).start()

    def pump(self, source, sink, link):
        try:
            while True:
                data = source.recv(65536)
                if not data:
                    break
                sink.sendall(data)
        except OSError:
            pass
        self.drop(link)

    def drop(self, link):
        with self.lock:
            self.links.discard(link)
        for s in link:
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            s.close()

    def cut(self):
        with self.lock:
            self.open = False
            links = list(self.links)
        for link in links:
            self.drop(link)

    def mend(self):
        with self.lock:
            self.open = True

    def close(self):
        self.cut()
        self.listener.close()
