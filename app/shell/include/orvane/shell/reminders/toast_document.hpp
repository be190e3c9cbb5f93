// The notification documents: one reminder, alarm or check-in as a toast
// document, and the one-line application notification. Pure apart from the message lookups; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orvane/domain/time/time_values.hpp"
#include "orvane/i18n/localisation.hpp"

namespace orvane::shell {

inline constexpr std::string_view kToastGroup = "orvane";

enum class ToastKind : std::uint8_t { reminder = 0, alarm = 1, check_in = 2 };
// "Reminder", "Alarm", "CheckIn": the spellings log lines use.
std::string_view toast_kind_name(ToastKind kind);

struct ToastEntry {
    std::string tag;
    std::string title;   // plain, escaped when written
    std::string body;
    std::string launch;
    domain::Timestamp at;
    bool quiet = false;   // inside quiet hours: delivered without a pop-up
    bool silent = false;  // no sound
    ToastKind kind = ToastKind::reminder;

    friend bool operator==(const ToastEntry&, const ToastEntry&) = default;
};

// The snooze labels are formatted in the current interface language; the
// element is made once for many documents. A check-in has none.
std::string snooze_actions_xml(i18n::Localisation& l10n);
std::string make_toast_xml(const ToastEntry& entry, std::string_view snooze_actions);

}  // namespace orvane::shell
