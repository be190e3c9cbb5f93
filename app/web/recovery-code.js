// The Recovery Kit code's reader for the page: the same rules, errors and
// order of errors as the program's own reader, the kit's grouping while the
// user types and the words for the screen. Gives no powers: only the back
// end says whether a code opens anything. Any page script may call it.
import { OrvaneShared } from "./shared.js";

const ALPHABET = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
const CODE_CHARS = 28;
const GROUP_LEN = 4;
const lastText = new WeakMap();

function isWhiteSpace(cp) {
  return (cp >= 0x09 && cp <= 0x0d) || cp === 0x20 || cp === 0x85 || cp === 0xa0 || cp === 0x1680 ||
    (cp >= 0x2000 && cp <= 0x200a) || cp === 0x2028 || cp === 0x2029 || cp === 0x202f || cp === 0x205f || cp === 0x3000;
}
function isAsciiPunctuation(cp) {
  return (cp >= 0x21 && cp <= 0x2f) || (cp >= 0x3a && cp <= 0x40) || (cp >= 0x5b && cp <= 0x60) || (cp >= 0x7b && cp <= 0x7e);
}
function isSeparator(ch) {
  const cp = ch.codePointAt(0);
  return isWhiteSpace(cp) || isAsciiPunctuation(cp);
}

// The alphabet form of one typed character, or null when a code never uses it.
function codeChar(ch) {
  if (ch.length !== 1 || ch.charCodeAt(0) > 0x7f) return null;
  let up = ch.toUpperCase();
  if (up === "I" || up === "L") up = "1";
  else if (up === "O") up = "0";
  return ALPHABET.includes(up) ? up : null;
}

// Multiplication in GF(32) over x^5 + x^2 + 1.
function gfMul(a, b) {
  let r = 0;
  for (let i = 4; i >= 0; i--) {
    r <<= 1;
    if (r & 32) r = (r & 31) ^ 5;
    if (b & (1 << i)) r ^= a;
  }
  return r;
}

function check(input) {
  const text = input === null || input === undefined ? "" : String(input);
  const symbols = [];
  let count = 0;
  let bad = null;
  let index = 0;
  for (const ch of text) {
    if (!isSeparator(ch)) {
      const c = codeChar(ch);
      if (c === null) {
        if (!bad) bad = { ch, index };
      } else {
        if (count < CODE_CHARS) symbols.push(ALPHABET.indexOf(c));
        count++;
      }
    }
    index++;
  }
  if (bad) return { ok: false, error: "bad_char", ch: bad.ch, index: bad.index, count };
  if (count !== CODE_CHARS) return { ok: false, error: "wrong_length", found: count, count };
  let s1 = 0;
  let s2 = 0;
  for (const c of symbols) {
    s1 = gfMul(s1, 2) ^ c;
    s2 = gfMul(s2, 4) ^ c;
  }
  if (s1 !== 0 || s2 !== 0 || (symbols[25] & 3) !== 0) return { ok: false, error: "checksum", count };
  let code = "";
  symbols.forEach((c, i) => { code += (i && i % GROUP_LEN === 0 ? "-" : "") + ALPHABET[c]; });
  symbols.fill(0);
  return { ok: true, code, count };
}

function unitOf(ch) {
  const c = codeChar(ch);
  if (c !== null) return c;
  return ch.length === 1 && ch.charCodeAt(0) <= 0x7f ? ch.toUpperCase() : ch;
}

function format(value, caret) {
  const text = value === null || value === undefined ? "" : String(value);
  const at = typeof caret === "number" && caret >= 0 ? caret : text.length;
  let out = "";
  let units = 0;
  let before = 0;
  let newCaret = 0;
  let offset = 0;
  for (const ch of text) {
    const end = offset + ch.length;
    offset = end;
    if (isSeparator(ch)) continue;
    if (units && units % GROUP_LEN === 0) out += "-";
    out += unitOf(ch);
    units++;
    if (end <= at) { before = units; newCaret = out.length; }
  }
  return { value: out, caret: before ? newCaret : 0, units };
}

function unitCount(text) {
  let n = 0;
  for (const ch of text) if (!isSeparator(ch)) n++;
  return n;
}

// Removes the code character nearest to `from` on one side, skipping
// separators: a Backspace or Delete that only took a hyphen the regrouping
// would put back takes the character beyond it as well.
function dropBeyond(text, from, backwards) {
  if (backwards) {
    let i = from;
    while (i > 0) {
      const hi = text.charCodeAt(i - 1);
      const len = i >= 2 && hi >= 0xdc00 && hi <= 0xdfff ? 2 : 1;
      const ch = text.slice(i - len, i);
      if (!isSeparator(ch)) return { text: text.slice(0, i - len) + text.slice(i), caret: i - len };
      i -= len;
    }
    return null;
  }
  let i = from;
  while (i < text.length) {
    const ch = String.fromCodePoint(text.codePointAt(i));
    if (!isSeparator(ch)) return { text: text.slice(0, i) + text.slice(i + ch.length), caret: from };
    i += ch.length;
  }
  return null;
}

function handleInput(event) {
  const field = event && event.target;
  if (!field) return check("");
  let text = String(field.value || "");
  let caret = typeof field.selectionStart === "number" ? field.selectionStart : text.length;
  const type = event.inputType;
  const before = lastText.get(field);
  if ((type === "deleteContentBackward" || type === "deleteContentForward") && typeof before === "string" &&
      unitCount(text) === unitCount(before) && text.length < before.length) {
    const dropped = dropBeyond(text, caret, type === "deleteContentBackward");
    if (dropped) { text = dropped.text; caret = dropped.caret; }
  }
  const shaped = format(text, caret);
  if (shaped.value !== field.value) {
    field.value = shaped.value;
    const doc = field.ownerDocument || (typeof document !== "undefined" ? document : null);
    if (doc && doc.activeElement === field && typeof field.setSelectionRange === "function") {
      field.setSelectionRange(shaped.caret, shaped.caret);
    }
  }
  lastText.set(field, String(field.value));
  return check(field.value);
}

// The lock screens draw before the string layer may be there.
function translate(id, args) {
  const i18n = window.I18n;
  if (i18n && typeof i18n.t === "function") return i18n.t(id, args);
  if (typeof window.t === "function") return window.t(id, args);
  return id;
}

function describe(value, result) {
  const r = result || check(value);
  if (r.ok) return { state: "ready", invalid: false, message: translate("recovery-code-ready"), detail: "" };
  if (r.error === "bad_char") {
    let units = 0;
    let index = 0;
    for (const ch of String(value === null || value === undefined ? "" : value)) {
      if (index === r.index) break;
      if (!isSeparator(ch)) units++;
      index++;
    }
    const blank = /^[\s\p{Cc}\p{Cf}\p{Z}]$/u.test(r.ch);
    let detail = translate("recovery-code-bad-char-detail", {
      char: blank ? "" : r.ch, blank: blank ? "yes" : "no",
      place: (units % GROUP_LEN) + 1, group: Math.min(7, Math.floor(units / GROUP_LEN) + 1),
    });
    if (r.ch === "U" || r.ch === "u") detail += " " + translate("recovery-code-maybe-v");
    return { state: "bad_char", invalid: true, message: translate("recovery-code-bad-char"), detail };
  }
  if (r.error === "checksum") {
    return { state: "checksum", invalid: true, message: translate("recovery-code-checksum"), detail: translate("recovery-code-checksum-detail") };
  }
  if (r.count > CODE_CHARS) {
    return {
      state: "too_long", invalid: true, message: translate("recovery-code-too-long", { count: r.count, max: CODE_CHARS }),
      detail: translate("recovery-code-too-long-detail"),
    };
  }
  if (!r.count) return { state: "empty", invalid: false, message: "", detail: "" };
  return { state: "progress", invalid: false, message: translate("recovery-code-keep-going"), detail: "" };
}

function highlight(value, index) {
  const shared = OrvaneShared;
  const esc = shared && typeof shared.escapeHtml === "function" ? shared.escapeHtml
    : (s) => String(s).replace(/[&<>"']/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#39;" })[c]);
  let out = "";
  let i = 0;
  for (const ch of String(value === null || value === undefined ? "" : value)) {
    if (i === index) {
      const blank = /^[\s\p{Cc}\p{Cf}\p{Z}]$/u.test(ch);
      out += "<mark>" + (blank ? "·" : esc(ch)) + "</mark>";
    } else {
      out += esc(ch);
    }
    i++;
  }
  return out;
}

export const OrvaneRecoveryCode = Object.freeze({ check, format, handleInput, describe, highlight, CODE_CHARS, GROUP_LEN });

window.OrvaneRecoveryCode = OrvaneRecoveryCode;
