// The notification documents: one reminder, alarm or check-in as a toast
// document, and the one-line application notification. Pure apart from the message lookups; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/domain/time/time_values.hpp"
#include "orvane/i18n/localisation.hpp"

namespace orvane::shell {

inline constexpr std::string_view kToastGroup = "orvane";
// The id a snoozed notice is queued under again, before its moment: kept
// by the reminder passes while its task is still open.
inline constexpr std::string_view kSnoozedId = "snoozed-";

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

// The snooze choices of a reminder or alarm in minutes, their labels in the
// interface language, and the notice actions' keys for them ("snooze-" and
// the minutes).
inline constexpr std::array<int, 4> kSnoozeMinutes{5, 10, 30, 60};
using SnoozeLabels = std::array<std::string, 4>;
SnoozeLabels snooze_labels(i18n::Localisation& l10n);
std::string snooze_action_key(int minutes);
// The minutes of a snooze choice's key; none for any other key.
std::optional<int> snooze_minutes_of(std::string_view key);
std::string make_toast_xml(const ToastEntry& entry, std::string_view snooze_actions);

}  // namespace orvane::shell
