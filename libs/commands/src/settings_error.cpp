/*
 * Turns a settings error into the text a command answers with. A storage error is worded from its
 * database cause and stays empty without one.
 */
#include "orvane/commands/settings_error.hpp"

namespace orvane::commands {

std::string SettingsError::text() const {
    switch (code) {
        case Code::invalid_argument: return "invalid args `settings` for command `save_settings`: " + detail;
        case Code::locked: return std::string(kOrvaneLocked);
        case Code::unreadable: return std::string(kSettingsUnreadable);
        case Code::storage: break;
    }
    std::string out;
    if (cause) db::write_db_error(*cause, out);
    return out;
}

}  // namespace orvane::commands
