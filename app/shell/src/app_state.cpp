/*
 * Holds the state that commands and background threads share: the vault status, the last activity,
 * the lock flags, the revealed tasks and the command context. The constructor builds the context
 * on top of the runtime and the localisation. Installing a database reads its lock settings first
 * and so decides whether the app starts locked. Plain flags are atomics, while compound values sit
 * behind a mutex of their own and are handed out as copies.
 */
#include "orvane/shell/app_state.hpp"

#include "orvane/shell/command_gate.hpp"
#include "orvane/shell/state_task_context.hpp"

namespace orvane::shell {

namespace {

// The lock settings read from the task database at unlock.
class StoredLockSettings final : public OpenedDatabase {
public:
    explicit StoredLockSettings(db::Database db) : db_(std::move(db)) {}
    std::variant<LockSettings, ReadFailure> read_lock_settings() override {
        auto settings = db_.load_settings();
        if (!settings) return ReadFailure{std::string(db::db_error_kind(settings.error()))};
        return LockSettings{settings->app_lock, settings->app_lock_idle_minutes};
    }

private:
    db::Database db_;
};

}  // namespace

AppState::AppState(std::optional<std::string> pending_link, const base::Clock& clock, base::Logger log,
                   InstallationOptions options)
    : clock_(clock), log_(std::move(log)), activity_{clock.steady_now(), clock.now()} {
    // Runtime and localisation come first because the context is given raw pointers to both; they
    // must outlive it.
    runtime_ = std::make_unique<ipc::Runtime>();
    l10n_ = std::make_unique<i18n::Localisation>(environment_, locale_source_);
    commands::ContextOptions o;
    o.runtime = runtime_.get();
    o.clock = &clock_;
    o.log = log_;
    o.desktop = options.desktop;
    o.l10n = l10n_.get();
    o.build = std::move(options.build);
    o.data_folder = std::move(options.data_folder);
    o.sandbox = options.sandbox;
    context_ = std::make_unique<commands::Context>(std::move(o));
    if (pending_link) context_->pending_link.set(std::move(pending_link));
    task_context_ = std::make_unique<StateTaskContext>(*this);
}

// The context goes before the runtime its bodies run on.
AppState::~AppState() {
    task_context_.reset();
    context_.reset();
}

VaultState AppState::vault_status() const {
    std::lock_guard lock(vault_mutex_);
    return vault_;
}

void AppState::set_vault_status(VaultState s) {
    std::lock_guard lock(vault_mutex_);
    vault_ = std::move(s);
}

std::optional<std::string> AppState::take_pending_link() { return context_->pending_link.take(); }
void AppState::set_pending_link(std::string link) { context_->pending_link.set(std::move(link)); }
std::optional<std::string> AppState::take_pending_action() { return context_->pending_action.take(); }
void AppState::set_pending_action(std::string action) { context_->pending_action.set(std::move(action)); }

ActivityStamp AppState::activity() const {
    std::lock_guard lock(activity_mutex_);
    return activity_;
}

void AppState::stamp_activity() {
    ActivityStamp now{clock_.steady_now(), clock_.now()};
    std::lock_guard lock(activity_mutex_);
    activity_ = now;
}

// Answers nullptr when `db` was taken and hands `db` back when it was refused, so a non-null
// result means failure. The lock flags are set before database.set, so a thread that finds the
// database present also finds its lock settings applied.
std::shared_ptr<OpenedDatabase> AppState::install_database(std::shared_ptr<OpenedDatabase> db) {
    if (database.has_value()) return db;
    auto settings = db->read_lock_settings();
    if (auto* failure = std::get_if<OpenedDatabase::ReadFailure>(&settings)) {
        log_.warn("settings unreadable at unlock; the app lock starts on", {{"kind", failure->kind}});
        // Unreadable settings count as locked: a failed read must not open an app whose owner had
        // turned the lock on.
        app_lock_on.exchange(true);
        app_lock_engaged.exchange(true);
        stamp_activity();
    } else {
        const auto& s = std::get<OpenedDatabase::LockSettings>(settings);
        bool on = s.app_lock == "hello";
        app_lock_on.exchange(on);
        app_lock_idle_minutes.exchange(s.app_lock_idle_minutes);
        if (!on) app_lock_engaged.exchange(false);
        // The stamp precedes engaging the lock, so the activity time is fresh by the time the flag
        // shows the outcome. With app_lock "hello" both flags end true; with another value both
        // end false.
        stamp_activity();
        app_lock_engaged.exchange(on);
    }
    if (!database.set(db)) return db;  // lost a race with another install
    return nullptr;
}

bool AppState::install_database(db::Database db) {
    // The wrapper gets a copy, since the context needs the database itself once the install
    // succeeded. On refusal the context is left untouched.
    if (install_database(std::make_shared<StoredLockSettings>(db))) {
        log_.error("an engine was already installed");
        return false;
    }
    context_->install_database(std::move(db));
    return true;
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
    // Counts clears only, not single reveals or forgets. A caller that noted 4 and later reads 5
    // knows that the set was emptied in between, even if tasks were revealed again since.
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

// Nothing means the command may run. The app lock is tested before the vault, so with both locked
// the answer is kUiLockedCode; a missing state counts as a locked vault.
std::optional<std::string_view> lock_refusal_code(const AppState* state) {
    if (!state) return kLockedCode;
    if (state->app_lock_engaged.load()) return kUiLockedCode;
    if (std::holds_alternative<vault::Unlocked>(state->vault_status())) return std::nullopt;
    return kLockedCode;
}

}  // namespace orvane::shell
