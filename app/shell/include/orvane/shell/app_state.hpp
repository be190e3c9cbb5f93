// The one record of shared program state, reached by every command, handler
// and worker for the life of the process. Every mutable field has its own
// lock or is atomic, and no code path holds two of these locks at once.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <variant>

#include "orvane/base/clock.hpp"
#include "orvane/base/log.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/db/database.hpp"
#include "orvane/i18n/environment.hpp"
#include "orvane/i18n/localisation.hpp"
#include "orvane/ipc/runtime.hpp"

namespace orvane::shell {

class StateTaskContext;

// A value written at most once; readers see nothing or the final value.
template <class T>
class SetOnce {
public:
    // False (and `value` untouched) when already set.
    bool set(T value) {
        std::lock_guard lock(mutex_);
        if (value_) return false;
        value_ = std::move(value);
        return true;
    }
    std::optional<T> get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    bool has_value() const {
        std::lock_guard lock(mutex_);
        return value_.has_value();
    }

private:
    mutable std::mutex mutex_;
    std::optional<T> value_;
};

namespace vault {
struct Opening {};
struct Unlocked {};
struct NeedsRecovery {};
struct Corrupt {};
struct Failed {
    std::string reason;
    std::string reason_code;
};
}  // namespace vault
using VaultState = std::variant<vault::Opening, vault::Unlocked, vault::NeedsRecovery, vault::Corrupt, vault::Failed>;

// What the shell needs of an opened database until the database library's
// handle takes its place: the two settings that steer the app lock.
class OpenedDatabase {
public:
    struct LockSettings {
        std::string app_lock;               // "hello" turns the lock on
        std::uint32_t app_lock_idle_minutes = 5;
    };
    struct ReadFailure {
        std::string kind;  // the database error's kind
    };
    virtual ~OpenedDatabase() = default;
    virtual std::variant<LockSettings, ReadFailure> read_lock_settings() = 0;
};

// Set when the page reports its writes are done (the commands' flush_done);
// the quit waits on it.
using QuitSignal = commands::QuitFlush;
// Forgets an earlier flush, at the start of a quit.
inline void clear_flush(QuitSignal& signal) {
    std::lock_guard lock(signal.mutex);
    signal.flushed = false;
}

// What the installation's command context is made with.
struct InstallationOptions {
    std::filesystem::path data_folder;
    commands::DesktopServices desktop;
    bool sandbox = false;
    commands::BuildInfo build;
};

struct ActivityStamp {
    std::chrono::steady_clock::time_point monotonic;
    std::chrono::system_clock::time_point wall;
};

struct TaskId {
    std::uint64_t hi = 0, lo = 0;
    friend bool operator==(const TaskId&, const TaskId&) = default;
};
struct TaskIdHash {
    std::size_t operator()(const TaskId& id) const noexcept { return std::hash<std::uint64_t>{}(id.hi ^ (id.lo * 0x9E3779B97F4A7C15ull)); }
};

class AppState {
public:
    AppState(std::optional<std::string> pending_link, const base::Clock& clock, base::Logger log,
             InstallationOptions options = {});
    ~AppState();

    // The commands' context of this installation and the runtime their
    // bodies run on; both live as long as the state.
    commands::Context& context() { return *context_; }
    ipc::Runtime& runtime() { return *runtime_; }
    i18n::Localisation& localisation() { return *l10n_; }
    // The task bodies' view of this state.
    StateTaskContext& task_context() { return *task_context_; }

    // Vault status, read and written whole under its lock.
    VaultState vault_status() const;
    void set_vault_status(VaultState s);

    SetOnce<std::filesystem::path> data_folder;
    SetOnce<std::shared_ptr<OpenedDatabase>> database;
    std::atomic<bool> erasing{false};
    // The context's flush handshake, which the commands' flush_done sets.
    QuitSignal& quit() { return context_->quit_flush; }

    std::optional<std::string> take_pending_link();
    void set_pending_link(std::string link);
    std::optional<std::string> take_pending_action();
    void set_pending_action(std::string action);

    ActivityStamp activity() const;
    void stamp_activity();

    std::atomic<std::uint32_t> app_lock_idle_minutes{5};
    std::atomic<std::uint32_t> count_since_unlock{0};
    std::atomic<bool> app_lock_on{false};
    std::atomic<bool> app_lock_engaged{false};

    // Hands `db` back when a database is installed already.
    std::shared_ptr<OpenedDatabase> install_database(std::shared_ptr<OpenedDatabase> db);
    // The opened task database: the lock settings as above, then the command
    // context gets it. False when one was installed already.
    bool install_database(db::Database db);

    void reveal_task(TaskId id);
    void forget_revealed_task(TaskId id);
    void clear_revealed_tasks();
    bool is_task_revealed(TaskId id) const;
    std::uint64_t revealed_generation() const;

private:
    const base::Clock& clock_;
    base::Logger log_;
    std::unique_ptr<ipc::Runtime> runtime_;
    i18n::ProcessEnvironment environment_;
    i18n::PosixLocaleSource locale_source_{environment_};
    std::unique_ptr<i18n::Localisation> l10n_;
    std::unique_ptr<commands::Context> context_;
    std::unique_ptr<StateTaskContext> task_context_;
    mutable std::mutex vault_mutex_;
    VaultState vault_ = vault::Opening{};
    mutable std::mutex activity_mutex_;
    ActivityStamp activity_;
    mutable std::mutex revealed_mutex_;
    std::unordered_set<TaskId, TaskIdHash> revealed_;
    std::uint64_t revealed_generation_ = 0;
};

// The answer that link commands give while the app is not open for them.
std::optional<std::string_view> lock_refusal_code(const AppState* state);

}  // namespace orvane::shell
