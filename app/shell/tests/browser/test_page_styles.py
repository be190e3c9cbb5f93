# What the sheets draw, measured in the real program's windows: a badge is
# a pill set apart from the title beside it, a choice's circle keeps clear
# of its caption, and the quick-add line spans its window.

from conftest import click, page_action, wait

PILL = """
const b = document.querySelector(arguments[0]);
if (!b) return null;
const s = getComputedStyle(b);
const title = b.previousElementSibling;
return {pad: parseFloat(s.paddingLeft), round: parseFloat(s.borderTopLeftRadius), fill: s.backgroundColor,
        gap: title ? b.getBoundingClientRect().left - title.getBoundingClientRect().right : null};
"""


def test_a_plan_badge_is_a_pill_apart_from_its_title(launch):
    with launch() as s:
        d = s.driver
        click(d, "tools-capture")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('brain-dump-textarea');"))
        page_action(d, 
            "const e = document.getElementById('brain-dump-textarea'); e.value = 'pick up the dry cleaning today';"
            "e.dispatchEvent(new Event('input', {bubbles: true}));")
        click(d, "brain-dump-organize")
        wait(d, lambda d: d.execute_script("return !!document.querySelector('#brain-dump-plan .brain-dump-item .badge');"))
        pill = d.execute_script(PILL, "#brain-dump-plan .brain-dump-item .badge")
        assert pill["pad"] >= 4 and pill["round"] >= 4, pill
        assert pill["fill"] not in ("rgba(0, 0, 0, 0)", "transparent"), pill
        assert pill["gap"] >= 6, pill


RADIOS = """
return Array.from(document.querySelectorAll('#import-dialog .radio-row')).map((row) => {
  const dot = row.querySelector('input').getBoundingClientRect();
  const label = row.querySelector('span').getBoundingClientRect();
  const caption = row.querySelector('.caption');
  const c = caption ? caption.getBoundingClientRect() : null;
  return {gap: label.left - dot.right, under: c ? c.top >= label.bottom - 1 && Math.abs(c.left - label.left) < 2 : true};
});
"""


def test_a_choice_keeps_its_circle_clear_of_its_words(launch):
    with launch() as s:
        d = s.driver
        page_action(d, "window.openImportModal(); window.setImportTab('export');")
        wait(d, lambda d: d.execute_script("return document.querySelectorAll('#import-dialog .radio-row').length >= 2;"))
        rows = d.execute_script(RADIOS)
        assert all(r["gap"] >= 6 and r["under"] for r in rows), rows
        page_action(d, "window.closeImportModal();")


def test_the_quick_add_line_spans_its_window(launch):
    with launch() as s:
        d = s.driver
        # The quick-add page in the main window, which is shown and sized.
        d.get("orvane://localhost/quick-add.html")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('qc-input');"))
        sizes = d.execute_script(
            "const r = (id) => document.getElementById(id).getBoundingClientRect();"
            "return {w: document.documentElement.clientWidth, form: r('qc-form').width, input: r('qc-input').width, add: r('qc-add').width};")
        assert sizes["w"] > 400 and sizes["form"] >= sizes["w"] - 2, sizes
        assert sizes["input"] + sizes["add"] >= sizes["form"] * 0.85, sizes


IMPORT_LOOKS = """
const box = (id) => { const e = document.getElementById(id); return e ? e.getBoundingClientRect() : null; };
const tab = (id) => getComputedStyle(document.getElementById(id)).backgroundColor;
const label = document.querySelector('label[for="import-source-select"]').getBoundingClientRect();
const paste = document.querySelector('label[for="import-raw-textarea"]').getBoundingClientRect();
return {selected: tab('import-tab-import'), other: tab('import-tab-export'),
        source: box('import-source-select').top - label.bottom, browse: paste.top - box('import-browse').bottom};
"""

FIELDSETS = """
return Array.from(document.querySelectorAll('#export-panel fieldset'), (f) => {
  const s = getComputedStyle(f);
  return {style: s.borderTopStyle, color: s.borderTopColor, round: parseFloat(s.borderTopLeftRadius)};
});
"""


def test_the_import_and_backup_dialog_marks_its_tab_frames_its_choices_and_spaces_its_fields(launch):
    with launch() as s:
        d = s.driver
        page_action(d, "window.openImportModal();")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('import-browse');"))
        looks = d.execute_script(IMPORT_LOOKS)
        assert looks["selected"] != looks["other"], looks
        assert looks["source"] >= 4 and looks["browse"] >= 8, looks
        click(d, "import-tab-export")
        wait(d, lambda d: d.execute_script("return document.querySelectorAll('#export-panel fieldset').length >= 2;"))
        assert d.execute_script("return document.getElementById('import-tab-export').getAttribute('aria-selected');") == "true"
        sets = d.execute_script(FIELDSETS)
        assert all(f["style"] == "solid" and f["round"] >= 4 for f in sets), sets
        looks = d.execute_script("return [getComputedStyle(document.getElementById('import-tab-export')).backgroundColor,"
                                 " getComputedStyle(document.getElementById('import-tab-import')).backgroundColor];")
        assert looks[0] != looks[1], looks
        page_action(d, "window.closeImportModal();")


TAB_STRIP = """
const list = document.querySelector('.tab-list');
const top = list.getBoundingClientRect().top;
return {overflows: list.scrollWidth > list.clientWidth, bar: list.offsetHeight - list.clientHeight,
        below: Math.max(...Array.from(list.querySelectorAll('.tab-button'), (b) => b.getBoundingClientRect().bottom)) - (top + list.clientHeight)};
"""


def test_a_narrow_windows_tabs_scroll_on_a_bar_under_their_labels(launch):
    with launch() as s:
        d = s.driver
        for horizon in ("upcoming", "later", "someday", "inbox", "today"):
            page_action(d, "window.selectHorizon(arguments[0]);", horizon)
        d.set_window_size(480, 800)
        strip = wait(d, lambda d: (lambda f: f if f["overflows"] else None)(d.execute_script(TAB_STRIP)))
        assert strip["bar"] >= 2 and strip["below"] <= 0.5, strip
