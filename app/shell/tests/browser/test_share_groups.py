# A list group shared between two accounts through the page, in two real
# programs on their own data folders against a running orvane-server: the
# owner opens the group's dialog from the sidebar, reads who sees the group
# and what its share reaches, and shares it by link for viewing; the member
# joins, cannot lock the owner's task and copies it to their own Inbox; the
# owner makes a task of the shared list private, told once how that works;
# the member leaves the group from its dialog.
import contextlib
import os
import shutil
import sys
import tempfile

import pytest

from conftest import (choose, driven_program, invoke, page_action, private_bus, program_env, reach_today, row,
                      server_env, stored, wait)

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import test_account_sync as acct  # noqa: E402
import test_share_lists as lists  # noqa: E402

INBOX = "00000000-0000-4000-8000-000000000001"
TOAST = "const t = window.OrvanePage.state.toast; return t ? t.message : '';"
MENU = """
if (document.getElementById('nav-group-dialog-name')) return true;
if (window.OrvanePage.state.activeTab !== 'tasks') window.closeSettings();
const row = document.getElementById('nav-group-label-' + arguments[0]);
if (!row) return false;
const r = row.getBoundingClientRect();
row.dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, cancelable: true, clientX: r.left + 8, clientY: r.bottom}));
const item = document.querySelector('#nav-menu [data-menu-item="rename"]');
if (!item) return false;
item.click();
return !!document.getElementById('nav-group-dialog-name');
"""


def group_dialog(d, group_id):
    """The group's dialog, opened as the user does: right-click its row, Rename group."""
    wait(d, lambda d: d.execute_script(MENU, group_id), 30)


def words(d, element_id):
    """An element's text without the marks that set names apart from the sentence around them."""
    return acct.d_text(d, element_id).replace("\u2068", "").replace("\u2069", "")


def shown(d, element_id):
    return bool(d.execute_script("return !!document.getElementById(arguments[0]);", element_id))


@pytest.fixture(scope="module")
def world():
    assert os.access(acct.SERVER, os.X_OK), acct.SERVER
    home = tempfile.mkdtemp(prefix="orvane-share-group-")
    try:
        with acct.Server(acct.SERVER, acct.ROOT) as srv, private_bus() as bus1, private_bus() as bus2:
            backend = {**server_env(srv), "ORVANE_SYNC": "1"}
            envs = []
            for name, bus in (("owner", bus1), ("member", bus2)):
                env = dict(program_env(os.path.join(home, name), os.path.join(home, name + "-config"), bus), **backend)
                env["HOME"] = home
                os.makedirs(env["ORVANE_DATA_DIR"])
                envs.append(env)
            yield srv, envs[0], envs[1]
    finally:
        shutil.rmtree(home, ignore_errors=True)


def test_a_group_shared_for_viewing_is_copied_from_kept_private_in_and_left(world):
    srv, owner_env, member_env = world
    with contextlib.ExitStack() as stack:
        one = stack.enter_context(driven_program(owner_env)).driver
        reach_today(one)
        lists.sign_up(one, srv, "Ada Lovelace", lists.OWNER)
        camp = invoke(one, "save_list", {"name": "Camp"})["value"]["id"]
        lists.save(one, {"id": None, "title": "Tent", "list_id": camp, "description": "the blue one"})
        lists.save(one, {"id": None, "title": "Stove", "list_id": camp})
        made = invoke(one, "create_list_group", {"name": "Travel", "listIds": [camp]})
        assert made["ok"], made
        travel = made["value"]["id"]
        page_action(one, "window.OrvanePage.loader.syncFromBackend();")
        wait(one, lambda d: d.execute_script("return window.OrvanePage.state.listGroups.some((g) => g.id === arguments[0]);", travel), 60)

        # The group's dialog says only the owner sees it and that its share takes all its lists.
        group_dialog(one, travel)
        wait(one, lambda d: shown(d, "share-open-sheet"), 30)
        assert words(one, "share-only-you") == "Only you can see this group."
        assert words(one, "share-scope") == "The people you share this group with get all its lists."
        acct.press(one, "share-open-sheet")
        wait(one, lambda d: "Share Travel" in words(d, "share-sheet-title"))
        choose(one, "share-role", "viewer")
        acct.press(one, "share-copy-link")
        url = wait(one, lambda d: d.execute_script("const s = window.OrvanePage.state.shareSheet; return s && s.link;"), 90)
        assert lists.LINK.search(url), url
        acct.press(one, "share-sheet-close")
        wait(one, lambda d: shown(d, "share-manage"), 60)
        acct.press(one, "list-dialog-save")

        two = stack.enter_context(driven_program(member_env)).driver
        reach_today(two)
        lists.sign_up(two, srv, "Grace Hopper", lists.MEMBER)
        lists.join_by_link(two, url)

        def viewer_of_camp(d):
            got = invoke(d, "share_states")
            return got["ok"] and any(s["kind"] == "list" and s["local_id"] == camp and s["role"] == "viewer" for s in got["value"])
        assert lists.until(two, [one, two], lambda d: "Tent" in lists.titles(d) and viewer_of_camp(d)), lists.titles(two)

        # The member's pane for the owner's task: no lock, no Private toggle, and Copy to my lists.
        page_action(two, "window.OrvanePage.loader.syncFromBackend();")
        wait(two, lambda d: d.execute_script("return window.OrvanePage.state.lists.some((l) => l.name === 'Camp');"), 60)
        page_action(two, "window.selectList('Camp');")
        wait(two, lambda d: row(d, "Tent"), 60)
        row(two, "Tent", "open")
        wait(two, lambda d: shown(d, "share-copy-to-mine"), 60)
        assert not shown(two, "task-lock-button") and not shown(two, "task-private-button")
        acct.press(two, "share-copy-to-mine")
        wait(two, lambda d: d.execute_script(TOAST) == "Copied to your Inbox.", 30)
        copies = [t for t in stored(two)["tasks"] if t["title"] == "Tent" and t["list_id"] == INBOX]
        assert len(copies) == 1 and copies[0]["description"] == "the blue one", stored(two)["tasks"]

        # The owner's pane: the Private toggle, and the note on private tasks the first time only.
        page_action(one, "window.selectList('Camp');")
        wait(one, lambda d: row(d, "Tent"), 60)
        wait(one, lambda d: d.execute_script(
            "return (window.OrvanePage.state.shares || []).some((s) => s.kind === 'list' && s.local_id === arguments[0]);", camp), 60)
        row(one, "Tent", "open")
        wait(one, lambda d: shown(d, "task-private-button") and shown(d, "share-private-note"), 30)
        assert words(one, "task-private-button") == "Make private"
        acct.press(one, "task-private-button")
        wait(one, lambda d: words(d, "task-private-button") == "Share with the list")
        wait(one, lambda d: (lambda t: t and t.get("is_private"))(next((t for t in stored(d)["tasks"] if t["title"] == "Tent"), None)), 30)
        row(one, "Stove", "open")
        wait(one, lambda d: shown(d, "task-private-button"), 30)
        assert not shown(one, "share-private-note"), "the note shows once"

        # The member leaves the group from its dialog, after saying so.
        wait(two, lambda d: d.execute_script("return window.OrvanePage.state.listGroups.some((g) => g.id === arguments[0]);", travel), 60)
        page_action(two, "window.selectTask(null);")
        # The group someone else shares sits under "Shared with me", not among the member's own lists.
        wait(two, lambda d: d.execute_script(
            "const r = document.getElementById('nav-group-label-' + arguments[0]); return r && r.closest('ul.nav-lists').id;",
            travel) == "nav-shared", 60)
        group_dialog(two, travel)
        wait(two, lambda d: "Shared by Ada. You can view." in words(d, "share-summary"), 60)
        acct.press(two, "share-manage")
        wait(two, lambda d: words(d, "share-leave") == "Leave group", 60)
        acct.press(two, "share-leave")
        wait(two, lambda d: "Leave Travel?" in words(d, "share-confirm-text"))
        acct.press(two, "share-confirm-action")
        wait(two, lambda d: d.execute_script(TOAST) == "You left the group.", 90)
        # A share pass that was already running when the member left may take a list of the group up
        # once more; the next one drops it, and nothing of the group stays live.
        live = lambda d: [s for s in invoke(d, "share_states")["value"] if s["status"] in ("active", "pending_key")]
        if live(two):
            wait(two, lambda d: not live(d), 60)
        left = live(two)
        assert not left, left
