// What the task command bodies need from the application state: the opened
// database (none while locked), the locked tasks revealed in this run, the
// task-change signal, the clock and zone, the localisation context, and the
// few start-up facts the snapshot shows. The shell adapts its own context
// object to this; LocalTaskContext is a plain one for tests and tools.
// Every member may be called from any thread.
#pragma once

#include <atomic>
#include <memory>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "orvane/base/clock.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/base/log.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/db/database.hpp"
#include "orvane/i18n/localisation.hpp"
#include "orvane/platform/spell_service.hpp"

namespace orvane::commands::capture {
class BrainDumpPlanner;
}

namespace orvane::commands::tasks {

class RecipeBooks;

// One reminder that came due while the program was away.
struct MissedReminder {
    std::string task_id;
    std::string title;
};

// This run's opening record: made once per process, then reused.
struct OpeningRecord {
    std::optional<std::int64_t> absence_days;  // set when 3 days or more went by
    bool first_launch = false;
    std::vector<MissedReminder> missed_reminders;
};

class TaskContext {
public:
    virtual ~TaskContext() = default;

    // None while the bodies must answer the lock code: no database opened in
    // this run yet, or erasing all data has begun.
    virtual std::optional<db::Database> database() const = 0;
    virtual bool is_task_revealed(const base::Uuid& task_id) const = 0;
    // After a committed change of tasks; never blocks; dropped while no
    // worker listens.
    virtual void signal_tasks_changed() = 0;
    virtual const base::Clock& clock() const = 0;
    virtual const base::TimeZoneProvider& zones() const = 0;
    virtual i18n::Localisation& localisation() = 0;
    virtual const base::Logger& log() const = 0;

    // Start-up facts of the snapshot.
    virtual OpeningRecord opening_record(const db::Database& db) = 0;
    // The operating-system record as JSON text.
    virtual std::string os_info_json() const = 0;
    // Brings tray and window titles to the interface language.
    virtual void apply_ui_language(std::string_view ui_locale) = 0;
    // Wakes the sync engine (a share may need a change); never blocks.
    virtual void wake_sync_engine() = 0;
    // Whether this user owns a shared list group that is active or waiting
    // for its key; a share state that cannot be read counts as no.
    virtual bool owns_shared_group(const db::Database&) { return false; }
    // The window lock is on (the app lock screen is up).
    virtual bool ui_locked() const { return false; }
    // The step recipe books; none gives no recipes.
    virtual const RecipeBooks* recipe_books() const { return nullptr; }
    // The spell checker quick capture asks; none leaves words as typed.
    virtual std::shared_ptr<platform::SpellService> spell_service() const { return nullptr; }
    // The offline brain-dump planner; without one a new plan answers NOT_AVAILABLE.
    virtual const capture::BrainDumpPlanner* brain_dump_planner() const { return nullptr; }
    // Sends tasks-updated to the main window; never blocks, a failure is
    // dropped. Dropped by default.
    virtual void emit_tasks_updated(std::string payload_json) { (void)payload_json; }
};

// A context with plain members: the database slot, the revealed set, a
// count of change signals and a fixed opening record.
class LocalTaskContext final : public TaskContext {
public:
    LocalTaskContext(const base::Clock& clock, const base::TimeZoneProvider& zones, i18n::Localisation& l10n)
        : clock_(clock), zones_(zones), l10n_(l10n) {}

    void install_database(db::Database db);
    void begin_erase() { erasing_.store(true); }
    void reveal(const base::Uuid& task_id);
    void conceal(const base::Uuid& task_id);
    void set_opening_record(OpeningRecord record);
    std::uint64_t signals_sent() const { return signals_.load(); }
    std::uint64_t sync_wakes() const { return sync_wakes_.load(); }
    std::optional<std::string> last_ui_language() const;

    std::optional<db::Database> database() const override;
    bool is_task_revealed(const base::Uuid& task_id) const override;
    void signal_tasks_changed() override { signals_.fetch_add(1); }
    const base::Clock& clock() const override { return clock_; }
    const base::TimeZoneProvider& zones() const override { return zones_; }
    i18n::Localisation& localisation() override { return l10n_; }
    const base::Logger& log() const override { return log_; }
    OpeningRecord opening_record(const db::Database& db) override;
    std::string os_info_json() const override;
    void apply_ui_language(std::string_view ui_locale) override;
    void wake_sync_engine() override { sync_wakes_.fetch_add(1); }
    void set_owns_shared_group(bool owns) { owns_shared_group_.store(owns); }
    bool owns_shared_group(const db::Database&) override { return owns_shared_group_.load(); }
    void set_ui_locked(bool on) { ui_locked_.store(on); }
    bool ui_locked() const override { return ui_locked_.load(); }
    // Must outlive the context.
    void set_recipe_books(const RecipeBooks* books) { recipe_books_ = books; }
    const RecipeBooks* recipe_books() const override { return recipe_books_; }
    void set_spell_service(std::shared_ptr<platform::SpellService> service);
    std::shared_ptr<platform::SpellService> spell_service() const override;
    // Must outlive the context.
    void set_brain_dump_planner(const capture::BrainDumpPlanner* planner) { planner_ = planner; }
    const capture::BrainDumpPlanner* brain_dump_planner() const override { return planner_; }
    void emit_tasks_updated(std::string payload_json) override;
    // The tasks-updated payloads sent, oldest first.
    std::vector<std::string> events_sent() const;
    void set_logger(base::Logger log) { log_ = std::move(log); }

private:
    const base::Clock& clock_;
    const base::TimeZoneProvider& zones_;
    i18n::Localisation& l10n_;
    base::Logger log_ = base::Logger::null();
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
