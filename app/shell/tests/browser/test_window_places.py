# The main window's size and place are kept from one run to the next: moved
# and resized, the program quit by SIGTERM, started again, the window comes
# back where it was left; a kept place on no screen (one unplugged since), or
# with too little of its title bar on one to take hold of, comes back on the
# nearest one.
import json
import os
import signal
import time

from conftest import driven_program, reach_today, running, scaled


def quit_by_sigterm(s):
    s.signal(signal.SIGTERM)
    give_up = time.monotonic() + scaled(60)
    while running(s.pid):
        assert time.monotonic() < give_up, "the program never ended after SIGTERM"
        time.sleep(0.05)
    s.ended = True


def test_the_main_window_comes_back_where_it_was_left(folder):
    kept = os.path.join(folder["XDG_CONFIG_HOME"], "com.orvane.todo", ".window-state.json")
    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        d.set_window_rect(x=50, y=60, width=900, height=600)
        wait_for = time.monotonic() + scaled(30)
        while d.get_window_rect() != {"x": 50, "y": 60, "width": 900, "height": 600}:
            assert time.monotonic() < wait_for, d.get_window_rect()
            time.sleep(0.05)
        quit_by_sigterm(s)
    with open(kept) as f:
        assert json.load(f)["main"] == {"x": 50, "y": 60, "width": 900, "height": 600, "maximized": False}

    with driven_program(folder) as s:
        d = s.driver
        reach_today(d)
        assert d.get_window_rect() == {"x": 50, "y": 60, "width": 900, "height": 600}
        quit_by_sigterm(s)


def test_a_window_kept_off_every_screen_or_with_no_title_bar_on_one_comes_back_onto_the_nearest_one(folder):
    kept = os.path.join(folder["XDG_CONFIG_HOME"], "com.orvane.todo", ".window-state.json")
    # Private, as the program keeps its folder (its key file beside refuses one open to others).
    os.makedirs(os.path.dirname(kept), mode=0o700, exist_ok=True)
    # On the test's screen (1280x1024): right of it, where a second one stood; its top left
    # corner's few pixels on it, no title bar to take.
    cases = [((2600, 100), lambda w, h: (w - 900, 100)), ((1275, 1019), lambda w, h: (w - 900, h - 600))]
    for (x, y), shown in cases:
        with open(kept, "w") as f:
            json.dump({"main": {"x": x, "y": y, "width": 900, "height": 600, "maximized": False}}, f)
        with driven_program(folder) as s:
            d = s.driver
            reach_today(d)
            width, height = d.execute_script("return [screen.width, screen.height];")
            assert (width, height) == (1280, 1024), (width, height)
            at = shown(width, height)
            assert d.get_window_rect() == {"x": at[0], "y": at[1], "width": 900, "height": 600}, (x, y)
            quit_by_sigterm(s)
