// One-click set-up of an AI tool for a new agent: finding the tool and its
// desktop apps, writing Orvane into them, and what each part of that did.
// Drawn inside the "created" dialog; the snippet to paste by hand stays.
import { OrvaneActions } from "./actions.js";
import { OrvaneAgentRules } from "./agent-rules.js";
import { OrvaneApp } from "./app.js";
import { OrvaneRender } from "./render.js";
import { esc } from "./shared.js";
import { switchWords } from "./switch-word.js";

const on = {};
const { I18n, Fmt, B, t, state, change, invokeBackend } = OrvaneApp;
const R = OrvaneAgentRules;
const render = () => OrvaneRender.redraw();
const announce = (text) => OrvaneRender.announce(text);
const focusById = (id) => { const el = document.getElementById(id); if (el) el.focus({ preventScroll: true }); };

const CLI_NAMES = Object.freeze({ "claude-code": "Claude Code", codex: "Codex", "gemini-cli": "Gemini CLI", grok: "Grok Build" });
const APP_NAMES = Object.freeze({ "claude-desktop": "Claude Desktop", antigravity: "Antigravity" });
// Tools set up by editing their settings file rather than through their own program.
const FILE_TOOLS = new Set(["codex", "grok"]);

change((s) => { if (!("bridgeTools" in s)) s.bridgeTools = null; });

const oneClick = (preset) => R.BRIDGE_AUTO_TOOLS.includes(preset);
function created() { const d = state.bridgeDialog; return d && d.mode === "created" ? d : null; }
function entryOf(preset) { return (Array.isArray(state.bridgeTools) ? state.bridgeTools : []).find((x) => x && x.tool === preset) || null; }
function appName(app) { return APP_NAMES[app] || String(app || ""); }

function detectTools() {
  change((s) => { s.bridgeTools = null; });
  return invokeBackend("bridge_detect_tools", {}, { quiet: true })
    .then((found) => change((s) => { s.bridgeTools = Array.isArray(found) ? found : []; }),
      () => change((s) => { s.bridgeTools = []; }))
    .then(() => OrvaneRender.renderSoon());
}

function setUpDone(reg) {
  if (!reg) return false;
  if (reg.status === "registered" || reg.status === "replaced") return true;
  return reg.status === "not_found" && (reg.apps || []).some((a) => a.status === "added" || a.status === "replaced");
}

function outcomeLines(reg) {
  const lines = [];
  const rulesOf = (owner) => (reg.rules || []).filter((r) => r.owner === owner).map((r) => t("bridge-rules", { owner: CLI_NAMES[r.owner] || appName(r.owner), status: r.status }));
  const owners = new Set();
  const appSet = (reg.apps || []).some((a) => a.status === "added" || a.status === "replaced");
  if (reg.status !== "skipped" && !(reg.status === "not_found" && appSet)) {
    const message = reg.status === "declined" ? t("bridge-allow-declined") : I18n.errorText(reg.message || "", "");
    lines.push({ id: "tool", text: [CLI_NAMES[created().preset] + ": " + message].concat(reg.skill ? [t("bridge-skill", { status: reg.skill.status })] : [], rulesOf(created().preset)).join(" ") });
    owners.add(created().preset);
  }
  let retry = false;
  for (const a of reg.apps || []) {
    const first = a.status === "quit_first" && !retry;
    if (first) retry = true;
    lines.push({ id: "app-" + a.app, text: [t("bridge-app", { app: appName(a.app), status: a.status })].concat(rulesOf(a.app)).join(" "), retry: first });
    owners.add(a.app);
  }
  for (const r of reg.rules || []) if (!owners.has(r.owner)) lines.push({ id: "rules-" + r.owner, text: t("bridge-rules", { owner: CLI_NAMES[r.owner] || appName(r.owner), status: r.status }) });
  return lines;
}

function openPluginOnce(d, reg) {
  const claudeApp = (reg.apps || []).some((a) => a.app === "claude-desktop" && (a.status === "added" || a.status === "replaced"));
  if (d.preset !== "claude-code" || !claudeApp || d.claudeAutoOpened) return Promise.resolve();
  change((s) => { if (created()) s.bridgeDialog.claudeAutoOpened = true; });
  return on.openClaudePlugin();
}

function afterRegister(reg, retried) {
  const d = created();
  if (!d) return Promise.resolve();
  const done = setUpDone(reg);
  const appTrouble = (reg.apps || []).some((a) => a.status === "failed" || a.status === "declined" || a.status === "quit_first");
  change((s) => {
    Object.assign(s.bridgeDialog, { reg, claudeBusy: false, manualOpen: d.manualOpen || (!done && reg.status !== "skipped") || appTrouble });
  });
  for (const line of outcomeLines(reg)) announce(line.text);
  return openPluginOnce(d, reg).then(() => {
    render();
    if (outcomeLines(reg).some((l) => l.retry)) focusById("bridge-retry-apps");
    else if (!retried) focusById(done ? "bridge-done" : "bridge-tool-add");
  });
}

on.registerBridgeTool = function () {
  const d = created();
  if (!d || d.claudeBusy || !oneClick(d.preset)) return Promise.resolve();
  change((s) => { s.bridgeDialog.claudeBusy = true; });
  render();
  return invokeBackend("bridge_register_tool", { id: d.created.client.id, tool: d.preset, rules: d.keepRules !== false }, { quiet: true })
    .then((reg) => afterRegister(reg && typeof reg === "object" ? reg : { status: "failed" }, false), (err) => {
      if (B.isLockedError(err)) { change((s) => { if (created()) s.bridgeDialog.claudeBusy = false; }); return undefined; }
      return afterRegister({ status: "failed", message: I18n.errorText(err, t("task-lock-failed")) }, false);
    });
};

on.retryBridgeApps = function () {
  const d = created();
  if (!d || d.claudeBusy || !d.reg) return Promise.resolve();
  const apps = (d.reg.apps || []).filter((a) => a.status === "quit_first").map((a) => a.app);
  if (!apps.length) return Promise.resolve();
  change((s) => { s.bridgeDialog.claudeBusy = true; });
  render();
  const merge = (fresh) => {
    const reg = JSON.parse(JSON.stringify(d.reg));
    reg.apps = (reg.apps || []).map((a) => (fresh.apps || []).find((n) => n.app === a.app) || a);
    reg.rules = (reg.rules || []).concat(fresh.rules || []);
    return reg;
  };
  return invokeBackend("bridge_register_tool", { id: d.created.client.id, tool: d.preset, rules: d.keepRules !== false, apps }, { quiet: true })
    .then((fresh) => afterRegister(merge(fresh || {}), true), (err) => {
      if (B.isLockedError(err)) return undefined;
      const detail = I18n.errorText(err, t("task-lock-failed"));
      return afterRegister(merge({ apps: apps.map((app) => ({ app, status: "failed", detail })) }), true);
    });
};

on.setBridgeKeepRules = function (keep) {
  if (created()) change((s) => { s.bridgeDialog.keepRules = Boolean(keep); });
};

on.openClaudePlugin = function () {
  return invokeBackend("bridge_open_claude_plugin", {}, { quiet: true }).then(() => t("bridge-claude-app-opened"),
    (err) => I18n.errorText(err, t("task-lock-failed"))).then((line) => {
    change((s) => { if (created()) s.bridgeDialog.claudeApp = line; });
    render();
  });
};

function toolCard(d) {
  if (!oneClick(d.preset)) return "";
  const name = CLI_NAMES[d.preset];
  if (state.bridgeTools === null) return `<div class="bridge-tool" id="bridge-tool" role="status">${esc(t("bridge-tool-looking"))}</div>`;
  const entry = entryOf(d.preset) || {};
  const apps = (entry.apps || []).filter((a) => a.found).map((a) => a.app);
  if (!entry.found && !apps.length) return `<div class="bridge-tool" id="bridge-tool"><p>${esc(t("bridge-tool-missing"))}</p></div>`;
  const names = Fmt.list((entry.found ? [name] : []).concat(apps.map(appName)));
  const title = entry.found && entry.version && !apps.length ? t("bridge-tool-found-version", { names, version: String(entry.version) }) : t("bridge-tool-found", { names });
  const done = setUpDone(d.reg);
  const label = d.claudeBusy ? t("bridge-adding") : done ? t("bridge-tool-added") : t("bridge-tool-add", { tool: name });
  const rows = d.reg ? outcomeLines(d.reg).map((l) => `<li id="bridge-outcome-${esc(l.id)}">${esc(l.text)}` +
    (l.retry ? ` <button type="button" class="button" id="bridge-retry-apps"${d.claudeBusy ? " disabled" : ""} data-on-click="retryBridgeApps()">${esc(t("common-try-again"))}</button>` : "") + `</li>`).join("") : "";
  const claude = d.claudeApp ? `<li id="bridge-outcome-claude-app"><strong>${esc(t("bridge-claude-app-name"))}</strong> ${esc(d.claudeApp)} ` +
    `<button type="button" class="button" data-on-click="openClaudePlugin()">${esc(t("bridge-claude-app-add"))}</button></li>` : "";
  return `<div class="bridge-tool" id="bridge-tool"><p class="bridge-tool-title">${esc(title)}</p>` +
    (apps.includes("claude-desktop") ? `<p>${esc(t("bridge-claude-app-note"))}</p>` : "") +
    (FILE_TOOLS.has(d.preset) ? `<p>${esc(t("bridge-allow-intro"))} ${esc(t("bridge-allow-later"))}</p>` : "") +
    `<button type="button" class="button accent" id="bridge-tool-add"${d.claudeBusy || done ? " disabled" : ""} data-on-click="registerBridgeTool()">${esc(label)}</button>` +
    `<label class="bridge-keep-rules"><input type="checkbox" role="switch" id="bridge-keep-rules"${d.keepRules !== false ? " checked" : ""}` +
    `${d.claudeBusy || done ? " disabled" : ""} data-on-change="setBridgeKeepRules(this.checked)">${switchWords(t)} ${esc(t("bridge-keep-rules"))}</label>` +
    (rows || claude ? `<ul class="bridge-outcome" id="bridge-outcome">${rows}${claude}</ul>` : "") + `</div>`;
}

// The by-hand set-up folds away while one-click set-up is on offer.
function byHand(d, inner) {
  if (!oneClick(d.preset)) return inner;
  const entry = entryOf(d.preset) || {};
  const nothing = state.bridgeTools !== null && !entry.found && !(entry.apps || []).some((a) => a.found);
  return `<details class="bridge-by-hand" id="bridge-by-hand"${d.manualOpen || nothing ? " open" : ""}><summary>${esc(t("bridge-by-hand"))}</summary>${inner}</details>`;
}

function doneAccented(d) { return !oneClick(d.preset) || setUpDone(d.reg) || !(entryOf(d.preset) || {}).found; }

OrvaneActions.register(on);

export const OrvaneAgentSetup = Object.freeze({ detectTools, toolCard, byHand, doneAccented, setUpDone, oneClick });
