/*
 * Holds the locale state in use and answers message and date-order queries from it. The system
 * locale is detected once, on demand, and feeds each later resolution. States are immutable and
 * shared by pointer, so a caller keeps a consistent one after preferences change.
 */
#include "orvane/i18n/localisation.hpp"

#include "orvane/i18n/languages.hpp"

namespace orvane::i18n {

Localisation::Localisation(const Environment& env, const SystemLocaleSource& source) : env_(env), source_(source) {}

const SystemLocale& Localisation::system_locale() const {
    // Later changes to the platform's settings are not seen; an exception leaves the flag unset,
    // so the next call tries again.
    std::call_once(detect_once_, [this] { system_ = detect_system_locale(source_, env_); });
    return system_;
}

LocaleStatePtr Localisation::apply_locale_preferences(std::string_view language, std::string_view region_format) {
    auto state = std::make_shared<const LocaleState>(
        resolve_locale(language, region_format, system_locale(), available_languages(env_)));
    // Resolving happens before the lock, which covers just the pointer swap.
    std::unique_lock lock(locale_lock_);
    current_ = state;
    return state;
}

LocaleStatePtr Localisation::current_locale() {
    {
        // This scope must end before apply_locale_preferences takes the same lock exclusively, or
        // the thread would block itself.
        std::shared_lock lock(locale_lock_);
        if (current_) return current_;
    }
    return apply_locale_preferences("system", "system");
}

std::string Localisation::t_plain(std::string_view id, const MessageArgs& args) {
    return messages_.format_message(message_locale(current_locale()->ui_locale, env_), id, args, false);
}

std::string Localisation::t_plain_in(std::string_view tag, std::string_view id, const MessageArgs& args) const {
    return messages_.format_message(message_locale(tag, env_), id, args, false);
}

void Localisation::set_capture_date_order(CaptureDateOrder order) {
    std::unique_lock lock(order_lock_);
    order_ = order;
}

CaptureDateOrder Localisation::capture_date_order() const {
    std::shared_lock lock(order_lock_);
    return order_;
}

NumericDateOrder Localisation::effective_capture_date_order() {
    const CaptureDateOrder choice = capture_date_order();
    return apply_capture_date_order(choice, locale_date_order(current_locale()->format_locale));
}

}  // namespace orvane::i18n
