// An AI agent for the browser tests: the official MCP client connected over
// the program's stdio proxy, driven one tool call a line. Each input line
// is {"name", "arguments"}; each output line is the call's structured
// answer, or {"refused": text} when the call itself failed.
// node mcp_agent.mjs <node_modules folder> <command> <args as JSON>
import path from "node:path";
import readline from "node:readline";

const [modules, command, argsJson] = process.argv.slice(2);
const sdk = (p) => import(path.join(modules, "@modelcontextprotocol/sdk/dist/esm", p));
const { Client } = await sdk("client/index.js");
const { StdioClientTransport } = await sdk("client/stdio.js");

const client = new Client({ name: "orvane-browser-test", version: "1.0.0" });
await client.connect(new StdioClientTransport({ command, args: JSON.parse(argsJson), env: process.env, stderr: "ignore" }));
process.stdout.write(JSON.stringify({ connected: true }) + "\n");

for await (const line of readline.createInterface({ input: process.stdin })) {
  const { name, arguments: args } = JSON.parse(line);
  let out;
  try {
    const r = await client.callTool({ name, arguments: args });
    out = r.structuredContent || { content: r.content, isError: r.isError === true };
  } catch (e) {
    out = { refused: String(e && e.message ? e.message : e) };
  }
  process.stdout.write(JSON.stringify(out) + "\n");
}
await client.close();
