# Import and backup as a user moves tasks in from another app, in the real
# program on a throw-away data folder: a CSV pasted into the Import tab is
# previewed, imported into the database and undone again; the Export tab
# refuses a weak passphrase before anything is written and keeps none; an
# export saved with a passphrase opens again in the Import tab and brings
# its tasks back, on the same data and on a new computer's empty one; and a
# plain export in each of its formats, chosen in the Import tab on a new
# computer, is previewed and imported into the list it came from.
import os
import tempfile

from selenium.webdriver.common.by import By
from selenium.webdriver.remote.file_detector import UselessFileDetector

from conftest import click, driven_program, invoke, page_action, program_env, reach_today, row, stored, text, wait

CSV = "title,list\nBuy stamps,Errands\nPost the parcel,Errands\nRenew library card,Errands\n"


def typed(d, element_id, value):
    page_action(d, 
        "const e = document.getElementById(arguments[0]); e.value = arguments[1];"
        "e.dispatchEvent(new Event('input', {bubbles: true}));", element_id, value)


def titles(d):
    return {t["title"] for t in stored(d)["tasks"]}


def test_a_pasted_csv_is_previewed_imported_and_undone(launch):
    with launch() as s:
        d = s.driver
        click(d, "tools-import")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('import-raw-textarea');"))
        typed(d, "import-raw-textarea", CSV)
        click(d, "import-preview")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('import-preview-box');"))
        assert "3 tasks" in text(d, "import-preview-count").replace("\u2068", "").replace("\u2069", "")
        assert "Import 3 tasks" in text(d, "import-run").replace("\u2068", "").replace("\u2069", "")
        click(d, "import-run")
        wait(d, lambda d: {"Buy stamps", "Post the parcel", "Renew library card"} <= titles(d))
        wait(d, lambda d: d.execute_script("return !!document.getElementById('import-undo');"))
        click(d, "import-undo")
        wait(d, lambda d: not ({"Buy stamps", "Post the parcel", "Renew library card"} & titles(d)))
        wait(d, lambda d: "Import undone" in (text(d, "import-banner") or ""))
        click(d, "import-cancel")
        wait(d, lambda d: d.execute_script("return document.getElementById('import-dialog') === null;"))


def test_a_weak_export_passphrase_is_refused_and_no_passphrase_stays_in_the_page(launch):
    with launch() as s:
        d = s.driver
        page_action(d, "window.openExportDialog();")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('export-protection-passphrase');"))
        click(d, "export-protection-passphrase")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('export-passphrase');"))
        typed(d, "export-passphrase", "aaaaaaaaaaaaaaaa")
        typed(d, "export-passphrase-again", "aaaaaaaaaaaaaaaa")
        click(d, "export-save")
        wait(d, lambda d: "repeats too few characters" in (text(d, "export-error") or ""))
        assert d.execute_script("return document.getElementById('export-passphrase').getAttribute('aria-invalid');") == "true"
        click(d, "export-close")
        wait(d, lambda d: d.execute_script("return document.getElementById('import-dialog') === null;"))
        page = d.execute_script("return JSON.stringify(window.OrvanePage.state) + JSON.stringify(window.localStorage);")
        assert "aaaaaaaaaaaa" not in page


PHRASE = "correct horse battery staple"


def plain(s):
    return (s or "").replace("\u2068", "").replace("\u2069", "")


def test_an_export_saved_with_a_passphrase_opens_again_in_the_import_tab(folder):
    with tempfile.TemporaryDirectory(prefix="orvane-export-") as out:
        saved = os.path.join(out, "backup.orvane")
        # The Save dialog, then the Open dialog, pick the same file.
        answers = os.path.join(out, "dialogs.txt")
        with open(answers, "w") as f:
            f.write(f"{saved}\n{saved}\n")
        with driven_program(dict(folder, ORVANE_AUTOMATION_DIALOG_ANSWERS=answers)) as s:
            d = s.driver
            reach_today(d)
            made = invoke(d, "save_task", {"payload": {"title": "Water the ferns", "horizon": "today"}})
            assert made["ok"], made

            page_action(d, "window.openExportDialog();")
            click(d, "export-protection-passphrase")
            wait(d, lambda d: d.execute_script("return !!document.getElementById('export-passphrase');"))
            typed(d, "export-passphrase", PHRASE)
            typed(d, "export-passphrase-again", PHRASE)
            click(d, "export-save")
            wait(d, lambda d: "backup.orvane" in plain(text(d, "export-saved")))
            assert os.path.getsize(saved) > 0
            assert value_of(d, "export-passphrase") == "" and value_of(d, "export-passphrase-again") == ""

            gone = invoke(d, "delete_task", {"id": made["value"]["id"]})
            assert gone["ok"], gone
            assert "Water the ferns" not in titles(d)

            click(d, "import-tab-import")
            click(d, "import-orvane-open")
            wait(d, lambda d: d.execute_script("return !!document.getElementById('orvane-import-passphrase');"))
            assert "backup.orvane" in plain(text(d, "import-orvane-row"))
            # A wrong passphrase is refused under the box, which keeps the focus.
            typed(d, "orvane-import-passphrase", "not the passphrase at all")
            click(d, "import-unlock")
            wait(d, lambda d: text(d, "orvane-import-passphrase-error"))
            assert d.execute_script("return document.activeElement.id;") == "orvane-import-passphrase"
            typed(d, "orvane-import-passphrase", PHRASE)
            click(d, "import-unlock")
            wait(d, lambda d: d.execute_script("return !!document.getElementById('import-preview-box');"))
            assert "passphrase" in plain(text(d, "import-orvane-row"))
            assert "1 task" in plain(text(d, "import-preview-count"))
            click(d, "import-run")
            wait(d, lambda d: "Water the ferns" in titles(d))
            wait(d, lambda d: d.execute_script("return !!document.getElementById('import-close');"))
            page = d.execute_script("return JSON.stringify(window.OrvanePage.state) + JSON.stringify(window.localStorage);")
            assert PHRASE not in page

        # Another computer: a data folder and settings of its own, and only the passphrase.
        with open(answers, "w") as f:
            f.write(f"{saved}\n")
        with driven_program(dict(new_computer(folder, out, "other"), ORVANE_AUTOMATION_DIALOG_ANSWERS=answers)) as s:
            d = s.driver
            reach_today(d)
            assert "Water the ferns" not in titles(d)
            click(d, "tools-import")
            click(d, "import-orvane-open")
            wait(d, lambda d: d.execute_script("return !!document.getElementById('orvane-import-passphrase');"))
            typed(d, "orvane-import-passphrase", PHRASE)
            click(d, "import-unlock")
            wait(d, lambda d: d.execute_script("return !!document.getElementById('import-preview-box');"))
            assert "1 task" in plain(text(d, "import-preview-count"))
            click(d, "import-run")
            wait(d, lambda d: "Water the ferns" in titles(d))
            click(d, "import-close")
            wait(d, lambda d: d.execute_script("return document.getElementById('import-dialog') === null;"))
            wait(d, lambda d: row(d, "Water the ferns"))


def new_computer(folder, out, name):
    """The program's environment on an empty data folder and settings of its own under `out`."""
    data, config = os.path.join(out, name + "-data"), os.path.join(out, name + "-config")
    os.makedirs(data)
    os.makedirs(config)
    return program_env(data, config, folder["DBUS_SESSION_BUS_ADDRESS"])


def value_of(d, element_id):
    return d.execute_script("const e = document.getElementById(arguments[0]); return e ? e.value : null;", element_id)


EXTENSIONS = {"csv": ".csv", "json": ".json", "markdown": ".md"}
FORMATS = list(EXTENSIONS)
PLANTED = {"Prune the roses": "Garden", "Order seeds": "Garden"}


def lists_of(d):
    data = stored(d)
    names = {l["id"]: l["name"] for l in data["lists"]}
    return {t["title"]: names.get(t.get("list_id")) for t in data["tasks"]}


def test_a_plain_export_in_each_format_is_imported_on_a_new_computer(folder):
    with tempfile.TemporaryDirectory(prefix="orvane-plain-") as out:
        # Each Save dialog is answered with a folder of its own, keeping the name it proposes.
        places = {x: os.path.join(out, x) for x in FORMATS}
        for place in places.values():
            os.makedirs(place)
        answers = os.path.join(out, "dialogs.txt")
        with open(answers, "w") as f:
            f.write("".join(f"{places[x]}/\n" for x in FORMATS))
        files = {}
        with driven_program(dict(new_computer(folder, out, "mine"), ORVANE_AUTOMATION_DIALOG_ANSWERS=answers)) as s:
            d = s.driver
            reach_today(d)
            garden = invoke(d, "save_list", {"name": "Garden"})
            assert garden["ok"], garden
            for title in PLANTED:
                made = invoke(d, "save_task", {"payload": {"title": title, "horizon": "today", "list_id": garden["value"]["id"]}})
                assert made["ok"], made
            page_action(d, "window.openExportDialog();")
            click(d, "export-kind-plain")
            for x in FORMATS:
                click(d, f"export-format-{x}")
                click(d, "export-save")
                # Nothing is written until the unencrypted file is confirmed.
                wait(d, lambda d: d.execute_script("return !!document.getElementById('export-confirm-save');"))
                assert not os.listdir(places[x])
                click(d, "export-confirm-save")
                wait(d, lambda d: text(d, "export-saved"))
                [name] = os.listdir(places[x])
                assert name.endswith(EXTENSIONS[x]) and name in plain(text(d, "export-saved")), name
                files[x] = os.path.join(places[x], name)
                with open(files[x], encoding="utf-8") as f:
                    body = f.read()
                assert all(t in body for t in PLANTED), (x, body)

        with driven_program(new_computer(folder, out, "other")) as s:
            d = s.driver
            # The Import tab's Choose file is the web view's own file chooser, which takes a path.
            d.file_detector = UselessFileDetector()
            reach_today(d)
            click(d, "tools-import")
            for x in FORMATS:
                wait(d, lambda d: d.execute_script("return !!document.getElementById('import-file-input');"))
                d.find_element(By.ID, "import-file-input").send_keys(files[x])
                wait(d, lambda d: d.execute_script("return !!document.getElementById('import-preview-box');"))
                assert "2 tasks" in plain(text(d, "import-preview-count")), x
                click(d, "import-run")
                wait(d, lambda d: {t: lists_of(d).get(t) for t in PLANTED} == PLANTED)
                # Undone, so the next format comes into the same empty data.
                click(d, "import-undo")
                wait(d, lambda d: not set(PLANTED) & set(lists_of(d)))


# The tab strip's height, the Import tab's width, and the room between the Dates frame and the preview.
LAYOUT = """
const r = (id) => document.getElementById(id).getBoundingClientRect();
const dates = document.querySelector('#import-panel fieldset').getBoundingClientRect();
return {tabs: Math.round(document.querySelector('.import-tabs').getBoundingClientRect().height),
        import: Math.round(r('import-tab-import').width), gap: Math.round(r('import-preview-box').top - dates.bottom)};
"""


def test_files_that_hold_no_tasks_and_an_unclosed_quote_are_told_before_anything_lands(launch):
    with tempfile.TemporaryDirectory(prefix="orvane-import-files-") as folder:
        files = {"contacts.ics": "BEGIN:VCARD\nVERSION:3.0\nFN:Sam Example\nTEL:+49 30 1234567\nEND:VCARD\n",
                 "notes.ics": "Call Sam\nBuy stamps\n"}
        said = {"contacts.ics": "This is a file of contacts (a vCard), not of tasks.",
                "notes.ics": "This file is named .ics but holds no calendar or reminders."}
        for name, body in files.items():
            with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                f.write(body)
        with launch() as s:
            d = s.driver
            d.file_detector = UselessFileDetector()
            d.set_window_size(1152, 921)
            before = titles(d)
            click(d, "tools-import")
            for name in files:
                wait(d, lambda d: d.execute_script("return !!document.getElementById('import-file-input');"))
                d.find_element(By.ID, "import-file-input").send_keys(os.path.join(folder, name))
                wait(d, lambda d: said[name] in plain(text(d, "import-banner") or ""))
                shown = plain(text(d, "import-banner"))
                assert "title column" not in shown and "BEGIN:" not in shown and "a iCalendar" not in shown, shown
                assert d.execute_script("return document.getElementById('import-preview-box') === null;")
            # A quote that never closes swallows the rows after it: the preview
            # says where it opened, and only the rows before it are offered.
            typed(d, "import-raw-textarea", 'title,notes\nBuy stamps,\nPost the parcel,"fragile\nRenew library card,\nWater the plants,\n')
            click(d, "import-preview")
            wait(d, lambda d: d.execute_script("return !!document.getElementById('import-preview-box');"))
            assert "the quote opened on line 3 is never closed" in plain(text(d, "import-skipped") or "")
            assert "1 task" in plain(text(d, "import-preview-count"))
            # A quote that runs a cell over a line and closes mid-cell joined two
            # rows that were never one: the preview names their lines and leaves them out.
            typed(d, "import-raw-textarea",
                  'title,list\n"Broken quote task,Errands\nAnother bad" one,Home\nBuy stamps,Errands\n')
            click(d, "import-preview")
            wait(d, lambda d: "Rows 2 to 3" in plain(text(d, "import-skipped") or ""))
            assert "closes in the middle of a cell" in plain(text(d, "import-skipped"))
            assert "1 task" in plain(text(d, "import-preview-count"))
            assert "Broken quote" not in plain(text(d, "import-preview-box") or "")
            # The skipped rows are told once, and the dialog keeps its tabs and frames as they were.
            assert "Skipped" not in plain(text(d, "import-warnings") or ""), text(d, "import-warnings")
            tabs = d.execute_script(LAYOUT)
            assert tabs["tabs"] >= 24 and tabs["import"] >= 40, tabs
            assert tabs["gap"] >= 8, tabs
            assert titles(d) == before, "nothing lands before Import"
