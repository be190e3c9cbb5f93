# A reply too large for the page's message channel (the snapshot of a few
# thousand tasks with long notes) reaches the page whole, as the program's
# scheme serves the same snapshot, by one fetch of a name that is good once;
# and the main process does not keep what it sent: after each of three such
# replies it is within one reply's size of where it was, where each used to
# add two wide strings of the engine, four times the reply's size, kept
# while the page went on calling.
import json
import uuid

import pytest

from conftest import scaled, seed_through_invoke

COUNT = 3000
NOTES = "Zoë's café, the second draft: " + "long notes, " * 700

BOTH = """
const done = arguments[0];
Promise.all([window.__ORVANE_IPC__.invoke("get_bootstrap_state", {}),
             fetch("orvane://localhost/snapshot", {cache: "no-store"}).then((r) => r.text())])
  .then(([bridge, body]) => done({same: JSON.stringify(bridge) === JSON.stringify(JSON.parse(body)),
                                  size: body.length, tasks: bridge.tasks.length}),
        (e) => done({same: null, error: String(e)}));
"""

# The channel's own answer, and two fetches of the name it gives.
RAW = """
const done = arguments[0];
const fetchOnce = (url) => fetch(url, {cache: "no-store"}).then((r) => r.text().then((t) => [r.status, t.length]));
window.webkit.messageHandlers.orvane.postMessage({cmd: "get_bootstrap_state", args: "{}"}).then(async (reply) => {
  if (typeof reply === "string") return done({kind: "string", size: reply.length});
  const first = await fetchOnce(reply.parked);
  const second = await fetchOnce(reply.parked);
  done({kind: typeof reply, url: String(reply.parked), first, second});
}, (e) => done({kind: "error", error: String(e)}));
"""

SIZE = """
const done = arguments[0];
fetch("orvane://localhost/snapshot", {cache: "no-store"}).then((r) => r.text()).then((t) => done(t.length));
"""

CALL = """
const done = arguments[0];
window.__ORVANE_IPC__.invoke("get_bootstrap_state", {}).then((a) => done(a.tasks.length), (e) => done(String(e)));
"""



@pytest.fixture(scope="module")
def seeded(folder):
    lines = [json.dumps({"cmd": "save_task", "args": {"payload": {
        "id": str(uuid.UUID(int=i + 1, version=4)), "title": "Large reply %d" % i, "horizon": "today",
        "description": NOTES, "tag_names": [], "is_pinned": False, "is_urgent_alarm": False}}})
        for i in range(COUNT)]
    seed_through_invoke(folder, lines, 900)
    # Under AddressSanitizer freed memory is held back (a quarantine of up to
    # 256 MB, let go at its own moments) to catch late uses, so the process's
    # size would say nothing of what the program keeps.
    if "ASAN_OPTIONS" in folder:
        folder["ASAN_OPTIONS"] += ":quarantine_size_mb=0"
    return folder


def anonymous_mib(pid):
    with open(f"/proc/{pid}/smaps_rollup") as f:
        fields = dict(line.split(":", 1) for line in f if ":" in line and not line.startswith(" "))
    return int(fields["Anonymous"].split()[0]) / 1024


def test_a_large_reply_is_fetched_once_and_is_the_snapshot_the_scheme_serves(seeded, launch):
    with launch() as s:
        d = s.driver
        d.set_script_timeout(scaled(120))
        both = d.execute_async_script(BOTH)
        assert both["same"] is True, both
        assert both["tasks"] == COUNT and both["size"] > 8 * 2 ** 20, both
        raw = d.execute_async_script(RAW)
        assert raw["kind"] == "object", raw
        assert raw["url"].startswith("orvane://localhost/reply/"), raw
        assert raw["first"][0] == 200 and raw["first"][1] > 8 * 2 ** 20, raw
        assert raw["second"][0] == 404, raw


def test_the_main_process_does_not_keep_the_large_replies_it_sent(seeded, launch):
    with launch() as s:
        d = s.driver
        d.set_script_timeout(scaled(120))
        # The same snapshot by the scheme's way, which never went through the channel.
        reply_mib = d.execute_async_script(SIZE) / 2 ** 20
        # A first call fills the page caches of the database's connections
        # the calls go through, which a busy machine spreads over several.
        assert d.execute_async_script(CALL) == COUNT
        before = anonymous_mib(s.pid)
        # Looked at as each reply is in the page's hands: the old way kept
        # four reply sizes and more each time until the engine let its strings go.
        grown = []
        for _ in range(3):
            assert d.execute_async_script(CALL) == COUNT
            grown.append(anonymous_mib(s.pid) - before)
        assert max(grown) < 3 * reply_mib, (grown, reply_mib)
