/*
 * Keeps the in-memory state that task commands share and hands it out by value. Every method that
 * touches the guarded members takes mutex_ first, so callers on different threads see a complete
 * value, and a later change to a member does not alter what a getter already returned.
 */
#include "orvane/commands/tasks/task_context.hpp"

#include "orvane/commands/os_info.hpp"

namespace orvane::commands::tasks {

void LocalTaskContext::install_database(db::Database db) {
    std::lock_guard lock(mutex_);
    // The first database stays. A second install is dropped without an error and db_ keeps what it
    // had.
    if (!db_) db_ = std::move(db);
}

void LocalTaskContext::reveal(const base::Uuid& task_id) {
    std::lock_guard lock(mutex_);
    revealed_.insert(task_id);
}

void LocalTaskContext::conceal(const base::Uuid& task_id) {
    std::lock_guard lock(mutex_);
    revealed_.erase(task_id);
}

void LocalTaskContext::set_opening_record(OpeningRecord record) {
    std::lock_guard lock(mutex_);
    opening_ = std::move(record);
}

std::optional<std::string> LocalTaskContext::last_ui_language() const {
    std::lock_guard lock(mutex_);
    return ui_language_;
}

std::optional<db::Database> LocalTaskContext::database() const {
    // The erasing_ flag is tested before the lock is taken, so once it is set callers get nullopt
    // without waiting on mutex_. save_task_body answers that nullopt with orvane_locked.
    if (erasing_.load()) return std::nullopt;
    std::lock_guard lock(mutex_);
    return db_;
}

bool LocalTaskContext::is_task_revealed(const base::Uuid& task_id) const {
    std::lock_guard lock(mutex_);
    return revealed_.count(task_id) != 0;
}

OpeningRecord LocalTaskContext::opening_record(const db::Database&) {
    std::lock_guard lock(mutex_);
    return opening_;
}

std::string LocalTaskContext::os_info_json() const { return write_os_info(BuildInfo{}); }

void LocalTaskContext::apply_ui_language(std::string_view ui_locale) {
    std::lock_guard lock(mutex_);
    ui_language_ = std::string(ui_locale);
}

void LocalTaskContext::set_spell_service(std::shared_ptr<platform::SpellService> service) {
    std::lock_guard lock(mutex_);
    speller_ = std::move(service);
}

std::shared_ptr<platform::SpellService> LocalTaskContext::spell_service() const {
    std::lock_guard lock(mutex_);
    return speller_;
}

void LocalTaskContext::emit_tasks_updated(std::string payload_json) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(payload_json));
}

std::vector<std::string> LocalTaskContext::events_sent() const {
    std::lock_guard lock(mutex_);
    return events_;
}

}  // namespace orvane::commands::tasks
