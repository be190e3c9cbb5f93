# The tests' page_action helper on the real page: an action that throws,
# returns a promise that rejects, or drops one that rejects fails with what
# the page said; one that goes well, with its arguments, passes.
import pytest

from conftest import page_action, reach_today


@pytest.mark.parametrize("script, said", [
    ("throw new Error('thrown at once');", "thrown at once"),
    ("return Promise.reject(new Error('rejected when returned'));", "rejected when returned"),
    ("Promise.reject(new Error('rejected and dropped'));", "rejected and dropped"),
    ("return (async () => { await null; throw new TypeError('thrown later'); })();", "thrown later"),
])
def test_what_the_page_threw_is_the_failure(session, script, said):
    reach_today(session.driver)
    with pytest.raises(AssertionError) as failed:
        page_action(session.driver, script)
    assert said in str(failed.value)


def test_an_action_that_goes_well_passes_with_its_arguments(session):
    d = session.driver
    reach_today(d)
    page_action(d, "document.body.dataset.heard = arguments[0] + arguments[1];", "a", "b")
    page_action(d, "return new Promise((done) => setTimeout(done, 10));")
    assert d.execute_script("return document.body.dataset.heard;") == "ab"
