/*
 * Turns transport, key, sync and link errors into text. SyncError and LinkError hold a kind and a
 * variant cause; the kind chooses the wording, and the cause supplies the detail or a nested error
 * whose own text is used. A cause that doesn't match the kind gives an empty detail instead of an
 * exception.
 */
#include "orvane/ipc/sync_errors.hpp"

namespace orvane::ipc {

namespace {

// Returns the wanted alternative by reference, or a shared empty T when the variant holds
// something else. A found reference points into the cause, so it must not outlive it.
template <class T>
const T& cause_as(const auto& cause) {
    static const T empty{};
    const T* found = std::get_if<T>(&cause);
    return found ? *found : empty;
}

}  // namespace

// Status and detail show up only for the kinds that use them: transient with status 503 and detail
// "busy" gives "transient 503: busy", while quota gives "quota" whatever else is set.
std::string TransportError::text() const {
    switch (kind) {
        case Kind::signed_out: return "signed_out";
        case Kind::forbidden: return "forbidden: " + detail;
        case Kind::offline: return "offline";
        case Kind::quota: return "quota";
        case Kind::transient: return "transient " + std::to_string(status) + ": " + detail;
        case Kind::refused: return "refused: " + detail;
        case Kind::server: return "server " + std::to_string(status) + ": " + detail;
        case Kind::malformed: return "malformed: " + detail;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so the compiler
    // can warn about a new kind without a text.
    return "offline";
}

std::string SyncKeyError::text() const {
    switch (kind) {
        case Kind::vault_locked: return "the vault is locked";
        case Kind::no_device_keys: return "this computer has no sync device keys";
        case Kind::unreadable_key: return "a stored sync key is unreadable: " + detail;
        // The crypto error words itself, with no prefix added here.
        case Kind::crypto: return crypto.text();
        case Kind::database: return detail;
    }
    return "the vault is locked";
}

std::string SyncError::text() const {
    // Fetched before the kind is known. When the cause is a nested error this is just the empty
    // string, and the kinds that carry such an error don't read it.
    const auto& detail = cause_as<std::string>(cause);
    switch (kind) {
        // Nested errors go through unprefixed, so a transport failure reads the same from
        // SyncError, from LinkError and from TransportError itself.
        case Kind::transport: return cause_as<TransportError>(cause).text();
        case Kind::sync_key: return cause_as<SyncKeyError>(cause).text();
        case Kind::database: return "database: " + detail;
        case Kind::backup_failed: return "the backup before enabling sync failed: " + detail;
        case Kind::account_keys_mismatch: return "the account's keys are not this vault's";
        case Kind::list_key_missing: return "a pulled op's list key is missing";
        case Kind::newer_peer: return "another computer runs a newer Orvane";
        case Kind::not_linked: return "this computer must be linked to the account";
        case Kind::removed_elsewhere: return "this computer was removed from the account on another computer";
        case Kind::stopped_for_erase: return "sync stopped for an erase";
        case Kind::waiting_for_backup: return "sync waits for this computer's backup";
        case Kind::job_not_joined: return "a database task didn't finish: " + detail;
    }
    return "database: " + detail;
}

// Follows SyncError::text, with kinds of its own for linking a computer. The shared kinds,
// transport, sync_key and database, give the same texts in both.
std::string LinkError::text() const {
    const auto& detail = cause_as<std::string>(cause);
    switch (kind) {
        case Kind::transport: return cause_as<TransportError>(cause).text();
        case Kind::sync_key: return cause_as<SyncKeyError>(cause).text();
        case Kind::database: return "database: " + detail;
        case Kind::bad_code: return "the code isn't eight digits";
        case Kind::not_pending: return "the request isn't pending";
        case Kind::expired: return "the request expired";
        case Kind::malformed: return "malformed: " + detail;
        case Kind::adopt_failed: return "adopting the account's keys failed: " + detail;
        case Kind::kit_code_unreadable:
            // The one kind whose cause is a RecoveryCodeError; its text explains what is wrong
            // with the code's form.
            return "the Recovery Kit code isn't well formed: " + cause_as<vault::RecoveryCodeError>(cause).text();
        case Kind::kit_code_wrong: return "the Recovery Kit code doesn't open the account's entry";
        case Kind::no_account_row: return "the account has no row to link to";
        case Kind::ark_mismatch: return "the ARK doesn't match the account's check value";
        case Kind::account_row_check: return "the account row doesn't pass its check under the account's keys";
        case Kind::too_many_attempts: return "the server refused another request: too many attempts";
    }
    // An unknown kind falls back to the malformed wording here, where SyncError falls back to the
    // database one.
    return "malformed: " + detail;
}

}  // namespace orvane::ipc
