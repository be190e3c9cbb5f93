# The page's small controls as a user meets them in the real program: a
# switch says On or Off beside it, a bar's badge tells its severity without
# the tint, the number box has one pair of named steppers, the search box
# has its own clear button, every password box can show what was typed, and
# an import that fails says that nothing was imported and why.
import datetime
import os
import tempfile

from selenium.webdriver.common.by import By
from selenium.webdriver.remote.file_detector import UselessFileDetector

from conftest import click, invoke, page_action, text, type_keys, wait

SWITCH_WORDS = """
return Array.from(document.querySelectorAll('input[type=checkbox][role=switch]')).map((box) => {
  const word = box.nextElementSibling;
  const shown = (checked) => { box.checked = checked; return word && word.classList.contains('switch-word') ? word.innerText.trim() : null; };
  const was = box.checked;
  const out = {id: box.id, on: shown(true), off: shown(false)};
  box.checked = was;
  return out;
});
"""

BADGE = """
const bar = document.getElementById(arguments[0]);
return bar ? getComputedStyle(bar, '::before').content : null;
"""


def raise_import_banner(d, severity):
    page_action(d, 
        "window.OrvanePage.change((s) => { s.importDraft.banner = {severity: arguments[0], title: null, message: 'A note'}; });",
        severity)
    wait(d, lambda d: d.execute_script(
        "const b = document.getElementById('import-banner'); return !!b && b.classList.contains('tone-' + arguments[0]);",
        severity))


def test_switches_bars_steppers_the_search_box_and_password_boxes_say_what_they_are(launch):
    with launch() as s:
        d = s.driver
        # Switches: the word follows the switch at once.
        click(d, "nav-settings")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('settings-daily-capacity');"))
        seen = d.execute_script(SWITCH_WORDS)
        for sub in ["sync", "connections", "privacy"]:
            page_action(d, "window.openSettingsSub(arguments[0]);", sub)
            wait(d, lambda d: d.execute_script("return window.OrvanePage.state.settingsSub === arguments[0];", sub))
            seen += d.execute_script(SWITCH_WORDS)
        assert len(seen) >= 2 and all(w["on"] == "On" and w["off"] == "Off" for w in seen), seen

        # The number box: named steppers with tooltips, and no arrows of the field's own.
        page_action(d, "window.openSettingsHome();")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('settings-daily-capacity');"))
        steppers = d.execute_script(
            "return Array.from(document.querySelectorAll('.number-box button')).map((b) => [b.getAttribute('aria-label'), b.title]);")
        assert steppers == [["Decrease", "Decrease"], ["Increase", "Increase"]], steppers
        spin = d.execute_script(
            "const s = getComputedStyle(document.getElementById('settings-daily-capacity')); return s.appearance || s.webkitAppearance;")
        assert spin == "textfield", spin
        before = int(d.execute_script("return document.getElementById('settings-daily-capacity').value;"))
        page_action(d, "document.querySelectorAll('.number-box button')[1].click();")
        assert int(d.execute_script("return document.getElementById('settings-daily-capacity').value;")) > before

        # The search box's clear button: hidden while empty, named, and it empties the search.
        page_action(d, "window.selectHorizon('today');")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('top-nav-search-input');"))
        shown = "const b = document.getElementById('top-nav-search-clear'); return !!b && b.getClientRects().length > 0;"
        assert d.execute_script("return !!document.getElementById('top-nav-search-clear');")
        assert not d.execute_script(shown), "no clear button while the box is empty"
        page_action(d, "document.getElementById('top-nav-search-input').focus();")
        type_keys(d, "milk")
        wait(d, lambda d: d.execute_script(shown))
        assert d.execute_script("const b = document.getElementById('top-nav-search-clear'); return [b.title, b.getAttribute('aria-label')];") \
            == ["Clear search (Esc)", "Clear search"]
        click(d, "top-nav-search-clear")
        wait(d, lambda d: d.execute_script(
            "return document.getElementById('top-nav-search-input').value === '' && window.OrvanePage.state.searchQuery === '';"))

        # Password boxes of the export: each shows its text on demand, and a redraw keeps the choice.
        page_action(d, "window.openImportModal(); window.setImportTab('export');")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('export-protection-passphrase');"))
        click(d, "export-protection-passphrase")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('export-passphrase-again');"))
        for box in ["export-passphrase", "export-passphrase-again"]:
            reveal = box + "-reveal"
            assert d.execute_script("const b = document.getElementById(arguments[0]); return [b.title, b.getAttribute('aria-label')];",
                                    reveal) == ["Show password", "Show password"]
            click(d, reveal)
            wait(d, lambda d: d.execute_script("return document.getElementById(arguments[0]).type === 'text';", box))
        page_action(d, "document.getElementById('export-passphrase').focus();")
        type_keys(d, "a")
        page_action(d, "window.OrvanePage.change(() => {});")
        assert d.execute_script("return document.getElementById('export-passphrase').type;") == "text"
        assert d.execute_script("return document.getElementById('export-passphrase-reveal').getAttribute('aria-label');") == "Hide password"

        # Bars: a badge per severity.
        page_action(d, "window.setImportTab('import');")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('import-raw-textarea');"))
        badges = {}
        for severity in ["info", "success", "warning", "error"]:
            raise_import_banner(d, severity)
            badges[severity] = d.execute_script(BADGE, "import-banner")
        assert badges == {"info": '"i"', "success": '"✓"', "warning": '"!"', "error": '"✕"'}, badges
        page_action(d, "window.closeImportModal();")
        wait(d, lambda d: d.execute_script("return !document.getElementById('export-passphrase') && !document.getElementById('import-banner');"))
        # Closed, the dialog forgets what was shown.
        page_action(d, "window.openImportModal(); window.setImportTab('export');")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('export-protection-passphrase');"))
        click(d, "export-protection-passphrase")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('export-passphrase');"))
        assert d.execute_script("return document.getElementById('export-passphrase').type;") == "password"
        page_action(d, "window.closeImportModal();")


ERROR_TEXT = "return window.I18n.errorText(arguments[0]);"


def test_an_import_that_cannot_be_read_says_nothing_was_imported_and_why(launch):
    with launch() as s:
        d = s.driver
        click(d, "tools-import")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('import-raw-textarea');"))
        cases = [("things3", "this is not json", "That file isn’t JSON Orvane can read, so nothing was imported. (expected ident"),
                 ("things3", '{"items": 5}', "Orvane can’t read that as Things 3 JSON, so nothing was imported. (Expected JSON")]
        for source, body, said in cases:
            page_action(d, 
                "const s = document.getElementById('import-source-select'); s.value = arguments[0];"
                "s.dispatchEvent(new Event('change', {bubbles: true}));", source)
            page_action(d, "window.updateImportText(arguments[0]);", body)
            click(d, "import-preview")
            wait(d, lambda d: said in (text(d, "import-banner") or ""), 30)
            shown = text(d, "import-banner")
            assert shown.rstrip().endswith(")") and "()" not in shown, shown
        # The other readers' failures, as the program sends them, in the page's words.
        coded = {
            '{"code":"IMPORT_CSV_UNREADABLE","args":{"detail":"found record with 2 fields"}}':
                "Orvane couldn’t read that CSV file, so nothing was imported. (found record with 2 fields)",
            '{"code":"IMPORT_FAILED","args":{"detail":"the list is gone"}}':
                "The import didn’t work, so nothing was imported. (the list is gone)",
            '{"code":"IMPORT_WRONG_FORMAT","args":{"format":"iCalendar (.ics)","detail":"no VEVENT"}}':
                "Orvane can’t read that as iCalendar (.ics), so nothing was imported. (no VEVENT)",
        }
        for refusal, said in coded.items():
            shown = d.execute_script("return window.I18n.errorText(window.I18n.codedError(arguments[0]));", refusal)
            assert shown.replace("\u2068", "").replace("\u2069", "") == said, shown
        # A .orvane file is sent to its own way in, which says why.
        with tempfile.TemporaryDirectory(prefix="orvane-import-") as folder:
            path = os.path.join(folder, "backup.orvane")
            with open(path, "wb") as f:
                f.write(b"age-encryption.org/v1\n")
            d.file_detector = UselessFileDetector()
            d.find_element(By.ID, "import-file-input").send_keys(path)
            wait(d, lambda d: "decrypts them safely" in (text(d, "import-banner") or ""))
            assert text(d, "import-banner").strip() == \
                "Orvane exports open with “Open .orvane file…”, which decrypts them safely."
        # A failed link approval with no better words.
        assert d.execute_script("return window.I18n.tPlain('settings-sync-failed');") == \
            "Orvane couldn’t do that just now. Try again."


def test_a_bar_drawn_as_a_region_carries_its_badge_before_its_heading(launch):
    with launch() as s:
        d = s.driver
        earlier = (datetime.date.today() - datetime.timedelta(days=2)).isoformat()
        answer = invoke(d, "save_task", {"payload": {"title": "Dated idea", "horizon": "inbox", "do_date": earlier}})
        assert answer["ok"], answer
        page_action(d, "window.OrvanePage.loader.syncFromBackend(); window.selectHorizon('today');")
        # The suggestions for today: an information bar, so an "i" before "Suggested for today".
        wait(d, lambda d: d.execute_script("return !!document.getElementById('suggested-title');"))
        badge = d.execute_script("return getComputedStyle(document.getElementById('suggested-title'), '::before').content;")
        assert badge == '"i"', badge
