// The interpreter of the markup's `data-on-<event>` attributes, the only way
// markup names a handler (the page's policy forbids inline handlers). It
// reads a tiny expression language and never evaluates code: a handler may
// call the page's own handler functions and read plain data off `this` and
// `event`, nothing else. Runs on the page's one script thread.
import { OrvaneShared } from "./shared.js";

const EVENTS = ["click", "auxclick", "mousedown", "change", "input", "keydown", "focusout", "submit"];

// The page functions a handler may call, as paths from the window: each
// module registers its own handlers under their names, and nothing else
// is callable. A plain name is also put on the window, where the handler's
// path starts.
const registry = new Map();
// A window with a store runs every handler as one change of its state.
let around = (run) => run();
function runHandlersInside(fn) { around = fn; }
function register(handlers) {
  for (const [name, fn] of Object.entries(handlers)) {
    if (typeof fn !== "function") throw new TypeError("A handler must be a function: " + name);
    const handler = function (...args) { return around(() => fn.apply(this, args)); };
    registry.set(name, handler);
    if (!name.includes(".")) window[name] = handler;
  }
}
const ROOTS = Object.freeze({ has: (name) => registry.has(name), names: () => Array.from(registry.keys()) });
const METHODS = new Set(["closest", "hidePopover", "preventDefault", "stopPropagation"]);
const PROPERTIES = new Set(["button", "checked", "dataset", "open", "parentElement", "value"]);
const FRAMEWORK_PREFIX = "__ORVANE";
const REFUSED_GLOBALS = [
  "location", "history", "navigator", "localStorage", "sessionStorage", "indexedDB", "caches", "cookieStore",
  "Function", "eval", "fetch", "XMLHttpRequest", "WebSocket", "Worker", "SharedWorker", "EventSource",
  "setTimeout", "setInterval", "requestAnimationFrame", "requestIdleCallback", "queueMicrotask", "JSON",
  "Reflect", "Object", "Proxy", "open", "postMessage", "Image", "Audio",
];
const REFUSED_TAGS = new Set([
  "[object Window]", "[object global]", "[object HTMLDocument]", "[object Document]", "[object XMLDocument]",
  "[object Location]", "[object History]", "[object Navigator]", "[object Storage]", "[object IDBFactory]",
  "[object CacheStorage]",
]);

function refusedName(name) {
  return name === "__proto__" || name === "prototype" || name === "constructor" || String(name).startsWith(FRAMEWORK_PREFIX);
}

// --- refused values ---------------------------------------------------------

let refusedSet = null;
function refusedValues() {
  if (refusedSet) return refusedSet;
  const set = new Set();
  const add = (v) => { if (v !== null && v !== undefined && (typeof v === "object" || typeof v === "function")) set.add(v); };
  add(window);
  add(window.document);
  for (const name of REFUSED_GLOBALS) {
    try { add(window[name]); } catch (_) { /* a getter that throws reaches nothing */ }
  }
  try { add(Object.getPrototypeOf(async function () {}).constructor); } catch (_) { /* none */ }
  try { add(Object.getPrototypeOf(function* () {}).constructor); } catch (_) { /* none */ }
  try { add(Object.getPrototypeOf(async function* () {}).constructor); } catch (_) { /* none */ }
  // Everything reachable from the framework's objects, within bounds.
  let seen = 0;
  const walk = (v, depth) => {
    if (depth > 5 || seen >= 5000 || v === null || (typeof v !== "object" && typeof v !== "function") || set.has(v)) return;
    set.add(v);
    seen += 1;
    let keys = [];
    try { keys = Object.getOwnPropertyNames(v); } catch (_) { return; }
    for (const k of keys) {
      let child;
      try { child = v[k]; } catch (_) { continue; }
      walk(child, depth + 1);
    }
  };
  for (const name of Object.getOwnPropertyNames(window)) {
    if (name.startsWith(FRAMEWORK_PREFIX)) {
      try { walk(window[name], 1); } catch (_) { /* unreadable */ }
    }
  }
  refusedSet = set;
  return set;
}

function isRefusedValue(v) {
  if (v === null || (typeof v !== "object" && typeof v !== "function")) return false;
  if (refusedValues().has(v)) return true;
  try {
    if (v.window === v) return true;
    if (v.nodeType === 9) return true;
    if (REFUSED_TAGS.has(Object.prototype.toString.call(v))) return true;
  } catch (_) {
    return true;
  }
  return false;
}

// --- tokens -----------------------------------------------------------------

function tokenize(text) {
  const tokens = [];
  let i = 0;
  const s = String(text);
  while (i < s.length) {
    const c = s[i];
    if (/\s/.test(c)) { i += 1; continue; }
    let m;
    const rest = s.slice(i);
    if ((m = /^\d+(\.\d+)?/.exec(rest))) { tokens.push({ t: "num", v: Number(m[0]) }); i += m[0].length; continue; }
    if (c === "'") {
      let out = "";
      let j = i + 1;
      for (; j < s.length && s[j] !== "'"; j++) {
        if (s[j] === "\\" && j + 1 < s.length) {
          j += 1;
          out += s[j] === "n" ? "\n" : s[j] === "t" ? "\t" : s[j];
        } else {
          out += s[j];
        }
      }
      if (j >= s.length) throw new SyntaxError("Unterminated string in handler");
      tokens.push({ t: "str", v: out });
      i = j + 1;
      continue;
    }
    if (c === '"') {
      let j = i + 1;
      for (; j < s.length && s[j] !== '"'; j++) if (s[j] === "\\") j += 1;
      if (j >= s.length) throw new SyntaxError("Unterminated string in handler");
      tokens.push({ t: "str", v: JSON.parse(s.slice(i, j + 1)) });
      i = j + 1;
      continue;
    }
    if ((m = /^[A-Za-z_$][\w$]*/.exec(rest))) { tokens.push({ t: "name", v: m[0] }); i += m[0].length; continue; }
    if (rest.startsWith("===") || rest.startsWith("!==")) { tokens.push({ t: "p", v: rest.slice(0, 3) }); i += 3; continue; }
    if ("()[],;.?:{}+-!".includes(c)) { tokens.push({ t: "p", v: c }); i += 1; continue; }
    throw new SyntaxError("Unexpected text in handler: " + s.slice(i, i + 12));
  }
  return tokens;
}

// --- grammar ------------------------------------------------------------------

function parse(text) {
  const tokens = tokenize(text);
  let k = 0;
  const peek = (v) => tokens[k] && tokens[k].t === "p" && tokens[k].v === v;
  const take = (v) => {
    if (!peek(v)) throw new SyntaxError("Expected " + v + " in handler");
    k += 1;
  };

  function program(closing) {
    const body = [];
    for (;;) {
      while (peek(";")) k += 1;
      if (k >= tokens.length || (closing && peek(closing))) break;
      body.push(statement());
      if (k < tokens.length && !peek(";") && !(closing && peek(closing))) throw new SyntaxError("Unexpected token in handler");
    }
    return { type: "seq", body };
  }
  function statement() {
    if (tokens[k] && tokens[k].t === "name" && tokens[k].v === "if") {
      k += 1;
      take("(");
      const test = expression();
      take(")");
      take("{");
      const then = program("}");
      take("}");
      return { type: "if", test, then };
    }
    const e = expression();
    if (e.type === "call") e.unused = true;
    return e;
  }
  function expression() {
    const test = equality();
    if (peek("?")) {
      k += 1;
      const yes = expression();
      take(":");
      const no = expression();
      return { type: "cond", test, yes, no };
    }
    return test;
  }
  function equality() {
    const left = unary();
    if (peek("===") || peek("!==")) {
      const op = tokens[k].v;
      k += 1;
      return { type: "eq", op, left, right: unary() };
    }
    return left;
  }
  function unary() {
    if (peek("+") || peek("-") || peek("!")) {
      const op = tokens[k].v;
      k += 1;
      return { type: "unary", op, arg: unary() };
    }
    return postfix();
  }
  function postfix() {
    let node = primary();
    for (;;) {
      if (peek(".")) {
        k += 1;
        const name = tokens[k];
        if (!name || name.t !== "name") throw new SyntaxError("Expected a name after . in handler");
        k += 1;
        node = { type: "member", object: node, name: name.v };
      } else if (peek("(")) {
        k += 1;
        const args = [];
        while (!peek(")")) {
          args.push(expression());
          if (!peek(")")) take(",");
        }
        take(")");
        node = { type: "call", callee: node, args };
      } else {
        return node;
      }
    }
  }
  function primary() {
    const tok = tokens[k];
    if (!tok) throw new SyntaxError("Unexpected end of handler");
    k += 1;
    if (tok.t === "num" || tok.t === "str") return { type: "lit", value: tok.v };
    if (tok.t === "name") {
      if (tok.v === "true") return { type: "lit", value: true };
      if (tok.v === "false") return { type: "lit", value: false };
      if (tok.v === "null") return { type: "lit", value: null };
      return { type: "name", name: tok.v };
    }
    if (tok.v === "(") {
      const e = expression();
      take(")");
      return e;
    }
    throw new SyntaxError("Unexpected token in handler: " + tok.v);
  }

  const tree = program(null);
  if (k < tokens.length) throw new SyntaxError("Unexpected text after handler");
  return tree;
}

// --- vetting ------------------------------------------------------------------

// A chain of names from a bare name: ["window","a","b"] → "a.b".
function rootPath(node) {
  const parts = [];
  let n = node;
  while (n.type === "member") { parts.unshift(n.name); n = n.object; }
  if (n.type !== "name" || n.name === "this" || n.name === "event") return null;
  parts.unshift(n.name);
  if (parts[0] === "window") parts.shift();
  return parts;
}

function isDataset(node) {
  return node.type === "member" && node.name === "dataset";
}

function vet(node, called) {
  switch (node.type) {
    case "seq": node.body.forEach((s) => vet(s, false)); return;
    case "if": vet(node.test, false); vet(node.then, false); return;
    case "cond": vet(node.test, false); vet(node.yes, false); vet(node.no, false); return;
    case "eq": vet(node.left, false); vet(node.right, false); return;
    case "unary": vet(node.arg, false); return;
    case "lit": return;
    case "call": {
      const c = node.callee;
      if (c.type !== "name" && c.type !== "member") throw refusal("Only a named function can be called");
      vet(c, true);
      node.args.forEach((a) => vet(a, false));
      return;
    }
    case "name":
    case "member": {
      const path = rootPath(node);
      if (path) {
        const text = path.join(".") || "window";
        if (path.some(refusedName)) throw refusal("Refused name in " + text);
        if (!called || !ROOTS.has(text)) throw refusal("Not an allowed function: " + text);
        return;
      }
      if (node.type === "name") {
        if (called) throw refusal(node.name + " cannot be called");
        return;
      }
      vet(node.object, false);
      if (refusedName(node.name)) throw refusal("Refused name: " + node.name);
      if (isDataset(node.object)) {
        if (called) throw refusal("A dataset key cannot be called");
        return;
      }
      if (called ? !METHODS.has(node.name) : !PROPERTIES.has(node.name)) {
        throw refusal((called ? "Not an allowed method: " : "Not an allowed property: ") + node.name);
      }
      return;
    }
    default: throw refusal("Unknown handler form");
  }
}

function refusal(message) {
  const e = new Error(message);
  e.refused = true;
  return e;
}

// --- running --------------------------------------------------------------------

function guard(v) {
  if (isRefusedValue(v)) throw refusal("Refused value in handler");
  return v;
}

function readMember(object, name) {
  if (refusedName(name)) throw refusal("Refused name: " + name);
  if (object === null || object === undefined) return undefined;
  return guard(object[name]);
}

function evaluate(node, scope) {
  switch (node.type) {
    case "seq": {
      let last;
      for (const s of node.body) last = evaluate(s, scope);
      return last;
    }
    case "if": if (evaluate(node.test, scope)) return evaluate(node.then, scope); return undefined;
    case "cond": return evaluate(node.test, scope) ? evaluate(node.yes, scope) : evaluate(node.no, scope);
    case "eq": {
      const same = evaluate(node.left, scope) === evaluate(node.right, scope);
      return node.op === "===" ? same : !same;
    }
    case "unary": {
      const v = evaluate(node.arg, scope);
      return node.op === "!" ? !v : node.op === "-" ? -v : +v;
    }
    case "lit": return node.value;
    case "name":
      if (node.name === "this") return scope.self;
      if (node.name === "event") return scope.event;
      return undefined;
    case "member": return readMember(evaluate(node.object, scope), node.name);
    case "call": {
      let fn;
      let self;
      const path = rootPath(node.callee);
      if (path) {
        let at = window;
        for (const step of path) {
          self = at;
          at = at !== null && at !== undefined && Object.prototype.hasOwnProperty.call(at, step) ? at[step] : undefined;
          if (at !== undefined && step !== path[path.length - 1]) guard(at);
        }
        fn = at;
      } else {
        self = evaluate(node.callee.object, scope);
        fn = readMember(self, node.callee.name);
      }
      const args = node.args.map((a) => evaluate(a, scope));
      if (typeof fn !== "function") throw new TypeError("Not a function in handler");
      const result = fn.apply(self, args);
      return node.unused ? undefined : guard(result);
    }
    default: throw refusal("Unknown handler form");
  }
}

const compiled = new Map();

function compile(text) {
  if (compiled.has(text)) return compiled.get(text);
  let entry;
  try {
    const tree = parse(text);
    vet(tree, false);
    entry = { tree, reason: null };
  } catch (e) {
    entry = { tree: null, reason: e.message, refused: true };
  }
  compiled.set(text, entry);
  return entry;
}

function check(text) {
  return compile(String(text)).reason;
}

function runHandler(text, self, event) {
  const entry = compile(String(text));
  if (!entry.tree) {
    const e = refusal(entry.reason);
    throw e;
  }
  return evaluate(entry.tree, { self, event });
}

// --- dispatching ------------------------------------------------------------------

function imeBusy(event) {
  const shared = OrvaneShared;
  return Boolean((shared && shared.imeBusy) || (shared && shared.isImeEnter && shared.isImeEnter(event)));
}

function dispatch(event) {
  if (event.type === "submit" && imeBusy(event)) {
    event.preventDefault();
    return;
  }
  const attr = "data-on-" + event.type;
  let stopped = false;
  const stop = event.stopPropagation;
  event.stopPropagation = function () {
    stopped = true;
    if (typeof event.stopImmediatePropagation === "function") event.stopImmediatePropagation();
    return stop.call(event);
  };
  let el = event.target;
  if (el && el.nodeType !== 1) el = el.parentElement || el.parentNode;
  while (el && el.nodeType === 1) {
    const handler = el.getAttribute(attr);
    if (handler !== null) {
      try {
        runHandler(handler, el, event);
      } catch (e) {
        const how = e && e.refused ? "Handler refused: " : "Handler failed: ";
        if (window.console) window.console.error(how + attr + " " + handler + " " + (e && e.message));
      }
      if (stopped) return;
    }
    el = el.parentElement;
  }
}

function install(doc) {
  for (const type of EVENTS) doc.addEventListener(type, dispatch, type === "focusout");
}

export const OrvaneActions = Object.freeze({ parse, runHandler, check, dispatch, install, register, runHandlersInside, roots: ROOTS });
if (window.document && typeof window.document.addEventListener === "function" && window.document.body) {
  install(window.document);
}

window.OrvaneActions = OrvaneActions;
