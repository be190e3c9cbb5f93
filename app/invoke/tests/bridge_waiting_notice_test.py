#!/usr/bin/env python3
"""A request that waits for the user's OK is told on the desktop when nobody looks at the main window:
through the program's own notifier, to a stand-in notification server on a bus of its own, also once
that server has started again; each such notice takes the previous one's place, and erasing all data
takes the last one back. In front, the page's event is enough."""
import json
import os
import socket
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # the shared module beside this script, without bytecode in the tree
from invoke_session import Invoke, bridge_folders, socket_path  # noqa: E402
from private_bus import PrivateBus  # noqa: E402

program, double, dbus_daemon = sys.argv[1:4]


def rpc(rid, method, params=None):
    return json.dumps({"jsonrpc": "2.0", "id": rid, "method": method, "params": params or {}})


INIT = rpc(1, "initialize", {"protocolVersion": "2025-06-18", "capabilities": {},
                             "clientInfo": {"name": "t", "version": "1"}})


def tool_calls(path, token, calls):
    with socket.socket(socket.AF_UNIX) as s:
        s.settimeout(20)
        s.connect(path)
        lines = [rpc(10 + i, "tools/call", {"name": n, "arguments": a}) for i, (n, a) in enumerate(calls)]
        s.sendall((token + "\n" + INIT + "\n" + "\n".join(lines) + "\n").encode())
        f = s.makefile("r")
        json.loads(f.readline())
        return [json.loads(f.readline())["result"]["structuredContent"] for _ in calls]


def shown_after(bus, server, inv, action):
    """What the notification server was sent while `action` ran: the stand-in prints each Notify
    before answering it, and the tool shows it before the agent hears its answer."""
    action()
    inv.ok("bridge_list_clients")
    return sent_since(bus, server, action)


def sent_since(bus, server, action):
    """What the notification server printed up to now."""
    marker = "marker %d" % id(action)
    # A notice of our own closes the list, so reading stops at a known line.
    assert bus.call(["--dest", "org.freedesktop.Notifications", "--object-path", "/org/freedesktop/Notifications",
                     "--method", "org.freedesktop.Notifications.Notify", "'t'", "0", "''", "'%s'" % marker, "''",
                     "@as []", "@a{sv} {}", "1"]) is not None
    got = []
    while True:
        line = json.loads(server.stdout.readline())
        if line.get("summary") == marker:
            return got
        got.append(line)


with tempfile.TemporaryDirectory() as root:
    bus = PrivateBus(os.path.join(root, "bus"), dbus_daemon)
    try:
        server = bus.start([double], stdout=subprocess.PIPE, text=True)
        assert server.stdout.readline().strip() == "ready"
        for in_front in (True, False):
            data, run, env = bridge_folders(tempfile.mkdtemp(dir=root))
            env.update(DBUS_SESSION_BUS_ADDRESS=bus.address, ORVANE_INVOKE_NOTIFIER="desktop",
                       ORVANE_INVOKE_WINDOW_FOCUS="1" if in_front else "0")
            inv = Invoke(program, env)
            inv.ok("bridge_set_enabled", {"enabled": True})
            agent = inv.ok("bridge_create_client", {"id": "packer", "name": "Trip Packer",
                                                   "permissions": ["read", "write", "delete"]})
            path = socket_path(run, data)
            made, = tool_calls(path, agent["token"], [("create_list", {"name": "Trip"})])

            def delete_list():
                waits, = tool_calls(path, agent["token"],
                                    [("delete_list", {"id": made["list"]["id"], "move_tasks_to": "Inbox"})])
                assert waits["error"]["code"] == "PENDING_CONFIRMATION", waits

            got = shown_after(bus, server, inv, delete_list)
            assert any(n == "bridge-confirmation" for n, _ in inv.events), inv.events
            want = [] if in_front else [("Orvane", "Trip Packer is waiting for your OK in Orvane.", "")]
            assert [(n["app"], n["summary"], n["body"]) for n in got] == want, got
            if not in_front:
                # The next request's notice replaces the one still shown.
                first = got[0]["id"]
                made, = tool_calls(path, agent["token"], [("create_list", {"name": "Spare"})])
                again = shown_after(bus, server, inv, delete_list)
                assert [(n["summary"], n["replaces"], n["id"]) for n in again] == [(want[0][1], first, first)], again
                # A notification server started again is reached too: the program holds on to
                # none it met before.
                server.terminate()
                server.wait(timeout=10)
                server = bus.start([double], stdout=subprocess.PIPE, text=True)
                assert server.stdout.readline().strip() == "ready"
                made, = tool_calls(path, agent["token"], [("create_list", {"name": "Camp"})])
                got = shown_after(bus, server, inv, delete_list)
                assert [(n["app"], n["summary"], n["body"]) for n in got] == want, got
                # Erasing all data takes the last of them back from the desktop too.
                erase = lambda: inv.ok("erase_all_data", {"confirm": "ERASE"})  # noqa: E731
                erase()
                said = sent_since(bus, server, erase)
                assert {"closed": got[0]["id"], "known": True} in said, said
            inv.close()
    finally:
        bus.close()
print("ok")
