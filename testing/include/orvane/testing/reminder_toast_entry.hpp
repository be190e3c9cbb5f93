// The entry a reminder pass queues for a task's reminder at `at`, built the
// way the tests expect it from the task, the settings and the interface
// texts, so that they can work out its document and id. Any thread.
#pragma once

#include "orvane/db/settings/app_settings.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/i18n/localisation.hpp"
#include "orvane/shell/reminders/reminder_schedule.hpp"
#include "orvane/shell/reminders/toast_document.hpp"

namespace orvane::shell {

inline ToastEntry reminder_toast_entry(const domain::Task& task, const db::AppSettings& settings, domain::Timestamp at,
                                       const date::time_zone* zone, i18n::Localisation& l10n) {
    const bool alarm = task.is_urgent_alarm;
    ToastEntry e;
    e.kind = alarm ? ToastKind::alarm : ToastKind::reminder;
    e.tag = "task-" + task.id.to_string();
    e.launch = "orvane-todo://task/" + task.id.to_string();
    if (settings.private_reminders || task.is_locked) {
        e.title = l10n.t_plain(alarm ? "notification-private-alarm-title" : "notification-private-reminder-title");
        e.body = l10n.t_plain("notification-private-body");
    } else {
        e.title = task.title;
        e.body = l10n.t_plain(alarm ? "notification-alarm-body" : "notification-reminder-body");
    }
    e.at = at;
    e.quiet = !alarm && in_quiet_hours(settings, at, zone);
    e.silent = !alarm && !settings.sound_enabled;
    return e;
}

}  // namespace orvane::shell
