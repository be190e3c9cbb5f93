/*
 * Turns share ops and member rosters between their stored row form and the checked, decrypted form
 * that sync works with. Incoming rows pass through open_share_op_row, which refuses a writer
 * without access, then checks the signature, decrypts, and lastly applies the field rules; a row
 * counts as accepted only after the last of these. Outgoing ops pass through seal_share_op_row,
 * which strips what may not be shared before it encrypts and signs. Both directions build the same
 * ShareOpContext from stream, op id, clock and epoch, so a change to one side has to be made to
 * the other.
 */
#include "orvane/sync/share_store/share_rows.hpp"

#include "orvane/base/unicode.hpp"
#include "orvane/db/share/share_records.hpp"
#include "orvane/vault/share.hpp"

namespace orvane::sync::share_store {

namespace {

constexpr std::string_view kEntities[] = {"task", "list", "subtask", "tag", "list_group"};

// Payloads are checked against this table after decryption, so an op that names another kind of
// entity is refused as unreadable even when its signature holds.
bool known_entity(std::string_view e) {
    for (auto k : kEntities)
        if (k == e) return true;
    return false;
}

// The owner's routing: a field travels in a share only when it is shared.
bool travels(std::string_view entity, std::string_view field) {
    // Asks with the owner role whoever the writer is, because sealing and opening both need to
    // know whether the field is shared at all, not who may change it.
    return db::share_op_allowed(entity, std::string(field), db::ShareRole::owner);
}

// Roster limits are unsigned seconds, so times before 1 become 0 here: -5 gives 0, where a bare
// cast would give a huge number that lies past any limit.
std::uint64_t row_seconds(const vault::Instant& at) { return at.seconds < 1 ? 0 : static_cast<std::uint64_t>(at.seconds); }

}  // namespace

// Parses without exceptions, repairs the spacing around the keys, then dumps the document to text
// again because the vault's reader takes text. Stream id and version come from the caller and are
// not looked for in the JSON. Damage of any sort gives nullopt.
std::optional<vault::Roster> parse_roster(std::string_view stream_id, std::span<const std::uint8_t> raw,
                                          std::int64_t version) {
    const std::string_view text(reinterpret_cast<const char*>(raw.data()), raw.size());
    // The vault's reader takes a missing members list as empty; a stored
    // roster always names its members, so one without them is damaged.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    // The order matters: the type and presence tests must come before the non-const
    // doc["members"], which would insert a null member or throw on a value that is not an object.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("members") || !doc["members"].is_array())
        return std::nullopt;
    // A key written with a line break around it is still the key.
    auto trim_key = [](nlohmann::json& holder, const char* name) {
        if (!holder.is_object()) return;
        auto it = holder.find(name);
        if (it != holder.end() && it->is_string()) *it = std::string(base::trim_white_space(it->get<std::string>()));
    };
    trim_key(doc, "owner_public");
    for (auto& member : doc["members"]) trim_key(member, "public");
    auto read = vault::read_roster_json(stream_id, version, doc.dump());
    if (!read) return std::nullopt;
    return std::move(*read);
}

// Checks the signature with the owner key the caller passes in, not with the one written inside
// the roster, since a roster can't vouch for itself. The owner id in the roster must also match
// the expected one. A result therefore means parsed, signed by that owner and naming that owner.
std::optional<vault::Roster> verified_roster(const RosterRow& row, std::string_view owner_id,
                                             std::span<const std::uint8_t> owner_public) {
    if (owner_public.size() != vault::kPublicIdentityBytes) return std::nullopt;
    auto owner = vault::decode_public_identity(owner_public);
    if (!owner) return std::nullopt;
    const auto text = row.roster.dump();
    auto roster = parse_roster(row.stream_id, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                               row.version);
    // The signature is decoded apart from the roster, and its length is tested before
    // verify_roster sees it; the short-circuit also keeps the dereferences of roster and sig
    // valid.
    auto sig = vault::base64_decode(row.sig);
    if (!roster || !sig || sig->size() != 64 || !vault::verify_roster(*roster, *owner, *sig) ||
        roster->owner_user_id != owner_id)
        return std::nullopt;
    return roster;
}

// The owner may write at any time, an unknown user or a viewer at none. For a collaborator the
// limit is exclusive: with access_until 1000, a row at 999 is accepted and one at 1000 is refused.
// The row's own time is judged, not the present, so ops written before the access ran out stay
// valid.
bool may_write_at(const vault::Roster& roster, std::string_view user_id, const vault::Instant& at) {
    if (user_id == roster.owner_user_id) return true;
    const vault::RosterMember* member = vault::find_roster_member(roster, user_id);
    if (!member || member->role == vault::RosterRole::viewer) return false;
    return !member->access_until || row_seconds(at) < *member->access_until;
}

// Writes the shape parse_roster reads, with both kinds of public key in base64 and a missing
// access_until as null. Stream id and version are left out and have to be kept beside the JSON.
nlohmann::json roster_to_json(const vault::Roster& roster) {
    nlohmann::json members = nlohmann::json::array();
    for (const auto& m : roster.members) {
        members.push_back({{"user_id", m.user_id},
                           {"role", m.role == vault::RosterRole::viewer ? "viewer" : "collaborator"},
                           {"access_until", m.access_until ? nlohmann::json(*m.access_until) : nlohmann::json()},
                           {"public", vault::base64_encode(vault::encode_public_identity(m.pub))}});
    }
    return {{"owner_user_id", roster.owner_user_id},
            {"owner_public", vault::base64_encode(vault::encode_public_identity(roster.owner_public))},
            {"members", std::move(members)}};
}

ShareOpVerdict open_share_op_row(const ShareOpRow& row, const vault::Roster& roster, const VerifyKeys& keys,
                                 const vault::Key& stream_key, std::string_view stream_id) {
    using R = ShareOpRefusal;
    const bool is_owner = row.user_id == roster.owner_user_id;
    const vault::RosterMember* member = is_owner ? nullptr : vault::find_roster_member(roster, row.user_id);
    // Must stay ahead of the role choice further down: it turns away users who are neither owner
    // nor in the roster, so member can't be null there.
    if (!may_write_at(roster, row.user_id, row.created_at)) return R::no_write_access;
    auto sealed = vault::base64_decode(row.ciphertext);
    auto sig = vault::base64_decode(row.sig);
    if (!sealed || !sig || sig->size() != 64) return R::unreadable;
    // Keys are held per user and device together, so a known user writing from a device without a
    // listed key is still unreadable.
    auto key = keys.find({row.user_id, row.device_id});
    if (key == keys.end()) return R::unreadable;
    const std::uint64_t epoch = row.epoch < 1 ? 0 : static_cast<std::uint64_t>(row.epoch);
    const vault::ShareOpContext ctx{std::string(stream_id), row.op_id, row.hlc, epoch};
    // The signature covers the sealed bytes, so it is checked before anything is parsed or
    // decrypted. The context ties the op to its stream, id, clock and epoch; a row copied to
    // another stream fails here.
    if (!vault::verify_share_op_signature(key->second, row.user_id, row.device_id, ctx, *sealed, *sig))
        return R::unreadable;
    if (sealed->size() < vault::kMinSealedBytes) return R::unreadable;
    auto blob = vault::sealed_blob_from_bytes(*sealed);
    if (!blob) return R::unreadable;
    auto opened = vault::open_share_op_payload(stream_key, ctx, *blob);
    if (!opened) return R::unreadable;
    auto payload = deserialize_op_payload(
        std::string_view(reinterpret_cast<const char*>(opened->data()), opened->size()));
    if (!payload || !known_entity(payload->e)) return R::unreadable;
    const db::ShareRole role = is_owner ? db::ShareRole::owner
                               : member->role == vault::RosterRole::viewer ? db::ShareRole::viewer
                                                                           : db::ShareRole::collaborator;
    // Access to the stream is not enough: the entity and field are known only after decryption, so
    // the per-field rule for the writer's role can't be applied any earlier.
    if (!db::share_op_allowed(payload->e, payload->f, role)) return R::field_not_allowed;
    // A whole-item change of a collaborator brings only the shared fields.
    if (!payload->f && role != db::ShareRole::owner && payload->val.is_object()) {
        for (auto it = payload->val.begin(); it != payload->val.end(); ++it)
            if (!travels(payload->e, it.key()) && it.key() != "id") return R::field_not_allowed;
    }
    // An epoch that doesn't fit 32 bits is handed on as 0 and not wrapped: 4294967297 gives 0,
    // while the cast alone would give 1.
    return ShareOpAccepted{std::move(*payload), std::string(stream_id), row.seq,
                           row.epoch < 0 || row.epoch > 0xFFFFFFFFll ? 0u : static_cast<std::uint32_t>(row.epoch),
                           row.user_id, row.device_id};
}

// A single-field op with a personal field fails outright, while a whole-item op is cut down in
// silence. If only "a" is shared, the value {"id":1,"a":2,"b":3} goes out as {"id":1,"a":2}. The
// id is kept whatever the field rules say, matching the exception open_share_op_row makes for it.
std::expected<SharePushRow, std::string> seal_share_op_row(const db::PushOp& op, std::string_view stream_id,
                                                           const vault::Key& stream_key, std::uint32_t epoch,
                                                           const ShareSigner& signer) {
    OpPayload p;
    p.e = op.entity;
    p.id = op.entity_id;
    p.f = op.field;
    p.hlc = op.hlc;
    p.b = op.base;
    if (op.actor) p.a = Actor{.kind = op.actor->k, .name = op.actor->n};
    if (op.field) {
        if (!travels(op.entity, *op.field)) return std::unexpected("a personal field can't go into a share");
        p.val = op.val;
    } else {
        p.val = op.val.is_object() ? nlohmann::json::object() : op.val;
        if (op.val.is_object())
            for (auto it = op.val.begin(); it != op.val.end(); ++it)
                if (it.key() == "id" || travels(op.entity, it.key())) p.val[it.key()] = it.value();
        // The per-field clocks are filtered like the values, or the names of personal fields would
        // still travel. When all are dropped, fc is set to an empty map, which differs from having
        // none.
        if (op.fc) {
            std::map<std::string, std::string> kept;
            for (const auto& [field, clock] : *op.fc)
                if (travels(op.entity, field)) kept.emplace(field, clock);
            p.fc = std::move(kept);
        }
    }
    const std::string json = serialize_op_payload(p);
    const vault::ShareOpContext ctx{std::string(stream_id), op.op_id, op.hlc, epoch};
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size());
    auto sealed = vault::seal_share_op_payload(stream_key, ctx, bytes);
    if (!sealed) return std::unexpected(sealed.error().text());
    const auto sealed_bytes = vault::sealed_blob_to_bytes(*sealed);
    // Signs the sealed bytes, not the JSON, in line with the check on opening; any change to the
    // bytes after this point breaks the signature.
    auto sig = vault::sign_share_op(signer.identity, signer.user_id, signer.device_id, ctx, sealed_bytes);
    if (!sig) return std::unexpected(sig.error().text());
    return SharePushRow{std::string(stream_id), op.op_id, op.hlc, vault::base64_encode(sealed_bytes),
                        vault::base64_encode(*sig), epoch};
}

}  // namespace orvane::sync::share_store
