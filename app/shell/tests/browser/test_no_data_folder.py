# A start that finds no data folder (no ORVANE_DATA_DIR, no XDG_DATA_HOME,
# no HOME): the page is told the vault could not find its data folder and
# says so, rather than waiting on an opening that never ends.
import os
import shutil
import tempfile

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.support.ui import WebDriverWait

from conftest import APP, driven_program, private_bus

INVOKE = """
const [command, args, done] = arguments;
window.__ORVANE_IPC__.invoke(command, args).then(
  (value) => done({ok: true, value}),
  (error) => done({ok: false, error}));
"""


def test_without_a_data_folder_the_vault_says_it_failed_to_find_one():
    assert APP and os.path.isabs(APP) and os.access(APP, os.X_OK), "ORVANE_APP must name the built program"
    runtime = tempfile.mkdtemp(prefix="orvane-runtime-")
    config = tempfile.mkdtemp(prefix="orvane-config-")
    try:
        with private_bus() as bus:
            env = {k: v for k, v in os.environ.items() if k not in ("ORVANE_DATA_DIR", "XDG_DATA_HOME", "HOME")}
            env.update(XDG_CONFIG_HOME=config, XDG_CACHE_HOME=os.path.join(runtime, "cache"),
                       XDG_RUNTIME_DIR=runtime, DBUS_SESSION_BUS_ADDRESS=bus)
            with driven_program(env) as s:
                d = s.driver
                status = WebDriverWait(d, 30, 0.1, ignored_exceptions=[WebDriverException]).until(
                    lambda d: (lambda r: r if r.get("ok") and r["value"]["state"] != "opening" else None)(
                        d.execute_async_script(INVOKE, "vault_status", {})))
                value = status["value"]
                assert (value["state"], value["cause"]) == ("failed", "io"), value
                assert value["reason_code"]["args"]["step"]["args"]["step"] == "find-its-data-folder", value
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)
