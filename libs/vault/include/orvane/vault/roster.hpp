// Rosters: who takes part in a share stream and how, their canonical signed
// frame, signing by the owner, verification against the pinned owner, the
// JSON text form and the access lookups. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/vault/crypto.hpp"
#include "orvane/vault/identity.hpp"

namespace orvane::vault {

enum class RosterRole { collaborator, viewer };

struct RosterMember {
    std::string user_id;
    RosterRole role = RosterRole::collaborator;
    std::optional<std::uint64_t> access_until;  // Unix seconds; none: no end
    PublicIdentity pub;
};

struct Roster {
    std::string stream_id;
    std::uint64_t version = 0;
    std::string owner_user_id;
    PublicIdentity owner_public;
    std::vector<RosterMember> members;
};

Result<Bytes, CryptoError> encode_roster_frame(const Roster& roster);
Result<Signature, CryptoError> sign_roster(const Roster& roster, const Identity& owner);
bool verify_roster(const Roster& roster, const PublicIdentity& expected_owner, ByteView signature);
const RosterMember* find_roster_member(const Roster& roster, std::string_view user_id);
bool roster_grants_access(const Roster& roster, std::string_view user_id, std::uint64_t now);

// The `roster` JSON of a roster row: owner_user_id, owner_public, members.
std::string roster_json_text(const Roster& roster);
// A reading fault names the member or field that made the roster unreadable.
Result<Roster, std::string> read_roster_json(std::string_view stream_id, std::int64_t version, std::string_view text);

}  // namespace orvane::vault
