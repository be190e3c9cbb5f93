# A task row's commands (pin, focus, steps, won't do) show on hover or
# keyboard focus. At every width and in each language they lie over no word
# of the title, the title's centre is the title itself, and showing them
# changes no row's size or place: a pointer moving down the list stays over
# the row it entered.
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from conftest import act_on, focus, page_action, type_keys, wait

TITLES = ["Buy a birthday present for Grandma and wrap it in red paper", "Water the plants", "Call the bank"]
LANGUAGES = ["en", "de", "fr", "es", "pt-BR"]
WIDTHS = [480, 641, 700, 800, 1008, 1280]

LOOK = """
const [title] = arguments;
const rows = Array.from(document.querySelectorAll('#main-view .task-row'));
const row = rows.find((r) => r.querySelector('.task-title').textContent === title);
if (!row) return null;
const name = row.querySelector('.task-title');
const t = name.getBoundingClientRect();
const at = document.elementFromPoint(t.left + t.width / 2, t.top + t.height / 2);
const box = row.querySelector('.task-commands');
const buttons = Array.from(box.querySelectorAll('button'));
const over = buttons.filter((b) => {
  const r = b.getBoundingClientRect();
  return r.width > 0 && r.left < t.right && r.right > t.left && r.top < t.bottom && r.bottom > t.top;
});
const inside = buttons.every((b) => { const r = b.getBoundingClientRect(), o = row.getBoundingClientRect();
  return r.width > 0 && r.left >= o.left - 0.5 && r.right <= o.right + 0.5 && r.top >= o.top - 0.5 && r.bottom <= o.bottom + 0.5; });
return {
  shown: box.getClientRects().length > 0 && getComputedStyle(box).opacity === '1' && getComputedStyle(box).pointerEvents !== 'none',
  hovered: row.matches(':hover'), focused: row.matches(':focus-within'),
  centre: Boolean(at && name.contains(at)), covered: over.map((b) => b.textContent), inside,
  rows: rows.map((r) => { const b = r.getBoundingClientRect(); return [Math.round(b.top), Math.round(b.height)]; }),
};
"""


def look(d, title=TITLES[0]):
    return d.execute_script(LOOK, title)


def set_language(d, tag):
    d.execute_async_script("const [tag, done] = arguments; I18n.setLocale({ui_locale: tag}).then(() => done());", tag)
    wait(d, lambda d: d.execute_script("return document.documentElement.lang === arguments[0];", tag))


def at_width(d, width):
    d.set_window_size(width, 900)
    # The pane slides to the width's layout: the rows are measured once it stands still.
    wait(d, lambda d: d.execute_script("return innerWidth === arguments[0] && document.getElementById('nav-pane').getAnimations().length === 0"
                                       " && document.getElementById('nav-pane').getAnimations({subtree: true}).length === 0;", width), 10)
    page_action(d, "document.activeElement && document.activeElement.blur(); window.OrvanePage.drawNow();")


def pointer_away(d):
    ActionChains(d).move_to_element_with_offset(d.find_element("id", "add-bar-input"), 0, 0).perform()


def test_row_commands_leave_the_title_clear_and_the_rows_still_at_every_width(launch):
    with launch() as s:
        d = s.driver
        for title in reversed(TITLES):
            focus(d, "add-bar-input")
            type_keys(d, title, Keys.ENTER)
            try:
                wait(d, lambda d: look(d, title), 10)
            except TimeoutException:
                raise AssertionError(d.execute_script("return Array.from(document.querySelectorAll('#main-view .task-title')).map((e) => e.textContent);")) from None
        faults = {}
        for tag in LANGUAGES:
            set_language(d, tag)
            for width in WIDTHS:
                at_width(d, width)
                pointer_away(d)
                still = wait(d, lambda d: (lambda l: l if l and not l["hovered"] and not l["shown"] else None)(look(d)), 10)
                # Hovered: the pointer enters the title, as a user reaching for it does.
                act_on(d, "#main-view .task-row .task-title", lambda e: ActionChains(d).move_to_element(e).perform())
                hovered = wait(d, lambda d: (lambda l: l if l and l["hovered"] and l["shown"] else None)(look(d)), 10)
                pointer_away(d)
                page_action(d, "Array.from(document.querySelectorAll('#main-view .task-row'))"
                               ".find((r) => r.querySelector('.task-title').textContent === arguments[0]).focus();", TITLES[0])
                focused = wait(d, lambda d: (lambda l: l if l and l["focused"] and l["shown"] else None)(look(d)), 10)
                page_action(d, "document.activeElement.blur();")
                for how, seen in (("hovered", hovered), ("focused", focused)):
                    wrong = []
                    if not seen["centre"]:
                        wrong.append("the title's centre is not the title")
                    if seen["covered"]:
                        wrong.append(f"covered by {seen['covered']}")
                    if not seen["inside"]:
                        wrong.append("a command lies outside its row")
                    if seen["rows"] != still["rows"]:
                        wrong.append(f"rows moved from {still['rows']} to {seen['rows']}")
                    if wrong:
                        faults[f"{tag}, {width} px, {how}"] = wrong
        set_language(d, "en")
        assert faults == {}, faults
        # A click on the title's centre, the commands showing, opens the task rather than a command.
        at_width(d, 800)
        act_on(d, "#main-view .task-row .task-title", lambda e: ActionChains(d).move_to_element(e).click().perform())
        wait(d, lambda d: d.execute_script("return !!window.OrvanePage.state.selectedTaskId || !!window.OrvanePage.state.currentTask;"), 10)
        assert not d.execute_script("return !!window.OrvanePage.state.focusTaskId;"), "the click started focus mode"
