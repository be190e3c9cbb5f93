/*
 * Signs, verifies and reads the list of people who share a stream. encode_roster_frame turns a
 * roster into one fixed byte string, which sign_roster signs and verify_roster builds again to
 * check. read_roster_json fills a Roster from JSON in two stages, plain rows first and then
 * checked roles and identities, but looks at no signature. Neither do find_roster_member and
 * roster_grants_access, so verify_roster must have accepted the roster, against an owner identity
 * known from elsewhere, before their answers are relied on.
 */
#include "orvane/vault/roster.hpp"

#include <algorithm>

#include "orvane/base/json/record.hpp"
#include "orvane/base/json/value.hpp"
#include "orvane/base/json/writer.hpp"

#include "orvane/vault/frame.hpp"
#include "orvane/vault/labels.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::vault {

namespace {

bool same_identity(const PublicIdentity& a, const PublicIdentity& b) {
    // All three public keys must match. An identity with the right Ed25519 key but another X25519
    // or ML-KEM key counts as someone else.
    return ct_equal(a.x25519_pub, b.x25519_pub) && a.ed25519_pub == b.ed25519_pub && a.mlkem_pub == b.mlkem_pub;
}

std::string_view role_word(RosterRole r) { return r == RosterRole::collaborator ? "collaborator" : "viewer"; }

}  // namespace

std::optional<RosterRole> parse_member_role(std::string_view word) {
    // Two words mean collaborator, but role_word writes only the first. A row that says member
    // therefore gives the same signed frame as one that says collaborator.
    if (word == "collaborator" || word == "member") return RosterRole::collaborator;
    if (word == "viewer") return RosterRole::viewer;
    return std::nullopt;
}

Result<Bytes, CryptoError> encode_roster_frame(const Roster& roster) {
    std::vector<const RosterMember*> members;
    for (const auto& m : roster.members) members.push_back(&m);
    // Members are put in order of user id so that the frame doesn't depend on how the list was
    // stored. Without this, the same members in another order would fail verification. Pointers
    // are sorted, which leaves the roster untouched.
    std::stable_sort(members.begin(), members.end(),
                     [](const RosterMember* a, const RosterMember* b) { return a->user_id < b->user_id; });
    // Sorting has put equal ids side by side, so comparing with the previous member finds each
    // repeat. Since find_roster_member returns the first match, a repeated id would let the list
    // order decide that person's rights, so such a roster is never signed or verified.
    for (std::size_t i = 0; i < members.size(); ++i)
        if ((i && members[i]->user_id == members[i - 1]->user_id) || members[i]->user_id == roster.owner_user_id)
            return std::unexpected(CryptoError::malformed("a roster lists a member twice, or its owner as a member"));
    auto version = frame_number(roster.version);
    auto owner = encode_public_identity(roster.owner_public);
    std::vector<Bytes> keep;  // backing bytes of the member number fields and identities
    // fields holds views into the elements of keep. Reserving two per member stops the vector from
    // growing and moving them while the views are in use, so a further buffer per member needs a
    // larger reserve.
    keep.reserve(members.size() * 2);
    // The frame starts with four fields, and each member adds four more, so three members make 16.
    // Order and content are part of what is signed: a change here makes existing signatures fail.
    std::vector<ByteView> fields = {as_bytes(roster.stream_id), version, as_bytes(roster.owner_user_id), owner};
    for (const RosterMember* m : members) {
        auto until = frame_number(m->access_until.value_or(0));
        keep.emplace_back(until.begin(), until.end());
        ByteView until_view = keep.back();
        auto pub = encode_public_identity(m->pub);
        keep.emplace_back(pub.begin(), pub.end());
        ByteView pub_view = keep.back();
        fields.push_back(as_bytes(m->user_id));
        fields.push_back(as_bytes(role_word(m->role)));
        fields.push_back(until_view);
        fields.push_back(pub_view);
    }
    return encode_frame(labels::ROSTER_LABEL, fields);
}

Result<Signature, CryptoError> sign_roster(const Roster& roster, const Identity& owner) {
    // Refuses before signing if the roster names another identity as its owner, since
    // verify_roster would reject the result for its real owner or for the signer.
    if (!same_identity(public_identity_of(owner), roster.owner_public))
        return std::unexpected(CryptoError::malformed("a roster is signed by its own owner only"));
    Bytes frame = TRY(encode_roster_frame(roster));
    return ed25519_sign(owner, frame);
}

// The key comes from expected_owner, so a roster can't vouch for itself by naming its own owner.
// One that can't be encoded, for example because a member is listed twice, gives false and no
// separate error.
bool verify_roster(const Roster& roster, const PublicIdentity& expected_owner, ByteView signature) {
    if (!same_identity(roster.owner_public, expected_owner)) return false;
    auto frame = encode_roster_frame(roster);
    return frame && ed25519_verify_strict(expected_owner.ed25519_pub, *frame, signature);
}

const RosterMember* find_roster_member(const Roster& roster, std::string_view user_id) {
    for (const auto& m : roster.members)
        if (m.user_id == user_id) return &m;
    return nullptr;
}

bool roster_grants_access(const Roster& roster, std::string_view user_id, std::uint64_t now) {
    // The owner has access without being listed and without an end.
    if (user_id == roster.owner_user_id) return true;
    const RosterMember* m = find_roster_member(roster, user_id);
    if (!m) return false;
    // The end itself is excluded: with access_until 100, a now of 99 is let in and 100 is not.
    // Both must count in the same unit.
    return !m->access_until || now < *m->access_until;
}

namespace {

namespace json = base::json;

// The row as written, before its identities and roles are checked.
struct RowMember {
    std::string user_id;
    std::string role;
    std::optional<std::uint64_t> access_until;
    std::optional<std::string> pub;  // none: not a string
};
// Identities stay as text at this stage, so a fault in the structure and a fault in an identity
// can be reported as different errors.
struct RowRoster {
    std::string owner_user_id;
    std::optional<std::string> owner_public;  // none: not a string
    std::vector<RowMember> members;
};

// Markers of the level a structural fault was met at.
constexpr std::string_view kMemberFault = "member";
constexpr std::string_view kMembersFault = "members";

json::ReadResult<std::optional<std::string>> read_string_if_any(json::Reader& r) {
    auto kind = r.peek();
    if (!kind) return std::unexpected(std::move(kind).error());
    if (*kind != json::Kind::string) {
        // The value must be skipped, because peek doesn't consume it and the rest of the record
        // could not be read. The empty result lets identity_of report IdentityNotString later,
        // where an error here would end as a structural fault.
        if (auto s = r.skip_value(); !s) return std::unexpected(std::move(s).error());
        return std::optional<std::string>{};
    }
    auto text = r.read_string();
    if (!text) return std::unexpected(std::move(text).error());
    return std::optional<std::string>{std::move(*text)};
}

// Only null means no end: a badly written end must not grant access for
// ever, so any other value than a whole number of seconds fails the member.
json::ReadResult<std::optional<std::uint64_t>> read_access_until(json::Reader& r) {
    auto kind = r.peek();
    if (!kind) return std::unexpected(std::move(kind).error());
    if (*kind == json::Kind::null) {
        if (auto s = r.skip_value(); !s) return std::unexpected(std::move(s).error());
        return std::optional<std::uint64_t>{};
    }
    if (*kind == json::Kind::number) {
        auto n = r.read_number("a number");
        if (!n) return std::unexpected(std::move(n).error());
        // A number that isn't an unsigned integer, such as -3 or 12.5, is not returned here and
        // falls through to the fault below.
        if (n->type == json::Number::Type::unsigned_integer) return std::optional<std::uint64_t>{n->u};
    }
    return std::unexpected(json::JsonError::custom(std::string(kMemberFault)));
}

const auto kMember = json::record<RowMember>(
    {.expected = "a roster member", .array_expected = {}, .allow_array = false},
    json::required("user_id", &RowMember::user_id, json::read_string),
    json::required("role", &RowMember::role, json::read_string),
    json::defaulted("access_until", &RowMember::access_until, read_access_until),
    json::required("public", &RowMember::pub, read_string_if_any));

json::ReadResult<RowMember> read_member(json::Reader& r) {
    auto m = json::read_record(r, kMember);
    // Whatever goes wrong inside a member, such as a missing user_id, is replaced by the one
    // marker, and the detail is dropped.
    if (!m) return std::unexpected(json::JsonError::custom(std::string(kMemberFault)));
    return m;
}

json::ReadResult<std::vector<RowMember>> read_members(json::Reader& r) {
    auto kind = r.peek();
    if (!kind) return std::unexpected(std::move(kind).error());
    // The type is tested before read_list, so that a members value of the wrong type gets its own
    // marker and isn't mistaken for a fault in the list.
    if (*kind != json::Kind::array) return std::unexpected(json::JsonError::custom(std::string(kMembersFault)));
    return json::read_list(r, read_member);
}

const auto kRoster = json::record<RowRoster>(
    {.expected = "a roster", .array_expected = {}, .allow_array = false},
    json::required("owner_user_id", &RowRoster::owner_user_id, json::read_string),
    json::required("owner_public", &RowRoster::owner_public, read_string_if_any),
    json::defaulted("members", &RowRoster::members, read_members));

// Each stage has its own error kind: not a string, not base64, not an identity. Owner and members
// share this path, so the error doesn't say whose identity failed.
Result<PublicIdentity, RosterError> identity_of(const std::optional<std::string>& text) {
    if (!text) return std::unexpected(RosterError{RosterError::Kind::IdentityNotString, {}});
    auto bytes = base64_decode(*text);
    if (!bytes) return std::unexpected(RosterError{RosterError::Kind::IdentityNotBase64, bytes.error().text()});
    auto pub = decode_public_identity(*bytes);
    if (!pub) return std::unexpected(RosterError{RosterError::Kind::BadIdentity, pub.error().text()});
    return *pub;
}

}  // namespace

Result<Roster, RosterError> read_roster_json(std::string_view stream_id, std::int64_t version, std::string_view text) {
    using K = RosterError::Kind;
    // Refused before the cast below, which would turn -1 into 18446744073709551615, a version
    // above all real ones.
    if (version < 0) return std::unexpected(RosterError{K::NegativeVersion, {}});
    // Read as a value first: a repeated key keeps its last value.
    auto value = json::parse_value(text);
    if (!value) return std::unexpected(RosterError{K::NotJson, value.error().text()});
    auto row = json::read_value(*value, [](json::Reader& r) { return json::read_record(r, kRoster); });
    if (!row) {
        // The readers pass their level up as the message of a custom error, so the markers' texts
        // steer this choice and must differ from each other.
        const json::JsonError& e = row.error();
        if (e.kind == json::JsonError::Kind::custom && e.message == kMemberFault)
            return std::unexpected(RosterError{K::MemberUnreadable, {}});
        if (e.kind == json::JsonError::Kind::custom && e.message == kMembersFault)
            return std::unexpected(RosterError{K::MembersNotList, {}});
        // Any other failure ends here, such as a missing owner_user_id or a text whose outer value
        // isn't an object.
        return std::unexpected(RosterError{K::NoOwner, {}});
    }
    Roster r;
    r.stream_id = stream_id;
    r.version = static_cast<std::uint64_t>(version);
    r.owner_user_id = std::move(row->owner_user_id);
    r.owner_public = TRY(identity_of(row->owner_public));
    // One bad member fails the whole roster. Leaving it out would change the frame, and the
    // owner's signature would no longer match.
    for (auto& m : row->members) {
        RosterMember member;
        member.user_id = std::move(m.user_id);
        const auto role = parse_member_role(m.role);
        // The word is passed along in the error so that it can be shown. m.role is still intact
        // here because parse_member_role only looked at it.
        if (!role) return std::unexpected(RosterError{K::UnknownRole, m.role});
        member.role = *role;
        member.access_until = m.access_until;
        member.pub = TRY(identity_of(m.pub));
        r.members.push_back(std::move(member));
    }
    return r;
}

}  // namespace orvane::vault
