// The agent connections' rules that hold without a page: the presets, the
// id a new agent is given, and the set-up snippet a tool reads. Pure; the
// texts a snippet carries are handed in.
const BRIDGE_PRESETS = Object.freeze(["claude-code", "codex", "gemini-cli", "grok", "orvane", "other"]);
const PRESET_NAMES = Object.freeze({ "claude-code": "Claude", codex: "Codex", "gemini-cli": "Gemini", grok: "Grok", orvane: "Orvane" });
const BRIDGE_PERMISSIONS = Object.freeze(["read", "write", "delete", "import", "export_encrypted", "export_plain", "share"]);
const BRIDGE_SERVER = "orvane-todo";
const BRIDGE_AUTO_TOOLS = Object.freeze(["claude-code", "codex", "gemini-cli", "grok"]);
const NAME_MAX = 100;
const ID_MAX = 56;

function firstPermissions(preset) {
  return BRIDGE_AUTO_TOOLS.includes(preset) ? ["read", "write"] : ["read"];
}

// The id stays within what the program accepts for a connection: only
// a-z, 0-9 and dashes, so a name from anywhere reaches no file or argument.
function agentId(preset, name, takenIds) {
  let base = preset;
  if (preset === "other" || !BRIDGE_PRESETS.includes(preset)) {
    const pieces = String(name || "").toLowerCase().normalize("NFKD").split(/[^a-z0-9]+/).filter(Boolean);
    base = pieces.join("-").slice(0, ID_MAX) || "agent";
  }
  const taken = new Set(takenIds || []);
  if (!taken.has(base)) return base;
  for (let n = 2; ; n += 1) if (!taken.has(base + "-" + n)) return base + "-" + n;
}

function serverEntry(mcpServers, stored, placeholder) {
  const all = mcpServers && mcpServers.mcpServers;
  const found = all && typeof all === "object" ? all[BRIDGE_SERVER] : null;
  const entry = found && typeof found === "object" ? found : {};
  const env = Object.assign({}, entry.env && typeof entry.env === "object" ? entry.env : {});
  if (!stored) env.ORVANE_TODO_TOKEN = placeholder;
  return { command: String(entry.command || ""), args: Array.isArray(entry.args) ? entry.args.map(String) : [], env };
}

// texts: { placeholder (where the key goes), codexComment }.
function bridgeSnippet(preset, mcpServers, stored, texts) {
  const entry = serverEntry(mcpServers, stored, texts.placeholder);
  const envKeys = Object.keys(entry.env);
  if (preset === "codex" || preset === "grok") {
    const lines = [`[mcp_servers.${BRIDGE_SERVER}]`, "command = " + JSON.stringify(entry.command),
      "args = [" + entry.args.map((a) => JSON.stringify(a)).join(", ") + "]"];
    if (preset === "codex") lines.push("# " + texts.codexComment, '# default_tools_approval_mode = "approve"');
    if (envKeys.length) {
      lines.push("", `[mcp_servers.${BRIDGE_SERVER}.env]`);
      for (const key of envKeys) lines.push(key + " = " + JSON.stringify(String(entry.env[key])));
    }
    return lines.join("\n");
  }
  const server = { command: entry.command, args: entry.args };
  if (envKeys.length) server.env = entry.env;
  return JSON.stringify({ mcpServers: { [BRIDGE_SERVER]: server } }, null, 2);
}

export const OrvaneAgentRules = Object.freeze({
  BRIDGE_PRESETS, PRESET_NAMES, BRIDGE_PERMISSIONS, BRIDGE_SERVER, BRIDGE_AUTO_TOOLS, NAME_MAX, ID_MAX,
  firstPermissions, agentId, bridgeSnippet,
});
