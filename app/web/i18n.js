// The string layer of every window: `I18n` and `t`. The back end decides the
// language; this applies what it sends, loads that language's catalogues
// (English behind it), formats messages by id and turns command failures into
// texts. Runs on the page's one script thread.
import "./vendor/fluent-bundle.js";

const STORAGE_KEY = "orvane.locale";
const RESOURCES = ["app", "settings", "account", "native", "errors"];
const SHIPPED = ["en", "es", "fr", "de", "pt-BR"];
const FSI = "\u2068";
const PDI = "\u2069";
const BARE_CODE = /^[A-Z][A-Z0-9_]*$/;
const DECODING_ERROR = /^invalid args\b/;
const CODED_PREFIX = '{"code":';

const DEFAULT_RESOLUTION = Object.freeze({
  ui_locale: "en",
  format_locale: "en-US",
  first_day: 7,
  hour_cycle: "h12",
  dir: "ltr",
  system_ui_locale: "en",
  system_format_locale: "en-US",
  languages: Object.freeze([Object.freeze({ tag: "en", native_name: "English", status: "reviewed" })]),
});

let resolution = DEFAULT_RESOLUTION;
let chain = [];
let devMode = false;
let generation = 0;
const missingReported = new Set();
const listeners = [];
let defaultArgs = null;
const loads = new Map();

function log(...parts) {
  if (devMode && window.console) window.console.warn(...parts);
}

// --- pseudo-locales -----------------------------------------------------

const LATIN = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
const ACCENTED = Array.from("åƀçðéƒĝĥîĵķļɱñöþǫŕšţûṽŵẋýžÅƁÇÐÉƑĜĤÎĴĶĻṀÑÖÞǪŔŠŢÛṼŴẊÝŽ");
const VOWELS = "aeiouAEIOU";

function accent(text) {
  const s = String(text);
  if (/^\s*$/u.test(s)) return s;
  const trailing = s.match(/\s*$/u)[0];
  const body = s.slice(0, s.length - trailing.length);
  let out = "";
  for (const ch of body) {
    const at = LATIN.indexOf(ch);
    if (at < 0) { out += ch; continue; }
    out += VOWELS.includes(ch) ? ACCENTED[at] + ACCENTED[at] : ACCENTED[at];
  }
  const target = Math.ceil((14 * Array.from(s).length) / 10);
  const have = Array.from(out).length + Array.from(trailing).length;
  if (have < target) out += "~".repeat(target - have);
  return out + trailing;
}

function rtl(text) {
  const s = String(text);
  if (/^\s*$/u.test(s)) return s;
  return "\u202E" + s + "\u202C";
}

function pseudoKind(tag) {
  const lower = String(tag).toLowerCase();
  if (lower === "en-xa") return "accent";
  if (lower === "en-xb") return "rtl";
  return "none";
}

// --- catalogues -----------------------------------------------------------

// The folder a tag's files live in: pseudo-locales read English, and the
// shipped tags are matched without regard to case.
function fileTag(tag) {
  if (pseudoKind(tag) !== "none") return "en";
  const lower = String(tag).toLowerCase();
  return SHIPPED.find((s) => s.toLowerCase() === lower) || String(tag);
}

function fetchText(path) {
  if (typeof window.fetch !== "function") return Promise.resolve(null);
  return window.fetch(path).then(
    (r) => (r && r.ok ? r.text() : null),
    () => null,
  ).catch(() => null);
}

function loadResources(tag) {
  const folder = fileTag(tag);
  const key = folder.toLowerCase();
  if (loads.has(key)) return loads.get(key);
  const promise = Promise.all(RESOURCES.map((r) => fetchText("i18n/" + folder + "/" + r + ".ftl"))).then((texts) => {
    const lib = window.FluentBundle;
    if (!lib || typeof lib.FluentResource !== "function") return [];
    const parsed = [];
    texts.forEach((text, i) => {
      if (typeof text !== "string" || !text.trim()) return;
      parsed.push({ name: RESOURCES[i], resource: new lib.FluentResource(text) });
    });
    return parsed;
  }, () => []);
  loads.set(key, promise);
  return promise;
}

function buildEntry(tag, resources) {
  const lib = window.FluentBundle;
  if (!lib || !resources.length) return null;
  const kind = pseudoKind(tag);
  const transform = kind === "accent" ? accent : kind === "rtl" ? rtl : (s) => s;
  const make = (useIsolating) => {
    const bundle = new lib.FluentBundle(tag, { useIsolating, transform });
    for (const { name, resource } of resources) {
      const errors = bundle.addResource(resource, { allowOverrides: true });
      if (errors.length) log("[i18n] " + tag + ":" + errors.map(String).join("; "), name);
    }
    return bundle;
  };
  return { tag, pseudo: kind, isolating: make(true), plain: make(false) };
}

function loadEntry(tag) {
  return loadResources(tag).then((resources) => buildEntry(tag, resources), () => null);
}

// --- formatting ------------------------------------------------------------

function withDefaults(args) {
  let base = {};
  if (typeof defaultArgs === "function") {
    try {
      const extra = defaultArgs();
      if (extra && typeof extra === "object") base = extra;
    } catch (_) {
      base = {};
    }
  }
  return Object.assign({}, base, args && typeof args === "object" ? args : {});
}

// A pair round a count or a time goes; one round a name's own direction
// marks stays, or an override in "\u202E42" would turn the words after it.
function stripEmptyIsolation(text) {
  return text.replace(/\u2068([^\u2068\u2069]*)\u2069/gu, (whole, inner) => (/[\p{L}\u061C\u200E\u200F\u202A-\u202E\u2066\u2067]/u.test(inner) ? whole : inner));
}

// A sentence's full stop after an argument that already ends in an
// abbreviation's ("etwa 45 Min.") is one too many.
function oneFullStop(text) {
  return text.replace(/(\p{L}\.)([\u2068\u2069]*)\.(?=\s|$)/gu, "$1$2");
}

// A name's own isolation marks balanced: a stray closing mark would end the
// isolation round it early and leave its overrides to turn the words after
// it round, and an opening one left open would take them in.
function balanced(text) {
  if (!/[\u2066-\u2069]/.test(text)) return text;
  let open = 0;
  let out = "";
  for (const ch of text) {
    if (ch === PDI) {
      if (open) { open -= 1; out += ch; }
    } else {
      if (ch === "\u2066" || ch === "\u2067" || ch === FSI) open += 1;
      out += ch;
    }
  }
  return out + PDI.repeat(open);
}

function format(key, args, isolating) {
  const id = String(key);
  const all = withDefaults(args);
  if (isolating) for (const [k, v] of Object.entries(all)) if (typeof v === "string") all[k] = balanced(v);
  for (const entry of chain) {
    const bundle = isolating ? entry.isolating : entry.plain;
    const message = bundle.getMessage(id);
    if (!message || !message.value) continue;
    const errors = [];
    let text = bundle.formatPattern(message.value, all, errors);
    if (isolating) text = stripEmptyIsolation(text);
    text = oneFullStop(text);
    if (errors.length) log("[i18n] " + id + ":" + errors.map(String).join("; "));
    if (entry.pseudo === "accent") text = "[" + text + "]";
    return text;
  }
  if (devMode && !missingReported.has(id)) {
    missingReported.add(id);
    log("[i18n] missing key: " + id);
  }
  return id;
}

function t(key, args) { return format(key, args, true); }
function tPlain(key, args) { return format(key, args, false); }

function has(key) {
  const id = String(key);
  return chain.some((entry) => entry.plain.hasMessage(id));
}

// --- the document ------------------------------------------------------------

function root() { return window.document && window.document.documentElement; }

function byId(id) {
  return window.document && typeof window.document.getElementById === "function"
    ? window.document.getElementById(id)
    : null;
}

function setLangAndDir(lang, dir) {
  const el = root();
  if (!el) return;
  el.setAttribute("lang", lang);
  el.setAttribute("dir", dir === "rtl" ? "rtl" : "ltr");
}

function updateDocument() {
  setLangAndDir(resolution.ui_locale, resolution.dir);
  if (!chain.length) return;
  if (byId("app")) {
    const title = tPlain("app-window-title");
    if (title !== "app-window-title") window.document.title = title;
  }
  const splash = byId("splash");
  if (splash) splash.setAttribute("aria-label", tPlain("app-splash-loading"));
}

const STATIC_ATTRIBUTES = [
  ["data-i18n", null],
  ["data-i18n-placeholder", "placeholder"],
  ["data-i18n-aria-label", "aria-label"],
  ["data-i18n-title", "title"],
];

function applyStatic(start) {
  if (!chain.length) return;
  const top = start || (window.document && window.document.documentElement);
  if (!top) return;
  const selector = STATIC_ATTRIBUTES.map(([a]) => "[" + a + "]").join(",");
  const elements = [];
  if (typeof top.matches === "function" && top.matches(selector)) elements.push(top);
  if (typeof top.querySelectorAll === "function") elements.push(...top.querySelectorAll(selector));
  for (const el of elements) {
    for (const [attribute, target] of STATIC_ATTRIBUTES) {
      const id = el.getAttribute(attribute);
      if (!id) continue;
      if (target === null) el.textContent = tPlain(id);
      else el.setAttribute(target, tPlain(id));
    }
  }
}

// --- the resolution ----------------------------------------------------------

function readStored() {
  try {
    const raw = window.localStorage.getItem(STORAGE_KEY);
    if (raw === null) return null;
    const value = JSON.parse(raw);
    return value && typeof value === "object" && typeof value.ui_locale === "string" ? value : null;
  } catch (_) {
    return null;
  }
}

function store() {
  const value = {
    ui_locale: resolution.ui_locale,
    format_locale: resolution.format_locale,
    first_day: resolution.first_day,
    hour_cycle: resolution.hour_cycle,
    dir: resolution.dir,
    splash: chain.length ? tPlain("app-splash-loading") : null,
  };
  try { window.localStorage.setItem(STORAGE_KEY, JSON.stringify(value)); } catch (_) { /* blocked storage */ }
}

function setLocale(next, options) {
  const save = !(options && options.save === false);
  const given = next && typeof next === "object" ? next : {};
  const wanted = Object.assign({}, DEFAULT_RESOLUTION, resolution, given);
  if (!Array.isArray(wanted.languages)) wanted.languages = DEFAULT_RESOLUTION.languages;
  const mine = ++generation;
  devMode = wanted.languages.some((l) => l && l.status === "pseudo");
  const tags = [wanted.ui_locale];
  if (String(wanted.ui_locale).toLowerCase() !== "en") tags.push("en");
  return Promise.all(tags.map(loadEntry)).then((entries) => {
    if (mine !== generation) return resolution;
    const before = resolution;
    const changed = !chain.length ||
      ["ui_locale", "dir", "format_locale", "hour_cycle", "first_day"].some((k) => before[k] !== wanted[k]);
    resolution = Object.freeze(wanted);
    chain = entries.filter(Boolean);
    updateDocument();
    applyStatic();
    if (save) store();
    if (changed) {
      for (const listener of listeners.slice()) {
        try { listener(resolution); } catch (e) {
          if (window.console) window.console.error("[i18n] listener:", e);
        }
      }
    }
    return resolution;
  });
}

// --- command errors ------------------------------------------------------------

function parseError(err) {
  if (err && typeof err === "object" && err.isPageError === true) {
    return { code: err.code, args: err.args && typeof err.args === "object" ? err.args : {} };
  }
  if (typeof err !== "string") return null;
  if (err.length <= 64 && BARE_CODE.test(err)) return { code: err, args: {} };
  if (!err.startsWith(CODED_PREFIX)) return null;
  try {
    const value = JSON.parse(err);
    if (!value || typeof value.code !== "string") return null;
    const args = value.args && typeof value.args === "object" && !Array.isArray(value.args) ? value.args : {};
    return { code: value.code, args };
  } catch (_) {
    return null;
  }
}

function messageIdOf(code) {
  return "error-" + String(code).toLowerCase().replace(/_/g, "-");
}

function isErrorLike(v) {
  return v && typeof v === "object" && typeof v.code === "string";
}

function renderArgs(args) {
  const out = {};
  for (const [k, v] of Object.entries(args || {})) {
    out[k] = isErrorLike(v) ? renderCode(v.code, v.args) : v;
  }
  return out;
}

function renderCode(code, args) {
  const id = messageIdOf(code);
  if (has(id)) return t(id, renderArgs(args && typeof args === "object" ? args : {}));
  return t("error-unknown", { code });
}

function errorText(err, fallback) {
  const parsed = parseError(err);
  if (parsed) return renderCode(parsed.code, parsed.args);
  // The program's argument decoder speaks to developers, not to users.
  if (typeof err === "string" && DECODING_ERROR.test(err)) return t("error-unknown", { code: "INVALID_ARGS" });
  if (typeof err === "string" && err) return err;
  if (err && typeof err === "object" && typeof err.message === "string" && err.message) return err.message;
  if (fallback !== undefined && fallback !== null) return fallback;
  return t("error-unknown", { code: "UNKNOWN" });
}

class PageError extends Error {
  constructor(code, args) {
    super();
    Object.defineProperty(this, "message", { get: () => renderCode(this.code, this.args), configurable: true });
    this.isPageError = true;
    this.code = code;
    this.args = args;
    this.name = code;
  }

  toString() { return this.message; }
}

function codedError(err) {
  if (typeof err !== "string" || !err.startsWith(CODED_PREFIX)) return err;
  const parsed = parseError(err);
  return parsed ? new PageError(parsed.code, parsed.args) : err;
}

function wrapInvoke(invoke) {
  if (typeof invoke !== "function") return invoke;
  return function (...callArgs) {
    return Promise.resolve()
      .then(() => invoke.apply(this, callArgs))
      .catch((e) => { throw codedError(e); });
  };
}

// --- names of languages ------------------------------------------------------------

function nativeName(tag) {
  const entry = (resolution.languages || []).find((l) => l && l.tag === tag);
  if (entry && entry.native_name) return entry.native_name;
  try {
    const name = new Intl.DisplayNames([tag], { type: "language" }).of(tag);
    if (name && name !== tag) return name.charAt(0).toLocaleUpperCase(tag) + name.slice(1);
  } catch (_) { /* unknown to the platform */ }
  return String(tag);
}

// --- start-up ------------------------------------------------------------

const stored = readStored();
if (stored) {
  setLangAndDir(stored.ui_locale, stored.dir);
  const splash = byId("splash");
  if (splash && typeof stored.splash === "string" && stored.splash) splash.setAttribute("aria-label", stored.splash);
}
const first = stored
  ? {
    ui_locale: stored.ui_locale,
    format_locale: stored.format_locale || "en-US",
    first_day: stored.first_day === undefined ? 7 : stored.first_day,
    hour_cycle: stored.hour_cycle || "h12",
    dir: stored.dir,
  }
  : {};
const ready = setLocale(first, { save: false }).catch(() => resolution);

export const I18n = Object.freeze({
  STORAGE_KEY,
  t,
  tPlain,
  setLocale,
  ready,
  has,
  // A number that a message selects on by its ordinal form ("1st", "2nd"):
  // this formatter takes the kind of plural from the argument, not from
  // the message's NUMBER() call.
  ordinal(n) {
    const lib = window.FluentBundle;
    return lib && typeof lib.FluentNumber === "function" ? new lib.FluentNumber(Number(n), { type: "ordinal" }) : Number(n);
  },
  setDefaultArgs(fn) { defaultArgs = typeof fn === "function" ? fn : null; },
  onChange(fn) { if (typeof fn === "function") listeners.push(fn); },
  applyStatic,
  nativeName,
  parseError,
  errorText,
  codedError,
  wrapInvoke,
  get resolution() { return resolution; },
  get uiLocale() { return resolution.ui_locale; },
  get formatLocale() { return resolution.format_locale; },
  get firstDay() { return resolution.first_day; },
  get hourCycle() { return resolution.hour_cycle; },
  get dir() { return resolution.dir === "rtl" ? "rtl" : "ltr"; },
  get devMode() { return devMode; },
  pseudo: Object.freeze({ accent, rtl }),
});

// A text as markup attributes and the accessibility tree want it: without
// the isolation marks the formatter puts round its arguments.
export function plain(text) {
  return String(text).replace(/[\u2068\u2069]/g, "");
}

// One name set apart from the words round it, as `t` sets its arguments: for
// names joined into one argument, where each needs its own isolation.
export function isolate(text) {
  return FSI + balanced(String(text)) + PDI;
}

export { t };
window.t = t;
window.I18n = I18n;
