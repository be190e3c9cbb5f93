// The Settings tab: its navigation pane, the home page of sections and
// cards, the About subpage, and the handlers its markup names. The record
// behind its inputs is kept and written by the settings store; the look
// and language by the theme. Loaded after the page's core; page thread only.
(function () {
  "use strict";
  const A = window.OrvaneApp;
  const { I18n, Fmt, B, t, plain, state, bridge, invokeBackend } = A;
  const V = window.OrvaneViews;
  const esc = V.esc;
  const jsArg = V.jsArg;
  const icons = window.OrvaneIcons || {};
  const render = () => window.OrvaneRender.render();
  const renderUnlessTyping = () => window.OrvaneRender.renderUnlessTyping();
  const toast = (text) => window.OrvaneToast.showToast(text);
  const announce = (text) => window.OrvaneRender.announce(text);

  const COPIED_MS = 2000;
  const FORGET_ARMED_MS = 5000;
  const CAPACITY = Object.freeze({ min: 60, max: 720, step: 15 });
  const APP_NAME = "Orvane To Do";
  const MAKER = "Pellume Labs LLC";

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
  // so it is asked when its subpage is opened, not here.
  const PROBES = Object.freeze([["account", "account_state"], ["sync", "sync_status"],
    ["connections", "bridge_list_clients"]]);

  Object.assign(state, {
    settingsSub: null, settingsSection: null, reminderStatus: null, desktop: null, shortcutDraft: null,
    learnedHabits: [], forgetLearningArmed: false, aboutUpdates: false, aboutCopied: null, licences: null,
    calendarClear: null, accountBusy: null, settingsUnreadable: Boolean(state.settingsUnreadable),
    settingsSaveFailed: false, settingsUnbuilt: {}, locale: state.locale || null,
  });
  if (!("privacy" in state)) state.privacy = null;

  // Markup other screens put into Settings: "privacy" (the Privacy &
  // encryption subpage's body), "home-rows" (rows after Privacy's, such as
  // the danger zone). Each drawer returns HTML text.
  const parts = new Map();
  function addPart(slot, draw) { if (typeof draw === "function") parts.set(String(slot), (parts.get(String(slot)) || []).concat([draw])); }
  function drawParts(slot) { return (parts.get(slot) || []).map((draw) => draw() || "").join(""); }

  const store = window.OrvaneSettingsStore.create({
    invoke: invokeBackend, state, hasIpc: bridge.hasIpc, isLocked: () => bridge.uiLocked,
    lockEpoch: () => bridge.lockEpoch, isVaultOpen: () => A.run.vaultUnlocked,
    defaultName: () => plain(I18n.tPlain("settings-display-name-default")),
    hooks: {
      render: () => window.OrvaneRender.renderSoon(),
      renderUnlessTyping,
      configureFormat: (locale) => Fmt.configure(locale),
      applyLocale: (locale) => theme.applyLocale(locale),
      saveBarChanged: () => showSaveBar(),
      inputRead: (input, record) => liveText(input, record),
      log: (err) => { if (window.console) window.console.warn("Settings not saved:", err); },
    },
  });

  const theme = window.OrvaneTheme.create({
    invoke: invokeBackend, hasIpc: bridge.hasIpc, state,
    hooks: { render: () => render(), renderUnlessTyping },
  });

  // --- small pieces of markup ----------------------------------------------------------

  function icon(name) { return icons[name] || ""; }
  function msg(id, args) { return esc(t(id, args)); }
  function isDesktop() { return bridge.hasIpc; }

  function bar(id, text, tone) {
    const role = tone === "error" ? "alert" : "status";
    return `<div class="info-bar settings-bar is-${tone}" id="${id}" role="${role}">${esc(text)}</div>`;
  }

  function card(o) {
    const desc = o.desc === undefined || o.desc === null ? "" :
      `<div class="settings-card-description"${o.descId ? ` id="${o.descId}"` : ""}>${o.descHtml ? o.desc : esc(o.desc)}</div>`;
    return `<div class="settings-card"${o.id ? ` id="${o.id}"` : ""}>` +
      `<span class="settings-card-icon" aria-hidden="true">${icon(o.icon)}</span>` +
      `<div class="settings-card-text"><div class="settings-card-title"${o.titleId ? ` id="${o.titleId}"` : ""}>${esc(o.title)}</div>${desc}</div>` +
      `<div class="settings-card-control">${o.control || ""}</div>${o.after || ""}</div>`;
  }

  function toggle(id, on, labelledBy, handler) {
    const change = handler ? ` data-on-change="${handler}"` : "";
    return `<input type="checkbox" role="switch" class="fluent-switch" id="${id}"${on ? " checked" : ""} aria-labelledby="${labelledBy}"${change}>`;
  }

  function select(id, options, chosen, labelledBy, handler) {
    const change = handler ? ` data-on-change="${handler}"` : "";
    return `<select id="${id}" class="fluent-select" aria-labelledby="${labelledBy}"${change}>` +
      options.map(([value, label]) => `<option value="${esc(value)}"${value === chosen ? " selected" : ""}>${esc(label)}</option>`).join("") +
      `</select>`;
  }

  function button(label, handler, extra) {
    return `<button type="button" class="button${extra && extra.cls ? " " + extra.cls : ""}"${extra && extra.id ? ` id="${extra.id}"` : ""}` +
      `${extra && extra.disabled ? " disabled" : ""} data-on-click="${handler}">${esc(label)}</button>`;
  }

  function unbuiltBar(row) {
    const text = state.settingsUnbuilt[row];
    return text ? bar("settings-" + row + "-unavailable", text, "error") : "";
  }

  function sectionHeading(id, title) {
    return `<h2 class="settings-section-title" id="settings-section-${id}" tabindex="-1">${esc(title)}</h2>`;
  }

  function timeBox(id, stored, labelledBy) {
    return `<input type="text" class="fluent-text time-box" id="${id}" inputmode="text" autocomplete="off" ` +
      `value="${esc(Fmt.timeInput(stored))}" placeholder="${esc(Fmt.timePattern())}" aria-labelledby="${labelledBy}" >`;
  }

  function hoursText(minutes) {
    return t("settings-capacity-description", { hours: Fmt.number(minutes / 60, { minimumFractionDigits: 1, maximumFractionDigits: 1 }) });
  }

  // Texts beside an input that follow it while typing, before any redraw.
  function liveText(input, record) {
    const el = (id) => document.getElementById(id);
    if (input.id === "settings-daily-capacity" && el("settings-capacity-hours")) el("settings-capacity-hours").textContent = plain(hoursText(record.daily_capacity_minutes));
    if (input.id === "settings-region-format") theme.showRegionPreview(record.region_format);
  }

  function showSaveBar() {
    const slot = document.getElementById("settings-save-slot");
    if (slot) slot.innerHTML = saveBar();
  }

  function saveBar() {
    if (!state.settingsSaveFailed) return "";
    return `<div class="info-bar settings-bar is-error" id="settings-not-saved" role="alert"><strong>${msg("settings-not-saved")}</strong> ${msg("settings-not-saved-text")}</div>`;
  }

  // --- the navigation pane ----------------------------------------------------------------

  function systemShown() { return isDesktop() && state.desktop !== null; }

  function markedItem() {
    if (state.settingsSub === "learned") return "capture";
    return state.settingsSub || state.settingsSection || "account";
  }

  function renderNav() {
    const marked = markedItem();
    const items = NAV.filter((id) => id !== "os" || systemShown()).map((id) => {
      const label = id === "os" ? t("settings-about-os") : t("settings-section-" + id);
      const action = SETTINGS_SUBPAGES[id] ? `openSettingsSub('${id}')` : `goSettingsSection('${id}')`;
      const current = id === marked ? ` aria-current="page"` : "";
      return `<li><button type="button" class="settings-nav-item${id === marked ? " is-selected" : ""}" data-nav-item="${id}"${current} data-on-click="${action}">${esc(label)}</button></li>`;
    }).join("");
    return `<nav class="settings-nav" aria-label="${esc(plain(t("nav-settings")))}"><ul>${items}</ul></nav>`;
  }

  // --- the home page ---------------------------------------------------------------------

  // Lists that share a name, as the program found them at load: one card
  // each, with a way to rename; nothing is merged.
  function duplicatesSection() {
    const groups = (Array.isArray(state.duplicateLists) ? state.duplicateLists : []).map((g) => ({
      name: g && g.name,
      lists: (g && Array.isArray(g.list_ids) ? g.list_ids : []).map((id) => state.lists.find((l) => l.backendId === String(id))).filter(Boolean),
    })).filter((g) => g.lists.length >= 2);
    if (!groups.length) return "";
    let out = `<h2 class="settings-section-title" id="settings-duplicates">${msg("settings-duplicates-title")}</h2>` +
      bar("settings-duplicates-info", plain(t("settings-duplicates-text")), "info");
    for (const g of groups) {
      g.lists.forEach((list, i) => {
        const open = state.tasks.filter((x) => x.list_id === list.backendId && x.status !== "completed").length;
        out += card({ icon: "list", title: list.name, desc: t("settings-duplicates-open", { count: open, first: i === 0 ? "yes" : "no" }),
          control: button(plain(t("settings-duplicates-rename")), `openEditListModal(${jsArg(list.name)}, ${jsArg(list.backendId)})`) });
      });
    }
    return out;
  }

  // The private-reminders switch, drawn on the Privacy & encryption subpage.
  function privateRemindersCard() {
    return card({ icon: "bellSlash", title: t("settings-private-reminders"), titleId: "settings-private-reminders-label",
      desc: t("settings-private-reminders-description"),
      control: toggle("settings-private-reminders", state.settings.private_reminders === true, "settings-private-reminders-label", "setPrivateReminders(this.checked)") });
  }

  function accountSection() {
    const busy = state.accountBusy === "signOut";
    const controls = button(busy ? plain(t("settings-account-signing-out")) : plain(t("settings-account-sign-out")), "settingsAccountSignOut()", { disabled: busy || Boolean(state.settingsUnbuilt.account) }) +
      button(plain(t("settings-account-delete")), "openAccountDelete()", { cls: "danger", disabled: Boolean(state.settingsUnbuilt.account) });
    return sectionHeading("account", t("settings-section-account")) +
      card({ icon: "people", title: t("settings-account-title"), desc: t("settings-account-description"), control: controls, id: "settings-account-card" }) +
      unbuiltBar("account");
  }

  function appearanceSection() {
    const mode = theme.storedMode();
    const themeSelect = select("settings-theme-mode", [["light", plain(t("settings-theme-light"))], ["dark", plain(t("settings-theme-dark"))], ["auto", plain(t("settings-theme-auto"))]],
      mode, "settings-theme-label", "setThemeMode(this.value)");
    return sectionHeading("appearance", t("settings-section-appearance")) +
      card({ icon: mode === "dark" ? "moon" : "sun", title: t("settings-theme"), titleId: "settings-theme-label", desc: t("settings-theme-description"), control: themeSelect }) +
      theme.renderLanguageSettings(state.settings);
  }

  function datesExample() {
    const dayFirst = Fmt.dateOrder ? Fmt.dateOrder() !== "month_first" : true;
    const sample = dayFirst ? new Date(2026, 3, 3) : new Date(2026, 2, 4);
    return Fmt.date(sample, { day: "numeric", month: "numeric" });
  }

  function captureSection() {
    const s = state.settings;
    const order = ["auto", "month_first", "day_first"].includes(s.capture_date_order) ? s.capture_date_order : "auto";
    const learned = Array.isArray(state.learnedHabits) ? state.learnedHabits.length : 0;
    let out = sectionHeading("capture", t("settings-section-capture")) +
      card({ icon: "alarm", title: t("settings-capture-remind-title"), titleId: "settings-capture-remind-label", desc: t("settings-capture-remind-description"),
        control: toggle("settings-capture-remind", s.capture_remind_at_time !== false, "settings-capture-remind-label") }) +
      card({ icon: "calendar", title: t("settings-capture-dates"), titleId: "settings-capture-dates-label", desc: t("settings-capture-dates-description"),
        control: select("settings-capture-date-order", [["auto", plain(t("settings-capture-dates-system", { example: datesExample() }))],
          ["month_first", plain(t("settings-capture-dates-month-first"))], ["day_first", plain(t("settings-capture-dates-day-first"))]], order, "settings-capture-dates-label") }) +
      card({ icon: "sparkles", title: t("settings-capture-learning-title"), titleId: "settings-capture-learning-label", desc: t("settings-capture-learning-description"),
        control: toggle("settings-capture-learning", s.capture_learning !== false, "settings-capture-learning-label") });
    if (isDesktop()) {
      out += card({ icon: "trash", title: t("settings-capture-forget-title"), desc: t("settings-capture-forget-description"),
        control: button(plain(t(state.forgetLearningArmed ? "settings-capture-forget-armed" : "settings-capture-forget")), "forgetCaptureLearning()", { id: "settings-capture-forget" }) });
      out += card({ icon: "brain", title: t("settings-learned-title"), desc: learned ? t("settings-learned-count", { count: learned }) : t("settings-learned-empty"),
        control: button(plain(t("settings-open")), "openSettingsSub('learned')", { id: "settings-row-learned" }) });
    }
    return out;
  }

  function aiSection() {
    return sectionHeading("ai", t("settings-section-ai")) +
      card({ icon: "ai", title: t("settings-ai-title"), desc: t("settings-ai-row-description"), control: button(plain(t("settings-open")), "openSettingsSub('ai')", { id: "settings-row-ai" }) }) +
      unbuiltBar("ai");
  }

  function focusSection() {
    const s = state.settings;
    const minutes = Number.isInteger(s.daily_capacity_minutes) ? s.daily_capacity_minutes : window.OrvaneSettingsStore.DEFAULT_CAPACITY;
    const shownName = s.user_display_name === "You" || !s.user_display_name ? plain(t("settings-display-name-default")) : s.user_display_name;
    const number = `<div class="number-box"><button type="button" class="button subtle" aria-label="${esc(plain(t("settings-capacity-less")))}" data-on-click="stepNumberBox('settings-daily-capacity', -1)">−</button>` +
      `<input type="number" class="fluent-text" id="settings-daily-capacity" min="${CAPACITY.min}" max="${CAPACITY.max}" step="${CAPACITY.step}" value="${minutes}" aria-labelledby="settings-capacity-label" aria-describedby="settings-capacity-hours">` +
      `<button type="button" class="button subtle" aria-label="${esc(plain(t("settings-capacity-more")))}" data-on-click="stepNumberBox('settings-daily-capacity', 1)">+</button></div>`;
    return sectionHeading("focus", t("settings-section-focus")) +
      card({ icon: "clock", title: t("settings-capacity"), titleId: "settings-capacity-label", desc: hoursText(minutes), descId: "settings-capacity-hours", control: number }) +
      card({ icon: "speaker", title: t("settings-sound"), titleId: "settings-sound-label", desc: t("settings-sound-description"), control: toggle("settings-sound-enabled", s.sound_enabled !== false, "settings-sound-label") }) +
      card({ icon: "badge", title: t("settings-display-name"), titleId: "settings-display-name-label", desc: t("settings-display-name-description"),
        control: `<input type="text" class="fluent-text" id="settings-display-name" value="${esc(shownName)}" maxlength="80" autocomplete="off" aria-labelledby="settings-display-name-label">` });
  }

  function notificationsCard() {
    let status = "unknown";
    const r = state.reminderStatus;
    if (r && !r.unknown) status = r.sync_error ? "sync-error" : r.notifications_enabled === false ? "off" : "on";
    let control = "";
    if (!isDesktop()) return card({ icon: "bell", title: t("settings-notifications"), desc: t("settings-notifications-desktop-only") });
    if (status === "off") control = button(plain(t("settings-notifications-open")), "openNotificationSettings()");
    else control = button(plain(t("settings-notifications-test")), "sendTestReminder()", { id: "settings-send-test" });
    return card({ icon: "bell", title: t("settings-notifications"), desc: t("settings-notifications-status", { status }), control, id: "settings-notifications-card" });
  }

  function remindersSection() {
    const s = state.settings;
    let out = sectionHeading("reminders", t("settings-section-reminders")) + notificationsCard() +
      card({ icon: "bellSlash", title: t("settings-quiet"), titleId: "settings-quiet-label", desc: t("settings-quiet-description"),
        control: toggle("settings-quiet-enabled", s.quiet_hours_enabled === true, "settings-quiet-label", "renderSettingsChange()") });
    if (s.quiet_hours_enabled === true) {
      out += `<div class="settings-card settings-subcard"><label id="settings-quiet-start-label" for="settings-quiet-start">${msg("settings-quiet-from")}</label>${timeBox("settings-quiet-start", s.quiet_hours_start || "21:00", "settings-quiet-start-label")}` +
        `<label id="settings-quiet-end-label" for="settings-quiet-end">${msg("settings-quiet-to")}</label>${timeBox("settings-quiet-end", s.quiet_hours_end || "07:30", "settings-quiet-end-label")}</div>`;
    }
    out += card({ icon: "calendarCheck", title: t("settings-checkins"), titleId: "settings-checkins-label", desc: t("settings-checkins-description"),
      control: toggle("settings-checkins-enabled", s.checkins_enabled === true, "settings-checkins-label", "renderSettingsChange()") });
    if (s.checkins_enabled === true) {
      const defaults = { morning: "08:30", midday: "12:30", evening: "17:30" };
      for (const slot of ["morning", "midday", "evening"]) {
        const label = `settings-${slot}-label`;
        out += card({ icon: slot === "evening" ? "moon" : "sun", title: t("settings-checkin", { slot }), titleId: label,
          control: timeBox(`settings-${slot}-time`, s[slot + "_digest_time"] || defaults[slot], label) + toggle(`settings-${slot}-enabled`, s[slot + "_digest_enabled"] !== false, label) });
      }
    }
    return out;
  }

  function shownShortcut() {
    if (state.shortcutDraft !== null && state.shortcutDraft !== undefined) return state.shortcutDraft;
    const stored = state.desktop && typeof state.desktop.capture_shortcut === "string" ? state.desktop.capture_shortcut : "";
    return stored.replace(/CommandOrControl/g, "Ctrl");
  }

  function systemSection() {
    if (!systemShown()) return "";
    const d = state.desktop;
    let out = sectionHeading("os", t("settings-about-os"));
    if (d.launch_at_login_available !== false) {
      out += card({ icon: "rocket", title: t("settings-launch-at-login"), titleId: "settings-launch-label", desc: t("settings-launch-at-login-description"),
        control: toggle("settings-launch-at-login", d.launch_at_login === true, "settings-launch-label", "setLaunchAtLogin(this.checked)") });
    }
    const shown = shownShortcut();
    store.shortcutDrawn(shown);
    const desc = d.shortcut_error ? I18n.errorText(d.shortcut_error) : t("settings-shortcut-description");
    out += card({ icon: "bolt", title: t("settings-shortcut"), titleId: "settings-shortcut-label", desc,
      control: `<form class="settings-shortcut-form" data-on-submit="saveCaptureShortcut(event)"><input type="text" class="fluent-text" id="settings-capture-shortcut" value="${esc(shown)}" autocomplete="off" aria-labelledby="settings-shortcut-label">` +
        `<button type="submit" class="button">${msg("common-save")}</button></form>` });
    return out;
  }

  function calendarSection() {
    const count = Array.isArray(state.calendar_blocks) ? state.calendar_blocks.length : 0;
    const all = Number.isFinite(state.calendar_block_count) ? state.calendar_block_count : count;
    const loaded = all > count ? t("settings-calendar-loaded-all", { count, all }) : t("settings-calendar-loaded", { count });
    const controls = `<input type="file" id="settings-calendar-file" accept=".ics" hidden data-on-change="handleCalendarIcsSelect(event)">` +
      button(plain(t("settings-calendar-choose")), "openFilePicker('settings-calendar-file')", { id: "settings-calendar-choose" }) +
      (all > 0 ? button(plain(t("settings-calendar-clear")), "openCalendarClear()", { id: "settings-calendar-clear" }) : "");
    return sectionHeading("calendar", t("settings-section-calendar")) +
      card({ icon: "calendarEvent", title: t("settings-calendar-import"), desc: plain(t("settings-calendar-import-description")) + " " + plain(loaded), control: controls }) +
      unbuiltBar("calendar");
  }

  function homeRow(id, iconName, title, desc, action) {
    return `<button type="button" class="settings-card settings-row" id="settings-row-${id}" data-on-click="${action}">` +
      `<span class="settings-card-icon" aria-hidden="true">${icon(iconName)}</span><span class="settings-card-text"><span class="settings-card-title">${esc(title)}</span>` +
      `<span class="settings-card-description">${esc(desc)}</span></span><span aria-hidden="true">${icon("chevronRight")}</span></button>`;
  }

  function homeRows() {
    const p = state.privacy;
    const lockOn = p && typeof p.app_lock === "boolean" ? p.app_lock : state.settings.app_lock === "hello";
    const privacy = p ? t("settings-privacy-row", { lock: lockOn ? "on" : "off" }) : t("settings-privacy-row-loading");
    const version = appVersion();
    return homeRow("privacy", "shield", t("settings-privacy-title"), privacy, "openPrivacySettings()") + unbuiltBar("privacy") + drawParts("home-rows") +
      homeRow("sync", "laptopSync", t("settings-sync-title"), t("settings-sync-row"), "openSettingsSub('sync')") + unbuiltBar("sync") +
      homeRow("connections", "http", t("settings-connections-title"), t("settings-connections-row"), "openAgentConnections()") + unbuiltBar("connections") +
      homeRow("about", "info", t("settings-about-title"), version ? t("settings-about-version-number", { version }) : t("settings-about-version-unknown"), "openSettingsSub('about')");
  }

  function renderHome() {
    return `<h1 class="settings-heading" id="settings-title" tabindex="-1">${msg("nav-settings")}</h1>` +
      (state.settingsUnreadable ? bar("settings-unreadable", plain(t("settings-unreadable")), "info") : "") +
      `<div id="settings-save-slot">${saveBar()}</div>` +
      duplicatesSection() + accountSection() + appearanceSection() + captureSection() + aiSection() + focusSection() + remindersSection() +
      systemSection() + calendarSection() + `<div class="settings-home-rows">${homeRows()}</div>`;
  }

  // --- subpages ------------------------------------------------------------------------

  function appVersion() {
    const info = window.OrvaneShared && window.OrvaneShared.osInfo;
    const v = (state.osInfo && state.osInfo.app_version) || (info && info.app_version);
    return typeof v === "string" && v ? v : null;
  }

  function aboutRows() {
    const version = appVersion() || plain(t("settings-about-unknown"));
    return [
      [plain(t("settings-about-name")), APP_NAME],
      [plain(t("settings-about-version")), version],
      [plain(t("settings-about-runs-on")), plain(t("settings-about-os"))],
      [plain(t("settings-about-your-data")), plain(t("settings-about-data-value"))],
      [plain(t("settings-about-made-by")), MAKER],
    ];
  }

  function renderAbout() {
    const version = appVersion();
    const copied = state.aboutCopied === "ok" ? "settings-about-copied" : state.aboutCopied === "failed" ? "settings-about-copy-failed" : "settings-about-copy";
    const rows = aboutRows().map(([k, v]) => `<div class="settings-info-row"><dt>${esc(k)}</dt><dd>${esc(v)}</dd></div>`).join("");
    return `<div class="settings-tiles">` +
      `<div class="settings-tile"><strong>${esc(version || plain(t("settings-about-unknown")))}</strong><span>${esc(APP_NAME)}</span></div>` +
      `<div class="settings-tile"><strong>${msg("settings-about-encrypted")}</strong><span>${msg("settings-about-only-here")}</span></div>` +
      `<div class="settings-tile"><strong>${msg("settings-about-os")}</strong><span>${msg("settings-about-this-device")}</span></div></div>` +
      card({ icon: "heart", title: APP_NAME, desc: t("settings-about-tagline") }) +
      (state.aboutUpdates ? card({ icon: "systemUpdate", title: t("settings-about-updates"), control: button(plain(t("settings-about-check")), "checkForUpdates()") }) : "") +
      `<div class="settings-card settings-info"><div class="settings-card-title">${msg("settings-about-app-info")}</div>` +
      button(plain(t(copied)), "copyAboutInfo()", { id: "settings-about-copy" }) + `<dl>${rows}</dl></div>` +
      sectionHeading("open-source", t("settings-about-open-source")) +
      (isDesktop() ? card({ icon: "certificate", title: t("settings-about-licences"), control: button(plain(t("settings-about-view-licences")), "openLicences()", { id: "settings-view-licences" }) }) : "");
  }

  function renderLearned() {
    const habits = Array.isArray(state.learnedHabits) ? state.learnedHabits : [];
    const rows = habits.map((h, i) => {
      const stepKind = h.field === "step_kind";
      const label = stepKind ? t("learned-step-kind", { kind: h.label }) : h.label;
      let line = t("settings-learned-habit", { word: h.feature, label });
      if (!stepKind) {
        const field = ["list", "emotional_weight", "estimate_minutes"].includes(h.field) ? t("settings-learned-field", { field: h.field }) : h.field;
        line = t("settings-learned-habit-field", { habit: line, field });
      }
      const kept = Math.round(Number(h.accepted) || 0);
      const dismissed = Math.round(Number(h.rejected) || 0);
      const note = Number(h.rejected) >= 0.5 ? t("settings-learned-kept-dismissed", { kept, dismissed }) : t("settings-learned-kept", { kept });
      return card({ icon: "brain", title: line, desc: note, control: button(plain(t("settings-learned-forget")), `forgetCaptureHabit(${i})`) });
    }).join("");
    return card({ icon: "sparkles", title: t("settings-learned-title"), desc: habits.length ? t("settings-learned-description") : t("settings-learned-empty") }) + rows;
  }

  function renderSubBody(name) {
    if (name === "about") return renderAbout();
    if (name === "learned") return renderLearned();
    return drawParts(name) + unbuiltBar(name);
  }

  function renderSub(name) {
    const sub = SETTINGS_SUBPAGES[name];
    return `<nav class="settings-breadcrumb" aria-label="${esc(plain(t("settings-breadcrumb")))}"><ol>` +
      `<li><button type="button" class="settings-crumb" data-on-click="openSettingsHome()">${msg("nav-settings")}</button></li>` +
      `<li><h1 class="settings-heading" id="settings-sub-title" tabindex="-1" aria-current="page">${msg(sub.title)}</h1></li></ol></nav>` +
      (sub.settings ? `<div id="settings-save-slot">${saveBar()}</div>` : "") + renderSubBody(name);
  }

  function renderSettingsPage() {
    const sub = state.settingsSub && SETTINGS_SUBPAGES[state.settingsSub] ? state.settingsSub : null;
    const inputs = !sub || SETTINGS_SUBPAGES[sub].settings;
    return `<div class="settings-layout">${renderNav()}<main class="fluent-page settings-page" id="settings-page"` +
      `${inputs ? ` data-on-input="updateSettings(event)" data-on-change="updateSettings(event)"` : ""}>` +
      (sub ? renderSub(sub) : renderHome()) + `</main></div>`;
  }

  function renderCalendarClearDialog() {
    const c = state.calendarClear;
    if (!c) return "";
    const busy = Boolean(c.busy);
    return `<div class="modal-backdrop"><div class="modal" role="dialog" aria-modal="true" aria-labelledby="calendar-clear-title">` +
      `<h2 id="calendar-clear-title">${msg("calendar-clear-title")}</h2><p>${msg("calendar-clear-text", { count: state.calendar_block_count || 0 })}</p>` +
      `<div class="modal-actions">${button(plain(t(busy ? "calendar-clear-clearing" : "calendar-clear")), "confirmCalendarClear()", { cls: "danger", disabled: busy })}` +
      `${button(plain(t("common-cancel")), "closeCalendarClear()", { disabled: busy })}</div></div></div>`;
  }

  function renderLicencesDialog() {
    const l = state.licences;
    if (!l) return "";
    return `<div class="modal-backdrop"><div class="modal modal-wide" role="dialog" aria-modal="true" aria-labelledby="licences-title">` +
      `<h2 id="licences-title">${msg("licences-title")}</h2><p>${msg("licences-intro")}</p>` +
      `<pre class="licences-text" tabindex="0">${l.html}</pre>` +
      `<div class="modal-actions">${button(plain(t("licences-close")), "closeLicences()", { id: "licences-close" })}</div></div></div>`;
  }

  window.OrvaneScreens.addPage("settings", () => renderSettingsPage());
  window.OrvaneScreens.addDialog(() => (state.activeTab === "settings" ? renderCalendarClearDialog() + renderLicencesDialog() : ""));

  // --- opening, closing and moving around ---------------------------------------------------------

  function rememberProbe(row, err) {
    if (B.isCode(err, "NOT_AVAILABLE")) state.settingsUnbuilt[row] = plain(I18n.errorText(err));
  }

  function probe(row, command) {
    return invokeBackend(command, {}, { quiet: true }).then((answer) => {
      delete state.settingsUnbuilt[row];
      return answer;
    }, (err) => { rememberProbe(row, err); return null; });
  }

  function loadSub(name) {
    const sub = SETTINGS_SUBPAGES[name];
    if (name === "ai" && isDesktop() && !parts.has("ai")) return probe("ai", "list_ai_models");
    if (!sub || !sub.load || !isDesktop()) return Promise.resolve();
    if (name === "learned") return loadLearnedHabits();
    if (name === "privacy") return loadPrivacy();
    return probe(name, sub.load).then((answer) => {
      if (name === "about") state.aboutUpdates = Boolean(answer && answer.enabled === true);
      if (name === "sync" && answer && typeof answer === "object") state.sync = answer;
    });
  }

  function loadPrivacy() {
    return probe("privacy", "privacy_status").then((answer) => {
      state.privacy = answer && typeof answer === "object" && !Array.isArray(answer) ? answer : { failed: true };
    });
  }

  function loadLearnedHabits() {
    if (!isDesktop()) return Promise.resolve();
    return invokeBackend("list_capture_learning", {}, { quiet: true }).then((items) => {
      state.learnedHabits = Array.isArray(items) ? items : Array.isArray(items && items.items) ? items.items : [];
    }, () => undefined);
  }

  function focusById(id) {
    const el = document.getElementById(id);
    if (el) el.focus({ preventScroll: true });
  }

  function scrollPageTop() {
    const page = document.getElementById("settings-page");
    if (page) page.scrollTop = 0;
  }

  window.openSettings = function () {
    state.settingsSub = null;
    state.settingsSection = null;
    state.settingsTabOpen = true;
    state.shortcutDraft = null;
    state.aiTestResult = null;
    state.activeTab = "settings";
    render();
    focusById("settings-title");
    if (!isDesktop()) return Promise.resolve();
    return invokeBackend("get_reminder_status", {}, { quiet: true })
      .then((r) => { state.reminderStatus = r && typeof r === "object" ? r : { unknown: true }; },
        (err) => { state.reminderStatus = B.isLockedError(err) ? null : { unknown: true }; })
      .then(() => invokeBackend("get_desktop_integration", {}, { quiet: true }).then((d) => { state.desktop = d && typeof d === "object" ? d : null; }, () => { state.desktop = null; }))
      .then(() => { PROBES.forEach(([row, command]) => probe(row, command).then(() => renderUnlessTyping())); loadPrivacy().then(() => renderUnlessTyping()); })
      .then(() => loadLearnedHabits())
      .then(() => renderUnlessTyping());
  };

  window.closeSettings = function () {
    state.settingsTabOpen = false;
    state.settingsSub = null;
    const tabs = window.OrvaneTabs;
    const key = tabs.activeTabKey();
    if (!state.openTabs.length) tabs.openTab(key);
    else if (!state.openTabs.includes(key)) tabs.showTab(state.openTabs[state.openTabs.length - 1]);
    state.activeTab = "tasks";
    render();
  };

  window.openSettingsSub = function (name) {
    if (!Object.prototype.hasOwnProperty.call(SETTINGS_SUBPAGES, name)) return Promise.resolve();
    if (!isDesktop() && name !== "about" && name !== "ai") return Promise.resolve();
    const opening = state.activeTab !== "settings" ? window.openSettings() : Promise.resolve();
    state.settingsSub = name;
    render();
    scrollPageTop();
    focusById("settings-sub-title");
    return Promise.all([opening, loadSub(name)]).then(() => {
      if (state.settingsSub === name) renderUnlessTyping();
    });
  };

  window.openSettingsHome = function () {
    const was = state.settingsSub;
    state.settingsSub = null;
    render();
    if (was) focusById("settings-row-" + was);
  };

  window.openPrivacySettings = () => window.openSettingsSub("privacy");
  window.openAgentConnections = () => window.openSettingsSub("connections");

  window.goSettingsSection = function (id) {
    if (!NAV.includes(id)) return;
    state.settingsSub = null;
    state.settingsSection = id;
    render();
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
  };

  // --- the settings inputs --------------------------------------------------------------------

  const INPUT_IDS = new Set(window.OrvaneSettingsStore.INPUTS.map((i) => i.id));
  // Controls with handlers of their own bubble here too; only the table's inputs count.
  window.updateSettings = function (event) {
    const target = event && event.target;
    const id = target && (target.id || (typeof target.getAttribute === "function" ? target.getAttribute("id") : null));
    if (event && !INPUT_IDS.has(id)) return;
    store.update();
  };
  window.renderSettingsChange = function () { store.update(); render(); };
  window.setThemeMode = (mode) => theme.setThemeMode(mode);
  window.togglePasswordReveal = (id, buttonEl) => window.OrvaneTheme.togglePasswordReveal(id, buttonEl);
  window.stepNumberBox = (id, step) => window.OrvaneTheme.stepNumberBox(id, step);
  window.setPrivateReminders = (on) => store.setNow("private_reminders", Boolean(on));

  window.setLaunchAtLogin = function (enabled) {
    return invokeBackend("set_launch_at_login", { enabled: Boolean(enabled) }).then((on) => {
      if (state.desktop) state.desktop = Object.assign({}, state.desktop, { launch_at_login: on === true });
    }, (err) => {
      toast(B.isCode(err, "SANDBOX_REFUSED") ? t("settings-sandbox-note") : t("settings-launch-at-login-failed"));
    }).then(() => render());
  };

  window.saveCaptureShortcut = function (event) {
    if (event && typeof event.preventDefault === "function") event.preventDefault();
    const box = document.getElementById("settings-capture-shortcut");
    const typed = String(box ? box.value : shownShortcut()).trim();
    if (!typed) return Promise.resolve();
    const shortcut = typed.replace(/^ctrl\s*\+\s*/i, "CommandOrControl+");
    return invokeBackend("set_capture_shortcut", { shortcut }).then(() => {
      state.shortcutDraft = null;
      toast(t("settings-shortcut-saved"));
    }, (err) => toast(I18n.errorText(err)))
      .then(() => invokeBackend("get_desktop_integration", {}, { quiet: true }).then((d) => { if (d && typeof d === "object") state.desktop = d; }, () => undefined))
      .then(() => render());
  };

  window.sendTestReminder = function () {
    return invokeBackend("send_test_reminder", {}).catch((err) => {
      toast(B.isCode(err, "SANDBOX_REFUSED") ? t("settings-sandbox-note") : I18n.errorText(err, t("settings-notifications-test-failed")));
    });
  };

  window.openNotificationSettings = function () {
    return invokeBackend("open_notification_settings", {}).catch(() => toast(t("focus-dnd-settings-failed")));
  };

  window.settingsAccountSignOut = function () {
    if (state.accountBusy) return Promise.resolve();
    state.accountBusy = "signOut";
    render();
    return invokeBackend("account_sign_out", {}).then(() => { window.location.reload(); }, (err) => {
      state.accountBusy = null;
      rememberProbe("account", err);
      if (!B.isCode(err, "NOT_AVAILABLE")) toast(plain(I18n.errorText(err)).replace(/^Error: /, ""));
      render();
    });
  };

  window.openAccountDelete = function () {
    if (window.OrvaneAccount && typeof window.OrvaneAccount.openDelete === "function") return window.OrvaneAccount.openDelete();
    return probe("account", "account_state").then(() => render());
  };

  // --- capture learning ------------------------------------------------------------------------

  let armTimer = null;
  window.forgetCaptureLearning = function () {
    if (!state.forgetLearningArmed) {
      state.forgetLearningArmed = true;
      armTimer = setTimeout(() => { armTimer = null; state.forgetLearningArmed = false; render(); }, FORGET_ARMED_MS);
      render();
      return Promise.resolve();
    }
    if (armTimer !== null) { clearTimeout(armTimer); armTimer = null; }
    state.forgetLearningArmed = false;
    return invokeBackend("forget_capture_learning", {}).then(() => {
      state.learnedHabits = [];
      toast(t("settings-capture-forgot"));
    }, () => toast(t("settings-capture-forget-failed"))).then(() => render());
  };

  window.forgetCaptureHabit = function (index) {
    const h = (state.learnedHabits || [])[Number(index)];
    if (!h) return Promise.resolve();
    return invokeBackend("forget_capture_habit", { feature: h.feature, field: h.field, value: h.value })
      .then(() => loadLearnedHabits(), () => toast(t("settings-learned-forget-failed")))
      .then(() => render());
  };

  // --- About and the licences ------------------------------------------------------------------

  let copiedTimer = null;
  window.copyAboutInfo = function () {
    const text = aboutRows().map(([label, value]) => plain(t("settings-about-copy-row", { label, value })).replace(/[\u200e\u200f\u2066-\u2069]/g, "")).join("\n");
    const clip = window.navigator && window.navigator.clipboard;
    const done = clip && typeof clip.writeText === "function" ? clip.writeText(text).then(() => "ok", () => "failed") : Promise.resolve("failed");
    return done.then((result) => {
      state.aboutCopied = result;
      announce(t(result === "ok" ? "settings-about-copied-announce" : "settings-about-copy-failed-announce"));
      if (copiedTimer !== null) clearTimeout(copiedTimer);
      copiedTimer = setTimeout(() => { copiedTimer = null; state.aboutCopied = null; render(); }, COPIED_MS);
      render();
      focusById("settings-about-copy");
    });
  };

  window.checkForUpdates = function () {
    if (window.OrvaneUpdates && typeof window.OrvaneUpdates.checkNow === "function") return window.OrvaneUpdates.checkNow();
    return invokeBackend("update_check", {}).catch((err) => toast(I18n.errorText(err)));
  };

  let licencesBusy = false;
  window.openLicences = function () {
    if (state.licences || licencesBusy) return Promise.resolve();
    licencesBusy = true;
    return invokeBackend("third_party_notices", {}).then((text) => {
      // About 570 KB: escaped once here, redraws reuse it.
      state.licences = { html: esc(typeof text === "string" ? text : "") };
    }, (err) => {
      if (!B.isLockedError(err)) toast(t("licences-failed", { error: plain(I18n.errorText(err)) }));
    }).then(() => { licencesBusy = false; render(); });
  };
  window.closeLicences = function () { state.licences = null; render(); focusById("settings-view-licences"); };

  // --- the calendar --------------------------------------------------------------------------

  function decodeFile(bytes) {
    const shared = window.OrvaneImportFiles;
    if (shared && typeof shared.decode === "function") return shared.decode(bytes);
    return new TextDecoder("utf-8").decode(bytes);
  }

  function reloadData() { return A.loader.syncFromBackend().then(() => renderUnlessTyping(), () => undefined); }

  window.handleCalendarIcsSelect = function (eventOrFile) {
    const input = eventOrFile && eventOrFile.target;
    const file = input && input.files ? input.files[0] : eventOrFile && typeof eventOrFile.arrayBuffer === "function" ? eventOrFile : null;
    if (input) input.value = "";
    if (!file) return Promise.resolve();
    return file.arrayBuffer().then((buf) => invokeBackend("import_calendar_ics", { rawIcs: decodeFile(new Uint8Array(buf)) })).then((count) => {
      delete state.settingsUnbuilt.calendar;
      toast(t("tools-calendar-imported", { count: Number(count) || 0 }));
      return reloadData();
    }, (err) => {
      if (B.isLockedError(err)) return;
      rememberProbe("calendar", err);
      if (!B.isCode(err, "NOT_AVAILABLE")) toast(t("tools-calendar-not-loaded", { error: plain(I18n.errorText(err)) }));
      render();
    });
  };

  window.openFilePicker = function (id) {
    const el = document.getElementById(id);
    if (el && el.tagName === "INPUT" && el.type === "file") el.click();
  };

  window.openCalendarClear = function () { state.calendarClear = { busy: false }; render(); };
  window.closeCalendarClear = function () { if (state.calendarClear && state.calendarClear.busy) return; state.calendarClear = null; render(); };
  window.confirmCalendarClear = function () {
    if (!state.calendarClear || state.calendarClear.busy) return Promise.resolve();
    state.calendarClear = { busy: true };
    render();
    return invokeBackend("clear_calendar_blocks", {}).then(() => {
      state.calendarClear = null;
      state.calendar_blocks = [];
      state.calendar_block_count = 0;
      render();
      focusById("settings-calendar-choose");
      toast(t("calendar-cleared"));
      return reloadData();
    }, (err) => {
      state.calendarClear = null;
      render();
      if (!B.isLockedError(err)) toast(t("calendar-clear-failed", { error: plain(I18n.errorText(err)) }));
    });
  };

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
    state.settingsSection = id;
    markNav(id);
  }
  document.addEventListener("scroll", spy, true);
  for (const type of ["wheel", "touchstart", "keydown", "pointerdown"]) {
    document.addEventListener(type, (e) => { if (pinned && e.target && e.target.closest && e.target.closest("#settings-page")) pinned = false; }, true);
  }

  // Alt+Left on a subpage goes home, but not from a text field, an IME or a dialog.
  window.addEventListener("keydown", (e) => {
    if (state.activeTab !== "settings" || !state.settingsSub) return;
    if (e.key !== "ArrowLeft" || !e.altKey || e.ctrlKey || e.metaKey || e.isComposing) return;
    if (window.OrvaneRender.isTextField(document.activeElement) || window.OrvaneKeyboard.dialogOpen()) return;
    e.preventDefault();
    window.openSettingsHome();
  });

  // --- the page's life around the settings --------------------------------------------------------

  const ROOT_NAMES = ["openSettings", "closeSettings", "openSettingsSub", "openSettingsHome", "openPrivacySettings",
    "openAgentConnections", "goSettingsSection", "updateSettings", "renderSettingsChange", "setThemeMode",
    "togglePasswordReveal", "stepNumberBox", "setPrivateReminders", "setLaunchAtLogin", "saveCaptureShortcut",
    "sendTestReminder", "openNotificationSettings", "settingsAccountSignOut", "openAccountDelete", "forgetCaptureLearning",
    "forgetCaptureHabit", "copyAboutInfo", "checkForUpdates", "openLicences", "closeLicences", "handleCalendarIcsSelect",
    "openFilePicker", "openCalendarClear", "closeCalendarClear", "confirmCalendarClear"];
  ROOT_NAMES.forEach((name) => window.OrvaneActions.roots.add(name));

  // The app lock keeps what was not saved for the unlock; the reload after it lets it go out.
  function watchLock() {
    bridge.nextAppLock().then(() => store.lockEngaged());
  }
  watchLock();

  // Called by the page's full data load with the program's answer.
  function dataLoaded(answer) {
    if (!answer || typeof answer !== "object") return;
    if (answer.os_info && typeof answer.os_info === "object") { state.osInfo = answer.os_info; theme.applySystemAccent(answer.os_info); }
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
  const events = window.OrvanePageEvents;
  if (events && typeof events.addFlusher === "function") events.addFlusher(() => store.flush());
  else {
    window.addEventListener("pagehide", () => { store.flush(); });
    document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") store.flush(); });
  }

  window.OrvaneSettingsPage = Object.freeze({
    store, theme, dataLoaded, addPart, privateRemindersCard, renderSettingsPage, renderCalendarClearDialog, renderLicencesDialog, SETTINGS_SUBPAGES, NAV,
    flush: () => store.flush(),
    // The way into Settings at the foot of the navigation pane.
    navButton: () => `<div class="nav-foot"><button type="button" class="nav-item" id="nav-settings" data-on-click="openSettings()"` +
      `${state.activeTab === "settings" ? ` aria-current="page"` : ""}><span class="icon" aria-hidden="true">${icon("settings")}</span>` +
      `<span class="nav-label">${msg("nav-settings")}</span></button></div>`,
    tab: () => (state.settingsTabOpen
      ? `<div class="tab${state.activeTab === "settings" ? " is-active" : ""}" role="presentation"><button type="button" role="tab" class="tab-button" id="tab-settings" aria-selected="${state.activeTab === "settings"}" data-on-click="openSettings()">${msg("nav-settings")}</button>` +
        `<button type="button" class="tab-close" aria-label="${esc(plain(t("tabs-close-label", { name: plain(t("nav-settings")) })))}" data-on-click="closeSettings()">×</button></div>`
      : ""),
  });
})();
