#!/usr/bin/env python3
"""Names of lists, list groups and tags are trimmed of Unicode white space at both ends (the ideographic
space a CJK input method types, the no-break space), and one that is nothing else is refused as
empty, never made and never taken for another name."""
import sys
import tempfile

sys.dont_write_bytecode = True  # the shared modules beside this script, without bytecode in the tree
from invoke_session import Invoke, env_for  # noqa: E402

program = sys.argv[1]
EMPTY_GROUP = "List group name cannot be empty"

with tempfile.TemporaryDirectory() as root:
    inv = Invoke(program, env_for(root, "data"))
    # name given, what the group is called afterwards or the refusal's text
    for name, made in [("\u3000", EMPTY_GROUP), ("\u00a0\u2003", EMPTY_GROUP), ("\u3000Home\u00a0", "Home"),
                       ("\u2003Work\t", "Work")]:
        r = inv.call("create_list_group", {"name": name, "listIds": []})
        if made == EMPTY_GROUP:
            assert EMPTY_GROUP in r.get("err", ""), (name, r)
        else:
            assert r.get("ok", {}).get("name") == made, (name, r)
    groups = {g["name"]: g["id"] for g in inv.ok("get_bootstrap_state")["list_groups"]}
    assert sorted(groups) == ["Home", "Work"], groups
    # A blank rename is the empty name, not a clash with another blank one; a padded one is the name.
    r = inv.call("rename_list_group", {"id": groups["Work"], "name": "\u00a0"})
    assert EMPTY_GROUP in r.get("err", ""), r
    r = inv.call("rename_list_group", {"id": groups["Work"], "name": "\u3000home"})
    assert r.get("err") == "NAME_TAKEN", r
    assert inv.ok("rename_list_group", {"id": groups["Work"], "name": "Office\u3000"})["name"] == "Office"

    # A list saved by the page's command is named as every other way names one.
    EMPTY_LIST = "List name cannot be empty"
    for name in ["\u3000", "\u00a0\u2003", " \t"]:
        r = inv.call("save_list", {"name": name})
        assert EMPTY_LIST in r.get("err", ""), (name, r)
    garden = inv.ok("save_list", {"name": "\u3000Garden\u00a0"})
    assert garden["name"] == "Garden", garden
    r = inv.call("save_list", {"id": garden["id"], "name": "\u2003"})
    assert EMPTY_LIST in r.get("err", ""), r
    r = inv.call("save_list", {"name": " garden\u3000"})
    assert r.get("err") == "NAME_TAKEN", r
    names = [entry["name"] for entry in inv.ok("get_bootstrap_state")["lists"]]
    assert names.count("Garden") == 1 and all(n.strip() for n in names), names

    task = inv.ok("save_task", {"payload": {"id": None, "title": "Call the bank", "horizon": "today",
                                            "description": "", "tag_names": ["\u3000", "\u00a0home\u00a0", "home"],
                                            "is_pinned": False, "is_urgent_alarm": False}})
    tags = inv.ok("get_bootstrap_state")["tags"]
    assert [t["name"] for t in tags] == ["home"], tags
    assert task["tag_ids"] == [tags[0]["id"]], (task, tags)
    inv.close()
print("store names: ok")
