// The localisation context one installation owns: the detected system
// locale, the current shared LocaleState, the message bundles and the
// capture date-order choice, with the `t_plain` family of text lookups.
// Every member may be called from any thread.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "orvane/i18n/date_order.hpp"
#include "orvane/i18n/environment.hpp"
#include "orvane/i18n/locale.hpp"
#include "orvane/i18n/messages.hpp"

namespace orvane::i18n {

class Localisation {
public:
    // `env` and `source` must outlive the context. Detection runs on first use.
    Localisation(const Environment& env, const SystemLocaleSource& source);

    const Environment& environment() const { return env_; }
    const SystemLocale& system_locale() const;

    // Negotiates the two preferences, makes the result current and returns it.
    LocaleStatePtr apply_locale_preferences(std::string_view language, std::string_view region_format);
    // The current record ("system"/"system" applied on first use).
    LocaleStatePtr current_locale();

    const MessageFormatter& messages() const { return messages_; }
    std::string format_message(std::string_view tag, std::string_view id, const MessageArgs& args = {},
                               bool isolate = true) const {
        return messages_.format_message(tag, id, args, isolate);
    }
    // In the current interface language, without isolation marks (tray,
    // window titles).
    std::string t_plain(std::string_view id, const MessageArgs& args = {});
    // In a chosen language, without isolation (files, reports).
    std::string t_plain_in(std::string_view tag, std::string_view id, const MessageArgs& args = {}) const;

    void set_capture_date_order(CaptureDateOrder order);
    CaptureDateOrder capture_date_order() const;
    NumericDateOrder effective_capture_date_order();

private:
    const Environment& env_;
    const SystemLocaleSource& source_;
    mutable std::once_flag detect_once_;
    mutable SystemLocale system_;

    std::shared_mutex locale_lock_;
    LocaleStatePtr current_;

    MessageFormatter messages_;

    mutable std::shared_mutex order_lock_;
    CaptureDateOrder order_ = CaptureDateOrder::automatic;
};

}  // namespace orvane::i18n
