// What the task command bodies need from the application state: the opened
// database (none while locked), the locked tasks revealed in this run, the
// task-change signal, the clock and zone, the localisation context, and the
// few start-up facts the snapshot shows. The shell adapts its own context
// object to this (tests have a plain one in testing/).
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

}  // namespace orvane::commands::tasks
