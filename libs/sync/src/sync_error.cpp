/*
 * Sorts database failures into a few kinds and turns sync errors into readable text. A DbError is
 * classified once, when it is wrapped, so later code can ask for the kind without the original
 * error. SyncError::text picks its words by kind and takes details from the variant that goes with
 * it.
 */
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

// The first match wins: busy and full are tested before the key check, and whatever is left
// becomes Other.
StoreKind store_kind_of(const db::DbError& e) {
    if (e.is_busy()) return StoreKind::Busy;
    if (e.is_out_of_space()) return StoreKind::Full;
    if (db::classify_key_error(e).is_wrong_key_or_corrupt()) return StoreKind::Corrupt;
    return StoreKind::Other;
}

std::string_view store_kind_name(StoreKind kind) {
    switch (kind) {
    case StoreKind::Busy: return "the store is busy";
    case StoreKind::Full: return "the disk is full";
    case StoreKind::Corrupt: return "the store is damaged";
    case StoreKind::Other: break;
    }
    return "the store failed";
}

StoreError StoreError::of(const db::DbError& e) { return {store_kind_of(e), db::to_string(e)}; }

SyncLocalError::SyncLocalError(const db::DbError& e) : kind(Kind::Db), message(db::to_string(e)), store(store_kind_of(e)) {}

// The first three kinds have fixed wording; the rest show the stored message unchanged.
std::string SyncLocalError::text() const {
    switch (kind) {
        case Kind::Locked: return "the vault is locked";
        case Kind::KeysMissing: return "this computer has no sync device keys";
        case Kind::Unreadable: return "a stored sync key is unreadable: " + message;
        case Kind::Db:
        case Kind::Vault:
        case Kind::KeyNotMade:
        case Kind::EpochUnsettled: break;
    }
    return message;
}

std::string SyncError::text() const {
    switch (kind) {
        // A Transport or Keys error that lacks its matching detail gives an empty text rather than
        // a failed access.
        case Kind::Transport: return transport_error() ? transport_error()->text() : std::string();
        case Kind::Keys: return local_error() ? local_error()->text() : std::string();
        case Kind::Store: return "database: " + std::string(store_text());
        case Kind::Row: {
            const std::string* detail = std::get_if<std::string>(&this->detail);
            return detail ? *detail : std::string();
        }
        case Kind::KeyMismatch: return "the account's keys are not this vault's";
        // The writer is named only when the detail holds a string that isn't empty; otherwise the
        // shorter sentence is used.
        case Kind::KeyMissing: {
            const std::string* writer = std::get_if<std::string>(&this->detail);
            if (writer && !writer->empty())
                return "a pulled op can't be read yet: its computer's keys or list key are missing (written by " +
                       *writer + ")";
            return "a pulled op's list key is missing";
        }
        case Kind::NeedsUpdate: return "another computer runs a newer Orvane";
        case Kind::NeedsLink: return "this computer must be linked to the account";
        case Kind::ThisDeviceRemoved: return "this computer was removed from the account on another computer";
        case Kind::Stopped: return "sync stopped";
        case Kind::NotSwitchedOn: return "sync was not switched on here and the account is not set up yet";
        // A detail of true means waiting for the backup; false or no bool at all gives the general
        // wording.
        case Kind::Held: {
            const bool* waiting = std::get_if<bool>(&this->detail);
            return waiting && *waiting ? "sync waits for this computer's backup" : "sync is held back";
        }
    }
    return {};
}

// Looks in both places where a database failure can sit: directly as a StoreError, or inside a
// local error of kind Db. Other local errors give nullopt, so their store field is not taken for a
// real classification.
std::optional<StoreKind> SyncError::store_kind() const {
    if (const StoreError* s = store_error()) return s->kind;
    if (const SyncLocalError* l = local_error(); l && l->kind == SyncLocalError::Kind::Db) return l->store;
    return std::nullopt;
}

}  // namespace orvane::sync
