// Reconciling the queued notifications with what the tasks and settings ask
// for: which reminders, alarms and check-ins should be queued, their
// content-derived ids, and the pass that withdraws stale entries and queues
// missing ones, so that an unchanged schedule costs one listing and no
// writes. Passes never overlap (the reminder worker runs them); the clear
// queue may be used from any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/db/settings/app_settings.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/shell/reminders/toast_document.hpp"
#include "orvane/shell/reminders/toast_schedule.hpp"

namespace date {
class time_zone;
}

namespace orvane::shell {

// An instant counts as due when it is at most this far ahead of now.
inline constexpr std::int64_t kReminderHorizonSeconds = 5;

bool in_quiet_hours(const db::AppSettings& settings, domain::Timestamp at, const date::time_zone* zone);

// Whole seconds (rounded down) modulo 36^6, six base-36 digits.
std::string base36_time_code(std::int64_t seconds);
// Eight hex digits of the document's hash, the time code, "q" under focus.
std::string toast_id(std::string_view document, std::int64_t seconds, bool focus);
// The ids earlier versions wrote (twelve hex digits, no "q").
std::string legacy_toast_id(std::string_view document, std::int64_t seconds);

struct ReminderPass {
    ToastSchedule& schedule;
    i18n::Localisation& l10n;
    const date::time_zone* zone = nullptr;
    base::Logger log;
    // Takes shown notifications back; none: only the records go.
    platform::Notifier* notifier = nullptr;
};

// Nothing, or the first failure (listing and withdrawal failures end the
// pass before anything is queued). `clear_delivered` takes every shown
// notification back as well.
ToastResult sync_reminder_toasts(const ReminderPass& pass, std::span<const domain::Task> tasks,
                                 const db::AppSettings& settings, domain::Timestamp now, bool focus,
                                 bool clear_delivered);

// Takes back delivered reminders whose tag is not among `task_tags`, or is
// among `cleared`; other delivered notifications stay.
ToastResult clear_finished_toasts(ToastSchedule& schedule, platform::Notifier* notifier,
                                  std::span<const std::string> task_tags, std::span<const std::string> cleared);

}  // namespace orvane::shell
