# One WebKitWebDriver and one session on the real program for the module.
# The driver listens on a free port and is ended in `finally`; the program
# is started by the driver in automation mode with a throw-away data folder,
# settings folder and session bus. `folder` and `launch` give a module its
# own data folder and start the program on it up to Today, as often as a
# test restarts it; the helpers below drive the page as a user would.
import contextlib
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

import pytest
from selenium import webdriver
from selenium.common.exceptions import StaleElementReferenceException
from selenium.webdriver.common.action_chains import ActionChains
import selenium.webdriver.support.ui
import selenium.webdriver.support.wait
from selenium.webdriver.webkitgtk.options import Options

APP = os.environ.get("ORVANE_APP")

# Every bound in the suite is what a quiet machine needs of a Debug build,
# stretched by this factor: scripts/test raises it for the sanitized pass and
# for a busy machine, so a slow machine makes a run slower, never red. A
# bound only costs its length when a test is failing anyway.
TIME_SCALE = max(1.0, float(os.environ.get("ORVANE_TEST_TIME_SCALE") or 1))
# A machine that grows busier during the pass stretches the bounds set from
# then on: the pass's own factor (the sanitized build's) times the load over
# the cores at that moment, up to three, when that is more.
PASS_SCALE = max(1.0, float(os.environ.get("ORVANE_TEST_PASS_SCALE") or 1))
CORES = len(os.sched_getaffinity(0)) or 1


def scaled(seconds):
    load = min(3.0, max(1.0, os.getloadavg()[0] / CORES))
    return seconds * max(TIME_SCALE, PASS_SCALE * load)


class WebDriverWait(selenium.webdriver.support.wait.WebDriverWait):
    """Selenium's wait with its bound scaled; the test files, which import
    it from selenium after this file, get this one too."""

    def __init__(self, driver, timeout, *args, **kwargs):
        super().__init__(driver, scaled(timeout), *args, **kwargs)


selenium.webdriver.support.ui.WebDriverWait = WebDriverWait
selenium.webdriver.support.wait.WebDriverWait = WebDriverWait

_worker_display = None


def pytest_configure(config):
    # The session is asked for in W3C terms; an old-style capability creeping
    # back would print a warning per session, hundreds a run.
    config.addinivalue_line("filterwarnings", "error:.* is not a w3c capability:DeprecationWarning")
    # Workers running side by side get a display each: one shared display
    # would let one program's window take another's focus and keys. Without
    # -noreset the server resets when its last client leaves and refuses the
    # connections of that moment: a restarting program, whose old image was
    # that client, then finds no display.
    global _worker_display
    if not os.environ.get("PYTEST_XDIST_WORKER"):
        return
    read_end, write_end = os.pipe()
    _worker_display = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    if not number:
        raise RuntimeError("Xvfb gave no display number")
    os.environ["DISPLAY"] = f":{number}"


def pytest_unconfigure(config):
    if _worker_display is not None:
        _worker_display.terminate()
        try:
            _worker_display.wait(timeout=5)
        except subprocess.TimeoutExpired:
            _worker_display.kill()


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_status(port, deadline):
    while time.monotonic() < deadline:
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/status", timeout=1):
                return
        except OSError:
            time.sleep(0.05)
    raise TimeoutError("WebKitWebDriver did not come up")


def program_pid(driver_pid):
    """The program the driver started: its child running with --automation."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                cmdline = f.read().split(b"\0")
        except OSError:
            continue
        if ppid == driver_pid and b"--automation" in cmdline:
            return int(entry)
    raise LookupError("the program is not running")


def running(pid):
    """True while the process runs (a zombie holds nothing any more)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def end_program(pid):
    """The program ended, as the next start on its data folder needs (the folder takes one program at
    a time): the driver's end does not always take it along, and its tray keeps it alive."""
    for sig, seconds in ((None, 2), (signal.SIGTERM, 10), (signal.SIGKILL, 5)):
        if sig is not None:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                return
        deadline = time.monotonic() + seconds
        while running(pid) and time.monotonic() < deadline:
            time.sleep(0.05)
        if not running(pid):
            return


class Session:
    def __init__(self, driver, pid):
        self.driver = driver
        self.pid = pid
        # Set by a test whose program ended itself: there is no session left to close.
        self.ended = False

    def signal(self, sig):
        os.kill(self.pid, sig)


@contextlib.contextmanager
def private_bus():
    """A session bus of our own, so that nothing of the user's session (its
    keyring above all) is touched; its address."""
    # No service activation: a keyring daemon started on demand would wait
    # on a prompt that nobody answers.
    config = tempfile.NamedTemporaryFile("w", suffix=".conf", delete=False)
    config.write("""<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>
<allow own="*"/></policy></busconfig>""")
    config.close()
    bus = subprocess.Popen(["dbus-daemon", f"--config-file={config.name}", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        address = bus.stdout.readline().strip()
        assert address, "dbus-daemon gave no address"
        yield address
    finally:
        bus.terminate()
        bus.wait(timeout=5)
        os.unlink(config.name)


def program_env(data, config, bus):
    """The program's environment: its data folder, a settings folder for the
    key that protects the vault on this computer, and the private bus."""
    return dict(os.environ, ORVANE_DATA_DIR=data, XDG_CONFIG_HOME=config, DBUS_SESSION_BUS_ADDRESS=bus)


def server_env(srv):
    """What points the program at a running test server: its address, its anonymous key and
    the CA that signed its certificate."""
    return {"ORVANE_BACKEND_URL": f"https://{srv.host}:{srv.port}", "ORVANE_BACKEND_ANON_KEY": srv.anon,
            "ORVANE_BACKEND_CA": os.path.join(srv.data, "tls", "ca.pem")}


# A new session normally comes in well under a second, a sanitized build's
# on a loaded machine in a few; the driver waits for ever on a program that
# never opens its inspector port (one another process took between the
# driver's choice and the program's bind), so a start that takes longer is
# given up and made again.
SESSION_SECONDS = scaled(60)
SESSION_TRIES = 3


def stop_driver(driver_proc):
    driver_proc.terminate()
    try:
        driver_proc.wait(timeout=5)
    except subprocess.TimeoutExpired:
        driver_proc.kill()
        driver_proc.wait()


def started_driver(env, opts):
    """A driver and its session on a program of its own; tried again on a fresh port when the
    session does not come within SESSION_SECONDS."""
    for attempt in range(SESSION_TRIES):
        port = free_port()
        driver_proc = subprocess.Popen(["WebKitWebDriver", f"--port={port}"], env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
        made = {}

        def create():
            try:
                made["driver"] = webdriver.Remote(command_executor=f"http://127.0.0.1:{port}", options=opts)
            except Exception as e:  # the driver ended under it, or refused: reported below
                made["error"] = e

        try:
            wait_for_status(port, time.monotonic() + scaled(10))
            creating = threading.Thread(target=create, daemon=True)
            creating.start()
            creating.join(SESSION_SECONDS)
            if "driver" in made:
                return driver_proc, made["driver"]
            if "error" in made:
                raise made["error"]
        except BaseException:
            stop_driver(driver_proc)
            raise
        # No session: the program it started (if any) goes with the driver, so
        # that the next start finds the data folder free.
        try:
            stray = program_pid(driver_proc.pid)
        except LookupError:
            stray = None
        stop_driver(driver_proc)
        creating.join(10)
        if stray is not None:
            end_program(stray)
    raise TimeoutError(f"WebKitWebDriver gave no session in {SESSION_TRIES} tries of {SESSION_SECONDS} s")


@contextlib.contextmanager
def driven_program(env, args=(), binary=None):
    """The program under WebKitWebDriver, in automation mode, with `args`
    after the automation flag (a link, an action); a Session. `binary` is
    another copy of the program to start."""
    opts = Options()
    opts.binary_location = binary or APP
    opts.add_argument("--automation")
    for arg in args:
        opts.add_argument(arg)
    opts.set_capability("browserName", "orvane-todo")
    # Selenium's defaults for this driver still carry the pre-W3C "platform";
    # the driver needs no platform named.
    opts.capabilities.pop("platform", None)
    driver_proc, d = started_driver(env, opts)
    session = None
    try:
        d.set_script_timeout(scaled(10))
        session = Session(d, program_pid(driver_proc.pid))
        yield session
    finally:
        try:
            if not (session and session.ended):
                d.quit()
        finally:
            stop_driver(driver_proc)
            if session is not None:
                end_program(session.pid)


@pytest.fixture(scope="module")
def session():
    assert APP and os.path.isabs(APP) and os.access(APP, os.X_OK), "ORVANE_APP must name the built program"
    data = tempfile.mkdtemp(prefix="orvane-browser-")
    config = tempfile.mkdtemp(prefix="orvane-config-")
    try:
        with private_bus() as bus, driven_program(program_env(data, config, bus)) as s:
            yield s
    finally:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)


@pytest.fixture(scope="module")
def folder():
    """The program's environment on a data folder, settings folder and bus of
    the module's own, kept across restarts within the module."""
    assert APP and os.path.isabs(APP) and os.access(APP, os.X_OK), "ORVANE_APP must name the built program"
    data = tempfile.mkdtemp(prefix="orvane-page-")
    config = tempfile.mkdtemp(prefix="orvane-config-")
    try:
        with private_bus() as bus:
            yield program_env(data, config, bus)
    finally:
        shutil.rmtree(data, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)


@pytest.fixture
def launch(folder):
    """`with launch() as s:` starts the program on the module's folder and
    waits until Today is on screen; a second `with` is a restart.
    `launch(to_today=False)` leaves the page on the tab it brought back."""
    @contextlib.contextmanager
    def start(to_today=True):
        with driven_program(folder) as s:
            if to_today:
                s.opened_on_today = reach_today(s.driver)
            else:
                wait(s.driver, lambda d: d.execute_script(PAGE_UP), 60)
            yield s
    return start


INVOKE = """
const [command, args, done] = arguments;
window.__ORVANE_IPC__.invoke(command, args).then((value) => done({ok: true, value}), (error) => done({ok: false, error}));
"""


def seed_through_invoke(folder, lines, timeout):
    """Runs command lines (JSON texts) through orvane-invoke on the test's data folder; every one must be answered ok."""
    # The tool takes the key file the program falls back to on a desktop
    # without a keyring, so it never asks the session's keyring service.
    keys = os.path.join(folder["XDG_CONFIG_HOME"], "com.orvane.todo")
    os.makedirs(keys, mode=0o700, exist_ok=True)
    env = dict(folder, ORVANE_PROTECTOR_KEY_FILE=os.path.join(keys, "user-protection.key"))
    tool = os.path.join(os.path.dirname(os.path.dirname(APP)), "invoke", "orvane-invoke")
    run = subprocess.run([tool], input="\n".join(lines) + "\n", env=env, capture_output=True, text=True,
                         timeout=scaled(timeout))
    assert run.returncode == 0, run.stderr[-2000:]
    refused = [l for l in run.stdout.splitlines() if not l.startswith('{"event"') and '"ok"' not in l]
    assert not refused, refused[:3]


def invoke(d, command, args=None):
    """A command called from the page as it is: {ok, value} or {ok, error}."""
    return d.execute_async_script(INVOKE, command, args or {})


def wait(d, what, seconds=30):
    # The page redraws from its state, so an element found a moment ago may be gone.
    return WebDriverWait(d, seconds, 0.05, ignored_exceptions=[StaleElementReferenceException]).until(lambda d: what(d))


ON_TODAY = "return document.getElementById('nav-horizon-today')?.getAttribute('aria-current') === 'page';"


PAGE_UP = ("return !!document.getElementById('add-bar-input') && !!document.getElementById('nav-horizon-today')"
           " && !document.getElementById('splash');")


def reach_today(d):
    """Waits for the page's tasks; a start that brings back another tab
    goes to Today. True when the page opened on Today by itself."""
    wait(d, lambda d: d.execute_script(PAGE_UP), 60)
    by_itself = d.execute_script(ON_TODAY)
    if not by_itself:
        page_action(d, "window.selectHorizon('today');")
    wait(d, lambda d: d.execute_script(ON_TODAY))
    return by_itself


def act_on(d, css, action):
    """Runs `action(element)` on what `css` finds, again if a redraw replaced
    the element between finding and acting."""
    def attempt(d):
        found = d.find_elements("css selector", css)
        if not found:
            return False
        action(found[0])
        return True
    wait(d, attempt)


def focus(d, element_id):
    wait(d, lambda d: d.execute_script(
        "const e = document.getElementById(arguments[0]); if (e) e.focus(); return document.activeElement === e;", element_id))


def type_keys(d, *keys):
    """Keys to whatever has the focus: a redraw that replaces the field must keep it there."""
    ActionChains(d).send_keys(*keys).perform()


def stored(d):
    """What the database holds, read as the page reads it."""
    answer = invoke(d, "get_bootstrap_state")
    assert answer["ok"], answer
    return answer["value"]


def stored_task(d, title):
    found = [t for t in stored(d)["tasks"] if t["title"] == title]
    return found[0] if found else None


def text(d, element_id):
    return d.execute_script("const e = document.getElementById(arguments[0]); return e ? e.innerText : null;", element_id)


PAGE_ACTION = """
const done = arguments[arguments.length - 1];
const args = Array.prototype.slice.call(arguments, 0, -1);
const said = (e) => String(e && e.stack || e);
const rejected = [];
const heard = (event) => { rejected.push(said(event.reason)); event.preventDefault(); };
window.addEventListener("unhandledrejection", heard);
// A turn of the loop after the action, so a promise it dropped has been told.
const finish = (thrown) => setTimeout(() => {
  window.removeEventListener("unhandledrejection", heard);
  done(thrown || rejected[0] || null);
}, 0);
let result;
try {
  result = (function () {
/*ACTION*/
  }).apply(this, args);
} catch (e) {
  finish(said(e));
  return;
}
Promise.resolve(result).then(() => finish(null), (e) => finish(said(e)));
"""


def page_action(d, script, *args):
    """Runs `script`, a page action whose result nobody needs, and fails with what the page threw:
    a throw, a promise it returns that rejects, or one it drops that rejects before the next turn
    of the page's loop. The driver would take a thrown string or a rejection for the script's
    result and fail to parse it, which would hide what the page said."""
    thrown = d.execute_async_script(PAGE_ACTION.replace("/*ACTION*/", script), *args)
    assert thrown is None, f"the page threw on {script!r}: {thrown}"


def click(d, element_id):
    """Clicks the element once it is on the page."""
    wait(d, lambda d: d.execute_script(
        "const e = document.getElementById(arguments[0]); if (!e) return false; e.click(); return true;", element_id))


def choose(d, element_id, value):
    """Picks an entry of a combo box as the user's choice does: value, then change."""
    wait(d, lambda d: d.execute_script(
        "const s = document.getElementById(arguments[0]); if (!s) return false;"
        "s.value = arguments[1]; s.dispatchEvent(new Event('change', {bubbles: true})); return s.value === arguments[1];",
        element_id, value))


def value(d, element_id):
    return d.execute_script("const e = document.getElementById(arguments[0]); return e ? e.value : null;", element_id)


ROW = """
const [title, act] = arguments;
const row = Array.from(document.querySelectorAll("#main-view .task-row"))
  .find((r) => r.querySelector(".task-title").textContent === title);
if (!row) return null;
if (act === "open") row.click();
if (act === "tick") row.querySelector("input.task-check").click();
return {text: row.innerText, checked: row.querySelector("input.task-check").checked};
"""


def row(d, title, act=None):
    """The row of a task on screen, as its text and tick; act "open" or "tick" clicks it."""
    return d.execute_script(ROW, title, act)
