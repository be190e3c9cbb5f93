// The interface language's view of the windows the desktop layer offers:
// the tray, window titles and events go through its WindowHost. Any thread,
// as the host.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "orvane/i18n/ui_language.hpp"
#include "orvane/platform/window_host.hpp"

namespace orvane::commands {

class DesktopUiShell final : public i18n::UiShell {
public:
    // No windows is a run without any: nothing is open, nothing is set. No
    // `retitle_actions` leaves the desktop entry as it is.
    explicit DesktopUiShell(platform::WindowHost* windows,
                            std::function<void(std::string_view)> retitle_actions = {})
        : windows_(windows), retitle_actions_(std::move(retitle_actions)) {}

    bool has_tray(std::string_view id) const override;
    base::Result<void, i18n::UiShellError> set_tray_menu(std::string_view tray_id,
                                                         const std::vector<i18n::TrayMenuItem>& items) override;
    base::Result<void, i18n::UiShellError> set_tray_tooltip(std::string_view tray_id, std::string_view text) override;
    bool is_window_open(std::string_view label) const override;
    base::Result<void, i18n::UiShellError> set_window_title(std::string_view label, std::string_view title) override;
    void refresh_jump_list(std::string_view ui_locale) override {
        if (retitle_actions_) retitle_actions_(ui_locale);
    }
    base::Result<void, i18n::UiShellError> emit_to(std::string_view label, std::string_view event,
                                                   std::string_view payload_json) override;

private:
    platform::WindowHost* windows_;
    std::function<void(std::string_view)> retitle_actions_;
};

}  // namespace orvane::commands
