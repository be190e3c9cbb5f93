#!/usr/bin/env python3
"""A sign-in on a desktop whose session bus runs but where no keyring service answers, with the
program's own protector: the vault's key and the sign-in go to the private files, a later run is
still signed in and signs out, and every run ends cleanly (in a sanitized build, with nothing of
the keyring calls left unfreed)."""
import os
import sys
import tempfile

sys.dont_write_bytecode = True
from invoke_session import Invoke  # noqa: E402
from private_bus import PrivateBus  # noqa: E402
from server_suite import Server  # noqa: E402

invoke, server, root, dbus_daemon = sys.argv[1:5]
EMAIL, PASSWORD = "grace@example.org", "a long password 7"

with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    bus = PrivateBus(os.path.join(home, "bus"), dbus_daemon)
    try:
        srv.sign_up(EMAIL, PASSWORD)
        config = os.path.join(home, "config")
        env = dict(bus.env, ORVANE_DATA_DIR=os.path.join(home, "data"), XDG_CONFIG_HOME=config, HOME=home,
                   ORVANE_BACKEND_URL=f"https://{srv.host}:{srv.port}", ORVANE_BACKEND_ANON_KEY=srv.anon,
                   ORVANE_BACKEND_CA=os.path.join(srv.data, "tls", "ca.pem"))
        env.pop("ORVANE_PROTECTOR_KEY_FILE", None)
        os.makedirs(env["ORVANE_DATA_DIR"])
        kept = os.path.join(config, "com.orvane.todo")

        run = Invoke(invoke, env)
        run.ok("recovery_kit_begin")
        assert run.ok("account_sign_in", {"email": EMAIL, "password": PASSWORD}) == {"next": "signed_in"}
        run.close()
        assert os.path.isfile(os.path.join(kept, "user-protection.key")), os.listdir(kept)
        assert os.path.isfile(os.path.join(kept, "credentials", "account-refresh-token")), \
            os.listdir(os.path.join(kept, "credentials"))

        run = Invoke(invoke, env)
        assert run.ok("account_state")["signedIn"] is True
        assert run.ok("account_sign_out") is None
        assert run.ok("account_state")["signedIn"] is False
        run.close()
    finally:
        bus.close()
print("sign-in with no keyring service: ok")
