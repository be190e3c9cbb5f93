# Import and backup as a user moves tasks in from another app, in the real
# program on a throw-away data folder: a CSV pasted into the Import tab is
# previewed, imported into the database and undone again; the Export tab
# refuses a weak passphrase before anything is written and keeps none.
from conftest import click, stored, text, wait

CSV = "title,list\nBuy stamps,Errands\nPost the parcel,Errands\nRenew library card,Errands\n"


def typed(d, element_id, value):
    d.execute_script(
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
        d.execute_script("window.openExportDialog();")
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
