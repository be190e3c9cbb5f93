# Words the user reads in each of the five languages, in the real program:
# the Add bar with the system's dictionaries keeps the user's own words as
# typed, and its summary names the day with the words that language puts
# before it; where zero takes the form for one, Settings counts no busy
# blocks as none rather than as one.
import contextlib
import os
import shutil
import tempfile

import pytest

from conftest import APP, driven_program, focus, page_action, private_bus, program_env, reach_today, type_keys, wait

SUMMARY = """
const s = document.querySelector('#add-bar-preview .capture-summary');
return s ? s.textContent.replace(/[\\u2068\\u2069]/g, '') : null;
"""

CASES = {
    "pt-BR": ("ligar para o banco amanhã às 9 #casa", "“ligar para o banco” fica para amanhã"),
    "de": ("Blumen gießen morgen um 9", "„Blumen gießen“ ist für morgen geplant"),
    "fr": ("arroser les plantes demain à 9h", "« arroser les plantes » est prévue pour demain"),
    "es": ("regar las plantas mañana a las 9", "«regar las plantas» queda para mañana"),
    "en": ("water the plants tomorrow at 9am", "“water the plants” is planned for tomorrow"),
}


@contextlib.contextmanager
def program_in(language):
    """The program on a new data folder, started in `language`; its driver on Today."""
    assert APP and os.path.isabs(APP) and os.access(APP, os.X_OK), "ORVANE_APP must name the built program"
    data = tempfile.mkdtemp(prefix="orvane-browser-")
    config = tempfile.mkdtemp(prefix="orvane-config-")
    try:
        with private_bus() as bus, driven_program(dict(program_env(data, config, bus), ORVANE_LANGUAGE=language)) as s:
            reach_today(s.driver)
            yield s.driver
    finally:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)


@pytest.mark.parametrize("language", list(CASES))
def test_the_add_bar_keeps_the_users_words_and_names_tomorrow_in_their_language(language):
    line, summary = CASES[language]
    with program_in(language) as d:
        focus(d, "add-bar-input")
        type_keys(d, line)
        # The preview follows the keys: wait for the one of the whole line, which
        # has the time; a wrong summary then shows as it stands.
        seen = []
        try:
            wait(d, lambda d: seen.append(d.execute_script(SUMMARY)) or seen[-1] == summary, 30)
        except Exception:
            pass
        assert seen and seen[-1] == summary, seen[-1:]


NO_BLOCKS = {"pt-BR": ("0 blocos ocupados hoje.", "Um bloco")}
SECTION = "const s = document.getElementById('settings-calendar-file'); return s ? document.body.textContent : null;"


@pytest.mark.parametrize("language", list(NO_BLOCKS))
def test_settings_counts_no_busy_blocks_as_none(language):
    says, never = NO_BLOCKS[language]
    with program_in(language) as d:
        page_action(d, "window.openSettings();")
        shown = wait(d, lambda d: d.execute_script(SECTION))
        assert says in shown and never not in shown, shown[:2000]
