# The update card in the real program: a check the user asks for is
# answered on the card, and OK takes the card away. Under the test driver
# the program may not update itself, so the answer comes at once and no
# check is made.
from conftest import invoke, wait

CARD = "const c = document.querySelector('.update-card'); return c ? c.innerText.replace(/[\\u2068\\u2069]/g, '') : null;"


def test_a_check_asked_for_is_answered_on_the_card_and_ok_takes_it_away(launch):
    with launch() as s:
        d = s.driver
        status = invoke(d, "update_status")["value"]
        assert d.execute_script(CARD) is None, "a background check shows nothing"
        d.execute_script("window.OrvaneUpdates.checkNow();")
        said = wait(d, lambda d: d.execute_script(CARD))
        if status["enabled"]:
            wait(d, lambda d: "Sign in to check for updates." in (d.execute_script(CARD) or ""))
        else:
            assert said.split("\n")[0] == "Couldn't check for updates.", said
            assert invoke(d, "update_status")["value"]["stage"] == status["stage"], "no check was made"
        assert d.execute_script("return document.querySelector('.update-card').getAttribute('role');") == "status"
        d.execute_script("document.querySelector('.update-card [data-update=later]').click();")
        wait(d, lambda d: d.execute_script(CARD) is None)
