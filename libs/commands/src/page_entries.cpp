/*
 * Writes the settings and locale parts of replies to the page. The two entry functions add one key
 * to an object that the caller has already opened and must close, while save_settings_reply builds
 * a whole reply around the locale entry.
 */
#include "orvane/commands/page_entries.hpp"

#include <array>

namespace orvane::commands {

void write_settings_entry(base::json::Writer& w, const db::AppSettings& settings, bool has_ai_key) {
    std::string record = db::app_settings_to_json(settings);
    // The record's own text is an object; has_ai_key goes in before its end.
    if (!record.empty() && record.back() == '}') record.pop_back();
    // Once the closing brace is gone, an empty record is one character long and needs no comma. So
    // {} becomes {"has_ai_key":true}, and {"a":1} becomes {"a":1,"has_ai_key":true}.
    record += record.size() > 1 ? ",\"has_ai_key\":" : "\"has_ai_key\":";
    record += has_ai_key ? "true}" : "false}";
    w.key("settings").raw(record);
}

void write_locale_entry(base::json::Writer& w, const i18n::LocaleState& locale) {
    w.key("locale").begin_object();
    w.member("ui_locale", locale.ui_locale);
    w.member("format_locale", locale.format_locale);
    // Converted to a number, so the page gets the day's numeric value and not a name.
    w.member("first_day", static_cast<unsigned>(locale.first_day));
    w.member("hour_cycle", i18n::hour_cycle_name(locale.hour_cycle));
    w.member("dir", i18n::text_direction_name(locale.dir));
    w.member("system_ui_locale", locale.system_ui_locale);
    w.member("system_format_locale", locale.system_format_locale);
    w.key("languages").begin_array();
    for (const auto& e : locale.languages) {
        w.begin_object();
        w.member("tag", e.tag);
        w.member("native_name", e.native_name);
        w.member("status", i18n::language_status_name(e.status));
        w.end_object();
    }
    w.end_array();
    w.end_object();
}

std::string save_settings_reply(bool has_ai_key, const i18n::LocaleState& locale) {
    std::string out;
    base::json::Writer w(out);
    w.begin_object();
    w.member("has_ai_key", has_ai_key);
    write_locale_entry(w, locale);
    w.end_object();
    return out;
}

}  // namespace orvane::commands
