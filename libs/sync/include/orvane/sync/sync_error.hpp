// The failures of the sync engine and of the share code, and of the keys,
// rows and identity steps on this computer beneath them.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "orvane/sync/transport/transport.hpp"

namespace orvane::sync {

// Failures on this computer before anything was sent.
struct SyncLocalError {
    enum class Kind : std::uint8_t { Db, Locked, KeysMissing, Unreadable, Vault };
    Kind kind = Kind::Db;
    std::string message;
    friend bool operator==(const SyncLocalError&, const SyncLocalError&) = default;
};

struct SyncError {
    // Numbered from 0 in this order.
    enum class Kind : std::uint8_t {
        Transport, Keys, Store, Row, KeyMismatch, KeyMissing, NeedsUpdate, NeedsLink, ThisDeviceRemoved,
        Stopped, Held
    };
    Kind kind = Kind::Stopped;
    std::variant<std::monostate, TransportError, SyncLocalError, std::string, bool> detail;

    // A refusal that says this computer was removed is that, whichever call met it.
    static SyncError transport(TransportError e) {
        if (tells_computer_removed(e)) return of(Kind::ThisDeviceRemoved);
        return {Kind::Transport, std::move(e)};
    }
    static SyncError keys(SyncLocalError e) { return {Kind::Keys, std::move(e)}; }
    static SyncError store(std::string text) { return {Kind::Store, std::move(text)}; }
    static SyncError row(std::string message) { return {Kind::Row, std::move(message)}; }
    static SyncError held(bool waiting_backup) { return {Kind::Held, waiting_backup}; }
    static SyncError of(Kind kind) { return {kind, std::monostate{}}; }

    const TransportError* transport_error() const { return std::get_if<TransportError>(&detail); }
    const SyncLocalError* local_error() const { return std::get_if<SyncLocalError>(&detail); }
    // Locked keys and a stop change no status.
    bool publishes_no_status() const {
        return kind == Kind::Stopped ||
               (kind == Kind::Keys && local_error() && local_error()->kind == SyncLocalError::Kind::Locked);
    }
};

}  // namespace orvane::sync
