// The app actions the desktop offers on the program's icon (new task, new
// list, capture thoughts, today), titled in the interface language and
// rebuilt when that language changes. Any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/i18n/localisation.hpp"
#include "orvane/platform/desktop_entry.hpp"

namespace orvane::shell {

// The four actions in order, titled in `ui_locale`.
std::vector<platform::DesktopAction> app_action_entries(const i18n::Localisation& l10n, std::string_view ui_locale);

// Writes the entry; logs "desktop actions written" (tasks) or "desktop actions not written"
// (err).
bool build_desktop_actions(platform::DesktopEntry& entry, const i18n::Localisation& l10n, std::string_view ui_locale,
                           const base::Logger& log);

}  // namespace orvane::shell
