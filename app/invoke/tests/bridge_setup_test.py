#!/usr/bin/env python3
"""Setting Orvane up in AI tools through orvane-invoke, with a temporary HOME, fake tool folders
and fake programs on PATH that record their arguments: detection (versions, settings folders, a
relative PATH entry passed over, versions probed once, a program that hangs stopped with its
child), registration through each tool's own command line (new, replaced, refused), and Codex
CLI's config.toml written directly when its program is missing: comments, odd spacing, CRLF and
other servers keep every byte, a linked file stays a link, broken files are left alone, and
Python's tomllib reads what was written."""
import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time
import tomllib

sys.dont_write_bytecode = True  # the shared module beside this script, without bytecode in the tree
from invoke_session import Invoke, bridge_folders  # noqa: E402

program = sys.argv[1]
real_codex = sys.argv[2] if len(sys.argv) > 2 and os.path.exists(sys.argv[2]) else None


def codex_lists(home):
    """The orvane-todo entry as the real Codex CLI reads it."""
    done = subprocess.run([real_codex, "mcp", "list", "--json"], capture_output=True, text=True, timeout=60,
                          env=dict(os.environ, HOME=home, CODEX_HOME=os.path.join(home, ".codex")))
    assert done.returncode == 0, done
    return next(s for s in json.loads(done.stdout) if s["name"] == "orvane-todo")["transport"]

FAKE = """#!%s
import json, os, sys
with open(os.path.join(%r, %r + ".log"), "a") as log:
    log.write(json.dumps(sys.argv[1:]) + "\\n")
with open(os.path.join(%r, %r + ".seen"), "a") as log:
    log.write(json.dumps([os.environ.get("NO_COLOR"), os.environ.get("FORCE_COLOR"), os.getcwd()]) + "\\n")
%s
"""


def fake(folder, name, body):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write(FAKE % (sys.executable, folder, name, folder, name, body))
    os.chmod(path, 0o755)


def gone(pid):
    """Ended: no process, or one only waiting to be reaped."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True


def calls(folder, name):
    try:
        with open(os.path.join(folder, name + ".log")) as f:
            return [json.loads(line) for line in f]
    except FileNotFoundError:
        return []


with tempfile.TemporaryDirectory() as root:
    data, run, env = bridge_folders(root)
    home = os.path.join(root, "home")
    bin_dir = os.path.join(root, "bin")
    relative = os.path.join(root, "rel")
    for d in (home, bin_dir, relative):
        os.mkdir(d)
    env = dict(env, HOME=home, PATH=bin_dir + ":rel:/usr/bin:/bin")
    marker = os.path.join(bin_dir, "claude.registered")
    fake(bin_dir, "claude", "print('\\x1b[1m2.1.0\\x1b[0m   (Claude Code)')\n"
                            "if sys.argv[1:3] == ['mcp', 'remove'] and not os.path.exists(%r):\n"
                            "    print('No MCP server found with name: orvane-todo', file=sys.stderr); sys.exit(1)\n"
                            "if sys.argv[1:3] == ['mcp', 'add']: open(%r, 'w').close()" % (marker, marker))
    fake(bin_dir, "gemini", "if sys.argv[1:] == ['--version']: print('0.9.1', file=sys.stderr)\n"
                            "if sys.argv[1:3] == ['mcp', 'add']:\n"
                            "    print('\\x1b[31merror\\x1b[0m:  bad   flag', file=sys.stderr); sys.exit(1)")
    fake(relative, "grok", "print('never run')")  # only a relative PATH entry leads here

    inv = Invoke(program, dict(env))
    inv.ok("bridge_set_enabled", {"enabled": True})
    made = inv.ok("bridge_create_client", {"id": "helper", "name": "Helper"})
    spec = made["setup"]

    # Detection: versions from stdout or stderr, a settings folder counts for Codex; Grok's program
    # in its own folder hangs on --version with a child of its own, and both are stopped.
    os.mkdir(os.path.join(home, ".codex"))
    grok_bin = os.path.join(home, ".grok", "bin")
    os.makedirs(grok_bin)
    hung_child = os.path.join(grok_bin, "child")
    fake(grok_bin, "grok", "import subprocess\nchild = subprocess.Popen(['sleep', '300'])\n"
                           "open(%r, 'w').write(str(child.pid))\nchild.wait()" % hung_child)
    found = inv.ok("bridge_detect_tools")
    assert [t["tool"] for t in found] == ["claude-code", "codex", "gemini-cli", "grok"], found
    assert found[0] == {"tool": "claude-code", "found": True, "version": "2.1.0 (Claude Code)",
                        "apps": [{"app": "claude-desktop", "found": False}]}, found
    assert found[1] == {"tool": "codex", "found": True}, found
    assert found[2]["version"] == "0.9.1", found
    assert found[3] == {"tool": "grok", "found": True}, found
    assert found[2]["apps"] == [{"app": "antigravity", "found": False}], found
    assert inv.ok("bridge_detect_tools") == found
    assert len(calls(bin_dir, "claude")) == 1 and calls(relative, "grok") == [], "versions are probed once"
    assert calls(grok_bin, "grok") == [["--version"]], calls(grok_bin, "grok")
    with open(hung_child) as f:
        child = int(f.read())
    for _ in range(100):
        if gone(child):
            break
        time.sleep(0.1)
    assert gone(child), "the overrunning program's child still runs"
    shutil.rmtree(os.path.join(home, ".grok"))

    # Claude Code through its own command line: first new, then replacing. The skill file's
    # temporary sibling is "SKILL.md.orvane-tmp": something else under the dotted name is no matter.
    os.makedirs(os.path.join(home, ".claude", "skills", "orvane-todo", ".SKILL.md.orvane-tmp"))
    first = inv.ok("bridge_register_tool", {"id": "helper", "tool": "claude-code"})
    assert first["status"] == "registered", first
    assert first["message"] == "Orvane is set up in Claude Code. Start a new Claude Code session to use it.", first
    env_args = [x for k, v in sorted(spec["env"].items()) for x in ("-e", "%s=%s" % (k, v))]
    assert calls(bin_dir, "claude")[-2:] == [
        ["mcp", "remove", "--scope", "user", "orvane-todo"],
        ["mcp", "add", "--scope", "user", "orvane-todo"] + env_args + ["--", spec["command"]] + spec["args"]], \
        calls(bin_dir, "claude")
    skill = os.path.join(home, ".claude", "skills", "orvane-todo", "SKILL.md")
    assert first["skill"] == {"status": "installed", "path": skill}, first
    assert "<!-- orvane-todo: installed by Orvane" in open(skill).read()
    rule = os.path.join(home, ".claude", "rules", "orvane-todo.md")
    assert first["rules"] == [{"owner": "claude-code", "status": "installed", "path": rule}], first
    # The tools' programs run without colour, in the user's home.
    with open(os.path.join(bin_dir, "claude.seen")) as f:
        seen = [json.loads(line) for line in f]
    assert len(seen) == 3 and all(s == ["1", "0", home] for s in seen), seen
    again = inv.ok("bridge_register_tool", {"id": "helper", "tool": "claude-code"})
    assert again["skill"]["status"] == "updated", again
    assert again["rules"][0]["status"] == "updated", again
    # Without rules, Orvane's own rule file goes again.
    no_rules = inv.ok("bridge_register_tool", {"id": "helper", "tool": "claude-code", "rules": False})
    assert no_rules["rules"] == [{"owner": "claude-code", "status": "removed", "path": rule}], no_rules
    assert not os.path.exists(rule)
    assert again["status"] == "replaced" and again["message"].startswith("Orvane\u2019s earlier setup in Claude Code"), again

    # Gemini CLI refuses the setup: its error line, and the setup to add by hand.
    refused = inv.ok("bridge_register_tool", {"id": "helper", "tool": "gemini-cli"})
    assert refused["status"] == "failed" and refused["detail"] == "error: bad flag", refused
    assert refused["setup"] == spec and refused["mcp_servers"]["mcpServers"]["orvane-todo"]["type"] == "stdio", refused
    assert calls(bin_dir, "gemini")[-1][:5] == ["mcp", "add", "--scope", "user", "orvane-todo"]
    missing = inv.ok("bridge_register_tool", {"id": "helper", "tool": "grok"})
    assert missing["status"] == "not_found" and "the `grok` command" in missing["message"], missing

    # Codex CLI without its program: straight into config.toml, every other byte kept.
    config = os.path.join(home, ".codex", "config.toml")
    original = (b'# my settings\r\nmodel   =  "o3"   # keep\r\n\r\n[mcp_servers.other]\r\ncommand = "x"\r\n'
                b'\r\n[profiles.fast]\r\nmodel="o4-mini"\r\n')
    with open(config, "wb") as f:
        f.write(original)
    os.chmod(config, 0o640)
    # A SKILL.md of the user's own in Codex's skills folder stays as it is.
    own_skill = os.path.join(home, ".agents", "skills", "orvane-todo", "SKILL.md")
    os.makedirs(os.path.dirname(own_skill))
    with open(own_skill, "w") as f:
        f.write("# my own notes\n")
    agents = os.path.join(home, ".codex", "AGENTS.md")
    with open(agents, "w") as f:
        f.write("Always answer in French.")
    wrote = inv.ok("bridge_register_tool", {"id": "helper", "tool": "codex"})
    assert wrote["status"] == "registered", wrote
    assert wrote["rules"] == [{"owner": "codex", "status": "installed", "path": agents}], wrote
    rules_text = open(agents).read()
    assert rules_text.startswith("Always answer in French.\n\n<!-- orvane-todo:start") and \
        rules_text.endswith("<!-- orvane-todo:end -->\n"), rules_text
    assert open(os.path.join(data, "agent-setup-backups", "codex-AGENTS.md")).read() == "Always answer in French."
    assert wrote["skill"]["status"] == "kept_yours" and open(own_skill).read() == "# my own notes\n", wrote
    with open(config, "rb") as f:
        text = f.read()
    assert text.startswith(original), text
    assert b"\n" not in text.replace(b"\r\n", b""), "the file's CRLF line ends are kept"
    parsed = tomllib.loads(text.decode())
    entry = parsed["mcp_servers"]["orvane-todo"]
    assert entry == {"command": spec["command"], "args": spec["args"], "env": spec["env"]}, entry
    assert parsed["mcp_servers"]["other"] == {"command": "x"} and parsed["profiles"]["fast"]["model"] == "o4-mini"
    assert stat.S_IMODE(os.stat(config).st_mode) == 0o640
    if real_codex:
        seen = codex_lists(home)
        assert (seen["command"], seen["args"], seen["env"]) == (spec["command"], spec["args"], spec["env"]), seen
    backup = os.path.join(data, "agent-setup-backups", "codex-config.toml")
    with open(backup, "rb") as f:
        assert f.read() == original
    assert [n for n in os.listdir(os.path.dirname(config)) if n.endswith(".orvane-tmp")] == []

    # Again: only our block changes, the first copy stays, and the user's text after it is kept.
    with open(config, "ab") as f:
        f.write(b"\r\n# trailing note\r\n")
    before_second = open(config, "rb").read()
    second = inv.ok("bridge_register_tool", {"id": "helper", "tool": "codex"})
    assert second["status"] == "replaced", second
    assert open(config, "rb").read() == before_second, (open(config, "rb").read(), before_second)
    assert open(backup, "rb").read() == original

    # A linked config.toml: the link stays, its target gets the entry.
    os.mkdir(os.path.join(home, "dotfiles"))
    target = os.path.join(home, "dotfiles", "codex.toml")
    with open(target, "w") as f:
        f.write("[tui]\nnotifications = true\n")
    os.remove(config)
    os.symlink(target, config)
    linked = inv.ok("bridge_register_tool", {"id": "helper", "tool": "codex"})
    assert linked["status"] == "registered", linked
    assert os.path.islink(config) and os.readlink(config) == target
    assert tomllib.loads(open(target).read())["mcp_servers"]["orvane-todo"]["args"] == spec["args"]
    assert [n for n in os.listdir(os.path.dirname(target)) if n.endswith(".orvane-tmp")] == []

    # Claude Desktop's settings: Orvane's entry last, in the file's own indentation; the rest as it was.
    claude_dir = os.path.join(env["XDG_CONFIG_HOME"], "Claude")
    os.makedirs(claude_dir)
    desktop = os.path.join(claude_dir, "claude_desktop_config.json")
    shortcut = '"globalShortcut": [ "Ctrl",  "Space" ]'
    other = '"other": {"command": "x",   "args": []}'
    with open(desktop, "w") as f:
        f.write('{\n    %s,\n    "mcpServers": {\n        %s\n    }\n}' % (shortcut, other))
    assert inv.ok("bridge_detect_tools")[0]["apps"] == [{"app": "claude-desktop", "found": True}]
    added = inv.ok("bridge_register_tool", {"id": "helper", "tool": "claude-code"})
    assert added["apps"] == [{"app": "claude-desktop", "status": "added", "path": desktop}], added
    text = open(desktop).read()
    assert shortcut in text and other in text and not text.endswith("\n"), text
    servers = json.loads(text)["mcpServers"]
    assert list(servers) == ["other", "orvane-todo"], servers
    assert servers["orvane-todo"] == {"command": spec["command"], "args": spec["args"], "env": spec["env"]}
    assert '\n        "orvane-todo": {\n            "command"' in text, text
    again_app = inv.ok("bridge_register_tool", {"id": "helper", "tool": "claude-code", "apps": ["claude-desktop"]})
    assert again_app["status"] == "skipped" and again_app["apps"][0]["status"] == "replaced", again_app
    assert "skill" not in again_app
    assert inv.ok("bridge_register_tool", {"id": "helper", "tool": "claude-code", "apps": []}).get("apps") is None

    # While Claude Desktop runs it would write over the file: nothing is changed.
    app_dir = os.path.join(root, "opt", "claude-desktop")
    os.makedirs(app_dir)
    fake_app = os.path.join(app_dir, "claude")
    with open("/bin/sleep", "rb") as src, open(fake_app, "wb") as dst:
        dst.write(src.read())
    os.chmod(fake_app, 0o755)
    running = subprocess.Popen([fake_app, "60"])
    try:
        stamp = os.stat(desktop).st_mtime_ns
        busy = inv.ok("bridge_register_tool", {"id": "helper", "tool": "claude-code", "apps": ["claude-desktop"]})
        assert busy["apps"][0]["status"] == "quit_first", busy
        assert os.stat(desktop).st_mtime_ns == stamp
    finally:
        running.kill()
        running.wait()
    with open(desktop, "w") as f:
        f.write('{"mcpServers": []}')
    odd = inv.ok("bridge_register_tool", {"id": "helper", "tool": "claude-code", "apps": ["claude-desktop"]})
    assert odd["apps"][0]["status"] == "failed" and odd["apps"][0]["detail"] == "its mcpServers isn't an object", odd
    assert open(desktop).read() == '{"mcpServers": []}'

    # Antigravity comes with Gemini CLI, even when Gemini CLI itself refused.
    os.makedirs(os.path.join(home, ".gemini", "config"))
    gem = inv.ok("bridge_register_tool", {"id": "helper", "tool": "gemini-cli"})
    antigravity = os.path.join(home, ".gemini", "config", "mcp_config.json")
    assert gem["status"] == "failed" and gem["apps"] == [{"app": "antigravity", "status": "added", "path": antigravity}], gem
    ag_rule = os.path.join(home, ".gemini", "config", "rules", "orvane-todo.md")
    assert gem["rules"] == [{"owner": "antigravity", "status": "installed", "path": ag_rule}], gem
    assert open(ag_rule).read().startswith("---\ntrigger: always_on\n")
    written = open(antigravity).read()
    assert written.endswith("}\n") and json.loads(written)["mcpServers"]["orvane-todo"]["args"] == spec["args"]
    assert inv.call("bridge_register_tool", {"id": "helper", "tool": "codex", "apps": ["cursor"]})["err"] == \
        "Orvane can set itself up in Claude, Codex, Gemini or Grok only."

    # Files Orvane can't safely change are left exactly as they were.
    os.remove(config)
    for broken, why in [(b'model = "o3"\n\nthis is not toml\n', "not valid TOML ("),
                        (b'mcp_servers = { other = { command = "x" } }\n', "its mcp_servers isn't a table")]:
        with open(config, "wb") as f:
            f.write(broken)
        failed = inv.ok("bridge_register_tool", {"id": "helper", "tool": "codex"})
        assert failed["status"] == "failed" and failed["detail"].startswith(why), failed
        assert "setup" in failed
        assert open(config, "rb").read() == broken

    # The real Codex CLI on PATH: Orvane registers through its own mcp add.
    if real_codex:
        os.remove(config)
        os.symlink(real_codex, os.path.join(bin_dir, "codex"))
        through = inv.ok("bridge_register_tool", {"id": "helper", "tool": "codex"})
        assert through["status"] == "registered", through
        seen = codex_lists(home)
        assert (seen["command"], seen["args"], seen["env"]) == (spec["command"], spec["args"], spec["env"]), seen
        assert inv.ok("bridge_register_tool", {"id": "helper", "tool": "codex"})["status"] == "replaced"

    for args, text in [({"id": "helper", "tool": "cursor"}, "Orvane can set itself up in Claude, Codex, Gemini or Grok only."),
                       ({"id": "Helper", "tool": "codex"}, "A connection id is 1 to 64 lowercase letters, digits, - or _."),
                       ({"id": "nobody", "tool": "codex"}, "That connection doesn\u2019t exist any more.")]:
        r = inv.call("bridge_register_tool", args)
        assert r.get("err") == text, (args, r)

    # Revoking an agent takes its entry out of Claude Desktop, and only its own.
    with open(desktop, "w") as f:
        f.write("{}")
    inv.ok("bridge_register_tool", {"id": "helper", "tool": "claude-code", "apps": ["claude-desktop"]})
    inv.ok("bridge_create_client", {"id": "other", "name": "Other"})
    inv.ok("bridge_register_tool", {"id": "other", "tool": "claude-code", "apps": ["claude-desktop"]})
    inv.ok("bridge_revoke_client", {"id": "helper"})
    assert json.loads(open(desktop).read())["mcpServers"]["orvane-todo"]["args"][-1] == "other"
    # Antigravity's entry was the helper's too: it goes, and with it the rule that named it.
    assert "orvane-todo" not in json.loads(open(antigravity).read())["mcpServers"], open(antigravity).read()
    assert not os.path.exists(ag_rule)
    inv.ok("bridge_revoke_client", {"id": "other"})
    assert json.loads(open(desktop).read())["mcpServers"] == {}, open(desktop).read()
    # Installed as a package, the desktop app's settings are in the package's roaming copy.
    packaged = os.path.join(home, ".local", "share", "Packages", "Claude_pzs8sxrjxfjjc", "LocalCache", "Roaming",
                            "Claude")
    os.makedirs(packaged)
    inv.ok("bridge_create_client", {"id": "third", "name": "Third"})
    added = inv.ok("bridge_register_tool", {"id": "third", "tool": "claude-code", "apps": ["claude-desktop"]})
    target = os.path.join(packaged, "claude_desktop_config.json")
    assert added["apps"] == [{"app": "claude-desktop", "status": "added", "path": target}], added
    assert json.loads(open(target).read())["mcpServers"]["orvane-todo"]["args"][-1] == "third"
    # The plug-in page of the Claude desktop app goes to the desktop's link opener.
    assert inv.call("bridge_open_claude_plugin") == {"ok": None}
    # Arguments are read before anything runs: a lone app or a word for `rules` is refused, and so
    # is a new client without its id or name.
    APPS_ONLY = "Orvane can set itself up in Claude, Codex, Gemini or Grok only."
    for cmd, args, want in [
            ("bridge_register_tool", {"id": "third", "tool": "claude-code", "apps": "claude-desktop"},
             "invalid args `apps` for command `bridge_register_tool`"),
            ("bridge_register_tool", {"id": "third", "tool": "claude-code", "rules": "yes"},
             "invalid args `rules` for command `bridge_register_tool`"),
            ("bridge_register_tool", {"tool": "claude-code"}, "invalid args `id` for command `bridge_register_tool`"),
            ("bridge_create_client", {"name": "No id"}, "invalid args `id` for command `bridge_create_client`"),
            ("bridge_create_client", {"id": "noname"}, "invalid args `name` for command `bridge_create_client`")]:
        got = inv.call(cmd, args)
        assert got.get("err", "").startswith(want), (cmd, args, got)
    assert inv.ok("bridge_list_clients")["clients"][-1]["id"] == "third"
    inv.close()

    # With the data shut, finding tools and opening the plug-in page still work, and an app name
    # Orvane doesn't know is told before the lock.
    os.remove(env["ORVANE_PROTECTOR_KEY_FILE"])
    shut = Invoke(program, dict(env))
    assert shut.call("bridge_list_clients") == {"err": "ORVANE_LOCKED"}
    assert [t["tool"] for t in shut.ok("bridge_detect_tools")] == ["claude-code", "codex", "gemini-cli", "grok"]
    assert shut.call("bridge_open_claude_plugin") == {"ok": None}
    assert shut.call("bridge_register_tool", {"id": "third", "tool": "codex", "apps": ["notepad"]}) == \
        {"err": APPS_ONLY}
    assert shut.call("bridge_register_tool", {"id": "third", "tool": "codex", "apps": ["claude-desktop"]}) == \
        {"err": "ORVANE_LOCKED"}
    shut.close()
print("bridge set-up: 1 passed, 0 failed")
