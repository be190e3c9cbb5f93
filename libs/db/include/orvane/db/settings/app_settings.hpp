// AppSettings: the user settings record that the database keeps whole as one
// JSON text in the "app_settings" row, its defaults, and its text form and
// reader. Pure values and functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/db/db_error.hpp"
#include "orvane/base/result.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::db {

// The local model endpoint the AI features talk to by default.
inline constexpr std::string_view kDefaultAiBaseUrl = "http://127.0.0.1:11434/v1";
inline constexpr std::string_view kDefaultAiProvider = "heuristic";

// Fields in the order of the text form.
struct AppSettings {
    std::uint32_t daily_capacity_minutes = 330;
    std::string capture_shortcut = "CommandOrControl+Shift+Space";
    bool quiet_hours_enabled = false;
    std::string quiet_hours_start = "21:00";
    std::string quiet_hours_end = "07:30";
    bool morning_digest_enabled = true;
    std::string morning_digest_time = "08:30";
    bool midday_digest_enabled = false;
    std::string midday_digest_time = "13:30";
    bool evening_digest_enabled = true;
    std::string evening_digest_time = "17:30";
    bool checkins_enabled = false;
    std::optional<domain::Timestamp> reminders_last_seen_at;
    bool sound_enabled = true;
    bool private_reminders = false;
    std::string user_display_name = "You";
    bool display_name_chosen = false;
    std::optional<domain::Timestamp> last_active_at;
    bool onboarding_completed = false;
    std::string ai_provider = std::string(kDefaultAiProvider);
    std::string ai_base_url = std::string(kDefaultAiBaseUrl);
    std::string ai_model = "llama3.2";
    std::optional<std::string> ai_auto_model;
    std::optional<domain::CivilDate> ai_auto_model_checked_on;
    bool capture_remind_at_time = true;
    std::string capture_date_order = "auto";
    bool capture_learning = true;
    std::string app_lock = "off";
    std::uint32_t app_lock_idle_minutes = 5;
    std::string lock_method = "hello";
    std::vector<std::string> recovery_kit_nudges;
    std::string language = "system";
    std::string region_format = "system";
    bool icloud_backup = true;

    friend bool operator==(const AppSettings&, const AppSettings&) = default;
};

inline constexpr int kAppSettingsKeyCount = 34;

AppSettings default_app_settings();

// Compact JSON, all 34 keys in declaration order; cannot fail.
std::string app_settings_to_json(const AppSettings& settings);

// Reads the text form (or the positional array form). Unknown keys are
// skipped, a repeated known key or a mistyped value fails (Json kind), keys
// that are missing take their defaults.
base::Result<AppSettings, DbError> app_settings_from_json(std::string_view text);

}  // namespace orvane::db
