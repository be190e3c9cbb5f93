// A task context with plain members for tests: the database slot, the
// revealed set, a count of change signals and a fixed opening record.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "orvane/commands/os_info.hpp"
#include "orvane/commands/tasks/task_context.hpp"

namespace orvane::commands::tasks {

// A test sets the state up through the plain setters, the code under test reads it through the
// TaskContext overrides, and the test then reads back what those overrides recorded. Flags and
// counts are atomics, while the database, revealed set, opening record, language, payloads and
// spell service share one mutex. The recipe books, planner and logger are set and read without a
// lock, so set them before other threads use the context.
class LocalTaskContext final : public TaskContext {
public:
    // The three services are held by reference, so they must outlive the context.
    LocalTaskContext(const base::Clock& clock, const base::TimeZoneProvider& zones, i18n::Localisation& l10n)
        : clock_(clock), zones_(zones), l10n_(l10n) {}

    // The first database installed stays: a later call finds the slot filled and changes nothing.
    void install_database(db::Database db) {
        std::lock_guard lock(mutex_);
        if (!db_) db_ = std::move(db);
    }
    // Only a flag is raised: db_ keeps its handle, but database() answers none from then on, and
    // nothing here lowers the flag again.
    void begin_erase() { erasing_.store(true); }
    void reveal(const base::Uuid& task_id) {
        std::lock_guard lock(mutex_);
        revealed_.insert(task_id);
    }
    // Concealing a task that was not revealed does nothing.
    void conceal(const base::Uuid& task_id) {
        std::lock_guard lock(mutex_);
        revealed_.erase(task_id);
    }
    void set_opening_record(OpeningRecord record) {
        std::lock_guard lock(mutex_);
        opening_ = std::move(record);
    }
    std::uint64_t signals_sent() const { return signals_.load(); }
    std::uint64_t sync_wakes() const { return sync_wakes_.load(); }
    // None until apply_ui_language has been called, then the last locale it was given.
    std::optional<std::string> last_ui_language() const {
        std::lock_guard lock(mutex_);
        return ui_language_;
    }

    // The caller gets its own copy of the slot, made under the lock. None means that no database
    // was installed or that an erase has begun. The flag is read before the lock is taken, so a
    // call already past that check can still return the database while begin_erase runs.
    std::optional<db::Database> database() const override {
        if (erasing_.load()) return std::nullopt;
        std::lock_guard lock(mutex_);
        return db_;
    }
    bool is_task_revealed(const base::Uuid& task_id) const override {
        std::lock_guard lock(mutex_);
        return revealed_.count(task_id) != 0;
    }
    // Only counts. Signals and the payloads of emit_tasks_updated are recorded apart, so a test
    // can check either without the other.
    void signal_tasks_changed() override { signals_.fetch_add(1); }
    const base::Clock& clock() const override { return clock_; }
    const base::TimeZoneProvider& zones() const override { return zones_; }
    i18n::Localisation& localisation() override { return l10n_; }
    const base::Logger& log() const override { return log_; }
    // The database passed in is ignored: each call returns the record last set, or a default one
    // if none was.
    OpeningRecord opening_record(const db::Database&) override {
        std::lock_guard lock(mutex_);
        return opening_;
    }
    // Built from a default BuildInfo, so the text carries no details of a real build.
    std::string os_info_json() const override { return write_os_info(BuildInfo{}); }
    void apply_ui_language(std::string_view ui_locale) override {
        std::lock_guard lock(mutex_);
        ui_language_ = std::string(ui_locale);
    }
    void wake_sync_engine() override { sync_wakes_.fetch_add(1); }
    void set_owns_shared_group(bool owns) { owns_shared_group_.store(owns); }
    bool owns_shared_group(const db::Database&) override { return owns_shared_group_.load(); }
    void set_ui_locked(bool on) { ui_locked_.store(on); }
    bool ui_locked() const override { return ui_locked_.load(); }
    // Must outlive the context.
    void set_recipe_books(const RecipeBooks* books) { recipe_books_ = books; }
    const RecipeBooks* recipe_books() const override { return recipe_books_; }
    void set_spell_service(std::shared_ptr<platform::SpellService> service) {
        std::lock_guard lock(mutex_);
        speller_ = std::move(service);
    }
    // Returning a shared_ptr copy keeps the service alive for the caller even if set_spell_service
    // replaces it meanwhile.
    std::shared_ptr<platform::SpellService> spell_service() const override {
        std::lock_guard lock(mutex_);
        return speller_;
    }
    // Must outlive the context.
    void set_brain_dump_planner(const capture::BrainDumpPlanner* planner) { planner_ = planner; }
    const capture::BrainDumpPlanner* brain_dump_planner() const override { return planner_; }
    // The text is stored as it came, without being parsed, so tests can compare the exact payload.
    void emit_tasks_updated(std::string payload_json) override {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(payload_json));
    }
    // The tasks-updated payloads sent, oldest first.
    std::vector<std::string> events_sent() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    void set_logger(base::Logger log) { log_ = std::move(log); }

private:
    const base::Clock& clock_;
    const base::TimeZoneProvider& zones_;
    i18n::Localisation& l10n_;
    base::Logger log_ = base::Logger::null();
    // Mutable because const readers such as database() and events_sent() must lock it too.
    mutable std::mutex mutex_;
    std::optional<db::Database> db_;
    std::unordered_set<base::Uuid> revealed_;
    OpeningRecord opening_;
    std::optional<std::string> ui_language_;
    std::atomic<bool> erasing_{false};
    std::atomic<std::uint64_t> signals_{0};
    std::atomic<std::uint64_t> sync_wakes_{0};
    std::atomic<bool> owns_shared_group_{false};
    const RecipeBooks* recipe_books_ = nullptr;
    const capture::BrainDumpPlanner* planner_ = nullptr;
    std::vector<std::string> events_;
    std::shared_ptr<platform::SpellService> speller_;
    std::atomic<bool> ui_locked_{false};
};

}  // namespace orvane::commands::tasks
