/*
 * Carries the localisation layer's requests for tray, titles and events over to the window host.
 * The host may be absent, so every method checks the pointer first: questions then answer false
 * and changes return an error that names the step that failed. Failure texts from the host are
 * wrapped in that same error type, so callers deal with one kind of failure.
 */
#include "orvane/commands/desktop_ui_shell.hpp"

namespace orvane::commands {

namespace {
// The program has one tray icon.
constexpr std::string_view kTrayId = "main";
}  // namespace

// The pointer is tested first, so the last call is not reached without a host. An id other than
// "main" is treated as no tray at all.
bool DesktopUiShell::has_tray(std::string_view id) const { return windows_ && id == kTrayId && windows_->has_tray(); }

base::Result<void, i18n::UiShellError> DesktopUiShell::set_tray_menu(std::string_view tray_id,
                                                                     const std::vector<i18n::TrayMenuItem>& items) {
    if (!has_tray(tray_id)) return std::unexpected(i18n::UiShellError::menu_not_replaced("no such tray"));
    std::vector<platform::TrayMenuEntry> entries;
    entries.reserve(items.size());
    // A separator becomes a default-built entry; its id and text are dropped even if set.
    for (const auto& item : items)
        entries.push_back(item.separator ? platform::TrayMenuEntry{} : platform::TrayMenuEntry{item.id, item.text});
    if (auto failed = windows_->set_tray_menu(std::move(entries)))
        return std::unexpected(i18n::UiShellError::menu_not_replaced(std::move(*failed)));
    return {};
}

base::Result<void, i18n::UiShellError> DesktopUiShell::set_tray_tooltip(std::string_view tray_id, std::string_view text) {
    if (!has_tray(tray_id)) return std::unexpected(i18n::UiShellError::tooltip_not_set("no such tray"));
    if (auto failed = windows_->set_tray_tooltip(text))
        return std::unexpected(i18n::UiShellError::tooltip_not_set(std::move(*failed)));
    return {};
}

bool DesktopUiShell::is_window_open(std::string_view label) const { return windows_ && windows_->exists(label); }

base::Result<void, i18n::UiShellError> DesktopUiShell::set_window_title(std::string_view label, std::string_view title) {
    if (!windows_) return std::unexpected(i18n::UiShellError::title_not_set("no windows"));
    if (auto failed = windows_->set_title(label, title))
        return std::unexpected(i18n::UiShellError::title_not_set(std::move(*failed)));
    return {};
}

base::Result<void, i18n::UiShellError> DesktopUiShell::emit_to(std::string_view label, std::string_view event,
                                                               std::string_view payload_json) {
    if (!windows_) return std::unexpected(i18n::UiShellError::event_not_sent("no windows"));
    // The host gives no result here, so success means the event was handed over, not that a page
    // received it. The payload is passed as given, so it must already be JSON.
    windows_->emit_to(label, event, std::string(payload_json));
    return {};
}

}  // namespace orvane::commands
