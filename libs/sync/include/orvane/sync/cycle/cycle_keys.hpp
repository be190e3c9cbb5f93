// The keys one push and one pull work with, filled by the caller from the
// vault, the device rows and the list-key rows, and the few key steps they
// need the caller to run when a key is missing: reading the writers or the
// list keys again, and making or taking a list's key when nobody has it yet.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/sync/seal/op_seal.hpp"
#include "orvane/sync/sync_error.hpp"
#include "orvane/vault/crypto.hpp"
#include "orvane/vault/identity.hpp"

namespace orvane::sync {

struct CycleKeys {
    std::string device_id;  // this computer's sync device id
    vault::Identity signing;
    // The verified writers and every list key held; the pull opens with
    // these, the push seals under `open.list_keys`.
    OpenKeys open;

    const vault::Key* list_key(std::string_view list, std::uint32_t epoch) const;
};

// A new list key and its form wrapped under the account recovery key.
struct NewListKey {
    vault::Key key;
    std::string wrapped;
};

using KeyStep = std::expected<void, SyncError>;

// Blocking; called from the worker that runs the push or the pull.
class KeySteps {
public:
    virtual ~KeySteps() = default;
    // Reads the account's list keys (this computer's table, then the
    // backend) into `keys.open.list_keys`.
    virtual KeyStep fetch_list_keys(CycleKeys& keys) = 0;
    // Reads and verifies the account's device rows into `keys.open.writers`
    // and marks them fresh.
    virtual KeyStep reload_writers(CycleKeys& keys) = 0;
    virtual std::expected<NewListKey, SyncError> create_list_key(std::string_view list, std::uint32_t epoch) = 0;
    // Opens a wrapped key, keeps it on this computer and answers it.
    virtual std::expected<vault::Key, SyncError> adopt_list_key(std::string_view list, std::uint32_t epoch,
                                                                std::string_view wrapped) = 0;
};

}  // namespace orvane::sync
