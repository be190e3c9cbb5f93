// The failures of the backend client, the sync keys, the sync engine and
// device linking, each with its exact text (a wrapped error shows as its
// own text). The sync library raises them; they live here so that every
// library above can show them. Plain values; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "orvane/vault/crypto.hpp"
#include "orvane/vault/recovery_code.hpp"

namespace orvane::ipc {

// A failed request to the hosted backend.
struct TransportError {
    // The kind decides which of the members below mean anything, so read it before status or
    // detail.
    enum class Kind { signed_out, forbidden, offline, quota, transient, refused, server, malformed };
    Kind kind = Kind::offline;
    // The factories of the other kinds pass 0, so the number never makes two equal failures of
    // those kinds differ.
    std::uint16_t status = 0;  // transient, server
    std::string detail;        // forbidden, transient, refused, server, malformed

    static TransportError signed_out() { return {Kind::signed_out, 0, {}}; }
    static TransportError forbidden(std::string detail) { return {Kind::forbidden, 0, std::move(detail)}; }
    static TransportError offline() { return {Kind::offline, 0, {}}; }
    static TransportError quota() { return {Kind::quota, 0, {}}; }
    // For example, transient(503, "busy") gives {transient, 503, "busy"}. The braces fill the
    // members by position, so a new member belongs after detail unless each factory here changes
    // with it.
    static TransportError transient(std::uint16_t status, std::string detail) {
        return {Kind::transient, status, std::move(detail)};
    }
    static TransportError refused(std::string detail) { return {Kind::refused, 0, std::move(detail)}; }
    static TransportError server(std::uint16_t status, std::string detail) { return {Kind::server, status, std::move(detail)}; }
    static TransportError malformed(std::string detail) { return {Kind::malformed, 0, std::move(detail)}; }

    std::string text() const;
    // Compares status and detail too: two refused errors with different details are unequal. To
    // ask only what sort of failure it was, compare kind.
    friend bool operator==(const TransportError&, const TransportError&) = default;
};

// A flat record rather than a variant: each kind uses at most one of detail and crypto, and the
// factories leave the other empty.
struct SyncKeyError {
    enum class Kind { vault_locked, no_device_keys, unreadable_key, crypto, database };
    Kind kind = Kind::vault_locked;
    // unreadable_key: the detail; database: the database error's user text.
    std::string detail;
    // Value-initialised for the other kinds, so its content says something only when kind is
    // crypto.
    vault::CryptoError crypto;  // crypto

    static SyncKeyError vault_locked() { return {Kind::vault_locked, {}, {}}; }
    static SyncKeyError no_device_keys() { return {Kind::no_device_keys, {}, {}}; }
    static SyncKeyError unreadable_key(std::string detail) { return {Kind::unreadable_key, std::move(detail), {}}; }
    // Not named after its kind as the others are, because the data member crypto already has that
    // name in this class.
    static SyncKeyError crypto_failure(vault::CryptoError e) { return {Kind::crypto, {}, std::move(e)}; }
    // Takes text already made for the user, so the database's own error does not travel with this
    // one.
    static SyncKeyError database(std::string user_text) { return {Kind::database, std::move(user_text), {}}; }

    std::string text() const;
    friend bool operator==(const SyncKeyError&, const SyncKeyError&) = default;
};

// The kind says what stopped the sync and the cause carries its payload. Nothing in the type ties
// the two together; the factories do, so build errors through them.
struct SyncError {
    enum class Kind {
        transport,
        sync_key,
        database,
        backup_failed,
        account_keys_mismatch,
        list_key_missing,
        newer_peer,
        not_linked,
        removed_elsewhere,
        stopped_for_erase,
        waiting_for_backup,
        // A blocking job of the engine could not be joined (the runtime is
        // shutting down); carries the runtime's description.
        job_not_joined,
    };
    Kind kind = Kind::database;
    // A string serves database, backup_failed and job_not_joined alike, so the held alternative
    // alone does not tell which failure it is. Monostate stands first because the empty braces in
    // the factories pick the first alternative.
    std::variant<std::monostate, std::string, TransportError, SyncKeyError> cause;

    // Wraps the whole error: transport(TransportError::server(500, "x")) has the outer kind
    // transport, while the 500 and the inner kind server are read from the cause.
    static SyncError transport(TransportError e) { return {Kind::transport, std::move(e)}; }
    static SyncError sync_key(SyncKeyError e) { return {Kind::sync_key, std::move(e)}; }
    static SyncError database(std::string detail) { return {Kind::database, std::move(detail)}; }
    static SyncError backup_failed(std::string detail) { return {Kind::backup_failed, std::move(detail)}; }
    static SyncError account_keys_mismatch() { return {Kind::account_keys_mismatch, {}}; }
    static SyncError list_key_missing() { return {Kind::list_key_missing, {}}; }
    static SyncError newer_peer() { return {Kind::newer_peer, {}}; }
    static SyncError not_linked() { return {Kind::not_linked, {}}; }
    static SyncError removed_elsewhere() { return {Kind::removed_elsewhere, {}}; }
    static SyncError stopped_for_erase() { return {Kind::stopped_for_erase, {}}; }
    static SyncError waiting_for_backup() { return {Kind::waiting_for_backup, {}}; }
    static SyncError job_not_joined(std::string description) { return {Kind::job_not_joined, std::move(description)}; }

    std::string text() const;
    // Two errors are equal when their kinds match and their causes hold the same alternative with
    // equal content, so each type added to the variant needs an equality of its own.
    friend bool operator==(const SyncError&, const SyncError&) = default;
};

// Follows the same pairing of kind and cause as SyncError, but has no place for a SyncError
// itself: code that meets one while linking has to pass on its cause or its text.
struct LinkError {
    enum class Kind {
        transport,
        sync_key,
        database,
        bad_code,
        not_pending,
        expired,
        malformed,
        adopt_failed,
        kit_code_unreadable,
        kit_code_wrong,
        no_account_row,
        ark_mismatch,
        account_row_check,
        too_many_attempts,
    };
    Kind kind = Kind::malformed;
    // The string belongs to database, malformed and adopt_failed, and the RecoveryCodeError to
    // kit_code_unreadable. The kinds whose factories take no argument hold monostate.
    std::variant<std::monostate, std::string, TransportError, SyncKeyError, vault::RecoveryCodeError> cause;

    static LinkError transport(TransportError e) { return {Kind::transport, std::move(e)}; }
    static LinkError sync_key(SyncKeyError e) { return {Kind::sync_key, std::move(e)}; }
    static LinkError database(std::string detail) { return {Kind::database, std::move(detail)}; }
    static LinkError bad_code() { return {Kind::bad_code, {}}; }
    static LinkError not_pending() { return {Kind::not_pending, {}}; }
    static LinkError expired() { return {Kind::expired, {}}; }
    static LinkError malformed(std::string detail) { return {Kind::malformed, std::move(detail)}; }
    static LinkError adopt_failed(std::string detail) { return {Kind::adopt_failed, std::move(detail)}; }
    // Keeps the typed reason the code could not be read, whereas kit_code_wrong has nothing
    // further to tell.
    static LinkError kit_code_unreadable(vault::RecoveryCodeError e) { return {Kind::kit_code_unreadable, std::move(e)}; }
    static LinkError kit_code_wrong() { return {Kind::kit_code_wrong, {}}; }
    static LinkError no_account_row() { return {Kind::no_account_row, {}}; }
    static LinkError ark_mismatch() { return {Kind::ark_mismatch, {}}; }
    static LinkError account_row_check() { return {Kind::account_row_check, {}}; }
    static LinkError too_many_attempts() { return {Kind::too_many_attempts, {}}; }

    std::string text() const;
    friend bool operator==(const LinkError&, const LinkError&) = default;
};

}  // namespace orvane::ipc
