#include "store/client_lookups.hpp"

#include "store/agent_clients.hpp"

namespace orvane::db {

DbResult<std::optional<ApiClient>> ClientLookups::find(const TokenHash& hash) {
    std::lock_guard lock(mutex_);
    auto found = find_locked(hash);
    if (!found) {
        kept_.clear();
        conn_.reset();
        version_ = -1;
    }
    return found;
}

DbResult<std::optional<ApiClient>> ClientLookups::find_locked(const TokenHash& hash) {
    if (!conn_) conn_.emplace(TRY(maker_()));
    // Read before the row: a commit between the two leaves a record newer
    // than its version, which the next call merely reads again.
    const auto version = TRY(conn_->query_int64("PRAGMA data_version"));
    if (version != version_) {
        kept_.clear();
        version_ = version;
    }
    if (const auto it = kept_.find(hash); it != kept_.end()) return it->second;
    auto found = TRY(find_api_client_by_token_hash(*conn_, hash));
    if (found) {
        if (kept_.size() >= kMaxKept) kept_.clear();
        kept_.emplace(hash, *found);
    }
    return found;
}

std::optional<ApiClient> ClientLookups::kept_now(const TokenHash& hash) {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock || !conn_) return std::nullopt;
    const auto it = kept_.find(hash);
    if (it == kept_.end()) return std::nullopt;
    // A changed or unreadable version is left for find() to act on.
    const auto version = conn_->query_int64("PRAGMA data_version");
    if (!version || *version != version_) return std::nullopt;
    return it->second;
}

}  // namespace orvane::db
