/*
 * Turns the settings record into JSON text and back. Writing is a hand-written run of members in
 * app_settings_to_json; reading is driven by the kFields table, which ties each key to a member
 * and to the reader for its value. The two lists are separate and hold the same 34 keys in the
 * same order, so a setting that is added or renamed has to change in both. Reading starts from
 * default_app_settings and lays the text's values over it, and a text that does not parse gives a
 * DbError, not a half-filled record.
 */
#include "orvane/db/settings/app_settings.hpp"

#include "json/json_value_readers.hpp"

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/record.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::db {

namespace json = base::json;

namespace {

// One reader for each shape of value, shared by the keys of that shape in the table below: a
// change to u32, say, alters how both daily_capacity_minutes and app_lock_idle_minutes are read.
constexpr auto u32 = [](json::Reader& r) { return read_u32_value(r); };
constexpr auto str = [](json::Reader& r) { return read_text_value(r); };
constexpr auto flag = [](json::Reader& r) { return read_bool_value(r); };
constexpr auto read_instant = [](json::Reader& r) { return read_instant_value(r); };
constexpr auto read_date = [](json::Reader& r) { return read_civil_date_value(r); };
constexpr auto read_strings = [](json::Reader& r) { return read_text_list_value(r); };

using S = AppSettings;
// Keys missing from the text keep the defaults the reader starts from.
const auto kFields = json::record<S>(
    {.expected = "struct AppSettings", .array_expected = "struct AppSettings with 34 elements"},
    json::defaulted("daily_capacity_minutes", &S::daily_capacity_minutes, u32),
    json::defaulted("capture_shortcut", &S::capture_shortcut, str),
    json::defaulted("quiet_hours_enabled", &S::quiet_hours_enabled, flag),
    json::defaulted("quiet_hours_start", &S::quiet_hours_start, str),
    json::defaulted("quiet_hours_end", &S::quiet_hours_end, str),
    json::defaulted("morning_digest_enabled", &S::morning_digest_enabled, flag),
    json::defaulted("morning_digest_time", &S::morning_digest_time, str),
    json::defaulted("midday_digest_enabled", &S::midday_digest_enabled, flag),
    json::defaulted("midday_digest_time", &S::midday_digest_time, str),
    json::defaulted("evening_digest_enabled", &S::evening_digest_enabled, flag),
    json::defaulted("evening_digest_time", &S::evening_digest_time, str),
    json::defaulted("checkins_enabled", &S::checkins_enabled, flag),
    json::optional("reminders_last_seen_at", &S::reminders_last_seen_at, read_instant),
    json::defaulted("sound_enabled", &S::sound_enabled, flag),
    json::defaulted("private_reminders", &S::private_reminders, flag),
    json::defaulted("user_display_name", &S::user_display_name, str),
    json::defaulted("display_name_chosen", &S::display_name_chosen, flag),
    json::optional("last_active_at", &S::last_active_at, read_instant),
    json::defaulted("onboarding_completed", &S::onboarding_completed, flag),
    json::defaulted("ai_provider", &S::ai_provider, str),
    json::defaulted("ai_base_url", &S::ai_base_url, str),
    json::defaulted("ai_model", &S::ai_model, str),
    json::optional("ai_auto_model", &S::ai_auto_model, str),
    json::optional("ai_auto_model_checked_on", &S::ai_auto_model_checked_on, read_date),
    json::defaulted("capture_remind_at_time", &S::capture_remind_at_time, flag),
    json::defaulted("capture_date_order", &S::capture_date_order, str),
    json::defaulted("capture_learning", &S::capture_learning, flag),
    json::defaulted("app_lock", &S::app_lock, str),
    json::defaulted("app_lock_idle_minutes", &S::app_lock_idle_minutes, u32),
    json::defaulted("lock_method", &S::lock_method, str),
    json::defaulted("recovery_kit_nudges", &S::recovery_kit_nudges, read_strings),
    json::defaulted("language", &S::language, str),
    json::defaulted("region_format", &S::region_format, str),
    json::defaulted("icloud_backup", &S::icloud_backup, flag));

// Stops the build when the table gains or loses a key without kAppSettingsKeyCount following. It
// counts the reading side only: a key left out of app_settings_to_json still compiles, and that
// setting would be back at its default on the next load.
static_assert(decltype(kFields)::size == kAppSettingsKeyCount);

// Writes the key even when there is no instant, with null as its value, so the object has the same
// keys whatever is set.
void instant_member(json::Writer& w, std::string_view key, const std::optional<domain::Timestamp>& ts) {
    w.key(key);
    if (ts) w.string(domain::format_timestamp_z(*ts));
    else w.null();
}

}  // namespace

// Both reading forms start from this record, so changing an initial value in AppSettings also
// changes what stored texts that lack the key read as.
AppSettings default_app_settings() { return AppSettings{}; }

std::string app_settings_to_json(const AppSettings& s) {
    std::string out;
    out.reserve(1024);
    json::Writer w(out);
    w.begin_object();
    w.member("daily_capacity_minutes", s.daily_capacity_minutes);
    w.member("capture_shortcut", s.capture_shortcut);
    w.member("quiet_hours_enabled", s.quiet_hours_enabled);
    w.member("quiet_hours_start", s.quiet_hours_start);
    w.member("quiet_hours_end", s.quiet_hours_end);
    w.member("morning_digest_enabled", s.morning_digest_enabled);
    w.member("morning_digest_time", s.morning_digest_time);
    w.member("midday_digest_enabled", s.midday_digest_enabled);
    w.member("midday_digest_time", s.midday_digest_time);
    w.member("evening_digest_enabled", s.evening_digest_enabled);
    w.member("evening_digest_time", s.evening_digest_time);
    w.member("checkins_enabled", s.checkins_enabled);
    instant_member(w, "reminders_last_seen_at", s.reminders_last_seen_at);
    w.member("sound_enabled", s.sound_enabled);
    w.member("private_reminders", s.private_reminders);
    w.member("user_display_name", s.user_display_name);
    w.member("display_name_chosen", s.display_name_chosen);
    instant_member(w, "last_active_at", s.last_active_at);
    w.member("onboarding_completed", s.onboarding_completed);
    w.member("ai_provider", s.ai_provider);
    w.member("ai_base_url", s.ai_base_url);
    w.member("ai_model", s.ai_model);
    w.member("ai_auto_model", s.ai_auto_model);
    w.key("ai_auto_model_checked_on");
    if (s.ai_auto_model_checked_on) w.string(domain::format_civil_date(*s.ai_auto_model_checked_on));
    else w.null();
    w.member("capture_remind_at_time", s.capture_remind_at_time);
    w.member("capture_date_order", s.capture_date_order);
    w.member("capture_learning", s.capture_learning);
    w.member("app_lock", s.app_lock);
    w.member("app_lock_idle_minutes", s.app_lock_idle_minutes);
    w.member("lock_method", s.lock_method);
    // An empty list is written as [], so the key is present here too.
    w.key("recovery_kit_nudges").begin_array();
    for (const auto& n : s.recovery_kit_nudges) w.string(n);
    w.end_array();
    w.member("language", s.language);
    w.member("region_format", s.region_format);
    w.member("icloud_backup", s.icloud_backup);
    w.end_object();
    return out;
}

base::Result<AppSettings, DbError> app_settings_from_json(std::string_view text) {
    auto read = json::read_text(text, [](json::Reader& r) -> json::ReadResult<AppSettings> {
        // The kind of the outermost value is looked at first because two forms are accepted.
        // app_settings_to_json itself only writes the object form.
        auto kind = r.peek();
        if (!kind) return std::unexpected(std::move(kind).error());
        // In an array the position stands in for the key, so the order of kFields is part of the
        // format: [480,"x"] sets daily_capacity_minutes to 480 and capture_shortcut to "x". An
        // entry inserted in the middle of the table would shift every later element to another
        // setting.
        if (*kind == json::Kind::array) {
            // Positional form: keys after the last element keep their defaults.
            return json::read_record_array(r, kFields, default_app_settings());
        }
        // Whatever is not an array comes here, so refusing a bare number or string is left to
        // read_record. For {"language":"de"} the result is the defaults with only language
        // changed.
        return json::read_record(r, kFields, default_app_settings());
    });
    if (!read) return std::unexpected(DbError::json(read.error().text()));
    return std::move(*read);
}

}  // namespace orvane::db
