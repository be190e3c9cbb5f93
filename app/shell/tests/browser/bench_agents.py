# Figures of the agent views in the real program's web view: a burst of 50
# agent writes (one create_tasks call through the MCP client) to its toast's
# first frame on screen, from the page's receiving the burst and from the
# agent's call. Run under a virtual display:
#   ORVANE_APP=<build>/app/shell/orvane-todo xvfb-run -a python3 bench_agents.py
# Without a display (or the program) it says so and does nothing.
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

# Marks the toast's first frame on screen (epoch ms in window.__burst.shown).
WATCH = """
const [title] = arguments;
window.__burst = {shown: null};
const seen = () => (document.querySelector('.toast') || {}).innerText || '';
const observer = new MutationObserver(() => {
  if (!seen().includes(title)) return;
  observer.disconnect();
  requestAnimationFrame(() => {
    const ch = new MessageChannel();
    ch.port1.onmessage = () => { window.__burst.shown = performance.timeOrigin + performance.now(); };
    ch.port2.postMessage(0);
  });
});
observer.observe(document.getElementById('app'), {childList: true, subtree: true, characterData: true});
return performance.timeOrigin + performance.now();
"""

# The burst as the program delivers it: an event on the window.
BURST = """
const [burst] = arguments;
window.dispatchEvent(new CustomEvent('orvane:bridge-activity', {detail: burst}));
"""


def main():
    if not os.environ.get("DISPLAY"):
        print("bench_agents: no display (run under xvfb-run); skipped")
        return
    app = os.environ.get("ORVANE_APP")
    if not app or not os.access(app, os.X_OK):
        print("bench_agents: ORVANE_APP does not name the built program; skipped")
        return
    from conftest import driven_program, invoke, private_bus, program_env, reach_today, wait
    from test_agent_connections import Agent

    data = tempfile.mkdtemp(prefix="orvane-bench-agents-")
    config = tempfile.mkdtemp(prefix="orvane-config-")
    runtime = tempfile.mkdtemp(prefix="orvane-runtime-")
    try:
        with private_bus() as bus:
            env = dict(program_env(data, config, bus), XDG_RUNTIME_DIR=runtime)
            with driven_program(env) as s:
                d = s.driver
                reach_today(d)
                assert invoke(d, "bridge_set_enabled", {"enabled": True})["ok"]
                made = invoke(d, "bridge_create_client", {"id": "bench", "name": "Bench", "permissions": ["read", "write", "delete"]})["value"]
                agent_env = dict(env, **made["setup"]["env"])
                if not made["stored"]:
                    agent_env["ORVANE_TODO_TOKEN"] = made["token"]
                agent = Agent(agent_env, made["setup"]["command"], made["setup"]["args"])
                try:
                    wanted = "Bench added 50 tasks."
                    page = []
                    for run in range(20):
                        d.execute_script("window.dismissToast && window.dismissToast();")
                        t0 = d.execute_script(WATCH, wanted)
                        d.execute_script(BURST, {"client_id": "bench", "client_name": "Bench", "count": 50, "batch_id": f"b{run}",
                                                 "actions": ["create_tasks"], "activity_ids": list(range(50)), "can_undo": True})
                        wait(d, lambda d: d.execute_script("return window.__burst.shown !== null;"), 30)
                        page.append(d.execute_script("return window.__burst.shown;") - t0)
                    totals = []
                    for run in range(7):
                        d.execute_script("window.dismissToast && window.dismissToast();")
                        d.execute_script(WATCH, wanted)
                        t0 = time.time() * 1000
                        agent.call("create_tasks", {"items": [{"title": f"Burst {run}-{n}"} for n in range(50)]})
                        wait(d, lambda d: d.execute_script("return window.__burst.shown !== null;"), 30)
                        totals.append(d.execute_script("return window.__burst.shown;") - t0)
                finally:
                    agent.close()
        print("agent_burst_50_event_to_toast_frame_ms median %.1f  max %.1f  (target under 100)" % (statistics.median(page), max(page)))
        print("agent_burst_50_call_to_toast_frame_ms  median %.1f  max %.1f  (the agent's call and its 50 writes included)"
              % (statistics.median(totals), max(totals)))
    finally:
        for folder in (data, config, runtime):
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
