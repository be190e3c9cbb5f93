// JSON entries the page receives about settings and locale: `settings`
// (the record plus has_ai_key), `locale` (the LocaleState) and the
// save_settings reply. Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>

#include "orvane/base/json/writer.hpp"
#include "orvane/db/settings/app_settings.hpp"
#include "orvane/i18n/locale.hpp"

namespace orvane::commands {

// The 34 keys of the record in their order, then has_ai_key.
void write_settings_entry(base::json::Writer& w, const db::AppSettings& settings, bool has_ai_key);

// ui_locale, format_locale, first_day, hour_cycle, dir, system_ui_locale,
// system_format_locale, languages ([{tag, native_name, status}]).
void write_locale_entry(base::json::Writer& w, const i18n::LocaleState& locale);

// {"has_ai_key":...,"locale":{...}}
std::string save_settings_reply(bool has_ai_key, const i18n::LocaleState& locale);

}  // namespace orvane::commands
