// One sync operation row on its way out (sealed under its list's key, signed
// by this computer) and on its way in (checked against its writer's keys,
// opened, read), with what becomes of a row that fails a check: held for a
// later cycle when the reason may pass, passed over for good when it cannot.
// Pure functions over caller-owned keys; any thread.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvane/base/result.hpp"
#include "orvane/sync/payload/op_payload.hpp"
#include "orvane/sync/payload/outbox_op.hpp"
#include "orvane/vault/crypto.hpp"
#include "orvane/vault/identity.hpp"
#include "orvane/vault/instant.hpp"

namespace orvane::sync {

inline constexpr std::string_view kGlobalList = "global";
// Pushed operations are sealed under the first generation of their list key.
inline constexpr std::int64_t kPushEpoch = 1;

// The row fields this computer fills for a push.
struct SealedOpRow {
    std::string device_id;
    std::string op_id;
    std::string list_id;  // "global" for an operation of no list
    std::int64_t epoch = kPushEpoch;
    std::string hlc;
    std::string ciphertext;  // standard base64 of nonce then sealed payload
    std::string sig;         // standard base64 of the 64-byte signature
};

struct SealFailure {
    std::string message;
};

// `list_id` none: "global". The payload's clock is the row's.
base::Result<SealedOpRow, SealFailure> seal_and_sign_op(const OpPayload& payload, std::string_view op_id,
                                                        const std::optional<std::string>& list_id,
                                                        const vault::Key& list_key, const vault::Identity& device,
                                                        std::string_view device_id,
                                                        vault::RandomSource& rng = vault::system_random());
// The push's form: the outbox change's own op id, list and payload.
base::Result<SealedOpRow, SealFailure> seal_and_sign_op(const OutboxOp& op, const vault::Key& list_key,
                                                        const vault::Identity& device, std::string_view device_id,
                                                        vault::RandomSource& rng = vault::system_random());

// A row as the backend's pull answers it.
struct PulledRow {
    std::int64_t seq = 0;
    std::string device_id;
    std::string op_id;
    std::string list_id;
    std::int64_t epoch = 0;
    std::string hlc;
    std::string ciphertext;
    std::string sig;
    vault::Instant created_at;
};

// A computer of the account as the verified device rows know it: every key
// it has been certified with, and when it was revoked.
struct KnownWriter {
    std::vector<vault::PublicKey32> keys;
    std::optional<vault::Instant> revoked_at;
};

// What opening a page may draw on. Keys are looked up by list id as the row
// writes it and the epoch as an unsigned 32-bit number.
struct OpenKeys {
    std::map<std::string, KnownWriter, std::less<>> writers;
    std::map<std::pair<std::string, std::uint32_t>, vault::Key, std::less<>> list_keys;
    // Whether the writers were read again this cycle. A signature that fails
    // under keys that may be out of date can be a computer's new keys, so it
    // is held for a fresh read rather than passed over for good.
    bool writers_fresh = true;
};

struct PulledOp {
    OpPayload payload;
    std::string device_id;
    std::string op_id;
    std::optional<std::string> list;  // none: "global"
    std::int64_t seq = 0;
    std::uint32_t epoch = 0;
};

enum class RowFate {
    apply,         // opened; hand it to sync apply
    hold,          // may pass later (no key yet, stale keys): stop the page before it, keep the cursor
    skip,          // can never pass: count it and move past it
    needs_update,  // written by a newer build: stop the pull before this page
};

enum class RowFault {
    none,
    malformed,       // not base64, or a signature of another length
    unknown_writer,  // no verified device row for its device id yet
    revoked_writer,  // written after its computer was revoked
    bad_signature,   // fails under every key its computer is known by (held when they are stale)
    no_list_key,     // this computer has no key for that list and epoch yet
    unopenable,      // too short, or the seal does not open under the key
    unreadable,      // opened, but not a payload
    newer_version,
};

struct RowOutcome {
    RowFate fate = RowFate::skip;
    RowFault fault = RowFault::none;
    std::optional<PulledOp> op;
};

// The context epoch: below 1 counts as 0. The key's epoch also drops to 0
// when the number does not fit 32 bits.
std::uint64_t context_epoch(std::int64_t row_epoch);
std::uint32_t key_epoch(std::int64_t row_epoch);

RowOutcome open_pulled_row(const PulledRow& row, const OpenKeys& keys);

}  // namespace orvane::sync
