// The helpers every page loads first.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, pageIn, plain } = require("./harness.js");

function shared(extra) {
  return loadPage(Object.assign({ scripts: ["shared.js"] }, extra)).window.OrvaneShared;
}

test("escaping replaces the five markup characters and turns nothing into empty text", () => {
  const s = shared();
  assert.equal(s.escapeHtml("<a href='x'>Tom & \"Jerry\"</a>"),
    "&lt;a href=&#39;x&#39;&gt;Tom &amp; &quot;Jerry&quot;&lt;/a&gt;");
  assert.equal(s.escapeHtml(null), "");
  assert.equal(s.escapeHtml(undefined), "");
  assert.equal(s.escapeHtml(0), "0");
});

test("the platform is what the browser reports", () => {
  const cases = [
    { platform: "Win32", userAgent: "Mozilla/5.0", os: "windows", look: "fluent" },
    { platform: "", userAgent: "Mozilla/5.0 (Windows NT 10.0; Win64; x64)", os: "windows", look: "fluent" },
    { platform: "Linux x86_64", userAgent: "Mozilla/5.0 (X11; Linux x86_64)", os: "linux", look: "gtk" },
    { platform: "MacIntel", userAgent: "Mozilla/5.0 (Macintosh)", os: "macos", look: "none" },
  ];
  for (const c of cases) {
    const p = shared({ platform: c.platform, userAgent: c.userAgent }).platform;
    assert.equal(p.os, c.os, c.platform);
    assert.equal(p.nativeLook, c.look, c.platform);
    assert.equal(p.isWindows, c.os === "windows");
  }
});

test("the stored theme follows the system unless a mode is chosen", () => {
  const dark = { "(prefers-color-scheme: dark)": true };
  const cases = [
    { storage: {}, media: dark, want: "dark" },
    { storage: {}, media: {}, want: "light" },
    { storage: { "orvane-theme-mode": "auto", "orvane-theme": "light" }, media: dark, want: "dark" },
    { storage: { "orvane-theme-mode": "light", "orvane-theme": "dark" }, media: {}, want: "dark" },
    { storage: { "orvane-theme-mode": "dark", "orvane-theme": "sepia" }, media: dark, want: "light" },
  ];
  for (const c of cases) assert.equal(shared({ storage: c.storage, media: c.media }).storedTheme(), c.want, JSON.stringify(c));
  assert.equal(shared({ blockedStorage: true, media: dark }).storedTheme(), "dark");
});

test("grapheme helpers never cut inside a cluster", () => {
  const s = shared();
  const family = "👨‍👩‍👧‍👦";
  assert.equal(s.graphemeCount("a" + family + "b"), 3);
  assert.equal(s.truncateGraphemes("ab" + family + "cd", 4), "ab" + family + "…");
  assert.equal(s.truncateGraphemes("abcd", 4), "abcd");
  assert.equal(s.truncateGraphemes("ab   cdef", 5), "ab…");
  assert.equal(s.truncateGraphemes("abcdef", 3, "..."), "...");
  assert.equal(s.truncateGraphemes("abcdef", 0), "…");
});

test("an Enter that commits a composition is told apart and keeps the page busy until the next task", async () => {
  const page = loadPage({ scripts: ["shared.js"] });
  const s = page.window.OrvaneShared;
  const doc = page.document;
  assert.equal(s.isComposingKey({ isComposing: true }), true);
  assert.equal(s.isComposingKey({ keyCode: 229 }), true);
  assert.equal(s.isComposingKey({ key: "a", keyCode: 65 }), false);
  assert.equal(s.isImeEnter({ key: "Enter", keyCode: 13, isComposing: false }), false);
  assert.equal(s.isImeEnter({ key: "Enter", keyCode: 229 }), true);
  doc.dispatch("compositionstart", {});
  assert.equal(s.imeBusy, true);
  assert.equal(s.isImeEnter({ key: "Enter", keyCode: 13 }), true);
  doc.dispatch("keydown", { key: "Enter", keyCode: 13 });
  doc.dispatch("compositionend", {});
  assert.equal(s.imeBusy, true, "the committing Enter is still being handled");
  await new Promise((r) => setTimeout(r, 5));
  assert.equal(s.imeBusy, false);
  doc.dispatch("compositionstart", {});
  doc.dispatch("focusout", {});
  assert.equal(s.imeBusy, false);
});

test("energy levels keep their ids and minutes and take their names from the catalogue", async () => {
  const english = shared().energyLevels;
  assert.deepEqual(plain(english.map((l) => [l.id, l.minutes, l.label])), [
    ["quick_win", 10, "Quick Win"], ["low_energy", 20, "Low Energy"], ["medium_energy", 45, "Medium Focus"],
    ["high_energy", 90, "Deep Flow"], ["heavy_admin", 30, "Heavy Friction"],
  ]);
  const page = await pageIn({ ui_locale: "de" });
  const levels = page.window.OrvaneShared.energyLevels;
  assert.equal(levels[0].label, "Schneller Erfolg");
  await page.window.I18n.setLocale({ ui_locale: "fr" });
  assert.equal(levels[0].label, "Victoire rapide");
});
