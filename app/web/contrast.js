// Text on a colour: WCAG 2.2 relative luminance and contrast ratio, the ink
// that reads on a fill, and a colour shaded until it reaches a ratio.
// Pure functions on "#rrggbb" texts; any script may call them at any time.
const HEX = /^#[0-9a-fA-F]{6}$/;
const SHADE_STEPS = 40;

function isHex(colour) { return typeof colour === "string" && HEX.test(colour); }

// [r, g, b] in 0-255 from "#rrggbb", or null.
function channels(colour) {
  if (!isHex(colour)) return null;
  const n = parseInt(colour.slice(1), 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

function hex(rgb) {
  return "#" + rgb.map((c) => Math.max(0, Math.min(255, Math.round(c))).toString(16).padStart(2, "0")).join("");
}

function linear(c) {
  const s = c / 255;
  return s <= 0.04045 ? s / 12.92 : Math.pow((s + 0.055) / 1.055, 2.4);
}

function relativeLuminance(r, g, b) {
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

function luminanceOf(colour) {
  const c = channels(colour);
  return c ? relativeLuminance(c[0], c[1], c[2]) : null;
}

function contrastRatio(a, b) {
  const la = luminanceOf(a);
  const lb = luminanceOf(b);
  if (la === null || lb === null) return null;
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
}

// White while white reaches 4.5:1 on the fill; below that, black when it does better.
function inkOn(fill) {
  const white = contrastRatio("#ffffff", fill);
  if (white === null) return "#ffffff";
  if (white >= 4.5) return "#ffffff";
  return contrastRatio("#000000", fill) > white ? "#000000" : "#ffffff";
}

function mix(from, to, share) {
  return from.map((c, i) => c + (to[i] - c) * share);
}

// The colour itself when it reaches the ratio against the other; else the
// first of forty steps toward black (on a light other) or white that does.
function shadeAgainst(colour, other, ratio) {
  const start = channels(colour);
  const against = luminanceOf(other);
  if (!start || against === null) return null;
  if (contrastRatio(colour, other) >= ratio) return hex(start).toLowerCase();
  const darken = against > 0.5;
  const end = darken ? [0, 0, 0] : [255, 255, 255];
  for (let k = 1; k <= SHADE_STEPS; k += 1) {
    const step = hex(mix(start, end, k / SHADE_STEPS));
    if (contrastRatio(step, other) >= ratio) return step;
  }
  return darken ? "#000000" : "#ffffff";
}

export const OrvaneContrast = Object.freeze({ isHex, channels, relativeLuminance, luminanceOf, contrastRatio, inkOn, shadeAgainst });
