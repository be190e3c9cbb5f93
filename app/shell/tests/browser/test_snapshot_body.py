# The page reads the start-up snapshot as a response body of the program's
# scheme: the same reply the command gives through the bridge, member by
# member, its tasks on screen after a start, and refused with the command's
# own text while the app lock is on.
from conftest import invoke, reach_today, wait

# Both reads in the page, compared there: member order and values alike.
BOTH = """
const done = arguments[0];
Promise.all([window.__ORVANE_IPC__.invoke("get_bootstrap_state", {}),
             fetch("orvane://localhost/snapshot", {cache: "no-store"}).then((r) => r.json())])
  .then(([bridge, body]) => done({same: JSON.stringify(bridge) === JSON.stringify(body), tasks: body.tasks.length,
                                  keys: Object.keys(body)}),
        (e) => done({same: null, error: String(e)}));
"""

FETCH = """
const done = arguments[0];
fetch("orvane://localhost/snapshot", {cache: "no-store"})
  .then((r) => r.text().then((body) => done({status: r.status, body})),
        (e) => done({status: null, body: String(e)}));
"""


def test_the_snapshot_as_a_response_body_is_the_commands_reply(launch):
    with launch() as s:
        d = s.driver
        for i, tags in enumerate([["home"], ["work", "home"], []]):
            answer = invoke(d, "save_task", {"payload": {
                "id": None, "title": "Read by the scheme %d" % i, "horizon": "today", "description": "notes %d" % i,
                "tag_names": tags, "is_pinned": False, "is_urgent_alarm": False}})
            assert answer["ok"], answer
        assert d.execute_async_script(FETCH)["status"] == 200
        both = d.execute_async_script(BOTH)
        assert both["same"] is True, both
        assert both["tasks"] == 3 and both["keys"][0] == "tasks" and both["keys"][-1] == "changes_seq"
        # The page's own read goes that way and puts the tasks on screen.
        d.get("orvane://localhost/index.html")
        reach_today(d)
        wait(d, lambda d: d.execute_script(
            "return Array.from(document.querySelectorAll('#main-view .task-title'))"
            ".filter((e) => e.textContent.startsWith('Read by the scheme')).length") == 3)
        assert d.execute_script("return performance.getEntriesByName('orvane-snapshot-read').length") >= 1


def test_the_snapshot_is_refused_as_the_command_is_while_the_app_lock_is_on(launch):
    with launch() as s:
        d = s.driver
        passcode = "24681357"
        assert invoke(d, "set_passcode", {"passcode": passcode})["ok"]
        assert invoke(d, "set_app_lock", {"mode": "hello", "idleMinutes": 5, "passcode": passcode})["ok"]
        assert invoke(d, "lock_app_now")["value"]["locked"] is True
        by_bridge = invoke(d, "get_bootstrap_state")
        assert not by_bridge["ok"]
        body = d.execute_async_script(FETCH)
        assert body["status"] == 500
        assert body["body"] == by_bridge["error"]
