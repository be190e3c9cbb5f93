#!/usr/bin/env python3
"""Runs one scenario of people and their computers through orvane-invoke against a throw-away
orvane-server: scenario_test.py NAME INVOKE SERVER ROOT [--kills]. With --kills every turn is first
cut by SIGKILL of the computer, and now and then of the server, and the scenario must end alike;
ORVANE_SCENARIO_SEED picks other moments for the kills (a loop of seeds finds a rare one).
scenario_test.py --list names them all, for the build to make a test of each."""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
from fleet import Fleet  # noqa: E402
from server_fixture import Server  # noqa: E402
import account_scenarios  # noqa: E402
import clock_scenarios  # noqa: E402
import deleted_list_scenarios  # noqa: E402
import share_scenarios  # noqa: E402

# The listed ones run as they are and again with kills; the clock scenarios have tests of their own,
# as they need a library that moves one computer's clock.
LISTED = {**account_scenarios.SCENARIOS, **share_scenarios.SCENARIOS, **deleted_list_scenarios.SCENARIOS}
SCENARIOS = {**LISTED, **clock_scenarios.SCENARIOS}
if sys.argv[1:] == ["--list"]:
    print(";".join(LISTED))
    sys.exit(0)

name, invoke, server, root = sys.argv[1:5]
kills = "--kills" in sys.argv[5:]
seed = int(os.environ.get("ORVANE_SCENARIO_SEED", "75"))
with tempfile.TemporaryDirectory() as home, Server(server, root) as srv:
    fleet = Fleet(invoke, srv, home, kills, seed)
    try:
        SCENARIOS[name](fleet)
        fleet.close_all()
        # Cut turns on some computer, and the server lost on every fourth of them.
        assert not kills or fleet.turns >= 4, fleet.turns
    except BaseException:
        print(fleet.log_tails(), file=sys.stderr)
        raise
    finally:
        for left in list(fleet.runs):
            fleet.kill(left)
print(f"{name}{f' with kills (seed {seed})' if kills else ''}: ok")
