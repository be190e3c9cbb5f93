# Agent connections as a user sets them up, in the real program on a
# throw-away data folder, with the official MCP client as the agent: agents
# switched on and an agent added with write and delete on two lists (its
# proof asked with the passcode), its set-up copied; the agent's new task
# shows as a toast whose Undo removes it; its sixth delete in a row waits on
# the confirm card, Approve carries it out, Deny refuses the next, and the
# agent reads both answers; the activity view pages and undoes a row; a
# revoked agent's next call is refused. Without a runtime folder the page
# says why agents can't connect.
import json
import os
import shutil
import subprocess
import tempfile

import pytest

from selenium.webdriver.common.by import By

from conftest import choose, click, invoke, page_action, scaled, text, wait

PASSCODE = "246801"
HERE = os.path.dirname(os.path.abspath(__file__))


def sdk_modules():
    cache = os.environ.get("ORVANE_CACHE_DIR") or os.path.join(
        os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "orvane")
    return os.path.join(cache, "npm-mcp", "node_modules")


class Agent:
    """The MCP client over the program's stdio proxy, one tool call at a time."""

    def __init__(self, env, command, args):
        self.proc = subprocess.Popen(["node", os.path.join(HERE, "mcp_agent.mjs"), sdk_modules(), command, json.dumps(args)],
                                     env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        first = self.proc.stdout.readline()
        if not first:
            self.proc.wait(timeout=scaled(20))
            raise ConnectionRefusedError("the agent could not connect")
        assert json.loads(first) == {"connected": True}

    def call(self, name, arguments):
        self.proc.stdin.write(json.dumps({"name": name, "arguments": arguments}) + "\n")
        self.proc.stdin.flush()
        return json.loads(self.proc.stdout.readline())

    def close(self):
        self.proc.stdin.close()
        self.proc.wait(timeout=scaled(20))


def answered(d, command, args=None):
    r = invoke(d, command, args)
    assert r["ok"], (command, r)
    return r["value"]


def shown(d, element_id):
    return (text(d, element_id) or "").replace("\u2068", "").replace("\u2069", "")


def exists(d, css):
    return d.execute_script("return !!document.querySelector(arguments[0]);", css)


def prove(d):
    """The passcode prompt the program's proof opened; typed and sent."""
    wait(d, lambda d: exists(d, "#passcode-proof"), 30)
    box = d.find_element(By.ID, "passcode-proof")
    box.send_keys(PASSCODE)
    click(d, "passcode-submit")
    wait(d, lambda d: not exists(d, "#passcode-proof"), 30)


def toast_text(d):
    return d.execute_script("const e = document.querySelector('.toast'); return e ? e.innerText : '';").replace("\u2068", "").replace("\u2069", "")


WATCH_TOASTS = """
window.__seenToasts = [];
new MutationObserver(() => document.querySelectorAll('.toast').forEach((t) => window.__seenToasts.push(t.innerText)))
  .observe(document.body, {childList: true, subtree: true, characterData: true});
"""


def toast_seen(d, start):
    """Whether a toast starting with `start` showed since WATCH_TOASTS: a later
    toast (an agent's change arriving just then) may already have replaced it."""
    seen = d.execute_script("return window.__seenToasts || [];")
    return any(t.replace("\u2068", "").replace("\u2069", "").startswith(start) for t in seen + [toast_text(d)])


def test_an_agent_is_added_its_writes_undone_its_requests_answered_and_it_is_revoked(launch, folder):
    # The program's agent socket lives in the session's runtime folder; the
    # agent finds it there.
    runtime = tempfile.mkdtemp(prefix="orvane-runtime-")
    folder["XDG_RUNTIME_DIR"] = runtime
    try:
        added_used_and_revoked(launch, folder)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)


def added_used_and_revoked(launch, folder):
    with launch() as s:
        d = s.driver
        answered(d, "set_passcode", {"passcode": PASSCODE})
        answered(d, "set_lock_method", {"method": "passcode", "passcode": PASSCODE})
        work = answered(d, "save_list", {"name": "Work <b>", "colorHex": "#2D7FF9", "iconSlug": ""})
        home = answered(d, "save_list", {"name": "Home", "colorHex": "#2D7FF9", "iconSlug": ""})
        answered(d, "save_list", {"name": "Private", "colorHex": "#2D7FF9", "iconSlug": ""})
        ids = {l["name"]: l["id"] for l in answered(d, "get_bootstrap_state")["lists"]}
        work_id, home_id = ids["Work <b>"], ids["Home"]
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        wait(d, lambda d: d.execute_script("return window.OrvanePage.state.lists.length;") == len(ids))

        page_action(d, "window.openSettingsSub('connections');")
        wait(d, lambda d: d.execute_script("const e = document.getElementById('bridge-enable-switch'); return !!e && !e.disabled;"), 30)
        d.find_element(By.ID, "bridge-enable-switch").click()
        prove(d)
        wait(d, lambda d: shown(d, "bridge-status-line") == "On, but no agent is added yet.")

        click(d, "bridge-add-open")
        wait(d, lambda d: exists(d, "#bridge-dialog"))
        choose(d, "bridge-preset", "other")
        name = d.find_element(By.ID, "bridge-name")
        name.clear()
        name.send_keys("Mein Büro!")
        d.find_element(By.ID, "bridge-perm-write").click()
        d.find_element(By.ID, "bridge-perm-delete").click()
        d.find_element(By.ID, "bridge-lists-some").click()
        wait(d, lambda d: exists(d, "#bridge-lists"))
        # A list's name is drawn as text, never as markup.
        assert "Work <b>" in shown(d, "bridge-lists")
        for list_id in (work_id, home_id):
            d.find_element(By.CSS_SELECTOR, f"#bridge-lists input[data-list='{list_id}']").click()
        d.find_element(By.ID, "bridge-add-submit").click()
        prove(d)
        wait(d, lambda d: exists(d, "#bridge-setup"), 30)
        client = answered(d, "bridge_list_clients")["clients"][0]
        assert client["id"] == "mein-bu-ro"
        assert sorted(client["permissions"]) == ["delete", "read", "write"]
        assert sorted(client["lists"]) == sorted([work_id, home_id])

        d.find_element(By.ID, "bridge-copy-setup").click()
        wait(d, lambda d: shown(d, "bridge-copy-status") != "")
        assert shown(d, "bridge-copy-status") == "The set-up was copied."
        setup = json.loads(shown(d, "bridge-setup"))["mcpServers"]["orvane-todo"]
        env = dict(folder)
        env.update(setup.get("env", {}))
        if env.get("ORVANE_TODO_TOKEN") == "PASTE-THE-KEY-HERE":
            env["ORVANE_TODO_TOKEN"] = d.execute_script("return document.getElementById('bridge-key').value;")
        click(d, "bridge-done")
        wait(d, lambda d: not exists(d, "#bridge-dialog"))
        # The card names its permissions as a list in the user's language.
        card = wait(d, lambda d: d.execute_script(
            "const e = document.querySelector('.bridge-agent .settings-card-description'); return e && e.textContent;"))
        assert card.replace("\u2068", "").replace("\u2069", "").startswith("Read, Edit, and Delete · "), card
        assert "otk_" not in d.execute_script("return document.documentElement.outerHTML + JSON.stringify(window.OrvanePage ? window.OrvanePage.state : {});")

        agent = Agent(env, setup["command"], setup["args"])
        try:
            # A write becomes a toast whose Undo takes it back.
            made = agent.call("create_tasks", {"items": [{"title": "Agent wrote this", "list_id": work_id}]})
            task_id = made["results"][0]["task"]["id"]
            wait(d, lambda d: toast_text(d).startswith("Mein Büro! added a task."), 30)
            d.find_element(By.CSS_SELECTOR, ".toast button[data-on-click='runToastAction()']").click()
            wait(d, lambda d: not any(t["id"] == task_id and t.get("status") == "active" for t in answered(d, "get_bootstrap_state")["tasks"]), 30)

            # Five deletes run; the sixth waits for the user.
            titles = [f"Chore {n}" for n in range(1, 9)]
            made = agent.call("create_tasks", {"items": [{"title": t, "list_id": home_id} for t in titles]})
            tids = [r["task"]["id"] for r in made["results"]]
            for tid in tids[:5]:
                assert agent.call("delete_task", {"id": tid})["deleted"] is True
            waiting = agent.call("delete_task", {"id": tids[5]})["error"]
            assert waiting["code"] == "PENDING_CONFIRMATION"
            wait(d, lambda d: exists(d, "#bridge-confirm-card"), 30)
            assert shown(d, "bridge-confirm-title") == "Mein Büro! wants to delete a task"
            assert "Delete the task “Chore 6”." in shown(d, "bridge-confirm-card")
            assert d.execute_script("return document.activeElement && document.activeElement.id;") == "bridge-confirm-later"
            d.find_element(By.ID, "bridge-confirm-approve").click()
            wait(d, lambda d: not exists(d, "#bridge-confirm-card"), 30)
            assert not any(t["id"] == tids[5] and t.get("status") == "active" for t in answered(d, "get_bootstrap_state")["tasks"])

            refused = agent.call("delete_task", {"id": tids[6]})["error"]
            wait(d, lambda d: exists(d, "#bridge-confirm-card"), 30)
            assert "Chore 7" in shown(d, "bridge-confirm-card")
            page_action(d, WATCH_TOASTS)
            d.find_element(By.ID, "bridge-confirm-deny").click()
            wait(d, lambda d: not exists(d, "#bridge-confirm-card"), 30)
            wait(d, lambda d: toast_seen(d, "Mein Büro! was told no."))
            assert agent.call("get_confirmation", {"id": waiting["confirmation_id"]})["status"] == "done"
            assert agent.call("get_confirmation", {"id": refused["confirmation_id"]})["status"] == "denied"
            assert agent.call("get_task", {"id": tids[6]})["title"] == "Chore 7"

            # The activity view: a page of 50, then the older ones, and an Undo on a row.
            agent.call("create_tasks", {"items": [{"title": f"Bulk {n}", "list_id": home_id} for n in range(55)]})
            page_action(d, "window.openSettingsSub('connections');")
            click(d, "bridge-activity-open")
            wait(d, lambda d: d.execute_script("return document.querySelectorAll('#bridge-activity-list .bridge-entry').length;") == 50, 30)
            # The agents' late activity event can draw the first page again meanwhile, as a user
            # would see: Older is pressed again until the older rows are there.
            more = ("const n = document.querySelectorAll('#bridge-activity-list .bridge-entry').length;"
                    "const b = document.getElementById('bridge-activity-older');"
                    "if (n <= 50 && b && !b.disabled) b.click(); return n;")
            wait(d, lambda d: d.execute_script(more) > 50, 30)
            first = d.find_element(By.CSS_SELECTOR, "#bridge-activity-list .bridge-entry button[data-entry]")
            entry = first.get_attribute("data-entry")
            row_text = shown(d, "bridge-entry-" + entry)
            assert row_text.startswith("Mein Büro! added “Bulk "), row_text
            undone_title = row_text.split("“", 1)[1].split("”", 1)[0]
            first.click()
            said = lambda d: shown(d, "bridge-activity-status") or shown(d, "bridge-activity-error")
            wait(d, said, 30)
            assert said(d) == "Undone.", said(d)
            assert not any(t["title"] == undone_title and t.get("status") == "active" for t in answered(d, "get_bootstrap_state")["tasks"])
            # The status comes first; the row is redrawn once the activity is read again.
            wait(d, lambda d: "already undone" in shown(d, "bridge-entry-" + entry), 30)
            assert not exists(d, f"#bridge-entry-{entry} button"), "an undone row offers no Undo"
            click(d, "bridge-activity-close")

            # Revoked: the key stops working at once.
            wait(d, lambda d: exists(d, "#bridge-agents button[data-client='mein-bu-ro'].danger"))
            d.find_element(By.CSS_SELECTOR, "#bridge-agents button[data-client='mein-bu-ro'].danger").click()
            click(d, "bridge-revoke-confirm")
            wait(d, lambda d: not exists(d, "#bridge-agents [data-client='mein-bu-ro']"), 30)
            # The program closes the agent's connection: the client learns it before the call or
            # while making it.
            after = agent.call("get_task", {"id": tids[6]})
            assert after in ({"refused": "Not connected"}, {"refused": "MCP error -32000: Connection closed"}), after
            with pytest.raises(ConnectionRefusedError):
                Agent(env, setup["command"], setup["args"])
        finally:
            agent.close()


def test_without_a_runtime_folder_the_page_says_why_agents_cannot_connect(launch, folder):
    # A session without XDG_RUNTIME_DIR has nowhere for the agent socket.
    folder.pop("XDG_RUNTIME_DIR", None)
    with launch() as s:
        d = s.driver
        # The passcode the test above set, if it ran; without one nothing is asked.
        answered(d, "bridge_set_enabled", {"enabled": True, "passcode": PASSCODE})
        answered(d, "bridge_create_client", {"id": "unreachable", "name": "Agent", "passcode": PASSCODE})
        page_action(d, "window.openSettingsSub('connections');")
        wait(d, lambda d: shown(d, "bridge-status-line") == "On, but agents can\u2019t reach Orvane right now.", 30)
        warnings = "return [...document.querySelectorAll('.info-bar.is-warning')].map((e) => e.innerText).join('\\n');"
        wait(d, lambda d: "Agents can\u2019t reach Orvane: Orvane has no private folder for its agent connection, because "
                          "XDG_RUNTIME_DIR wasn't set when it started." in
                          d.execute_script(warnings).replace("\u2068", "").replace("\u2069", ""), 30)
