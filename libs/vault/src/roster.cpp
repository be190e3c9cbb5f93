#include "orvane/base/json/writer.hpp"
#include "orvane/vault/roster.hpp"

#include <algorithm>

#include "orvane/vault/frame.hpp"
#include "orvane/vault/labels.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::vault {

namespace {

bool same_identity(const PublicIdentity& a, const PublicIdentity& b) {
    return ct_equal(a.x25519_pub, b.x25519_pub) && a.ed25519_pub == b.ed25519_pub && a.mlkem_pub == b.mlkem_pub;
}

std::string_view role_word(RosterRole r) { return r == RosterRole::collaborator ? "collaborator" : "viewer"; }

}  // namespace

Result<Bytes, CryptoError> encode_roster_frame(const Roster& roster) {
    std::vector<const RosterMember*> members;
    for (const auto& m : roster.members) members.push_back(&m);
    std::stable_sort(members.begin(), members.end(),
                     [](const RosterMember* a, const RosterMember* b) { return a->user_id < b->user_id; });
    for (std::size_t i = 0; i < members.size(); ++i)
        if ((i && members[i]->user_id == members[i - 1]->user_id) || members[i]->user_id == roster.owner_user_id)
            return std::unexpected(CryptoError::malformed("a roster lists a member twice, or its owner as a member"));
    auto version = frame_number(roster.version);
    auto owner = encode_public_identity(roster.owner_public);
    std::vector<Bytes> keep;  // backing bytes of the member number fields and identities
    keep.reserve(members.size() * 2);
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
    if (!same_identity(public_identity_of(owner), roster.owner_public))
        return std::unexpected(CryptoError::malformed("a roster is signed by its own owner only"));
    Bytes frame = TRY(encode_roster_frame(roster));
    return ed25519_sign(owner, frame);
}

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
    if (user_id == roster.owner_user_id) return true;
    const RosterMember* m = find_roster_member(roster, user_id);
    if (!m) return false;
    return !m->access_until || now < *m->access_until;
}

std::string roster_json_text(const Roster& roster) {
    std::string out = "{\"owner_user_id\":";
    base::json::append_string(out, roster.owner_user_id);
    out += ",\"owner_public\":";
    base::json::append_string(out, base64_encode(encode_public_identity(roster.owner_public)));
    out += ",\"members\":[";
    for (std::size_t i = 0; i < roster.members.size(); ++i) {
        const auto& m = roster.members[i];
        if (i) out += ',';
        out += "{\"user_id\":";
        base::json::append_string(out, m.user_id);
        out += ",\"role\":";
        base::json::append_string(out, role_word(m.role));
        out += ",\"access_until\":";
        out += m.access_until ? std::to_string(*m.access_until) : "null";
        out += ",\"public\":";
        base::json::append_string(out, base64_encode(encode_public_identity(m.pub)));
        out += '}';
    }
    out += "]}";
    return out;
}

Result<Roster, std::string> read_roster_json(std::string_view stream_id, std::int64_t version, std::string_view text) {
    if (version < 0) return std::unexpected(std::string("a roster version is negative"));
    nlohmann::json v;
    try {
        v = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        return std::unexpected(std::string("a roster is not JSON: ") + e.what());
    }
    auto identity = [](const nlohmann::json& field) -> Result<PublicIdentity, std::string> {
        if (!field.is_string()) return std::unexpected(std::string("a roster identity is not a string"));
        auto bytes = base64_decode(field.get_ref<const std::string&>());
        if (!bytes) return std::unexpected("a roster identity is not base64: " + bytes.error().text());
        auto pub = decode_public_identity(*bytes);
        if (!pub) return std::unexpected(pub.error().text());
        return *pub;
    };
    if (!v.is_object() || !v.contains("owner_user_id") || !v["owner_user_id"].is_string() || !v.contains("owner_public"))
        return std::unexpected(std::string("a roster has no owner"));
    Roster r;
    r.stream_id = stream_id;
    r.version = static_cast<std::uint64_t>(version);
    r.owner_user_id = v["owner_user_id"].get<std::string>();
    r.owner_public = TRY(identity(v["owner_public"]));
    if (v.contains("members")) {
        if (!v["members"].is_array()) return std::unexpected(std::string("a roster's members are not a list"));
        for (const auto& m : v["members"]) {
            if (!m.is_object() || !m.contains("user_id") || !m["user_id"].is_string() || !m.contains("role") ||
                !m["role"].is_string() || !m.contains("public"))
                return std::unexpected(std::string("a roster member is unreadable"));
            RosterMember member;
            member.user_id = m["user_id"].get<std::string>();
            const std::string role = m["role"].get<std::string>();
            if (role == "collaborator" || role == "member") member.role = RosterRole::collaborator;
            else if (role == "viewer") member.role = RosterRole::viewer;
            else return std::unexpected("a roster member has the role " + role);
            if (m.contains("access_until") && m["access_until"].is_number_unsigned())
                member.access_until = m["access_until"].get<std::uint64_t>();
            member.pub = TRY(identity(m["public"]));
            r.members.push_back(std::move(member));
        }
    }
    return r;
}

}  // namespace orvane::vault
