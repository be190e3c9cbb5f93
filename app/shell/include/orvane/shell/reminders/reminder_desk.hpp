// The task commands' reminder service on this desktop: each pass reconciles
// the program's own notification schedule (reminder_schedule.hpp) under the
// current focus state, in the interface language and the computer's zone.
// Called from the reminder worker's thread.
#pragma once

#include <functional>

#include "orvane/base/clock_zone.hpp"
#include "orvane/commands/tasks/reminder_pass.hpp"
#include "orvane/shell/reminders/reminder_schedule.hpp"

namespace orvane::shell {

class ScheduleReminderDesk final : public commands::tasks::ReminderDesk {
public:
    // `focus` tells whether the page's focus mode or the desktop's
    // do-not-disturb is on; `notifier` (may be null) takes shown
    // notifications back. All must outlive the desk.
    ScheduleReminderDesk(ToastSchedule& schedule, i18n::Localisation& l10n, const base::TimeZoneProvider& zones,
                         std::function<bool()> focus, base::Logger log, platform::Notifier* notifier);

    base::Result<void, std::string> schedule(std::span<const domain::Task> tasks, const db::AppSettings& settings,
                                             domain::Timestamp now, bool reissue) override;
    base::Result<void, std::string> clear_finished(std::span<const std::string> keep,
                                                   std::span<const std::string> withdraw) override;

private:
    ToastSchedule& schedule_;
    i18n::Localisation& l10n_;
    const base::TimeZoneProvider& zones_;
    std::function<bool()> focus_;
    base::Logger log_;
    platform::Notifier* notifier_;
};

}  // namespace orvane::shell
