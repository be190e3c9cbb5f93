# A list shared between two accounts through the page, in two real programs
# on their own data folders against a running orvane-server: each person
# signs up on the page; the owner shares a list from Edit list by copying an
# invite link; the other pastes it under "I have an invite" and joins; the
# owner's task reaches the member and the member's edit comes back, without
# a reload; the owner's page tells once that the member joined; the owner
# sees the member in the Sharing dialog and removes them.
# On another shared list, each sees the other typing: "editing" while a
# task's title is typed in its pane, "adding" while the Add bar is.
import contextlib
import os
import re
import shutil
import sys
import tempfile

import pytest

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.keys import Keys

from conftest import (choose, click, driven_program, focus, invoke, page_action, private_bus, program_env,
                      reach_today, row, server_env, stored, type_keys, value, wait)

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import test_account_sync as acct  # noqa: E402

OWNER, MEMBER, PASSWORD = "ada@example.org", "grace@example.org", "a long password 7"
LINK = re.compile(r"/join/[0-9a-f-]{36}#[A-Za-z0-9_-]{22}$")


def sign_up(d, srv, name, email):
    """Create account from Settings › Account, with the mailed code, then sync on."""
    page_action(d, "window.openSettings();")
    acct.press(d, "settings-account-open")
    acct.press(d, "account-panel-sign-in")
    wait(d, lambda d: d.execute_script(acct.STEP) == "signUp")
    acct.fill(d, "account-f-fullName", name)
    acct.fill(d, "account-f-email", email)
    acct.fill(d, "account-f-newPassword", PASSWORD)
    click(d, "account-f-agree")
    acct.press(d, "account-main")
    wait(d, lambda d: d.execute_script(acct.STEP) == "code", 60)
    acct.fill(d, "account-f-code", srv.take_code(email))
    acct.press(d, "account-main")
    wait(d, lambda d: d.execute_script(acct.STEP) is None, 60)
    # Signed in, the page takes the account's first name: the one shares and invites carry.
    wait(d, lambda d: d.execute_script("return window.OrvanePage.state.settings.user_display_name;") == name.split()[0], 60)
    acct.switch_sync(d, True)
    assert acct.sync_now(d)["state"] == "syncing"


# The pane's section that holds a list's row, and whether the row carries the people mark.
IN_SECTION = """
const r = document.getElementById('nav-list-' + arguments[0]);
return r ? [r.closest('ul.nav-lists').id, !!r.querySelector('.nav-people')] : null;
"""


NOTICES = "return [...document.querySelectorAll('.share-notice > span')].map((n) => n.textContent);"


def titles(d):
    return {t["title"]: t for t in stored(d)["tasks"]}


def save(d, payload):
    answer = invoke(d, "save_task", {"payload": dict({"horizon": "today", "description": "", "tag_names": [], "is_pinned": False,
                                                      "is_urgent_alarm": False}, **payload)})
    assert answer["ok"], answer
    return answer["value"]


def until(d, others, check, rounds=12):
    """One sync turn on every computer in turn until the check holds on `d`."""
    for _ in range(rounds):
        for x in others:
            turn = invoke(x, "sync_now")
            assert turn["ok"], turn
        if check(d):
            return True
    return check(d)


@pytest.fixture(scope="module")
def world():
    assert os.access(acct.SERVER, os.X_OK), acct.SERVER
    home = tempfile.mkdtemp(prefix="orvane-share-")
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


def test_a_list_shared_by_link_is_joined_and_edited_across(world):
    srv, owner_env, member_env = world
    with contextlib.ExitStack() as stack:
        one = stack.enter_context(driven_program(owner_env)).driver
        reach_today(one)
        sign_up(one, srv, "Ada Lovelace", OWNER)
        made = invoke(one, "save_list", {"name": "Groceries"})
        assert made["ok"], made
        list_id = made["value"]["id"]
        page_action(one, "window.OrvanePage.loader.syncFromBackend();")
        wait(one, lambda d: d.execute_script("return window.OrvanePage.state.lists.some((l) => l.backendId === arguments[0]);", list_id), 60)

        two = stack.enter_context(driven_program(member_env)).driver
        reach_today(two)
        sign_up(two, srv, "Grace Hopper", MEMBER)

        # The owner: Edit list, Share…, a bad address refused on the sheet, then Copy invite link.
        page_action(one, "window.selectList('Groceries');")
        acct.press(one, "list-edit")
        wait(one, lambda d: d.execute_script("return !!document.getElementById('share-open-sheet');"), 30)
        acct.press(one, "share-open-sheet")
        acct.fill(one, "share-email-input", "grace@example")
        acct.press(one, "share-send")
        wait(one, lambda d: "full email address" in acct.d_text(d, "share-sheet-note"))
        acct.press(one, "share-copy-link")
        url = wait(one, lambda d: d.execute_script("const s = window.OrvanePage.state.shareSheet; return s && s.link;"), 90)
        assert LINK.search(url), url
        acct.press(one, "share-sheet-close")

        # The member pastes it under "I have an invite" and joins.
        acct.open_sync(two)
        acct.press(two, "share-have-invite")
        acct.fill(two, "join-paste", "Here it is: " + url + " (see you)")
        acct.press(two, "join-continue")
        wait(two, lambda d: acct.enabled(d, "join-accept"), 90)
        acct.press(two, "join-accept")
        wait(two, lambda d: d.execute_script("return window.OrvanePage.state.join === null;"), 90)
        assert "joined" in two.execute_script("const t = window.OrvanePage.state.toast; return t ? t.message : '';")

        # Tasks the list had before the share are not sent along yet: the task comes after the join,
        # and the list's new name brings the list itself over.
        assert invoke(one, "save_list", {"id": list_id, "name": "Groceries to share"})["ok"]
        save(one, {"id": None, "title": "Oat milk", "list_id": list_id})
        page_action(two, "window.__notReloaded = true;")
        assert until(two, [one, two], lambda d: "Oat milk" in titles(d)), titles(two)
        page_action(two, "window.selectList('Groceries to share');")
        wait(two, lambda d: acct.row(d, "Oat milk"), 60)
        # The member's list carries the share's line (the program still calls the share's key pending
        # after the tasks came, so the line may be the waiting one).
        wait(two, lambda d: acct.d_text(d, "share-banner"), 60)
        # In the member's pane the list sits under "Shared with me", marked as shared, not among their own lists.
        wait(two, lambda d: d.execute_script(IN_SECTION, list_id) == ["nav-shared", True], 60)
        assert acct.d_text(two, "nav-shared-toggle") == "Shared with me"

        # The member's computer holds the roster that names them before their edit goes back.
        def members(d):
            got = invoke(d, "share_members", {"kind": "list", "localId": list_id})
            return got["value"]["members"] if got["ok"] and got["value"] else []
        assert until(two, [one, two], lambda d: len(members(d)) == 2), members(two)
        oat = titles(two)["Oat milk"]
        assert oat["list_id"] == list_id, oat
        save(two, {"id": oat["id"], "title": "Oat milk, 2 l", "list_id": list_id})
        assert until(one, [two, one], lambda d: "Oat milk, 2 l" in titles(d)), titles(one)
        page_action(one, "window.__notReloaded = true; window.selectList('Groceries to share');")
        wait(one, lambda d: acct.row(d, "Oat milk, 2 l"), 60)
        # The owner's list stays among their own, with the people mark.
        wait(one, lambda d: d.execute_script(IN_SECTION, list_id) == ["nav-lists", True], 60)
        # The owner's page tells, once, that the member joined.
        said = [re.sub("[\u2068\u2069]", "", n) for n in wait(one, lambda d: d.execute_script(NOTICES), 60)]
        assert len(said) == 1 and re.fullmatch(r"Grace( Hopper)? joined Groceries( to share)?\.", said[0]), said
        assert two.execute_script("return window.__notReloaded === true;")

        # The owner's Sharing dialog lists both people, the member by the name they signed up with.
        page_action(one, "window.OrvanePage.loader.syncFromBackend();")
        wait(one, lambda d: d.execute_script("return window.OrvanePage.state.lists.some((l) => l.name === 'Groceries to share');"), 60)
        page_action(one, "window.selectList('Groceries to share');")
        acct.press(one, "list-edit")
        acct.press(one, "share-manage")
        wait(one, lambda d: d.execute_script("return !!document.getElementById('share-people');"), 60)
        people = acct.d_text(one, "share-people")
        assert "(you)" in people and people.count("Can") >= 1, people
        assert one.execute_script("return window.__notReloaded === true;")

        # The owner removes the member; the people are read again without them.
        at = one.execute_script("return window.OrvanePage.state.shareDialog.members.findIndex((m) => !m.me);")
        # Check security code and Remove wait behind the person's ⋮ menu, which opens on its button.
        menu = f"share-person-menu-{at}"
        assert one.execute_script("const m = document.getElementById(arguments[0]); return Array.from(m.querySelectorAll('[role=menuitem]')).map((b) => b.id);",
                                  menu) == [f"share-verify-{at}", f"share-remove-{at}"]
        one.find_element("id", f"share-person-more-{at}").click()
        wait(one, lambda d: d.execute_script("return document.getElementById(arguments[0]).matches(':popover-open');", menu))
        acct.press(one, f"share-remove-{at}")
        wait(one, lambda d: d.execute_script("return document.querySelectorAll('#share-people .share-person').length === 1"
                                             " && !window.OrvanePage.state.shareDialog.steps.length;"), 90)
        assert invoke(one, "share_members", {"kind": "list", "localId": list_id})["value"]["members"][0]["me"]
        assert not acct.d_text(one, "share-dialog-note"), acct.d_text(one, "share-dialog-note")


def test_an_invite_kept_before_signing_up_opens_once_signed_in(world):
    srv, owner_env, _ = world
    home = os.path.dirname(owner_env["ORVANE_DATA_DIR"])
    with contextlib.ExitStack() as stack:
        # The owner, still signed in from before, shares another list by link.
        one = stack.enter_context(driven_program(owner_env)).driver
        reach_today(one)
        made = invoke(one, "save_list", {"name": "Book club"})
        assert made["ok"], made
        page_action(one, "window.OrvanePage.loader.syncFromBackend();")
        wait(one, lambda d: d.execute_script("return window.OrvanePage.state.lists.some((l) => l.name === 'Book club');"), 60)
        page_action(one, "window.selectList('Book club');")
        acct.press(one, "list-edit")
        acct.press(one, "share-open-sheet")
        acct.press(one, "share-copy-link")
        url = wait(one, lambda d: d.execute_script("const s = window.OrvanePage.state.shareSheet; return s && s.link;"), 90)

        # A third person keeps the invite on the account screen, then creates the account.
        bus = stack.enter_context(private_bus())
        env = dict(program_env(os.path.join(home, "third"), os.path.join(home, "third-config"), bus),
                   **{k: owner_env[k] for k in ("ORVANE_BACKEND_URL", "ORVANE_BACKEND_ANON_KEY", "ORVANE_BACKEND_CA", "ORVANE_SYNC", "HOME")})
        os.makedirs(env["ORVANE_DATA_DIR"])
        three = stack.enter_context(driven_program(env)).driver
        reach_today(three)
        page_action(three, "window.OrvaneAccount.openSignIn();")
        wait(three, lambda d: d.execute_script(acct.STEP) == "signUp")
        acct.press(three, "account-go-invite")
        wait(three, lambda d: d.execute_script(acct.STEP) == "invite")
        acct.fill(three, "account-f-inviteLink", url)
        acct.press(three, "account-main")
        wait(three, lambda d: d.execute_script(acct.STEP) == "signUp", 60)
        assert "Invite kept" in acct.d_text(three, "account-info")
        acct.fill(three, "account-f-fullName", "Alan Turing")
        acct.fill(three, "account-f-email", "alan@example.org")
        acct.fill(three, "account-f-newPassword", PASSWORD)
        click(three, "account-f-agree")
        acct.press(three, "account-main")
        wait(three, lambda d: d.execute_script(acct.STEP) == "code", 60)
        acct.fill(three, "account-f-code", srv.take_code("alan@example.org"))
        acct.press(three, "account-main")

        # Signed in, the kept invite opens its join screen by itself.
        wait(three, lambda d: acct.enabled(d, "join-accept"), 90)
        acct.press(three, "join-accept")
        try:
            wait(three, lambda d: d.execute_script("return window.OrvanePage.state.join === null;"), 180)
        except TimeoutException:
            raise AssertionError("the join screen stayed: " + str(three.execute_script(
                "const j = window.OrvanePage.state.join; return j && {busy: j.busy, error: j.error, "
                "code: j.errorCode, loading: j.loading};"))) from None
        shares = invoke(three, "share_states")["value"]
        assert [(x["kind"], x["role"]) for x in shares] == [("list", "collaborator")], shares
        # The page lets the kept invite go once the join has answered.
        wait(three, lambda d: invoke(d, "share_pending_get")["value"] is None, 30)


def invite_link(d, list_name):
    """Edit list, Share…, Copy invite link: the link the owner sends."""
    page_action(d, "window.selectList(arguments[0]);", list_name)
    acct.press(d, "list-edit")
    acct.press(d, "share-open-sheet")
    acct.press(d, "share-copy-link")
    url = wait(d, lambda d: d.execute_script("const s = window.OrvanePage.state.shareSheet; return s && s.link;"), 90)
    acct.press(d, "share-sheet-close")
    return url


def join_by_link(d, url):
    acct.open_sync(d)
    acct.press(d, "share-have-invite")
    acct.fill(d, "join-paste", url)
    acct.press(d, "join-continue")
    wait(d, lambda d: acct.enabled(d, "join-accept"), 90)
    acct.press(d, "join-accept")
    wait(d, lambda d: d.execute_script("return window.OrvanePage.state.join === null;"), 90)


LIVE = "const e = document.getElementById('live-status'); return e ? e.textContent.replace(/[\\u2068\\u2069]/g, '') : '';"
TYPE = """
const e = document.getElementById(arguments[0]);
if (!e) return false;
e.value += "x";
e.dispatchEvent(new Event('input', {bubbles: true}));
return true;
"""


def seen_while_typing(typist, field, watcher, words, rounds=20):
    """The typist keeps typing into `field` until the watcher's page shows `words`."""
    for _ in range(rounds):
        # The window behind the other has no keyboard: the letter goes in as typing does, by an input event.
        wait(typist, lambda d: d.execute_script(TYPE, field))
        try:
            # The page sends at most every 3 s: a little past that, the next key goes out.
            return wait(watcher, lambda d: words in d.execute_script(LIVE) and d.execute_script(LIVE), 5)
        except TimeoutException:
            continue
    return watcher.execute_script(LIVE)


def named(d, list_id, me):
    """The other person (or this one) as the roster on `d` names them; "Someone" when it has no name."""
    members = invoke(d, "share_members", {"kind": "list", "localId": list_id})["value"]["members"]
    [who] = [m for m in members if m["me"] == me]
    return (who["display_name"] or "").strip() or "Someone"


def owner_and_member_with(stack, world, name):
    """The owner's and the member's programs started, and a list of the owner's that its page shows."""
    srv, owner_env, member_env = world
    one = stack.enter_context(driven_program(owner_env)).driver
    two = stack.enter_context(driven_program(member_env)).driver
    reach_today(one)
    reach_today(two)
    made = invoke(one, "save_list", {"name": name})
    assert made["ok"], made
    page_action(one, "window.OrvanePage.loader.syncFromBackend();")
    wait(one, lambda d: d.execute_script("return window.OrvanePage.state.lists.some((l) => l.name === arguments[0]);", name), 60)
    return one, two, made["value"]["id"]


def test_the_other_person_typing_in_a_shared_list_is_shown_on_it(world):
    with contextlib.ExitStack() as stack:
        one, two, list_id = owner_and_member_with(stack, world, "Trip")
        join_by_link(two, invite_link(one, "Trip"))

        # The list's new name brings it over; the task is the one the owner will type in.
        assert invoke(one, "save_list", {"id": list_id, "name": "Summer trip"})["ok"]
        save(one, {"id": None, "title": "Tickets", "list_id": list_id})
        assert until(two, [one, two], lambda d: "Tickets" in titles(d)), titles(two)

        def active(d):
            got = invoke(d, "share_states")
            return got["ok"] and any(s["local_id"] == list_id and s["status"] == "active" for s in got["value"])
        assert until(two, [one, two], active), invoke(two, "share_states")
        for d in (one, two):
            page_action(d, "window.OrvanePage.loader.syncFromBackend();")
            wait(d, lambda d: d.execute_script("return window.OrvanePage.state.lists.some((l) => l.name === 'Summer trip');"), 60)
            page_action(d, "window.selectList('Summer trip');")
            wait(d, lambda d: row(d, "Tickets"), 60)
        assert not two.execute_script(LIVE), "nobody types yet"

        # The owner types the task's title in its pane: the member's list says who is editing.
        row(one, "Tickets", "open")
        line = seen_while_typing(one, "task-title-input", two, "is editing a task")
        assert line == "Ada is editing a task…" and named(two, list_id, False) == "Ada", line
        # Left alone, the line goes by itself.
        wait(two, lambda d: not d.execute_script(LIVE), 30)

        # The member types in the Add bar: the owner's list says who is adding.
        line = seen_while_typing(two, "add-bar-input", one, "is adding a task")
        assert line == "Grace is adding a task…" and named(one, list_id, False) == "Grace", line


TOAST = "const t = window.OrvanePage.state.toast; return t ? t.message.replace(/[\\u2068\\u2069]/g, '') : '';"
READ_ONLY = {"en": "You can view this list. Only people who can edit add tasks.",
             "de": "Du kannst diese Liste ansehen. Nur wer bearbeiten darf, fügt Aufgaben hinzu."}


def test_a_viewer_adding_to_a_shared_list_is_told_in_their_language_that_they_can_only_read_it(world):
    with contextlib.ExitStack() as stack:
        one, two, list_id = owner_and_member_with(stack, world, "Recipes")
        # The owner invites by link, as someone who can view.
        page_action(one, "window.selectList('Recipes');")
        acct.press(one, "list-edit")
        acct.press(one, "share-open-sheet")
        choose(one, "share-role", "viewer")
        acct.press(one, "share-copy-link")
        url = wait(one, lambda d: d.execute_script("const s = window.OrvanePage.state.shareSheet; return s && s.link;"), 90)
        acct.press(one, "share-sheet-close")
        join_by_link(two, url)

        assert invoke(one, "save_list", {"id": list_id, "name": "Family recipes"})["ok"]
        save(one, {"id": None, "title": "Lasagne", "list_id": list_id})
        assert until(two, [one, two], lambda d: "Lasagne" in titles(d)), titles(two)

        def viewing(d):
            got = invoke(d, "share_states")
            return got["ok"] and any(s["local_id"] == list_id and s["role"] == "viewer" for s in got["value"])
        assert until(two, [one, two], viewing), invoke(two, "share_states")
        page_action(two, "window.OrvanePage.loader.syncFromBackend();")
        wait(two, lambda d: d.execute_script("return window.OrvanePage.state.lists.some((l) => l.name === 'Family recipes');"), 60)
        page_action(two, "window.selectList('Family recipes');")
        wait(two, lambda d: row(d, "Lasagne"), 60)
        wait(two, lambda d: d.execute_script("return (window.OrvanePage.state.shares || []).some((s) => s.role === 'viewer');"), 60)

        # The viewer types a task and presses Enter: the toast says why nothing was added.
        try:
            for lang, title in (("en", "Eggs"), ("de", "Eier")):
                two.execute_async_script("const [tag, done] = arguments; I18n.setLocale({ui_locale: tag}).then(() => done());", lang)
                page_action(two, "window.OrvanePage.change((s) => { s.toast = null; });")
                focus(two, "add-bar-input")
                type_keys(two, title, Keys.ENTER)
                wait(two, lambda d: d.execute_script(TOAST) == READ_ONLY[lang], 10)
        finally:
            two.execute_async_script("const done = arguments[0]; I18n.setLocale({ui_locale: 'en'}).then(() => done());")
        assert not {"Eggs", "Eier"} & set(titles(two)), titles(two)


PASSCODE = "482916"
NOTICE_REMOVE = """
const n = [...document.querySelectorAll('.share-notice')].find((e) => e.textContent.includes(arguments[0]));
const b = n && n.querySelector('[id^=share-notice-remove-]');
return b ? b.id : null;
"""


def test_with_a_passcode_set_the_owner_changes_a_role_and_removes_people_from_the_dialog_and_the_notice(world):
    with contextlib.ExitStack() as stack:
        one, two, garden = owner_and_member_with(stack, world, "Garden")
        made = invoke(one, "save_list", {"name": "Shed"})
        assert made["ok"], made
        shed = made["value"]["id"]
        # A passcode kept, the app lock left off: the Sharing dialog asks for neither.
        assert invoke(one, "set_passcode", {"passcode": PASSCODE})["ok"]
        lock = invoke(one, "app_lock_status")["value"]
        assert lock["passcode_set"] and lock["mode"] == "off", lock
        page_action(one, "window.OrvanePage.loader.syncFromBackend();")
        wait(one, lambda d: d.execute_script("return window.OrvanePage.state.lists.some((l) => l.name === 'Shed');"), 60)
        join_by_link(two, invite_link(one, "Garden"))
        join_by_link(two, invite_link(one, "Shed"))

        def other(list_id):
            """The member as the owner's roster of the list holds them, once it does."""
            got = invoke(one, "share_members", {"kind": "list", "localId": list_id})
            members = got["value"]["members"] if got["ok"] and got["value"] else []
            return next((m for m in members if not m["me"]), None)
        for list_id in (garden, shed):
            assert until(one, [two, one], lambda d: other(list_id)), list_id

        # The dialog: the member becomes someone who can view, then ⋮ › Remove.
        page_action(one, "window.selectList('Garden');")
        acct.press(one, "list-edit")
        acct.press(one, "share-manage")
        wait(one, lambda d: d.execute_script("return document.querySelectorAll('#share-people .share-person').length === 2;"), 60)
        at = one.execute_script("return window.OrvanePage.state.shareDialog.members.findIndex((m) => !m.me);")
        assert value(one, f"share-role-{at}") == "collaborator"
        choose(one, f"share-role-{at}", "viewer")
        wait(one, lambda d: d.execute_script("return !window.OrvanePage.state.shareDialog.steps.length;"), 90)
        assert not acct.d_text(one, "share-dialog-note"), acct.d_text(one, "share-dialog-note")
        assert until(one, [one], lambda d: other(garden)["role"] == "viewer"), other(garden)
        # Opened again, the dialog shows the role the server now holds.
        acct.press(one, "share-dialog-close")
        acct.press(one, "list-edit")
        acct.press(one, "share-manage")
        wait(one, lambda d: d.execute_script("return document.querySelectorAll('#share-people .share-person').length === 2;"), 60)
        at = one.execute_script("return window.OrvanePage.state.shareDialog.members.findIndex((m) => !m.me);")
        assert value(one, f"share-role-{at}") == "viewer"
        one.find_element("id", f"share-person-more-{at}").click()
        acct.press(one, f"share-remove-{at}")
        wait(one, lambda d: d.execute_script("return document.querySelectorAll('#share-people .share-person').length === 1"
                                             " && !window.OrvanePage.state.shareDialog.steps.length;"), 90)
        assert not acct.d_text(one, "share-dialog-note"), acct.d_text(one, "share-dialog-note")
        assert until(one, [one], lambda d: other(garden) is None), other(garden)
        acct.press(one, "share-dialog-close")

        # The notice that the member joined the other list: its Remove.
        page_action(one, "window.selectList('Shed');")
        button = wait(one, lambda d: d.execute_script(NOTICE_REMOVE, "Shed"), 60)
        acct.press(one, button)
        wait(one, lambda d: not d.execute_script(NOTICE_REMOVE, "Shed"), 60)
        assert until(one, [one], lambda d: other(shed) is None), other(shed)
