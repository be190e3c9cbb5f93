// A share stream's roster read from its stored document, and the stream's
// operation rows both ways: a pulled row checked against its author's role
// and access end, then opened; a queued local change sealed and signed into
// a push row, carrying only the fields the share carries. Pure functions.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/db/sync/push_ops.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/payload/op_payload.hpp"
#include "orvane/vault/roster.hpp"

namespace orvane::sync::share_store {

// None when anything is malformed: a document without a members array, an
// unknown role, a bad identity, a negative version, or an access end that is
// neither absent, null nor a whole number of seconds.
std::optional<vault::Roster> parse_roster(std::string_view stream_id, std::span<const std::uint8_t> raw,
                                          std::int64_t version);
// A roster row the stream's owner (`owner_id`, whose public identity is
// `owner_public`, encoded) signed; none when it is malformed or does not verify.
std::optional<vault::Roster> verified_roster(const RosterRow& row, std::string_view owner_id,
                                             std::span<const std::uint8_t> owner_public);
// Whether the roster let `user_id` write at `at`: its owner, or an editor
// whose access had not ended.
bool may_write_at(const vault::Roster& roster, std::string_view user_id, const vault::Instant& at);
// Keys in byte order, as every computer writes it.
nlohmann::json roster_to_json(const vault::Roster& roster);

// Why a pulled row was not taken.
enum class ShareOpRefusal : std::uint8_t {
    no_write_access = 0,  // neither owner nor member, a viewer, or past the access end
    unreadable = 2,       // bad encoding, signature, seal or payload, unknown entity
    field_not_allowed = 3,
};

struct ShareOpAccepted {
    OpPayload payload;
    std::string stream_id;
    std::int64_t seq = 0;
    std::uint32_t epoch = 0;
    std::string user_id;
    std::string device_id;
};

using ShareOpVerdict = std::variant<ShareOpAccepted, ShareOpRefusal>;

// (user id, device id) to the device's certified signing key.
using VerifyKeys = std::map<std::pair<std::string, std::string>, vault::PublicKey32>;

ShareOpVerdict open_share_op_row(const ShareOpRow& row, const vault::Roster& roster, const VerifyKeys& keys,
                                 const vault::Key& stream_key, std::string_view stream_id);

struct SharePushRow {
    std::string stream_id;
    std::string op_id;
    std::string hlc;
    std::string ciphertext;  // base64: nonce then sealed payload
    std::string sig;         // base64 of 64 bytes
    std::uint32_t epoch = 0;
};

struct ShareSigner {
    const vault::Identity& identity;
    std::string user_id;
    std::string device_id;
};

// A personal field never leaves this computer: a field change of one is
// refused, and a whole-item change goes without them.
std::expected<SharePushRow, std::string> seal_share_op_row(const db::PushOp& op, std::string_view stream_id,
                                                           const vault::Key& stream_key, std::uint32_t epoch,
                                                           const ShareSigner& signer);

}  // namespace orvane::sync::share_store
