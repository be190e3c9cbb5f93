// How a list looks: the fixed palette and emoji set, the list's marker in
// the sidebar and tabs, and the colours of its Add bar. Pure functions of a
// list record (rules.js's `listFromBackend`); built on contrast.js.
import { OrvaneContrast } from "./contrast.js";
import { OrvaneShared, esc } from "./shared.js";

const C = () => OrvaneContrast;
const INBOX_ID = "00000000-0000-4000-8000-000000000001";

// Each keeps 4.5:1 under white text and 3:1 on a light page.
const LIST_PALETTE = Object.freeze([
  { id: "purple", color: "#6E50FF" }, { id: "blue", color: "#2D0DFC" }, { id: "green", color: "#18865a" },
  { id: "amber", color: "#B45309" }, { id: "rose", color: "#DB2777" }, { id: "cyan", color: "#0E7490" },
  { id: "violet", color: "#7C3AED" }, { id: "gray", color: "#64748B" },
].map(Object.freeze));

// Swatches of older builds, shown (and saved) as their replacements.
const OLD_SWATCHES = Object.freeze({ "#856bff": "#6E50FF", "#f59e0b": "#B45309", "#ec4899": "#DB2777", "#06b6d4": "#0E7490" });

const group = (id, items) => Object.freeze({
  id, items: Object.freeze(items.map(([emoji, name]) => Object.freeze({ emoji, id: name, code: emoji.codePointAt(0).toString(16) }))),
});
// Single code points of Emoji 11 or earlier that draw in colour by default.
const LIST_EMOJI = Object.freeze([
  group("everyday", [["🏠", "house"], ["🛒", "shopping-cart"], ["🧺", "basket"], ["🧹", "broom"], ["🔑", "key"], ["🔧", "wrench"],
    ["📦", "package"], ["💡", "light-bulb"], ["📌", "pin"], ["📅", "calendar"], ["⏰", "alarm-clock"], ["✅", "check-mark"],
    ["⭐", "star"], ["🔥", "fire"], ["🎯", "target"], ["🚀", "rocket"]]),
  group("work", [["💼", "briefcase"], ["💻", "laptop"], ["📝", "memo"], ["📊", "bar-chart"], ["📞", "telephone"], ["📧", "email"],
    ["📚", "books"], ["🎓", "graduation-cap"], ["🔬", "microscope"], ["💰", "money-bag"], ["💳", "credit-card"], ["🧾", "receipt"]]),
  group("health", [["🏥", "hospital"], ["💊", "pill"], ["🏃", "runner"], ["🧘", "meditation"], ["💪", "flexed-arm"], ["🧠", "brain"],
    ["💜", "purple-heart"], ["💙", "blue-heart"], ["👪", "family"], ["👶", "baby"], ["🐶", "dog"], ["🐱", "cat"]]),
  group("food", [["🍎", "apple"], ["🥕", "carrot"], ["🍳", "cooking"], ["☕", "coffee"], ["🍕", "pizza"], ["🌱", "seedling"],
    ["🌻", "sunflower"], ["🌳", "tree"], ["🌊", "wave"], ["🌞", "sun"], ["🌙", "moon"], ["🌈", "rainbow"]]),
  group("travel", [["🛫", "airplane"], ["🚗", "car"], ["🚲", "bicycle"], ["🧳", "luggage"], ["🌍", "globe"], ["⛺", "tent"],
    ["🎉", "party"], ["🎁", "gift"], ["🎵", "music"], ["🎨", "art"], ["📷", "camera"], ["🎮", "game"], ["⚽", "soccer-ball"],
    ["📖", "open-book"], ["🎬", "film"], ["🧩", "puzzle-piece"]]),
]);

const PICTOGRAPHIC = /^\p{Extended_Pictographic}/u;

// A stored icon is an emoji only when it starts with a pictograph; an
// icon word from a backup or an older build ("inbox") is not drawn.
function listEmoji(list) {
  const icon = list && typeof list.emoji === "string" ? list.emoji.trim() : "";
  return icon && PICTOGRAPHIC.test(icon) ? icon : "";
}

// The palette colour a stored colour is shown as (older swatches mapped).
function paletteColor(color) {
  if (!C().isHex(color)) return LIST_PALETTE[0].color;
  return OLD_SWATCHES[color.toLowerCase()] || color;
}

// What a new list starts with: the first six colours in turn by the number of lists.
function nextColor(count) {
  const n = Number.isInteger(count) && count > 0 ? count : 0;
  return LIST_PALETTE[n % 6].color;
}

function listMarker(list) {
  const emoji = listEmoji(list);
  if (emoji) return `<span class="list-emoji" aria-hidden="true">${esc(emoji)}</span>`;
  const color = list && C().isHex(list.color) ? list.color : LIST_PALETTE[0].color;
  return `<span class="list-dot" style="background:${color}" aria-hidden="true"></span>`;
}

// The Add bar's colours in a list view: only for a coloured list that is
// not the Inbox; only a well-formed colour ever reaches the style.
function listAddBar(list, dark) {
  if (!list || list.backendId === INBOX_ID || listEmoji(list) || !C().isHex(list.color)) return null;
  const fill = C().shadeAgainst(list.color, "#ffffff", 4.5);
  const plus = C().shadeAgainst(fill, dark ? "#2C2C2C" : "#ffffff", 3);
  return {
    className: "has-list-color", fill, plus,
    style: `--list-fill:${fill};--list-ink:#ffffff;--list-shade:#000000;--list-plus:${plus}`,
  };
}

export const OrvaneListLook = Object.freeze({
  LIST_PALETTE, LIST_EMOJI, OLD_SWATCHES, listEmoji, paletteColor, nextColor, listMarker, listAddBar,
});
