// Rosters: who takes part in a share stream and how, their canonical signed
// frame, signing by the owner, verification against the pinned owner, the
// JSON text form and the access lookups. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/vault/crypto.hpp"
#include "orvane/vault/identity.hpp"

namespace orvane::vault {

enum class RosterRole { collaborator, viewer };

// A member's role as rosters and the server's member rows write it:
// "collaborator" or its older word "member", and "viewer"; none for any other
// word (the owner's own row, for one).
std::optional<RosterRole> parse_member_role(std::string_view word);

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

// Why a roster row could not be read; text() names the member or field.
struct RosterError {
    enum class Kind {
        NegativeVersion,
        NotJson,            // detail: the JSON reader's text
        NoOwner,
        IdentityNotString,
        IdentityNotBase64,  // detail: the base64 decoder's text
        BadIdentity,        // detail: the identity decoder's text
        MembersNotList,
        MemberUnreadable,
        UnknownRole,        // detail: the role as read
    };
    Kind kind = Kind::NoOwner;
    std::string detail;

    friend bool operator==(const RosterError&, const RosterError&) = default;
};

// Reads the `roster` JSON of a roster row: owner_user_id, owner_public, members.
Result<Roster, RosterError> read_roster_json(std::string_view stream_id, std::int64_t version, std::string_view text);

}  // namespace orvane::vault
