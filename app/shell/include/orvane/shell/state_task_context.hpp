// The task command bodies' view of the application state: its command
// context's database and locked test, the tasks revealed in this run, its
// clock and localisation. Owned by the state; any thread.
#pragma once

#include <mutex>
#include <optional>

#include "orvane/base/clock_zone.hpp"

// The task commands come in their own part of the commands library; a tree
// without them builds the shell with those commands unanswered.
#if __has_include("orvane/commands/tasks/task_commands.hpp")
#define ORVANE_SHELL_TASK_COMMANDS 1
#include "orvane/commands/tasks/task_context.hpp"
#endif

namespace orvane::shell {

class AppState;

#ifndef ORVANE_SHELL_TASK_COMMANDS
class StateTaskContext {
public:
    explicit StateTaskContext(AppState&) {}
};
#else

class StateTaskContext final : public commands::tasks::TaskContext {
public:
    explicit StateTaskContext(AppState& state);

    std::optional<db::Database> database() const override;
    bool is_task_revealed(const base::Uuid& task_id) const override;
    void signal_tasks_changed() override;
    const base::Clock& clock() const override;
    const base::TimeZoneProvider& zones() const override { return zones_; }
    i18n::Localisation& localisation() override;
    const base::Logger& log() const override;
    commands::tasks::OpeningRecord opening_record(const db::Database& db) override;
    std::string os_info_json() const override;
    void apply_ui_language(std::string_view ui_locale) override;
    void wake_sync_engine() override {}
    ipc::Runtime* runtime() override;

private:
    AppState& state_;
    base::SystemTimeZoneProvider zones_;
    std::mutex opening_mutex_;
    std::optional<commands::tasks::OpeningRecord> opening_;
};
#endif

}  // namespace orvane::shell
