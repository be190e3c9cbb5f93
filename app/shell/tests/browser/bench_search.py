# Search keystrokes in the real program's web view over a data folder of
# years of tasks (50,000 unless sizes are given), with the machine's load
# beside each figure: the first keystroke from Today, the keystrokes inside
# a search already shown, and the first one after a cleared search, each to
# its frame; and, for the same terms, the search alone and the page canvas's
# markup alone, to say where a keystroke's time goes. Several rounds of the
# same words. Writing a folder of 50,000 tasks takes minutes: with
# ORVANE_BENCH_KEEP naming a folder, the written data folders are kept there
# and used again by the next run.
#   ORVANE_APP=<build>/app/shell/orvane-todo ORVANE_BENCH_FOLDER=<build>/bench/orvane-bench-folder \
#     [ORVANE_BENCH_KEEP=<folder>] xvfb-run -a python3 bench_search.py [SIZES...]
# Without a display (or the programs) it says so and does nothing.
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from bench_scale import FRAME, SEARCH, UP, kept_folder, load, poll_until  # noqa: E402

ROUNDS = 5
# "e" matches nearly every task, "call" and "review" about a quarter.
WORDS = ("call", "review", "e")
# The keys come at a quick typist's pace: what the page does between two
# keys of a typist is left to it. The same words are typed back to back too.
TYPING_S = 0.08

CLEAR = FRAME + """
const done = arguments[0];
const t0 = performance.now();
window.clearSearch();
window.selectHorizon("today");
painted(t0, done);
"""

# The search alone (given the task store's revision, as the page searches,
# where the page has one) and the canvas's markup alone for the query now shown.
PARTS = """
const P = window.OrvanePage, R = window.OrvaneRules, today = R.isoDay(new Date());
const t0 = performance.now();
const found = R.searchTasks(P.state.tasks, P.state.searchQuery, P.tasks ? P.tasks.revision() : undefined);
const t1 = performance.now();
P.views.renderMain(today);
return [t1 - t0, performance.now() - t1, found ? found.total : 0];
"""


def run_size(count, folder_tool):
    from conftest import driven_program, private_bus

    out = {"first": [], "inside": [], "back_to_back": [], "after_clear": [], "search": [], "markup": [], "totals": {}}
    with private_bus() as bus, kept_folder(count, folder_tool, bus) as env:
        with driven_program(env) as s:
            d = s.driver
            d.set_script_timeout(300)
            poll_until(d, UP, 300)
            # The search's texts are folded while the page is idle after its start.
            time.sleep(5)
            for r in range(ROUNDS):
                for word in WORDS:
                    d.execute_async_script(CLEAR)
                    for i in range(1, len(word) + 1):
                        time.sleep(TYPING_S)
                        ms = d.execute_async_script(SEARCH, word[:i])[0]
                        which = "inside" if i > 1 else "after_clear" if r or word != WORDS[0] else "first"
                        out[which].append(ms)
                        search, markup, total = d.execute_script(PARTS)
                        out["search"].append(search)
                        out["markup"].append(markup)
                        out["totals"][word[:i]] = total
            for r in range(ROUNDS):
                for word in WORDS:
                    d.execute_async_script(CLEAR)
                    time.sleep(TYPING_S)
                    d.execute_async_script(SEARCH, word[:1])
                    for i in range(2, len(word) + 1):
                        out["back_to_back"].append(d.execute_async_script(SEARCH, word[:i])[0])
            out["load"] = load()
    return out


def main():
    sizes = [int(x) for x in sys.argv[1:]] or [50000]
    app = os.environ.get("ORVANE_APP")
    folder_tool = os.environ.get("ORVANE_BENCH_FOLDER")
    if not os.environ.get("DISPLAY"):
        print("bench_search: no display (run under xvfb-run); skipped")
        return 0
    if not all(p and os.access(p, os.X_OK) for p in (app, folder_tool)):
        print("bench_search: ORVANE_APP or ORVANE_BENCH_FOLDER does not name a built program; skipped")
        return 0
    for n in sizes:
        r = run_size(n, folder_tool)
        print("search_rows at %d tasks (ms: median / min / max over %d rounds of %s; [load] is /proc/loadavg's "
              "1-minute figure at the end)" % (n, ROUNDS, ", ".join(WORDS)))
        for key, name in (("first", "first keystroke from Today to its frame"),
                          ("after_clear", "first keystroke after a cleared search to its frame"),
                          ("inside", "keystroke inside a shown search to its frame"),
                          ("back_to_back", "the same, keys back to back"),
                          ("search", "the search alone"), ("markup", "the page canvas's markup alone")):
            xs = r[key]
            print("  %-56s %6.1f / %6.1f / %6.1f  (%d) [%s]" % (
                name, statistics.median(xs), min(xs), max(xs), len(xs), r["load"]))
        print("  matches: " + ", ".join("%s %d" % kv for kv in r["totals"].items()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
