# List groups in the real program's sidebar: two lists picked with Ctrl and
# gathered into a group from the right-click menu, the group renamed, then
# ungrouped, and the toast's Undo makes it again with both lists.
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from conftest import act_on, invoke, page_action, stored, type_keys, wait


def list_id(d, name):
    return next(l["id"] for l in stored(d)["lists"] if l["name"] == name)


def grouped(d):
    """Group name -> the sorted names of its lists, as the database holds them."""
    data = stored(d)
    names = {g["id"]: g["name"] for g in data.get("list_groups", []) if not g.get("is_deleted")}
    out = {n: [] for n in names.values()}
    for l in data["lists"]:
        if l.get("group_id") in names:
            out[names[l["group_id"]]].append(l["name"])
    return {k: sorted(v) for k, v in out.items()}


def element(d, css):
    return wait(d, lambda d: (d.find_elements("css selector", css) or [None])[0])


def menu_item(d, label):
    wait(d, lambda d: d.execute_script("return !!document.getElementById('nav-menu');"))
    page_action(d, 
        "const b = Array.from(document.querySelectorAll('#nav-menu [data-menu-item]')).find((x) => x.textContent.replace(/[\\u2068\\u2069]/g, '') === arguments[0]);"
        "b.click();", label)


def rename_in_dialog(d, name):
    """The dialog's name field takes the focus; the new name replaces the one it offers."""
    element(d, "#nav-group-dialog-name")
    wait(d, lambda d: d.execute_script("return document.activeElement && document.activeElement.id === 'nav-group-dialog-name';"))
    page_action(d, "const e = document.activeElement; e.value = arguments[0]; e.dispatchEvent(new Event('input', {bubbles: true}));", name)
    type_keys(d, Keys.ENTER)
    wait(d, lambda d: not d.find_elements("id", "nav-group-dialog-name"))


def test_two_lists_grouped_renamed_ungrouped_and_undone(launch):
    with launch() as s:
        d = s.driver
        for name in ("Errands", "Chores"):
            assert invoke(d, "save_list", {"name": name, "colorHex": "#2D7FF9", "iconSlug": ""})["ok"]
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        ids = {n: list_id(d, n) for n in ("Errands", "Chores")}
        rows = {n: element(d, f"#nav-list-{i}") for n, i in ids.items()}
        ActionChains(d).key_down(Keys.CONTROL).click(rows["Errands"]).click(element(d, f"#nav-list-{ids['Chores']}")) \
            .key_up(Keys.CONTROL).perform()
        wait(d, lambda d: d.execute_script("return document.querySelectorAll('#nav-lists [data-picked]').length;") == 2)
        act_on(d, f"#nav-list-{ids['Chores']}", lambda e: ActionChains(d).context_click(e).perform())
        menu_item(d, "Create group from 2 lists")
        rename_in_dialog(d, "Home jobs")
        wait(d, lambda d: grouped(d) == {"Home jobs": ["Chores", "Errands"]})

        act_on(d, ".nav-group-row", lambda e: ActionChains(d).context_click(e).perform())
        menu_item(d, "Rename group")
        rename_in_dialog(d, "House")
        wait(d, lambda d: grouped(d) == {"House": ["Chores", "Errands"]})
        wait(d, lambda d: d.execute_script("return document.querySelector('.nav-group-row .nav-label').textContent;") == "House")

        act_on(d, ".nav-group-row", lambda e: ActionChains(d).context_click(e).perform())
        menu_item(d, "Ungroup")
        wait(d, lambda d: grouped(d) == {})
        said = wait(d, lambda d: d.execute_script("return document.getElementById('toast-dock').innerText;"))
        assert "Ungrouped House. Its lists are still here." in said.replace("\u2068", "").replace("\u2069", ""), said
        page_action(d, "document.getElementById('toast-action').click();")
        wait(d, lambda d: grouped(d) == {"House": ["Chores", "Errands"]})


def group_row(d, name):
    return wait(d, lambda d: d.execute_script(
        "return Array.from(document.querySelectorAll('.nav-group-row')).find((b) => b.querySelector('.nav-label').textContent === arguments[0]) || null;", name))


def drag_row(d, source, target):
    """Presses on one sidebar row, moves past the 4 px start and lets go over another."""
    ActionChains(d, duration=50).click_and_hold(source).move_by_offset(0, 10).move_to_element(target).release().perform()


def test_lists_dragged_onto_a_group_and_out_of_it(launch):
    with launch() as s:
        d = s.driver
        for name in ("Post", "Laundry", "Garden"):
            assert invoke(d, "save_list", {"name": name, "colorHex": "#2D7FF9", "iconSlug": ""})["ok"]
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        ids = {n: list_id(d, n) for n in ("Post", "Laundry", "Garden")}
        assert invoke(d, "create_list_group", {"name": "Town", "listIds": [ids["Post"]]})["ok"]
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        group_row(d, "Town")

        drag_row(d, element(d, f"#nav-list-{ids['Laundry']}"), group_row(d, "Town"))
        wait(d, lambda d: grouped(d).get("Town") == ["Laundry", "Post"])
        assert not d.find_elements("id", "nav-drag-ghost")
        # The drop opened no list: the view stays where it was.
        assert d.execute_script("return window.OrvanePage.state.currentList;") in (None, "")

        # Two picked lists travel together; the Lists header takes them out of every group.
        ActionChains(d).key_down(Keys.CONTROL).click(element(d, f"#nav-list-{ids['Laundry']}")) \
            .click(element(d, f"#nav-list-{ids['Post']}")).key_up(Keys.CONTROL).perform()
        wait(d, lambda d: d.execute_script("return document.querySelectorAll('#nav-lists [data-picked]').length;") == 2)
        drag_row(d, element(d, f"#nav-list-{ids['Post']}"), element(d, "#nav-lists-toggle"))
        wait(d, lambda d: grouped(d).get("Town") == [])

        # Escape cancels a drag that has started; nothing moves.
        ActionChains(d, duration=50).click_and_hold(element(d, f"#nav-list-{ids['Garden']}")).move_by_offset(0, 10) \
            .move_to_element(group_row(d, "Town")).perform()
        wait(d, lambda d: d.find_elements("id", "nav-drag-ghost"))
        ActionChains(d).send_keys(Keys.ESCAPE).release().perform()
        wait(d, lambda d: not d.find_elements("id", "nav-drag-ghost"))
        assert grouped(d).get("Town") == []
