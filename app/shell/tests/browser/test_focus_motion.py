# The focus cockpit's motion in the real program: the entrance plays as the
# session opens and never again on a redraw, the breathing circle of a break
# keeps its place in the breath when it is drawn afresh, and with the
# desktop's animations switched off (reduced motion) nothing moves.
import os

from conftest import driven_program, invoke, page_action, reach_today, wait

MOTION = """
const c = document.getElementById("focus-cockpit"), b = document.getElementById("focus-breath");
const names = (e) => e ? e.getAnimations().map((a) => a.animationName) : null;
return {reduced: matchMedia("(prefers-reduced-motion: reduce)").matches, cockpit: names(c), breath: names(b),
        entering: c ? c.classList.contains("is-entering") : null};
"""

REDRAW = "window.OrvanePage.change(() => {}); window.OrvanePage.drawNow();"

# A few redraws (the cockpit kept, or drawn anew when the first argument
# says so), then how far the circle's breath (8 s in and out) is from the
# time since the five-minute break began.
BREATH_OFF = """
if (arguments[0]) document.getElementById("focus-cockpit").remove();
for (let i = 0; i < 3; i++) { window.OrvanePage.change(() => {}); window.OrvanePage.drawNow(); }
const a = document.getElementById("focus-breath").getAnimations()[0];
const at = a.currentTime % 8000, want = (Date.now() - (window.OrvanePage.state.focusBreakEndsAt - 300000)) % 8000;
return Math.min(Math.abs(at - want), 8000 - Math.abs(at - want));
"""


def focus_on(d, title):
    made = invoke(d, "save_task", {"payload": {"title": title, "horizon": "today"}})
    assert made["ok"], made
    page_action(d, "window.OrvanePage.loader.syncFromBackend();")
    wait(d, lambda d: d.execute_script("return window.OrvanePage.state.tasks.some((t) => t.id === arguments[0]);",
                                       made["value"]["id"]))
    page_action(d, "window.startFocusMode(arguments[0]);", made["value"]["id"])
    wait(d, lambda d: d.execute_script("return !!document.getElementById('focus-cockpit');"))


def test_the_cockpit_comes_in_once_and_the_breath_keeps_its_place(folder):
    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        focus_on(d, "Sketch the poster")
        motion = d.execute_script(MOTION)
        assert not motion["reduced"]
        # Caught while the entrance runs, or already past it: never another.
        assert motion["cockpit"] == (["focus-enter"] if motion["entering"] else [])
        wait(d, lambda d: not d.execute_script(REDRAW + MOTION)["entering"])
        assert d.execute_script(MOTION)["cockpit"] == []
        page_action(d, "window.startFocusBreak();")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('focus-breath');"))
        assert d.execute_script(MOTION)["breath"] == ["focus-breathe"]
        # Into the breath first, so a restarted one would show.
        wait(d, lambda d: d.execute_script("return document.getElementById('focus-breath').getAnimations()[0].currentTime > 1000;"))
        for afresh in (False, True):
            assert d.execute_script(BREATH_OFF, afresh) < 250, afresh
        assert d.execute_script(MOTION)["cockpit"] == [], "a cockpit drawn afresh does not come in again"
        page_action(d, "window.exitFocusMode();")


def test_with_the_desktops_animations_off_nothing_moves(folder):
    gtk = os.path.join(folder["XDG_CONFIG_HOME"], "gtk-3.0")
    os.makedirs(gtk, exist_ok=True)
    settings = os.path.join(gtk, "settings.ini")
    with open(settings, "w") as f:
        f.write("[Settings]\ngtk-enable-animations=false\n")
    try:
        with driven_program(folder) as s:
            d = s.driver
            reach_today(d)
            focus_on(d, "Fold the laundry")
            motion = d.execute_script(MOTION)
            assert motion["reduced"] and motion["entering"] in (True, False)
            assert motion["cockpit"] == []
            page_action(d, "window.startFocusBreak();")
            wait(d, lambda d: d.execute_script("return !!document.getElementById('focus-breath');"))
            assert d.execute_script(MOTION)["breath"] == []
            page_action(d, "window.exitFocusMode();")
    finally:
        os.unlink(settings)
