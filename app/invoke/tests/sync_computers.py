"""The computers of the sync tests: each an orvane-invoke environment of its own (data folder,
settings folder, user key file, no session bus) pointed at a test orvane-server."""
import os


def computer(home, name, srv, url=None):
    """A new data folder `name` under `home` and the environment that runs orvane-invoke on it;
    `url` sends its requests elsewhere than the server (a stand-in in front of it)."""
    env = dict(os.environ, ORVANE_DATA_DIR=os.path.join(home, name), HOME=home,
               XDG_CONFIG_HOME=os.path.join(home, name + "-config"),
               ORVANE_PROTECTOR_KEY_FILE=os.path.join(home, name + "-user-protection.key"),
               DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(home, "no-bus"),
               ORVANE_BACKEND_URL=url or f"https://{srv.host}:{srv.port}", ORVANE_BACKEND_ANON_KEY=srv.anon,
               ORVANE_BACKEND_CA=os.path.join(srv.data, "tls", "ca.pem"), ORVANE_SYNC="1")
    os.makedirs(env["ORVANE_DATA_DIR"])
    return env


def task(title):
    """save_task's arguments for a new task for today."""
    return {"payload": {"id": None, "title": title, "horizon": "today", "description": "", "tag_names": [],
                        "is_pinned": False, "is_urgent_alarm": False}}


def settled(run):
    """sync_now until a turn leaves nothing waiting (each call waits for one turn)."""
    for _ in range(10):
        status = run.ok("sync_now")
        if status["error"] is not None or status["pending"] == 0:
            return status
    return status
