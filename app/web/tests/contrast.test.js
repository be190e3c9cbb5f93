// Text on a colour: WCAG 2.2's luminance and contrast on known pairs, the
// ink and shading built on them, and how a list is marked and its Add bar coloured.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage } = require("./harness.js");

function page() {
  return loadPage({ scripts: ["list-look.js"] }).window;
}

const near = (got, want, label) => assert.ok(Math.abs(got - want) < 0.005, `${label}: ${got} is not ${want}`);

test("relative luminance and contrast ratio follow WCAG 2.2's formulas", () => {
  const C = page().OrvaneContrast;
  // Channel values on both sides of the 0.04045 knee (10/255 and 11/255).
  for (const [rgb, want] of [[[255, 255, 255], 1], [[0, 0, 0], 0], [[255, 0, 0], 0.2126], [[0, 255, 0], 0.7152],
    [[0, 0, 255], 0.0722], [[10, 10, 10], 10 / 255 / 12.92], [[11, 11, 11], Math.pow((11 / 255 + 0.055) / 1.055, 2.4)],
    [[128, 128, 128], 0.2158605]]) {
    near(C.relativeLuminance(...rgb), want, JSON.stringify(rgb));
  }
  for (const [a, b, want] of [["#ffffff", "#000000", 21], ["#000000", "#ffffff", 21], ["#767676", "#ffffff", 4.54],
    ["#777777", "#ffffff", 4.48], ["#ff0000", "#ffffff", 3.998], ["#0000ff", "#ffffff", 8.59], ["#123456", "#123456", 1]]) {
    near(C.contrastRatio(a, b), want, `${a} on ${b}`);
  }
  assert.equal(C.contrastRatio("#12345", "#ffffff"), null);
  assert.equal(C.contrastRatio("red", "#ffffff"), null);
});

test("the ink on a fill and a colour shaded to reach a ratio", () => {
  const C = page().OrvaneContrast;
  for (const [fill, ink] of [["#767676", "#ffffff"], ["#777777", "#000000"], ["#ffff00", "#000000"], ["#2d0dfc", "#ffffff"],
    ["#000000", "#ffffff"]]) {
    assert.equal(C.inkOn(fill), ink, fill);
  }
  // Already enough: the colour itself.
  assert.equal(C.shadeAgainst("#2D0DFC", "#ffffff", 4.5), "#2d0dfc");
  // Light amber deepens toward black on white, lightens toward white on a dark bar.
  const deep = C.shadeAgainst("#f59e0b", "#ffffff", 4.5);
  assert.ok(C.contrastRatio(deep, "#ffffff") >= 4.5, deep);
  const oneLess = (k) => "#" + [0xf5, 0x9e, 0x0b].map((c) => Math.round(c * (1 - k / 40)).toString(16).padStart(2, "0")).join("");
  const k = [...Array(41).keys()].find((i) => oneLess(i) === deep);
  assert.ok(k > 0 && C.contrastRatio(oneLess(k - 1), "#ffffff") < 4.5, "the first step that reaches the ratio");
  const light = C.shadeAgainst("#2d0dfc", "#2c2c2c", 3);
  assert.ok(C.contrastRatio(light, "#2c2c2c") >= 3 && light !== "#2d0dfc", light);
  // Unreachable: pure black or white.
  assert.equal(C.shadeAgainst("#c0c0c0", "#c0c0c0", 22), "#000000");
  assert.equal(C.shadeAgainst("#101010", "#000000", 22), "#ffffff");
});

test("the palette keeps white text readable and stands out on a light page", () => {
  const w = page();
  const C = w.OrvaneContrast;
  for (const { id, color } of w.OrvaneListLook.LIST_PALETTE) {
    assert.ok(C.contrastRatio(color, "#ffffff") >= 4.5, `${id} under white text`);
    assert.ok(C.contrastRatio(color, "#EFF1F5") >= 3, `${id} on the page`);
    assert.equal(C.inkOn(color), "#ffffff", id);
  }
});

test("a list's marker: its emoji when the icon is a pictograph, else a dot in its colour", () => {
  const L = page().OrvaneListLook;
  const cases = [
    [{ emoji: "🛒", color: "#18865a" }, "🛒", /list-emoji[^]*🛒/],
    [{ emoji: "inbox", color: "#856BFF" }, "", /list-dot" style="background:#856BFF"/],
    [{ emoji: "A", color: "#18865a" }, "", /background:#18865a/],
    [{ emoji: null, color: "red;background:url(x)" }, "", /background:#6E50FF/],
    [{ emoji: "", color: "#0E7490" }, "", /background:#0E7490/],
  ];
  for (const [list, emoji, marker] of cases) {
    assert.equal(L.listEmoji(list), emoji, JSON.stringify(list));
    assert.match(L.listMarker(list), marker, JSON.stringify(list));
  }
  // Every emoji of the set is one code point and draws as a pictograph.
  const all = L.LIST_EMOJI.flatMap((g) => g.items);
  assert.equal(all.length, 68);
  for (const e of all) {
    assert.equal([...e.emoji].length, 1, e.id);
    assert.equal(L.listEmoji({ emoji: e.emoji }), e.emoji, e.id);
    assert.equal(e.code, e.emoji.codePointAt(0).toString(16));
  }
  assert.equal(new Set(all.map((e) => e.id)).size, all.length, "emoji ids are unique");
});

test("new lists take the first six colours in turn; old swatches show as their replacements", () => {
  const L = page().OrvaneListLook;
  assert.equal(L.nextColor(0), "#6E50FF");
  assert.equal(L.nextColor(7), "#2D0DFC");
  assert.equal(L.nextColor(6), "#6E50FF");
  for (const [stored, shown] of [["#856BFF", "#6E50FF"], ["#f59e0b", "#B45309"], ["#EC4899", "#DB2777"], ["#06b6d4", "#0E7490"],
    ["#18865a", "#18865a"], ["nonsense", "#6E50FF"]]) {
    assert.equal(L.paletteColor(stored), shown, stored);
  }
});

test("the Add bar takes a coloured list's colour, shaded to read, and nothing else", () => {
  const w = page();
  const L = w.OrvaneListLook;
  const C = w.OrvaneContrast;
  const amber = L.listAddBar({ backendId: "x", color: "#f59e0b", emoji: null }, false);
  assert.ok(C.contrastRatio(amber.fill, "#ffffff") >= 4.5 && amber.fill !== "#f59e0b", amber.fill);
  assert.equal(amber.className, "has-list-color");
  assert.match(amber.style, /^--list-fill:#[0-9a-f]{6};--list-ink:#ffffff;--list-shade:#000000;--list-plus:#[0-9a-f]{6}$/);
  const dark = L.listAddBar({ backendId: "x", color: "#2D0DFC", emoji: null }, true);
  assert.ok(C.contrastRatio(dark.plus, "#2C2C2C") >= 3, dark.plus);
  for (const list of [{ backendId: "00000000-0000-4000-8000-000000000001", color: "#856BFF" },
    { backendId: "x", color: "#18865a", emoji: "🛒" }, { backendId: "x", color: "#18865a\";x" }, null]) {
    assert.equal(L.listAddBar(list, false), null, JSON.stringify(list));
  }
});
