# The main window's frame as a user meets it: the greeting of a first
# launch, the navigation pane that Ctrl+B closes and a visible button opens
# again (also after a restart), a list group's row, the count badge's
# contrast and the icons' size, the frame's header, dock and emoji.
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from contrast import contrast_ratio
from conftest import click, focus, invoke, page_action, text, type_keys, wait

BOX = """
const e = document.getElementById(arguments[0]);
if (!e) return null;
const r = e.getBoundingClientRect();
return {x: r.left, y: r.top, w: r.width, h: r.height, shown: r.width > 1 && r.height > 1 && getComputedStyle(e).visibility !== "hidden"};
"""


def box(d, element_id):
    return d.execute_script(BOX, element_id)


def shown(d, element_id):
    b = box(d, element_id)
    return bool(b and b["shown"])


def test_a_first_launch_is_greeted_and_a_later_one_is_not(launch):
    with launch() as s:
        d = s.driver
        wait(d, lambda d: text(d, "view-title") == "Welcome to Orvane")
        card = text(d, "home-first-launch")
        assert card and "Add bar" in card
    with launch() as s:
        d = s.driver
        wait(d, lambda d: (text(d, "view-title") or "").startswith("Good "))
        assert text(d, "home-first-launch") is None


PANE = "return document.getElementById('nav-pane').dataset.pane;"


def test_ctrl_b_closes_the_pane_and_a_visible_button_brings_it_back(launch):
    with launch() as s:
        d = s.driver
        assert d.execute_script(PANE) == "open"
        assert text(d, "nav-title") == "Orvane - To Do"
        assert shown(d, "nav-pane-button") and shown(d, "nav-settings")
        assert d.find_element("id", "nav-pane-button").get_attribute("title") == "Close Navigation (Ctrl+B)"
        focus(d, "view-title")
        ActionChains(d).key_down(Keys.CONTROL).send_keys("b").key_up(Keys.CONTROL).perform()
        wait(d, lambda d: d.execute_script(PANE) == "closed")
        # Closed, the pane is a rail of icons whose names are tooltips.
        wait(d, lambda d: box(d, "nav-pane")["w"] < 60)
        assert not shown(d, "nav-title")
        assert d.find_element("id", "nav-horizon-upcoming").get_attribute("title") == "Upcoming"
        for button in ("nav-pane-button", "top-pane-button"):
            assert shown(d, button), button
            assert d.find_element("id", button).get_attribute("title") == "Open Navigation (Ctrl+B)"
    with launch() as s:
        d = s.driver
        assert d.execute_script(PANE) == "closed", "the closed pane is kept across a restart"
        click(d, "top-pane-button")
        wait(d, lambda d: d.execute_script(PANE) == "open")
        wait(d, lambda d: box(d, "nav-pane")["w"] > 200)
        assert shown(d, "nav-title")
        assert not d.find_elements("id", "top-pane-button")
    with launch() as s:
        assert s.driver.execute_script(PANE) == "open"


def test_the_view_switch_offers_the_list_and_the_calendar_by_week_and_month(launch):
    with launch() as s:
        d = s.driver
        switch = d.find_element("css selector", ".top-bar .view-switch")
        assert switch.get_attribute("aria-label") == "View"
        buttons = {b.get_attribute("id"): b for b in switch.find_elements("css selector", "button")}
        assert [b.text for b in buttons.values()] == ["List", "Week", "Month"]
        assert buttons["view-switch-list"].get_attribute("aria-pressed") == "true"
        assert all(b.is_enabled() for b in buttons.values())
        click(d, "view-switch-month")
        wait(d, lambda d: d.find_element("id", "view-switch-month").get_attribute("aria-pressed") == "true")
        click(d, "view-switch-list")
        wait(d, lambda d: d.find_elements("css selector", "#main-view .view-head") and not d.find_elements("id", "calendar"))


def test_no_start_header_stays_and_settings_has_no_add_bar(launch):
    with launch() as s:
        d = s.driver
        assert d.execute_script("return document.body.dataset.ready") == "true"
        header = d.execute_script("const r = document.querySelector('.window-header').getBoundingClientRect(); return [r.width, r.height];")
        assert header[0] <= 1 and header[1] <= 1, header
        click(d, "nav-settings")
        wait(d, lambda d: d.execute_script("return !!document.querySelector('#nav-settings[aria-current=page]')"))
        assert not d.find_elements("id", "add-bar-input")
        click(d, "nav-horizon-today")
        wait(d, lambda d: shown(d, "add-bar-input"))


# The badge's text colour and the colour it is drawn on: its own fill
# blended over its ancestors' up to the window.
COLOURS = """
const e = arguments[0];
const parse = (c) => { const m = c.match(/[\\d.]+/g).map(Number); return m.length > 3 ? m : m.concat([1]); };
const layers = [];
for (let n = e; n; n = n.parentElement) layers.push(parse(getComputedStyle(n).backgroundColor));
let under = [255, 255, 255];
for (const [r, g, b, a] of layers.reverse()) under = [r * a + under[0] * (1 - a), g * a + under[1] * (1 - a), b * a + under[2] * (1 - a)];
return {ink: parse(getComputedStyle(e).color).slice(0, 3), under};
"""


def contrast(d, element):
    c = d.execute_script(COLOURS, element)
    return contrast_ratio(c["ink"], c["under"])


def test_the_selected_count_is_readable_and_the_pane_icons_are_one_size(launch):
    with launch() as s:
        d = s.driver
        focus(d, "add-bar-input")
        type_keys(d, "Water the plants", Keys.ENTER)
        wait(d, lambda d: d.find_elements("css selector", "#nav-horizon-today .nav-count"))
        for mode in ("light", "dark"):
            page_action(d, "window.setThemeMode(arguments[0]);", mode)
            wait(d, lambda d: d.execute_script("return document.documentElement.dataset.theme") == mode)
            badge = d.find_element("css selector", "#nav-horizon-today .nav-count")
            assert contrast(d, badge) >= 4.5, (mode, contrast(d, badge))
        sizes = d.execute_script(
            "return Array.from(document.querySelectorAll('#nav-pane .nav-item .icon')).map((e) => {"
            " const r = e.getBoundingClientRect(); return [e.closest('button').id, r.width, r.height]; });")
        assert sizes and all(w == 16 and h == 16 for _, w, h in sizes), sizes


def test_a_group_row_lines_up_with_the_other_rows_and_folds(launch):
    with launch() as s:
        d = s.driver
        made = invoke(d, "save_list", {"name": "Errands", "colorHex": "#2D7FF9", "iconSlug": ""})
        assert made["ok"], made
        assert invoke(d, "create_list_group", {"name": "Home", "listIds": [made["value"]["id"]]})["ok"]
        assert invoke(d, "create_list_group", {"name": "Work", "listIds": []})["ok"]
    with launch() as s:
        d = s.driver
        rows = d.execute_script("""
const out = {};
for (const b of document.querySelectorAll('#nav-pane .nav-item')) {
  const label = b.querySelector('.nav-label').textContent;
  const r = b.getBoundingClientRect();
  const icon = b.querySelector('.icon, .list-dot, .list-emoji').getBoundingClientRect();
  out[label] = {x: r.left, w: r.width, h: r.height, icon: icon.left + icon.width / 2, label: b.querySelector('.nav-label').getBoundingClientRect().left,
                expanded: b.getAttribute('aria-expanded')};
}
return out;""")
        home, today, errands = rows["Home"], rows["Today"], rows["Errands"]
        assert home["x"] == today["x"] and home["w"] == today["w"] and home["h"] == today["h"]
        for name in ("Home", "Work", "Inbox", "Settings"):
            assert (rows[name]["icon"], rows[name]["label"]) == (today["icon"], today["label"]), (name, rows[name], today)
        assert errands["label"] > home["label"], "a list in a group is indented"
        assert home["expanded"] == "true"
        work = d.execute_script(GROUP_ID, "Work")
        assert d.find_element("id", f"nav-group-{work}").text == "No lists"
        click(d, f"nav-group-label-{d.execute_script(GROUP_ID, 'Home')}")
        wait(d, lambda d: not d.find_elements("css selector", "#nav-pane [data-child]"))
    with launch() as s:
        d = s.driver
        home = f"nav-group-label-{d.execute_script(GROUP_ID, 'Home')}"
        assert not d.find_elements("css selector", "#nav-pane [data-child]"), "the folded group stays folded"
        click(d, home)
        wait(d, lambda d: d.find_elements("css selector", "#nav-pane [data-child]"))
        # Folded, a group that holds the open list carries the selection.
        d.find_element("css selector", "#nav-pane [data-child]").click()
        wait(d, lambda d: d.find_elements("css selector", "#nav-pane [data-child][aria-current=page]"))
        click(d, home)
        wait(d, lambda d: "is-selected" in d.find_element("id", home).get_attribute("class"))
        # On the closed rail a group's button opens the pane with the group unfolded.
        click(d, "nav-pane-button")
        wait(d, lambda d: d.execute_script(PANE) == "closed")
        click(d, home)
        wait(d, lambda d: d.execute_script(PANE) == "open" and d.find_elements("css selector", "#nav-pane [data-child]"))
        # The Lists section folds as a whole.
        click(d, "nav-lists-toggle")
        wait(d, lambda d: not d.find_elements("id", "nav-lists"))
        click(d, "nav-lists-toggle")
        wait(d, lambda d: d.find_elements("id", home))


GROUP_ID = """
const row = Array.from(document.querySelectorAll('#nav-pane [data-nav-row=group]')).find((g) => g.querySelector('.nav-label').textContent === arguments[0]);
return row ? row.dataset.groupId : null;
"""

# An emoji drawn in the page's font: a colour glyph has coloured pixels,
# the empty box of a missing glyph has none.
EMOJI = """
const c = document.createElement('canvas');
c.width = c.height = 40;
const g = c.getContext('2d');
g.font = '32px ' + getComputedStyle(document.body).fontFamily;
g.textBaseline = 'top';
g.fillStyle = '#000';
g.fillText(arguments[0], 2, 2);
const px = g.getImageData(0, 0, 40, 40).data;
let coloured = 0;
for (let i = 0; i < px.length; i += 4) {
  const [r, gr, b, a] = [px[i], px[i + 1], px[i + 2], px[i + 3]];
  if (a > 128 && Math.max(r, gr, b) - Math.min(r, gr, b) > 60) coloured++;
}
return coloured;
"""


def test_emoji_are_drawn_in_colour(launch):
    with launch() as s:
        d = s.driver
        for emoji in ("\U0001F3AF", "\U0001F6D2", "\u2705"):
            assert d.execute_script(EMOJI, emoji) > 20, emoji
