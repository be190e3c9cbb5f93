// One MCP agent for a Python test: the official SDK client connected over the program's stdio
// proxy with the set-up a client was made with; each stdin line {"tool", "args"} answers one
// stdout line with the tool's structured answer.
// node mcp_agent_lines.mjs <node_modules folder> <set-up as JSON>
import path from "node:path";
import readline from "node:readline";

const [modules, setupText] = process.argv.slice(2);
const sdk = (p) => import(path.join(modules, "@modelcontextprotocol/sdk/dist/esm", p));
const { Client } = await sdk("client/index.js");
const { StdioClientTransport } = await sdk("client/stdio.js");

const setup = JSON.parse(setupText);
const client = new Client({ name: "orvane-share-test", version: "1.0.0" });
await client.connect(new StdioClientTransport({ command: setup.command, args: setup.args, env: process.env }));
const lines = readline.createInterface({ input: process.stdin });
for await (const line of lines) {
  const { tool, args } = JSON.parse(line);
  const answer = await client.callTool({ name: tool, arguments: args });
  process.stdout.write(JSON.stringify(answer.structuredContent ?? null) + "\n");
}
await client.close();
