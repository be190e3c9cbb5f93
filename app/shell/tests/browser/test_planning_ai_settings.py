# Settings › AI engine as a user sets up a cloud model, in the real program
# on a throw-away data folder with a scripted provider on 127.0.0.1: the
# disclosure shows the first time only, the model list comes from the
# provider, the connection is tested, and the key is saved without ever
# showing up in the page's state or storage.
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "invoke", "tests"))
from fake_provider import serve  # noqa: E402

from conftest import choose, click, focus, invoke, page_action, text, type_keys, wait  # noqa: E402

KEY = "sk-settings-4f20"
MODELS = json.dumps({"data": [{"id": "gpt-6-luna"}, {"id": "gpt-6-mini"}]})


def shown(d, element_id):
    return (text(d, element_id) or "").replace("\u2068", "").replace("\u2069", "")


def type_into(d, element_id, value):
    page_action(d, 
        "const e = document.getElementById(arguments[0]); e.value = arguments[1];"
        "e.dispatchEvent(new Event('input', {bubbles: true}));", element_id, value)


def test_a_cloud_model_is_chosen_after_its_disclosure_tested_and_its_key_saved(launch):
    script = {"/v1/models": (200, MODELS),
              "/v1/chat/completions": (200, json.dumps({"choices": [{"message": {"content": "READY"}}]}))}
    seen = []
    base = serve(script, lambda method, path, body: seen.append((path, body)))
    with launch() as s:
        d = s.driver
        page_action(d, "window.openSettingsSub('ai');")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('settings-ai-provider');"))
        choose(d, "settings-ai-provider", "openai")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('ai-disclosure-dialog');"))
        assert "api.openai.com" in shown(d, "ai-disclosure-dialog")
        click(d, "ai-disclosure-cancel")
        wait(d, lambda d: d.execute_script("return document.getElementById('ai-disclosure-dialog') === null;"))
        assert invoke(d, "get_bootstrap_state")["value"]["settings"]["ai_provider"] == "heuristic"

        choose(d, "settings-ai-provider", "openai")
        click(d, "ai-disclosure-use")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('settings-ai-base-url');"))
        type_into(d, "settings-ai-base-url", base)
        wait(d, lambda d: invoke(d, "get_bootstrap_state")["value"]["settings"].get("ai_base_url") == base)

        focus(d, "settings-ai-api-key")
        type_keys(d, KEY)
        # The show button shows what was typed, and hides it again.
        key_type = "return document.getElementById('settings-ai-api-key').type;"
        # An icon from the start, named and titled for the key.
        looks = ("const b = document.getElementById('settings-ai-key-reveal');"
                 "return [b.textContent.trim(), b.title, b.getAttribute('aria-label'), !!b.querySelector('svg')];")
        assert d.execute_script(looks) == ["", "Show key", "Show key", True], d.execute_script(looks)
        click(d, "settings-ai-key-reveal")
        wait(d, lambda d: d.execute_script(key_type) == "text")
        assert d.execute_script(looks)[1:] == ["Hide key", "Hide key", True], d.execute_script(looks)
        click(d, "settings-ai-key-reveal")
        wait(d, lambda d: d.execute_script(key_type) == "password")
        click(d, "settings-ai-test-button")
        wait(d, lambda d: "is-success" in (d.execute_script(
            "return document.getElementById('settings-ai-test-status')?.className || '';")), 30)
        assert any(p == "/v1/chat/completions" for p, _ in seen)
        # A first key that works is kept at once, and the provider's list is
        # read with it: its recommended model is the Recommended entry.
        wait(d, lambda d: d.execute_script("return !!document.getElementById('settings-ai-key-saved');"))
        assert invoke(d, "get_bootstrap_state")["value"]["settings"].get("has_ai_key") is True
        wait(d, lambda d: d.execute_script(
            "return Array.from(document.querySelectorAll('#settings-ai-model-pick option')).some((o) => o.value === 'gpt-6-mini');"), 30)
        choose(d, "settings-ai-model-pick", "gpt-6-mini")
        wait(d, lambda d: invoke(d, "get_bootstrap_state")["value"]["settings"].get("ai_model") == "gpt-6-mini")
        state = d.execute_script("return JSON.stringify(window.OrvanePage.state) + JSON.stringify(window.localStorage);")
        assert KEY not in state and KEY not in d.page_source

        # Choosing OpenAI again asks nothing.
        choose(d, "settings-ai-provider", "heuristic")
        choose(d, "settings-ai-provider", "openai")
        assert d.execute_script("return document.getElementById('ai-disclosure-dialog') === null;")


def test_the_ai_row_and_the_privacy_line_name_the_engine_and_where_it_sends(launch):
    row = ("const b = document.getElementById('settings-row-ai');"
           "return b ? b.closest('.settings-card').querySelector('.settings-card-description').innerText : '';")
    privacy = ("const c = document.getElementById('settings-privacy-ai');"
               "return c ? c.querySelector('.settings-card-description').innerText.replace(/[\\u2068\\u2069]/g, '') : '';")
    provider = lambda d: invoke(d, "get_bootstrap_state")["value"]["settings"]  # noqa: E731

    def pick(d, engine):
        page_action(d, "window.openSettingsSub('ai');")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('settings-ai-provider');"))
        page_action(d, "const s = document.getElementById('settings-ai-provider'); s.value = arguments[0];"
                         "s.dispatchEvent(new Event('change', {bubbles: true}));", engine)
        wait(d, lambda d: (provider(d).get("ai_provider") or "heuristic") == engine or d.execute_script(
            "const b = document.getElementById('ai-disclosure-use'); if (b) b.click(); return false;"))

    with launch() as s:
        d = s.driver
        pick(d, "heuristic")
        page_action(d, "window.openSettingsHome();")
        wait(d, lambda d: d.execute_script(row) == "The offline engine, on this computer")
        click(d, "settings-row-privacy")
        wait(d, lambda d: d.execute_script(privacy) == "AI features run on this computer: nothing is sent anywhere.")
        pick(d, "openai")
        page_action(d, "window.openSettingsHome();")
        wait(d, lambda d: d.execute_script(row) == "OpenAI")
        click(d, "settings-row-privacy")
        wait(d, lambda d: "OpenAI" in d.execute_script(privacy))
        said = d.execute_script(privacy)
        if provider(d).get("has_ai_key"):
            assert said.startswith("AI features send what you ask them about to OpenAI at api.openai.com."), said
        else:
            assert said == "OpenAI is chosen, but no API key is saved, so nothing is sent to api.openai.com yet.", said
