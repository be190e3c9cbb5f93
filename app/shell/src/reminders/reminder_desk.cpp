#include "orvane/shell/reminders/reminder_desk.hpp"

namespace orvane::shell {

ScheduleReminderDesk::ScheduleReminderDesk(ToastSchedule& schedule, i18n::Localisation& l10n,
                                           const base::TimeZoneProvider& zones, std::function<bool()> focus,
                                           base::Logger log, platform::Notifier* notifier)
    : schedule_(schedule),
      l10n_(l10n),
      zones_(zones),
      focus_(std::move(focus)),
      log_(std::move(log)),
      notifier_(notifier) {}

base::Result<void, std::string> ScheduleReminderDesk::schedule(std::span<const domain::Task> tasks,
                                                               const db::AppSettings& settings,
                                                               domain::Timestamp now, bool reissue) {
    // The zone is looked up on each pass, so a change of zone is seen.
    ReminderPass pass{schedule_, l10n_, zones_.zone(), log_, notifier_};
    // Private reminders were switched on: what was shown goes as well.
    return sync_reminder_toasts(pass, tasks, settings, now, focus_ && focus_(), reissue);
}

base::Result<void, std::string> ScheduleReminderDesk::clear_finished(std::span<const std::string> keep,
                                                                     std::span<const std::string> withdraw) {
    return clear_finished_toasts(schedule_, notifier_, keep, withdraw);
}

}  // namespace orvane::shell
