# The HTTP connection for agents as a user switches it on and off in the
# real program: with an agent added, the switch (behind the passcode) opens
# the port and the card gives the addresses it listens on; an agent's key for HTTP is shown once behind the
# passcode and opens the REST route it names, and switching HTTP off closes
# the port and takes the key button away.
import json
import shutil
import tempfile
import urllib.error
import urllib.request

from selenium.webdriver.common.by import By

from conftest import choose, click, page_action, wait
from test_agent_connections import PASSCODE, answered, exists, prove, shown


def post(url, token, body):
    """Status and JSON of one POST to the program's HTTP connection; None when nothing listens."""
    req = urllib.request.Request(url, data=json.dumps(body).encode(), method="POST",
                                 headers={"Content-Type": "application/json", "Authorization": f"Bearer {token}"})
    try:
        with urllib.request.urlopen(req, timeout=10) as r:
            return r.status, json.loads(r.read() or b"null")
    except urllib.error.HTTPError as e:
        return e.code, None
    except (urllib.error.URLError, ConnectionError):
        return None, None


def http_state(d):
    return d.execute_script("const b = window.OrvanePage.state.bridge; return b && b.http ? b.http : null;") or {}


def test_the_http_switch_and_an_agents_key_for_it(launch, folder):
    runtime = tempfile.mkdtemp(prefix="orvane-runtime-")
    folder["XDG_RUNTIME_DIR"] = runtime
    try:
        switched_and_used(launch)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)


def switched_and_used(launch):
    with launch() as s:
        d = s.driver
        answered(d, "set_passcode", {"passcode": PASSCODE})
        answered(d, "set_lock_method", {"method": "passcode", "passcode": PASSCODE})
        page_action(d, "window.openSettingsSub('connections');")
        wait(d, lambda d: d.execute_script("const e = document.getElementById('bridge-enable-switch'); return !!e && !e.disabled;"), 30)
        d.find_element(By.ID, "bridge-enable-switch").click()
        prove(d)
        wait(d, lambda d: d.execute_script("const e = document.getElementById('settings-bridge-http'); return !!e && !e.disabled;"), 30)

        # The port opens only while some agent may use it.
        click(d, "bridge-add-open")
        wait(d, lambda d: exists(d, "#bridge-dialog"))
        choose(d, "bridge-preset", "other")
        name = d.find_element(By.ID, "bridge-name")
        name.clear()
        name.send_keys("Reader")
        d.find_element(By.ID, "bridge-add-submit").click()
        prove(d)
        wait(d, lambda d: exists(d, "#bridge-done"), 30)
        click(d, "bridge-done")
        wait(d, lambda d: not exists(d, "#bridge-dialog"))

        d.find_element(By.ID, "settings-bridge-http").click()
        # The passcode typed a moment ago may still vouch for the user; else it is asked again.
        wait(d, lambda d: exists(d, "#passcode-proof") or http_state(d).get("enabled"), 30)
        if exists(d, "#passcode-proof"):
            prove(d)
        wait(d, lambda d: http_state(d).get("listening") and http_state(d).get("rest_url"), 30)
        http = http_state(d)
        card = d.execute_script("return document.getElementById('bridge-http-card').parentElement.innerText;").replace("\u2068", "").replace("\u2069", "")
        assert "Listening on this computer only." in card, card
        assert http["rest_url"] in card and http["mcp_url"] in card
        assert http["rest_url"].startswith("http://127.0.0.1:"), http

        # The key for HTTP: behind the passcode, shown once, and it opens the REST route.
        key_button = "#bridge-agents button.bridge-http-key[data-client='reader']"
        wait(d, lambda d: exists(d, key_button), 30)
        d.find_element(By.CSS_SELECTOR, key_button).click()
        prove(d)
        wait(d, lambda d: (d.execute_script("const e = document.getElementById('bridge-key'); return e ? e.value : '';") or "").startswith("otk_"), 30)
        token = d.execute_script("return document.getElementById('bridge-key').value;")
        said = shown(d, "bridge-dialog")
        assert "Anyone with this key can act as this agent over HTTP." in said, said
        assert http["rest_url"] in said, said
        status, body = post(http["rest_url"] + "list_lists", token, {})
        assert status == 200, (status, body)
        assert post(http["rest_url"] + "list_lists", "otk_" + "0" * 40, {})[0] == 401
        click(d, "bridge-done")
        wait(d, lambda d: not exists(d, "#bridge-dialog"))
        assert token not in d.execute_script("return document.documentElement.outerHTML + JSON.stringify(window.OrvanePage.state);")

        # Off: no key button, and nothing answers on the port any more.
        d.find_element(By.ID, "settings-bridge-http").click()
        wait(d, lambda d: not http_state(d).get("enabled"), 30)
        wait(d, lambda d: not exists(d, key_button))
        wait(d, lambda d: post(http["rest_url"] + "list_lists", token, {})[0] is None, 30)
