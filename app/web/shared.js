// Helpers every page loads first: escaping, what the browser says about the
// platform, the theme, the energy levels, input-method guards and
// grapheme-safe counting. It loads before the start-up screen paints, so it
// imports nothing: the string layer and the icons, once the page has them,
// are read through their globals.

const REFERENCES = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#39;" };

function escapeHtml(text) {
  if (text === null || text === undefined) return "";
  return String(text).replace(/[&<>"']/g, (c) => REFERENCES[c]);
}

function detectPlatform() {
  const nav = window.navigator || {};
  const platformText = String(nav.platform || "");
  const agent = String(nav.userAgent || "");
  const isWindows = platformText.includes("Win") || agent.includes("Windows");
  const isMac = !isWindows && (platformText.includes("Mac") || /Mac OS X|Macintosh/.test(agent));
  const isMobile = /Android|iPhone|iPad|Mobile/.test(agent);
  const isLinux = !isWindows && !isMac && /Linux|X11/.test(platformText + " " + agent);
  let os = "unknown";
  let nativeLook = "none";
  if (isWindows) { os = "windows"; nativeLook = "fluent"; }
  else if (isMac) { os = "macos"; nativeLook = "none"; }
  else if (isLinux) { os = "linux"; nativeLook = "gtk"; }
  return { os, nativeLook, isMac, isWindows, isMobile };
}

function readStorage(key) {
  try { return window.localStorage.getItem(key); } catch (_) { return null; }
}

function systemTheme() {
  try {
    return window.matchMedia && window.matchMedia("(prefers-color-scheme: dark)").matches ? "dark" : "light";
  } catch (_) {
    return "light";
  }
}

function storedTheme() {
  const mode = readStorage("orvane-theme-mode");
  if (mode === null || mode === "auto") return systemTheme();
  return readStorage("orvane-theme") === "dark" ? "dark" : "light";
}

// The label is read each time so it follows a change of language; until
// the catalogues load it is the English text.
function energyLevel(id, messageId, english, icon, minutes, tone) {
  return Object.freeze({
    id, messageId, iconName: icon, minutes, tone,
    get label() {
      const i18n = window.I18n;
      if (i18n && typeof i18n.has === "function" && i18n.has(messageId)) return i18n.t(messageId);
      return english;
    },
    get icon() {
      const icons = window.OrvaneIcons;
      return icons ? icons[icon] || "" : "";
    },
  });
}

const energyLevels = Object.freeze([
  energyLevel("quick_win", "energy-quick-win", "Quick Win", "quickWin", 10, "energy-light"),
  energyLevel("low_energy", "energy-low-energy", "Low Energy", "lowEnergy", 20, "energy-light"),
  energyLevel("medium_energy", "energy-medium-focus", "Medium Focus", "mediumFocus", 45, "energy-focus"),
  energyLevel("high_energy", "energy-deep-flow", "Deep Flow", "deepFlow", 90, "energy-focus"),
  energyLevel("heavy_admin", "energy-heavy-friction", "Heavy Friction", "heavyFriction", 30, "energy-heavy"),
]);

// Input method composition: the key events of a composition must never
// act as shortcuts, and the Enter that commits one must not submit.
let composing = false;
let enterPending = false;

function isComposingKey(e) {
  return Boolean(e && (e.isComposing || e.keyCode === 229));
}

function isImeEnter(e) {
  if (!e) return false;
  const enterish = e.key === "Enter" || e.keyCode === 13 || e.keyCode === 229;
  return enterish && (Boolean(e.isComposing) || e.keyCode === 229 || composing);
}

function later(fn) {
  if (typeof window.setTimeout === "function") window.setTimeout(fn, 0);
}

if (window.document && typeof window.document.addEventListener === "function") {
  const doc = window.document;
  doc.addEventListener("compositionstart", () => { composing = true; }, true);
  doc.addEventListener("compositionend", () => { composing = false; }, true);
  doc.addEventListener("focusout", () => { composing = false; enterPending = false; }, true);
  doc.addEventListener("keydown", (e) => {
    if (isImeEnter(e)) {
      enterPending = true;
      later(() => { enterPending = false; });
    }
  }, true);
}

let segmenter = null;
try {
  if (typeof Intl === "object" && typeof Intl.Segmenter === "function") {
    segmenter = new Intl.Segmenter(undefined, { granularity: "grapheme" });
  }
} catch (_) {
  segmenter = null;
}

function graphemes(text) {
  const s = text === null || text === undefined ? "" : String(text);
  if (segmenter) return Array.from(segmenter.segment(s), (part) => part.segment);
  return Array.from(s);
}

function graphemeCount(text) {
  return graphemes(text).length;
}

function truncateGraphemes(text, max, ellipsis) {
  const mark = ellipsis === undefined ? "…" : String(ellipsis);
  const parts = graphemes(text);
  if (parts.length <= max) return parts.join("");
  const keep = Math.max(0, max - graphemeCount(mark));
  return parts.slice(0, keep).join("").replace(/\s+$/u, "") + mark;
}

export const OrvaneShared = Object.freeze({
  escapeHtml,
  platform: detectPlatform(),
  get systemTheme() { return systemTheme(); },
  storedTheme,
  energyLevels,
  isComposingKey,
  isImeEnter,
  get imeBusy() { return composing || enterPending; },
  graphemes,
  graphemeCount,
  truncateGraphemes,
});

export { escapeHtml as esc };
window.OrvaneShared = OrvaneShared;
