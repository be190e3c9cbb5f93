/*
 * Reveals, conceals, locks and unlocks single tasks for LockService. Each call parses the id after
 * checking that the database is open, and the proofs come from verify_user. Revealed ids live in
 * revealed_, apart from the stored is_locked flag, so a reveal changes nothing in the database.
 * Revealing a task or setting its lock also saves the lock policy on the way out, through
 * PersistAfter.
 */
#include "orvane/domain/task_stamp.hpp"
#include "orvane/ipc/db_errors.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/lock/lock_service.hpp"

namespace orvane::lock {

namespace {

ipc::Outcome<base::Uuid> task_id(std::string_view text) {
    auto id = base::Uuid::parse(text);
    if (!id) return std::unexpected("not a task id: " + std::string(text));
    return *id;
}

// A task marked deleted gets the same not_found answer as one that doesn't exist.
ipc::Outcome<domain::Task> task_or_not_found(const db::Database& database, const base::Uuid& id) {
    auto task = database.load_task(id);
    if (!task) return std::unexpected(ipc::db_error_or_not_found_failure(std::move(task.error())));
    if (!*task || (*task)->is_deleted) return std::unexpected(ipc::Failure::bare(ipc::bare::not_found));
    return std::move(**task);
}

// Runs the lock policy's save when the body is done, whatever it answered.
struct PersistAfter {
    LockService& service;
    ~PersistAfter() { service.persist_lock_policy(); }
};

}  // namespace

ipc::Outcome<domain::Task> LockService::reveal_task(std::string_view id_text,
                                                               std::optional<base::SecretString> passcode) {
    auto database = open_database();
    if (!database) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    // Declared after the open check, so its destructor covers the returns from here on, failures
    // included.
    PersistAfter persist{*this};
    auto id = task_id(id_text);
    if (!id) return std::unexpected(std::move(id.error()));
    auto task = task_or_not_found(*database, *id);
    if (!task) return task;
    // An unlocked task, or one already revealed, needs no new proof.
    if (task->is_locked && !revealed_.contains(*id)) {
        // Read before the prompt: if the app locks while the prompt is up, clear raises the
        // generation and the insert below does nothing.
        const std::uint64_t seen = revealed_.generation();
        auto proved = verify_user(*database, "hello-reason-show-locked-task", passcode);
        if (passcode) passcode->wipe();
        if (!proved) return std::unexpected(std::move(proved.error()));
        // A lock that engaged while the person was proving wins.
        revealed_.insert_if_generation(*id, seen);
        log_.info("locked task revealed");
    }
    // Loaded again because the task may have been edited or deleted while the person was proving.
    return task_or_not_found(*database, *id);
}

ipc::Outcome<void> LockService::conceal_task(std::string_view id_text) {
    if (!open_database()) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    auto id = task_id(id_text);
    if (!id) return std::unexpected(std::move(id.error()));
    revealed_.forget(*id);
    return {};
}

ipc::Outcome<domain::Task> LockService::set_task_lock(std::string_view id_text, bool locked,
                                                                 std::optional<base::SecretString> passcode) {
    auto database = open_database();
    if (!database) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    PersistAfter persist{*this};
    auto id = task_id(id_text);
    if (!id) return std::unexpected(std::move(id.error()));
    auto task = task_or_not_found(*database, *id);
    if (!task) return task;
    // Nothing to write, so no proof is asked, but an earlier reveal still ends.
    if (task->is_locked == locked) {
        revealed_.forget(*id);
        return task;
    }
    if (locked) {
        // No task may be locked that its owner could not open again.
        if (!choose_user_verifier(*database)) return std::unexpected(ipc::Failure::coded("TASK_LOCK_NEEDS_HELLO"));
    } else {
        // Taking the lock off does ask for proof, even if the task is currently revealed.
        auto proved = verify_user(*database, "hello-reason-unlock-task", passcode);
        if (passcode) passcode->wipe();
        if (!proved) return std::unexpected(std::move(proved.error()));
    }
    base::SystemClock stamp_clock;
    auto written = database->write_task(*id, "", [&](const std::optional<domain::Task>& live)
                                                     -> std::optional<db::Database::TaskWrite> {
        // The change is made to the row as it stands at the write, not to the copy loaded before
        // the proof, so edits made in between are kept. An empty answer writes nothing and ends as
        // not_found.
        if (!live) return std::nullopt;
        domain::Task changed = *live;
        changed.is_locked = locked;
        domain::touch_task(changed, stamp_clock);
        return db::Database::TaskWrite{std::move(changed), std::nullopt};
    });
    if (!written) return std::unexpected(ipc::db_error_failure(std::move(written.error())));
    if (!*written) return std::unexpected(ipc::Failure::bare(ipc::bare::not_found));
    if (locked) {
        // A newly locked task should leave no traces elsewhere: signals learned from it are
        // forgotten and its reminder is queued for clearing. A failed lookup of signals doesn't
        // undo the lock, which is already written.
        const std::string feature = "task:" + id->to_string();
        if (auto learned = database->capture_learning(std::span<const std::string>(&feature, 1)))
            for (const auto& s : *learned) [[maybe_unused]] auto forgot = database->forget_capture_signal(s.feature, s.field, s.value);
        host_.queue_reminder_clear("task-" + id->to_string());
    }
    host_.send_refresh_signal();
    log_.info("task lock changed", {{"locked", locked}});
    // A task locked just now must not stay visible through an older reveal.
    revealed_.forget(*id);
    return std::move(**written);
}

}  // namespace orvane::lock
