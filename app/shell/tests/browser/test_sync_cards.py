# Settings › Sync in the real program for two states the engine reports
# after a link, heard as the program's own sync-state event: the first sync
# after linking shows its progress and count, and a changed account key
# offers the Recovery Kit form under its card, which keeps a code that
# cannot be right on the page and sends a good one to the program.
import json
import os

import pytest

from conftest import click, page_action, wait

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", "..", ".."))
with open(os.path.join(ROOT, "libs", "vault", "tests", "data", "recovery_codes.json")) as f:
    GOOD_CODE = next(c["input"] for c in json.load(f)["cases"] if c["ok"])

# A backend the program is set up with but never reaches: nothing here signs in.
BACKEND = {"ORVANE_BACKEND_URL": "https://127.0.0.1:9", "ORVANE_BACKEND_ANON_KEY": "anon"}
STATUS = {"state": "syncing", "last_ok_at": None, "pending": 0, "error": None, "devices": [], "link": None,
          "icloud": None, "notice": False, "skipped": 0, "parked": 0, "unverified_devices": 0, "catching_up": None}
HEAR = "window.dispatchEvent(new CustomEvent('orvane:sync-state', {detail: arguments[0]}));"
WORDS = "const e = document.getElementById(arguments[0]); return e ? e.innerText.replace(/[\\u2068\\u2069]/g, '') : '';"
ON_SCREEN = "return arguments[0].filter((id) => !!document.getElementById(id));"
TYPE = """
const [id, text] = arguments;
const el = document.getElementById(id);
if (!el) return false;
el.value = text;
el.dispatchEvent(new Event('input', {bubbles: true}));
return true;
"""


@pytest.fixture(scope="module")
def folder(folder):
    folder.update(BACKEND)
    folder.pop("ORVANE_BACKEND_CA", None)
    return folder


def words(d, element_id):
    return d.execute_script(WORDS, element_id)


def on_screen(d, *ids):
    return d.execute_script(ON_SCREEN, list(ids))


def sync_page_hearing(d, status):
    """Settings › Sync once its own read has answered, then the engine's event."""
    page_action(d, "window.openSettingsSub('sync');")
    wait(d, lambda d: d.execute_script("const s = window.OrvanePage.state.sync; return !!s && !s.unanswered;"))
    wait(d, lambda d: on_screen(d, "settings-sync-default"))
    page_action(d, HEAR, dict(STATUS, **status))


@pytest.mark.parametrize("state", ["linking", "syncing"])
def test_the_first_sync_after_linking_shows_its_progress_and_count(launch, state):
    with launch() as s:
        d = s.driver
        sync_page_hearing(d, {"state": state, "catching_up": 0})
        wait(d, lambda d: "Getting your tasks from your account" in words(d, "settings-sync-catching-up"))
        assert d.execute_script("return !!document.querySelector('#settings-sync-catching-up [role=progressbar]');")
        assert on_screen(d, "settings-sync-catching-up-count", "settings-sync-status", "sync-linking-card") == []
        page_action(d, HEAR, dict(STATUS, state=state, catching_up=1))
        wait(d, lambda d: words(d, "settings-sync-catching-up-count") == "One change has come in so far.")
        page_action(d, HEAR, dict(STATUS, state=state, catching_up=240))
        wait(d, lambda d: words(d, "settings-sync-catching-up-count") == "240 changes have come in so far.")
        # The pull over, the usual card is back.
        page_action(d, HEAR, dict(STATUS, state="syncing", catching_up=None))
        wait(d, lambda d: on_screen(d, "settings-sync-status") and not on_screen(d, "settings-sync-catching-up"))


def test_a_changed_key_offers_the_recovery_kit_form_under_its_card(launch):
    with launch() as s:
        d = s.driver
        sync_page_hearing(d, {"state": "error", "error": "SYNC_KEY_MISMATCH"})
        wait(d, lambda d: on_screen(d, "settings-sync-kit-open"))
        assert "Another computer changed your account’s key" in words(d, "settings-sync-error-card")
        click(d, "settings-sync-kit-open")
        wait(d, lambda d: on_screen(d, "sync-kit-form") and d.execute_script(
            "return document.activeElement && document.activeElement.id === 'sync-kit-code';"))
        assert on_screen(d, "settings-sync-kit-open") == [], "the button gives way to the form"
        field = d.find_element("id", "sync-kit-code")
        assert (field.get_attribute("maxlength"), field.get_attribute("placeholder")) == \
            ("60", "XXXX-XXXX-XXXX-XXXX-XXXX-XXXX-XXXX")
        # The form sits right under the card that offered it.
        assert d.execute_script(
            "return document.getElementById('settings-sync-error-card').nextElementSibling.id;") == "sync-kit-form"

        # A code that cannot be right never leaves the page.
        page_action(d, TYPE, "sync-kit-code", "7YMW-3M3Y")
        wait(d, lambda d: words(d, "sync-kit-feedback") == "Keep going")
        assert words(d, "sync-kit-count") == "8/28"
        click(d, "sync-kit-link")
        wait(d, lambda d: words(d, "sync-kit-error") == "Enter all 28 characters of the code from your Recovery Kit.")
        assert not d.execute_script("return window.OrvanePage.state.syncLinkKit.busy;")

        # A good one goes to the program, whose answer (nobody is signed in) shows in the form.
        page_action(d, TYPE, "sync-kit-code", GOOD_CODE)
        wait(d, lambda d: not on_screen(d, "sync-kit-error"))
        click(d, "sync-kit-link")
        wait(d, lambda d: on_screen(d, "sync-kit-error") and not d.execute_script(
            "return window.OrvanePage.state.syncLinkKit.busy;"), 60)
        assert words(d, "sync-kit-error") == "Sign in to keep your lists the same on all your computers."

        # Cancel closes the form and gives the card its button back.
        click(d, "sync-kit-cancel")
        wait(d, lambda d: on_screen(d, "settings-sync-kit-open") and not on_screen(d, "sync-kit-form"))
        # A status that no longer offers the kit closes the form.
        click(d, "settings-sync-kit-open")
        wait(d, lambda d: on_screen(d, "sync-kit-form"))
        page_action(d, HEAR, dict(STATUS, state="syncing"))
        wait(d, lambda d: not on_screen(d, "sync-kit-form") and on_screen(d, "settings-sync-status"))
