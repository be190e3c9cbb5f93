/*
 * Seals stream keys for a recipient and sends them to the server, and fetches the keys sealed for
 * this account. Going out, a body is sealed and built, posted, and the answer turned into success
 * or an error; claiming an epoch takes that same path with the account itself as recipient. Coming
 * in, rows are either opened here into a map by epoch or handed to the share store, which applies
 * them under the identity cache's lock.
 */
#include "orvane/sync/share_pass/stream_key_exchange.hpp"

#include <limits>

#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/share_store/stream_key_apply.hpp"
#include "orvane/vault/share.hpp"

namespace orvane::sync {

std::expected<nlohmann::json, SyncError> sealed_key_put(const ShareSession& s, const vault::Identity& account,
                                                       std::string_view stream_id, std::uint32_t epoch,
                                                       const vault::Key& key, std::string_view recipient_id,
                                                       const vault::PublicIdentity& recipient) {
    // The seal is bound to the stream, the sender, the recipient and the epoch. open_stream_keys
    // builds the same four values in the same order, with the owner as sender, so a change here
    // has to be made there too or the keys no longer open.
    const vault::ShareSealContext context{std::string(stream_id), s.user_id, std::string(recipient_id), epoch};
    auto sealed = vault::seal_share_for_member(key, context, recipient, account);
    if (!sealed)
        return std::unexpected(SyncError::keys({SyncLocalError::Kind::Unreadable, sealed.error().text()}));
    return nlohmann::json{{"p_stream", stream_id},
                          {"p_epoch", epoch},
                          {"p_recipient", recipient_id},
                          {"p_sealed", vault::base64_encode(sealed->sealed)},
                          {"p_sig", vault::base64_encode(sealed->signature)}};
}

// Failures come in two layers. A transport error is passed on as it is; an answer that arrived but
// isn't ok becomes Rejected, with the server's reason kept as its detail, which claim_stream_epoch
// compares.
std::expected<void, SyncError> key_put_answered(TableAnswer<nlohmann::json> answer) {
    if (!answer) return std::unexpected(SyncError::transport(std::move(answer).error()));
    if (auto ok = check_ok_answer(*answer); !ok)
        return std::unexpected(SyncError::transport({TransportKind::Rejected, std::nullopt, std::move(ok).error()}));
    return {};
}

std::expected<void, SyncError> deliver_stream_key(const ShareSession& s, const vault::Identity& account,
                                                  std::string_view stream_id, std::uint32_t epoch,
                                                  const vault::Key& key, std::string_view recipient_id,
                                                  const vault::PublicIdentity& recipient) {
    auto body = sealed_key_put(s, account, stream_id, epoch, key, recipient_id, recipient);
    if (!body) return std::unexpected(std::move(body).error());
    BackendRequest request{.method = "POST", .path = "/rest/v1/rpc/orvane_share_key_put", .bearer = s.token,
                           .body = std::move(*body)};
    return key_put_answered(s.transport->send_backend_request(request));
}

std::expected<EpochClaim, SyncError> claim_stream_epoch(const ShareSession& s, const vault::Identity& account,
                                                        std::string_view stream_id, std::uint32_t epoch,
                                                        const vault::Key& key) {
    // The account seals the key to its own public identity, so the claim also stores a copy this
    // account can fetch and open later.
    auto put = deliver_stream_key(s, account, stream_id, epoch, key, s.user_id, vault::public_identity_of(account));
    if (put) return EpochClaim::made;
    const auto* t = put.error().transport_error();
    // Losing the epoch is a normal result, not an error, so the caller can tell it from a failed
    // request. Any other rejection stays an error.
    if (t && t->kind == TransportKind::Rejected && t->detail == "epoch_taken") return EpochClaim::taken;
    return std::unexpected(std::move(put).error());
}

// Only a failed fetch is an error. Rows that can't be used are skipped one by one, so the map may
// have gaps or be empty, and callers must look up the epoch they need. The session must hold a
// token.
std::expected<StreamKeys, SyncError> open_stream_keys(const ShareSession& s, const vault::Identity& account,
                                                      std::string_view stream_id, std::string_view owner_id,
                                                      const vault::PublicIdentity& owner, const base::Logger& log) {
    ShareTables tables(*s.transport);
    auto rows = tables.fetch_share_keys(*s.token, stream_id, s.user_id);
    if (!rows) return std::unexpected(SyncError::transport(std::move(rows).error()));
    StreamKeys keys;
    for (const auto& row : *rows) {
        // The range is checked before the epoch is narrowed to 32 bits: 4294967297 would otherwise
        // turn into 1 and replace the key of epoch 1.
        if (row.recipient_id != s.user_id || row.epoch < 1 || row.epoch > std::numeric_limits<std::uint32_t>::max())
            continue;
        auto sealed = vault::base64_decode(row.sealed);
        auto sig = vault::base64_decode(row.sig);
        if (!sealed || !sig) continue;
        const vault::ShareSealContext context{std::string(stream_id), std::string(owner_id), s.user_id,
                                              static_cast<std::uint64_t>(row.epoch)};
        auto key = vault::open_share_seal(account, owner, context, *sealed, *sig);
        if (!key) {
            log.warn("a sealed stream key didn't open: skipped", {{"stream", std::string(stream_id)}});
            continue;
        }
        // If two rows for one epoch both open, the later one wins.
        keys.insert_or_assign(static_cast<std::uint32_t>(row.epoch), std::move(*key));
    }
    return keys;
}

std::expected<void, SyncError> refresh_stream_keys(const ShareSession& s, AccountIdentityHolder& holder,
                                                   const db::ShareState& state, const base::Logger& log) {
    ShareTables tables(*s.transport);
    auto rows = tables.fetch_share_keys(*s.token, state.stream_id, s.user_id);
    if (!rows) return std::unexpected(SyncError::transport(std::move(rows).error()));
    const share_store::ShareContext ctx{s.db, s.user_id, log, share_now_text()};
    // Locked only after the fetch, so the cache isn't held during the network call, and kept until
    // the keys have been applied.
    auto locked = holder.cache().lock();
    return share_store::apply_stream_keys(ctx, locked, state, *rows);
}

}  // namespace orvane::sync
