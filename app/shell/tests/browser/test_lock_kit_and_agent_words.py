# The safety screens say what they ask and why, in the real program: a
# passcode prompt for erasing says it confirms it is the user, the lock
# screen's code field counts and marks a wrong character as the vault
# screen's does, restore choices and the rotate-keys wait read as days and
# times, the kit nudge has its Close and holds while pointed at, and an
# agent's two answers each say what they do.
import datetime

from selenium.webdriver.common.action_chains import ActionChains

from conftest import click, invoke, page_action, text, type_keys, wait

PASSCODE = "24681357"
S = "window.OrvanePage.state"


def answered(d, command, args=None):
    answer = invoke(d, command, args)
    assert answer["ok"], answer
    return answer["value"]


KIT = """
const done = arguments[arguments.length - 1];
import('./app-lock.js').then((m) => { m.OrvaneAppLock.syncKitNudge(); done(true); }, (e) => done(String(e)));
"""

OPEN_PRIVACY = """
const done = arguments[arguments.length - 1];
Promise.resolve(window.openPrivacySettings()).then(() => done(true), (e) => done(String(e)));
"""

# A damaged vault with one backup to restore and keys that may be rotated in three hours: the restore choice's
# label and the rotate row's text once both are drawn, null while they are not.
DAMAGED = """
const s = window.OrvanePage.state;
if (!s.privacy || s.privacy.integrity !== 'damaged' || !s.restoreOnRestart.list) {
  window.OrvanePage.change((s) => {
    s.privacy = Object.assign({}, s.privacy, {integrity: 'damaged', rotate_after: arguments[0]});
    s.restoreOnRestart = Object.assign({}, s.restoreOnRestart, {list: [{name: 'b1', date: '2026-12-30', kind: 'pre_migration',
      size: 1234567}], choice: '', error: '', busy: false, restarting: false});
  });
  return null;
}
const choice = document.querySelector('input[name=settings-restore-which][value=b1]');
const rotate = document.getElementById('settings-rotate-row');
return choice && rotate ? [choice.parentElement.textContent.trim(), rotate.innerText] : null;
"""


def test_restore_choices_the_rotate_wait_the_kit_nudge_and_an_agents_answers_read_as_they_should(launch):
    with launch() as s:
        d = s.driver
        # The restore choices are labelled as on the start-up screen.
        click(d, "nav-settings")
        # Settings reads the privacy status as it opens, and a read still under way on a busy machine lands after
        # the state put in below: that state is put in again until the rows it draws are there.
        assert d.execute_async_script(OPEN_PRIVACY) is True
        wait(d, lambda d: d.execute_script(f"return !!{S}.privacy;"), 30)
        later = (datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(hours=3)).isoformat()
        label, rotate = wait(d, lambda d: d.execute_script(DAMAGED, later))
        assert label.startswith("December 30, 2026 · ") and "pre_migration" not in label and "1234567" not in label, label
        assert "MB" in label, label
        # The rotate-keys wait names the time as well as the day.
        assert ":" in rotate.split("after", 1)[1], rotate

        # The kit nudge: a Close beside "Not now", and pointing at it holds it.
        eight_days = (datetime.datetime.now(datetime.timezone.utc) - datetime.timedelta(days=8)).isoformat()
        page_action(d, "window.selectHorizon('today');")
        page_action(d, "window.OrvanePage.change((s) => { s.kitStatus = {state: 'needs_setup', created_at: arguments[0],"
                         " vault_created_at: arguments[0]}; });", eight_days)
        assert d.execute_async_script(KIT) is True
        wait(d, lambda d: d.execute_script("return !!document.getElementById('kit-nudge-close');"))
        assert d.execute_script("const b = document.getElementById('kit-nudge-close'); return [b.getAttribute('aria-label'), b.title];") \
            == ["Close", "Close"]
        ActionChains(d).move_to_element(d.find_element("id", "kit-nudge")).perform()
        click(d, "kit-nudge-close")
        wait(d, lambda d: d.execute_script("return !document.getElementById('kit-nudge');"))

        # An agent's confirmation card: each answer says what it does.
        soon = (datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(minutes=30)).isoformat()
        page_action(d, 
            "window.OrvanePage.change((s) => { s.bridgePending = [{id: 'r1', client_name: 'Claude', operation: 'delete_task',"
            " status: 'pending', delete_task: {title: 'Water the ferns'}, created_at: arguments[0], expires_at: arguments[0],"
            " still_possible: true}]; s.bridgeConfirm = {id: 'r1', busy: null, error: null, notice: null}; });", soon)
        wait(d, lambda d: d.execute_script("return !!document.getElementById('bridge-confirm-deny');"))
        names = d.execute_script("return ['bridge-confirm-approve', 'bridge-confirm-deny']"
                                 ".map((id) => document.getElementById(id).getAttribute('aria-label'));")
        assert names == ["Approve Claude’s request", "Deny Claude’s request"], names
        page_action(d, "window.OrvanePage.change((s) => { s.bridgeConfirm = null; s.bridgePending = []; });")
        # Settings home names its agents' row under its own heading.
        click(d, "nav-settings")
        page_action(d, "window.openSettingsHome();")
        wait(d, lambda d: text(d, "settings-section-agents") == "AI agents")


# Last: it leaves the app lock on in the module's data folder.
def test_a_passcode_prompt_says_why_and_the_lock_screen_checks_the_code_as_typed(launch):
    with launch() as s:
        d = s.driver
        assert answered(d, "set_passcode", {"passcode": PASSCODE})["set"] is True
        assert answered(d, "set_app_lock", {"mode": "hello", "idleMinutes": 5, "passcode": PASSCODE})["locked"] is False
        # Erasing asks for the passcode, and says why.
        page_action(d, "window.openEraseDialog();")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('erase-confirm-input');"))
        word = d.execute_script("return document.querySelector('label[for=erase-confirm-input]').textContent.split(' ')[1];")
        page_action(d, "const b = document.getElementById('erase-confirm-input'); b.value = arguments[0];"
                         "b.dispatchEvent(new Event('input', {bubbles: true}));", word)
        click(d, "erase-confirm")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('passcode-proof');"))
        said = d.execute_script("return document.getElementById('passcode-dialog-host').innerText;")
        assert "Enter your passcode to confirm it’s you." in said, said
        page_action(d, "window.closePasscodeDialog();")
        wait(d, lambda d: d.execute_script("return !document.getElementById('passcode-proof');"))
        assert invoke(d, "get_bootstrap_state")["ok"], "nothing was erased"

        # Locked: the code form counts what was typed and marks a wrong character.
        assert answered(d, "lock_app_now")["locked"] is True
        wait(d, lambda d: d.execute_script("return !!document.getElementById('app-lock-use-code');"), 60)
        click(d, "app-lock-use-code")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('app-lock-code-input');"))
        page_action(d, "document.getElementById('app-lock-code-input').focus();")
        type_keys(d, "ABCD-EFGH-JK")
        wait(d, lambda d: text(d, "app-lock-code-count") == "10 of 28")
        assert text(d, "app-lock-code-message"), "the field says how far the code is"
        type_keys(d, "U")
        wait(d, lambda d: d.execute_script(
            "const m = document.getElementById('app-lock-code-mirror'); return !!m && !!m.querySelector('mark');"))
        assert d.execute_script("return document.querySelector('#app-lock-code-mirror mark').textContent;") == "U"
        assert d.execute_script("return document.getElementById('app-lock-code-input').getAttribute('aria-invalid');") == "true"
        assert answered(d, "unlock_app_with_passcode", {"passcode": PASSCODE})["locked"] is False
