// The lock half of the app in one place: the app-lock, passcode and
// task-lock command cores, the proofs they ask for, locking and unlocking,
// and the lock policy's upkeep, over what the application gives them
// (LockHost). The shell's idle and session-lock watchers call note_activity,
// lock_now and idle_check. Blocking members (database, prompts, Argon2)
// run on blocking threads; every member is safe from any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/db/database.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/lock/app_lock/app_lock.hpp"
#include "orvane/lock/app_lock/clocks.hpp"
#include "orvane/lock/app_lock/hello.hpp"
#include "orvane/lock/passcode/passcode.hpp"
#include "orvane/lock/proofs/proofs.hpp"
#include "orvane/lock/task_lock/task_lock.hpp"
#include "orvane/vault/crypto.hpp"

namespace orvane::lock {

// `cannot_check`: the code's key could not be derived, so it was not tried.
enum class RecoveryCheck : std::uint8_t { accepted, refused, no_vault, cannot_check };

// What the application lends the lock. Called from blocking threads.
class LockHost {
public:
    virtual ~LockHost() = default;
    // Installed once the vault boot opened it.
    virtual std::optional<db::Database> database() const = 0;
    virtual bool erasing() const = 0;
    virtual std::optional<std::filesystem::path> data_folder() const = 0;
    // Runs `f` with the open vault's account key and id under the open
    // vault's lock; false when no vault is open.
    virtual bool with_vault_keys(const std::function<void(const vault::Key& ark, const base::Uuid& vault_id)>& f) = 0;
    // Tries the recovery secret against the open vault's recovery protector.
    virtual RecoveryCheck check_recovery_secret(const vault::Secret16& secret) = 0;
    // The same before a restore, when the vault may not be open: against the
    // vault file in the data folder (then its .bak copy).
    virtual RecoveryCheck check_restore_secret(const vault::Secret16& secret) { return check_recovery_secret(secret); }
    // "app-locked" or "app-unlocked" to the windows main and quick-add.
    virtual void emit(std::string_view event) = 0;
    virtual void send_refresh_signal() {}
    virtual void discard_opened_import() {}
    // Ends focus mode; whether it was on.
    virtual bool end_focus_mode() { return false; }
    virtual void queue_reminder_clear(std::string_view) {}
    // The prompt text of a reason id in the UI language.
    virtual std::string format_reason(std::string_view reason_id) { return std::string(reason_id); }
    // The native handle of the window that owns a prompt, if any.
    virtual std::optional<std::uintptr_t> prompt_owner() { return std::nullopt; }
};

struct LockServiceOptions {
    LockHost* host = nullptr;                // required
    UserConsentVerifier* verifier = nullptr;  // required
    const LockClock* clock = nullptr;         // the system clocks when null
    Sleeper sleep;                            // the thread sleeps when empty
    AnswerWait answer_wait;                   // the real wait when empty
    base::Logger log;
    std::chrono::milliseconds kit_code_brake{400};
};

using CommandResult = ipc::Outcome<std::string>;

class LockService {
public:
    explicit LockService(LockServiceOptions options);
    LockService(const LockService&) = delete;
    LockService& operator=(const LockService&) = delete;

    AppLockRecord& record() { return record_; }
    const LockClock& clock() const { return *clock_; }

    // --- watchers and start-up ---
    // When the opened database is installed: the settings decide, and with
    // the app lock on the app starts locked (unreadable settings lock it).
    void on_database_installed(const db::Database& database);
    void note_activity();
    void lock_now(std::string_view why);
    // Locks when the idle time is up; whether it locked.
    bool idle_check();
    bool is_locked() const { return record_.locked(); }
    std::optional<std::string_view> gate(std::string_view command, std::string_view window) const;

    // --- app lock commands (JSON replies) ---
    CommandResult app_lock_status();
    CommandResult set_app_lock(std::string_view mode, std::uint32_t idle_minutes, std::optional<base::SecretString> passcode);
    CommandResult unlock_app();
    CommandResult unlock_app_with_passcode(base::SecretString passcode);
    CommandResult unlock_app_with_recovery_code(base::SecretString code);
    CommandResult set_lock_method(std::string_view method, std::optional<base::SecretString> passcode);
    CommandResult lock_app_now();
    void note_app_activity() { note_activity(); }

    // --- passcode commands ---
    CommandResult passcode_status();
    CommandResult set_passcode(base::SecretString passcode, std::optional<Proof> proof);
    CommandResult remove_passcode(Proof proof);

    // --- task lock commands: the task itself (the caller builds its view) ---
    ipc::Outcome<domain::Task> reveal_task(std::string_view id, std::optional<base::SecretString> passcode);
    ipc::Outcome<void> conceal_task(std::string_view id);
    ipc::Outcome<domain::Task> set_task_lock(std::string_view id, bool locked,
                                                        std::optional<base::SecretString> passcode);
    bool is_task_revealed(const base::Uuid& id) const { return revealed_.contains(id); }

    // --- proofs ---
    // Hello's answer now.
    HelloAnswer hello_availability() { return hello_.availability(); }
    // One prompt at a time (HELLO_BUSY otherwise), the reason in the UI language.
    ipc::Outcome<void> confirm_with_hello(std::string_view reason_id);
    ipc::Outcome<UnlockChoice> choose_user_verifier(const db::Database& database);
    ipc::Outcome<void> verify_user(const db::Database& database, std::string_view reason_id,
                                              const std::optional<base::SecretString>& passcode);
    ipc::Outcome<void> check_proof(const db::Database& database, std::string_view reason_id, Proof proof);
    ipc::Outcome<bool> check_hello_answer();
    ipc::Outcome<bool> locked_tasks_exist(const db::Database& database);
    // The recovery code against the open vault, with the brake on a wrong one.
    ipc::Outcome<void> check_recovery_code(std::string_view typed);
    // The same against the vault files, for a restore.
    ipc::Outcome<void> check_restore_code(std::string_view typed);
    // A proof before an action: NEEDS_VERIFIER lets it through.
    ipc::Outcome<void> prove_user(std::string_view reason_id, std::optional<base::SecretString> passcode);
    // Rewrites lock-policy.json from the database (not while erasing, nor
    // before the data folder or the vault).
    void persist_lock_policy();
    // Unlocking for the restore commands: nothing while lock-policy.json
    // says the lock is off; else the recovery code or Hello.
    ipc::Outcome<void> prove_user_for_restore(std::optional<base::SecretString> code);

    // Locking itself, from whichever caller; `why` is logged.
    void enter_app_lock(std::string_view why);

private:
    LockClocks now() const { return clock_->read(); }
    ipc::Outcome<void> recovery_answer(RecoveryCheck answer);
    std::optional<db::Database> open_database() const;
    AppLockStatus build_status(const HelloAnswer& hello);
    void unlocked_by(std::string_view message);
    ipc::Outcome<void> passcode_proof(const db::Database& database, std::string_view typed);
    ipc::Outcome<void> prove_for_unreadable_passcode(const db::Database& database,
                                                                std::string_view reason_id, std::optional<Proof> proof);
    ipc::Outcome<void> apply_app_lock_setting(const db::Database& database, std::string_view mode,
                                                         std::uint32_t idle_minutes,
                                                         const std::optional<base::SecretString>& passcode);
    ipc::Outcome<void> apply_lock_method(const db::Database& database, std::string_view method,
                                                    const std::optional<base::SecretString>& passcode);
    ipc::Outcome<PasscodeStatus> save_passcode(const db::Database& database, base::SecretString& passcode,
                                                          std::optional<Proof> proof);
    ipc::Outcome<PasscodeStatus> delete_passcode(const db::Database& database, Proof proof);

    LockServiceOptions options_;
    LockHost& host_;
    SystemLockClock system_clock_;
    const LockClock* clock_;
    base::Logger log_;
    Hello hello_;
    AppLockRecord record_;
    PasscodeThrottle throttle_;
    RevealedTasks revealed_;
};

}  // namespace orvane::lock
