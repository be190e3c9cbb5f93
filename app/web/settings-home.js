// The Settings home page: its heading and bars, lists that share a name,
// the account, appearance, AI, focus and reminders sections, the sections
// drawn by their own files, and the rows that open the subpages.
import { OrvaneAccount } from "./account.js";
import { OrvaneAiProviders } from "./ai-providers.js";
import { OrvaneSettingsStore } from "./settings-store.js";

const CAPACITY = Object.freeze({ min: 60, max: 720, step: 15 });

function create(c) {
  const { state, change, t, plain, esc, jsArg, Fmt, B, I18n, invoke, render, toast, m, theme, drawParts, hasPart, rememberProbe, isDesktop } = c;
  const { system, capture, calendar, about } = c;

  function hoursText(minutes) {
    return t("settings-capacity-description", { hours: Fmt.number(minutes / 60, { minimumFractionDigits: 1, maximumFractionDigits: 1 }) });
  }

  // Lists that share a name, as the program found them at load: one card
  // each, with a way to rename; nothing is merged.
  function duplicatesSection() {
    const groups = (Array.isArray(state.duplicateLists) ? state.duplicateLists : []).map((g) => ({
      name: g && g.name,
      lists: (g && Array.isArray(g.list_ids) ? g.list_ids : []).map((id) => state.lists.find((l) => l.backendId === String(id))).filter(Boolean),
    })).filter((g) => g.lists.length >= 2);
    if (!groups.length) return "";
    let out = `<h2 class="settings-section-title" id="settings-duplicates">${m.msg("settings-duplicates-title")}</h2>` +
      m.bar("settings-duplicates-info", plain(t("settings-duplicates-text")), "info");
    for (const g of groups) {
      g.lists.forEach((list, i) => {
        const open = state.tasks.filter((x) => x.list_id === list.backendId && x.status !== "completed").length;
        out += m.card({ icon: "list", title: list.name, desc: t("settings-duplicates-open", { count: open, first: i === 0 ? "yes" : "no" }),
          control: m.button(plain(t("settings-duplicates-rename")), `openEditListModal(${jsArg(list.name)}, ${jsArg(list.backendId)})`) });
      });
    }
    return out;
  }

  // The private-reminders switch, drawn on the Privacy & encryption subpage.
  function privateRemindersCard() {
    return m.card({ icon: "bellSlash", title: t("settings-private-reminders"), titleId: "settings-private-reminders-label",
      desc: t("settings-private-reminders-description"),
      control: m.toggle("settings-private-reminders", state.settings.private_reminders === true, "settings-private-reminders-label", "setPrivateReminders(this.checked)") });
  }

  // Signed in, the card says with which address rather than asking to sign in.
  function accountWords(unconfigured, signedIn) {
    if (unconfigured) return t("error-account-not-configured");
    if (signedIn && OrvaneAccount.email) return `${t("account-signed-in-as-label")} ${OrvaneAccount.email}`;
    return t("settings-account-description");
  }

  // Without a backend the card says so and offers nothing; Sign out only while signed in.
  function accountSection() {
    const busy = state.accountBusy === "signOut";
    const unbuilt = Boolean(state.settingsUnbuilt.account);
    const unconfigured = state.accountConfigured === false;
    const signedIn = OrvaneAccount.signedIn;
    const controls = unbuilt || unconfigured ? "" : m.button(plain(t("settings-open")), "OrvaneAccount.openPanel()", { id: "settings-account-open" }) +
      (signedIn ? m.button(busy ? plain(t("settings-account-signing-out")) : plain(t("settings-account-sign-out")), "settingsAccountSignOut()", { id: "settings-account-sign-out", disabled: busy }) : "") +
      m.button(plain(t("settings-account-delete")), "openAccountDelete()", { id: "settings-account-delete", cls: "danger" });
    return m.sectionHeading("account", t("settings-section-account")) +
      m.card({ icon: "people", title: t("settings-account-title"), desc: accountWords(unconfigured, signedIn), control: controls, id: "settings-account-card" }) +
      m.unbuiltBar("account");
  }

  function appearanceSection() {
    const mode = theme.storedMode();
    const themeSelect = m.select("settings-theme-mode", [["light", plain(t("settings-theme-light"))], ["dark", plain(t("settings-theme-dark"))], ["auto", plain(t("settings-theme-auto"))]],
      mode, "settings-theme-label", "setThemeMode(this.value)");
    return m.sectionHeading("appearance", t("settings-section-appearance")) +
      m.card({ icon: mode === "dark" ? "moon" : "sun", title: t("settings-theme"), titleId: "settings-theme-label", desc: t("settings-theme-description"), control: themeSelect }) +
      theme.renderLanguageSettings(state.settings);
  }

  // The engine the row names: the offline one, or the provider chosen.
  function engineName() {
    const id = String((state.settings && state.settings.ai_provider) || "heuristic").toLowerCase();
    if (id === "heuristic") return t("settings-ai-row-offline");
    const known = OrvaneAiProviders.AI_PROVIDERS.find((p) => p.id === id);
    return (known && known.name) || plain(t("settings-ai-provider-name", { provider: id }));
  }

  // With no AI screen in the page the engine is not in this build either;
  // its list of models is not asked here, as it may reach a provider.
  function aiSection() {
    const unbuilt = Boolean(state.settingsUnbuilt.ai) || (isDesktop() && !hasPart("ai"));
    return m.sectionHeading("ai", t("settings-section-ai")) +
      m.card({ icon: "ai", title: t("settings-ai-title"), desc: engineName(),
        control: unbuilt ? "" : m.button(plain(t("settings-open")), "openSettingsSub('ai')", { id: "settings-row-ai" }) }) +
      (unbuilt ? m.bar("settings-ai-unavailable", plain(t("settings-not-in-this-build")), "info") : "");
  }

  function focusSection() {
    const s = state.settings;
    const minutes = Number.isInteger(s.daily_capacity_minutes) ? s.daily_capacity_minutes : OrvaneSettingsStore.DEFAULT_CAPACITY;
    const shownName = s.user_display_name === "You" || !s.user_display_name ? plain(t("settings-display-name-default")) : s.user_display_name;
    const number = `<div class="number-box"><button type="button" class="button subtle" title="${esc(plain(t("control-number-decrease")))}" aria-label="${esc(plain(t("control-number-decrease")))}" data-on-click="stepNumberBox('settings-daily-capacity', -1)">−</button>` +
      `<input type="number" class="fluent-text" id="settings-daily-capacity" min="${CAPACITY.min}" max="${CAPACITY.max}" step="${CAPACITY.step}" value="${minutes}" aria-labelledby="settings-capacity-label" aria-describedby="settings-capacity-hours">` +
      `<button type="button" class="button subtle" title="${esc(plain(t("control-number-increase")))}" aria-label="${esc(plain(t("control-number-increase")))}" data-on-click="stepNumberBox('settings-daily-capacity', 1)">+</button></div>`;
    return m.sectionHeading("focus", t("settings-section-focus")) +
      m.card({ icon: "clock", title: t("settings-capacity"), titleId: "settings-capacity-label", desc: hoursText(minutes), descId: "settings-capacity-hours", control: number }) +
      m.card({ icon: "speaker", title: t("settings-sound"), titleId: "settings-sound-label", desc: t("settings-sound-description"), control: m.toggle("settings-sound-enabled", s.sound_enabled !== false, "settings-sound-label") }) +
      m.card({ icon: "badge", title: t("settings-display-name"), titleId: "settings-display-name-label", desc: t("settings-display-name-description"),
        control: `<input type="text" class="fluent-text" id="settings-display-name" value="${esc(shownName)}" maxlength="80" autocomplete="off" aria-labelledby="settings-display-name-label">` });
  }

  function remindersSection() {
    const s = state.settings;
    let out = m.sectionHeading("reminders", t("settings-section-reminders")) + system.notificationsCard() +
      m.card({ icon: "bellSlash", title: t("settings-quiet"), titleId: "settings-quiet-label", desc: t("settings-quiet-description"),
        control: m.toggle("settings-quiet-enabled", s.quiet_hours_enabled === true, "settings-quiet-label", "renderSettingsChange()") });
    if (s.quiet_hours_enabled === true) {
      out += `<div class="settings-card settings-subcard"><label id="settings-quiet-start-label" for="settings-quiet-start">${m.msg("settings-quiet-from")}</label>${m.timeBox("settings-quiet-start", s.quiet_hours_start || "21:00", "settings-quiet-start-label")}` +
        `<label id="settings-quiet-end-label" for="settings-quiet-end">${m.msg("settings-quiet-to")}</label>${m.timeBox("settings-quiet-end", s.quiet_hours_end || "07:30", "settings-quiet-end-label")}</div>`;
    }
    out += m.card({ icon: "calendarCheck", title: t("settings-checkins"), titleId: "settings-checkins-label", desc: t("settings-checkins-description"),
      control: m.toggle("settings-checkins-enabled", s.checkins_enabled === true, "settings-checkins-label", "renderSettingsChange()") });
    if (s.checkins_enabled === true) {
      const defaults = { morning: "08:30", midday: "12:30", evening: "17:30" };
      for (const slot of ["morning", "midday", "evening"]) {
        const label = `settings-${slot}-label`;
        out += m.card({ icon: slot === "evening" ? "moon" : "sun", title: t("settings-checkin", { slot }), titleId: label,
          control: m.timeBox(`settings-${slot}-time`, s[slot + "_digest_time"] || defaults[slot], label) + m.toggle(`settings-${slot}-enabled`, s[slot + "_digest_enabled"] !== false, label) });
      }
    }
    return out;
  }

  function homeRow(id, iconName, title, desc, action) {
    // A subsystem this build lacks: a plain card, nothing to press.
    if (state.settingsUnbuilt[id]) {
      return `<div class="settings-card settings-row is-unbuilt" id="settings-row-${id}"><span class="settings-card-icon" aria-hidden="true">${m.icon(iconName)}</span>` +
        `<span class="settings-card-text"><span class="settings-card-title">${esc(title)}</span><span class="settings-card-description">${esc(desc)}</span></span></div>`;
    }
    return `<button type="button" class="settings-card settings-row" id="settings-row-${id}" data-on-click="${action}">` +
      `<span class="settings-card-icon" aria-hidden="true">${m.icon(iconName)}</span><span class="settings-card-text"><span class="settings-card-title">${esc(title)}</span>` +
      `<span class="settings-card-description">${esc(desc)}</span></span><span aria-hidden="true">${m.icon("chevronRight")}</span></button>`;
  }

  function homeRows() {
    const p = state.privacy;
    const lockOn = p && typeof p.app_lock === "boolean" ? p.app_lock : state.settings.app_lock === "hello";
    const privacy = p ? t("settings-privacy-row", { lock: lockOn ? "on" : "off" }) : t("settings-privacy-row-loading");
    const version = about.appVersion();
    return homeRow("privacy", "shield", t("settings-privacy-title"), privacy, "openPrivacySettings()") + m.unbuiltBar("privacy") +
      homeRow("sync", "laptopSync", t("settings-sync-title"), hasPart("sync-row") ? drawParts("sync-row") : t("settings-sync-row"), "openSettingsSub('sync')") + m.unbuiltBar("sync") +
      m.sectionHeading("agents", t("bridge-agents-section")) + homeRow("connections", "http", t("settings-connections-title"), drawParts("connections-row") || t("settings-connections-row"), "openAgentConnections()") + m.unbuiltBar("connections") +
      drawParts("home-rows") + homeRow("about", "info", t("settings-about-title"), version ? t("settings-about-version-number", { version }) : t("settings-about-version-unknown"), "openSettingsSub('about')");
  }

  // Opening the home page asks once whether this build has a backend, for the account card.
  function opened() {
    if (state.accountConfigured === null && isDesktop()) OrvaneAccount.readState();
  }

  function renderHome() {
    return `<h1 class="settings-heading" id="settings-title" tabindex="-1">${m.msg("nav-settings")}</h1>` +
      (state.settingsUnreadable ? m.bar("settings-unreadable", plain(t("settings-unreadable")), "info") : "") +
      `<div id="settings-save-slot">${m.saveBar()}</div>` +
      duplicatesSection() + accountSection() + appearanceSection() + capture.captureSection() + aiSection() + focusSection() + remindersSection() +
      system.systemSection() + calendar.calendarSection() + `<div class="settings-home-rows">${homeRows()}</div>`;
  }

  const handlers = {
    settingsAccountSignOut() {
      if (state.accountBusy) return Promise.resolve();
      change((s) => { s.accountBusy = "signOut"; });
      render();
      return invoke("account_sign_out", {}).then(() => { window.location.reload(); }, (err) => {
        change((s) => { s.accountBusy = null; });
        rememberProbe("account", err);
        if (!B.isCode(err, "NOT_AVAILABLE")) toast(plain(I18n.errorText(err)).replace(/^Error: /, ""));
        render();
      });
    },

    openAccountDelete() { return OrvaneAccount.openDelete(); },
  };

  return { renderHome, opened, hoursText, privateRemindersCard, handlers };
}

export const OrvaneSettingsHome = Object.freeze({ create });
