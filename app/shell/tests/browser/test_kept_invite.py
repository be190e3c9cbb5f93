# An invite link kept on a computer with no account, as its user meets it:
# "Join a list" opens once a start, not again after a reload of the data,
# and the user can let the invite go for good.
from conftest import invoke, wait

INVITE = {"inviteId": "5b0e8a34-0c0f-4d5e-9a53-3f1c2b7d9e10", "secret": "c2VjcmV0LXNlY3JldC1zZWNyZXQ"}
UP = "return !!document.getElementById('join-dialog');"


def settled_reload(d):
    """A full read of the data, and the page's own invite questions after it answered."""
    d.execute_async_script("const done = arguments[0]; window.OrvanePage.loader.syncFromBackend().then(done, done);")
    for command in ("share_invites_for_me", "share_pending_get"):
        invoke(d, command)


def test_a_kept_invite_opens_once_a_start_and_can_be_let_go(launch):
    with launch() as s:
        kept = invoke(s.driver, "share_pending_set", INVITE)
        assert kept["ok"], kept
    with launch() as s:
        d = s.driver
        wait(d, lambda d: d.execute_script(UP))
        d.find_element("id", "join-close").click()
        wait(d, lambda d: not d.execute_script(UP))
        for _ in range(2):
            settled_reload(d)
            assert not d.execute_script(UP)
    with launch() as s:
        d = s.driver
        wait(d, lambda d: d.execute_script(UP))
        d.find_element("id", "join-forget").click()
        wait(d, lambda d: not d.execute_script(UP))
        wait(d, lambda d: (invoke(d, "share_pending_get").get("value") or {}).get("invite_id") is None)
    with launch() as s:
        settled_reload(s.driver)
        assert not s.driver.execute_script(UP)
