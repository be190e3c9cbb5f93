#!/usr/bin/env python3
"""Agents' keys live in the login keyring, as the account's sign-in does, with the private file store
only where no keyring answers: the stdio proxy reads them there, and from the folder earlier versions
used. Erasing all data leaves no agent key of that data folder in the keyring or in either file store,
also none of a client the folder no longer knows; another data folder's keys stay."""
import json
import os
import re
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # the shared modules beside this script, without bytecode in the tree
from invoke_session import Invoke, bridge_folders, instance_of, through_proxy as proxy  # noqa: E402
from private_bus import PrivateBus  # noqa: E402

program, dbus_daemon = sys.argv[1:3]


def rpc(rid, method, params=None):
    return json.dumps({"jsonrpc": "2.0", "id": rid, "method": method, "params": params or {}})


INIT = rpc(1, "initialize", {"protocolVersion": "2025-06-18", "capabilities": {},
                             "clientInfo": {"name": "t", "version": "1"}})


def keyring_names(bus):
    """The entry names Orvane keeps in the keyring."""
    found = bus.call(["--dest", "org.freedesktop.secrets", "--object-path", "/org/freedesktop/secrets",
                      "--method", "org.freedesktop.Secret.Service.SearchItems", "{'service': 'com.orvane.todo'}"])
    names = []
    for item in re.findall(r"'(/org/freedesktop/secrets/collection/[^']+)'", found):
        attributes = bus.call(["--dest", "org.freedesktop.secrets", "--object-path", item, "--method",
                               "org.freedesktop.DBus.Properties.Get", "org.freedesktop.Secret.Item", "Attributes"])
        names += re.findall(r"'account': '([^']*)'", attributes)
    return sorted(names)


def files(folder):
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


def through_proxy(env, client):
    return proxy([program, "--mcp-stdio", "--client", client], env, [INIT, rpc(2, "tools/call", {"name": "status"})])[0]


with tempfile.TemporaryDirectory() as root:
    home = os.path.join(root, "home")
    bus = PrivateBus(os.path.join(root, "bus"), dbus_daemon)
    try:
        a_data, run, env = bridge_folders(tempfile.mkdtemp(dir=root))
        env.update(HOME=home, XDG_DATA_HOME=os.path.join(home, "share"), DBUS_SESSION_BUS_ADDRESS=bus.address)
        bus.start_keyring(env)
        kept = os.path.join(env["XDG_CONFIG_HOME"], "com.orvane.todo", "credentials")
        earlier = os.path.join(env["XDG_CONFIG_HOME"], "orvane-todo", "credentials")
        a = instance_of(a_data)

        # A client made, then its data folder deleted by hand: its key is left behind, named by nobody.
        inv = Invoke(program, env)
        inv.ok("bridge_set_enabled", {"enabled": True})
        inv.ok("bridge_create_client", {"id": "ghost", "name": "Ghost"})
        inv.close()
        shutil.rmtree(a_data)
        os.mkdir(a_data)

        # Another data folder's client.
        b_data = tempfile.mkdtemp(dir=root)
        b = instance_of(b_data)
        inv = Invoke(program, dict(env, ORVANE_DATA_DIR=b_data))
        inv.ok("bridge_set_enabled", {"enabled": True})
        inv.ok("bridge_create_client", {"id": "other", "name": "Other"})
        inv.close()

        inv = Invoke(program, env)
        inv.ok("bridge_set_enabled", {"enabled": True})
        made = inv.ok("bridge_create_client", {"id": "agent", "name": "Agent"})
        assert made["stored"], made
        older = inv.ok("bridge_create_client", {"id": "older", "name": "Older"})
        assert keyring_names(bus) == sorted(["agent-token.%s.%s" % (a, c) for c in ("agent", "ghost", "older")] +
                                            ["agent-token.%s.other" % b]), keyring_names(bus)
        assert files(kept) == [], files(kept)
        answers = through_proxy(env, "agent")
        assert len(answers) == 2 and "result" in answers[1], answers

        # A key an earlier version kept in its own file is still read.
        entry = "agent-token.%s.older" % a
        found = bus.call(["--dest", "org.freedesktop.secrets", "--object-path", "/org/freedesktop/secrets", "--method",
                          "org.freedesktop.Secret.Service.SearchItems",
                          "{'service': 'com.orvane.todo', 'account': '%s'}" % entry])
        item, = re.findall(r"'(/org/freedesktop/secrets/collection/[^']+)'", found)
        assert bus.call(["--dest", "org.freedesktop.secrets", "--object-path", item, "--method",
                         "org.freedesktop.Secret.Item.Delete"]) is not None
        assert "result" not in through_proxy(env, "older")[-1]
        # An empty entry in the keyring's own file holds no key, so the earlier folder's is read.
        os.makedirs(kept, 0o700, exist_ok=True)
        os.close(os.open(os.path.join(kept, entry), os.O_WRONLY | os.O_CREAT, 0o600))
        os.makedirs(earlier, 0o700, exist_ok=True)
        with open(os.open(os.path.join(earlier, entry), os.O_WRONLY | os.O_CREAT, 0o600), "w") as f:
            f.write(older["token"])
        answers = through_proxy(env, "older")
        assert len(answers) == 2 and "result" in answers[1], answers
        assert files(earlier) == [entry], files(earlier)

        inv.ok("erase_all_data", {"confirm": "ERASE"})
        inv.close()
        assert keyring_names(bus) == ["agent-token.%s.other" % b], keyring_names(bus)
        assert files(kept) == [] and files(earlier) == [], (files(kept), files(earlier))
    finally:
        bus.close()
print("ok")
