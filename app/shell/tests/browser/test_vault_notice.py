# What the program finds wrong with the data while it runs reaches the user:
# here the day's backup cannot be written (its folder has become a file),
# and the notice shows as a toast once the tasks are on screen.
import os
import shutil

from conftest import text, wait


def test_a_backup_that_failed_is_told_on_the_page(folder, launch):
    with launch():
        pass
    backups = os.path.join(folder["ORVANE_DATA_DIR"], "backups")
    shutil.rmtree(backups)
    with open(backups, "w") as f:
        f.write("not a folder")
    with launch() as s:
        d = s.driver
        wait(d, lambda d: "backup on" in (text(d, "toast-dock") or ""), 60)
        notice = text(d, "toast-dock")
        assert "didn't work" in notice and "Your tasks themselves are fine" in notice, notice
