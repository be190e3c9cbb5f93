// The window's look and language under a fake bridge: the stored theme and
// the backdrop the program grants, ink on the accent by contrast, the
// system's scheme followed in "auto", the locale record applied, and the
// language and regional format cards with their examples.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, plain, plainSpaces } = require("./harness.js");
const { fakeBackend, flush } = require("./fake-backend.js");

const NOW = new Date(2026, 11, 19, 15, 7).getTime();

async function themeWith(auto, options) {
  const o = options || {};
  const media = { "(prefers-color-scheme: dark)": Boolean(o.systemDark) };
  const backend = fakeBackend(auto);
  const page = loadPage({ scripts: ["bridge.js", "theme.js"], media, storage: o.storage });
  await page.window.I18n.ready;
  const root = page.document.documentElement;
  root.style.setProperty = (k, v) => { root.style[k] = v; };
  const state = { locale: o.locale || null };
  const seen = { renders: 0, languageChanges: 0 };
  const bridge = page.window.OrvaneBridge.create(page.window.I18n.wrapInvoke(backend.invoke), null, {});
  const theme = page.window.OrvaneTheme.create({
    invoke: bridge.invokeBackend, hasIpc: true, state, now: () => NOW,
    hooks: { render: () => { seen.renders += 1; }, renderUnlessTyping: () => { seen.renders += 1; }, languageChanged: () => { seen.languageChanges += 1; } },
  });
  return { page, backend, theme, state, seen, root, media };
}

test("a chosen theme is stored, painted and told to the program, and the translucent look follows only a granted backdrop", async () => {
  for (const [answer, mica] of [[true, "dark"], [false, null]]) {
    const { page, backend, theme, root } = await themeWith({ set_window_theme: () => answer });
    await theme.setThemeMode("dark");
    await flush();
    assert.equal(page.storage.get("orvane-theme-mode"), "dark");
    assert.equal(page.storage.get("orvane-theme"), "dark");
    assert.equal(root.getAttribute("data-theme"), "dark");
    assert.deepEqual(backend.sent("set_window_theme").map((c) => c.args), [{ isDark: true, followSystem: false }]);
    assert.equal(root.getAttribute("data-mica"), mica);
  }
  const refused = await themeWith({ set_window_theme: (a, call) => call.reject("{\"code\":\"NOT_AVAILABLE\",\"args\":{}}") });
  assert.equal(await refused.theme.applyTheme("light"), false, "a refusal counts as no backdrop");
  assert.equal(refused.root.getAttribute("data-mica"), null);
});

test("in auto the system's scheme is followed, including a switch made while the window was away", async () => {
  const { page, theme, root, media, backend } = await themeWith({ set_window_theme: () => false, get_os_info: () => ({ os: "linux" }) });
  await theme.applyTheme("auto");
  assert.equal(root.getAttribute("data-theme"), "light");
  media["(prefers-color-scheme: dark)"] = true;
  await theme.windowFocused();
  await flush();
  assert.equal(root.getAttribute("data-theme"), "dark");
  assert.equal(page.storage.get("orvane-theme"), "dark");
  assert.equal(page.storage.get("orvane-theme-mode"), "auto");
  assert.deepEqual(plain(backend.sent("set_window_theme").pop().args), { isDark: true, followSystem: true });
  assert.equal(backend.sent("get_os_info").length, 1, "the accent is asked again on focus");

  await theme.applyTheme("light");
  media["(prefers-color-scheme: dark)"] = false;
  media["(prefers-color-scheme: dark)"] = true;
  theme.followSystem();
  assert.equal(root.getAttribute("data-theme"), "light", "a fixed mode ignores the system");
});

test("ink on the accent is white while white reaches 4.5:1, otherwise black, and the palette is kept for the next start", async () => {
  const shades = (c) => Object.fromEntries(["light3", "light2", "light1", "base", "dark1", "dark2", "dark3"].map((s) => [s, c]));
  const cases = [["#ffd400", "black"], ["#0a2a6b", "white"], ["#767676", "white"], ["#777777", "black"]];
  for (const [colour, ink] of cases) {
    const { page, theme, root } = await themeWith({ set_window_theme: () => false });
    theme.applySystemAccent({ system_accent_hex: colour, system_accent_palette: shades(colour) });
    assert.equal(root.getAttribute("data-accent-text"), ink, colour);
    assert.equal(root.style["--win-accent-dark1"], colour);
    assert.deepEqual(JSON.parse(page.storage.get("orvane-accent")), shades(colour));
  }
  const none = await themeWith({});
  none.theme.applySystemAccent({ os: "linux", system_accent_hex: null, system_accent_palette: null });
  assert.equal(none.root.getAttribute("data-accent-text"), "white", "the style sheet's own blue takes white");
  assert.equal(none.page.storage.get("orvane-accent"), undefined, "no palette, nothing stored");
});

test("a locale record switches the page's language; one without a ui_locale text changes nothing", async () => {
  const { page, theme, state, seen } = await themeWith({});
  for (const bad of [null, {}, { ui_locale: 7 }, { ui_locale: "" }]) assert.equal(await theme.applyLocale(bad), false);
  assert.equal(state.locale, null);
  assert.equal(await theme.applyLocale({ ui_locale: "de", format_locale: "de-DE", languages: [] }), true);
  assert.equal(page.window.I18n.uiLocale, "de");
  assert.equal(page.document.documentElement.getAttribute("lang"), "de");
  assert.equal(plain(page.window.I18n.t("settings-theme-dark")), "Dunkel");
  assert.equal(seen.languageChanges, 1);
  await theme.applyLocale({ ui_locale: "de", format_locale: "de-AT" });
  assert.equal(seen.languageChanges, 1, "the same language keeps its cached recipes");
});

test("the language and region cards list what the build offers and keep an earlier choice it no longer lists", async () => {
  const locale = {
    ui_locale: "en", format_locale: "en-US", system_ui_locale: "fr", system_format_locale: "fr-FR", hour_cycle: "h12",
    languages: [{ tag: "en", native_name: "English", status: "reviewed" }, { tag: "de", native_name: "Deutsch", status: "draft" }],
  };
  const { theme } = await themeWith({}, { locale });
  const html = plainSpaces(theme.renderLanguageSettings({ language: "it", region_format: "en-ZA" })).replace(/[\u2068\u2069]/g, "");
  assert.match(html, /<option value="system">Use system setting \(Français\)<\/option>/);
  assert.match(html, /<option value="de">Deutsch \(preview\)<\/option>/);
  assert.match(html, /<option value="it" selected>/, "a language saved earlier shows as chosen");
  assert.equal(html.split('value="en-ZA"').length, 2, "a saved format outside the offered ones is listed once");
  assert.match(html, /<option value="en-ZA" selected>/);
  assert.equal((html.match(/<option value="[a-z]{2}-[A-Z]{2}"/g) || []).length, 22);
  const names = [...html.matchAll(/<option value="[a-z]{2}-[A-Z]{2}"[^>]*>([^<]*)</g)].map((m) => m[1]);
  assert.deepEqual(names, names.slice().sort((a, b) => a.localeCompare(b, "en")), "sorted by the interface language");
  assert.ok(html.includes(`id="settings-region-preview">${plainSpaces(theme.regionPreview("en-ZA"))}<`), "the chosen format's example in the description");
});

test("a format's example: short date, time and 1234.5, with the clock in force only for the format in force", async () => {
  const locale = { ui_locale: "en", format_locale: "en-GB", system_format_locale: "de-DE", hour_cycle: "h12" };
  const { theme } = await themeWith({}, { locale });
  const cases = [
    ["en-US", "12/19/26 · 3:07 PM · 1,234.5"],
    ["en-GB", "19/12/2026 · 3:07 pm · 1,234.5"],
    ["de-DE", "19.12.26 · 15:07 · 1.234,5"],
    ["system", "19.12.26 · 15:07 · 1.234,5"],
    ["zz-!!", "zz-!!"],
  ];
  for (const [tag, expected] of cases) assert.equal(plainSpaces(theme.regionPreview(tag)), expected, tag);
});

test("the form helpers: a revealed field names the hiding, and a number box steps within its bounds", async () => {
  const { Element } = require("./harness.js");
  const field = new Element("input", { id: "pw" });
  field.type = "password";
  const key = new Element("input", { id: "key", min: "60", max: "720", step: "15" });
  Object.assign(key, { value: "710", min: "60", max: "720", step: "15", dispatchEvent: (e) => fired.push(e.type) });
  const fired = [];
  const page = loadPage({ scripts: ["bridge.js", "theme.js"], body: [field, key] });
  await page.window.I18n.ready;
  const button = new Element("button");
  page.window.OrvaneTheme.togglePasswordReveal("pw", button);
  assert.equal(field.type, "text");
  assert.equal(button.getAttribute("aria-label"), "Hide password");
  button.dataset.revealKind = "ai-key";
  page.window.OrvaneTheme.togglePasswordReveal("pw", button);
  assert.equal(field.type, "password");
  assert.equal(button.getAttribute("aria-label"), "Show key");
  page.window.Event = function (type) { this.type = type; };
  page.window.OrvaneTheme.stepNumberBox("key", 1);
  assert.equal(key.value, "720");
  key.value = "abc";
  page.window.OrvaneTheme.stepNumberBox("key", -1);
  assert.equal(key.value, "60", "an unreadable value counts as 0, then the minimum holds");
  assert.deepEqual(fired, ["input", "input"]);
});
