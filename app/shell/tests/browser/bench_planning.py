# Figures of the planning screens in the real program's web view: a 50-line
# brain dump from Organize to its plan on screen, offline, and a 10 MB CSV
# from choosing it to its preview shown. Run under a virtual display:
#   ORVANE_APP=<build>/app/shell/orvane-todo xvfb-run -a python3 bench_planning.py
# Without a display (or the program) it says so and does nothing.
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

ORGANIZE = """
const [lines, done] = arguments;
const box = document.getElementById("brain-dump-textarea");
box.value = lines;
box.dispatchEvent(new Event("input", {bubbles: true}));
const t0 = performance.now();
const shown = () => document.querySelectorAll("#brain-dump-plan .brain-dump-item").length > 0;
const observer = new MutationObserver(() => {
  if (!shown()) return;
  observer.disconnect();
  requestAnimationFrame(() => done(performance.now() - t0));
});
observer.observe(document.getElementById("app"), {childList: true, subtree: true});
window.executeBrainDumpPlan();
"""

CHOOSE_CSV = """
const [megabytes, done] = arguments;
const row = "Write the quarterly report for the regional office,Work,2031-03-14,high\\n";
const rows = Math.ceil(megabytes * 1024 * 1024 / row.length);
const file = new File(["title,list,due,priority\\n" + row.repeat(rows)], "big.csv", {type: "text/csv"});
const t0 = performance.now();
const observer = new MutationObserver(() => {
  if (!document.getElementById("import-preview-box")) return;
  observer.disconnect();
  requestAnimationFrame(() => done([performance.now() - t0, file.size]));
});
observer.observe(document.getElementById("app"), {childList: true, subtree: true});
window.handleImportFileSelect({target: {files: [file], value: ""}});
"""

# Where the CSV's time goes: reading the chosen file into the page (bytes
# and decoding), and the preview command's round trip (the text moved to the
# program, parsed there, the preview moved back); the rest of the figure
# above is the page's own work and drawing.
CSV_STAGES = """
const [megabytes, done] = arguments;
const row = "Write the quarterly report for the regional office,Work,2031-03-14,high\\n";
const rows = Math.ceil(megabytes * 1024 * 1024 / row.length);
const file = new File(["title,list,due,priority\\n" + row.repeat(rows)], "big.csv", {type: "text/csv"});
(async () => {
  let t = performance.now();
  const text = new TextDecoder("utf-8", {fatal: true}).decode(new Uint8Array(await file.arrayBuffer()));
  const read = performance.now() - t;
  t = performance.now();
  await window.__ORVANE_IPC__.invoke("preview_import", {sourceType: "csv", rawContent: text.trim()});
  done([read, performance.now() - t]);
})().catch((e) => done([null, String(e)]));
"""

DUMP = "\n".join(["call the plumber about the sink", "buy milk and eggs tomorrow", "book dentist next week",
                  "email Sam the slides by friday", "renew passport", "water the plants"] * 9)[:100000]


def main():
    if not os.environ.get("DISPLAY"):
        print("bench_planning: no display (run under xvfb-run); skipped")
        return 0
    if not os.path.isfile(os.environ.get("ORVANE_APP", "")):
        print("bench_planning: ORVANE_APP does not name the built program; skipped")
        return 0
    from conftest import driven_program, private_bus, program_env, reach_today
    data = tempfile.mkdtemp(prefix="orvane-bench-")
    config = tempfile.mkdtemp(prefix="orvane-bench-config-")
    lines = "\n".join(DUMP.split("\n")[:50])
    try:
        with private_bus() as bus, driven_program(program_env(data, config, bus)) as s:
            d = s.driver
            d.set_script_timeout(120)
            reach_today(d)
            organize = []
            for _ in range(7):
                d.execute_script("window.openBrainDumpModal();")
                organize.append(d.execute_async_script(ORGANIZE, lines))
                d.execute_script("window.closeBrainDumpModal();")
            csv = []
            for _ in range(3):
                d.execute_script("window.openImportModal();")
                ms, size = d.execute_async_script(CHOOSE_CSV, 10)
                csv.append(ms)
                d.execute_script("window.closeImportModal();")
            stages = [d.execute_async_script(CSV_STAGES, 10) for _ in range(3)]
        print("planning_brain_dump_50_lines_ms  median %.1f  max %.1f  (offline, Organize to the plan on screen; target under 300)"
              % (statistics.median(organize), max(organize)))
        print("planning_csv_10mb_preview_ms     median %.1f  max %.1f  (%.1f MB chosen to the preview shown; target under 2000)"
              % (statistics.median(csv), max(csv), size / 1048576))
        print("planning_csv_10mb_stages_ms      read %.1f  command %.1f  (medians: the file into the page, the preview's round trip)"
              % (statistics.median(s[0] for s in stages), statistics.median(s[1] for s in stages)))
        print("planning_load                    %s  (/proc/loadavg's 1-minute figure at the end)" % open("/proc/loadavg").read().split()[0])
    finally:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
