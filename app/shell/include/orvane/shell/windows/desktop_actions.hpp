// The app actions the desktop offers on the program's icon (new task, new
// list, capture thoughts, today), titled in the interface language and
// rebuilt when that language changes, and the record of the language the
// shell was last built in. Any thread.
#pragma once

#include <mutex>
#include <optional>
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

class ShellLanguageRecord {
public:
    void remember(std::string tag);
    // True (and the record now holds `tag`) when it was empty or held
    // another tag.
    bool changed(std::string_view tag);

private:
    std::mutex mutex_;
    std::optional<std::string> tag_;
};

}  // namespace orvane::shell
