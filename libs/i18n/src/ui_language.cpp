/*
 * Puts the tray, the titles of open windows, the jump list and the quick-add window into one
 * language. The tray texts are formatted first and then laid out as menu entries, both without
 * touching the shell. The applier compares the language with the last one it remembered, then runs
 * the updates in sequence; a failed step is at most logged, and the next ones still run.
 */
#include "orvane/i18n/ui_language.hpp"

#include "orvane/base/json/writer.hpp"

namespace orvane::i18n {

TrayLabels tray_labels(const Localisation& l10n, std::string_view ui_locale) {
    const std::string tag = message_locale(ui_locale, l10n.environment());
    auto text = [&](std::string_view id) { return l10n.format_message(tag, id, {}, false); };
    TrayLabels labels;
    labels.open = text("tray-open");
    labels.quick_capture = text("tray-quick-capture");
    labels.quit = text("tray-quit");
    labels.tooltip = text("tray-tooltip");
    // The name doubles as the end of the message id and as the key that tray_menu turns into an
    // entry id: "today" reads "app-action-today" and becomes "action:today".
    for (std::string_view name : {"new-list", "capture-thoughts", "today"})
        labels.actions.push_back({std::string(name), text("app-action-" + std::string(name))});
    return labels;
}

std::vector<TrayMenuItem> tray_menu(const TrayLabels& labels) {
    std::vector<TrayMenuItem> items{{"open", labels.open, false}, {"quick_add", labels.quick_capture, false}, {"", "", true}};
    for (const auto& a : labels.actions) items.push_back({"action:" + a.name, a.text, false});
    items.push_back({"", "", true});
    items.push_back({"quit", labels.quit, false});
    return items;
}

// A null logger is kept as it is; with_target is called on a real one only.
UiLanguageApplier::UiLanguageApplier(const Localisation& l10n, base::Logger log)
    : l10n_(l10n), log_(log.is_null() ? log : log.with_target("orvane_app_lib::locale_ui")) {}

bool UiLanguageApplier::remember_ui_language(std::string_view ui_locale) {
    // The lock covers the comparison and the store together, so of two threads bringing the same
    // new language one gets true. It is released before any shell call.
    std::lock_guard lock(mutex_);
    if (remembered_ && *remembered_ == ui_locale) return false;
    remembered_ = std::string(ui_locale);
    return true;
}

void UiLanguageApplier::apply_ui_language(UiShell& shell, std::string_view ui_locale) {
    // Remembered before anything is touched: a later call with the same
    // language does nothing even if this one could not update everything.
    if (!remember_ui_language(ui_locale)) return;
    log_.info("UI language changed; updating the tray and windows", {{"ui_locale", std::string(ui_locale)}});

    const TrayLabels labels = tray_labels(l10n_, ui_locale);
    if (shell.has_tray("main")) {
        if (auto menu = shell.set_tray_menu("main", tray_menu(labels)); !menu) {
            // The error code tells a menu that could not be built from one that was built but not
            // put in place.
            const bool built = menu.error().code != UiShellError::Code::menu_not_built;
            log_.warn(built ? "tray menu not replaced" : "tray menu not built", {{"err", menu.error().detail}});
        }
        if (auto tip = shell.set_tray_tooltip("main", labels.tooltip); !tip)
            log_.warn("tray tooltip not set", {{"err", tip.error().detail}});
    }

    const std::string tag = message_locale(ui_locale, l10n_.environment());
    const std::pair<std::string_view, std::string> titles[] = {
        {"main", l10n_.format_message(tag, "window-main-title", {}, false)},
        {"quick-add", l10n_.format_message(tag, "window-quick-add-title", {}, false)},
        {"welcome", l10n_.format_message(tag, "window-welcome-title", {}, false)},
    };
    for (const auto& [label, title] : titles)
        if (shell.is_window_open(label)) (void)shell.set_window_title(label, title);

    shell.refresh_jump_list(ui_locale);

    // The payload is a JSON string, so the locale is sent with its quotes: de goes out as "de".
    std::string payload;
    base::json::append_string(payload, ui_locale);
    if (auto sent = shell.emit_to("quick-add", "locale-changed", payload); !sent)
        log_.warn("quick-add not told about the language", {{"err", sent.error().detail}});
}

}  // namespace orvane::i18n
