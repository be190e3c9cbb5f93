// The Settings tab: its navigation pane, the frame of the home page and of
// the subpages under their breadcrumb, opening and moving around, the rows
// of subsystems the program lacks, and the page's life around the settings.
// The sections and subpages are drawn by the settings-*.js files built here;
// the record behind the inputs is kept and written by the settings store,
// the look and language by the theme. Built on the page's core.
import { OrvaneActions } from "./actions.js";
import { OrvaneApp, ask, provide } from "./app.js";
import { OrvaneIcons } from "./icons.js";
import { OrvaneKeyboard } from "./keyboard.js";
import { OrvanePageEvents } from "./page-events.js";
import { OrvaneRender } from "./render.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneSettingsAbout } from "./settings-about.js";
import { OrvaneSettingsCalendar } from "./settings-calendar.js";
import { OrvaneSettingsCapture } from "./settings-capture.js";
import { OrvaneSettingsHome } from "./settings-home.js";
import { OrvaneSettingsMarkup } from "./settings-markup.js";
import { OrvaneSettingsStore } from "./settings-store.js";
import { OrvaneSettingsSystem } from "./settings-system.js";
import { OrvaneNavLayout } from "./nav-layout.js";
import { OrvaneTabs } from "./tabs.js";
import { OrvaneSyncHeard } from "./sync-heard.js";
import { OrvaneTheme } from "./theme.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneViews } from "./views.js";

// The handlers this file gives the markup, registered at its end.
const on = {};

const A = OrvaneApp;
const { I18n, Fmt, B, t, plain, state, change, bridge, invokeBackend } = A;
const V = OrvaneViews;
const esc = V.esc;
const jsArg = V.jsArg;
const icons = OrvaneIcons || {};
const render = () => OrvaneRender.redraw();
const renderUnlessTyping = () => OrvaneRender.renderSoon();
const toast = (text) => OrvaneToast.showToast(text);
const announce = (text) => OrvaneRender.announce(text);

const SETTINGS_SUBPAGES = Object.freeze({
  privacy: { title: "settings-privacy-title", settings: true, load: "privacy_status" },
  ai: { title: "settings-ai-title", settings: true, load: null },
  about: { title: "settings-section-about", settings: false, load: "update_status" },
  connections: { title: "settings-connections-title", settings: false, load: "bridge_list_clients" },
  sync: { title: "settings-sync-title", settings: false, load: "sync_status" },
  learned: { title: "settings-learned-title", settings: false, load: "list_capture_learning" },
});
const NAV = Object.freeze(["account", "appearance", "capture", "ai", "focus", "reminders", "os", "calendar",
  "privacy", "sync", "connections", "about"]);
// Rows whose screens come from a subsystem of their own: what each asks
// when Settings opens, so a subsystem that is not there says so in its row.
// Only local reads: the AI engine's list of models may reach a provider,
// so it is asked when its subpage is opened, not here. The agent
// connections screen lists each agent with its activity, so its row waits
// for the activity log, not only the list of agents.
const PROBES = Object.freeze([["account", "account_state"], ["sync", "sync_status"],
  ["connections", "bridge_list_activity"]]);

change((s) => Object.assign(s, {
  settingsSub: null, settingsSection: null, reminderStatus: null, desktop: null, shortcutDraft: null,
  learnedHabits: [], forgetLearningArmed: false, aboutUpdates: false, aboutCopied: null, licences: null,
  calendarClear: null, accountBusy: null, settingsUnreadable: Boolean(state.settingsUnreadable),
  settingsSaveFailed: false, settingsUnbuilt: {}, locale: state.locale || null,
}, "privacy" in s ? {} : { privacy: null }));

// Markup other screens put into Settings: "privacy" (the Privacy &
// encryption subpage's body), "home-rows" (rows before About's, such as
// the danger zone). Each drawer returns HTML text.
const parts = new Map();
function addPart(slot, draw) { if (typeof draw === "function") parts.set(String(slot), (parts.get(String(slot)) || []).concat([draw])); }
function drawParts(slot) { return (parts.get(slot) || []).map((draw) => draw() || "").join(""); }

// What a screen's parts read when it opens ("home" or a subpage's name):
// drawing them asks the program nothing.
const openers = new Map();
function onOpen(screen, load) { if (typeof load === "function") openers.set(String(screen), (openers.get(String(screen)) || []).concat([load])); }
function opened(screen) { (openers.get(screen) || []).forEach((load) => load()); }

const store = OrvaneSettingsStore.create({
  invoke: invokeBackend, state, change, hasIpc: bridge.hasIpc, isLocked: () => bridge.uiLocked,
  lockEpoch: () => bridge.lockEpoch, isVaultOpen: () => A.run.vaultUnlocked,
  defaultName: () => plain(I18n.tPlain("settings-display-name-default")),
  hooks: {
    render: () => OrvaneRender.renderSoon(),
    renderUnlessTyping,
    configureFormat: (locale) => Fmt.configure(locale),
    applyLocale: (locale) => theme.applyLocale(locale),
    saveBarChanged: () => showSaveBar(),
    inputRead: (input, record) => liveText(input, record),
    log: (err) => { if (window.console) window.console.warn("Settings not saved:", err); },
  },
});

const theme = OrvaneTheme.create({
  invoke: invokeBackend, hasIpc: bridge.hasIpc, state, change,
  hooks: { render: () => render(), renderUnlessTyping },
});

function isDesktop() { return bridge.hasIpc; }
const m = OrvaneSettingsMarkup.create({ t, plain, esc, icons, state, Fmt });
const shared = {
  state, change, t, plain, esc, jsArg, I18n, Fmt, B, invoke: invokeBackend, render, renderUnlessTyping, toast, announce,
  isDesktop, m, store, theme, drawParts, hasPart: (slot) => parts.has(slot), focusById, probe, rememberProbe, reloadData,
};
const system = OrvaneSettingsSystem.create(shared);
const capture = OrvaneSettingsCapture.create(shared);
const calendar = OrvaneSettingsCalendar.create(shared);
const about = OrvaneSettingsAbout.create(shared);
const home = OrvaneSettingsHome.create(Object.assign({ system, capture, calendar, about }, shared));
onOpen("home", () => home.opened());

// Texts beside an input that follow it while typing, before any redraw.
function liveText(input, record) {
  const el = (id) => document.getElementById(id);
  if (input.id === "settings-daily-capacity" && el("settings-capacity-hours")) el("settings-capacity-hours").textContent = plain(home.hoursText(record.daily_capacity_minutes));
  if (input.id === "settings-region-format") theme.showRegionPreview(record.region_format);
}

function showSaveBar() {
  const slot = document.getElementById("settings-save-slot");
  if (slot) slot.innerHTML = m.saveBar();
}

// --- the navigation pane ----------------------------------------------------------------

function markedItem() {
  if (state.settingsSub === "learned") return "capture";
  return state.settingsSub || state.settingsSection || "account";
}

function renderNav() {
  const marked = markedItem();
  const items = NAV.filter((id) => id !== "os" || system.systemShown()).map((id) => {
    const label = id === "os" ? t("settings-about-os") : t("settings-section-" + id);
    const action = SETTINGS_SUBPAGES[id] ? `openSettingsSub('${id}')` : `goSettingsSection('${id}')`;
    const current = id === marked ? ` aria-current="page"` : "";
    return `<li><button type="button" class="settings-nav-item${id === marked ? " is-selected" : ""}" data-nav-item="${id}"${current} data-on-click="${action}">${esc(label)}</button></li>`;
  }).join("");
  return `<nav class="settings-nav" aria-label="${esc(plain(t("nav-settings")))}"><ul>${items}</ul></nav>`;
}

// --- subpages ------------------------------------------------------------------------

function renderSubBody(name) {
  if (name === "about") return about.renderAbout();
  if (name === "learned") return capture.renderLearned();
  // The lock's own screens draw the privacy page up to its locks section,
  // which the private-reminders switch ends; "Your data" comes after it.
  if (name === "privacy") return drawParts(name) + (isDesktop() ? home.privateRemindersCard() : "") + drawParts("privacy-end") + m.unbuiltBar(name);
  return drawParts(name) + m.unbuiltBar(name);
}

function renderSub(name) {
  const sub = SETTINGS_SUBPAGES[name];
  return `<nav class="settings-breadcrumb" aria-label="${esc(plain(t("settings-breadcrumb")))}"><ol>` +
    `<li><button type="button" class="settings-crumb" data-on-click="openSettingsHome()">${m.msg("nav-settings")}</button></li>` +
    `<li><h1 class="settings-heading" id="settings-sub-title" tabindex="-1" aria-current="page">${m.msg(sub.title)}</h1></li></ol></nav>` +
    (sub.settings ? `<div id="settings-save-slot">${m.saveBar()}</div>` : "") + renderSubBody(name);
}

function renderSettingsPage() {
  const sub = state.settingsSub && SETTINGS_SUBPAGES[state.settingsSub] ? state.settingsSub : null;
  const inputs = !sub || SETTINGS_SUBPAGES[sub].settings;
  return `<div class="settings-layout">${renderNav()}<main class="fluent-page settings-page" id="settings-page"` +
    `${inputs ? ` data-on-input="updateSettings(event)" data-on-change="updateSettings(event)"` : ""}>` +
    (sub ? renderSub(sub) : home.renderHome()) + `</main></div>`;
}

OrvaneScreens.addPage("settings", () => renderSettingsPage());
OrvaneScreens.addDialog(() => (state.activeTab === "settings" ? calendar.renderCalendarClearDialog() + about.renderLicencesDialog() : ""));

// --- opening, closing and moving around ---------------------------------------------------------

function rememberProbe(row, err) {
  if (B.isCode(err, "NOT_AVAILABLE")) change((s) => { s.settingsUnbuilt[row] = true; });
}

function probe(row, command) {
  return invokeBackend(command, {}, { quiet: true }).then((answer) => {
    if (row in state.settingsUnbuilt) change((s) => { delete s.settingsUnbuilt[row]; });
    return answer;
  }, (err) => { rememberProbe(row, err); return null; });
}

function loadSub(name) {
  const sub = SETTINGS_SUBPAGES[name];
  if (name === "ai" && isDesktop() && !parts.has("ai")) return probe("ai", "list_ai_models");
  if (!sub || !sub.load || !isDesktop()) return Promise.resolve();
  if (name === "learned") return capture.loadLearnedHabits();
  if (name === "privacy") return loadPrivacy();
  const mark = OrvaneSyncHeard.mark();
  return probe(name, sub.load).then((answer) => {
    change((s) => { if (name === "about") s.aboutUpdates = Boolean(answer && answer.enabled === true); });
    if (name === "sync") OrvaneSyncHeard.answer(answer, mark);
  });
}

function loadPrivacy() {
  // A read from before the status was forgotten (a rotation, a vault notice) would draw the old one.
  const asked = state.privacyAsked || 0;
  return probe("privacy", "privacy_status").then((answer) => {
    if ((state.privacyAsked || 0) !== asked) return;
    change((s) => { s.privacy = answer && typeof answer === "object" && !Array.isArray(answer) ? answer : { failed: true }; });
  });
}

function focusById(id) {
  const el = document.getElementById(id);
  if (el) el.focus({ preventScroll: true });
}

function scrollPageTop() {
  const page = document.getElementById("settings-page");
  if (page) page.scrollTop = 0;
}

on.openSettings = function () {
  change((s) => {
    s.settingsSub = null;
    s.settingsSection = null;
    s.settingsTabOpen = true;
    s.shortcutDraft = null;
    s.aiTestResult = null;
    s.activeTab = "settings";
  }, () => focusById("settings-title"));
  render();
  opened("home");
  if (!isDesktop()) return Promise.resolve();
  return invokeBackend("get_reminder_status", {}, { quiet: true })
    .then((r) => change((s) => { s.reminderStatus = r && typeof r === "object" ? r : { unknown: true }; }),
      (err) => change((s) => { s.reminderStatus = B.isLockedError(err) ? null : { unknown: true }; }))
    .then(() => invokeBackend("get_desktop_integration", {}, { quiet: true }).then(
      (d) => change((s) => { s.desktop = d && typeof d === "object" ? d : null; }), () => change((s) => { s.desktop = null; })))
    .then(() => {
      PROBES.forEach(([row, command]) => probe(row, command).then((answer) => {
        if (row === "account") ask("accountStateRead", answer);
        renderUnlessTyping();
      }));
      // Returned with the rest, so whoever waits for Settings waits for what it shows of privacy too.
      return Promise.all([loadPrivacy().then(() => renderUnlessTyping()), capture.loadLearnedHabits()]);
    })
    .then(() => renderUnlessTyping());
};

on.closeSettings = function () {
  leaveSync(null);
  change((s) => { s.settingsTabOpen = false; s.settingsSub = null; });
  const tabs = OrvaneTabs;
  const key = tabs.activeTabKey();
  if (!state.openTabs.length) tabs.openTab(key);
  else if (!state.openTabs.includes(key)) tabs.showTab(state.openTabs[state.openTabs.length - 1]);
  change((s) => { s.activeTab = "tasks"; });
  render();
};

// Leaving Settings › Sync by any way clears what its failed actions said.
function leaveSync(next) { if (state.settingsSub === "sync" && next !== "sync") ask("syncPageLeft"); }

on.openSettingsSub = function (name) {
  if (!Object.prototype.hasOwnProperty.call(SETTINGS_SUBPAGES, name)) return Promise.resolve();
  if (!isDesktop() && name !== "about" && name !== "ai") return Promise.resolve();
  leaveSync(name);
  const opening = state.activeTab !== "settings" ? window.openSettings() : Promise.resolve();
  change((s) => { s.settingsSub = name; }, () => { scrollPageTop(); focusById("settings-sub-title"); });
  render();
  opened(name);
  return Promise.all([opening, loadSub(name)]).then(() => {
    if (state.settingsSub === name) renderUnlessTyping();
  });
};

on.openSettingsHome = function () {
  const was = state.settingsSub;
  leaveSync(null);
  change((s) => { s.settingsSub = null; }, () => { if (was) focusById("settings-row-" + was); });
  render();
  opened("home");
};

on.openPrivacySettings = () => on.openSettingsSub("privacy");
on.openAgentConnections = () => window.openSettingsSub("connections");

on.goSettingsSection = function (id) {
  if (!NAV.includes(id)) return;
  leaveSync(null);
  change((s) => { s.settingsSub = null; s.settingsSection = id; }, () => {
    const page = document.getElementById("settings-page");
    const heading = document.getElementById("settings-section-" + id);
    if (page && heading) {
      const reduce = window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches;
      const margin = Number.parseFloat(window.getComputedStyle(heading).scrollMarginTop) || 0;
      const top = heading.getBoundingClientRect().top - page.getBoundingClientRect().top + page.scrollTop - margin;
      pinned = true;
      if (typeof page.scrollTo === "function") page.scrollTo({ top, behavior: reduce ? "auto" : "smooth" });
      heading.focus({ preventScroll: true });
    }
    markNav(id);
  });
  render();
  opened("home");
};

// --- the settings inputs --------------------------------------------------------------------

const INPUT_IDS = new Set(OrvaneSettingsStore.INPUTS.map((i) => i.id));
// Controls with handlers of their own bubble here too; only the table's inputs count.
on.updateSettings = function (event) {
  const target = event && event.target;
  const id = target && (target.id || (typeof target.getAttribute === "function" ? target.getAttribute("id") : null));
  if (event && !INPUT_IDS.has(id)) return;
  store.update();
};
on.renderSettingsChange = function () { store.update(); render(); };
on.setThemeMode = (mode) => theme.setThemeMode(mode);
on.togglePasswordReveal = (id, buttonEl) => OrvaneTheme.togglePasswordReveal(id, buttonEl);
on.stepNumberBox = (id, step) => OrvaneTheme.stepNumberBox(id, step);
on.setPrivateReminders = (on) => store.setNow("private_reminders", Boolean(on));

function reloadData() { return A.loader.syncFromBackend().then(() => renderUnlessTyping(), () => undefined); }

// As the home page scrolls, the pane marks the section whose heading is
// the last at or above a line 96 px below the page's top, the last one at
// the very end; a clicked item stays marked until the user scrolls.
const SPY_LINE_PX = 96;
const END_SLACK_PX = 4;
let pinned = false;
function markNav(id) {
  for (const item of document.querySelectorAll(".settings-nav-item")) {
    const on = item.getAttribute("data-nav-item") === id;
    item.classList.toggle("is-selected", on);
    if (on) item.setAttribute("aria-current", "page"); else item.removeAttribute("aria-current");
  }
}
function spy(event) {
  const page = event && event.target;
  if (!page || page.id !== "settings-page" || state.settingsSub || pinned) return;
  const headings = Array.from(page.querySelectorAll(".settings-section-title"));
  if (!headings.length) return;
  const line = page.getBoundingClientRect().top + SPY_LINE_PX;
  let current = headings[0];
  for (const h of headings) if (h.getBoundingClientRect().top <= line) current = h;
  const atEnd = page.scrollTop + page.clientHeight >= page.scrollHeight - END_SLACK_PX;
  let id = (atEnd ? "about" : current.id.replace(/^settings-section-/, ""));
  if (id === "danger") id = atEnd ? "about" : "calendar";
  if (!NAV.includes(id) || id === state.settingsSection) return;
  change((s) => { s.settingsSection = id; }, () => markNav(id));
}
document.addEventListener("scroll", spy, true);
for (const type of ["wheel", "touchstart", "keydown", "pointerdown"]) {
  document.addEventListener(type, (e) => { if (pinned && e.target && e.target.closest && e.target.closest("#settings-page")) pinned = false; }, true);
}

// Alt+Left on a subpage goes home, but not from a text field, an IME or a dialog.
window.addEventListener("keydown", (e) => {
  if (state.activeTab !== "settings" || !state.settingsSub) return;
  if (e.key !== "ArrowLeft" || !e.altKey || e.ctrlKey || e.metaKey || e.isComposing) return;
  if (OrvaneRender.isTextField(document.activeElement) || OrvaneKeyboard.dialogOpen()) return;
  e.preventDefault();
  window.openSettingsHome();
});

// --- the page's life around the settings --------------------------------------------------------

// The handlers of the sections' markup, and this file's own.
const sectionHandlers = Object.assign({}, home.handlers, system.handlers, capture.handlers, calendar.handlers, about.handlers);
OrvaneActions.register(sectionHandlers);

// The app lock keeps what was not saved for the unlock; the reload after it lets it go out.
function watchLock() {
  bridge.nextAppLock().then(() => store.lockEngaged());
}
watchLock();

// Called by the page's full data load with the program's answer.
function dataLoaded(answer) {
  if (!answer || typeof answer !== "object") return;
  if (answer.os_info && typeof answer.os_info === "object") { change((s) => { s.osInfo = answer.os_info; }); theme.applySystemAccent(answer.os_info); }
  if (answer.settings && typeof answer.settings === "object") store.takeLoaded(answer.settings);
  if (answer.locale) theme.applyLocale(answer.locale);
  if (!bridge.uiLocked) {
    watchLock();
    store.applyNotSaved();
    store.adoptAccountName();
  }
}

theme.applyTheme(theme.storedMode());
try {
  const media = window.matchMedia && window.matchMedia("(prefers-color-scheme: dark)");
  if (media && typeof media.addEventListener === "function") media.addEventListener("change", () => theme.followSystem());
} catch (_) { /* no media queries */ }
window.addEventListener("focus", () => { theme.windowFocused(); });
// Settings still waiting out their pause go with the page's other unsaved
// work when the window hides, the app locks or the program quits.
const events = OrvanePageEvents;
if (events && typeof events.addFlusher === "function") events.addFlusher(() => store.flush());
else {
  window.addEventListener("pagehide", () => { store.flush(); });
  document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") store.flush(); });
}

export const OrvaneSettingsPage = Object.freeze({
  store, theme, dataLoaded, readStarting: () => store.reloadStarted(), addPart, onOpen, privateRemindersCard: () => home.privateRemindersCard(), renderSettingsPage,
  renderCalendarClearDialog: () => calendar.renderCalendarClearDialog(), renderLicencesDialog: () => about.renderLicencesDialog(), SETTINGS_SUBPAGES, NAV,
  flush: () => store.flush(),
  // The way into Settings at the foot of the navigation pane.
  navButton: () => `<div class="nav-foot"><button type="button" class="nav-item${state.activeTab === "settings" ? " is-selected" : ""}" id="nav-settings" data-on-click="openSettings()"` +
    `${state.activeTab === "settings" ? ` aria-current="page"` : ""}${OrvaneNavLayout.paneOpen(state) ? "" : ` title="${esc(plain(t("nav-settings")))}"`}><span class="icon" aria-hidden="true">${m.icon("settings")}</span>` +
    `<span class="nav-label">${m.msg("nav-settings")}</span></button></div>`,
  // Its close button and middle click only while another tab is open.
  tab: (o) => (state.settingsTabOpen
    ? `<div class="tab${state.activeTab === "settings" ? " is-active" : ""}" role="presentation"><button type="button" role="tab" class="tab-button" id="tab-settings" aria-selected="${state.activeTab === "settings"}" data-on-click="openSettings()"` +
      `${o && o.closable ? ` data-on-auxclick="event.button === 1 ? closeSettings() : null"` : ""}><span class="icon" aria-hidden="true">${m.icon("settings")}</span><span class="tab-label">${m.msg("nav-settings")}</span></button>` +
      (o && o.closable ? `<button type="button" class="tab-close" title="${esc(plain(t("tabs-close-title")))}" aria-label="${esc(plain(t("tabs-close-label", { name: plain(t("nav-settings")) })))}" data-on-click="closeSettings()">×</button>` : "") + `</div>`
    : ""),
});

provide("settingsDataLoaded", (answer) => OrvaneSettingsPage.dataLoaded(answer));
provide("settingsReadStarting", () => OrvaneSettingsPage.readStarting());
provide("adoptAccountName", () => store.adoptAccountName(true));
OrvaneScreens.fill("nav-end", () => OrvaneSettingsPage.navButton());
OrvaneScreens.fill("tab-strip-end", (o) => OrvaneSettingsPage.tab(o));
OrvaneActions.register(on);
