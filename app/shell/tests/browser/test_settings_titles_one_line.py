# Settings' titles keep one line at the widths a user gives the window, in
# each language: the quick-capture shortcut's card beside its box and
# button, the Agent connections card whose button says the same words, and
# a subpage's heading under its breadcrumb.
from conftest import page_action, wait

LANGUAGES = ["en", "de", "fr", "es", "pt-BR"]
WIDTHS = [480, 641, 800, 1280]

LINES = """
const lines = (el) => { const r = document.createRange(); r.selectNodeContents(el);
  return new Set(Array.from(r.getClientRects()).filter((x) => x.width > 0).map((x) => Math.round(x.bottom))).size; };
const out = {};
for (const [name, css] of Object.entries(arguments[0])) {
  const el = document.querySelector(css);
  if (el && el.getClientRects().length) out[name] = {lines: lines(el), text: el.textContent.trim()};
}
return out;
"""

PAGES = {
    None: {"shortcut card": "#settings-shortcut-label"},
    "connections": {"activity card": ".settings-card:has(#bridge-activity-open) .settings-card-title",
                    "heading": "#settings-sub-title"},
    "privacy": {"heading": "#settings-sub-title"},
}


def set_language(d, tag):
    d.execute_async_script("const [tag, done] = arguments; I18n.setLocale({ui_locale: tag}).then(() => done());", tag)
    wait(d, lambda d: d.execute_script("return document.documentElement.lang === arguments[0];", tag))


def test_settings_titles_keep_one_line_in_each_language_at_each_width(launch):
    with launch() as s:
        d = s.driver
        wrapped = {}
        for tag in LANGUAGES:
            set_language(d, tag)
            for width in WIDTHS:
                d.set_window_size(width, 800)
                wait(d, lambda d: d.execute_script("return innerWidth === arguments[0];", width), 10)
                for sub, parts in PAGES.items():
                    if sub:
                        page_action(d, "window.openSettingsSub(arguments[0]);", sub)
                    else:
                        page_action(d, "window.openSettings();")
                    found = wait(d, lambda d: (lambda f: f if len(f) == len(parts) else None)(d.execute_script(LINES, parts)), 15)
                    for name, seen in found.items():
                        if seen["lines"] > 1:
                            wrapped[f"{tag}, {width} px, {sub or 'home'}, {name}"] = seen["text"]
        set_language(d, "en")
        assert wrapped == {}, wrapped
