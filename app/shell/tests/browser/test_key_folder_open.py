# The real program's first start on a desktop with no keyring, where the
# folder that keeps this computer's key already holds a key and is open to
# other users: the key is not used, and the start screen says why and what
# to do (the command that makes the folder private), in each language the
# page carries from an earlier start; once the folder is private, Try again
# opens the tasks.
import os
import shutil
import tempfile
import time

import pytest
from selenium.webdriver.common.by import By

from conftest import APP, driven_program, private_bus, program_env, wait

SCREEN_UP = "return !!document.getElementById('vault-screen') && !document.getElementById('splash');"
TASKS_UP = "return !!document.getElementById('add-bar-input') && !document.getElementById('vault-view');"
REASON = ("const e = document.getElementById('vault-reason');"
          "return e ? e.textContent.replace(/[\\u2068\\u2069]/g, '') : '';")

# Each language's start of the reason and its words for the command, with the folder put in.
SAID = {
    "en": ("Orvane couldn't protect a new key because the folder that keeps this computer's key, {folder}, "
           "is open to other users", 'make the folder private with the command chmod 700 "{folder}" in a terminal'),
    "de": ("Orvane ist es nicht gelungen, einen neuen Schlüssel zu schützen, weil der Ordner mit dem Schlüssel "
           "dieses Computers, {folder}, für andere Benutzer offen ist",
           'mach den Ordner mit dem Befehl chmod 700 "{folder}" im Terminal privat'),
    "es": ("Orvane no pudo proteger una nueva clave porque la carpeta que guarda la clave de este ordenador, "
           "{folder}, está abierta a otros usuarios",
           'haz privada la carpeta con el comando chmod 700 "{folder}" en una terminal'),
    "fr": ("Orvane n’a pas pu protéger une nouvelle clé car le dossier qui garde la clé de cet ordinateur, "
           "{folder}, est ouvert aux autres utilisateurs",
           'rendez le dossier privé avec la commande chmod 700 "{folder}" dans un terminal'),
    "pt-BR": ("O Orvane não conseguiu proteger uma nova chave porque a pasta que guarda a chave deste computador, "
              "{folder}, está aberta a outros usuários",
              'deixe a pasta privada com o comando chmod 700 "{folder}" em um terminal'),
}


@pytest.fixture
def folders():
    """A data folder and a settings folder of the test's own, and a bus."""
    assert APP and os.access(APP, os.X_OK), "ORVANE_APP must name the built program"
    top = tempfile.mkdtemp(prefix="orvane-key-folder-")
    data, config = os.path.join(top, "data"), os.path.join(top, "config")
    os.makedirs(data)
    try:
        with private_bus() as bus:
            yield program_env(data, config, bus)
    finally:
        shutil.rmtree(top, ignore_errors=True)


def speak(env):
    """A start in the environment's language that leaves the page that language for the next start."""
    with driven_program(env) as s:
        wait(s.driver, lambda d: d.execute_script(TASKS_UP), 60)
        wait(s.driver, lambda d: d.execute_script(
            "return (JSON.parse(localStorage.getItem('orvane.locale') || '{}').ui_locale || '') === arguments[0];",
            env["ORVANE_LANGUAGE"]))
        # WebKit writes the page's storage to disk on a timer of about a second; a slow
        # program's end must not come first.
        time.sleep(2)


@pytest.mark.parametrize("language", list(SAID))
def test_a_key_folder_open_to_others_says_how_to_make_it_private(folders, language):
    env = dict(folders, ORVANE_LANGUAGE=language)
    data = env["ORVANE_DATA_DIR"]
    keys = os.path.join(env["XDG_CONFIG_HOME"], "com.orvane.todo")
    speak(env)
    # A first start again (the page keeps its language), with the key left in a folder opened to others.
    for name in os.listdir(data):
        if name != "webview":
            path = os.path.join(data, name)
            shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
    assert os.path.isfile(os.path.join(keys, "user-protection.key")), os.listdir(keys)
    os.chmod(keys, 0o755)
    lead, command = (part.format(folder=keys) for part in SAID[language])
    with driven_program(env) as s:
        d = s.driver
        wait(d, lambda d: d.execute_script(SCREEN_UP), 60)
        reason = d.execute_script(REASON)
        assert reason.startswith(lead), reason
        assert command in reason, reason
        assert os.stat(keys).st_mode & 0o777 == 0o755, "the folder is the user's to change"
        assert not os.path.exists(os.path.join(data, "vault.json")), "no vault is made with that key"
        os.chmod(keys, 0o700)
        d.find_element(By.ID, "vault-retry").click()
        wait(d, lambda d: d.execute_script(TASKS_UP), 60)
