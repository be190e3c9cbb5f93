# Words a user reads as their own language's, not as a translation: the
# German let-go toast, step total and trimmed day say it as German does,
# and the French recipe dialog writes its apostrophes one way, the way the
# rest of the French page does.
import re

from conftest import invoke, page_action, wait

ROW_BUTTON = """
const row = Array.from(document.querySelectorAll('#main-view .task-row')).find((r) => r.querySelector('.task-title').textContent === arguments[0]);
const b = row && row.querySelector(arguments[1]);
if (b) b.click();
return !!b;
"""


def set_language(d, tag):
    d.execute_async_script("const [tag, done] = arguments; I18n.setLocale({ui_locale: tag}).then(() => done());", tag)
    wait(d, lambda d: d.execute_script("return document.documentElement.lang === arguments[0];", tag))
    # The back end writes its own texts (the trimmed day's) in the language chosen in Settings.
    settings = dict(d.execute_script("return window.OrvanePage.state.settings;") or {}, language=tag)
    assert invoke(d, "save_settings", {"settings": settings})["ok"]


def add(d, title, **fields):
    answer = invoke(d, "save_task", {"payload": dict({"title": title, "horizon": "today"}, **fields)})
    assert answer["ok"], answer
    return answer["value"]["id"]


def shown(d, title):
    page_action(d, "window.OrvanePage.loader.syncFromBackend();")
    wait(d, lambda d: d.execute_script("return Array.from(document.querySelectorAll('#main-view .task-title')).some((e) => e.textContent === arguments[0]);", title))


def dialog_text(d):
    return d.execute_script("const e = document.querySelector('#app [role=dialog]'); return e ? e.innerText : '';")


def breakdown(d, task_id, needle):
    page_action(d, "window.openBreakdownModal(arguments[0]);", task_id)
    return wait(d, lambda d: (lambda t: t if needle in t else None)(dialog_text(d)), 20)


def test_german_says_it_as_german_does(launch):
    with launch() as s:
        d = s.driver
        set_language(d, "de")
        try:
            for n in range(8):
                add(d, f"Bericht Teil {n + 1} schreiben", estimated_minutes=90)
            task = add(d, "Zahnarzt anrufen und einen Termin ausmachen")
            shown(d, "Zahnarzt anrufen und einen Termin ausmachen")
            # The step total writes "Min." with its point, as every other minute count does.
            text = breakdown(d, task, "insgesamt")
            total = re.search(r"Etwa \d+ Min\.? insgesamt", text)
            assert total and "Min. insgesamt" in total.group(0), text
            page_action(d, "window.closeBreakdownModal && window.closeBreakdownModal();")
            # A day too full for the capacity is trimmed to fit "deine gut machbaren … Min.".
            trim = invoke(d, "ai_trim_my_day", {})
            assert trim["ok"], trim
            summary = trim["value"]["summary_message"]
            assert "Min." in summary and "tragbare" not in summary and "Kapazität" not in summary, summary
            # "Won't do" from the row: the toast says what happened in German words, not "losgelassen".
            assert d.execute_script(ROW_BUTTON, "Zahnarzt anrufen und einen Termin ausmachen", "button[data-on-click^='letGoTask(']")
            toast = wait(d, lambda d: d.execute_script("const t = document.querySelector('.toast-text'); return t && t.textContent;"), 10)
            assert "Zahnarzt anrufen" in toast and "losgelassen" not in toast, toast
        finally:
            set_language(d, "en")


def test_the_french_recipe_dialog_writes_one_apostrophe(launch):
    with launch() as s:
        d = s.driver
        set_language(d, "fr")
        try:
            # Recipes whose steps, tip or encouragement hold an apostrophe.
            seen = []
            for title in ("Faire le ménage de la cuisine", "Écrire un e-mail au propriétaire", "Préparer la déclaration d’impôts"):
                task = add(d, title)
                shown(d, title)
                text = breakdown(d, task, "\u2019")
                seen.append(text)
                page_action(d, "window.closeBreakdownModal && window.closeBreakdownModal();")
                wait(d, lambda d: not dialog_text(d), 10)
            straight = [t for t in seen if "'" in t]
            assert not straight, straight
        finally:
            set_language(d, "en")
