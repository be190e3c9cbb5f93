#include "orvane/sync/share_pass/member_departure.hpp"

#include <algorithm>
#include <limits>

#include "orvane/db/db_error.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/share_pass/invite_reseal.hpp"
#include "orvane/sync/share_pass/stream_key_exchange.hpp"
#include "orvane/sync/share_store/stream_key_apply.hpp"
#include "orvane/vault/crypto.hpp"

namespace orvane::sync {
namespace {

// Whether someone of `departed` holds the stream's key of `epoch`.
std::expected<bool, SyncError> departed_hold(const ShareSession& s, std::string_view stream_id, std::int64_t epoch,
                                             std::span<const std::string> departed) {
    ShareTables tables(*s.transport);
    auto rows = tables.fetch_epoch_keys(*s.token, stream_id, epoch);
    if (!rows) return std::unexpected(SyncError::transport(std::move(rows).error()));
    return std::ranges::any_of(*rows, [&](const ShareKeyRow& row) {
        return std::ranges::find(departed, row.recipient_id) != departed.end();
    });
}

// Moves the stream to an epoch whose key none of `departed` holds. Another
// computer of the account may rotate in the same turn: the backend keeps the
// first key of an epoch, so the one that loses takes the stored key up
// rather than sealing under its own, and makes a further epoch only when
// someone who left still holds the stored one (it was made before they left).
std::expected<db::ShareState, SyncError> rotate_past(const ShareSession& s, AccountIdentityHolder& holder,
                                                     const vault::Identity& account, db::ShareState current,
                                                     std::span<const std::string> departed,
                                                     const base::Logger& log) {
    constexpr int kTries = 4;
    for (int tries = 0; tries < kTries; ++tries) {
        auto key = vault::generate_key();
        if (!key) return std::unexpected(SyncError::keys({SyncLocalError::Kind::KeyNotMade, key.error().text()}));
        const auto claim = claim_stream_epoch(s, account, current.stream_id,
                                              static_cast<std::uint32_t>(current.epoch + 1), *key);
        if (!claim) return std::unexpected(claim.error());
        const auto from = current.epoch;
        if (auto fresh = refresh_stream_keys(s, holder, current, log); !fresh) return std::unexpected(fresh.error());
        auto again = required_share_state(s, current.stream_id);
        if (!again) return std::unexpected(std::move(again).error());
        current = std::move(*again);
        if (*claim == EpochClaim::made) {
            log.info("a member left a share: its key was made anew", {{"stream", current.stream_id}});
            return current;
        }
        if (current.epoch <= from) continue;  // the stored key didn't open yet
        auto held = departed_hold(s, current.stream_id, current.epoch, departed);
        if (!held) return std::unexpected(std::move(held).error());
        if (!*held) {
            log.info("a member left a share: another computer of the account made its new key",
                     {{"stream", current.stream_id}, {"epoch", current.epoch}});
            return current;
        }
    }
    return std::unexpected(SyncError::keys(
        {SyncLocalError::Kind::EpochUnsettled, "the stream's new key couldn't be settled with the server"}));
}

}  // namespace

std::expected<db::ShareState, SyncError> make_missing_key(const ShareSession& s, AccountIdentityHolder& holder,
                                                          const vault::Identity& account, db::ShareState state,
                                                          const base::Logger& log) {
    const auto epoch = state.epoch >= 0 && state.epoch <= std::numeric_limits<std::uint32_t>::max()
                           ? static_cast<std::uint32_t>(state.epoch)
                           : 1U;
    if (holder.cache().stream_key(state.stream_id, epoch)) return state;
    auto key = vault::generate_key();
    if (!key) return std::unexpected(SyncError::keys({SyncLocalError::Kind::KeyNotMade, key.error().text()}));
    // Taken: another computer of the account stored it meanwhile; that one is taken up.
    const auto claim = claim_stream_epoch(s, account, state.stream_id, epoch, *key);
    if (!claim) return std::unexpected(claim.error());
    if (*claim == EpochClaim::made) log.info("a share stream's key was made again", {{"stream", state.stream_id}});
    if (auto fresh = refresh_stream_keys(s, holder, state, log); !fresh) return std::unexpected(fresh.error());
    return required_share_state(s, state.stream_id);
}

std::expected<db::ShareState, SyncError> leave_departed(const ShareSession& s, AccountIdentityHolder& holder,
                                                        const vault::Identity& account, db::ShareState state,
                                                        std::span<const std::string> departed,
                                                        const base::Logger& log) {
    auto rotated = rotate_past(s, holder, account, std::move(state), departed, log);
    if (!rotated) return std::unexpected(std::move(rotated).error());
    if (auto resealed = reseal_link_invites(s, holder, *rotated, log); !resealed)
        return std::unexpected(std::move(resealed).error());
    // Those who stay read everything under the new key, not only what comes after it.
    auto requeued = s.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        TRY(w.requeue_content(db::ShareStreamContent{rotated->kind, rotated->local_id, rotated->stream_id},
                              db::RequeueClock::floor));
        return true;
    });
    if (!requeued) return std::unexpected(std::move(requeued).error());
    return std::move(*rotated);
}

}  // namespace orvane::sync
