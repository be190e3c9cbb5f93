# Names the user did not choose (an agent's own name, the lists it asks
# about, a task's title from an import or a member) are drawn among the
# program's own words in the real program: a name holding a right-to-left
# override turns only itself round, never the words after it. Each screen is
# drawn with such names and the words of its text are read where they land
# on screen, which must be in reading order: the agent's confirmation card,
# the toast, the import preview's line of lists, the passcode prompt that
# asks about a computer being linked, Today's missed reminders and the line
# that says who else works in a shared list; and every text of the
# catalogues that places a name, in each language.
import os
import re

from selenium.common.exceptions import TimeoutException

from conftest import click, invoke, page_action, wait
from reading_order import out_of_order

RLO, LRO, PDI = "\u202E", "\u202D", "\u2069"
# An override left open, one that a second override tries to carry on, and
# one behind a mark that would close the isolation round the name early.
NAMES = [
    ("open-override", "abc" + RLO + "exe.txt"),
    ("carried-override", "Groceries" + RLO + "kcab yats ti" + LRO),
    ("isolation-closed-early", "Plants" + PDI + RLO + "gnirud"),
]
S = "window.OrvanePage.state"
PASSCODE = "kettle-marble-9"


def drawn(d, selector, names):
    """Waits for `selector` to show one of the names, then where its words went wrong (a name
    that never shows whole is a fault of its own)."""
    try:
        wait(d, lambda d: out_of_order(d, selector, names) != [["no name shown in", selector]], 15)
    except TimeoutException:
        pass
    return out_of_order(d, selector, names)


def confirm_request(agent, list_name):
    return {"id": "req-1", "client_name": agent, "operation": "delete_list", "still_possible": True,
            "created_at": "2027-01-02T10:00:00Z", "expires_at": "2027-01-03T10:00:00Z",
            "delete_list": {"list": {"name": list_name}, "move_to": {"name": "Inbox"}, "task_count": 1}}


def test_a_name_with_an_override_turns_only_itself_round_on_each_screen(launch):
    with launch() as s:
        d = s.driver
        d.set_window_size(1152, 900)
        faults = {}
        for case, name in NAMES:
            agent = "Agent " + name
            # An agent asks, naming itself and the list it would delete: the card's title and sentences.
            page_action(d, 
                "window.OrvanePage.change((s) => { s.bridgePending = [arguments[0]];"
                " s.bridgeConfirm = {id: 'req-1', busy: '', error: '', notice: ''}; });"
                " window.OrvanePage.drawNow();", confirm_request(agent, "AL" + name))
            faults["card, " + case] = drawn(d, "#bridge-confirm-card h2, #bridge-confirm-card p", [agent, "AL" + name])
            page_action(d, "window.OrvanePage.change((s) => { s.bridgeConfirm = null; s.bridgePending = []; });"
                             " window.OrvanePage.drawNow();")
            wait(d, lambda d: d.execute_script("return !document.getElementById('bridge-confirm-card');"))

            # A task with such a title, deleted: the toast's sentence round it.
            made = invoke(d, "save_task", {"payload": {"title": name, "horizon": "today"}})
            assert made["ok"], made
            page_action(d, "window.OrvanePage.loader.syncFromBackend();")
            wait(d, lambda d: d.execute_script(f"return {S}.tasks.some((t) => t.title === arguments[0]);", name))
            page_action(d, f"window.deleteTask({S}.tasks.find((t) => t.title === arguments[0]).id);", name)
            faults["toast, " + case] = drawn(d, ".toast .toast-text", [name])

        # An import's lists, named each by the file: "Lists:", each name and the "and" between them.
        lists = ["L%d%s" % (i, name) for i, (_, name) in enumerate(NAMES)]
        click(d, "tools-import")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('import-raw-textarea');"))
        page_action(d, 
            "const e = document.getElementById('import-raw-textarea'); e.value = arguments[0];"
            " e.dispatchEvent(new Event('input', {bubbles: true}));",
            "title,list\n" + "".join("Task %d,%s\n" % (i, name) for i, name in enumerate(lists)))
        click(d, "import-preview")
        faults["import lists"] = drawn(d, "#import-preview-box p", lists)
        page_action(d, "window.closeImportModal();")

        # Linking a computer that names itself so: the passcode prompt's heading asks about it.
        assert invoke(d, "set_passcode", {"passcode": PASSCODE})["ok"]
        computer = "Desk " + NAMES[0][1]
        page_action(d, 
            "window.OrvanePage.change((s) => { s.syncLinkDialog = {requestId: 'r1', name: arguments[0], code: '12345678', busy: '',"
            " ended: '', error: null, mismatch: false, linked: false}; }); window.OrvanePage.drawNow(); window.syncLinkApprove();", computer)
        faults["passcode prompt"] = drawn(d, "#passcode-dialog-title", [computer])
        assert [k for k, v in faults.items() if v] == [], faults


CATALOGUES = os.path.join(os.path.dirname(__file__), "..", "..", "..", "..", "libs", "i18n", "catalogues")
LANGUAGES = ["en", "fr", "de", "es", "pt-BR"]
# An override after letters, and one before digits alone (a pair round
# digits alone is dropped from a text, as a count needs none).
PLACED = ["Ab" + RLO + "cd ef", RLO + "42"]


def placing_messages(tag):
    """Each message of the page's catalogues in `tag` with the variables it names; those a
    selector or a function reads get a number, as their callers pass one."""
    found = {}
    for resource in ("app", "settings", "account", "native", "errors"):
        with open(os.path.join(CATALOGUES, tag, resource + ".ftl"), encoding="utf-8") as f:
            body = f.read().replace("\r\n", "\n")
        for m in re.finditer(r"^([a-z][a-z0-9-]*) =(.*(?:\n[ \t].*)*)", body, re.M):
            names = set(re.findall(r"\$([a-z_]+)", m.group(2)))
            if names:
                counted = set(re.findall(r"\$([a-z_]+)\s*->", m.group(2))) | set(re.findall(r"[A-Z]+\(\s*\$([a-z_]+)", m.group(2)))
                found[m.group(1)] = (sorted(names - counted), sorted(counted))
    return found


DRAW_ALL = """
const [messages, placed] = arguments;
let box = document.getElementById('probe-texts');
if (box) box.remove();
box = document.createElement('div');
box.id = 'probe-texts';
// One line a text, so that no word is cut by a line's end.
box.style.cssText = 'position:absolute;left:0;top:0;white-space:nowrap;z-index:99999;background:white';
for (const [id, [named, counted]] of Object.entries(messages)) {
  for (const name of placed) {
    const args = {};
    for (const v of named) args[v] = name;
    for (const v of counted) args[v] = 2;
    const p = document.createElement('p');
    p.textContent = t(id, args);
    box.appendChild(p);
  }
}
document.body.appendChild(box);
return box.children.length;
"""


def test_every_text_that_places_a_name_keeps_its_words_in_order_in_each_language(launch):
    with launch() as s:
        d = s.driver
        faults = {}
        for tag in LANGUAGES:
            d.execute_async_script("const [tag, done] = arguments; I18n.setLocale({ui_locale: tag}).then(() => done());", tag)
            messages = placing_messages(tag)
            assert len(messages) > 300, (tag, len(messages))
            page_action(d, DRAW_ALL, messages, PLACED)
            faults[tag] = out_of_order(d, "#probe-texts p", PLACED)
        page_action(d, "document.getElementById('probe-texts').remove();")
        assert {k: v[:5] for k, v in faults.items() if v} == {}, faults


HEAR = "window.dispatchEvent(new CustomEvent('orvane:live-activity', {detail: arguments[0]}));"


def test_names_joined_into_a_notice_or_the_live_line_keep_the_words_after_them_in_order(launch):
    with launch() as s:
        d = s.driver
        d.set_window_size(1152, 900)
        faults = {}
        titles = [name for _, name in NAMES]
        for tag in LANGUAGES:
            d.execute_async_script("const [tag, done] = arguments; I18n.setLocale({ui_locale: tag}).then(() => done());", tag)
            # Reminders missed while the program was closed, named on Today: two, and more than three.
            for shown in (titles[:2], titles + ["Water" + RLO + "stnalp", "Call Ana"]):
                page_action(d, "window.OrvanePage.change((s) => { s.missedReminders = arguments[0].map((title) => ({title, redacted: false})); });"
                                 " window.OrvanePage.drawNow();", shown)
                faults["missed %s %d" % (tag, len(shown))] = drawn(d, "[aria-labelledby=home-missed-title] p", shown[:3])
        page_action(d, "window.OrvanePage.change((s) => { s.missedReminders = []; }); window.OrvanePage.drawNow();")

        # Someone else types in a shared list that is open: the line above the Add bar names them.
        made = invoke(d, "save_list", {"name": "Summer trip"})
        assert made["ok"] or made.get("error") == "NAME_TAKEN", made
        page_action(d, "window.OrvanePage.loader.syncFromBackend();")
        wait(d, lambda d: d.execute_script(f"return {S}.lists.some((l) => l.name === 'Summer trip' && l.backendId);"), 60)
        list_id = d.execute_script(f"return {S}.lists.find((l) => l.name === 'Summer trip').backendId;")
        page_action(d, "window.selectList('Summer trip');")
        for tag in LANGUAGES:
            d.execute_async_script("const [tag, done] = arguments; I18n.setLocale({ui_locale: tag}).then(() => done());", tag)
            for people in (titles[:1], titles[:2]):
                page_action(d, "window.OrvanePage.change((s) => { s.shares = [{kind: 'list', local_id: arguments[0], status: 'active', role: 'owner'}]; });",
                                 list_id)
                for i, who in enumerate(people):
                    page_action(d, HEAR, {"kind": "list", "list_id": list_id, "user_id": "u-%d-%d" % (len(people), i),
                                            "name": who, "activity": "adding"})
                faults["live %s %d" % (tag, len(people))] = drawn(d, "#live-status", people[:1])
        assert [k for k, v in faults.items() if v] == [], faults
