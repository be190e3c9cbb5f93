// The failures of the sync engine and of the share code, and of the keys,
// rows and identity steps on this computer beneath them. A database error
// converts to either failure type with its kind kept, so TRY passes it on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "orvane/db/db_error.hpp"
#include "orvane/sync/transport/transport.hpp"

namespace orvane::sync {

// What a database failure means to sync: a busy store is tried again soon,
// the others wait for the engine's hold-off.
enum class StoreKind : std::uint8_t { Busy, Full, Corrupt, Other };

StoreKind store_kind_of(const db::DbError& e);
std::string_view store_kind_name(StoreKind kind);

// A failure of the store on this computer, with the database's text.
struct StoreError {
    StoreKind kind = StoreKind::Other;
    std::string message;
    static StoreError of(const db::DbError& e);
    friend bool operator==(const StoreError&, const StoreError&) = default;
};

// Failures on this computer before anything was sent. Unreadable is a stored
// or received key or blob that does not open; KeyNotMade a fresh key this
// computer could not make; EpochUnsettled a share's new key epoch that the
// server and this account's other computers did not settle on in a few tries.
struct SyncLocalError {
    enum class Kind : std::uint8_t { Db, Locked, KeysMissing, Unreadable, Vault, KeyNotMade, EpochUnsettled };
    Kind kind = Kind::Db;
    std::string message;
    // The Db kind's store kind.
    StoreKind store = StoreKind::Other;

    SyncLocalError() = default;
    SyncLocalError(Kind k, std::string text = {}) : kind(k), message(std::move(text)) {}
    SyncLocalError(const db::DbError& e);
    // The keys are out of reach while the application is locked.
    static SyncLocalError locked() { return {Kind::Locked}; }
    // For logs and the stored last error: "the vault is locked", "this
    // computer has no sync device keys", "a stored sync key is unreadable:
    // …", or the carried text.
    std::string text() const;
    friend bool operator==(const SyncLocalError&, const SyncLocalError&) = default;
};

struct SyncError {
    // Numbered from 0 in this order.
    enum class Kind : std::uint8_t {
        Transport, Keys, Store, Row, KeyMismatch, KeyMissing, NeedsUpdate, NeedsLink, ThisDeviceRemoved,
        Stopped, Held, NotSwitchedOn
    };
    using Detail = std::variant<std::monostate, TransportError, SyncLocalError, std::string, bool, StoreError>;
    Kind kind = Kind::Stopped;
    Detail detail;

    SyncError() = default;
    SyncError(Kind k, Detail d) : kind(k), detail(std::move(d)) {}
    // A database error is a store failure of its kind; a local one, a keys
    // failure.
    SyncError(const db::DbError& e) : kind(Kind::Store), detail(StoreError::of(e)) {}
    SyncError(SyncLocalError e) : kind(Kind::Keys), detail(std::move(e)) {}

    // A refusal that says this computer was removed is that, whichever call met it.
    static SyncError transport(TransportError e) {
        if (tells_computer_removed(e)) return of(Kind::ThisDeviceRemoved);
        return {Kind::Transport, std::move(e)};
    }
    static SyncError keys(SyncLocalError e) { return {Kind::Keys, std::move(e)}; }
    // The keys are out of reach while the application is locked.
    static SyncError locked() { return keys(SyncLocalError::locked()); }
    // A store failure that is no database error (a row gone).
    static SyncError store(std::string text) { return {Kind::Store, StoreError{StoreKind::Other, std::move(text)}}; }
    static SyncError row(std::string message) { return {Kind::Row, std::move(message)}; }
    // The backup made before the account takes this computer's tasks failed.
    static SyncError backup_failed(const std::string& detail) {
        return row("the backup before enabling sync failed: " + detail);
    }
    static SyncError held(bool waiting_backup) { return {Kind::Held, waiting_backup}; }
    // A pulled row waits for what reads it: `writer` is the computer that wrote it.
    static SyncError key_missing(std::string writer) { return {Kind::KeyMissing, std::move(writer)}; }
    static SyncError of(Kind kind) { return {kind, std::monostate{}}; }

    const TransportError* transport_error() const { return std::get_if<TransportError>(&detail); }
    const SyncLocalError* local_error() const { return std::get_if<SyncLocalError>(&detail); }
    const StoreError* store_error() const { return std::get_if<StoreError>(&detail); }
    // For logs and the stored last error: the wrapped failure's text, the
    // store's after "database: ", or the kind's own sentence.
    std::string text() const;
    // The store's text, for a log; empty for another failure.
    std::string_view store_text() const { return store_error() ? std::string_view(store_error()->message) : ""; }
    // The database's kind, whether the store or the keys' reads met it.
    std::optional<StoreKind> store_kind() const;
    bool store_busy() const { return store_kind() == StoreKind::Busy; }
    // Locked keys and a stop change no status.
    bool publishes_no_status() const {
        return kind == Kind::Stopped ||
               (kind == Kind::Keys && local_error() && local_error()->kind == SyncLocalError::Kind::Locked);
    }
};

}  // namespace orvane::sync
