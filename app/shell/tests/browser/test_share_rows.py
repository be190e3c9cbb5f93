# A list shared between two accounts, each in a real program on its own data
# folder against a running orvane-server: the owner's list dialog counts the
# member who joined as sync turns come in, without a full read of the data,
# and a task the member completed says in the owner's row who did it, in
# English and then in German.
import contextlib
import os
import sys

from conftest import choose, click, driven_program, invoke, page_action, reach_today, wait

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import test_account_sync as acct  # noqa: E402
from test_share_lists import invite_link, join_by_link, save, sign_up, titles, until, world  # noqa: E402,F401

SUMMARY = "const e = document.getElementById('share-summary'); return e ? e.textContent.replace(/[\\u2068\\u2069]/g, '') : null;"
ROW_WORDS = """
const row = Array.from(document.querySelectorAll('#main-view .task-row'))
  .find((r) => r.querySelector('.task-title').textContent === arguments[0]);
return row ? row.innerText.replace(/[\\u2068\\u2069]/g, '') : null;
"""


def summary_after_turns(d, others, words, rounds=12):
    """Sync turns on every computer, as the program runs them, until the open list dialog says `words`."""
    for _ in range(rounds):
        for x in others:
            assert invoke(x, "sync_now")["ok"]
        try:
            # The page asks for the shares at most every 5 s after a turn.
            return wait(d, lambda d: d.execute_script(SUMMARY) == words and words, 8)
        except Exception:
            continue
    return d.execute_script(SUMMARY)


def test_the_owner_sees_who_joined_and_who_completed_a_task(world):
    srv, owner_env, member_env = world
    with contextlib.ExitStack() as stack:
        one = stack.enter_context(driven_program(owner_env)).driver
        two = stack.enter_context(driven_program(member_env)).driver
        reach_today(one)
        reach_today(two)
        sign_up(one, srv, "Ada Lovelace", "ada@example.org")
        sign_up(two, srv, "Grace Hopper", "grace@example.org")
        made = invoke(one, "save_list", {"name": "Chores"})
        assert made["ok"], made
        list_id = made["value"]["id"]
        page_action(one, "window.OrvanePage.loader.syncFromBackend();")
        wait(one, lambda d: d.execute_script("return window.OrvanePage.state.lists.some((l) => l.name === 'Chores');"), 60)
        url = invite_link(one, "Chores")
        # The owner keeps the list's dialog open while the member joins.
        acct.press(one, "list-edit")
        wait(one, lambda d: d.execute_script(SUMMARY) == "Shared with 0 people", 60)
        page_action(one, "window.__notReloaded = true;")
        join_by_link(two, url)
        assert summary_after_turns(one, [two, one], "Shared with 1 person") == "Shared with 1 person"
        assert one.execute_script("return window.__notReloaded === true;"), "no full read of the data was needed"
        page_action(one, "window.closeListModal();")

        # The list's new name brings it over, with the owner's task; the member completes it.
        assert invoke(one, "save_list", {"id": list_id, "name": "House chores"})["ok"]
        save(one, {"id": None, "title": "Sweep the stairs", "list_id": list_id})
        assert until(two, [one, two], lambda d: "Sweep the stairs" in titles(d)), titles(two)
        page_action(two, "window.OrvanePage.loader.syncFromBackend();")
        wait(two, lambda d: d.execute_script("return window.OrvanePage.state.lists.some((l) => l.name === 'House chores');"), 60)
        page_action(two, "window.selectList('House chores');")
        wait(two, lambda d: d.execute_script(ROW_WORDS, "Sweep the stairs"), 60)
        page_action(two, """
            const row = Array.from(document.querySelectorAll('#main-view .task-row'))
              .find((r) => r.querySelector('.task-title').textContent === arguments[0]);
            row.querySelector('input.task-check').click();""", "Sweep the stairs")
        wait(two, lambda d: titles(d)["Sweep the stairs"]["status"] == "completed", 30)
        assert until(one, [two, one], lambda d: titles(d)["Sweep the stairs"]["status"] == "completed"), titles(one)

        # The owner's completed row names the member, then in German.
        page_action(one, "window.OrvanePage.loader.syncFromBackend();")
        wait(one, lambda d: d.execute_script("return window.OrvanePage.state.lists.some((l) => l.name === 'House chores');"), 60)
        page_action(one, "window.selectList('House chores');")
        click(one, "toggle-completed")

        def done_by(d, words):
            for x in (two, one):
                assert invoke(x, "sync_now")["ok"]
            shown = d.execute_script(ROW_WORDS, "Sweep the stairs") or ""
            return words in shown
        wait(one, lambda d: done_by(d, "Done by Grace"), 90)
        click(one, "nav-settings")
        choose(one, "settings-language", "de")
        wait(one, lambda d: d.execute_script("return document.documentElement.lang") == "de")
        page_action(one, "window.selectList('House chores');")
        wait(one, lambda d: "Erledigt von Grace" in (d.execute_script(ROW_WORDS, "Sweep the stairs") or ""), 30)
