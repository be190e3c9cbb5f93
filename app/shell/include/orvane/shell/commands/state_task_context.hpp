// The task command bodies' view of the application state: its command
// context's database and locked test, the tasks revealed in this run, its
// clock and localisation, and the one spell checker of the process, started
// on the first check. Owned by the state; any thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "orvane/base/clock_zone.hpp"

#include "orvane/commands/embedded_brain_dump_planner.hpp"
#include "orvane/commands/once_cell.hpp"
#include "orvane/commands/tasks/task_context.hpp"

namespace orvane::shell {

class AppState;

// Starts the spell checker for an interface language.
using SpellerStart = std::function<std::shared_ptr<platform::SpellService>(std::string ui_language)>;

class StateTaskContext final : public commands::tasks::TaskContext {
public:
    // None starts the system's (Hunspell's) checker. The recipe books must
    // outlive the context; none teaches and lists no recipes.
    explicit StateTaskContext(AppState& state, SpellerStart start_speller = {},
                              const commands::tasks::RecipeBooks* recipe_books = nullptr);

    std::optional<db::Database> database() const override;
    bool is_task_revealed(const base::Uuid& task_id) const override;
    void signal_tasks_changed() override;
    void emit_tasks_updated(std::string payload_json) override;
    // The lock screen is up: the quick-add window parses blind.
    bool ui_locked() const override;
    const base::Clock& clock() const override;
    const base::TimeZoneProvider& zones() const override { return zones_; }
    i18n::Localisation& localisation() override;
    const base::Logger& log() const override;
    commands::tasks::OpeningRecord opening_record(const db::Database& db) override;
    std::string os_info_json() const override;
    void apply_ui_language(std::string_view ui_locale) override;
    void wake_sync_engine() override {}
    std::shared_ptr<platform::SpellService> spell_service() const override;
    const commands::tasks::RecipeBooks* recipe_books() const override { return recipe_books_; }
    const commands::capture::BrainDumpPlanner* brain_dump_planner() const override {
        return &commands::embedded_brain_dump_planner();
    }

private:
    AppState& state_;
    base::SystemTimeZoneProvider zones_;
    SpellerStart start_speller_;
    const commands::tasks::RecipeBooks* recipe_books_;
    mutable commands::OnceCell<std::shared_ptr<platform::SpellService>> speller_;
};

}  // namespace orvane::shell
