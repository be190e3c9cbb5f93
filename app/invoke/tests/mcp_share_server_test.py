#!/usr/bin/env python3
"""An agent's sharing changes end to end: the official MCP client asks over the program's stdio
proxy, orvane-invoke keeps the request waiting and makes nothing on a running orvane-server, the
user sees the card and approves, and the page's own share commands carry it out: an e-mail invite
reaches the invited person's mail folder, a stop ends the share here and on the server. The agent
reads each outcome with get_confirmation; a denied request changes nothing. While the user's share
of a list group is still being made on the server, the agent's move of a list into that group waits
for the user as a move into a shared group does. An approval that Orvane was stopped in the middle
of (killed while the server's answer was held back) is settled at the next start, and the agent is
told it may or may not have gone through."""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from server_suite import Server  # noqa: E402
from fault_proxy import FaultProxy  # noqa: E402
from sync_computers import PASSWORD, computer, signed_in  # noqa: E402

invoke, server, root, node, modules = sys.argv[1:6]
OWNER, MEMBER = "ada@example.org", "grace@example.org"


class Agent:
    """The MCP client in a node process; `call` gives a tool's structured answer."""

    def __init__(self, setup, env):
        self.p = subprocess.Popen([node, os.path.join(HERE, "mcp_agent_lines.mjs"), modules, json.dumps(setup)],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env)

    def call(self, tool, args):
        self.p.stdin.write(json.dumps({"tool": tool, "args": args}) + "\n")
        self.p.stdin.flush()
        line = self.p.stdout.readline()
        assert line, (tool, "the agent ended")
        return json.loads(line)

    def waits(self, tool, args):
        """The request's id, after checking that it waits for the user."""
        error = self.call(tool, args)["error"]
        assert error["code"] == "PENDING_CONFIRMATION", (tool, error)
        return error["confirmation_id"]

    def close(self):
        self.p.stdin.close()
        assert self.p.wait(timeout=30) == 0


with tempfile.TemporaryDirectory() as home, Server(server, root) as srv, FaultProxy(srv) as proxy:
    srv.sign_up(OWNER, PASSWORD)
    srv.sign_up(MEMBER, PASSWORD)
    env = computer(home, "first", srv, url=f"https://127.0.0.1:{proxy.port}")
    env["XDG_RUNTIME_DIR"] = os.path.join(home, "run")
    os.mkdir(env["XDG_RUNTIME_DIR"], 0o700)
    first = Invoke(invoke, env)
    first.ok("recovery_kit_begin")
    first.close()
    first = Invoke(invoke, env)
    LIST = first.ok("save_list", {"name": "Groceries"})["id"]
    CHORES = first.ok("save_list", {"name": "Chores"})["id"]
    signed_in(first, OWNER)
    first.ok("bridge_set_enabled", {"enabled": True})
    made = first.ok("bridge_create_client", {"id": "sharer", "name": "Sharer", "permissions": ["read", "write", "share"]})
    agent = Agent(made["setup"], env)

    # Asked: it waits, and the server has made nothing yet.
    invited = agent.waits("share_list", {"list_id": LIST, "email": MEMBER, "role": "viewer"})
    assert agent.call("get_confirmation", {"id": invited})["status"] == "pending"
    assert srv.messages(MEMBER) == []
    [card] = first.ok("bridge_list_confirmations")
    assert (card["operation"], card["client_name"], card["still_possible"]) == ("share_list", "Sharer", True), card
    assert card["share"] == {"kind": "list", "name": "Groceries", "email": MEMBER, "role": "viewer", "person": None,
                             "lists": []}, card
    assert card["cannot_be_undone"] is False and "sharing" not in card, card

    # Approved: the page's invite command sends the mail; the agent reads the same result.
    approved = first.ok("bridge_approve_confirmation", {"id": invited})
    assert approved["status"] == "done", approved
    result = approved["result"]
    assert sorted(result) == ["expires_at", "invite_id", "sent", "url"], result
    assert (result["url"], result["sent"]) == (None, True) and result["invite_id"] and result["expires_at"], result
    [(_, subject, text)] = srv.messages(MEMBER)
    assert subject == "Someone shared a list with you in Orvane" and MEMBER in text, (subject, text)
    told = agent.call("get_confirmation", {"id": invited})
    assert (told["status"], told["result"]) == ("done", result), told
    assert agent.call("list_shares", {"list_id": LIST})["shared"] is True

    # Denied: the share goes on.
    kept = agent.waits("stop_sharing", {"list_id": LIST})
    assert first.ok("bridge_deny_confirmation", {"id": kept}) == {"id": kept, "status": "denied"}
    assert agent.call("list_shares", {"list_id": LIST})["shared"] is True

    # A stop approved: the page's stop command ends it here and on the server.
    [stream] = [s["stream_id"] for s in first.ok("share_states") if s["local_id"] == LIST]
    stop = agent.waits("stop_sharing", {"list_id": LIST})
    [card] = first.ok("bridge_list_confirmations")
    assert (card["share"]["name"], card["cannot_be_undone"], card["still_possible"]) == ("Groceries", True, True), card
    assert first.ok("bridge_approve_confirmation", {"id": stop}) == {"id": stop, "status": "done",
                                                                     "result": {"status": "done"}}
    assert agent.call("list_shares", {"list_id": LIST})["shared"] is False
    assert [s["status"] for s in first.ok("share_states") if s["stream_id"] == stream] == ["stopped"]
    assert agent.call("get_confirmation", {"id": stop})["result"] == {"status": "done"}
    # Stopped, there is nothing left to stop: the agent is told at once.
    assert agent.call("stop_sharing", {"list_id": LIST})["error"]["code"] == "VALIDATION"

    # The user shares a group; while the server makes its stream, the agent moves a list into it.
    TRIP = first.ok("save_list", {"name": "Trip"})["id"]
    GROUP = first.ok("create_list_group", {"name": "Away", "listIds": []})["id"]
    arrived = proxy.hold("/rest/v1/rpc/orvane_stream_create")
    first.send("share_create_invite", {"invite": {"kind": "group", "role": "viewer", "localId": GROUP, "via": "link",
                                                  "expiresDays": 7}})
    assert arrived.wait(120), "the group's stream was never asked for"
    moved = agent.waits("update_list", {"id": TRIP, "group_id": GROUP})
    proxy.release()
    assert "ok" in first.answer()
    [card] = [c for c in first.ok("bridge_list_confirmations") if c["id"] == moved]
    assert card["sharing"] == [{"effect": "gains", "group": "Away", "lists": ["Trip"], "people": [],
                                "people_count": 0}], card
    assert [l.get("group_id") for l in first.ok("get_bootstrap_state")["lists"] if l["id"] == TRIP] == [None]
    assert first.ok("bridge_deny_confirmation", {"id": moved}) == {"id": moved, "status": "denied"}

    # Approved, and Orvane stopped while the server's answer is held back: at the next start the
    # request is settled, and the agent is told to check before asking again.
    cut = agent.waits("share_list", {"list_id": CHORES, "email": MEMBER, "role": "viewer"})
    arrived = proxy.hold("/functions/v1/orvane-invite-mail")
    first.p.stdin.write(json.dumps({"cmd": "bridge_approve_confirmation", "args": {"id": cut}}) + "\n")
    first.p.stdin.flush()
    assert arrived.wait(60), "the invite's mail never reached the server"
    first.p.kill()
    first.p.wait()
    agent.p.kill()
    agent.p.wait()
    proxy.release(answer=False)
    first = Invoke(invoke, env)
    assert first.ok("bridge_list_confirmations") == []
    assert first.ok("bridge_list_clients")["listening"]
    agent = Agent(made["setup"], env)
    told = agent.call("get_confirmation", {"id": cut})
    assert (told["status"], told["result"]) == ("done", {"error": "SHARE_INTERRUPTED"}), told
    assert told["message"].startswith("The user approved this, but Orvane closed before it was finished"), told
    agent.close()
    first.close()
