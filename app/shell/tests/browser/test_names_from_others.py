# Names the user did not choose (an agent's own name, the lists it asks
# about, a task's title from an import or a member) are drawn among the
# program's own words in the real program: a name holding a right-to-left
# override turns only itself round, never the words after it. Each screen is
# drawn with such names and the words of its text are read where they land
# on screen, which must be in reading order: the agent's confirmation card,
# the toast, and the import preview's line of lists.
from conftest import click, invoke, wait

RLO, LRO = "\u202E", "\u202D"
# An override left open, and one that a second override tries to carry on.
NAMES = [
    ("open-override", "abc" + RLO + "exe.txt"),
    ("carried-override", "Groceries" + RLO + "kcab yats ti" + LRO),
]
S = "window.OrvanePage.state"

# The text of `selector`'s elements cut into the names given and the words
# between them; each piece's place on screen, and the pairs that stand out
# of reading order (left to right on a line, lines top to bottom).
OUT_OF_ORDER = r"""
const [selector, names] = arguments;
const out = [];
for (const el of document.querySelectorAll(selector)) {
  const nodes = [];
  let text = "";
  const walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
  for (let n; (n = walker.nextNode());) { nodes.push([n, text.length]); text += n.data; }
  if (!names.some((name) => text.includes(name))) continue;
  const at = (i) => { for (let k = nodes.length - 1; k >= 0; k--) if (nodes[k][1] <= i) return [nodes[k][0], i - nodes[k][1]]; return null; };
  const box = (a, b) => {
    const r = document.createRange();
    const [sn, so] = at(a);
    const [en, eo] = at(b - 1);
    r.setStart(sn, so);
    r.setEnd(en, eo + 1);
    return r.getBoundingClientRect();
  };
  const pieces = [];
  let from = 0;
  for (;;) {
    const hits = names.map((name) => [text.indexOf(name, from), name]).filter(([i]) => i >= 0).sort((x, y) => x[0] - y[0]);
    const end = hits.length ? hits[0][0] : text.length;
    const words = /[^\s\u2066-\u2069]+/g;
    const between = text.slice(0, end);
    words.lastIndex = from;
    for (let m; (m = words.exec(between));) pieces.push({ piece: m[0], a: m.index, b: m.index + m[0].length });
    if (!hits.length) break;
    pieces.push({ piece: hits[0][1], a: hits[0][0], b: hits[0][0] + hits[0][1].length });
    from = hits[0][0] + hits[0][1].length;
  }
  const placed = pieces.map((p) => Object.assign(p, { r: box(p.a, p.b) }));
  for (let i = 1; i < placed.length; i++) {
    const x = placed[i - 1].r, y = placed[i].r;
    const sameLine = Math.abs(x.top - y.top) < Math.min(x.height, y.height) / 2;
    if (sameLine ? y.left < x.right - 1 : y.top < x.top) out.push([text.replace(/[\u2066-\u2069]/g, ""), placed[i - 1].piece, placed[i].piece]);
  }
}
return out;
"""


def out_of_order(d, selector, names):
    return d.execute_script(OUT_OF_ORDER, selector, names)


def drawn(d, selector, names):
    """Waits for `selector` to show one of the names, then where its words went wrong."""
    wait(d, lambda d: d.execute_script(
        "return Array.from(document.querySelectorAll(arguments[0])).some((e) => arguments[1].some((n) => e.textContent.includes(n)));",
        selector, names))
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
        lists = ["L1" + NAMES[0][1], "L2" + NAMES[1][1]]
        click(d, "tools-import")
        wait(d, lambda d: d.execute_script("return !!document.getElementById('import-raw-textarea');"))
        d.execute_script(
            "const e = document.getElementById('import-raw-textarea'); e.value = arguments[0];"
            " e.dispatchEvent(new Event('input', {bubbles: true}));",
            "title,list\nBuy stamps,%s\nPost the parcel,%s\n" % tuple(lists))
        click(d, "import-preview")
        faults["import lists"] = drawn(d, "#import-preview-box p", lists)
        assert [k for k, v in faults.items() if v] == [], faults
