// The reminder pass the task-change worker runs after a burst of changes:
// floating times re-timed, the due reminders handed to the desktop, finished
// ones withdrawn, and the outcome kept as the last reminder error that the
// page's reminder status shows. The pass runs on the worker's thread; the
// upkeep record may be read from any thread.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "orvane/base/result.hpp"
#include "orvane/commands/once_cell.hpp"
#include "orvane/commands/settings_save.hpp"
#include "orvane/commands/tasks/task_context.hpp"
#include "orvane/db/settings/app_settings.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::commands::tasks {

// The desktop's reminder service.
class ReminderDesk {
public:
    virtual ~ReminderDesk() = default;
    // `reissue`: hand again the reminders given already (private reminders
    // were switched on).
    virtual base::Result<void, std::string> schedule(std::span<const domain::Task> tasks,
                                                     const db::AppSettings& settings, domain::Timestamp now,
                                                     bool reissue) = 0;
    // Withdraws delivered reminders whose tag is not kept, and those queued.
    virtual base::Result<void, std::string> clear_finished(std::span<const std::string> keep,
                                                           std::span<const std::string> withdraw) = 0;
};

// What the passes keep between runs.
class ReminderUpkeep {
public:
    // `shown`: where the last pass leaves its error, which the page's
    // reminder status reads (the context's); `reissue`: the flag the
    // settings save raises (the context's); both must outlive it. Without
    // a flag the record keeps one of its own.
    explicit ReminderUpkeep(GuardedText& shown, PrivateReissueFlag* reissue = nullptr)
        : reissue_(reissue ? reissue : &own_reissue_), shown_(shown) {}

    // A delivered reminder to take back at the next pass (a task that
    // turned locked); each tag once. Any thread.
    void queue_withdrawal(std::string tag);

private:
    friend void sync_reminders(TaskContext& ctx, const db::Database& db, ReminderDesk& desk, ReminderUpkeep& upkeep);
    PrivateReissueFlag own_reissue_;
    PrivateReissueFlag* reissue_;
    mutable std::mutex mutex_;
    std::vector<std::string> withdrawals_;
    GuardedText& shown_;

    void set_last_error(std::optional<std::string> text);
};

// The tag of a task's delivered reminder: "task-" and the id.
std::string reminder_tag(const base::Uuid& task_id);

// Never fails its caller: failures are logged and kept as the last error.
void sync_reminders(TaskContext& ctx, const db::Database& db, ReminderDesk& desk, ReminderUpkeep& upkeep);

}  // namespace orvane::commands::tasks
