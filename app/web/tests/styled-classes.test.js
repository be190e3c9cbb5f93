// Every class name a window's markup and modules can write is styled by a
// sheet that window loads: a name no rule matches draws as bare text (a
// badge running into a title, a form squeezed to one side). Names read
// only by scripts are listed as hooks.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");

const WEB = path.resolve(__dirname, "..");

// Classes that carry no look of their own: scripts find elements by them,
// or they switch a rule written on another element.
const HOOKS = new Set([
]);

// The end of a quoted text starting at `from` (the index after its quote),
// stepping over `${...}` in a template.
function closeQuote(src, from, quote) {
  for (let i = from; i < src.length; i++) {
    const c = src[i];
    if (c === "\\") { i++; continue; }
    if (c === quote) return i;
    if (quote === "`" && c === "$" && src[i + 1] === "{") i = closeBrace(src, i + 2);
  }
  return src.length;
}

function closeBrace(src, from) {
  let depth = 1;
  for (let i = from; i < src.length; i++) {
    const c = src[i];
    if (c === "'" || c === '"' || c === "`") i = closeQuote(src, i + 1, c);
    else if (c === "{") depth++;
    else if (c === "}" && --depth === 0) return i;
  }
  return src.length;
}

// The file being read, whose constants an interpolation may name.
let source = "";
const KEYWORDS = new Set(["true", "false", "null", "undefined", "typeof", "new", "this"]);

// A constant's value where it is written out as text, an object or a list
// of texts; a function or a call is not followed.
function constant(name, seen) {
  if (seen.has(name) || KEYWORDS.has(name)) return [];
  seen.add(name);
  const m = source.match(new RegExp(`\\b(?:const|let|var)\\s+${name.replace(/\$/g, "\\$")}\\s*=\\s*(?=["'\`{[])`));
  if (!m) return passed(name, seen);
  const start = m.index + m[0].length;
  const c = source[start];
  const end = c === "{" || c === "[" ? closeBracket(source, start + 1, c) : closeQuote(source, start + 1, c);
  return quoted(source.slice(start, end + 1), seen);
}

// What the calls in the file pass for a function's parameter of that
// name, when the name says it holds classes.
function passed(name, seen) {
  const out = [];
  if (!/class|cls/i.test(name)) return out;
  const functions = /\bfunction\s+([\w$]+)\s*\(([^)]*)\)|\b([\w$]+)\s*=\s*\(([^)]*)\)\s*=>/g;
  for (const f of source.matchAll(functions)) {
    const fn = f[1] || f[3];
    const at = (f[2] ?? f[4]).split(",").map((p) => p.trim().replace(/\s*=.*$/, "")).indexOf(name);
    if (at < 0) continue;
    for (const call of source.matchAll(new RegExp(`(?<![\\w$.]|function\\s)${fn}\\(`, "g"))) {
      const open = call.index + call[0].length;
      const args = source.slice(open, closeParen(source, open));
      out.push(...quoted(nthArgument(args, at), seen));
    }
  }
  return out;
}

function nthArgument(args, n) {
  let rest = args;
  for (let i = 0; i < n; i++) {
    const comma = topComma(rest);
    if (comma >= rest.length) return "";
    rest = rest.slice(comma + 1);
  }
  return rest.slice(0, topComma(rest));
}

function closeBracket(src, from, open) {
  const shut = open === "{" ? "}" : "]";
  let depth = 1;
  for (let i = from; i < src.length; i++) {
    const c = src[i];
    if (c === "'" || c === '"' || c === "`") i = closeQuote(src, i + 1, c);
    else if (c === open) depth++;
    else if (c === shut && --depth === 0) return i;
  }
  return src.length;
}

// The texts quoted in a piece of code, and those of the constants it
// names: what its expressions can give.
function quoted(code, seen = new Set()) {
  const out = [];
  for (const m of code.replace(/(["'`])(?:\\.|(?!\1)[^\\])*\1/g, " ").matchAll(/(?<![\w$.])[A-Za-z_$][\w$]*/g)) {
    out.push(...constant(m[0], seen));
  }
  for (let i = 0; i < code.length; i++) {
    const c = code[i];
    if (c !== "'" && c !== '"' && c !== "`") continue;
    const end = closeQuote(code, i + 1, c);
    // A text compared with is a condition, not a class.
    const compared = /[=!]==?\s*$/.test(code.slice(0, i)) || /^\s*[=!]==?/.test(code.slice(end + 1));
    if (!compared) out.push(...valueParts(code.slice(i + 1, end), c === "`", seen));
    i = end;
  }
  return out;
}

// A class value's whole names: a name ending in a hyphen before an
// interpolation, or one joined to an interpolation's end, is made at run
// time and is left out.
function valueParts(value, template, seen = new Set()) {
  const names = [];
  let text = "";
  const flush = (joinedAfter) => {
    const words = text.split(/\s+/);
    const joined = joinedAfter && /[-_]$/.test(text);
    if (joined) words.pop();
    names.push(...words);
    text = "";
    return joined;
  };
  for (let i = 0; i < value.length; i++) {
    if (template && value[i] === "$" && value[i + 1] === "{") {
      const joinedBefore = flush(true);
      const end = closeBrace(value, i + 2);
      const inner = value.slice(i + 2, end);
      i = end;
      const joinedAfter = value[i + 1] && !/\s/.test(value[i + 1]);
      // The name after the interpolation is joined to it too.
      if (joinedAfter) i += value.slice(i + 1).match(/^\S*/)[0].length;
      // Texts that end or begin a name made here are no names of their own.
      if (!joinedBefore && !joinedAfter) names.push(...quoted(inner, seen));
      continue;
    }
    text += value[i];
  }
  flush(false);
  return names;
}

const NAME = /^[A-Za-z_][\w-]*(?:\\?[.:][\w-]+)*(?<!-)$/;

// Class names written by a script or a piece of markup.
function writtenClasses(src, template) {
  source = template ? src : "";
  const found = new Set();
  const add = (list) => { for (const n of list) if (NAME.test(n)) found.add(n); };
  // class="..." inside markup, in a script's text or in an HTML file.
  for (const m of src.matchAll(/\bclass=(\\?["'])/g)) {
    const quote = m[1].slice(-1);
    const start = m.index + m[0].length;
    let end = start;
    while (end < src.length && src[end] !== quote) {
      if (template && src[end] === "$" && src[end + 1] === "{") end = closeBrace(src, end + 2);
      end++;
    }
    add(valueParts(src.slice(start, end), template));
  }
  if (!template) return found;
  for (const m of src.matchAll(/\bclassList\.(?:add|toggle|replace)\(/g)) {
    const end = closeParen(src, m.index + m[0].length);
    const args = src.slice(m.index + m[0].length, end);
    // toggle's second argument is a condition: only its first is a name.
    const first = m[0].includes("toggle") ? args.slice(0, topComma(args)) : args;
    add(quoted(first));
  }
  for (const m of src.matchAll(/\bclassName\s*[+]?=\s*/g)) {
    const end = src.indexOf(";", m.index);
    add(quoted(src.slice(m.index + m[0].length, end)));
  }
  return found;
}

function closeParen(src, from) {
  let depth = 1;
  for (let i = from; i < src.length; i++) {
    const c = src[i];
    if (c === "'" || c === '"' || c === "`") i = closeQuote(src, i + 1, c);
    else if (c === "(") depth++;
    else if (c === ")" && --depth === 0) return i;
  }
  return src.length;
}

function topComma(args) {
  let depth = 0;
  for (let i = 0; i < args.length; i++) {
    const c = args[i];
    if (c === "'" || c === '"' || c === "`") i = closeQuote(args, i + 1, c);
    else if ("([{".includes(c)) depth++;
    else if (")]}".includes(c)) depth--;
    else if (c === "," && depth === 0) return i;
  }
  return args.length;
}

// Class names a sheet's selectors name.
function styledClasses(css) {
  const found = new Set();
  const bare = css.replace(/\/\*[\s\S]*?\*\//g, "").replace(/\{[^{}]*\}/g, "{}");
  for (const m of bare.matchAll(/\.(-?[A-Za-z_](?:[\w-]|\\.)*)/g)) found.add(m[1].replace(/\\(.)/g, "$1"));
  return found;
}

// A window: its markup, the modules it loads (followed through their
// imports) and its sheets.
function windowOf(html) {
  const markup = fs.readFileSync(path.join(WEB, html), "utf8");
  const sheets = [...markup.matchAll(/<link rel="stylesheet" href="\.\/([^"]+)"/g)].map((m) => m[1]);
  const modules = new Set();
  const visit = (file) => {
    if (modules.has(file) || !fs.existsSync(path.join(WEB, file))) return;
    modules.add(file);
    const src = fs.readFileSync(path.join(WEB, file), "utf8");
    for (const m of src.matchAll(/\bimport\s*(?:[^"'`()]*?from\s*)?\(?\s*["']\.\/([^"']+)["']/g)) visit(m[1]);
  };
  for (const m of markup.matchAll(/<script[^>]*src="\.\/([^"]+)"/g)) visit(m[1]);
  return { markup, sheets, modules: [...modules] };
}

function unstyled(html) {
  const w = windowOf(html);
  const styled = new Set();
  for (const sheet of w.sheets) for (const n of styledClasses(fs.readFileSync(path.join(WEB, sheet), "utf8"))) styled.add(n);
  const missing = new Map();
  const note = (names, where) => {
    for (const n of names) if (!styled.has(n) && !HOOKS.has(n)) missing.set(n, missing.get(n) || where);
  };
  note(writtenClasses(w.markup, false), html);
  for (const m of w.modules) note(writtenClasses(fs.readFileSync(path.join(WEB, m), "utf8"), true), m);
  return { missing, modules: w.modules, sheets: w.sheets };
}

const WINDOWS = ["index.html", "welcome.html", "quick-add.html", "link-request.html"];

test("the reader finds the class names a module writes", () => {
  const src = 'x = `<div class="row${on ? " is-on" : ""} tone-${tone || "plain"} big">`; el.classList.toggle("open", a === "b");' +
    ' e.className = "pane " + (wide ? "wide" : "narrow"); y = `<b class="${esc(cls)}">`;';
  assert.deepEqual([...writtenClasses(src, true)].sort(), ["big", "is-on", "narrow", "open", "pane", "row", "wide"]);
  assert.deepEqual([...styledClasses(".a, .b:hover > .c { x: 1 } @media (min-width: 1px) { .sm\\:d { y: 2 } }")].sort(),
    ["a", "b", "c", "sm:d"]);
});

for (const html of WINDOWS) {
  test(`every class the ${html} window writes is styled by one of its sheets`, () => {
    const { missing } = unstyled(html);
    const list = [...missing].map(([n, where]) => `${n} (${where})`);
    assert.deepEqual(list, [], `${list.length} unstyled:\n${list.join("\n")}`);
  });
}
