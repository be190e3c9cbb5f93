/*
 * Seals a stream's newest cached key into its open link invites again, so that their links open
 * the current key. The key and account identity are copied out first, then the invites are
 * fetched, and each is sealed under its own locally kept secret and sent back. With no identity or
 * no key the report comes back empty, which is not an error.
 */
#include "orvane/sync/share_pass/invite_reseal.hpp"

#include <algorithm>
#include <optional>

#include "orvane/db/db_error.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/vault/invite.hpp"

namespace orvane::sync {

std::expected<ResealReport, SyncError> reseal_link_invites(const ShareSession& s, AccountIdentityHolder& holder,
                                                           const db::ShareState& state, const base::Logger& log) {
    ResealReport report;
    auto account = holder.copy_identity(s.user_id);
    if (!account) return report;
    std::optional<std::uint32_t> epoch;
    // Epoch and key are read under one lock, so they belong together. The key is copied because
    // the pointer comes from the locked view, which ends with this block, before the network
    // calls.
    std::optional<vault::Key> key;
    {
        auto locked = holder.cache().lock();
        epoch = locked.newest_epoch(state.stream_id);
        if (epoch)
            if (const auto* k = locked.key(state.stream_id, *epoch)) key = *k;
    }
    // A key is set only when the epoch is, so the epoch can be dereferenced below.
    if (!key) return report;
    ShareTables tables(*s.transport);
    auto invites = tables.fetch_invites(*s.token, state.stream_id);
    if (!invites) return std::unexpected(SyncError::transport(std::move(invites).error()));
    for (const auto& invite : *invites) {
        if (invite.kind != "link" || invite.status != "open") continue;
        auto kept = s.db.get_secret("share-invite:" + invite.invite_id);
        // A failed read ends the run, while a secret that isn't stored here only counts as
        // skipped.
        if (!kept) return std::unexpected(std::move(kept).error());
        if (!*kept) {
            ++report.skipped;
            continue;
        }
        auto secret = vault::parse_invite_secret(
            std::string_view(reinterpret_cast<const char*>((*kept)->data()), (*kept)->size()));
        if (!secret) {
            ++report.skipped;
            continue;
        }
        // A negative roster version is raised to 0 before the cast; -1 would otherwise turn into
        // 18446744073709551615.
        vault::InviteBundle bundle{.owner_user_id = s.user_id,
                                   .owner_public = vault::public_identity_of(*account),
                                   .roster_version = static_cast<std::uint64_t>(std::max<std::int64_t>(
                                       state.roster_version, 0))};
        bundle.keys.push_back(vault::InviteKey{state.stream_id, *epoch, *key});
        auto sealed = vault::seal_invite_bundle(*secret, invite.invite_id, bundle);
        if (!sealed) return std::unexpected(SyncError::keys({SyncLocalError::Kind::Unreadable, sealed.error().text()}));
        auto sent = tables.update_invite(*s.token, invite.invite_id, false, vault::base64_encode(*sealed));
        // Invites updated before a failure stay updated on the server, and their count is lost
        // with the report.
        if (!sent) return std::unexpected(SyncError::transport(std::move(sent).error()));
        ++report.resealed;
    }
    if (report.resealed || report.skipped)
        log.info("open link invites sealed under the new key",
                 {{"stream", state.stream_id}, {"resealed", report.resealed},
                  {"skipped", report.skipped}});
    return report;
}

}  // namespace orvane::sync
