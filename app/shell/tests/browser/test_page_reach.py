# The page in the real program at 1152 × 921, as a user with very long task
# titles meets it: every screen and dialog that shows a title keeps all of
# its controls within reach and the dialogs stay a readable width, a wrapped
# heading never overlaps its own lines, keys still being typed when a redraw
# takes their field away land nowhere, and words show whole in every
# language.
from conftest import click, invoke, page_action, reach_today, stored_task, type_keys, wait

WIDTH, HEIGHT = 1152, 921
LONG = ("A very long title that keeps going " * 300)[:9000]

# The controls under `root` that are shown but that no user can reach: out of
# the window once scrolled to, or under something else.
OUT_OF_REACH = """
const root = document.querySelector(arguments[0]);
if (!root) return null;
const out = [];
for (const c of root.querySelectorAll('button, summary, input, select, textarea, a[href]')) {
  if (!c.getClientRects().length || c.closest('[inert]')) continue;
  c.scrollIntoView({block: 'nearest', inline: 'nearest'});
  const r = c.getBoundingClientRect();
  const x = r.left + r.width / 2, y = r.top + r.height / 2;
  const hit = x >= 0 && y >= 0 && x < innerWidth && y < innerHeight ? document.elementFromPoint(x, y) : null;
  if (!hit || !(hit === c || c.contains(hit) || (c.labels && Array.from(c.labels).some((l) => l.contains(hit)))))
    out.push((c.id || c.textContent.trim().slice(0, 24)) + ' at ' + Math.round(x) + ',' + Math.round(y));
}
return out;
"""
WIDTH_OF = "const e = document.querySelector(arguments[0]); return e ? Math.round(e.getBoundingClientRect().width) : null;"
SHOWN = "return !!document.querySelector(arguments[0]);"


def save(d, title, **more):
    answer = invoke(d, "save_task", {"payload": dict({"id": None, "title": title, "horizon": "today", "description": "",
                                                      "tag_names": [], "is_pinned": False, "is_urgent_alarm": False}, **more)})
    assert answer["ok"], answer
    return answer["value"]["id"]


def reload(d):
    d.execute_async_script("const done = arguments[0]; window.OrvanePage.loader.syncFromBackend().then(done, done);")


def in_reach(d, css):
    wait(d, lambda d: d.execute_script(SHOWN, css))
    return d.execute_script(OUT_OF_REACH, css)


def sized(d):
    d.set_window_size(WIDTH, HEIGHT)
    wait(d, lambda d: d.execute_script("return innerWidth >= 1100;"))


def test_every_surface_that_shows_a_long_title_keeps_its_controls_in_reach(launch):
    with launch() as s:
        d = s.driver
        sized(d)
        long_id = save(d, LONG)
        for n in range(3):
            save(d, f"Pinned {n}", is_pinned=True)
        reload(d)
        wait(d, lambda d: stored_task(d, LONG))

        # Focus: the title is cut, the clock and every command stay on screen.
        page_action(d, "window.startFocusMode(arguments[0]);", long_id)
        wait(d, lambda d: d.execute_script(SHOWN, "#focus-title"))
        assert d.execute_script("return document.getElementById('focus-title').getBoundingClientRect().height;") < 200
        # More, opened as a user opens it, stays open while the clock and the
        # entrance redraw the cockpit.
        page_action(d, "document.querySelector('#focus-cockpit .focus-more > summary').click();")
        for _ in range(3):
            page_action(d, "window.OrvanePage.change(() => {}); window.OrvanePage.drawNow();")
        assert d.execute_script("return document.querySelector('#focus-cockpit .focus-more').open;")
        assert in_reach(d, "#focus-cockpit") == []
        click(d, "focus-exit")
        wait(d, lambda d: not d.execute_script(SHOWN, "#focus-cockpit"))

        # Won't do: the toast names the title and keeps Undo in reach.
        page_action(d, "window.letGoTask(arguments[0]);", long_id)
        wait(d, lambda d: d.execute_script(SHOWN, "#toast-action"))
        assert d.execute_script("return document.querySelector('.toast').getBoundingClientRect().height;") < 150
        assert in_reach(d, ".toast") == []
        click(d, "toast-action")
        wait(d, lambda d: stored_task(d, LONG)["status"] == "active")

        # A fourth pin asks which to replace; the long title is one of the choices after it is pinned.
        page_action(d, "window.togglePinTask(arguments[0]);", long_id)
        wait(d, lambda d: d.execute_script(SHOWN, "#pin-swap-dialog"))
        assert d.execute_script(WIDTH_OF, "#pin-swap-dialog") <= 640
        assert in_reach(d, "#pin-swap-dialog") == []
        click(d, "pin-swap-cancel")
        wait(d, lambda d: not d.execute_script(SHOWN, "#pin-swap-dialog"))

        # Trim my day lists every task of today, the long one among them.
        page_action(d, "window.openTrimMyDayModal();")
        wait(d, lambda d: d.execute_script(SHOWN, "#trim-dialog .trim-row"), 60)
        assert d.execute_script(WIDTH_OF, "#trim-dialog") <= 640
        assert in_reach(d, "#trim-dialog") == []
        page_action(d, "window.closeTrimMyDayModal();")
        wait(d, lambda d: not d.execute_script(SHOWN, "#trim-dialog"))


# Every heading on the screens reached, taller per line than its letters.
CRAMPED = """
const out = [];
for (const h of document.querySelectorAll('h1, h2, h3, h4')) {
  if (!h.getClientRects().length) continue;
  const st = getComputedStyle(h);
  const size = parseFloat(st.fontSize), line = st.lineHeight === 'normal' ? size * 1.2 : parseFloat(st.lineHeight);
  if (line < size * 1.15) out.push(h.id || h.className || h.textContent.slice(0, 20));
}
return out;
"""


def test_wrapped_headings_keep_room_between_their_lines(launch):
    with launch() as s:
        d = s.driver
        sized(d)
        task = save(d, "Write the quarterly letter to every member of the garden club")
        reload(d)
        page_action(d, "window.startFocusMode(arguments[0]);", task)
        wait(d, lambda d: d.execute_script(SHOWN, "#focus-title"))
        assert d.execute_script(CRAMPED) == []
        click(d, "focus-exit")
        click(d, "nav-settings")
        wait(d, lambda d: d.execute_script(SHOWN, "#settings-title"))
        assert d.execute_script(CRAMPED) == []


def test_keys_typed_as_a_redraw_takes_their_field_away_land_nowhere(launch):
    with launch() as s:
        d = s.driver
        reach_today(d)
        # "I have an invite" (the pane item's own handler): the link box has the focus and takes the first keys.
        page_action(d, "window.openHaveInvite();")
        wait(d, lambda d: d.execute_script("return document.activeElement && document.activeElement.id === 'join-paste';"))
        type_keys(d, "https://")
        # The invite is read while the user still types: the box goes, Join and Not now come.
        page_action(d, """const P = window.OrvanePage;
            P.change((s) => { Object.assign(s.join, {asking: false, loading: false, link: '', peek: {inviter_name: 'Ada', role: 'viewer'}}); });
            P.drawNow();""")
        wait(d, lambda d: d.execute_script(SHOWN, "#join-accept"))
        type_keys(d, "orvane app join ")
        at = d.execute_script("const a = document.activeElement; return a ? (a.id || a.tagName) : null;")
        assert at == "join-dialog", at
        assert d.execute_script("return window.OrvanePage.state.join && !window.OrvanePage.state.join.busy;"), "nothing was pressed"


# Whether a text shows whole in its box: not cut (by the box or an ellipsis) and on one line where asked.
WHOLE = """
const [css, oneLine] = arguments;
const e = document.querySelector(css);
if (!e) return null;
const lines = Math.round(e.getBoundingClientRect().height / parseFloat(getComputedStyle(e).lineHeight));
return e.scrollWidth <= e.clientWidth && (!oneLine || lines === 1);
"""


def test_words_show_whole_in_each_language(launch):
    with launch() as s:
        d = s.driver
        sized(d)
        task = save(d, "Call the landlord")
        reload(d)
        cut = []
        try:
            for lang in ("en", "es", "fr", "de", "pt-BR"):
                d.execute_async_script("const [tag, done] = arguments; I18n.setLocale({ui_locale: tag}).then(() => done());", lang)
                page_action(d, "window.selectHorizon('today'); window.selectTask(arguments[0]);", task)
                wait(d, lambda d: d.execute_script(SHOWN, "#task-pane-title"))
                cut += [(lang, what) for what, css, one in (("pane heading", "#task-pane-title", True), ("welcome item", "#nav-welcome .nav-label", False))
                        if not d.execute_script(WHOLE, css, one)]
                page_action(d, "window.selectTask(null); window.openSettings();")
                wait(d, lambda d: d.execute_script(SHOWN, "#settings-capture-shortcut"))
                page_action(d, "const b = document.getElementById('settings-capture-shortcut'); b.value = 'Ctrl+Shift+Space';")
                if not d.execute_script(WHOLE, "#settings-capture-shortcut", False):
                    cut.append((lang, "shortcut box"))
        finally:
            d.execute_async_script("const done = arguments[0]; I18n.setLocale({ui_locale: 'en'}).then(() => done());")
        assert cut == []
