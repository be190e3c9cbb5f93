# The Add bar in each of the five languages, in the real program with the
# system's dictionaries: the user's own words stay as typed in the preview,
# and its summary names the day with the words that language puts before it.
import os
import shutil
import tempfile

import pytest

from conftest import APP, driven_program, focus, private_bus, program_env, reach_today, type_keys, wait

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


@pytest.mark.parametrize("language", list(CASES))
def test_the_add_bar_keeps_the_users_words_and_names_tomorrow_in_their_language(language):
    assert APP and os.path.isabs(APP) and os.access(APP, os.X_OK), "ORVANE_APP must name the built program"
    line, summary = CASES[language]
    data = tempfile.mkdtemp(prefix="orvane-browser-")
    config = tempfile.mkdtemp(prefix="orvane-config-")
    try:
        with private_bus() as bus, driven_program(dict(program_env(data, config, bus), ORVANE_LANGUAGE=language)) as s:
            d = s.driver
            reach_today(d)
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
    finally:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)
