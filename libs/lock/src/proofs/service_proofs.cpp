/*
 * Proves who is at the keyboard, by Windows Hello, passcode or recovery code, for the other parts
 * of LockService. choose_user_verifier picks the method from the settings and Hello's state,
 * verify_user carries it out, and check_proof takes a proof the caller already picked. Recovery
 * codes for unlock and restore meet in recovery_answer, which keeps their shared count of wrong
 * codes. A restore relies on the policy saved in the data folder instead of the database.
 */
#include <algorithm>

#include "orvane/ipc/db_errors.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/lock/kit/recovery_kit.hpp"
#include "orvane/lock/lock_service.hpp"
#include "orvane/lock/policy/policy.hpp"
#include "orvane/vault/recovery_code.hpp"

namespace orvane::lock {

ipc::Outcome<void> LockService::confirm_with_hello(std::string_view reason_id) {
    // try_to_lock refuses a second prompt at once instead of queuing it behind the first. The lock
    // is held until the function returns, so it covers the whole prompt.
    std::unique_lock prompt(record_.hello_prompt, std::try_to_lock);
    if (!prompt.owns_lock()) return std::unexpected(ipc::Failure::coded(ipc::code::hello_busy));
    const std::string message = host_.format_reason(reason_id);
    auto result = hello_.prompt(message, host_.prompt_owner());
    if (auto error = hello_outcome_error(result)) {
        log_.info("windows hello did not verify", {{"error", ipc::failure_text(*error)}});
        return std::unexpected(std::move(*error));
    }
    return {};
}

ipc::Outcome<UnlockChoice> LockService::choose_user_verifier(const db::Database& database) {
    auto set = passcode_is_set(database);
    if (!set) return std::unexpected(std::move(set.error()));
    const HelloState hello = classify_hello(hello_availability());
    auto settings = database.load_settings();
    // Unreadable settings fall back to hello, while a failed passcode lookup above ends the choice
    // with an error.
    const std::string method = settings ? settings->lock_method : std::string("hello");
    auto choice = which_proof_unlocks(method, hello, *set);
    if (!choice) return std::unexpected(std::move(choice.error()));
    if (!*choice) return std::unexpected(ipc::Failure::coded(ipc::code::needs_verifier));
    return **choice;
}

ipc::Outcome<void> LockService::passcode_proof(const db::Database& database, std::string_view typed) {
    auto checked = throttle_.verify_passcode(&database, typed, now());
    if (!checked) return std::unexpected(ipc::passcode_failure(std::move(checked.error())));
    return {};
}

ipc::Outcome<void> LockService::verify_user(const db::Database& database, std::string_view reason_id,
                                                       const std::optional<base::SecretString>& passcode) {
    auto chosen = choose_user_verifier(database);
    if (!chosen) return std::unexpected(std::move(chosen.error()));
    if (*chosen == UnlockChoice::passcode) {
        // A missing passcode is answered before the throttle is reached, so it isn't counted as a
        // wrong try.
        if (!passcode) return std::unexpected(ipc::Failure::bare(ipc::bare::passcode_needed));
        return passcode_proof(database, passcode->view());
    }
    if (auto confirmed = confirm_with_hello(reason_id); !confirmed) return confirmed;
    throttle_.reset_passcode_attempts(&database);
    return {};
}

// Checks the proof the caller picked, without asking choose_user_verifier whether that method is
// the one in force. A passcode or code is wiped before the result is returned, right or wrong. A
// verified Hello or recovery code also clears the wrong passcode tries.
ipc::Outcome<void> LockService::check_proof(const db::Database& database, std::string_view reason_id,
                                                       Proof proof) {
    if (std::holds_alternative<Proof::Hello>(proof.kind)) {
        if (auto confirmed = confirm_with_hello(reason_id); !confirmed) return confirmed;
        throttle_.reset_passcode_attempts(&database);
        return {};
    }
    if (auto* p = std::get_if<Proof::Passcode>(&proof.kind)) {
        auto checked = passcode_proof(database, p->passcode.view());
        p->passcode.wipe();
        return checked;
    }
    auto& code = std::get<Proof::RecoveryCode>(proof.kind).code;
    auto checked = check_recovery_code(code.view());
    code.wipe();
    if (!checked) return checked;
    throttle_.reset_passcode_attempts(&database);
    return {};
}

ipc::Outcome<bool> LockService::check_hello_answer() {
    const HelloAnswer answer = hello_availability();
    switch (classify_hello(answer)) {
        case HelloState::ready: return true;
        case HelloState::silent: return std::unexpected(ipc::Failure::coded(ipc::code::hello_no_answer));
        case HelloState::unavailable: return false;
    }
    return false;
}

// Unreadable settings, or an app lock in a mode other than off, answer true without looking at the
// tasks. With the lock off, a failed id query is an error, not a false.
ipc::Outcome<bool> LockService::locked_tasks_exist(const db::Database& database) {
    auto settings = database.load_settings();
    if (!settings || settings->app_lock != "off") return true;
    auto ids = database.locked_task_ids();
    if (!ids) return std::unexpected(ipc::db_error_failure(std::move(ids.error())));
    return !ids->empty();
}

ipc::Outcome<void> LockService::recovery_answer(RecoveryCheck answer) {
    switch (answer) {
        case RecoveryCheck::accepted: record_.wrong_kit_codes.exchange(0); return {};
        case RecoveryCheck::no_vault: return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
        // Not the code's fault: no brake, and the code is not called wrong.
        case RecoveryCheck::cannot_check: return std::unexpected(ipc::Failure::coded(kit_code::cant_check));
        case RecoveryCheck::refused: break;
    }
    // One count for the lock screen and the restore: wrong codes at either
    // lengthen the brake at both.
    const std::uint32_t n = record_.wrong_kit_codes.fetch_add(1) + 1;
    // n already includes this try: the first wrong code waits one kit_code_brake, the third waits
    // three, and from the tenth on the wait stays at ten.
    options_.sleep(options_.kit_code_brake * std::min<std::uint32_t>(n, 10));
    return std::unexpected(ipc::Failure::coded("WRONG_KIT_CODE"));
}

ipc::Outcome<void> LockService::check_recovery_code(std::string_view typed) {
    auto parsed = vault::parse_recovery_code(typed);
    // Text that doesn't parse is refused before the count, so it adds no brake.
    if (!parsed) return std::unexpected(ipc::Failure::coded("NOT_A_KIT_CODE"));
    const RecoveryCheck answer = host_.check_recovery_secret(parsed->secret);
    // Cleared before recovery_answer, which may sleep on a wrong code.
    parsed->secret.clear();
    return recovery_answer(answer);
}

ipc::Outcome<void> LockService::check_restore_code(std::string_view typed) {
    auto parsed = vault::parse_recovery_code(typed);
    if (!parsed) return std::unexpected(ipc::Failure::coded("NOT_A_KIT_CODE"));
    RecoveryCheck answer = host_.check_restore_secret(parsed->secret);
    parsed->secret.clear();
    // No vault file that could take it: the code is as wrong as any other.
    if (answer == RecoveryCheck::no_vault) answer = RecoveryCheck::refused;
    return recovery_answer(answer);
}

ipc::Outcome<void> LockService::prove_user(std::string_view reason_id, std::optional<base::SecretString> passcode) {
    auto database = open_database();
    if (!database) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    ipc::Outcome<void> proved;
    if (auto chosen = choose_user_verifier(*database); !chosen) {
        // With neither Hello nor a passcode there is nothing to ask, so needs_verifier leaves
        // proved at its default, success. Other failures, such as a silent Hello, are passed on.
        if (!chosen.error().is(ipc::code::needs_verifier)) proved = std::unexpected(std::move(chosen.error()));
    } else if (auto verified = verify_user(*database, reason_id, passcode); !verified) {
        proved = std::unexpected(std::move(verified.error()));
    }
    if (passcode) passcode->wipe();
    persist_lock_policy();
    return proved;
}

// Carries the lock settings from the database to a policy in the data folder, using the vault's
// keys. Does nothing while erasing, or without a folder or a database.
void LockService::persist_lock_policy() {
    if (host_.erasing()) return;
    auto folder = host_.data_folder();
    auto database = host_.database();
    if (!folder || !database) return;
    host_.with_vault_keys([&](const vault::Key& ark, const base::Uuid& vault_id) {
        save_lock_policy_from_database(*folder, ark, vault_id, *database, log_);
    });
}

ipc::Outcome<void> LockService::prove_user_for_restore(std::optional<base::SecretString> code) {
    auto folder = host_.data_folder();
    if (!folder) return {};
    // Reads the policy from the folder, so no open database is needed. Proof is asked for when the
    // policy says the lock is on.
    if (lock_policy_lock_on(*folder) != true) return {};
    // A given code decides alone; Hello isn't tried after a wrong one.
    if (code) {
        auto checked = check_restore_code(code->view());
        code->wipe();
        return checked;
    }
    // An absent Hello and an unconfirmed one get the same answer, which asks for the recovery
    // code.
    if (auto ready = hello_availability(); !ready) return std::unexpected(ipc::Failure::coded("RESTORE_NEEDS_KIT_CODE"));
    if (auto confirmed = confirm_with_hello("hello-reason-restore"); !confirmed) {
        log_.info("a restore while locked wasn't confirmed by hello", {{"error", ipc::failure_text(confirmed.error())}});
        return std::unexpected(ipc::Failure::coded("RESTORE_NEEDS_KIT_CODE"));
    }
    return {};
}

}  // namespace orvane::lock
