#include "orvane/shell/app_state.hpp"

#include "orvane/shell/command_gate.hpp"

namespace orvane::shell {

AppState::AppState(std::optional<std::string> pending_link, const base::Clock& clock, base::Logger log)
    : clock_(clock), log_(std::move(log)), pending_link_(std::move(pending_link)),
      activity_{clock.steady_now(), clock.now()} {}

VaultState AppState::vault_status() const {
    std::lock_guard lock(vault_mutex_);
    return vault_;
}

void AppState::set_vault_status(VaultState s) {
    std::lock_guard lock(vault_mutex_);
    vault_ = std::move(s);
}

std::optional<std::string> AppState::take_pending_link() {
    std::lock_guard lock(link_mutex_);
    return std::exchange(pending_link_, std::nullopt);
}

void AppState::set_pending_link(std::string link) {
    std::lock_guard lock(link_mutex_);
    pending_link_ = std::move(link);
}

std::optional<std::string> AppState::take_pending_action() {
    std::lock_guard lock(action_mutex_);
    return std::exchange(pending_action_, std::nullopt);
}

void AppState::set_pending_action(std::string action) {
    std::lock_guard lock(action_mutex_);
    pending_action_ = std::move(action);
}

ActivityStamp AppState::activity() const {
    std::lock_guard lock(activity_mutex_);
    return activity_;
}

void AppState::stamp_activity() {
    ActivityStamp now{clock_.steady_now(), clock_.now()};
    std::lock_guard lock(activity_mutex_);
    activity_ = now;
}

std::shared_ptr<OpenedDatabase> AppState::install_database(std::shared_ptr<OpenedDatabase> db) {
    if (database.has_value()) return db;
    auto settings = db->read_lock_settings();
    if (auto* failure = std::get_if<OpenedDatabase::ReadFailure>(&settings)) {
        log_.warn("settings unreadable at unlock; the app lock starts on", {{"kind", failure->kind}});
        app_lock_on.exchange(true);
        app_lock_engaged.exchange(true);
        stamp_activity();
    } else {
        const auto& s = std::get<OpenedDatabase::LockSettings>(settings);
        bool on = s.app_lock == "hello";
        app_lock_on.exchange(on);
        app_lock_idle_minutes.exchange(s.app_lock_idle_minutes);
        if (!on) app_lock_engaged.exchange(false);
        stamp_activity();
        app_lock_engaged.exchange(on);
    }
    if (!database.set(db)) return db;  // lost a race with another install
    return nullptr;
}

void AppState::reveal_task(TaskId id) {
    std::lock_guard lock(revealed_mutex_);
    revealed_.insert(id);
}

void AppState::forget_revealed_task(TaskId id) {
    std::lock_guard lock(revealed_mutex_);
    revealed_.erase(id);
}

void AppState::clear_revealed_tasks() {
    std::lock_guard lock(revealed_mutex_);
    revealed_.clear();
    ++revealed_generation_;
}

bool AppState::is_task_revealed(TaskId id) const {
    std::lock_guard lock(revealed_mutex_);
    return revealed_.contains(id);
}

std::uint64_t AppState::revealed_generation() const {
    std::lock_guard lock(revealed_mutex_);
    return revealed_generation_;
}

std::optional<std::string_view> lock_refusal_code(const AppState* state) {
    if (!state) return kLockedCode;
    if (state->app_lock_engaged.load()) return kUiLockedCode;
    if (std::holds_alternative<vault::Unlocked>(state->vault_status())) return std::nullopt;
    return kLockedCode;
}

}  // namespace orvane::shell
