# A first start with no keyring, in a settings folder that something else
# made open to others: the folder holds no key yet, so the program makes it
# the user's own (the folder alone) and opens the tasks, keeping the key
# there; a later start in it opens them again.
import os
import shutil
import stat
import tempfile

from conftest import driven_program, private_bus, program_env, reach_today


def mode(path):
    return stat.S_IMODE(os.stat(path).st_mode)


def test_a_first_start_in_an_open_settings_folder_makes_it_private_and_opens_the_tasks():
    home = tempfile.mkdtemp(prefix="orvane-first-start-")
    try:
        config = os.path.join(home, "config")
        ours = os.path.join(config, "com.orvane.todo")
        os.makedirs(ours)
        os.chmod(config, 0o755)
        os.chmod(ours, 0o775)
        with private_bus() as bus:
            env = program_env(os.path.join(home, "data"), config, bus)
            os.makedirs(env["ORVANE_DATA_DIR"])
            with driven_program(env) as s:
                reach_today(s.driver)
            assert mode(ours) == 0o700
            assert mode(config) == 0o755
            assert os.path.exists(os.path.join(ours, "user-protection.key"))
            with driven_program(env) as s:
                reach_today(s.driver)
    finally:
        shutil.rmtree(home, ignore_errors=True)
