/*
 * Builds the localised application actions and writes them into the desktop entry.
 */
#include "orvane/shell/windows/desktop_actions.hpp"

#include "orvane/i18n/languages.hpp"

namespace orvane::shell {

std::vector<platform::DesktopAction> app_action_entries(const i18n::Localisation& l10n, std::string_view ui_locale) {
    // The names on the left match those that action_from_name in launch_options.cpp accepts. A
    // name changed here alone would no longer map to an AppAction.
    static constexpr std::pair<std::string_view, std::string_view> kActions[] = {
        {"new-task", "app-action-new-task"},
        {"new-list", "app-action-new-list"},
        {"capture-thoughts", "app-action-capture-thoughts"},
        {"today", "app-action-today"},
    };
    // Resolved once, so all labels come from the same locale.
    const auto tag = i18n::message_locale(ui_locale, l10n.environment());
    std::vector<platform::DesktopAction> out;
    for (const auto& [name, message] : kActions) out.push_back({std::string(name), l10n.t_plain_in(tag, message)});
    return out;
}

bool build_desktop_actions(platform::DesktopEntry& entry, const i18n::Localisation& l10n, std::string_view ui_locale,
                           const base::Logger& log) {
    auto actions = app_action_entries(l10n, ui_locale);
    // A failed write is logged and reported as false, which leaves the caller to decide whether to
    // go on.
    if (auto written = entry.write(actions); !written) {
        log.warn("desktop actions not written", {{"err", written.error()}});
        return false;
    }
    log.info("desktop actions written", {{"tasks", actions.size()}});
    return true;
}

}  // namespace orvane::shell
