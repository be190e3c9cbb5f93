/*
 * Runs one pass over the reminders: it retimes floating tasks, has the desk schedule what is due
 * to be shown, clears what is finished and records the outcome as the last error. Withdrawals are
 * queued by tag between passes under a mutex, drained by the next pass and queued again if the
 * desk cannot clear them.
 */
#include "orvane/commands/tasks/reminder_pass.hpp"

#include <algorithm>

#include "orvane/commands/tasks/task_bodies.hpp"
#include "orvane/commands/tasks/task_views.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::commands::tasks {

// A tag already waiting is not added twice, so putting tags back after a failed pass cannot pile
// them up.
void ReminderUpkeep::queue_withdrawal(std::string tag) {
    std::lock_guard lock(mutex_);
    if (std::find(withdrawals_.begin(), withdrawals_.end(), tag) == withdrawals_.end())
        withdrawals_.push_back(std::move(tag));
}

void ReminderUpkeep::set_last_error(std::optional<std::string> text) { shown_.set(std::move(text)); }

std::string reminder_tag(const base::Uuid& task_id) { return "task-" + task_id.to_string(); }

void sync_reminders(TaskContext& ctx, const db::Database& db, ReminderDesk& desk, ReminderUpkeep& upkeep) {
    retime_floating_tasks(ctx, db);
    auto tasks = db.tasks_with_reminders();
    // When the tasks cannot be read their error is carried in the settings result, so the one
    // check below covers both reads.
    auto settings = tasks ? db.load_settings() : db::DbResult<db::AppSettings>(std::unexpected(tasks.error()));
    if (!settings) {
        // Ending quietly would leave the page believing reminders are in order.
        const auto text = db::to_string(settings.error());
        ctx.log().warn("could not read the tasks for reminders:", {{"error", text}});
        upkeep.set_last_error(text);
        return;
    }
    const auto now = domain::timestamp_now(ctx.clock());
    // The order matters: with private reminders off, `take` is not called and a raised request
    // stays for a later pass.
    const bool reissue = settings->private_reminders && upkeep.reissue_->take();
    auto scheduled = desk.schedule(*tasks, *settings, now, reissue);
    // `take` used the request up, so a failed schedule raises it again for the next pass to retry.
    if (!scheduled && reissue) upkeep.reissue_->raise();

    std::vector<std::string> keep;
    for (const auto& t : *tasks)
        if (t.status == domain::TaskStatus::active) keep.push_back(reminder_tag(t.id));
    std::vector<std::string> withdraw;
    {
        // The lock covers the swap alone. Holding it further would deadlock in `queue_withdrawal`
        // below, which locks the same mutex; tags queued meanwhile wait for the next pass.
        std::lock_guard lock(upkeep.mutex_);
        withdraw.swap(upkeep.withdrawals_);
    }
    if (auto cleared = desk.clear_finished(keep, withdraw); !cleared) {
        ctx.log().warn("could not clear finished reminders: " + cleared.error());
        for (auto& tag : withdraw) upkeep.queue_withdrawal(std::move(tag));
    }
    if (!scheduled) ctx.log().warn("could not sync reminders: " + scheduled.error());
    // A successful schedule wipes an earlier error. A failure to clear is logged but not shown
    // here.
    upkeep.set_last_error(scheduled ? std::nullopt : std::optional<std::string>(scheduled.error()));
}

}  // namespace orvane::commands::tasks
