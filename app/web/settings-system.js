// The Settings cards that act on the computer rather than on a setting:
// the notifications card with its test, launch at login and the
// quick-capture shortcut. Each calls its command directly.
function create(c) {
  const { state, change, t, plain, I18n, B, invoke, render, toast, isDesktop, store, m } = c;

  function systemShown() { return isDesktop() && state.desktop !== null; }

  function notificationsCard() {
    if (!isDesktop()) return m.card({ icon: "bell", title: t("settings-notifications"), desc: t("settings-notifications-desktop-only") });
    let status = "unknown";
    const r = state.reminderStatus;
    if (r && !r.unknown) {
      status = r.notifications_available === false ? "unavailable"
        : r.sync_error ? "sync-error" : r.notifications_enabled === false ? "off" : "on";
    }
    // With no notification service there is nothing to test or to open.
    const control = status === "unavailable" ? ""
      : status === "off" ? m.button(plain(t("settings-notifications-open")), "openNotificationSettings()")
        : m.button(plain(t("settings-notifications-test")), "sendTestReminder()", { id: "settings-send-test" });
    return m.card({ icon: "bell", title: t("settings-notifications"), desc: t("settings-notifications-status", { status }), control, id: "settings-notifications-card" });
  }

  function shownShortcut() {
    if (state.shortcutDraft !== null && state.shortcutDraft !== undefined) return state.shortcutDraft;
    const stored = state.desktop && typeof state.desktop.capture_shortcut === "string" ? state.desktop.capture_shortcut : "";
    return stored.replace(/CommandOrControl/g, "Ctrl");
  }

  function systemSection() {
    if (!systemShown()) return "";
    const d = state.desktop;
    let out = m.sectionHeading("os", t("settings-about-os"));
    if (d.launch_at_login_available !== false) {
      out += m.card({ icon: "rocket", title: t("settings-launch-at-login"), titleId: "settings-launch-label", desc: t("settings-launch-at-login-description"),
        control: m.toggle("settings-launch-at-login", d.launch_at_login === true, "settings-launch-label", "setLaunchAtLogin(this.checked)") });
    }
    const shown = shownShortcut();
    store.shortcutDrawn(shown);
    const desc = d.shortcut_error ? I18n.errorText(d.shortcut_error) : t("settings-shortcut-description");
    out += m.card({ icon: "bolt", title: t("settings-shortcut"), titleId: "settings-shortcut-label", desc,
      control: `<form class="settings-shortcut-form" data-on-submit="saveCaptureShortcut(event)"><input type="text" class="fluent-text" id="settings-capture-shortcut" value="${m.esc(shown)}" autocomplete="off" aria-labelledby="settings-shortcut-label">` +
        `<button type="submit" class="button">${m.msg("common-save")}</button></form>` });
    return out;
  }

  function sandboxOr(err, text) { return B.isCode(err, "SANDBOX_REFUSED") ? t("settings-sandbox-note") : text; }

  const handlers = {
    setLaunchAtLogin(enabled) {
      return invoke("set_launch_at_login", { enabled: Boolean(enabled) }).then((on) => {
        if (state.desktop) change((s) => { s.desktop = Object.assign({}, s.desktop, { launch_at_login: on === true }); });
      }, (err) => toast(sandboxOr(err, t("settings-launch-at-login-failed")))).then(() => render());
    },

    saveCaptureShortcut(event) {
      if (event && typeof event.preventDefault === "function") event.preventDefault();
      const box = document.getElementById("settings-capture-shortcut");
      const typed = String(box ? box.value : shownShortcut()).trim();
      if (!typed) return Promise.resolve();
      const shortcut = typed.replace(/^ctrl\s*\+\s*/i, "CommandOrControl+");
      return invoke("set_capture_shortcut", { shortcut }).then(() => {
        change((s) => { s.shortcutDraft = null; });
        toast(t("settings-shortcut-saved"));
      }, (err) => toast(I18n.errorText(err)))
        .then(() => invoke("get_desktop_integration", {}, { quiet: true }).then((d) => { if (d && typeof d === "object") change((s) => { s.desktop = d; }); }, () => undefined))
        .then(() => render());
    },

    sendTestReminder() {
      return invoke("send_test_reminder", {}).catch((err) => toast(sandboxOr(err, I18n.errorText(err, t("settings-notifications-test-failed")))));
    },

    openNotificationSettings() {
      return invoke("open_notification_settings", {}).catch(() => toast(t("focus-dnd-settings-failed")));
    },
  };

  return { systemShown, notificationsCard, systemSection, shownShortcut, handlers };
}

export const OrvaneSettingsSystem = Object.freeze({ create });
