// The settings record's writing back under a fake bridge and a hand-moved
// clock: what each input puts in the record, one save after a pause of
// typing, saves whose answers cross a reload, and changes the app lock caught.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, plain, Element, FakeClock } = require("./harness.js");
const { fakeBackend, flush } = require("./fake-backend.js");

const STORED = { language: "system", daily_capacity_minutes: 330, sound_enabled: true, user_display_name: "You", app_lock: false };
const SAVED = { has_ai_key: false, locale: { ui_locale: "en", format_locale: "en-US" } };

function input(id, props) {
  const el = new Element("input", { id });
  Object.assign(el, { value: "", checked: false, defaultValue: "" }, props);
  return el;
}

async function storeWith(auto, options) {
  const o = options || {};
  const clock = new FakeClock();
  const backend = fakeBackend(auto);
  const page = loadPage({ scripts: ["i18n.js", "settings-store.js"], clock, body: o.body || [] });
  await page.window.I18n.ready;
  const state = { settings: Object.assign({}, STORED), settingsUnreadable: Boolean(o.unreadable) };
  const seen = { bars: [], locales: [], logs: 0 };
  let store = null;
  const bridge = page.window.OrvaneBridge.create(page.window.I18n.wrapInvoke(backend.invoke), null, {
    enterLock: () => { bridge.setLocked(true); store.lockEngaged(); },
  });
  store = page.window.OrvaneSettingsStore.create({
    invoke: bridge.invokeBackend, state, hasIpc: true, isLocked: () => bridge.uiLocked, lockEpoch: () => bridge.lockEpoch,
    isVaultOpen: () => true, defaultName: () => o.defaultName || "You",
    hooks: {
      saveBarChanged: (failed) => seen.bars.push(failed), applyLocale: (l) => seen.locales.push(l.ui_locale),
      log: () => { seen.logs += 1; }, render: () => undefined, renderUnlessTyping: () => undefined,
    },
  });
  if (!o.notLoaded) store.takeLoaded(Object.assign({}, STORED));
  const byId = (id) => page.document.getElementById(id);
  return { clock, backend, page, state, store, bridge, seen, byId };
}

test("every input on screen lands in its key by its own rule, and keys whose input is absent stay", async () => {
  const cases = [
    ["settings-ai-base-url", { value: "  http://localhost:11434 " }, "ai_base_url", "http://localhost:11434"],
    ["settings-daily-capacity", { value: "45x" }, "daily_capacity_minutes", 45],
    ["settings-daily-capacity", { value: "" }, "daily_capacity_minutes", 330],
    ["settings-sound-enabled", { checked: false }, "sound_enabled", false],
    ["settings-capture-learning", { checked: true }, "capture_learning", true],
    ["settings-capture-date-order", { value: "day_first" }, "capture_date_order", "day_first"],
    ["settings-region-format", { value: "en-GB" }, "region_format", "en-GB"],
    ["settings-quiet-start", { value: "22:15" }, "quiet_hours_start", "22:15"],
    ["settings-quiet-end", { value: "not a time" }, "quiet_hours_end", "07:30"],
  ];
  for (const [id, props, key, expected] of cases) {
    const { state, store } = await storeWith({}, { body: [input(id, props)] });
    state.settings.quiet_hours_end = "07:30";
    store.update();
    assert.deepEqual(plain(state.settings[key]), expected, id + " " + JSON.stringify(props));
    assert.equal(state.settings.language, "system", "an input that is not on screen leaves its key");
  }
});

test("the AI key stays in its field alone and the shortcut text is kept aside, neither in the settings record", async () => {
  const { state, store } = await storeWith({}, {
    body: [input("settings-ai-api-key", { value: "sk-secret" }), input("settings-capture-shortcut", { value: "Ctrl+Alt+K", defaultValue: "Ctrl+Shift+Space" })],
  });
  store.update();
  assert.equal(store.aiKeyDraft, undefined, "the store keeps no copy of the key");
  assert.ok(!JSON.stringify(state).includes("sk-secret"), "nor does the page's state");
  assert.equal(state.shortcutDraft, "Ctrl+Alt+K");
  store.lockEngaged();
  assert.equal(state.shortcutDraft, null, "the lock forgets the shortcut text");
});

test("the display name: the UI language's default stores \"You\" and only a real change marks the name as chosen", async () => {
  const cases = [
    // typed, stored before, stored after, chosen
    ["Du", "You", "You", undefined],
    ["  Ana  ", "You", "Ana", true],
    ["Ana", "Ana", "Ana", undefined],
    ["Du", "Ana", "You", true],
  ];
  for (const [typed, before, after, chosen] of cases) {
    const { state, store } = await storeWith({}, { body: [input("settings-display-name", { value: typed })], defaultName: "Du" });
    state.settings.user_display_name = before;
    store.update();
    assert.equal(state.settings.user_display_name, after, typed);
    assert.equal(state.settings.display_name_chosen, chosen, typed);
  }
});

test("a key pressed every 300 ms sends one save of the whole record, 400 ms after the last key", async () => {
  const box = input("settings-daily-capacity", { value: "330" });
  const { clock, backend, store } = await storeWith({ save_settings: () => SAVED }, { body: [box] });
  for (const v of ["34", "345", "3450", "345"]) {
    box.value = v;
    store.update();
    await clock.advance(300);
  }
  assert.equal(backend.sent("save_settings").length, 0);
  await clock.advance(100);
  await flush();
  const sent = backend.sent("save_settings");
  assert.equal(sent.length, 1);
  assert.equal(sent[0].args.settings.daily_capacity_minutes, 345);
  assert.equal(sent[0].args.settings.language, "system", "the whole record goes out");
  assert.deepEqual(plain(store.unsaved()), {});
});

test("a reload read before a save's answer still shows what that save wrote, and one read during the pause keeps the typing", async () => {
  const box = input("settings-daily-capacity", { value: "600" });
  const { clock, backend, state, store } = await storeWith({}, { body: [box] });
  store.update();
  await clock.advance(400);
  const call = backend.pending("save_settings")[0];
  assert.ok(call);

  store.reloadStarted();
  store.takeLoaded(Object.assign({}, STORED));
  assert.equal(state.settings.daily_capacity_minutes, 600, "the change on its way lies over the older database read");
  call.resolve(SAVED);
  await flush();
  store.takeLoaded(Object.assign({}, STORED));
  assert.equal(state.settings.daily_capacity_minutes, 600, "the answered save lies over a read made before it");
  assert.deepEqual(plain(store.unsaved()), {}, "and counts as saved");

  store.reloadStarted();
  store.takeLoaded(Object.assign({}, STORED, { daily_capacity_minutes: 420 }));
  assert.equal(state.settings.daily_capacity_minutes, 420, "a later reload takes the database's value");

  box.value = "480";
  store.update();
  // The page's loader puts the database's copy in place before handing it over.
  state.settings = Object.assign({}, state.settings, STORED, { daily_capacity_minutes: 420 });
  store.takeLoaded(Object.assign({}, STORED, { daily_capacity_minutes: 420 }));
  assert.equal(state.settings.daily_capacity_minutes, 480, "a change still waiting for its pause survives a reload");
});

test("the answer's locale is applied, and a failed save shows the bar until a later save works", async () => {
  const box = input("settings-language", { value: "de" });
  const { clock, backend, state, store, seen } = await storeWith({}, { body: [box] });
  store.update();
  await clock.advance(400);
  backend.pending("save_settings")[0].reject("{\"code\":\"DB_BUSY\",\"args\":{}}");
  await flush();
  assert.equal(state.settingsSaveFailed, true);
  assert.deepEqual(seen.bars.slice(-1), [true]);
  assert.equal(seen.logs, 1);
  assert.deepEqual(plain(store.unsaved()), { language: "de" });

  store.flush();
  await flush();
  backend.pending("save_settings")[0].resolve({ has_ai_key: true, locale: { ui_locale: "de", format_locale: "de-DE" } });
  await flush();
  assert.equal(state.settingsSaveFailed, false);
  assert.deepEqual(seen.bars.slice(-1), [false]);
  assert.deepEqual(seen.locales, ["de"]);
  assert.equal(state.settings.has_ai_key, true, "the program's word on the key is taken");
  await store.flush();
  await flush();
  assert.equal(backend.sent("save_settings").length, 2, "nothing left to flush once saved");
});

test("a change made 100 ms before the app locks is held and saved after unlock and reload", async () => {
  const box = input("settings-sound-enabled", { checked: false });
  const { clock, backend, state, store, bridge } = await storeWith({}, { body: [box] });
  store.update();
  await clock.advance(100);
  bridge.setLocked(true);
  store.lockEngaged();
  state.settings = Object.assign({}, STORED);
  await clock.advance(1000);
  assert.equal(backend.sent("save_settings").length, 0, "the lock stops the waiting save");
  assert.deepEqual(plain(store.held), { sound_enabled: false });

  bridge.setLocked(false);
  assert.equal(await store.applyNotSaved(), false, "nothing is sent before the data reloaded");
  store.takeLoaded(Object.assign({}, STORED));
  store.applyNotSaved();
  await flush();
  const sent = backend.sent("save_settings");
  assert.equal(sent.length, 1);
  assert.equal(sent[0].args.settings.sound_enabled, false);
  assert.deepEqual(plain(store.held), {});
});

test("a save the lock refuses is held without a failure, and so is one still on its way when the lock engages", async () => {
  const box = input("settings-capture-learning", { checked: false });
  const { clock, backend, state, store, seen } = await storeWith({}, { body: [box] });
  store.update();
  await clock.advance(400);
  backend.pending("save_settings")[0].reject("ORVANE_UI_LOCKED");
  await flush();
  assert.equal(state.settingsSaveFailed, false);
  assert.ok(!seen.bars.includes(true));
  assert.deepEqual(plain(store.held), { capture_learning: false });
  assert.equal(store.inFlight, 0, "the lock reset the count of saves on their way");
});

test("nothing is written while the data has not loaded or the stored settings could not be read", async () => {
  const box = input("settings-sound-enabled", { checked: false });
  const early = await storeWith({}, { body: [box], notLoaded: true });
  early.store.update();
  await early.clock.advance(400);
  await flush();
  assert.equal(early.backend.sent("save_settings").length, 0);
  assert.equal(early.state.settingsSaveFailed, true, "an early save shows the Not saved bar");

  const unreadable = await storeWith({}, { body: [input("settings-sound-enabled", { checked: false })], unreadable: true });
  unreadable.store.update();
  await unreadable.clock.advance(400);
  await unreadable.store.flush();
  await unreadable.store.setNow("private_reminders", true);
  await flush();
  assert.equal(unreadable.backend.sent("save_settings").length, 0);
});

test("the account's first name fills a name the user never chose, once per load", async () => {
  const cases = [
    // answer, stored, chosen, expected name, saves
    ["  Maya ", "You", undefined, "Maya", 1],
    ["Maya", "Mo", true, "Mo", 0],
    ["", "You", undefined, "You", 0],
    [null, "You", undefined, "You", 0],
  ];
  for (const [answer, stored, chosen, expected, saves] of cases) {
    const { backend, state, store } = await storeWith({ account_first_name: () => answer, save_settings: () => SAVED });
    state.settings.user_display_name = stored;
    if (chosen) state.settings.display_name_chosen = true;
    await store.adoptAccountName();
    await store.adoptAccountName();
    await flush();
    assert.equal(state.settings.user_display_name, expected, JSON.stringify(answer));
    assert.equal(backend.sent("save_settings").length, saves);
    assert.equal(backend.sent("account_first_name").length, 1);
  }
});
