// JSON entries the page receives about settings and locale: `settings`
// (the record plus has_ai_key), `locale` (the LocaleState) and the
// save_settings reply, plus small entry writers other page records share.
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orvane/base/json/writer.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/db/settings/app_settings.hpp"
#include "orvane/domain/task_enums.hpp"
#include "orvane/i18n/locale.hpp"

namespace orvane::commands {

// The 34 keys of the record in their order, then has_ai_key.
void write_settings_entry(base::json::Writer& w, const db::AppSettings& settings, bool has_ai_key);

// ui_locale, format_locale, first_day, hour_cycle, dir, system_ui_locale,
// system_format_locale, languages ([{tag, native_name, status}]).
void write_locale_entry(base::json::Writer& w, const i18n::LocaleState& locale);

// {"has_ai_key":...,"locale":{...}}
std::string save_settings_reply(bool has_ai_key, const i18n::LocaleState& locale);

enum class KindSource : std::uint8_t { picked = 0, learned = 1, small = 2, matched = 3, fallback = 4 };

void write_emotional_weight_entry(base::json::Writer& w, std::string_view key, domain::EmotionalWeight weight);
void write_uuid_entry(base::json::Writer& w, std::string_view key, const base::Uuid& id);
inline void write_uuid_entry_by_ref(base::json::Writer& w, std::string_view key, const base::Uuid& id) {
    write_uuid_entry(w, key, id);
}
void write_kind_source_entry(base::json::Writer& w, KindSource source);

}  // namespace orvane::commands
