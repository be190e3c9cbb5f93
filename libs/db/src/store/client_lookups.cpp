#include "store/client_lookups.hpp"

#include "store/agent_clients.hpp"

namespace orvane::db {

DbResult<std::optional<ApiClient>> ClientLookups::find(const TokenHash& hash) {
    std::lock_guard lock(mutex_);
    auto found = find_locked(hash);
    if (!found) {
        kept_.clear();
        conn_.reset();
    }
    return found;
}

DbResult<std::optional<ApiClient>> ClientLookups::fresh(const TokenHash& hash,
                                                        std::map<TokenHash, Kept>::iterator kept) {
    // Read before the row: a commit between the two leaves a record newer
    // than its version, which the next call merely reads again.
    const auto version = TRY(conn_->query_int64("PRAGMA data_version"));
    if (kept != kept_.end() && kept->second.version == version) return kept->second.client;
    auto found = TRY(find_api_client_by_token_hash(*conn_, hash));
    if (!found) {
        if (kept != kept_.end()) kept_.erase(kept);
        return found;
    }
    if (kept != kept_.end()) {
        kept->second = {*found, version};
    } else {
        if (kept_.size() >= kMaxKept) kept_.clear();
        kept_.emplace(hash, Kept{*found, version});
    }
    return found;
}

DbResult<std::optional<ApiClient>> ClientLookups::find_locked(const TokenHash& hash) {
    if (!conn_) conn_.emplace(TRY(maker_()));
    return fresh(hash, kept_.find(hash));
}

std::optional<ApiClient> ClientLookups::kept_now(const TokenHash& hash) {
    // Waited for: the lock is held for a row's read at most, and a caller
    // turned away by a check running beside it would be taken for an
    // unknown client.
    std::lock_guard lock(mutex_);
    if (!conn_) return std::nullopt;
    const auto it = kept_.find(hash);
    if (it == kept_.end()) return std::nullopt;
    // An unreadable version or row is left for find() to act on.
    auto found = fresh(hash, it);
    if (!found) return std::nullopt;
    return std::move(*found);
}

}  // namespace orvane::db
