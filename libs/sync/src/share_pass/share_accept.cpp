// Joining a share from an invite: the invite is read, a link invite's bundle
// opened with its secret, the invite accepted with the proof and the binding
// of this account's identity, the joined streams recorded as waiting for
// their key, and one share pass run at once to fetch keys, roster and content.
#include <chrono>

#include "orvane/base/unicode.hpp"
#include "orvane/commands/share_refusal.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/ipc/db_errors.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/share_pass/share_accept.hpp"
#include "orvane/sync/share_pass/invite_commands.hpp"
#include "orvane/sync/share_pass/share_pass.hpp"
#include "orvane/sync/share_pass/share_members.hpp"
#include "orvane/vault/invite.hpp"

namespace orvane::sync {
namespace {

using Outcome = ipc::Outcome<std::string>;

ipc::Failure code(std::string_view c) { return ipc::Failure::bare(c); }
ipc::Failure owned_code(std::string c) { return ipc::Failure::text(std::move(c)); }

std::string text_member(const nlohmann::json& answer, const char* name) {
    auto it = answer.find(name);
    return it != answer.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool answered_ok(const nlohmann::json& answer) { return check_ok_answer(answer).has_value(); }

// "SHARE_" and the backend's reason in capitals; "gone" when it gave none.
ipc::Failure refusal_of(const nlohmann::json& answer) {
    auto reason = answer.is_object() ? text_member(answer, "reason") : std::string();
    return owned_code(commands::share_reason_code(reason.empty() ? "gone" : reason));
}

struct LinkProof {
    vault::InviteBundle bundle;
    std::string proof;
    std::string binding;
};

// A link invite's bundle, with the proof of the link and the binding of this
// account to it; the refusal when the link is incomplete or gone.
std::expected<LinkProof, ipc::Failure> open_link(const nlohmann::json& peek, std::string_view invite_id,
                                                 const std::optional<std::string>& secret_text,
                                                 std::string_view owner_id, std::string_view user_id,
                                                 const vault::PublicIdentity& mine) {
    if (!secret_text) return std::unexpected(code("SHARE_LINK_INCOMPLETE"));
    auto secret = vault::parse_invite_secret(base::trim_white_space(*secret_text));
    if (!secret) return std::unexpected(code("SHARE_LINK_INCOMPLETE"));
    auto sealed_text = peek.find("link_sealed");
    if (sealed_text == peek.end() || !sealed_text->is_string()) return std::unexpected(code("SHARE_GONE"));
    auto sealed = vault::base64_decode(base::trim_white_space(sealed_text->get<std::string>()));
    if (!sealed) return std::unexpected(code("SHARE_GONE"));
    auto bundle = vault::open_invite_bundle(*secret, invite_id, *sealed);
    if (!bundle) return std::unexpected(code("SHARE_LINK_INCOMPLETE"));
    // A bundle made by anyone but the invite's owner is not this invite's.
    if (bundle->owner_user_id != owner_id) return std::unexpected(code("SHARE_LINK_INCOMPLETE"));
    auto proof = vault::derive_invite_proof(*secret, invite_id);
    if (!proof) return std::unexpected(ipc::Failure::text(proof.error().text()));
    auto binding = vault::compute_invite_binding(*secret, invite_id, user_id, mine);
    if (!binding) return std::unexpected(ipc::Failure::text(binding.error().text()));
    return LinkProof{std::move(*bundle), vault::base64_encode(proof->view()), vault::base64_encode(*binding)};
}

}  // namespace

Outcome accept_share_invite(const ShareSession& s, AccountIdentityHolder& identity, const AcceptArgs& args,
                            const base::Logger& log) {
    auto mine = ensure_account_identity(s, identity, args.display_name, log);
    if (!mine) return std::unexpected(code(share_failure_code(mine.error())));

    ShareTables tables(*s.transport);
    auto peek = tables.peek_invite(*s.token, args.invite_id);
    if (!peek) return std::unexpected(code(transport_failure_code(peek.error())));
    if (!answered_ok(*peek)) return std::unexpected(refusal_of(*peek));
    const std::string owner_id = text_member(*peek, "owner_id");

    std::optional<LinkProof> link;
    if (text_member(*peek, "kind") == "link") {
        auto opened_link = open_link(*peek, args.invite_id, args.secret, owner_id, s.user_id, *mine);
        if (!opened_link) return std::unexpected(std::move(opened_link).error());
        link = std::move(*opened_link);
    }

    BackendRequest request{.method = "POST",
                           .path = "/rest/v1/rpc/orvane_invite_accept",
                           .bearer = s.token,
                           .body = nlohmann::json{{"p_invite", args.invite_id},
                                                  {"p_proof", link ? nlohmann::json(link->proof) : nlohmann::json()},
                                                  {"p_bind", link ? nlohmann::json(link->binding) : nlohmann::json()}}};
    auto accepted = s.transport->send_backend_request(request);
    if (!accepted) return std::unexpected(code(transport_failure_code(accepted.error())));
    if (!answered_ok(*accepted)) return std::unexpected(refusal_of(*accepted));
    const std::string stream_id = text_member(*accepted, "stream_id");
    // A role the server names that this program does not know grants the least.
    const auto role = db::parse_share_role(text_member(*accepted, "role")).value_or(db::ShareRole::viewer);

    // The inviter's public identity: the bundle's, or the one the inviter published.
    std::optional<vault::PublicIdentity> owner_public;
    if (link) {
        owner_public = link->bundle.owner_public;
    } else {
        auto published = fetch_member_identity(s, owner_id);
        if (!published) return std::unexpected(code(share_failure_code(published.error())));
        if (!*published) return std::unexpected(code("SHARE_FAILED"));
        owner_public = (*published)->pub;
    }
    auto listed = tables.fetch_my_streams(*s.token);
    if (!listed) return std::unexpected(code(transport_failure_code(listed.error())));

    std::vector<std::string> joined{stream_id};
    if (link)
        for (const auto& key : link->bundle.keys)
            if (key.stream_id != joined.back()) joined.push_back(key.stream_id);
    const auto encoded = vault::encode_public_identity(*owner_public);
    const auto now = share_now_text();
    // A turn that read the account's streams before the server took the join
    // would otherwise find them here and end them as no longer listed.
    auto streams_held = identity.hold_streams();
    for (const auto& id : joined) {
        auto listed_row = std::ranges::find(*listed, id, &StreamRow::stream_id);
        auto kind = listed_row != listed->end() ? db::parse_share_kind(listed_row->kind)
                                                : db::DbResult<db::ShareKind>(db::ShareKind::list);
        if (!kind) return std::unexpected(ipc::db_error_failure(kind.error()));
        db::ShareState state{.stream_id = id,
                             .kind = *kind,
                             .local_id = id,
                             .role = role,
                             .owner_id = owner_id,
                             .owner_public = {encoded.begin(), encoded.end()},
                             .roster_version = 0,
                             .status = db::ShareStatus::pending_key,
                             .epoch = 1};
        // A stream this computer already knows keeps its row.
        auto kept = s.db.share_work([&](db::ShareWork& w) { return w.insert_share_state(state, now); });
        if (!kept) return std::unexpected(ipc::db_error_failure(kept.error()));
    }
    streams_held.unlock();
    if (link) {
        std::vector<std::pair<share_store::StreamKeyId, vault::Key>> keys;
        for (auto& key : link->bundle.keys)
            // An epoch past what a key is numbered by would wrap onto another epoch's.
            if (key.epoch <= share_store::kMaxStreamEpoch)
                keys.emplace_back(share_store::StreamKeyId{key.stream_id, static_cast<std::uint32_t>(key.epoch)},
                                  key.key);
        identity.cache().cache_stream_keys(keys);
    }
    if (auto first = run_share_pass(s, identity, log); !first)
        log.warn("the first share cycle after joining failed; the loop tries again",
                  {{"error", share_failure_code(first.error())}});
    return nlohmann::json{{"stream_id", stream_id}, {"role", db::share_role_text(role)}}.dump();
}

}  // namespace orvane::sync
