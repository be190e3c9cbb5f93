// Loads the page's plain scripts as they are into a fresh vm context that
// plays the browser: a small document, local storage, fetch over the page's
// files and the catalogue folder, and a fake command bridge.
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const vm = require("node:vm");
const { programChannel } = require("./fake-backend.js");

const WEB = path.resolve(__dirname, "..");
const REPO = path.resolve(WEB, "..", "..");
const CATALOGUES = path.join(REPO, "libs", "i18n", "catalogues");

function npmDir() {
  if (process.env.ORVANE_NPM_DIR) return process.env.ORVANE_NPM_DIR;
  const cache = process.env.ORVANE_CACHE_DIR ||
    path.join(process.env.XDG_CACHE_HOME || path.join(os.homedir(), ".cache"), "orvane");
  return path.join(cache, "npm");
}

const FLUENT = path.join(npmDir(), "node_modules", "@fluent", "bundle", "index.js");

// The page file behind a relative address, as the program serves it.
function pageFile(address) {
  const clean = String(address).replace(/^\.?\//, "");
  if (clean.startsWith("i18n/")) return path.join(CATALOGUES, clean.slice(5));
  if (clean === "vendor/fluent-bundle.js") return FLUENT;
  return path.join(WEB, clean);
}

// A clock the test moves by hand: timers and animation frames run only
// when it is advanced.
class FakeClock {
  constructor() { this.time = 0; this.timers = []; this.seq = 0; }
  now() { return this.time; }
  setTimeout(fn, ms) { const id = ++this.seq; this.timers.push({ id, at: this.time + Math.max(0, ms || 0), fn }); return id; }
  clearTimeout(id) { this.timers = this.timers.filter((t) => t.id !== id); }
  requestAnimationFrame(fn) { return this.setTimeout(() => fn(this.time), 16); }
  async advance(ms) {
    const end = this.time + ms;
    for (;;) {
      await new Promise((r) => setImmediate(r));
      this.timers.sort((a, b) => a.at - b.at || a.id - b.id);
      const next = this.timers[0];
      if (!next || next.at > end) break;
      this.timers.shift();
      this.time = next.at;
      next.fn();
    }
    this.time = end;
    await new Promise((r) => setImmediate(r));
  }
}

class Element {
  constructor(tag, attributes) {
    this.tagName = tag.toUpperCase();
    this.attributes = new Map(Object.entries(attributes || {}));
    this.children = [];
    this.textContent = "";
    this.style = {};
    this.dataset = {};
    this.listeners = {};
    this.classList = {
      set: new Set(),
      add: (...c) => c.forEach((x) => this.classList.set.add(x)),
      remove: (...c) => c.forEach((x) => this.classList.set.delete(x)),
      contains: (c) => this.classList.set.has(c),
    };
  }
  get isConnected() {
    let n = this;
    while (n.parentNode) n = n.parentNode;
    return n.tagName === "HTML";
  }
  focus() { this.ownerDocument = this.ownerDocument || null; }
  blur() {}
  select() {}
  setAttribute(k, v) { this.attributes.set(k, String(v)); }
  getAttribute(k) { return this.attributes.has(k) ? this.attributes.get(k) : null; }
  hasAttribute(k) { return this.attributes.has(k); }
  removeAttribute(k) { this.attributes.delete(k); }
  appendChild(c) { this.children.push(c); c.parentNode = this; return c; }
  remove() {
    if (this.parentNode) this.parentNode.children = this.parentNode.children.filter((c) => c !== this);
    this.parentNode = null;
  }
  // Enough of selectors for what the page asks: "[a],[b]" and "#id".
  matches(selector) {
    return selector.split(",").some((s) => {
      const part = s.trim();
      const attr = /^\[([\w-]+)\]$/.exec(part);
      if (attr) return this.attributes.has(attr[1]);
      if (part.startsWith("#")) return this.getAttribute("id") === part.slice(1);
      return this.tagName === part.toUpperCase();
    });
  }
  descendants() { return this.children.flatMap((c) => [c, ...c.descendants()]); }
  querySelectorAll(selector) { return this.descendants().filter((e) => e.matches(selector)); }
  querySelector(selector) { return this.querySelectorAll(selector)[0] || null; }
  addEventListener(type, fn) { (this.listeners[type] = this.listeners[type] || []).push(fn); }
  removeEventListener(type, fn) { this.listeners[type] = (this.listeners[type] || []).filter((f) => f !== fn); }
  dispatch(type, event) { for (const fn of this.listeners[type] || []) fn(Object.assign({ type }, event)); }
}

function makeDocument(body, options) {
  const html = new Element("html");
  const bodyEl = html.appendChild(new Element("body"));
  for (const el of body || []) bodyEl.appendChild(el);
  const doc = new Element("#document");
  doc.documentElement = html;
  doc.body = bodyEl;
  doc.title = "";
  doc.getElementById = (id) => html.descendants().find((e) => e.getAttribute("id") === id) || null;
  doc.querySelectorAll = (s) => [html, ...html.descendants()].filter((e) => e.matches(s));
  doc.createElement = (tag) => {
    const el = new Element(tag);
    if (tag === "canvas") el.getContext = (kind) => (kind === "webgl2" && options.webgl ? fakeWebGL() : null);
    return el;
  };
  return doc;
}

// Enough of a WebGL2 context for a script that builds one program and draws.
function fakeWebGL() {
  const calls = [];
  return new Proxy({}, {
    get(target, name) {
      if (name === "calls") return calls;
      if (typeof name === "string" && /^[A-Z0-9_]+$/.test(name)) return 1;
      return (...args) => {
        calls.push(name);
        if (name === "getShaderParameter" || name === "getProgramParameter") return true;
        return {};
      };
    },
  });
}

function makeStorage(initial, blocked) {
  const data = new Map(Object.entries(initial || {}));
  const fail = () => { throw new Error("SecurityError: storage is blocked"); };
  return {
    data,
    getItem: (k) => (blocked ? fail() : data.has(k) ? data.get(k) : null),
    setItem: (k, v) => (blocked ? fail() : data.set(k, String(v))),
    removeItem: (k) => (blocked ? fail() : data.delete(k)),
  };
}

// The page's modules, linked here as the browser links them: node 20 cannot
// run an ES module inside a vm context without a flag, so each module's
// import and export lines (the plain forms the page writes) become a
// function's arguments and result, evaluated once per page in import order.
const IMPORT = /^import\s+(?:(\{[^}]*\})\s+from\s+|\*\s+as\s+(\w+)\s+from\s+)?"([^"]+)";[ \t]*$/gm;
const EXPORT_DECL = /^export\s+((?:async\s+)?function\*?|const|class)\s+([\w$]+)/gm;
const EXPORT_LIST = /^export\s+\{([^}]*)\};[ \t]*$/gm;

function moduleName(from, spec) {
  if (!spec.startsWith("./")) throw new Error(`${from}: only relative imports are linked: ${spec}`);
  return path.posix.normalize(path.posix.join(path.posix.dirname(from), spec));
}

function transform(name, source) {
  const deps = [];
  const exports = [];
  const keepLines = (text) => "\n".repeat((text.match(/\n/g) || []).length);
  let code = source.replace(IMPORT, (whole, names, star, spec) => {
    const i = deps.push(moduleName(name, spec)) - 1;
    if (star) return `const ${star} = __deps[${i}];`;
    if (!names) return "";
    return `const ${names.replace(/\s+as\s+/g, ": ")} = __deps[${i}];${keepLines(whole)}`;
  });
  code = code.replace(EXPORT_DECL, (whole, kind, id) => { exports.push(id); return `${kind} ${id}`; });
  code = code.replace(EXPORT_LIST, (whole, list) => {
    for (const item of list.split(",").map((x) => x.trim()).filter(Boolean)) {
      const [local, as] = item.split(/\s+as\s+/);
      exports.push(as ? `${as}: ${local}` : local);
    }
    return keepLines(whole);
  });
  if (/^\s*(import|export)\b/m.test(code)) throw new Error(`${name}: an import or export form the page does not use`);
  code = code.replace(/\bimport\(/g, "__import(");
  return { deps, exports, code };
}

// Loads `entries` and everything they import into `context`; `stub` gives
// a module's source in place of its file (null: an empty module).
function linker(context, stub) {
  const linked = new Map();
  function load(name, trail) {
    if (linked.has(name)) {
      const done = linked.get(name);
      if (!done.ready) throw new Error(`import cycle: ${[...trail, name].join(" -> ")}`);
      return done.exports;
    }
    const record = { ready: false, exports: null };
    linked.set(name, record);
    const stubbed = stub(name);
    const file = pageFile(name);
    const source = stubbed !== undefined ? (stubbed || "") : fs.readFileSync(file, "utf8");
    const { deps, exports, code } = transform(name, source);
    const values = deps.map((d) => load(d, [...trail, name]));
    const wrapped = `(function (__deps, __import) { "use strict";${code}\nreturn { ${exports.join(", ")} };\n})`;
    const run = vm.runInContext(wrapped, context, { filename: file });
    record.exports = run(values, (spec) => Promise.resolve().then(() => load(moduleName(name, spec), [])));
    record.ready = true;
    return record.exports;
  }
  return { load: (name) => load(name, []), linked };
}

// options: scripts (the page modules to load: each brings what it imports),
// skip (modules loaded as empty ones), storage (initial values),
// blockedStorage, body (Elements), platform, userAgent, handlers (command ->
// function(args) answering a value or throwing the rejection), fetchDelay
// (address -> ms), missing (addresses that answer 404), noFluent.
function loadPage(options) {
  const o = options || {};
  const logs = [];
  const calls = [];
  const events = new Map();
  const document = makeDocument(o.body, o);
  const record = (level) => (...args) => logs.push({ level, text: args.map((a) => (a instanceof Error ? String(a) : typeof a === "string" ? a : JSON.stringify(a))).join(" ") });
  const fetched = [];
  const marks = [];
  const windowListeners = {};

  const sandbox = {
    console: { log: record("log"), warn: record("warn"), error: record("error"), info: record("info") },
    document,
    navigator: { platform: o.platform === undefined ? "Linux x86_64" : o.platform,
      userAgent: o.userAgent || "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15" },
    localStorage: makeStorage(o.storage, o.blockedStorage),
    setTimeout: o.clock ? (fn, ms) => o.clock.setTimeout(fn, ms) : setTimeout,
    clearTimeout: o.clock ? (id) => o.clock.clearTimeout(id) : clearTimeout,
    // A hidden window may paint no frames at all: noFrames plays that.
    requestAnimationFrame: (fn) => (o.noFrames ? 0
      : o.clock ? o.clock.requestAnimationFrame(fn) : setTimeout(() => fn(performance.now()), 16)),
    cancelAnimationFrame: (id) => (o.clock ? o.clock.clearTimeout(id) : clearTimeout(id)),
    addEventListener: (type, fn) => { (windowListeners[type] = windowListeners[type] || []).push(fn); },
    removeEventListener: (type, fn) => { windowListeners[type] = (windowListeners[type] || []).filter((f) => f !== fn); },
    queueMicrotask,
    TextDecoder,
    performance: { now: () => (o.clock ? o.clock.now() : performance.now()), mark: (name, opts) => marks.push({ name, opts }) },
    getComputedStyle: () => ({ getPropertyValue: (p) => (p === "--dur-3" ? "420ms" : "") }),
    matchMedia: (q) => ({ matches: Boolean(o.media && o.media[q]), addEventListener() {} }),
    fetch: (address) => {
      fetched.push(address);
      // The program answers the snapshot's address with the command itself.
      if (address === SNAPSHOT_URL && sandbox.__ORVANE_IPC__) {
        return Promise.resolve(sandbox.__ORVANE_IPC__.invoke("get_bootstrap_state", {})).then(
          (value) => ({ ok: true, status: 200, json: () => Promise.resolve(JSON.parse(JSON.stringify(value))) }),
          (error) => ({ ok: false, status: 500, text: () => Promise.resolve(String(error)) }));
      }
      // In two parts as the program writes them, streamed; `snapshotRest`
      // (optional) holds the second part until it settles, `snapshotEnd`
      // the body's end after its last line.
      if (address === SNAPSHOT_URL + "?parts=2" && sandbox.__ORVANE_IPC__) {
        return Promise.resolve(sandbox.__ORVANE_IPC__.invoke("get_bootstrap_state", {})).then(
          (value) => ({ ok: true, status: 200, body: partsBody(value, o.snapshotRest, o.snapshotEnd) }),
          (error) => ({ ok: false, status: 500, text: () => Promise.resolve(String(error)) }));
      }
      const delay = (o.fetchDelay && o.fetchDelay(address)) || 0;
      return new Promise((resolve) => {
        setTimeout(() => {
          const file = pageFile(address);
          if ((o.missing && o.missing.includes(address)) || !fs.existsSync(file)) {
            resolve({ ok: false, status: 404, text: () => Promise.resolve("") });
            return;
          }
          const text = fs.readFileSync(file, "utf8");
          resolve({ ok: true, status: 200, text: () => Promise.resolve(text) });
        }, delay);
      });
    },
  };
  if (o.handlers) sandbox.__ORVANE_IPC__ = programChannel(o.handlers, calls, events);
  sandbox.window = sandbox;
  sandbox.self = sandbox;
  // Every page under test keeps its state behind the store's guard, so a
  // write outside change() fails the test that makes it.
  if (o.strictStore !== false) sandbox.ORVANE_STRICT_STORE = true;
  const context = vm.createContext(sandbox);
  const skipped = new Set([...(o.skip || []), ...(o.noFluent ? ["vendor/fluent-bundle.js"] : []), ...BUILT]);
  const modules = linker(context, (name) => (skipped.has(name) ? null : undefined));
  for (const entry of o.scripts) modules.load(entry);
  // Tests reach a module's namespaces under their names, as the page's
  // own globals are reached.
  for (const { exports } of modules.linked.values()) {
    for (const [name, value] of Object.entries(exports || {})) {
      if (/^(Orvane|Fmt$|I18n$)/.test(name) && !(name in context)) context[name] = value;
    }
  }
  return {
    modules: modules.linked,
    window: context,
    document,
    logs,
    calls,
    fetched,
    marks,
    storage: sandbox.localStorage.data,
    emit: (event, payload) => events.get(event) && events.get(event)({ event, payload }),
    windowListeners,
    run: (code) => vm.runInContext(code, context),
  };
}

const SNAPSHOT_URL = "orvane://localhost/snapshot";

// The snapshot's two parts, the completed tasks second in lines of two and
// their places on the last, as a body read chunk by chunk; the first
// text's last chunk carries the newline and the second's first bytes.
function snapshotParts(value) {
  const all = Array.isArray(value.tasks) ? value.tasks : [];
  const first = Object.assign({}, value, { tasks: all.filter((t) => t.status !== "completed") });
  const places = [];
  all.forEach((t, i) => { if (t.status === "completed") places.push(i); });
  const done = all.filter((t) => t.status === "completed");
  const lines = [];
  for (let at = 0; at + 2 < done.length; at += 2) lines.push(JSON.stringify({ tasks: done.slice(at, at + 2) }));
  lines.push(JSON.stringify({ tasks: done.slice(Math.max(0, lines.length * 2)), places }));
  return [JSON.stringify(first), lines.join("\n")];
}

function partsBody(value, rest, end) {
  const [first, second] = snapshotParts(value);
  const bytes = (text) => new TextEncoder().encode(text);
  const chunks = [bytes(first.slice(0, Math.floor(first.length / 2))), bytes(first.slice(Math.floor(first.length / 2)) + "\n" + second.slice(0, 3)),
    bytes(second.slice(3))];
  let at = 0;
  return {
    getReader: () => ({
      read: () => {
        if (at >= chunks.length) {
          const ending = at++ === chunks.length && end ? Promise.resolve(end()) : Promise.resolve();
          return ending.then(() => ({ done: true, value: undefined }));
        }
        const chunk = chunks[at++];
        const wait = at === 3 && rest ? Promise.resolve(rest()) : Promise.resolve();
        return wait.then(() => ({ done: false, value: chunk }));
      },
    }),
  };
}

// Made by the build: the command list (the harness has no build folder).
const BUILT = ["commands.js"];

const PAGE_SCRIPTS = ["shared.js", "i18n.js"];

// The main page as it loads after its start-up screen, less the screen's
// own reveal (WebGL).
function appScripts() {
  return ["page.js"];
}

// A page with the string layer in `lang`, ready to format.
async function pageIn(resolution, extra) {
  const page = loadPage(Object.assign({ scripts: PAGE_SCRIPTS }, extra));
  await page.window.I18n.ready;
  if (resolution) await page.window.I18n.setLocale(resolution);
  return page;
}

// Marks that layouts put in dates and times, as plain spaces, so that tables
// read the same under every CLDR version.
function plainSpaces(text) {
  return String(text).replace(/[\u00A0\u202F\u2009]/g, " ");
}

// A shown text without the isolation marks round its names, to compare words.
function unmarked(text) {
  return String(text).replace(/[\u2068\u2069]/g, "");
}

// Values made inside the page's context, as values of this one.
function plain(value) {
  return value === undefined ? undefined : JSON.parse(JSON.stringify(value));
}

const INBOX_ID = "00000000-0000-4000-8000-000000000001";

// The main page on a program whose vault is open, after its first load of
// `tasks` and `lists` (the Inbox alone unless given). `handlers` add to or
// replace the program's answers; `storage` is local storage at the start.
async function openedPage({ tasks = [], lists = [{ id: INBOX_ID, name: "Inbox" }], handlers = {}, storage } = {}) {
  const clock = new FakeClock();
  const app = new Element("div", { id: "app" });
  const p = loadPage({
    scripts: appScripts(), body: [app], clock, storage,
    handlers: Object.assign({
      app_ready: () => null,
      vault_status: () => ({ state: "unlocked" }),
      get_bootstrap_state: () => JSON.parse(JSON.stringify({ tasks, lists, changes_seq: 1 })),
    }, handlers),
  });
  await p.window.I18n.ready;
  await clock.advance(100);
  return { p, clock, app, state: p.window.OrvanePage.state, sent: (cmd) => p.calls.filter((c) => c.cmd === cmd) };
}

// An answer the test settles when it chooses.
function deferred() {
  let resolve;
  let reject;
  const promise = new Promise((a, b) => { resolve = a; reject = b; });
  return { promise, resolve, reject };
}

module.exports = { deferred, openedPage, INBOX_ID, loadPage, pageIn, PAGE_SCRIPTS, appScripts, Element, FakeClock, WEB, REPO, CATALOGUES, FLUENT, plainSpaces, plain, unmarked };
