// The task command bodies' view of the application state: its command
// context's database and locked test, the tasks revealed in this run, its
// clock and localisation. Owned by the state; any thread.
#pragma once

#include <mutex>
#include <optional>

#include "orvane/base/clock_zone.hpp"

#include "orvane/commands/tasks/task_context.hpp"

namespace orvane::shell {

class AppState;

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

}  // namespace orvane::shell
