# A build with no backend, as its user meets it: Settings says up front that
# accounts aren't set up, before anything is typed, and offers no sign-in,
# sign-out, sync switch, update check or invite paste (in Settings or the
# navigation pane) that cannot work; a kept invite says the same instead of
# asking to sign in.
import pytest

from conftest import click, invoke, page_action, wait

BACKEND = ("ORVANE_BACKEND_URL", "ORVANE_BACKEND_ANON_KEY", "ORVANE_BACKEND_CA")
NOT_SET_UP = "Accounts aren’t set up in this version of Orvane."
INVITE = {"inviteId": "5b0e8a34-0c0f-4d5e-9a53-3f1c2b7d9e10", "secret": "c2VjcmV0LXNlY3JldC1zZWNyZXQ"}
WORDS = "const e = document.getElementById(arguments[0]); return e ? e.innerText.replace(/[\\u2068\\u2069]/g, '') : '';"
ON_SCREEN = "return arguments[0].filter((id) => !!document.getElementById(id));"
BUTTONS = "return Array.from(document.querySelectorAll(arguments[0] + ' button')).map((b) => b.id || b.textContent);"


@pytest.fixture(scope="module")
def folder(folder):
    for key in BACKEND:
        folder.pop(key, None)
    return folder


def words(d, element_id):
    return d.execute_script(WORDS, element_id)


def on_screen(d, *ids):
    return d.execute_script(ON_SCREEN, list(ids))


def test_settings_say_up_front_that_accounts_are_not_set_up_and_offer_nothing_that_needs_one(launch):
    with launch() as s:
        d = s.driver
        page_action(d, "window.openSettings();")
        wait(d, lambda d: NOT_SET_UP in words(d, "settings-account-card"))
        assert d.execute_script(BUTTONS, "#settings-account-card") == [], "no Open, Sign out or Delete account"
        assert on_screen(d, "nav-have-invite") == [], "no invite to paste in the navigation pane"
        wait(d, lambda d: NOT_SET_UP in words(d, "settings-row-sync"))

        # The panel says the same, with nothing to sign in or out with.
        page_action(d, "window.OrvaneAccount.openPanel();")
        wait(d, lambda d: NOT_SET_UP in words(d, "account-panel"))
        assert on_screen(d, "account-panel-sign-in", "account-panel-sign-out", "account-panel-delete") == []
        click(d, "account-panel-close")
        wait(d, lambda d: not on_screen(d, "account-panel"))
        # Asked for the sign-in form from elsewhere, the page says why there is none.
        page_action(d, "window.OrvaneAccount.openSignIn();")
        wait(d, lambda d: NOT_SET_UP in words(d, "account-panel"))
        assert on_screen(d, "account-form") == []
        click(d, "account-panel-close")

        page_action(d, "window.openSettingsSub('sync');")
        wait(d, lambda d: NOT_SET_UP in words(d, "settings-page"))
        assert on_screen(d, "settings-sync-sign-in", "settings-sync-enabled", "share-have-invite",
                         "settings-sync-default") == []

        page_action(d, "window.openSettingsSub('about');")
        wait(d, lambda d: on_screen(d, "settings-about-copy"))
        assert not d.execute_script("return !!document.querySelector('[data-on-click=\"checkForUpdates()\"]');"), \
            "no update check, which would only ask to sign in"


def test_a_kept_invite_says_accounts_are_not_set_up_rather_than_asking_to_sign_in(launch):
    with launch() as s:
        kept = invoke(s.driver, "share_pending_set", INVITE)
        assert kept["ok"], kept
    with launch() as s:
        d = s.driver
        wait(d, lambda d: on_screen(d, "join-error"))
        assert words(d, "join-error") == NOT_SET_UP
        assert on_screen(d, "join-accept") == []
        click(d, "join-forget")
        wait(d, lambda d: not on_screen(d, "join-dialog"))
