# Names the user did not choose (an agent's own name, the lists it asks
# about, a task's title from an import or a member) are drawn among the
# program's own words in the real program: a name holding a right-to-left
# override turns only itself round, never the words after it. Each screen is
# drawn with such names and the words of its text are read where they land
# on screen, which must be in reading order: the agent's confirmation card,
# the toast, the import preview's line of lists, and the passcode prompt
# that asks about a computer being linked.
from selenium.common.exceptions import TimeoutException

from conftest import click, invoke, wait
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
            d.execute_script(
                "window.OrvanePage.change((s) => { s.bridgePending = [arguments[0]];"
                " s.bridgeConfirm = {id: 'req-1', busy: '', error: '', notice: ''}; });"
                " window.OrvanePage.drawNow();", confirm_request(agent, "AL" + name))
            faults["card, " + case] = drawn(d, "#bridge-confirm-card h2, #bridge-confirm-card p", [agent, "AL" + name])
            d.execute_script("window.OrvanePage.change((s) => { s.bridgeConfirm = null; s.bridgePending = []; });"
                             " window.OrvanePage.drawNow();")
            wait(d, lambda d: d.execute_script("return !document.getElementById('bridge-confirm-card');"))

            # A task with such a title, deleted: the toast's sentence round it.
            made = invoke(d, "save_task", {"payload": {"title": name, "horizon": "today"}})
            assert made["ok"], made
            d.execute_script("window.OrvanePage.loader.syncFromBackend();")
            wait(d, lambda d: d.execute_script(f"return {S}.tasks.some((t) => t.title === arguments[0]);", name))
            d.execute_script(f"window.deleteTask({S}.tasks.find((t) => t.title === arguments[0]).id);", name)
            faults["toast, " + case] = drawn(d, ".toast .toast-text", [name])

        # An import's lists, named each by the file: "Lists:", each name and the "and" between them.
        lists = ["L%d%s" % (i, name) for i, (_, name) in enumerate(NAMES)]
        click(d, "tools-import")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('import-raw-textarea');"))
        d.execute_script(
            "const e = document.getElementById('import-raw-textarea'); e.value = arguments[0];"
            " e.dispatchEvent(new Event('input', {bubbles: true}));",
            "title,list\n" + "".join("Task %d,%s\n" % (i, name) for i, name in enumerate(lists)))
        click(d, "import-preview")
        faults["import lists"] = drawn(d, "#import-preview-box p", lists)
        d.execute_script("window.closeImportModal();")

        # Linking a computer that names itself so: the passcode prompt's heading asks about it.
        assert invoke(d, "set_passcode", {"passcode": PASSCODE})["ok"]
        computer = "Desk " + NAMES[0][1]
        d.execute_script(
            "window.OrvanePage.change((s) => { s.syncLinkDialog = {requestId: 'r1', name: arguments[0], code: '12345678', busy: '',"
            " ended: '', error: null, mismatch: false, linked: false}; }); window.OrvanePage.drawNow(); window.syncLinkApprove();", computer)
        faults["passcode prompt"] = drawn(d, "#passcode-dialog-title", [computer])
        assert [k for k, v in faults.items() if v] == [], faults
