# List groups in the real program's sidebar: two lists picked with Ctrl and
# gathered into a group from the right-click menu, the group renamed, then
# ungrouped, and the toast's Undo makes it again with both lists.
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from conftest import invoke, stored, type_keys, wait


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
    d.execute_script(
        "const b = Array.from(document.querySelectorAll('#nav-menu [data-menu-item]')).find((x) => x.textContent.replace(/[\\u2068\\u2069]/g, '') === arguments[0]);"
        "b.click();", label)


def rename_in_dialog(d, name):
    """The dialog's name field takes the focus; the new name replaces the one it offers."""
    element(d, "#nav-group-dialog-name")
    wait(d, lambda d: d.execute_script("return document.activeElement && document.activeElement.id === 'nav-group-dialog-name';"))
    d.execute_script("const e = document.activeElement; e.value = arguments[0]; e.dispatchEvent(new Event('input', {bubbles: true}));", name)
    type_keys(d, Keys.ENTER)
    wait(d, lambda d: not d.find_elements("id", "nav-group-dialog-name"))


def test_two_lists_grouped_renamed_ungrouped_and_undone(launch):
    with launch() as s:
        d = s.driver
        for name in ("Errands", "Chores"):
            assert invoke(d, "save_list", {"name": name, "colorHex": "#2D7FF9", "iconSlug": ""})["ok"]
        d.execute_script("window.OrvanePage.loader.syncFromBackend();")
        ids = {n: list_id(d, n) for n in ("Errands", "Chores")}
        rows = {n: element(d, f"#nav-list-{i}") for n, i in ids.items()}
        ActionChains(d).key_down(Keys.CONTROL).click(rows["Errands"]).click(element(d, f"#nav-list-{ids['Chores']}")) \
            .key_up(Keys.CONTROL).perform()
        wait(d, lambda d: d.execute_script("return document.querySelectorAll('#nav-lists [data-picked]').length;") == 2)
        ActionChains(d).context_click(element(d, f"#nav-list-{ids['Chores']}")).perform()
        menu_item(d, "Create group from 2 lists")
        rename_in_dialog(d, "Home jobs")
        wait(d, lambda d: grouped(d) == {"Home jobs": ["Chores", "Errands"]})

        ActionChains(d).context_click(element(d, ".nav-group-row")).perform()
        menu_item(d, "Rename group")
        rename_in_dialog(d, "House")
        wait(d, lambda d: grouped(d) == {"House": ["Chores", "Errands"]})
        wait(d, lambda d: d.execute_script("return document.querySelector('.nav-group-row .nav-label').textContent;") == "House")

        ActionChains(d).context_click(element(d, ".nav-group-row")).perform()
        menu_item(d, "Ungroup")
        wait(d, lambda d: grouped(d) == {})
        said = wait(d, lambda d: d.execute_script("return document.getElementById('toast-dock').innerText;"))
        assert "Ungrouped House. Its lists are still here." in said.replace("\u2068", "").replace("\u2069", ""), said
        d.execute_script("document.getElementById('toast-action').click();")
        wait(d, lambda d: grouped(d) == {"House": ["Chores", "Errands"]})
