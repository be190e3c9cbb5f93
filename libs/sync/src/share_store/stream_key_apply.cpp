/*
 * Opens the stream keys sealed for this user, puts them in the cache, and raises the stored epoch
 * to the highest one held. A row that can't be used is skipped, so one bad key doesn't block the
 * others. The database is written after all rows were tried, and only when the epoch rises or a
 * share waiting for its key can become active.
 */
#include "orvane/sync/share_store/stream_key_apply.hpp"

#include <algorithm>

#include "orvane/vault/share.hpp"

namespace orvane::sync::share_store {

namespace {

// The stored bytes are three parts end to end: 32 bytes, 32 bytes, then the rest. The full length
// is tested first, since the cuts need at least 64 bytes.
std::optional<vault::PublicIdentity> owner_identity(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() != vault::kPublicIdentityBytes) return std::nullopt;
    const vault::ByteView all(bytes);
    auto pub = vault::public_identity_from_parts(all.subspan(0, 32), all.subspan(32, 32), all.subspan(64));
    if (!pub) return std::nullopt;
    return *pub;
}

}  // namespace

std::expected<void, SyncError> apply_stream_keys(const ShareContext& ctx, ShareCache::Locked& cache,
                                                const db::ShareState& state, std::span<const ShareKeyRow> rows) {
    auto owner = owner_identity(state.owner_public);
    // Without a readable owner identity, or an own identity in the cache, no seal can be opened.
    // That counts as success with nothing done, so the share keeps its state.
    if (!owner) return {};
    const vault::Identity* self = cache.identity(ctx.user_id);
    if (!self) return {};
    std::optional<std::uint32_t> held;
    for (const auto& row : rows) {
        // The range test comes before the cast to 32 bits, so a negative or oversized epoch is not
        // mistaken for a small valid one.
        if (row.epoch < 0 || static_cast<std::uint64_t>(row.epoch) > kMaxStreamEpoch) continue;
        const auto epoch = static_cast<std::uint32_t>(row.epoch);
        // A key already in the cache still counts as held. If an earlier pass cached it but failed
        // at the database, this pass can raise the epoch without opening the seal again.
        if (cache.key(state.stream_id, epoch)) {
            held = std::max(held.value_or(0), epoch);
            continue;
        }
        auto sealed = vault::base64_decode(row.sealed);
        auto sig = vault::base64_decode(row.sig);
        if (!sealed || !sig || sig->size() != 64 || sealed->size() != vault::kSealedListKeyBytes) continue;
        const vault::ShareSealContext seal{state.stream_id, state.owner_id, ctx.user_id, epoch};
        auto key = vault::open_share_seal(*self, *owner, seal, *sealed, *sig);
        if (!key) {
            ctx.log.warn("a sealed stream key didn't open: skipped",
                         {{"stream", state.stream_id}, {"epoch", static_cast<std::int64_t>(epoch)}});
            continue;
        }
        cache.put_key(state.stream_id, epoch, std::move(*key));
        held = std::max(held.value_or(0), epoch);
    }
    if (!held) return {};
    // Nothing new held: no write, as a pass with nothing new otherwise makes one per stream.
    const bool activates = state.status == db::ShareStatus::pending_key && state.local_id != state.stream_id;
    // With stored epoch 3 and rows for 2 and 4 that both open, held is 4 and a write follows. If
    // held is 3, a write follows only when the share is to be activated.
    if (static_cast<std::int64_t>(*held) <= state.epoch && !activates) return {};
    auto r = ctx.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        auto raised = w.raise_share_epoch(state.stream_id, *held, ctx.now);
        if (!raised) return std::unexpected(std::move(raised).error());
        if (state.status == db::ShareStatus::pending_key && state.local_id != state.stream_id) {
            auto set = w.set_share_status(state.stream_id, db::ShareStatus::active, ctx.now);
            if (!set) return std::unexpected(std::move(set).error());
        }
        return true;
    });
    if (!r) return std::unexpected(SyncError(r.error()));
    return {};
}

}  // namespace orvane::sync::share_store
