// Settings on the whole page under a fake program: the rows of subsystems
// the program does not have say so in their bar, the theme and language
// change the page at once, a save the program refuses shows the Not saved
// bar, and the subpages open under their breadcrumb.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, Element, FakeClock, appScripts, plain } = require("./harness.js");

const INBOX = "00000000-0000-4000-8000-000000000001";
const SETTINGS = { language: "system", region_format: "system", daily_capacity_minutes: 330, sound_enabled: true, user_display_name: "You" };
const LOCALE = { ui_locale: "en", format_locale: "en-US", system_ui_locale: "en", system_format_locale: "en-US", hour_cycle: "h12",
  languages: [{ tag: "en", native_name: "English", status: "reviewed" }, { tag: "de", native_name: "Deutsch", status: "draft" }] };
const unplain = (html) => String(html).replace(/[\u2068\u2069]/g, "");

// `without` names page modules left out, as a build without that screen.
async function page(handlers, bootstrap, without) {
  const clock = new FakeClock();
  const app = new Element("div", { id: "app" });
  const all = Object.assign({
    app_ready: () => null,
    vault_status: () => ({ state: "unlocked" }),
    get_bootstrap_state: () => Object.assign({ tasks: [], lists: [{ id: INBOX, name: "Inbox" }], changes_seq: 1,
      settings: Object.assign({}, SETTINGS), locale: LOCALE, os_info: { os: "linux", app_version: "1.4.2" } }, bootstrap),
    get_reminder_status: () => ({ notifications_enabled: true }),
    get_desktop_integration: () => ({ launch_at_login: false, launch_at_login_available: true, capture_shortcut: "CommandOrControl+Shift+Space" }),
    list_capture_learning: () => [],
    set_window_theme: () => false,
  }, handlers);
  const p = loadPage({ scripts: appScripts(), body: [app], clock, handlers: all, skip: without || [] });
  await p.window.I18n.ready;
  await clock.advance(100);
  const open = async () => { p.window.openSettings(); await clock.advance(300); };
  return { p, clock, app, open, state: p.window.OrvanePage.state, sent: (cmd) => p.calls.filter((c) => c.cmd === cmd) };
}

test("Settings draws its sections, and each row whose subsystem is not there says so plainly, with nothing to press", async () => {
  const { p, app, open, state, clock, sent } = await page({ sync_status: () => ({ state: "signed_out" }) }, undefined, ["settings-ai.js"]);
  await open();
  const html = unplain(app.innerHTML);
  assert.equal(state.activeTab, "settings");
  for (const id of ["account", "appearance", "capture", "ai", "focus", "reminders", "os", "calendar"]) {
    assert.match(html, new RegExp(`id="settings-section-${id}"`), id);
  }
  for (const row of ["account", "connections"]) {
    assert.match(html, new RegExp(`id="settings-${row}-unavailable" role="status">This build of Orvane doesn’t have this yet\\.<`), row);
  }
  assert.doesNotMatch(html, /settingsAccountSignOut|openAccountDelete|openAgentConnections|id="settings-row-ai"/, "no button of a missing subsystem is drawn");
  assert.match(html, /id="settings-ai-unavailable" role="status">This build of Orvane doesn’t have this yet\.</, "a page with no AI screen has no AI engine either");
  assert.match(html, /<div class="settings-card settings-row is-unbuilt" id="settings-row-connections">/);
  assert.equal(sent("list_ai_models").length, 0, "nothing that may reach an AI provider is asked on opening");
  p.window.openSettingsSub("ai");
  await clock.advance(100);
  assert.match(unplain(app.innerHTML), /id="settings-ai-unavailable" role="status">This build of Orvane doesn’t have this yet\.</);
  assert.doesNotMatch(html, /settings-sync-unavailable/, "a subsystem that answers shows no bar");
  assert.match(html, /<option value="CommandOrControl\+Shift\+Space"|value="Ctrl\+Shift\+Space"/, "the shortcut reads Ctrl");
  assert.match(html, /Version 1\.4\.2/);
});

test("the theme changes the page's colours at once and the redrawn box shows it", async () => {
  const { p, app, open, sent, clock } = await page({});
  await open();
  p.window.setThemeMode("dark");
  await clock.advance(0);
  const root = p.document.documentElement;
  assert.equal(root.getAttribute("data-theme"), "dark");
  assert.equal(p.storage.get("orvane-theme-mode"), "dark");
  assert.match(app.innerHTML, /<option value="dark" selected>/);
  assert.deepEqual(plain(sent("set_window_theme").at(-1).args), { isDark: true, followSystem: false });
});

test("a new language from the save's answer changes the page's texts without a reload", async () => {
  const { p, app, open, clock, sent } = await page({
    save_settings: (a) => ({ has_ai_key: false, locale: Object.assign({}, LOCALE, { ui_locale: a.settings.language, format_locale: "de-DE" }) }),
  });
  await open();
  assert.match(app.innerHTML, /<h1 class="settings-heading" id="settings-title" tabindex="-1">Settings</);
  const select = new Element("select", { id: "settings-language" });
  select.value = "de";
  p.document.body.appendChild(select);
  p.window.updateSettings({ target: select });
  await clock.advance(399);
  assert.equal(sent("save_settings").length, 0);
  await clock.advance(400);
  assert.equal(sent("save_settings").length, 1);
  assert.equal(sent("save_settings")[0].args.settings.language, "de");
  assert.equal(p.window.I18n.uiLocale, "de");
  assert.match(app.innerHTML, /id="settings-title" tabindex="-1">Einstellungen</);
});

test("a save the program refuses shows the Not saved bar; controls with their own handler send no save", async () => {
  const { p, app, open, clock, sent } = await page({});
  await open();
  const box = new Element("input", { id: "settings-sound-enabled" });
  box.checked = false;
  p.document.body.appendChild(box);
  p.window.updateSettings({ target: new Element("select", { id: "settings-theme-mode" }) });
  await clock.advance(1000);
  assert.equal(sent("save_settings").length, 0);
  p.window.updateSettings({ target: box });
  await clock.advance(1000);
  assert.equal(sent("save_settings").length, 1);
  p.window.renderSettingsChange();
  await clock.advance(1000);
  assert.match(app.innerHTML, /id="settings-not-saved" role="alert"/);
});

test("subpages open under their breadcrumb, unknown ones are ignored, and home gives the focus back to their row", async () => {
  const { p, app, open, clock, state } = await page({ update_status: () => ({ enabled: false }) });
  await open();
  p.window.openSettingsSub("nowhere");
  assert.equal(state.settingsSub, null);
  p.window.openSettingsSub("about");
  await clock.advance(100);
  assert.equal(state.settingsSub, "about");
  const html = unplain(app.innerHTML);
  assert.match(html, /data-on-click="openSettingsHome\(\)">Settings</);
  assert.match(html, /id="settings-sub-title"[^>]*>About</);
  assert.match(html, /<dt>Made by<\/dt><dd>Pellume Labs LLC<\/dd>/);
  assert.doesNotMatch(html, /Check for updates/, "no updates card unless the program offers them");
  assert.doesNotMatch(html, /data-on-input="updateSettings/, "About's inputs are no settings");
  p.window.openSettingsHome();
  assert.equal(state.settingsSub, null);
  assert.match(app.innerHTML, /id="tab-settings" aria-selected="true"/, "Settings shows as an open tab");
  assert.match(app.innerHTML, /id="nav-settings" data-on-click="openSettings\(\)" aria-current="page"/);
  p.window.closeSettings();
  assert.equal(state.activeTab, "tasks");
  assert.equal(state.settingsTabOpen, false);
  assert.doesNotMatch(app.innerHTML, /id="tab-settings"/);
  assert.match(app.innerHTML, /aria-selected="true" data-tab-key="horizon:today"/, "back on the view's tab");
});

test("the shortcut is sent with CommandOrControl for a leading Ctrl in any case, and an empty box sends nothing", async () => {
  const { p, open, clock, sent } = await page({ set_capture_shortcut: () => null });
  await open();
  const box = new Element("input", { id: "settings-capture-shortcut" });
  p.document.body.appendChild(box);
  for (const typed of ["  ", " ctrl + alt+K ", "CTRL+Shift+Space", "Alt+Space"]) {
    box.value = typed;
    p.window.saveCaptureShortcut({ preventDefault() {} });
    await clock.advance(0);
  }
  assert.deepEqual(sent("set_capture_shortcut").map((c) => c.args.shortcut),
    ["CommandOrControl+alt+K", "CommandOrControl+Shift+Space", "Alt+Space"]);
});

test("Forget what capture learned asks twice within five seconds; a second click later arms it again", async () => {
  const { p, open, clock, sent, state } = await page({ forget_capture_learning: () => null });
  await open();
  p.window.forgetCaptureLearning();
  assert.equal(state.forgetLearningArmed, true);
  await clock.advance(6000);
  assert.equal(state.forgetLearningArmed, false);
  p.window.forgetCaptureLearning();
  await clock.advance(0);
  assert.equal(sent("forget_capture_learning").length, 0, "the late click only arms it");
  await clock.advance(1000);
  p.window.forgetCaptureLearning();
  await clock.advance(0);
  assert.equal(sent("forget_capture_learning").length, 1);
  assert.match(state.toast.message, /Capture forgot what it learned/);
});

test("a setting changed just before the app locks is in the record after unlock and reaches the program", async () => {
  let locked = false;
  const { p, open, clock, sent, state } = await page({
    save_settings: () => { if (locked) throw "ORVANE_UI_LOCKED"; return { has_ai_key: false, locale: LOCALE }; },
  });
  await open();
  const box = new Element("input", { id: "settings-sound-enabled" });
  box.checked = false;
  p.document.body.appendChild(box);
  p.window.updateSettings({ target: box });
  await clock.advance(100);
  locked = true;
  p.emit("app-locked");
  await clock.advance(1000);
  box.remove();
  locked = false;
  p.emit("app-unlocked");
  await clock.advance(1000);
  assert.equal(state.settings.sound_enabled, false, "the reload did not put the old value back");
  const last = sent("save_settings").at(-1);
  assert.ok(last, "the change was sent");
  assert.equal(last.args.settings.sound_enabled, false);
  assert.equal(sent("get_bootstrap_state").length, 2, "sent after the reload that followed the unlock");
});

test("lists that share a name get a card each with their open tasks; a group with one list left shows nothing", async () => {
  const A = "00000000-0000-4000-8000-00000000000a";
  const B2 = "00000000-0000-4000-8000-00000000000b";
  const C = "00000000-0000-4000-8000-00000000000c";
  const { app, open } = await page({}, {
    lists: [{ id: INBOX, name: "Inbox" }, { id: A, name: "Home" }, { id: B2, name: "Home" }],
    tasks: [{ id: "00000000-0000-4000-8000-000000000101", title: "Mop", horizon: "today", list_id: B2 }],
    duplicate_lists: [{ name: "Home", list_ids: [A, B2] }, { name: "Gone", list_ids: [C, INBOX] }],
  });
  await open();
  const html = unplain(app.innerHTML);
  assert.match(html, /Lists that share a name/);
  assert.match(html, /Open tasks: 0 \(the first of this name\)/);
  assert.match(html, /Open tasks: 1</);
  assert.equal(html.split("Rename…").length - 1, 2, "one card per list of a group still present");
  assert.match(html, new RegExp(`openEditListModal\\(&quot;Home&quot;, &quot;${B2}&quot;\\)`));
});

test("the Privacy page's locks end with the private-reminders switch, which saves at once", async () => {
  const { p, app, open, clock, sent } = await page({ save_settings: () => ({ has_ai_key: false }) });
  await open();
  p.window.openPrivacySettings();
  await clock.advance(100);
  const html = unplain(app.innerHTML);
  const locks = html.indexOf("Locks");
  const card = html.indexOf('id="settings-private-reminders"');
  assert.ok(locks > 0 && card > locks, "the switch sits in the locks section");
  assert.match(html, /id="settings-private-reminders" aria-labelledby="settings-private-reminders-label" data-on-change="setPrivateReminders\(this.checked\)"/);
  p.window.setPrivateReminders(true);
  await clock.advance(0);
  assert.equal(sent("save_settings").length, 1, "no pause before the save");
  assert.equal(sent("save_settings")[0].args.settings.private_reminders, true);
  await clock.advance(100);
  assert.match(unplain(app.innerHTML), /id="settings-private-reminders" checked/);
});

test("Check for updates asks for a check the user wanted, and a refusal to decode never reaches the update card", async () => {
  const { p, open, clock, state, sent } = await page({
    update_status: () => ({ enabled: true, stage: "idle" }),
    update_check: () => { throw "invalid args `manual` for command `update_check`: command update_check missing required key manual"; },
  });
  await open();
  p.window.openSettingsSub("about");
  await clock.advance(100);
  await p.window.checkForUpdates();
  await clock.advance(0);
  assert.equal(JSON.stringify(sent("update_check").map((c) => c.args)), JSON.stringify([{ manual: true }]));
  const card = p.document.body.children.find((c) => c.className === "update-card");
  assert.match(unplain(card.innerHTML), /<p class="update-text">Couldn&#39;t check for updates\.<\/p>/);
  assert.equal(state.toast, null);
});

test("with no notification service the card says so and offers neither a test nor the system's settings", async () => {
  for (const [status, says, buttons] of [
    [{ notifications_enabled: false, notifications_available: false }, "Notifications aren’t available on this desktop", 0],
    [{ notifications_enabled: true, notifications_available: true }, "Notifications are on.", 1],
  ]) {
    const { app, open } = await page({ get_reminder_status: () => status });
    await open();
    const card = /id="settings-notifications-card">(.*?)<div class="settings-card"/.exec(unplain(app.innerHTML));
    assert.ok(card, "the card is drawn");
    assert.ok(card[1].includes(says), card[1]);
    assert.equal((card[1].match(/<button/g) || []).length, buttons);
  }
});

test("a calendar file the program cannot import yet says so in the calendar row, not in a toast", async () => {
  const { p, app, open, clock, state, sent } = await page({});
  await open();
  // Import files are decoded by the page's import helpers, which this page leaves out.
  p.window.OrvaneImportFiles = { decode: (bytes) => Buffer.from(bytes).toString("utf8") };
  const file = { arrayBuffer: () => Promise.resolve(new TextEncoder().encode("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n").buffer) };
  await p.window.handleCalendarIcsSelect(file);
  await clock.advance(100);
  assert.equal(sent("import_calendar_ics").length, 1);
  assert.match(sent("import_calendar_ics")[0].args.rawIcs, /^BEGIN:VCALENDAR/);
  assert.match(unplain(app.innerHTML), /id="settings-calendar-unavailable" role="status">This build of Orvane doesn’t have this yet\.</);
  assert.equal(state.toast, null);
});

test("a setting the page saved takes the program's later value on the next read, as one changed elsewhere must", async () => {
  let stored = Object.assign({}, SETTINGS);
  const { p, open, clock, state, sent } = await page({
    save_settings: (args) => { stored = Object.assign({}, args.settings); return { has_ai_key: false, locale: LOCALE }; },
    get_bootstrap_state: () => ({ tasks: [], lists: [{ id: INBOX, name: "Inbox" }], changes_seq: 1,
      settings: Object.assign({}, stored), locale: LOCALE, os_info: { os: "linux", app_version: "1.4.2" } }),
    get_tasks_since: () => ({ reset: true }),
  });
  await open();
  const box = new Element("input", { id: "settings-sound-enabled" });
  box.checked = false;
  p.document.body.appendChild(box);
  p.window.updateSettings({ target: box });
  await clock.advance(2000);
  box.remove();
  assert.equal(stored.sound_enabled, false, "the change was saved");
  stored = Object.assign({}, stored, { sound_enabled: true });
  p.emit("tasks-updated", { full: true });
  await clock.advance(2000);
  assert.equal(sent("get_bootstrap_state").length, 2, "the change made the page read again");
  assert.equal(state.settings.sound_enabled, true, "the read shows the program's value, not the page's older save");
});
