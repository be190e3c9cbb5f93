# Every screen of the main window read in each of the four looks, in the real
# program: each text that shows, against what lies under it, reads at least
# 4.5:1 (high contrast asks 7:1 of the danger texts, as its ink gives). The
# walk goes through the horizons (and Today in a narrow window), a list, the
# calendar, the task pane, the list dialog, the rituals, brain dump, import,
# export and new-list dialogs, the Add bar's preview, Settings and its pages,
# the erase dialog saying what to type and the passcode dialog saying the two
# passcodes differ; and each danger text (buttons, error lines, tinted tags
# and chips) is set on each surface it can sit on: the window, the page, the
# pane, a card, a dialog and a menu.
import datetime
import re

import pytest

from selenium.webdriver.common.keys import Keys

from contrast import contrast_ratio
from test_readability import add, shown
from conftest import driven_program, invoke, page_action, reach_today, type_keys, wait

# Each text of the element under `root` that shows, with its ink, how much
# of it shows through its holders' opacity and the backgrounds under it; a
# text over a picture or gradient is left out (there is no one colour under it).
TEXTS = """
const root = arguments[0] ? document.querySelector(arguments[0]) : document.body;
if (!root) return null;
const out = [];
const seen = new Set();
const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
for (let n = walker.nextNode(); n; n = walker.nextNode()) {
  const e = n.parentElement;
  if (!e || seen.has(e) || !n.textContent.trim()) continue;
  seen.add(e);
  if (!e.getClientRects().length || e.closest('[inert], [hidden], script, style, template, noscript, option')) continue;
  if (e.closest(':disabled, [aria-disabled="true"]')) continue;  // what cannot be used need not read
  const style = getComputedStyle(e);
  if (style.visibility !== 'visible' || Number(style.fontSize.replace('px', '')) === 0) continue;
  const r = e.getBoundingClientRect();
  if (r.width < 1 || r.height < 1) continue;
  let shows = 1, pictured = false;
  const layers = [];
  for (let x = e; x; x = x.parentElement) {
    const s = getComputedStyle(x);
    shows *= Number(s.opacity);
    if (s.backgroundImage && s.backgroundImage !== 'none') pictured = true;
    layers.push(s.backgroundColor);
  }
  if (pictured || shows === 0) continue;
  const path = [];
  for (let x = e; x && x !== document.body && path.length < 4; x = x.parentElement)
    path.push(x.tagName.toLowerCase() + (x.id ? '#' + x.id : '') + (x.classList.length ? '.' + Array.from(x.classList).join('.') : ''));
  out.push({text: n.textContent.trim().slice(0, 60), ink: style.color, shows, layers, where: path.join(' < '),
            danger: !!e.closest('.danger, .tag-error, .capture-chip-error, .field-error, [role=alert]')});
}
return out;
"""


def colour(text):
    """[r, g, b, a] in 0-255 from rgb(), rgba() or color(srgb ...)."""
    text = text.strip()
    if text in ("transparent", ""):
        return [0.0, 0.0, 0.0, 0.0]
    inside = text[text.index("(") + 1:text.rindex(")")]
    srgb = inside.startswith("srgb")
    parts = [p for p in re.split(r"[\s,/]+", inside.replace("srgb", "", 1)) if p]
    values = [float(p[:-1]) / 100 if p.endswith("%") else float(p) for p in parts]
    rgb = [v * 255 for v in values[:3]] if srgb else values[:3]
    return rgb + [values[3] if len(values) > 3 else 1.0]


def seen(text):
    """The text's ink as it shows against the backgrounds under it, over the window."""
    under = [255.0, 255.0, 255.0]
    for layer in reversed(text["layers"]):
        *rgb, a = colour(layer)
        under = [u * (1 - a) + c * a for u, c in zip(under, rgb)]
    *rgb, a = colour(text["ink"])
    a *= text["shows"]
    ink = [u * (1 - a) + c * a for u, c in zip(under, rgb)]
    return contrast_ratio(ink, under)


def settled(d):
    """Measured once entrances and fades have played (a spinner that turns for ever is no entrance)."""
    wait(d, lambda d: d.execute_script(
        "return document.getAnimations().every((a) => a.playState !== 'running'"
        " || (a.effect && a.effect.getComputedTiming().iterations === Infinity));"))


def low_texts(d, screen, least_danger, root=None):
    settled(d)
    texts = wait(d, lambda d: d.execute_script(TEXTS, root))
    assert texts, screen
    low = []
    for t in texts:
        need = max(4.5, least_danger) if t["danger"] else 4.5
        got = seen(t)
        if got < need:
            low.append((screen, t["text"], t["where"], round(got, 2), need))
    return low


# Where a danger text can sit, and the texts that are drawn in danger.
SAMPLES = ('<button type="button" class="button danger">Delete task</button>'
           '<button type="button" class="button subtle danger">Remove</button>'
           '<p class="field-error">Type ERASE to confirm.</p><p id="erase-error">Type ERASE to confirm.</p>'
           '<p class="vault-error">That passcode isn’t right.</p>'
           '<span class="tag tag-error">Not open</span><span class="capture-chip capture-chip-error">Not understood</span>'
           '<p class="bridge-dialog-error">That didn’t work.</p><p class="when-note">Not a time.</p>'
           '<p class="lr-error">That code has expired.</p>')
PLACE_SAMPLES = """
const samples = arguments[0];
document.querySelectorAll('[data-probe]').forEach((e) => e.remove());
const overlay = (cls, background, end) => {
  const b = document.createElement('div');
  b.className = cls;
  b.setAttribute('data-probe', '');
  Object.assign(b.style, {position: 'fixed', insetInlineStart: '0', zIndex: '9999'}, end ? {insetBlockEnd: '0'} : {insetBlockStart: '0'});
  if (background) b.style.background = background;
  document.body.appendChild(b);
  return b;
};
const surfaces = {
  window: () => document.body,
  page: () => document.querySelector('.fluent-page'),
  pane: () => document.querySelector('.nav-pane'),
  card: () => document.querySelector('#main-view .task-row'),
  dialog: () => overlay('modal', null, false),
  menu: () => overlay('flyout', 'var(--flyout)', true),
};
for (const [name, find] of Object.entries(surfaces)) {
  const host = find();
  if (!host) return name;
  const box = document.createElement('div');
  box.setAttribute('data-probe', name);
  box.innerHTML = samples;
  host.appendChild(box);
}
return null;
"""


# The dialogs opened from the page's tools and menus, each read on its own.
DIALOGS = ["openMorningRitual", "openEveningRitual", "openWeeklyRitual", "openBrainDumpModal", "openImportModal",
           "openExportDialog", "openCreateListModal"]
DIALOG_UP = "return !!document.querySelector('#app [role=dialog][aria-modal=true], body > * [role=dialog][aria-modal=true]');"
TOP_DIALOG = "[role=dialog][aria-modal=true]"


@pytest.mark.parametrize("look", ["light", "dark", "high contrast light", "high contrast dark"])
def test_every_screen_reads_in_each_look(folder, look):
    high = look.startswith("high")
    env = dict(folder, GTK_THEME="HighContrast") if high else folder
    danger_least = 7.0 if high else 4.5
    with driven_program(env) as s:
        d = s.driver
        reach_today(d)
        d.set_window_size(1152, 900)
        theme = look.split()[-1]
        page_action(d, "window.setThemeMode(arguments[0]);", theme)
        wait(d, lambda d: d.execute_script("return document.documentElement.dataset.theme") == theme)
        if high:
            assert d.execute_script("return matchMedia('(prefers-contrast: more)').matches;")
        today = datetime.date.today()
        if not d.execute_script("return window.OrvanePage.state.tasks.some((t) => t.title === 'Pay the rent');"):
            add(d, {"title": "Pay the rent", "horizon": "today", "is_pinned": True, "tag_names": ["home"],
                    "deadline": (today + datetime.timedelta(days=1)).isoformat()})
            add(d, {"title": "Call the dentist", "horizon": "today", "is_urgent_alarm": True, "description": "Ask about Friday"})
            add(d, {"title": "Plan the trip", "horizon": "upcoming", "do_date": (today + datetime.timedelta(days=3)).isoformat()})
            add(d, {"title": "Fix the bike", "horizon": "later"})
            add(d, {"title": "Learn the guitar", "horizon": "someday"})
            add(d, {"title": "Sort the mail", "horizon": "inbox"})
            # Today over-full: the week's day head says by how much.
            add(d, {"title": "Paint the fence", "horizon": "today", "do_date": today.isoformat(), "scheduled_time": "09:00",
                    "estimated_minutes": 600})
            made = invoke(d, "save_list", {"name": "Errands"})
            assert made["ok"], made
        shown(d, "Pay the rent")
        low = []
        try:
            for h in ("today", "upcoming", "later", "someday", "inbox"):
                page_action(d, "window.selectHorizon(arguments[0]);", h)
                wait(d, lambda d: d.execute_script("return document.getElementById('nav-horizon-' + arguments[0]).getAttribute('aria-current') === 'page';", h))
                low += low_texts(d, h, danger_least)
            d.set_window_size(480, 900)
            page_action(d, "window.selectHorizon('today');")
            wait(d, lambda d: d.execute_script("return innerWidth === 480 && !!document.getElementById('horizon-bar-later');"))
            low += low_texts(d, "narrow today", danger_least)
            d.set_window_size(1152, 900)
            wait(d, lambda d: d.execute_script("return innerWidth === 1152;"))
            wait(d, lambda d: d.execute_script("return window.OrvanePage.state.lists.some((l) => l.name === 'Errands');"))
            page_action(d, "window.selectList('Errands');")
            wait(d, lambda d: d.execute_script("return (document.getElementById('view-title') || {}).textContent === 'Errands';"))
            low += low_texts(d, "list", danger_least)
            page_action(d, "window.openEditListModal('Errands');")
            wait(d, lambda d: d.execute_script("return !!document.getElementById('list-dialog-delete');"))
            low += low_texts(d, "list dialog", danger_least)
            page_action(d, "window.closeListModal();")
            page_action(d, "window.selectHorizon('today');")
            for view in ("week", "month"):
                page_action(d, "window.showCalendar(arguments[0]);", view)
                wait(d, lambda d: d.execute_script("return !!document.getElementById('calendar');"))
                low += low_texts(d, view, danger_least)
            page_action(d, "window.setActiveView('list');")
            shown(d, "Pay the rent")
            page_action(d, "Array.from(document.querySelectorAll('#main-view .task-row')).find((r) => r.textContent.includes('Pay the rent')).click();")
            wait(d, lambda d: d.execute_script("return !!document.getElementById('task-delete');"))
            low += low_texts(d, "task pane", danger_least)
            for opener in DIALOGS:
                page_action(d, f"window.{opener}();")
                wait(d, lambda d: d.execute_script(DIALOG_UP))
                low += low_texts(d, opener, danger_least, TOP_DIALOG)
                type_keys(d, Keys.ESCAPE)
                wait(d, lambda d: not d.execute_script(DIALOG_UP))
            # The Add bar's preview of what is typed, with its chips.
            page_action(d, "document.getElementById('add-bar-input').focus();")
            type_keys(d, "Call Sam tomorrow at 9 #home ~30m")
            wait(d, lambda d: d.execute_script("return !!document.querySelector('#add-bar-preview .capture-summary');"))
            low += low_texts(d, "add bar preview", danger_least)
            page_action(d, "const f = document.getElementById('add-bar-input'); f.select();")
            type_keys(d, Keys.BACKSPACE)
            error = d.execute_script(PLACE_SAMPLES, SAMPLES)
            assert error is None, error
            low += low_texts(d, "danger texts on each surface", danger_least)
            page_action(d, "document.querySelectorAll('[data-probe]').forEach((e) => e.remove());")

            page_action(d, "window.openSettings();")
            wait(d, lambda d: d.execute_script("return !!document.getElementById('settings-erase-open');"))
            low += low_texts(d, "settings", danger_least)
            for sub in ("privacy", "ai", "about", "connections", "sync", "learned"):
                page_action(d, "window.openSettingsSub(arguments[0]);", sub)
                wait(d, lambda d: d.execute_script("return !!document.getElementById('settings-page');"))
                low += low_texts(d, "settings " + sub, danger_least)
            page_action(d, "window.openSettings();")
            wait(d, lambda d: d.execute_script("return !!document.getElementById('settings-erase-open');"))
            page_action(d, "document.getElementById('settings-erase-open').click();")
            wait(d, lambda d: d.execute_script("return !!document.getElementById('erase-confirm-input');"))
            page_action(d, "document.getElementById('erase-confirm-input').focus();")
            type_keys(d, "no")
            page_action(d, "document.getElementById('erase-confirm').click();")
            wait(d, lambda d: d.execute_script("return (document.getElementById('erase-error') || {}).textContent || '';"))
            low += low_texts(d, "erase dialog", danger_least, ".erase-dialog")
            page_action(d, "window.closeEraseDialog();")
            wait(d, lambda d: d.execute_script("return !document.getElementById('erase-confirm-input');"))

            page_action(d, "window.openPasscodeCreate();")
            wait(d, lambda d: d.execute_script("return !!document.getElementById('passcode-new');"))
            for field, typed in (("passcode-new", "482915"), ("passcode-confirm", "482916")):
                page_action(d, "document.getElementById(arguments[0]).focus();", field)
                type_keys(d, typed)
            page_action(d, "window.submitPasscodeDialog();")
            wait(d, lambda d: d.execute_script("return (document.getElementById('passcode-new-error') || {}).textContent || '';"))
            low += low_texts(d, "passcode dialog", danger_least, ".passcode-dialog")
            page_action(d, "window.closePasscodeDialog();")
        finally:
            page_action(d, "document.querySelectorAll('[data-probe]').forEach((e) => e.remove());"
                             "window.setThemeMode('auto');")
        assert low == [], "\n".join(map(str, low))
