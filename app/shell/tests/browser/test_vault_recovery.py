# The real program on a data folder that cannot be opened as it is: the
# recovery screen names the cause, guides the user and offers what can help.
# A task list gone from the folder is restored from the backup the user
# picks; a key file lost where no keyring runs is said as lost, in English
# and German, and replaced by the Recovery Kit code, checked as it is typed;
# a key file gone with all its copies is said in German with the places a
# copy may be, and Try again opens the tasks once it is back.
import datetime
import json
import os
import shutil
import tempfile
import time
import uuid

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from conftest import APP, driven_program, invoke, private_bus, program_env, seed_through_invoke, text, wait

TITLE = "Renew the passport"
SCREEN_UP = "return !!document.getElementById('vault-screen') && !document.getElementById('splash');"
TASKS_UP = "return !!document.getElementById('add-bar-input') && !document.getElementById('vault-view');"


def seen(d, element_id):
    return d.execute_script("const e = document.getElementById(arguments[0]); return e ? e.textContent : '';", element_id)


def focused(d):
    return d.execute_script("return document.activeElement && document.activeElement.id;")


def has_task(d, title):
    answer = invoke(d, "get_bootstrap_state")
    return answer["ok"] and any(t["title"] == title for t in answer["value"]["tasks"])


@pytest.fixture(scope="module")
def made():
    """A data folder with one task, its backup and a Recovery Kit, and the
    settings folder holding the key of this computer; the kit's code."""
    assert APP and os.access(APP, os.X_OK), "ORVANE_APP must name the built program"
    top = tempfile.mkdtemp(prefix="orvane-recovery-")
    data, config = os.path.join(top, "data"), os.path.join(top, "config")
    os.makedirs(config)
    try:
        with private_bus() as bus:
            env = program_env(data, config, bus)
            # Saved before the program's first start, so that the backup it makes holds the task.
            seed_through_invoke(env, [json.dumps({"cmd": "save_task", "args": {"payload": {
                "id": str(uuid.uuid4()), "title": TITLE, "horizon": "today", "description": "", "tag_names": [],
                "is_pinned": False, "is_urgent_alarm": False}}})], 120)
            with driven_program(env) as s:
                wait(s.driver, lambda d: d.execute_script(TASKS_UP), 60)
                kit = invoke(s.driver, "recovery_kit_begin")
                assert kit["ok"], kit
                wait(s.driver, lambda d: any(n.endswith(".db") for n in os.listdir(os.path.join(data, "backups"))))
        yield {"data": data, "config": config, "code": "-".join(kit["value"]["groups"])}
    finally:
        shutil.rmtree(top, ignore_errors=True)


@pytest.fixture
def copy(made):
    """A copy of the made folders for one test, and a bus of its own."""
    top = tempfile.mkdtemp(prefix="orvane-recovery-copy-")
    data, config = os.path.join(top, "data"), os.path.join(top, "config")
    shutil.copytree(made["data"], data)
    shutil.copytree(made["config"], config)
    try:
        with private_bus() as bus:
            yield program_env(data, config, bus)
    finally:
        shutil.rmtree(top, ignore_errors=True)


def test_a_missing_task_list_lists_its_backups_and_restores_the_one_chosen(copy):
    data = copy["ORVANE_DATA_DIR"]
    for name in ("orvane.db", "orvane.db-wal", "orvane.db-shm"):
        if os.path.exists(os.path.join(data, name)):
            os.remove(os.path.join(data, name))
    backup = [n for n in os.listdir(os.path.join(data, "backups")) if n.endswith(".db")][0]
    day = datetime.date.fromisoformat(backup[:10])
    with driven_program(copy) as s:
        d = s.driver
        wait(d, lambda d: d.execute_script(SCREEN_UP), 60)
        assert seen(d, "vault-title") == "Your task list is missing"
        assert "Orvane has a backup of it. You don't need your Recovery Kit for this." in seen(d, "vault-reason")
        assert "as they were when it was made" in seen(d, "vault-restore-help")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('vault-backup-1');"))
        label = d.find_element(By.CSS_SELECTOR, "label:has(#vault-backup-1)").text
        assert label.startswith(f"{day:%B} {day.day}, {day.year} · Daily backup · "), label
        assert label.endswith("kB"), label
        assert d.find_element(By.ID, "vault-backup-newest").is_selected()
        d.find_element(By.ID, "vault-backup-1").click()
        assert d.find_element(By.ID, "vault-start-empty").is_displayed()
        d.find_element(By.ID, "vault-restore").click()
        wait(d, lambda d: d.execute_script(TASKS_UP), 60)
        assert has_task(d, TITLE), "the chosen backup brought the task back"


def test_a_key_file_lost_on_a_desktop_without_a_keyring_takes_the_kit_code_checked_as_it_is_typed(copy, made):
    # The private bus has no keyring service: the key lived in the file alone.
    shutil.rmtree(os.path.join(copy["XDG_CONFIG_HOME"], "com.orvane.todo"))
    code = made["code"]
    with driven_program(copy) as s:
        d = s.driver
        wait(d, lambda d: d.execute_script(SCREEN_UP), 60)
        assert invoke(d, "vault_status")["value"]["cause"] == "device_key_missing"
        assert seen(d, "vault-title") == "Enter your Recovery Kit code"
        assert seen(d, "vault-reason").startswith("This computer can't open Orvane on its own anymore."), seen(d, "vault-reason")
        assert not d.find_elements(By.ID, "vault-retry"), "trying again cannot bring a lost key back"
        wait(d, lambda d: focused(d) == "vault-code-input")

        box = d.find_element(By.ID, "vault-code-input")
        box.send_keys(code.replace("-", "")[:27])
        assert box.get_attribute("value") == code[:-1], "the code is grouped as the kit prints it"
        assert seen(d, "vault-code-count") == "27 of 28"
        box.send_keys(Keys.ENTER)
        wait(d, lambda d: seen(d, "vault-error") == "Enter all 28 characters of the code from your Recovery Kit.")
        assert invoke(d, "vault_status")["value"]["state"] == "needs_recovery", "an incomplete code is not sent"

        box = d.find_element(By.ID, "vault-code-input")
        box.clear()
        box.send_keys(code[:3] + "u")
        wait(d, lambda d: "It may be a V." in seen(d, "vault-code-detail"))
        assert d.execute_script("return document.querySelector('#vault-code-mirror mark').textContent;") == "U"
        assert box.get_attribute("aria-invalid") == "true"

        box.clear()
        box.send_keys(code.lower().replace("-", " "))
        wait(d, lambda d: seen(d, "vault-code-message") == "Looks right — choose Unlock.")
        d.find_element(By.ID, "vault-unlock").click()
        wait(d, lambda d: d.execute_script(TASKS_UP), 60)
        assert has_task(d, TITLE)
        assert code not in d.execute_script("return document.body.innerHTML + JSON.stringify(window.localStorage);")


def speak_german(env):
    """Starts the program once in German, so that the page keeps its language for the next start."""
    with driven_program(env) as s:
        wait(s.driver, lambda d: d.execute_script(TASKS_UP), 60)
        wait(s.driver, lambda d: d.execute_script(
            "return (JSON.parse(localStorage.getItem('orvane.locale') || '{}').ui_locale || '').startsWith('de');"))
        # WebKit writes the page's storage to disk on a timer of about a second; a slow
        # program's end must not come first.
        time.sleep(2)


def test_a_key_file_lost_on_a_desktop_without_a_keyring_is_said_in_german_and_opens_with_the_code(copy, made):
    german = dict(copy, ORVANE_LANGUAGE="de")
    speak_german(german)
    shutil.rmtree(os.path.join(copy["XDG_CONFIG_HOME"], "com.orvane.todo"))
    with driven_program(german) as s:
        d = s.driver
        wait(d, lambda d: d.execute_script(SCREEN_UP), 60)
        assert seen(d, "vault-title") == "Gib den Code deines Notfallkits ein"
        assert seen(d, "vault-reason").startswith("Dieser Computer kann Orvane nicht mehr selbst öffnen."), seen(d, "vault-reason")
        assert "nicht geantwortet" not in d.execute_script("return document.getElementById('vault-screen').textContent;")
        assert not d.find_elements(By.ID, "vault-retry")
        wait(d, lambda d: focused(d) == "vault-code-input")
        d.find_element(By.ID, "vault-code-input").send_keys(made["code"])
        d.find_element(By.ID, "vault-unlock").click()
        wait(d, lambda d: d.execute_script(TASKS_UP), 60)
        assert has_task(d, TITLE)


def test_a_key_file_gone_with_its_copies_says_where_one_may_be_and_try_again_opens_it_once_back(copy):
    data = copy["ORVANE_DATA_DIR"]
    aside = tempfile.mkdtemp(prefix="orvane-vault-aside-")
    german = dict(copy, ORVANE_LANGUAGE="de")
    try:
        speak_german(german)
        shutil.move(os.path.join(data, "vault.json"), os.path.join(aside, "vault.json"))
        for name in ("vault.json.bak", os.path.join("backups", "vault.backup.json")):
            if os.path.exists(os.path.join(data, name)):
                os.remove(os.path.join(data, name))
        with driven_program(german) as s:
            d = s.driver
            wait(d, lambda d: d.execute_script(SCREEN_UP), 60)
            assert seen(d, "vault-title") == "Die Schlüsseldatei von Orvane fehlt"
            places = d.execute_script("return Array.from(document.querySelectorAll('#vault-copy-places li'), (li) => li.textContent);")
            assert places == ["in einem Cloud-Speicher, in den du den Ordner von Orvane kopiert hast",
                              "auf einem USB-Stick oder einer externen Festplatte",
                              "in den Kopien des Orvane-Ordners, die deine Sicherungs-App angelegt hat",
                              "im Papierkorb des Desktops"], places
            assert "com.orvane.todo" in seen(d, "vault-guide")
            assert not d.find_elements(By.ID, "vault-code-input"), "the code cannot help without the key file"
            retry = d.find_element(By.ID, "vault-retry")
            assert retry.text == "Erneut versuchen"
            retry.click()
            wait(d, lambda d: d.execute_script("return !document.getElementById('vault-retry')?.disabled;"))
            assert seen(d, "vault-title") == "Die Schlüsseldatei von Orvane fehlt"
            shutil.move(os.path.join(aside, "vault.json"), os.path.join(data, "vault.json"))
            d.find_element(By.ID, "vault-retry").click()
            wait(d, lambda d: d.execute_script(TASKS_UP), 60)
            assert has_task(d, TITLE)
    finally:
        shutil.rmtree(aside, ignore_errors=True)
