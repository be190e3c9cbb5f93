// The string layer: the chain and its fallback, isolation, pseudo-locales,
// the stored resolution, static texts and command errors as texts.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, pageIn, Element, PAGE_SCRIPTS, plain } = require("./harness.js");

const FSI = "\u2068";
const PDI = "\u2069";

test("the chain is the UI language then English, and English fills what a language lacks", async () => {
  const page = await pageIn({ ui_locale: "de" });
  const { I18n, t } = page.window;
  assert.equal(t("app-window-title"), "Orvane - Aufgaben");
  assert.equal(I18n.has("app-window-title"), true);
  // Only English defines it: a German page still shows it, in English.
  const en = await pageIn(null);
  assert.equal(en.window.I18n.resolution.ui_locale, "en");
  assert.equal(t("no-such-message-anywhere"), "no-such-message-anywhere");
  assert.equal(I18n.has("no-such-message-anywhere"), false);
  const partial = await pageIn({ ui_locale: "de" }, { missing: ["i18n/de/app.ftl"] });
  assert.equal(partial.window.t("app-window-title"), "Orvane - To Do");
  assert.equal(partial.window.t("settings-language-title"), "Sprache");
});

test("placeables that hold letters stay isolated in t and never in tPlain", async () => {
  const page = await pageIn(null);
  const { I18n, t } = page.window;
  assert.equal(t("legal-in-english", { name: "Anna" }), FSI + "Anna" + PDI + " (in English)");
  assert.equal(I18n.tPlain("legal-in-english", { name: "Anna" }), "Anna (in English)");
  for (const value of ["42", "15:00", "42%", 42]) {
    assert.equal(t("legal-in-english", { name: value }), `${value} (in English)`, String(value));
  }
});

test("a name's own isolation marks are balanced, so none ends the isolation round it early", async () => {
  const page = await pageIn(null);
  const { t } = page.window;
  const RLO = "\u202E";
  const cases = [
    ["a" + PDI + RLO + "b", FSI + "a" + RLO + "b" + PDI],
    ["a" + FSI + "b", FSI + "a" + FSI + "b" + PDI + PDI],
    [FSI + "a" + PDI + " and " + FSI + "b" + PDI, FSI + FSI + "a" + PDI + " and " + FSI + "b" + PDI + PDI],
  ];
  for (const [name, isolated] of cases) assert.equal(t("legal-in-english", { name }), isolated + " (in English)", JSON.stringify(name));
});

test("the default arguments sit under the call's own, and a broken provider costs nothing", async () => {
  const page = await pageIn(null);
  const { I18n } = page.window;
  I18n.setDefaultArgs(() => ({ name: "Default" }));
  assert.equal(I18n.tPlain("legal-in-english"), "Default (in English)");
  assert.equal(I18n.tPlain("legal-in-english", { name: "Own" }), "Own (in English)");
  I18n.setDefaultArgs(() => { throw new Error("broken"); });
  assert.equal(I18n.tPlain("legal-in-english", { name: "Own" }), "Own (in English)");
  I18n.setDefaultArgs("not a function");
  assert.equal(I18n.tPlain("legal-in-english", { name: "Own" }), "Own (in English)");
});

test("pseudo-locales accent and pad, or override the direction, and the page turns right to left", async () => {
  const page = await pageIn({ ui_locale: "en-XA", languages: [{ tag: "en-XA", native_name: "Pseudo", status: "pseudo" }] });
  const { I18n, t, document } = page.window;
  const cases = [["Add", "ÅÅðð~"], ["Today", "Ţööðååý"], ["   ", "   "], ["ab ", "ååƀ~ "]];
  for (const [text, want] of cases) assert.equal(I18n.pseudo.accent(text), want, text);
  assert.equal(t("app-status-ready"), "[Ŕééååðý.~]");
  assert.equal(I18n.tPlain("legal-in-english", { name: "Anna" }), "[Anna (îîñ ÉÉñĝļîîšĥ)~~~]");
  assert.equal(I18n.devMode, true);
  await I18n.setLocale({ ui_locale: "en-XB", dir: "rtl" });
  assert.equal(I18n.tPlain("app-status-ready"), "\u202EReady.\u202C");
  assert.equal(I18n.pseudo.rtl(" "), " ");
  assert.equal(document.documentElement.getAttribute("dir"), "rtl");
  assert.equal(document.documentElement.getAttribute("lang"), "en-XB");
  assert.equal(I18n.dir, "rtl");
  assert.ok(page.fetched.every((f) => f.startsWith("i18n/en/")), "pseudo-locales read the English files");
});

test("missing ids are logged once, and only in developer mode", async () => {
  const quiet = await pageIn(null);
  quiet.window.t("nothing-here");
  assert.equal(quiet.logs.length, 0);
  const dev = await pageIn({ languages: [{ tag: "en", status: "reviewed" }, { tag: "en-XA", status: "pseudo" }] });
  dev.window.t("nothing-here");
  dev.window.t("nothing-here");
  dev.window.I18n.tPlain("settings-language-preview");
  assert.deepEqual(dev.logs.map((l) => l.text.split(":")[0] + ":" + l.text.split(":")[1]), [
    "[i18n] missing key: nothing-here",
    "[i18n] settings-language-preview:ReferenceError",
  ]);
});

test("the later of two quick language changes wins even when its files come first", async () => {
  const page = loadPage({ scripts: PAGE_SCRIPTS, fetchDelay: (a) => (a.startsWith("i18n/fr/") ? 60 : 0) });
  const { I18n } = page.window;
  await I18n.ready;
  const heard = [];
  I18n.onChange((r) => heard.push(r.ui_locale));
  I18n.onChange(() => { throw new Error("a broken listener"); });
  I18n.onChange((r) => heard.push("after:" + r.ui_locale));
  const french = I18n.setLocale({ ui_locale: "fr" });
  const german = I18n.setLocale({ ui_locale: "de" });
  assert.equal((await german).ui_locale, "de");
  assert.equal((await french).ui_locale, "de");
  assert.equal(page.window.t("app-status-ready"), "Bereit.");
  assert.deepEqual(plain(heard), ["de", "after:de"]);
  assert.ok(page.logs.some((l) => l.level === "error" && l.text.startsWith("[i18n] listener:")));
  // A change of the language list alone tells nobody.
  await I18n.setLocale({ languages: [{ tag: "de", native_name: "Deutsch", status: "draft" }] });
  assert.deepEqual(plain(heard), ["de", "after:de"]);
  assert.equal(page.fetched.filter((a) => a === "i18n/de/app.ftl").length, 1, "a tag's files are fetched once");
});

test("the resolution is stored with the splash text and read back before the back end answers", async () => {
  const splash = new Element("output", { id: "splash" });
  const app = new Element("div", { id: "app" });
  const page = await pageIn({ ui_locale: "fr", format_locale: "fr-CA", first_day: 7, hour_cycle: "h23" }, { body: [splash, app] });
  const stored = JSON.parse(page.storage.get("orvane.locale"));
  assert.deepEqual(stored, { ui_locale: "fr", format_locale: "fr-CA", first_day: 7, hour_cycle: "h23", dir: "ltr",
    splash: "Chargement d’Orvane - Tâches" });
  assert.equal(page.document.title, "Orvane - Tâches");
  assert.equal(splash.getAttribute("aria-label"), "Chargement d’Orvane - Tâches");

  const splash2 = new Element("output", { id: "splash" });
  const next = loadPage({ scripts: PAGE_SCRIPTS, body: [splash2], storage: { "orvane.locale": JSON.stringify(stored) } });
  assert.equal(next.document.documentElement.getAttribute("lang"), "fr", "set before any catalogue loads");
  assert.equal(splash2.getAttribute("aria-label"), "Chargement d’Orvane - Tâches");
  const r = await next.window.I18n.ready;
  assert.deepEqual([r.ui_locale, r.format_locale, r.first_day, r.hour_cycle], ["fr", "fr-CA", 7, "h23"]);
  assert.equal(next.storage.get("orvane.locale"), JSON.stringify(stored), "the start-up call does not store");

  for (const bad of ["not json", "[1]", '{"ui_locale": 5}']) {
    const p = loadPage({ scripts: PAGE_SCRIPTS, storage: { "orvane.locale": bad } });
    assert.equal((await p.window.I18n.ready).ui_locale, "en", bad);
  }
  const blocked = loadPage({ scripts: PAGE_SCRIPTS, blockedStorage: true });
  await blocked.window.I18n.ready;
  assert.equal((await blocked.window.I18n.setLocale({ ui_locale: "es" })).ui_locale, "es");
});

test("static texts take their ids from the four attributes, and stay as written when nothing loads", async () => {
  const make = () => {
    const label = new Element("span", { "data-i18n": "app-status-ready" });
    label.textContent = "as written";
    const input = new Element("input", { "data-i18n-placeholder": "settings-language-title",
      "data-i18n-aria-label": "settings-region-title", "data-i18n-title": "legal-terms" });
    return { label, input, body: [label, input] };
  };
  const a = make();
  await pageIn({ ui_locale: "es" }, { body: a.body });
  assert.equal(a.label.textContent, "Listo.");
  assert.equal(a.input.getAttribute("placeholder"), "Idioma");
  assert.equal(a.input.getAttribute("aria-label"), "Formato regional");
  assert.equal(a.input.getAttribute("title"), "Condiciones de uso");

  const b = make();
  const bare = loadPage({ scripts: PAGE_SCRIPTS, body: b.body, noFluent: true });
  await bare.window.I18n.ready;
  assert.equal(bare.window.t("app-status-ready"), "app-status-ready");
  assert.equal(b.label.textContent, "as written");
  assert.equal(bare.document.title, "");
});

test("command errors become texts in the UI language, nested errors first", async () => {
  const page = await pageIn(null);
  const { I18n } = page.window;
  const cases = [
    ["NOT_FOUND", "It can’t be done any more: what it would change is gone. Nothing was changed."],
    ["SOMETHING_NEW", "Something went wrong (SOMETHING_NEW)."],
    ['{"code":"SOMETHING_NEW","args":{}}', "Something went wrong (SOMETHING_NEW)."],
    ['{"code":"PASSCODE_WRONG","args":{"show_left":"yes","left":1,"show_wait":"no"}}', "That passcode isn’t right. 1 try left."],
    ['{"code":"IMPORT_TOO_BIG","args":{"mb":20}}', "That file is over 20 MB, too big to be a task export."],
    ['{"code":"IMPORT_TOO_BIG","args":{}}', "That file is over {$mb} MB, too big to be a task export."],
    ['{"code":"ERASE_NOT_CONFIRMED","args":{}}', "Type ERASE to confirm."],
    ['{"code":"OPEN_PASSPHRASE_EMPTY","args":{}}', "Type the passphrase this file was saved with."],
    ['{"code":"KIT_CANT_CHECK","args":{}}', "Orvane can’t check this kit. Create a new kit to protect your tasks."],
    ['{"code":"KIT_NOT_SHOWN","args":{}}', "Show your Recovery Kit first."],
    ['{"code":"ERASE_WRONG_FOLDER","args":{}}', "Orvane only erases its own data folder."],
    ["a plain sentence from somewhere", "a plain sentence from somewhere"],
    ["invalid args `manual` for command `update_check`: command update_check missing required key manual", "Something went wrong (INVALID_ARGS)."],
    ["invalid args for command `set_theme`: expected an object", "Something went wrong (INVALID_ARGS)."],
    ['{"code": broken', '{"code": broken'],
    [{ message: "an Error's own words" }, "an Error's own words"],
    [null, "Something went wrong (UNKNOWN)."],
  ];
  for (const [err, want] of cases) {
    assert.equal(I18n.errorText(err).replace(/[\u2068\u2069]/g, ""), want, JSON.stringify(err));
  }
  assert.equal(I18n.errorText(null, "fallback"), "fallback");
  assert.match(I18n.errorText('{"code":"PASSCODE_WRONG","args":{"show_left":"yes","left":1,"show_wait":"no"}}'), /1 try left/);

  // An argument that is itself an error shows as that error's text.
  const nested = JSON.stringify({ code: "EXPORT_LOCKED_NEEDS_YOU",
    args: { why: { code: "HELLO_CANCELED", args: {} } } });
  const inner = I18n.errorText("HELLO_CANCELED");
  const outer = I18n.errorText(nested);
  assert.ok(outer.includes(inner.replace(/[\u2068\u2069]/g, "")), outer);
  assert.notEqual(inner, "Something went wrong (HELLO_CANCELED).");
  const deeper = JSON.stringify({ code: "EXPORT_LOCKED_NEEDS_YOU",
    args: { why: { code: "EXPORT_LOCKED_NEEDS_YOU", args: { why: { code: "NOT_FOUND", args: {} } } } } });
  assert.ok(I18n.errorText(deeper).includes("It can’t be done any more"));

  await I18n.setLocale({ ui_locale: "de" });
  assert.ok(I18n.errorText('{"code":"ERASE_NOT_CONFIRMED","args":{}}').includes("LÖSCHEN") ||
    I18n.errorText('{"code":"ERASE_NOT_CONFIRMED","args":{}}').includes(I18n.tPlain("confirm-word-erase")));
  assert.notEqual(I18n.tPlain("confirm-word-erase"), "ERASE");
});

test("wrapped commands reject with the page's error object for coded errors and leave the rest alone", async () => {
  const page = await pageIn(null);
  const { I18n } = page.window;
  const rejecting = (value) => () => Promise.reject(value);
  await assert.rejects(I18n.wrapInvoke(rejecting("NOT_FOUND"))("x"), (e) => e === "NOT_FOUND");
  await assert.rejects(I18n.wrapInvoke(rejecting("plain words"))("x"), (e) => e === "plain words");
  await assert.rejects(I18n.wrapInvoke(() => { throw "SYNC_THROW"; })("x"), (e) => e === "SYNC_THROW");
  const coded = '{"code":"IMPORT_TOO_BIG","args":{"mb":20}}';
  let caught;
  await I18n.wrapInvoke(rejecting(coded))("x").catch((e) => { caught = e; });
  assert.equal(caught.isPageError, true);
  assert.equal(caught.code, "IMPORT_TOO_BIG");
  assert.equal(caught.name, "IMPORT_TOO_BIG");
  assert.deepEqual(plain(caught.args), { mb: 20 });
  assert.ok(caught.message.includes("20") && !caught.message.includes(FSI + "20"), caught.message);
  assert.equal(String(caught), caught.message);
  assert.deepEqual(plain(I18n.parseError(caught)), { code: "IMPORT_TOO_BIG", args: { mb: 20 } });
  const english = caught.message;
  await I18n.setLocale({ ui_locale: "fr" });
  assert.notEqual(caught.message, english, "the text is worked out afresh in the new language");
  assert.equal(I18n.wrapInvoke(42), 42);
  assert.equal((await I18n.wrapInvoke((a) => Promise.resolve(a + 1))(1)), 2);
  assert.deepEqual(plain(I18n.parseError('{"code":"X","args":[1]}')), { code: "X", args: {} });
  assert.equal(I18n.parseError("A".repeat(65)), null);
  assert.equal(I18n.parseError("lower_case"), null);
});

test("language names come from the list, else from the platform in the language itself", async () => {
  const page = await pageIn({ languages: [{ tag: "es", native_name: "Español", status: "draft" }] });
  const { I18n } = page.window;
  assert.equal(I18n.nativeName("es"), "Español");
  assert.equal(I18n.nativeName("fr"), "Français");
  assert.equal(I18n.nativeName("qqq"), "qqq");
});

test("notes, a title, a step, a list name or a group name too long to save are told with how many characters they may hold, in every language", async () => {
  const page = await pageIn(null);
  const { I18n } = page.window;
  const cases = [
    ["NOTES_TOO_LONG", /100[,.\u202f]000/, "Notes can hold at most 100,000 characters. Shorten them, then save again."],
    ["TITLE_TOO_LONG", /10[,.\u202f]000/, "A title can hold at most 10,000 characters. Move the rest into the notes, then save again."],
    ["STEP_TOO_LONG", /10[,.\u202f]000/, "A step can hold at most 10,000 characters. Move the rest into the task’s notes, then save again."],
    ["LIST_NAME_TOO_LONG", /1[,.\u202f]000/, "A list’s name can hold at most 1,000 characters. Shorten it, then save again."],
    ["GROUP_NAME_TOO_LONG", /1[,.\u202f]000/, "A group’s name can hold at most 1,000 characters. Shorten it, then save again."],
  ];
  for (const [code, count, english] of cases) {
    const texts = {};
    for (const lang of ["en", "de", "fr", "es", "pt-BR"]) {
      await I18n.setLocale({ ui_locale: lang });
      texts[lang] = I18n.errorText(JSON.stringify({ code, args: {} }));
      assert.match(texts[lang], count, `${lang}: ${texts[lang]}`);
    }
    assert.equal(texts.en, english);
    assert.equal(new Set(Object.values(texts)).size, 5, `${code}: each language in its own words`);
  }
});

test("a sign-in closed by wrong guesses is told with how long it lasts, in every language", async () => {
  const page = await pageIn(null);
  const { I18n } = page.window;
  const locked = (hours, minutes) => JSON.stringify({ code: "SIGN_IN_LOCKED", args: { hours, minutes } });
  const clean = (text) => text.replace(/[\u2068\u2069]/g, "");
  const english = [
    [locked(24, 0), "closed for 24 hours"], [locked(1, 0), "closed for an hour"],
    [locked(0, 2), "closed for 2 minutes"], [locked(0, 1), "closed for a minute"],
  ];
  for (const [err, part] of english) assert.ok(clean(I18n.errorText(err)).includes(part), `${err}: ${I18n.errorText(err)}`);
  const tooMany = {};
  for (const lang of ["en", "de", "fr", "es", "pt-BR"]) {
    await I18n.setLocale({ ui_locale: lang });
    const day = clean(I18n.errorText(locked(24, 0)));
    assert.ok(day.includes("24") && !day.includes("{"), `${lang}: ${day}`);
    assert.ok(clean(I18n.errorText(locked(0, 5))).includes("5"), lang);
    tooMany[lang] = day;
  }
  assert.equal(new Set(Object.values(tooMany)).size, 5, "each language in its own words");
});
