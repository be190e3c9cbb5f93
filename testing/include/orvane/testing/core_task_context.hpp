// A task context over the library's one context object, for tests: its
// database slot and erase flag, clock, log, runtime, localisation and
// reminder wake, plus what that object does not hold (the zone provider, the
// revealed tasks, the start-up facts), given by the test. Any thread.
#pragma once

#include <functional>

#include "orvane/commands/context.hpp"
#include "orvane/commands/tasks/task_context.hpp"
#include "orvane/commands/windows.hpp"

namespace orvane::commands::tasks {

struct CoreContextExtras {
    const base::TimeZoneProvider* zones = nullptr;              // required
    std::function<bool(const base::Uuid&)> is_task_revealed;    // none: nothing revealed
    std::function<OpeningRecord(const db::Database&)> opening;  // none: an empty record
    std::function<std::string()> os_info_json;                  // none: null
    std::function<void(std::string_view)> apply_ui_language;
    std::function<void()> wake_sync_engine;
    std::function<bool(const db::Database&)> owns_shared_group;  // none: no
    const RecipeBooks* recipe_books = nullptr;                   // must outlive the context
    const capture::BrainDumpPlanner* brain_dump_planner = nullptr;  // must outlive the context
    std::shared_ptr<platform::SpellService> spell_service;          // none: words stay as typed
    std::function<bool()> ui_locked;                             // none: never
};

class CoreTaskContext final : public TaskContext {
public:
    // The core context must have its localisation set.
    CoreTaskContext(Context& core, CoreContextExtras extras) : core_(core), extras_(std::move(extras)) {}

    std::optional<db::Database> database() const override {
        if (core_.locked()) return std::nullopt;
        return core_.database();
    }
    bool is_task_revealed(const base::Uuid& id) const override {
        return extras_.is_task_revealed && extras_.is_task_revealed(id);
    }
    void signal_tasks_changed() override { core_.reminder_wake.wake(); }
    const base::Clock& clock() const override { return core_.clock(); }
    const base::TimeZoneProvider& zones() const override { return *extras_.zones; }
    i18n::Localisation& localisation() override { return *core_.l10n(); }
    const base::Logger& log() const override { return core_.log(); }
    OpeningRecord opening_record(const db::Database& db) override {
        return extras_.opening ? extras_.opening(db) : OpeningRecord{};
    }
    std::string os_info_json() const override { return extras_.os_info_json ? extras_.os_info_json() : "null"; }
    void apply_ui_language(std::string_view ui_locale) override {
        if (extras_.apply_ui_language) extras_.apply_ui_language(ui_locale);
    }
    void wake_sync_engine() override {
        if (extras_.wake_sync_engine) extras_.wake_sync_engine();
    }
    bool owns_shared_group(const db::Database& db) override {
        return extras_.owns_shared_group && extras_.owns_shared_group(db);
    }
    const RecipeBooks* recipe_books() const override { return extras_.recipe_books; }
    const capture::BrainDumpPlanner* brain_dump_planner() const override { return extras_.brain_dump_planner; }
    std::shared_ptr<platform::SpellService> spell_service() const override { return extras_.spell_service; }
    void emit_tasks_updated(std::string payload_json) override {
        commands::emit_tasks_updated(core_, std::move(payload_json));
    }
    bool ui_locked() const override { return extras_.ui_locked && extras_.ui_locked(); }

private:
    Context& core_;
    CoreContextExtras extras_;
};

}  // namespace orvane::commands::tasks
