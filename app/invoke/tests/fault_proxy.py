"""An HTTPS stand-in in front of a test orvane-server that passes every request on, except that
the push of the outbox (or the requests of another path) can be made to fail the ways a real
backend fails: no answer, an answer later than the program waits, a status, a push refused
with a reason, an empty list of rows in place of the server's, or the server's own refusal of a call, every push or only those carrying a change of
one list, or only the requests whose body holds a text. Any one path can also be
held: its requests wait at the proxy until
the test lets them go on, drops them unanswered, or lets them reach the server and drops its answer;
or only the first of them waits, and later ones pass. A path's answers can also be lost for a while,
each request reaching the server, or cut off: the server's status and headers come, with a length of
at least 1,000 bytes, then the first 5 bytes of its body, and the connection closes. A number of
reads of one address can be answered 503 in the server's place, and bodies past a size 413. A fault
set on a path meets its call of many too (the path with "_many"). Every request is counted by its
path."""
import collections
import http.client
import http.server
import json
import ssl
import threading
import time

PUSH = "/rest/v1/rpc/orvane_sync_push"


class FaultProxy:
    def __init__(self, srv):
        self.srv = srv
        # None, "no_answer", "slow", 429, 500, "quota", "refused", "forbidden", "one_list" or "no_rows"
        self.fault = None
        self.fault_path = PUSH  # the path the fault is on
        self.fault_naming = None  # only requests whose body holds this text meet the fault
        self.list_id = None  # with "one_list": the list whose changes are refused
        self.refused_ops = set()  # with "one_list": the op ids of that list's changes it refused
        self.pushes = 0  # push requests that reached the proxy
        self.push_times = []  # when each of them came, on the monotonic clock
        self.pushed_op_ids = []  # the op ids of every push that reached the proxy, in order
        self.answered = 0  # the bytes of the server's answers passed on
        self.bodies = []  # (path, body) of each request that reached the proxy
        self.lock = threading.Lock()
        self.held = None  # (path, arrived, released, dropped) while a path is held
        self.hold_one = False  # only the first request of the held path waits
        self.losing = None  # a path whose every request reaches the server and loses its answer
        self.cutting = None  # a path whose every answer is cut off after 5 bytes of its body
        self.cutting_naming = None  # with `cutting`: only answers to requests whose body holds this
        self.failing = None  # (text, reads left, seen): see fail_reads
        self.failed = 0  # GETs answered so
        self.times = None  # how many more requests meet the fault; None: every one
        self.faulted = 0  # requests the fault answered since it was set
        self.body_limit = None  # requests with a larger body are answered 413, as by a proxy's limit
        self.requests = collections.Counter()  # every request that reached the proxy, by its path
        proxy = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def handle_one(self):
                length = int(self.headers.get("Content-Length") or 0)
                body = self.rfile.read(length) if length else None
                with proxy.lock:
                    proxy.requests[self.path.split("?")[0]] += 1
                    held = proxy.held if proxy.held and proxy.held[0] == self.path.split("?")[0] else None
                    if held and proxy.hold_one:
                        held = None if held[1].is_set() else held
                        if held:
                            held[1].set()
                    # A call of many (`…_many`) meets its single call's fault, each element answered alike.
                    many = self.path.split("?")[0] == proxy.fault_path + "_many"
                    fault = proxy.fault if self.path.split("?")[0] in (proxy.fault_path, proxy.fault_path + "_many") and (
                        proxy.fault_naming is None or proxy.fault_naming.encode() in (body or b"")) else None
                    if fault is not None:
                        proxy.faulted += 1
                        if proxy.times is not None:
                            proxy.times -= 1
                            if proxy.times <= 0:
                                proxy.fault, proxy.times = None, None
                    losing = proxy.losing == self.path.split("?")[0]
                    cutting = proxy.cutting == self.path.split("?")[0] and (
                        proxy.cutting_naming is None or proxy.cutting_naming.encode() in (body or b""))
                    failing = self.command == "GET" and proxy.failing and proxy.failing[0] in self.path
                    proxy.bodies.append((self.path.split("?")[0], body))
                    if self.path.split("?")[0] == PUSH:
                        proxy.pushes += 1
                        proxy.push_times.append(time.monotonic())
                        proxy.pushed_op_ids += [op.get("op_id") for op in json.loads(body or b"{}").get("p_ops", [])]
                if proxy.body_limit is not None and len(body or b"") > proxy.body_limit:
                    return self.answer(413, {"message": "Payload Too Large"})
                lost = False
                if held:
                    held[1].set()
                    held[2].wait(120)
                    if held[3] == [True]:
                        self.close_connection = True
                        return
                    lost = held[3] == ["lost"]
                lost = lost or losing
                if fault == "one_list":
                    ops = [op for op in json.loads(body or b"{}").get("p_ops", [])
                           if op.get("list_id") == proxy.list_id]
                    with proxy.lock:
                        proxy.refused_ops.update(op["op_id"] for op in ops)
                    fault = "refused" if ops else None
                if fault == "no_answer":
                    self.close_connection = True
                    return
                if fault == "slow":
                    time.sleep(17)
                if fault in (429, 500):
                    return self.answer(fault, {"message": "test fault"}, {"Retry-After": "1"} if fault == 429 else {})
                if fault == "forbidden":
                    return self.answer(403, {"code": "42501", "message": "test refusal"})
                if fault == "no_rows":
                    return self.answer(200, [])
                if fault in ("quota", "refused"):
                    refusal = {"ok": False, "reason": "quota" if fault == "quota" else "test refusal"}
                    if many:
                        return self.answer(200, [refusal] * len(next(iter(json.loads(body).values()))))
                    return self.answer(200, refusal)
                upstream = http.client.HTTPSConnection(proxy.srv.host, proxy.srv.port, context=proxy.srv.tls,
                                                       timeout=30)
                headers = {k: v for k, v in self.headers.items() if k.lower() not in ("host", "connection")}
                upstream.request(self.command, self.path, body=body, headers=headers)
                got = upstream.getresponse()
                data = got.read()
                if failing:
                    with proxy.lock:
                        f = proxy.failing
                        failing = bool(f) and f[2] in data
                        if failing:
                            proxy.failing = (f[0], f[1] - 1, f[2]) if f[1] > 1 else None
                            proxy.failed += 1
                    if failing:
                        upstream.close()
                        return self.answer(503, {"message": "test fault"})
                if lost:
                    upstream.close()
                    self.close_connection = True
                    return
                with proxy.lock:
                    proxy.answered += len(data)
                self.send_response(got.status)
                for k, v in got.getheaders():
                    if k.lower() not in ("connection", "transfer-encoding", "content-length"):
                        self.send_header(k, v)
                self.send_header("Content-Length", str(max(len(data), 1000) if cutting else len(data)))
                self.end_headers()
                self.wfile.write(data[:5] if cutting else data)
                upstream.close()
                if cutting:
                    self.wfile.flush()
                    self.close_connection = True

            def answer(self, status, value, extra=None):
                data = json.dumps(value).encode()
                self.send_response(status)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(data)))
                for k, v in (extra or {}).items():
                    self.send_header(k, v)
                self.end_headers()
                self.wfile.write(data)

            do_GET = do_POST = do_PATCH = do_DELETE = do_PUT = handle_one

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(f"{srv.data}/tls/server.pem", f"{srv.data}/tls/server.key")
        self.httpd.socket = tls.wrap_socket(self.httpd.socket, server_side=True)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        if self.held:
            self.release(answer=False)
        self.httpd.shutdown()
        self.httpd.server_close()

    def hold(self, path, first_only=False):
        """Holds the requests for `path` from now on (with `first_only`, the first of them alone);
        the event is set when the first arrives."""
        with self.lock:
            self.held = (path, threading.Event(), threading.Event(), [])
            self.hold_one = first_only
            return self.held[1]

    def release(self, answer=True):
        """Lets the held requests go on to the server, or closes them unanswered; with "lost"
        they reach the server and its answer is dropped."""
        with self.lock:
            held, self.held = self.held, None
        if answer == "lost":
            held[3].append("lost")
        elif not answer:
            held[3].append(True)
        held[2].set()

    def lose(self, path):
        """From now on every request for `path` reaches the server and its answer is dropped, as
        when the network goes while the server works; None ends it."""
        with self.lock:
            self.losing = path

    def fail_reads(self, text, count, seen=b""):
        """The next `count` GETs whose address holds `text`, and whose answer from the server holds
        `seen`, are answered 503 in its place, as by a server too busy for them."""
        with self.lock:
            self.failing = (text, count, seen)
            self.failed = 0

    def limit_body(self, size):
        """From now on every request whose body is larger than `size` bytes is answered 413 and
        reaches no server, as behind a proxy with a lower limit; None ends it."""
        with self.lock:
            self.body_limit = size

    def cut(self, path, naming=None):
        """From now on every answer for `path` is cut off after 5 bytes of its body, or only those
        to a request whose body holds the text `naming`; None ends it."""
        with self.lock:
            self.cutting = path
            self.cutting_naming = naming

    def set(self, fault, list_id=None, path=PUSH, naming=None, times=None):
        """From now on the requests of `path` (those whose body holds `naming`) meet `fault`, or
        only the next `times` of them."""
        with self.lock:
            self.times = times
            self.faulted = 0
            self.fault = fault
            self.fault_path = path
            self.fault_naming = naming
            self.list_id = list_id
            self.refused_ops = set()
            self.pushes = 0
            self.push_times = []
