#!/usr/bin/env python3
"""A revoked agent taken out of the command-line AI tools Orvane set it up in, through orvane-invoke
with a temporary HOME: Claude Code's registration (a fake `claude` on PATH that keeps its servers in
~/.claude.json as the real one does), Gemini CLI's (likewise, in ~/.gemini/settings.json) and Codex
CLI's config.toml (no program) are removed, with the rules and skills Orvane wrote, only while they
still run the revoked agent's --client id; a registration the tool now uses for another agent keeps
its rule and skill, and a skills folder two tools share keeps the skill while either uses it."""
import json
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # the shared module beside this script, without bytecode in the tree
from invoke_session import Invoke, bridge_folders  # noqa: E402

program = sys.argv[1]

# Records its arguments; "mcp add" and "mcp remove" change the user servers in its settings file.
TOOL = """#!%s
import json, os, sys
args = sys.argv[1:]
with open(%r, "a") as log:
    log.write(json.dumps(args) + "\\n")
path = os.path.join(os.environ["HOME"], %r)
settings = json.load(open(path)) if os.path.exists(path) else {}
servers = settings.setdefault("mcpServers", {})
if args[:2] == ["mcp", "remove"]:
    if servers.pop(args[-1], None) is None:
        print("No MCP server found with name: " + args[-1], file=sys.stderr); sys.exit(1)
elif args[:2] == ["mcp", "add"]:
    cut = args.index("--")
    if %r:  # Gemini CLI: the command, then "--" and its arguments
        servers[args[4]] = {"command": args[cut - 1], "args": args[cut + 1:]}
    else:
        servers[args[4]] = {"type": "stdio", "command": args[cut + 1], "args": args[cut + 2:], "env": {}}
os.makedirs(os.path.dirname(path), exist_ok=True)
json.dump(settings, open(path, "w"))
"""

with tempfile.TemporaryDirectory() as root:
    data, run, env = bridge_folders(root)
    home = os.path.join(root, "home")
    bin_dir = os.path.join(root, "bin")
    os.mkdir(home)
    os.mkdir(bin_dir)
    os.mkdir(os.path.join(home, ".codex"))  # Codex CLI's settings, without its program
    for name, settings, gemini in [("claude", ".claude.json", False), ("gemini", ".gemini/settings.json", True)]:
        with open(os.path.join(bin_dir, name), "w") as f:
            f.write(TOOL % (sys.executable, os.path.join(root, name + ".log"), settings, gemini))
        os.chmod(os.path.join(bin_dir, name), 0o755)
    env = dict(env, HOME=home, PATH=bin_dir + ":/usr/bin:/bin")

    def tool_calls(name):
        with open(os.path.join(root, name + ".log")) as f:
            return [json.loads(line) for line in f]

    def claude_calls():
        return tool_calls("claude")

    def claude_servers():
        return json.load(open(os.path.join(home, ".claude.json")))["mcpServers"]

    def gemini_servers():
        return json.load(open(os.path.join(home, ".gemini", "settings.json")))["mcpServers"]

    claude_rule = os.path.join(home, ".claude", "rules", "orvane-todo.md")
    claude_skill = os.path.join(home, ".claude", "skills", "orvane-todo", "SKILL.md")
    codex_file = os.path.join(home, ".codex", "config.toml")
    codex_rules = os.path.join(home, ".codex", "AGENTS.md")
    codex_skill = os.path.join(home, ".agents", "skills", "orvane-todo", "SKILL.md")
    with open(codex_file, "w") as f:
        f.write("# mine\nmodel = \"o3\"\n")
    with open(codex_rules, "w") as f:
        f.write("My own rule.\n")

    inv = Invoke(program, env)
    inv.ok("bridge_set_enabled", {"enabled": True})
    for agent in ("helper", "other"):
        inv.ok("bridge_create_client", {"id": agent, "name": agent.title()})
    for tool in ("claude-code", "codex"):
        assert inv.ok("bridge_register_tool", {"id": "helper", "tool": tool})["status"] == "registered"
    assert claude_servers()["orvane-todo"]["args"][-1] == "helper"
    assert "orvane-todo" in open(codex_file).read() and "orvane-todo" in open(codex_rules).read()
    for made in (claude_rule, claude_skill, codex_skill):
        assert os.path.exists(made), made
    # Claude Code is now set up for another agent, and Gemini CLI (whose skills folder is Codex
    # CLI's) too: revoking the first leaves them, their rule and their skill alone, and takes out
    # Codex CLI's, which still ran the first.
    assert inv.ok("bridge_register_tool", {"id": "other", "tool": "claude-code"})["status"] == "replaced"
    assert inv.ok("bridge_register_tool", {"id": "other", "tool": "gemini-cli"})["status"] == "registered"
    before = len(claude_calls()), len(tool_calls("gemini"))
    inv.ok("bridge_revoke_client", {"id": "helper"})
    assert (claude_calls()[before[0]:], tool_calls("gemini")[before[1]:]) == ([], [])
    assert claude_servers()["orvane-todo"]["args"][-1] == "other"
    assert gemini_servers()["orvane-todo"]["args"][-1] == "other"
    assert os.path.exists(claude_rule) and os.path.exists(claude_skill)
    assert open(codex_file).read() == "# mine\nmodel = \"o3\"\n", open(codex_file).read()
    assert open(codex_rules).read() == "My own rule.\n", open(codex_rules).read()
    assert os.path.exists(codex_skill), "the skills folder Gemini CLI shares lost Orvane's skill"
    # The second agent's revoke removes both registrations through the tools' own command lines,
    # and the skills with them.
    inv.ok("bridge_revoke_client", {"id": "other"})
    for name in ("claude", "gemini"):
        assert tool_calls(name)[-1] == ["mcp", "remove", "--scope", "user", "orvane-todo"], tool_calls(name)
    assert "orvane-todo" not in claude_servers() and "orvane-todo" not in gemini_servers()
    assert not os.path.exists(claude_rule) and not os.path.exists(claude_skill)
    assert not os.path.exists(codex_skill) and not os.path.exists(os.path.dirname(codex_skill))
    inv.close()
print("ok")
