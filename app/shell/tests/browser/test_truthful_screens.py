# Screens that must say what is so, in the real program on a fresh data
# folder with no AI key: Privacy points to the export that exists, a cloud
# model with no key is not said to have been sent anything, the key's link
# reads as English, and saving an empty key box says why nothing happened.
import time

from conftest import choose, click, page_action, text, wait


def words(d, element_id):
    return (text(d, element_id) or "").replace("\u2068", "").replace("\u2069", "")


RECT = "const r = document.getElementById(arguments[0])?.getBoundingClientRect(); return r ? [r.x, r.y] : null;"


def settled(d, element_id):
    """The element is drawn and stays where it is: what the page loads above it has come."""
    before = d.execute_script(RECT, element_id)
    time.sleep(0.3)
    return before is not None and d.execute_script(RECT, element_id) == before


def toast_text(d):
    return d.execute_script("const e = document.querySelector('.toast'); return e ? e.innerText : '';").replace(
        "\u2068", "").replace("\u2069", "")


def test_privacy_leads_to_the_export_that_is_built(launch):
    with launch() as s:
        d = s.driver
        page_action(d, "window.openSettingsSub('privacy');")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('settings-export-card');"))
        assert "in this build" not in words(d, "settings-export-card")
        # The kit's state and what unlocks the data load into the page above the card.
        wait(d, lambda d: words(d, "settings-privacy-unlocks").strip() != "" and settled(d, "settings-export-open"))
        d.find_element("id", "settings-export-open").click()
        wait(d, lambda d: d.execute_script(
            "return !!document.getElementById('import-dialog') && document.querySelectorAll('input[name=export-kind]').length === 2;"), 60)


def test_a_cloud_model_without_a_key_is_not_said_to_have_been_sent_anything(launch):
    with launch() as s:
        d = s.driver
        page_action(d, "window.openSettingsSub('ai');")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('settings-ai-provider');"))
        choose(d, "settings-ai-provider", "openai")
        click(d, "ai-disclosure-use")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('settings-ai-get-key');"))
        assert words(d, "settings-ai-get-key") == "Get a key from OpenAI"
        d.find_element("id", "settings-ai-key-save").click()
        wait(d, lambda d: toast_text(d).startswith("Type or paste a key first."))

        page_action(d, "window.selectHorizon('today');")
        click(d, "tools-capture")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('brain-dump-textarea');"))
        assert not d.execute_script("return !!document.getElementById('ai-sent-hint');")
        page_action(d, 
            "const e = document.getElementById('brain-dump-textarea'); e.value = 'water the plants\\ncall the bank';"
            "e.dispatchEvent(new Event('input', {bubbles: true}));")
        click(d, "brain-dump-organize")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('brain-dump-plan');"), 60)
        assert not d.execute_script("return !!document.getElementById('ai-sent-hint');"), words(d, "ai-sent-hint")
