# The program's own links as the desktop hands them over, in the real
# program on a throw-away data folder. A start with an orvane-todo:// link
# (what the desktop entry's scheme handler runs, and what a second start
# hands to the running one) opens that view once the data is loaded, over
# the tab the page would bring back; `--action` opens Capture thoughts.
from conftest import driven_program, wait

ON_TODAY = "return document.getElementById('nav-horizon-today')?.getAttribute('aria-current') === 'page';"
ON_UPCOMING = "return document.getElementById('nav-horizon-upcoming')?.getAttribute('aria-current') === 'page';"
PAGE_UP = ("return !!document.getElementById('add-bar-input') && !!document.getElementById('nav-horizon-today')"
           " && !document.getElementById('splash');")


def test_an_orvane_todo_link_opens_today_and_an_action_opens_capture_thoughts(launch, folder):
    with launch() as s:
        d = s.driver
        d.execute_script("window.selectHorizon('upcoming');")
        wait(d, lambda d: d.execute_script(ON_UPCOMING))
    # Without a link the page comes back where it was left.
    with driven_program(folder) as s:
        wait(s.driver, lambda d: d.execute_script(PAGE_UP), 60)
        wait(s.driver, lambda d: d.execute_script(ON_UPCOMING))
    with driven_program(folder, ["orvane-todo://view/today"]) as s:
        wait(s.driver, lambda d: d.execute_script(PAGE_UP), 60)
        wait(s.driver, lambda d: d.execute_script(ON_TODAY), 20)
    with driven_program(folder, ["--action", "capture-thoughts"]) as s:
        wait(s.driver, lambda d: d.execute_script(PAGE_UP), 60)
        wait(s.driver, lambda d: d.execute_script("return !!document.getElementById('brain-dump-dialog');"), 20)
