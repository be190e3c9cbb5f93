# The update card in the real program: a check the user asks for is
# answered on the card, and OK takes the card away. Against a throwaway
# orvane-server whose update endpoint offers a release signed with a test
# key the program is given at run time: a release signed with another key
# is refused, the one signed with that key is ready on the card, Later
# puts the card away and a check due hours later keeps it away; Restart to update writes the release over the
# program's file and starts it.
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from conftest import APP, driven_program, invoke, page_action, reach_today, scaled, server_env, wait

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "app", "server", "tests"))
from server_fixture import Server  # noqa: E402
from release_server import minisign_key, serve_release  # noqa: E402

BUILD = os.environ.get("ORVANE_BUILD") or os.path.dirname(os.path.dirname(os.path.dirname(APP or "/")))
SERVER = os.path.join(BUILD, "app", "server", "orvane-server")
EMAIL, PASSWORD = "upd@example.org", "correct horse 5"
VERSION = "0.99.1"

CARD = "const c = document.querySelector('.update-card'); return c ? c.innerText.replace(/[\\u2068\\u2069]/g, '') : null;"


def test_a_check_asked_for_is_answered_on_the_card_and_ok_takes_it_away(launch):
    with launch() as s:
        d = s.driver
        status = invoke(d, "update_status")["value"]
        assert d.execute_script(CARD) is None, "a background check shows nothing"
        page_action(d, "window.OrvaneUpdates.checkNow();")
        said = wait(d, lambda d: d.execute_script(CARD))
        if status["enabled"]:
            wait(d, lambda d: "Sign in to check for updates." in (d.execute_script(CARD) or ""))
        else:
            assert said.split("\n")[0] == "Couldn't check for updates.", said
            assert invoke(d, "update_status")["value"]["stage"] == status["stage"], "no check was made"
        assert d.execute_script("return document.querySelector('.update-card').getAttribute('role');") == "status"
        page_action(d, "document.querySelector('.update-card [data-update=later]').click();")
        wait(d, lambda d: d.execute_script(CARD) is None)


# The page's clock seven hours on, counting the follow that starts once a
# check's answer is drawn; then the window's focus.
LATER_ON = """
const done = arguments[0];
import('./clock.js').then(({ OrvaneClock }) => {
  window.__followed = 0;
  OrvaneClock.use({
    now: () => Date.now() + 7 * 60 * 60 * 1000,
    after: (ms, fn) => { if (ms === 3000) window.__followed += 1; return setTimeout(fn, ms); },
  });
  window.dispatchEvent(new Event('focus'));
  done(true);
}, () => done(false));
"""


def minisign_sign(folder, sec, data, version):
    release = os.path.join(folder, "release.bin")
    with open(release, "wb") as f:
        f.write(data)
    subprocess.run(["minisign", "-S", "-s", sec, "-m", release, "-t", "orvane-todo " + version], check=True,
                   capture_output=True)
    return open(release + ".minisig").read()


def check_now(d, expected_card):
    """A check the user asks for, answered on the card with text that starts with `expected_card`."""
    page_action(d, "window.OrvaneUpdates.checkNow();")
    return wait(d, lambda d: (d.execute_script(CARD) or "").startswith(expected_card) and d.execute_script(CARD), 60)


def offer(manifest, home, secret, url, release, version):
    with open(manifest, "w") as f:
        json.dump({"version": version, "url": url, "notes": "fixes",
                   "signature": minisign_sign(home, secret, release, version)}, f)


def test_a_release_signed_with_the_run_time_key_is_ready_on_the_card(folder):
    assert os.access(SERVER, os.X_OK), "needs the built orvane-server"
    with tempfile.TemporaryDirectory() as home, Server(SERVER, ROOT) as srv:
        srv.sign_up(EMAIL, PASSWORD)
        release_key, release_secret = minisign_key(home, "release")
        _, other_secret = minisign_key(home, "other")
        env = dict(folder, **server_env(srv), HOME=home,
                   ORVANE_INVOKE_UPDATE_KEY=release_key)
        release = b"the next program"
        url, httpd = serve_release(srv, release)
        manifest = os.path.join(srv.data, "updates", "linux-x86_64-unknown.json")
        os.makedirs(os.path.dirname(manifest), exist_ok=True)
        try:
            with driven_program(env) as s:
                d = s.driver
                reach_today(d)
                assert invoke(d, "account_sign_in", {"email": EMAIL, "password": PASSWORD})["ok"]

                # Signed with another key: refused, and the card says so.
                offer(manifest, home, other_secret, url, release, VERSION)
                check_now(d, f"Couldn't download Orvane {VERSION}.")
                assert invoke(d, "update_status")["value"]["code"] == "download_failed"
                page_action(d, "document.querySelector('.update-card [data-update=later]').click();")
                wait(d, lambda d: d.execute_script(CARD) is None)

                # Signed with the key the program was given: ready on the card.
                offer(manifest, home, release_secret, url, release, VERSION)
                said = check_now(d, f"Orvane {VERSION} is ready")
                assert said.split("\n")[:2] == [f"Orvane {VERSION} is ready", "Restart to update. Your tasks stay as they are."], said
                assert d.execute_script("return !!document.querySelector('.update-card [data-update=install]');")

                # Later puts the card away; the version stays ready for a later restart.
                page_action(d, "document.querySelector('.update-card [data-update=later]').click();")
                wait(d, lambda d: d.execute_script(CARD) is None)
                assert invoke(d, "update_status")["value"]["stage"] == "ready"

                # Hours later the window comes to the front: the check that is due finds the same
                # version ready and keeps it off the screen; asking again offers it again.
                assert d.execute_async_script(LATER_ON) is True
                try:
                    wait(d, lambda d: d.execute_script("return window.__followed;") > 0, 60)
                    assert d.execute_script(CARD) is None, d.execute_script(CARD)
                finally:
                    d.execute_async_script("const done = arguments[0]; import('./clock.js').then((m) => { m.OrvaneClock.use(null); done(); });")
                check_now(d, f"Orvane {VERSION} is ready")
        finally:
            httpd.shutdown()


def test_restart_to_update_puts_the_release_in_the_programs_place_and_starts_it(folder):
    assert os.access(SERVER, os.X_OK), "needs the built orvane-server"
    with tempfile.TemporaryDirectory() as home, Server(SERVER, ROOT) as srv:
        srv.sign_up(EMAIL, PASSWORD)
        release_key, release_secret = minisign_key(home, "release")
        # A copy of the program, as the update replaces the file it runs from.
        program = os.path.join(home, "bin", "orvane-todo")
        os.makedirs(os.path.dirname(program))
        shutil.copy2(APP, program)
        started = os.path.join(home, "started")
        release = f"#!/bin/sh\necho \"$@\" > '{started}'\n".encode()
        env = dict(folder, **server_env(srv), HOME=home,
                   ORVANE_INVOKE_UPDATE_KEY=release_key)
        url, httpd = serve_release(srv, release)
        manifest = os.path.join(srv.data, "updates", "linux-x86_64-unknown.json")
        os.makedirs(os.path.dirname(manifest), exist_ok=True)
        offer(manifest, home, release_secret, url, release, VERSION)
        try:
            with driven_program(env, binary=program) as s:
                d = s.driver
                reach_today(d)
                assert invoke(d, "account_sign_in", {"email": EMAIL, "password": PASSWORD})["ok"]
                check_now(d, f"Orvane {VERSION} is ready")
                # Pressed once the script has answered: the program may be gone before another answer.
                assert d.execute_script("const b = document.querySelector('.update-card [data-update=install]');"
                                        "setTimeout(() => b.click(), 0); return !!b;")
                # The program ends and what starts in its place is the release, with the same arguments.
                end = time.monotonic() + scaled(60)
                while not (os.path.exists(started) and os.path.getsize(started)) and time.monotonic() < end:
                    time.sleep(0.1)
                s.ended = os.path.exists(started) and os.path.getsize(started) > 0
                assert s.ended, "the release did not start"
                with open(program, "rb") as f:
                    assert f.read() == release
                assert os.stat(program).st_mode & 0o111
                with open(started) as f:
                    assert "--automation" in f.read().split()
        finally:
            httpd.shutdown()


def test_the_card_follows_a_language_switch_and_keeps_clear_of_the_add_button(launch):
    with launch() as s:
        d = s.driver
        page_action(d, "window.OrvaneUpdates.checkNow();")
        wait(d, lambda d: d.execute_script("return !!document.querySelector('.update-card [data-update=later]');"))
        apart = d.execute_script(
            "const a = document.querySelector('.update-card').getBoundingClientRect();"
            "const b = document.getElementById('add-bar-submit').getBoundingClientRect();"
            "return a.bottom <= b.top || a.top >= b.bottom || a.right <= b.left || a.left >= b.right;")
        assert apart, "the card covers the Add button"
        english = d.execute_script(CARD)
        try:
            d.execute_async_script("const done = arguments[0]; I18n.setLocale({ui_locale: 'de'}).then(() => done());")
            # No check is made again: the card's own words are put in German.
            wait(d, lambda d: d.execute_script(CARD) != english)
            assert "nach Updates" in d.execute_script(CARD)
        finally:
            d.execute_async_script("const done = arguments[0]; I18n.setLocale({ui_locale: 'en'}).then(() => done());")
