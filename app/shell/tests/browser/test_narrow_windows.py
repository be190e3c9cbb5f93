# The main window at the widths a user gives it: the navigation pane beside
# the page in a wide window, a rail that opens as a drawer over the page in
# a narrower one, and no rail but a bar of horizons in a narrow one; at
# every width the view switch reads whole, the search box has room to type
# in and a task's title is not squeezed to a word a line, nor covered by its
# row's commands; Settings' cards and side list keep their words whole.
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from conftest import act_on, click, focus, page_action, text, type_keys, wait

TITLE = "Call the plumber about the kitchen sink leak"

FRAME = """
const box = (e) => { if (!e) return null; const r = e.getBoundingClientRect();
  const shown = r.width > 1 && r.height > 1 && getComputedStyle(e).visibility !== 'hidden';
  return {left: r.left, right: r.right, w: r.width, h: r.height, shown}; };
const pane = document.getElementById('nav-pane');
const month = document.getElementById('view-switch-month');
const title = Array.from(document.querySelectorAll('#main-view .task-title')).find((e) => e.textContent === arguments[0]);
const bar = document.getElementById('horizon-bar');
return {
  width: innerWidth, moving: pane.getAnimations().length > 0, pane: box(pane), paneState: pane.dataset.pane, overlay: pane.dataset.overlay === 'true',
  month: box(month), monthCut: month.scrollWidth > month.clientWidth, search: box(document.getElementById('top-nav-search-input')),
  topButton: box(document.getElementById('top-pane-button')), page: box(document.querySelector('.page-column')),
  title: box(title), titleLine: title ? parseFloat(getComputedStyle(title).lineHeight) : null,
  bar: box(bar), barItems: bar ? Array.from(bar.querySelectorAll('button')).map((b) => [b.textContent, b.getAttribute('aria-current')]) : [],
};
"""


def frame(d):
    return d.execute_script(FRAME, TITLE)


def resize(d, width, layout):
    """The window at `width`, once the pane shows as `layout` shows it."""
    d.set_window_size(width, 800)
    try:
        return wait(d, lambda d: (lambda f: f if f["width"] == width and not f["moving"] and LAYOUTS[layout](f) else None)(frame(d)), 10)
    except TimeoutException:
        f = frame(d)
        raise AssertionError(f"at {width} px the pane is not as the {layout} layout shows it: {f['paneState']}, "
                             f"{f['pane']}, overlay {f['overlay']}, horizon bar {f['bar']}") from None


def bar(f):
    return bool(f["bar"] and f["bar"]["shown"])


# The pane as each layout shows it while nobody opened it.
LAYOUTS = {
    "expanded": lambda f: f["paneState"] == "open" and not f["overlay"] and f["pane"]["w"] > 200 and not bar(f),
    "compact": lambda f: f["paneState"] == "closed" and f["pane"]["shown"] and f["pane"]["w"] < 60 and not bar(f),
    "minimal": lambda f: f["paneState"] == "closed" and not f["pane"]["shown"] and bool(f["topButton"] and f["topButton"]["shown"]) and bar(f),
}

WIDTHS = [(1280, "expanded"), (1000, "compact"), (800, "compact"), (480, "minimal")]


def readable(f):
    """What must hold at any width: the problems of each, as text."""
    faults = []
    if f["monthCut"] or f["month"]["right"] > f["width"] or f["month"]["w"] < 30:
        faults.append(f"Month is cut: {f['month']}")
    if f["search"]["w"] < 150:
        faults.append(f"the search box is {f['search']['w']} px wide")
    lines = round(f["title"]["h"] / f["titleLine"])
    if lines > 2 or f["title"]["w"] < 200:
        faults.append(f"the title takes {lines} lines in {f['title']['w']} px")
    return faults


def add_task(d):
    focus(d, "add-bar-input")
    type_keys(d, TITLE, Keys.ENTER)
    wait(d, lambda d: frame(d)["title"])


def test_every_width_has_its_layout_and_keeps_the_page_readable(launch):
    with launch() as s:
        d = s.driver
        add_task(d)
        faults = {}
        for width, layout in WIDTHS:
            d.set_window_size(width, 800)
            f = wait(d, lambda d: (lambda f: f if f["width"] == width and not f["moving"] else None)(frame(d)))
            faults[width] = readable(f)
            try:
                resize(d, width, layout)
            except AssertionError as e:
                faults[width].append(str(e))
            f = frame(d)
            faults[width] += readable(f) + ([f"the page ends at {f['page']['right']}"] if f["page"]["right"] > width + 1 else [])
        assert not any(faults.values()), faults
        # The task pane takes its room from a wide window's page.
        resize(d, 1152, "expanded")
        page_action(d, "Array.from(document.querySelectorAll('#main-view .task-title')).find((e) => e.textContent === arguments[0]).click();", TITLE)
        wait(d, lambda d: d.find_elements("id", "task-pane"))
        f = frame(d)
        assert not readable(f), readable(f)


def test_below_the_wide_layout_the_pane_is_a_drawer_over_the_page(launch):
    with launch() as s:
        d = s.driver
        before = resize(d, 800, "compact")
        d.find_element("id", "nav-pane-button").click()
        f = wait(d, lambda d: (lambda f: f if f["overlay"] and not f["moving"] and f["pane"]["w"] > 200 else None)(frame(d)))
        assert f["page"]["left"] == before["page"]["left"], "the page stays where it was under the drawer"
        assert text(d, "nav-title") == "Orvane - To Do"
        # Escape, a click beside it and the item it opens each close it.
        ActionChains(d).send_keys(Keys.ESCAPE).perform()
        wait(d, lambda d: LAYOUTS["compact"](frame(d)))
        d.find_element("id", "nav-pane-button").click()
        wait(d, lambda d: frame(d)["overlay"])
        # The dimmed page takes the click, not the button under it.
        ActionChains(d).move_to_element(d.find_element("id", "view-switch-month")).click().perform()
        wait(d, lambda d: LAYOUTS["compact"](frame(d)))
        assert d.find_element("id", "view-switch-list").get_attribute("aria-pressed") == "true"
        assert d.execute_script("return document.getElementById('nav-horizon-today').getAttribute('aria-current')") == "page"
        d.find_element("id", "nav-pane-button").click()
        wait(d, lambda d: frame(d)["overlay"])
        d.find_element("id", "nav-horizon-upcoming").click()
        wait(d, lambda d: text(d, "view-title") == "Upcoming" and LAYOUTS["compact"](frame(d)))
        # Ctrl+B opens it too; a wider window puts the pane back beside the page.
        focus(d, "view-title")
        ActionChains(d).key_down(Keys.CONTROL).send_keys("b").key_up(Keys.CONTROL).perform()
        wait(d, lambda d: frame(d)["overlay"])
        resize(d, 1280, "expanded")
        resize(d, 1000, "compact")
    with launch() as s:
        # The drawer was never the wide pane's choice: that stays open.
        resize(s.driver, 1280, "expanded")


def test_a_narrow_window_has_a_bar_of_horizons_and_a_drawer(launch):
    with launch() as s:
        d = s.driver
        f = resize(d, 480, "minimal")
        assert f["barItems"] == [["Today", "page"], ["Upcoming", None], ["Later", None], ["Inbox", None]]
        d.find_element("id", "horizon-bar-later").click()
        wait(d, lambda d: text(d, "view-title") == "Later")
        assert [c for _, c in frame(d)["barItems"]] == [None, None, "page", None]
        click(d, "view-switch-month")
        wait(d, lambda d: [c for _, c in frame(d)["barItems"]] == [None] * 4)
        click(d, "view-switch-list")
        d.find_element("id", "top-pane-button").click()
        f = wait(d, lambda d: (lambda f: f if f["overlay"] and f["pane"]["shown"] and f["pane"]["w"] > 200 else None)(frame(d)))
        assert f["pane"]["right"] < 480, "the drawer leaves a strip of the page to click"
        # Crossing into the next layout closes it.
        resize(d, 800, "compact")


# Each card with a control on the Settings page: its words' column, whether a
# word sticks out of it, whether the control stands beside the words, and
# the lines its title takes.
CARDS = r"""
const lines = (el) => { const r = document.createRange(); r.selectNodeContents(el);
  return new Set(Array.from(r.getClientRects()).filter((x) => x.width > 0).map((x) => Math.round(x.top))).size; };
return Array.from(document.querySelectorAll('.settings-page .settings-card')).filter((c) => c.getClientRects().length
    && c.querySelector('.settings-card-control') && c.querySelector('.settings-card-control').children.length).map((c) => {
  const words = c.querySelector('.settings-card-text'), title = c.querySelector('.settings-card-title');
  const w = words.getBoundingClientRect(), k = c.querySelector('.settings-card-control').getBoundingClientRect();
  return {title: title ? title.textContent.trim() : '', width: Math.round(w.width), over: words.scrollWidth > words.clientWidth + 1,
          beside: k.top < w.bottom - 1, lines: title ? lines(title) : 0};
});
"""
LINES = """
const r = document.createRange(); r.selectNodeContents(document.getElementById(arguments[0]));
return new Set(Array.from(r.getClientRects()).filter((x) => x.width > 0).map((x) => Math.round(x.top))).size;
"""
LANGUAGES = ["en", "de", "fr", "es", "pt-BR"]


def set_language(d, tag):
    d.execute_async_script("const [tag, done] = arguments; I18n.setLocale({ui_locale: tag}).then(() => done());", tag)
    wait(d, lambda d: d.execute_script("return document.documentElement.lang === arguments[0];", tag))


def test_a_narrow_window_keeps_settings_words_and_the_focus_exit_whole_in_each_language(launch):
    with launch() as s:
        d = s.driver
        add_task(d)
        task = d.execute_script("return window.OrvanePage.state.tasks.find((t) => t.title === arguments[0]).id;", TITLE)
        for tag in LANGUAGES:
            set_language(d, tag)
            # Settings: a control too wide to stand beside a card's words goes under them.
            for width in (570, 620, 480):
                d.set_window_size(width, 800)
                wait(d, lambda d: d.execute_script("return innerWidth === arguments[0];", width))
                click(d, "nav-settings")
                wait(d, lambda d: d.execute_script("return !!document.getElementById('settings-language');"))
                cards = wait(d, lambda d: d.execute_script(CARDS))
                squeezed = [c for c in cards if c["width"] < 160 or c["over"] or (c["beside"] and c["lines"] > 1)]
                assert not squeezed, (tag, width, squeezed)
            # Focus mode: its Exit button keeps its words on one line.
            page_action(d, "window.selectHorizon('today'); window.startFocusMode(arguments[0]);", task)
            wait(d, lambda d: d.execute_script("return !!document.getElementById('focus-exit');"))
            assert d.execute_script(LINES, "focus-exit") == 1, (tag, text(d, "focus-exit"))
            click(d, "focus-exit")
            wait(d, lambda d: d.execute_script("return !document.getElementById('focus-exit');"))
        set_language(d, "en")


COVER = """
const title = Array.from(document.querySelectorAll('#main-view .task-title')).find((e) => e.textContent === arguments[0]);
if (!title) return null;
const row = title.closest('.task-row');
const t = title.getBoundingClientRect();
const at = document.elementFromPoint(t.left + t.width / 2, t.top + t.height / 2);
const over = Array.from(row.querySelectorAll('.task-commands button')).filter((b) => {
  const r = b.getBoundingClientRect();
  return r.width > 0 && r.left < t.right && r.right > t.left && r.top < t.bottom && r.bottom > t.top;
});
const shown = Array.from(row.querySelectorAll('.task-commands button')).filter((b) => b.getClientRects().length > 0).length;
return {centre: at && title.contains(at), covered: over.map((b) => b.textContent), shown};
"""


def hovered_cover(d):
    # A redraw can put a new row under a pointer that stays still, and a loaded machine may not
    # give it the hover until the pointer moves: each look moves it off and onto the title again.
    ActionChains(d).move_to_element(d.find_element("id", "horizon-bar")).perform()
    act_on(d, "#main-view .task-row .task-title", lambda e: ActionChains(d).move_to_element(e).perform())
    cover = d.execute_script(COVER, TITLE)
    return cover if cover and cover["shown"] else None


def test_a_narrow_rows_commands_leave_its_title_readable_and_clickable(launch):
    with launch() as s:
        d = s.driver
        add_task(d)
        resize(d, 480, "minimal")
        faults = {}
        for tag in LANGUAGES:
            set_language(d, tag)
            page_action(d, "window.OrvanePage.drawNow();")
            # Hovered with the pointer, then reached with the keyboard: the commands show, beside no word of the title.
            hovered = wait(d, lambda d: hovered_cover(d), 10)
            ActionChains(d).move_to_element(d.find_element("id", "horizon-bar")).perform()
            page_action(d, "const r = Array.from(document.querySelectorAll('#main-view .task-row'))"
                           ".find((r) => r.querySelector('.task-title').textContent === arguments[0]); r.focus();", TITLE)
            focused = wait(d, lambda d: (lambda c: c if c and c["shown"] else None)(d.execute_script(COVER, TITLE)), 10)
            for how, seen in (("hovered", hovered), ("focused", focused)):
                if not seen["centre"] or seen["covered"]:
                    faults[f"{tag}, {how}"] = seen
            page_action(d, "document.activeElement.blur();")
        assert faults == {}, faults
        # A click on the title opens the task.
        act_on(d, "#main-view .task-row .task-title", lambda e: ActionChains(d).move_to_element(e).click().perform())
        wait(d, lambda d: d.execute_script("return !!window.OrvanePage.state.selectedTaskId || !!window.OrvanePage.state.currentTask;"), 10)
        assert not d.execute_script("return !!window.OrvanePage.state.focusTaskId;"), "the click started focus mode"


NAV_LINES = """
const lines = (el) => { const r = document.createRange(); r.selectNodeContents(el);
  return new Set(Array.from(r.getClientRects()).filter((x) => x.width > 0).map((x) => Math.round(x.top))).size; };
const items = Array.from(document.querySelectorAll('.settings-nav-item')).filter((e) => e.getClientRects().length);
return items.length ? {wrapped: items.filter((e) => lines(e) > 1).map((e) => e.textContent)} : null;
"""


def test_the_settings_side_list_keeps_each_name_on_one_line_in_each_language(launch):
    with launch() as s:
        d = s.driver
        resize(d, 1152, "expanded")
        click(d, "nav-settings")
        wrapped = {}
        for tag in LANGUAGES:
            set_language(d, tag)
            page_action(d, "window.OrvanePage.drawNow();")
            found = wait(d, lambda d: d.execute_script(NAV_LINES))["wrapped"]
            if found:
                wrapped[tag] = found
        set_language(d, "en")
        assert wrapped == {}, wrapped
