/*
 * Answers the commands that report, set and remove the passcode stored as a secret in the
 * database. Setting and removing share one path: open the database, let a helper demand proof
 * before it writes, then call persist_lock_policy whether or not the helper succeeded. A completed
 * change also clears the wrong tries held by throttle_, and the answer is the status computed
 * after that.
 */
#include "orvane/ipc/db_errors.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/lock/lock_service.hpp"

namespace orvane::lock {

CommandResult LockService::passcode_status() {
    auto database = open_database();
    if (!database) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    auto status = throttle_.passcode_status_of(*database, now());
    if (!status) return std::unexpected(std::move(status.error()));
    return write_passcode_status(*status);
}

// A saved passcode that can't be read can't be compared with a typed one, so a passcode offered as
// proof is turned down without a check. Hello and the recovery code are the two kinds passed on to
// check_proof.
ipc::Outcome<void> LockService::prove_for_unreadable_passcode(const db::Database& database,
                                                                         std::string_view reason_id,
                                                                         std::optional<Proof> proof) {
    const auto unreadable = [] { return std::unexpected(ipc::Failure::coded("PASSCODE_UNREADABLE")); };
    if (!proof) return unreadable();
    if (std::holds_alternative<Proof::Hello>(proof->kind)) {
        auto ready = check_hello_answer();
        if (!ready) return std::unexpected(std::move(ready.error()));
        // Hello that is not ready gives the same answer as no proof at all.
        if (!*ready) return unreadable();
        return check_proof(database, reason_id, std::move(*proof));
    }
    if (std::holds_alternative<Proof::RecoveryCode>(proof->kind)) return check_proof(database, reason_id, std::move(*proof));
    return unreadable();  // the proof's passcode goes with `proof`, wiped
}

// Works in the order rules, read, proof, hash, store, so a refused passcode or proof leaves the
// saved one as it was. Early returns don't wipe `passcode`; set_passcode does that for them.
ipc::Outcome<PasscodeStatus> LockService::save_passcode(const db::Database& database,
                                                                   base::SecretString& passcode,
                                                                   std::optional<Proof> proof) {
    auto kind = check_new_passcode(passcode.view());
    if (!kind) return std::unexpected(std::move(kind.error()));
    auto read = read_saved_passcode(database, log_);
    if (!read) return std::unexpected(std::move(read.error()));
    const bool had = !std::holds_alternative<NoPasscode>(*read);
    const bool was_unreadable = std::holds_alternative<UnreadablePasscode>(*read);
    // Only the kind of result matters from here on, so the old hash is dropped at once. `had` and
    // `was_unreadable` are taken first and stay valid.
    if (auto* saved = std::get_if<SavedPasscode>(&*read)) base::secure_wipe(saved->phc);

    if (was_unreadable) {
        if (auto proved = prove_for_unreadable_passcode(database, "hello-reason-passcode-change", std::move(proof)); !proved)
            return std::unexpected(std::move(proved.error()));
    } else if (!proof) {
        // Replacing a readable passcode needs a proof from the caller; the steps below serve a
        // first passcode alone.
        if (had) return std::unexpected(ipc::Failure::coded("PASSCODE_PROOF_NEEDED"));
        auto ready = check_hello_answer();
        if (!ready) return std::unexpected(std::move(ready.error()));
        // With Hello ready, a first passcode is confirmed through it. Without Hello it may be set
        // with no proof, but only while no locked tasks exist; otherwise the caller has to come
        // back with a proof.
        if (*ready) {
            if (auto proved = check_proof(database, "hello-reason-passcode-create", Proof{Proof::Hello{}}); !proved)
                return std::unexpected(std::move(proved.error()));
        } else {
            auto needed = locked_tasks_exist(database);
            if (!needed) return std::unexpected(std::move(needed.error()));
            if (*needed) return std::unexpected(ipc::Failure::coded("PASSCODE_KIT_CODE_NEEDED"));
        }
    } else if (auto proved = check_proof(database, had ? "hello-reason-passcode-change" : "hello-reason-passcode-create",
                                         std::move(*proof));
               !proved) {
        return std::unexpected(std::move(proved.error()));
    }

    auto phc = hash_passcode(passcode.view());
    // Wiped before the hash result is looked at, so a failed hash leaves no plain text behind
    // either.
    passcode.wipe();
    if (!phc) return std::unexpected(std::move(phc.error()));
    // The record contains the hash, so both are wiped, and the record goes before the store result
    // can cause a return.
    std::string record = write_saved_passcode({*kind, *phc});
    base::secure_wipe(*phc);
    auto stored = database.put_secret(kPasscodeSecret, vault::as_bytes(record));
    base::secure_wipe(record);
    if (!stored) return std::unexpected(ipc::db_error_failure(std::move(stored.error())));
    // Comes after the store: if the new passcode was not saved, the wrong tries against the old
    // one still count.
    throttle_.reset_passcode_attempts(&database);
    log_.info("orvane passcode saved", {{"changed", had}, {"replaced_unreadable", was_unreadable}});
    return throttle_.passcode_status_of(database, now());
}

CommandResult LockService::set_passcode(base::SecretString passcode, std::optional<Proof> proof) {
    auto database = open_database();
    if (!database) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    auto saved = save_passcode(*database, passcode, std::move(proof));
    passcode.wipe();
    // Runs before the result is examined because save_passcode can still fail after the new
    // passcode is stored, when it reads the status.
    persist_lock_policy();
    if (!saved) return std::unexpected(std::move(saved.error()));
    return write_passcode_status(*saved);
}

// With no passcode saved this is a success that needs no proof: the current status is returned and
// nothing is written.
ipc::Outcome<PasscodeStatus> LockService::delete_passcode(const db::Database& database, Proof proof) {
    auto read = read_saved_passcode(database, log_);
    if (!read) return std::unexpected(std::move(read.error()));
    if (std::holds_alternative<NoPasscode>(*read)) return throttle_.passcode_status_of(database, now());
    const bool unreadable = std::holds_alternative<UnreadablePasscode>(*read);
    if (auto* saved = std::get_if<SavedPasscode>(&*read)) base::secure_wipe(saved->phc);

    // A Hello check that fails counts as Hello not being ready, where save_passcode would return
    // the error. This refusal comes before the proof is examined.
    if (auto ready = check_hello_answer(); !ready || !*ready) {
        // Without Hello the passcode may be the only way into a lock in use.
        auto needed = locked_tasks_exist(database);
        if (!needed) return std::unexpected(std::move(needed.error()));
        if (*needed) return std::unexpected(ipc::Failure::coded("PASSCODE_STILL_NEEDED"));
    }
    auto proved = unreadable ? prove_for_unreadable_passcode(database, "hello-reason-passcode-remove", std::move(proof))
                             : check_proof(database, "hello-reason-passcode-remove", std::move(proof));
    if (!proved) return std::unexpected(std::move(proved.error()));
    if (auto deleted = database.delete_secret(kPasscodeSecret); !deleted)
        return std::unexpected(ipc::db_error_failure(std::move(deleted.error())));
    throttle_.reset_passcode_attempts(&database);
    auto settings = database.load_settings();
    // Once the passcode is gone, a lock method of "passcode" would name something that no longer
    // exists, so it goes back to "hello". Other methods stay untouched.
    if (settings && settings->lock_method == "passcode") {
        settings->lock_method = "hello";
        if (auto stored = database.store_settings(*settings); !stored)
            return std::unexpected(ipc::db_error_failure(std::move(stored.error())));
    }
    log_.info("orvane passcode removed");
    return throttle_.passcode_status_of(database, now());
}

CommandResult LockService::remove_passcode(Proof proof) {
    auto database = open_database();
    if (!database) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    auto removed = delete_passcode(*database, std::move(proof));
    // delete_passcode can return an error after the secret is already deleted, for example when
    // storing the settings fails, so this doesn't wait for a success.
    persist_lock_policy();
    if (!removed) return std::unexpected(std::move(removed.error()));
    return write_passcode_status(*removed);
}

}  // namespace orvane::lock
