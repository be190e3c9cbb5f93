/*
 * Gives the AI commands the user's languages, message texts and local time from the shared
 * context. Without localisation, or when the locale can't be read, the languages fall back to
 * "en".
 */
#include "ai_support.hpp"

#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/i18n/localisation.hpp"

namespace orvane::commands::detail {

namespace {

// One provider, made on first use and kept for the whole run, so the reference stays valid.
const base::SystemTimeZoneProvider& system_zones() {
    static const base::SystemTimeZoneProvider zones;
    return zones;
}

}  // namespace

std::string ai_ui_language(const Context& ctx) {
    if (!ctx.l10n()) return "en";
    auto locale = ctx.l10n()->current_locale();
    return locale ? locale->ui_locale : std::string("en");
}

std::string ai_format_locale(const Context& ctx) {
    if (!ctx.l10n()) return "en";
    auto locale = ctx.l10n()->current_locale();
    return locale ? locale->format_locale : std::string("en");
}

// The fallback is static because a reference is returned; a local one would dangle.
const i18n::MessageFormatter& ai_messages(const Context& ctx) {
    static const i18n::MessageFormatter fallback;
    return ctx.l10n() ? ctx.l10n()->messages() : fallback;
}

domain::CivilDateTime ai_local_now(const Context& ctx) { return domain::local_now(ctx.clock(), system_zones()); }

domain::CivilDate ai_local_today(const Context& ctx) { return ai_local_now(ctx).date; }

}  // namespace orvane::commands::detail
