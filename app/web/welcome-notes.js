// The welcome notes read for one system and language: the notes' own
// systems (Linux counts as Windows), the rich text of their paragraphs, the
// language's entry over English, and the pages a window shows.
import { esc } from "./shared.js";

// The system the notes are written for: they know Windows, Mac and iPhone.
function notesOs(os) {
  if (os === "ios") return "macos";
  return os === "macos" ? "macos" : "windows";
}

const KEYS = {
  windows: { mod: "Ctrl", capture: "Ctrl+Shift+Space", settings: "**Settings**" },
  macos: { mod: "Cmd", capture: "Cmd+Shift+Space", settings: "**Settings**" },
};

function keyCaps(text) {
  const out = [];
  let rest = text;
  for (;;) {
    const open = rest.indexOf("[[");
    const close = open < 0 ? -1 : rest.indexOf("]]", open + 2);
    if (open < 0 || close < 0) { out.push(esc(rest)); break; }
    out.push(esc(rest.slice(0, open)));
    const caps = rest.slice(open + 2, close).split("+").filter((k) => k !== "");
    out.push(`<span class="hw-keys">${caps.map((k) => `<kbd class="hw-key">${esc(k)}</kbd>`).join("+")}</span>`);
    rest = rest.slice(close + 2);
  }
  return out.join("");
}

// A paragraph of the notes as markup: placeholders first, then key caps
// and bold in one pass; everything else escaped.
function richText(text, os) {
  const keys = KEYS[notesOs(os)];
  const filled = String(text || "").replace(/\{(mod|capture|settings)\}/g, (m, k) => keys[k]);
  const pieces = filled.split("**");
  if (pieces.length < 3 || pieces.length % 2 === 0) return keyCaps(filled);
  return pieces.map((p, i) => (i % 2 ? `<strong>${keyCaps(p)}</strong>` : keyCaps(p))).join("");
}

function notesFor(catalog, tag) {
  const en = catalog && catalog.en;
  if (!en) return null;
  const own = catalog[tag] || catalog[String(tag || "").split("-")[0]] || null;
  const swap = (list, mine) => (list || []).map((item) => ((mine || []).find((x) => x && x.id === item.id)) || item);
  return {
    start: (own && own.start) || en.start,
    features: swap(en.features, own && own.features),
    releases: swap(en.releases, own && own.releases),
  };
}

const shownOn = (item, os) => !Array.isArray(item.on) || item.on.includes(notesOs(os));
function visibleFeatures(notes, os) { return notes.features.filter((f) => shownOn(f, os)); }
function pageIds(notes, os) { return ["start", ...visibleFeatures(notes, os).map((f) => f.id), "whats-new"]; }

export const OrvaneWelcomeNotes = Object.freeze({ notesOs, richText, notesFor, visibleFeatures, pageIds, shownOn });
