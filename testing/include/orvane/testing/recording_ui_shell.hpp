// The windows and tray that a change of interface language reaches, as a
// record of what was set; each kind of call can be made to fail.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "orvane/i18n/ui_language.hpp"

namespace orvane::testing {

// A test fills in the public members to choose which tray and windows exist and which calls fail,
// runs the language change against this shell, then reads the same members to see what arrived.
// The menu, tooltip and titles keep only the latest value, while jump lists and events keep each
// call in order. There is no lock, so use it from one thread at a time.
struct RecordingUiShell final : i18n::UiShell {
    bool tray = true;
    std::set<std::string, std::less<>> open_windows{"main", "quick-add", "welcome"};
    // An error set here is returned by each call of its kind until the test clears it.
    std::optional<i18n::UiShellError> menu_fails, tooltip_fails, emit_fails;
    std::vector<i18n::TrayMenuItem> menu;
    std::string tooltip;
    std::map<std::string, std::string, std::less<>> titles;
    std::vector<std::string> jump_lists;
    std::vector<std::tuple<std::string, std::string, std::string>> events;

    // Only the id "main" can have a tray, and only while `tray` is true.
    bool has_tray(std::string_view id) const override { return tray && id == "main"; }
    base::Result<void, i18n::UiShellError> set_tray_menu(std::string_view,
                                                         const std::vector<i18n::TrayMenuItem>& items) override {
        // The refusal comes before the assignment, so after a failed call `menu` still shows the
        // last one accepted.
        if (menu_fails) return std::unexpected(*menu_fails);
        menu = items;
        return {};
    }
    base::Result<void, i18n::UiShellError> set_tray_tooltip(std::string_view, std::string_view text) override {
        if (tooltip_fails) return std::unexpected(*tooltip_fails);
        tooltip = text;
        return {};
    }
    bool is_window_open(std::string_view label) const override { return open_windows.contains(label); }
    base::Result<void, i18n::UiShellError> set_window_title(std::string_view label, std::string_view title) override {
        // Recorded by label without looking at open_windows, so a title set on a closed window
        // shows up here as well.
        titles[std::string(label)] = title;
        return {};
    }
    void refresh_jump_list(std::string_view ui_locale) override { jump_lists.emplace_back(ui_locale); }
    base::Result<void, i18n::UiShellError> emit_to(std::string_view label, std::string_view event,
                                                   std::string_view payload) override {
        if (emit_fails) return std::unexpected(*emit_fails);
        events.emplace_back(label, event, payload);
        return {};
    }
};

}  // namespace orvane::testing
