// SettingsError: why a settings command failed, with the text the page
// receives. Plain values; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/db/db_error.hpp"
#include "orvane/ipc/error_codes.hpp"

namespace orvane::commands {

inline constexpr std::string_view kSettingsUnreadable = "SETTINGS_UNREADABLE";
inline constexpr std::string_view kOrvaneLocked = ipc::bare::orvane_locked;

struct SettingsError {
    enum class Code : std::uint8_t {
        invalid_argument,  // the page's record is missing or does not decode
        locked,            // the app is locked
        unreadable,        // the stored record does not read
        storage,           // the database refused the write
    };

    Code code = Code::storage;
    std::string detail;                // invalid_argument: the decoder's reason
    std::optional<db::DbError> cause;  // unreadable and storage

    static SettingsError invalid_argument(std::string reason) { return {Code::invalid_argument, std::move(reason), {}}; }
    static SettingsError locked() { return {Code::locked, {}, {}}; }
    static SettingsError unreadable(db::DbError cause) { return {Code::unreadable, {}, std::move(cause)}; }
    static SettingsError storage(db::DbError cause) { return {Code::storage, {}, std::move(cause)}; }

    // "invalid args `settings` for command `save_settings`: <reason>", the
    // bare codes ORVANE_LOCKED and SETTINGS_UNREADABLE, or the database's text.
    std::string text() const;

    friend bool operator==(const SettingsError&, const SettingsError&) = default;
};

}  // namespace orvane::commands
