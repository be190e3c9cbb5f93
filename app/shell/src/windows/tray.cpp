/*
 * Builds the tray's texts from a message lookup and lays them out as a menu. The fixed entries
 * fall back to the message id when a text is missing, while the action entries are left out.
 */
#include "orvane/shell/windows/tray.hpp"

namespace orvane::shell {

TrayLabels tray_labels(const MessageLookup& lookup) {
    auto text = [&](std::string_view id) { return lookup(id).value_or(std::string(id)); };
    TrayLabels labels;
    labels.open = text("tray-open");
    labels.quick_capture = text("tray-quick-capture");
    constexpr std::pair<AppAction, std::string_view> kActionTexts[] = {
        {AppAction::new_list, "app-action-new-list"},
        {AppAction::capture_thoughts, "app-action-capture-thoughts"},
        {AppAction::today, "app-action-today"},
    };
    for (auto [action, id] : kActionTexts) {
        auto t = lookup(id);
        // Stops at the first missing text, so without the one for new_list the two after it are
        // dropped too.
        if (!t) break;
        labels.actions.emplace_back(action, std::move(*t));
    }
    labels.quit = text("tray-quit");
    labels.tooltip = text("tray-tooltip");
    return labels;
}

// The ids open, quick_add and quit are compared by Shell::handle_tray_menu; change them in both
// places.
std::vector<platform::TrayMenuEntry> tray_menu_items(const TrayLabels& labels) {
    std::vector<platform::TrayMenuEntry> items;
    items.push_back({"open", labels.open});
    items.push_back({"quick_add", labels.quick_capture});
    items.push_back({});
    for (const auto& [action, label] : labels.actions)
        items.push_back({"action:" + std::string(action_name(action)), label});
    items.push_back({});
    items.push_back({"quit", labels.quit});
    return items;
}

}  // namespace orvane::shell
