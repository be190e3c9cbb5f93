// The account's identity for sharing: its secret half kept on the backend
// wrapped under the ARK, its public half published for the people it shares
// with, and this computer's device certificate signed with it. Calls block
// for their backend exchanges; any thread.
#pragma once

#include <chrono>
#include <expected>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <string>

#include "orvane/base/log.hpp"
#include "orvane/sync/cycle/push_size.hpp"
#include "orvane/sync/share_store/share_cache.hpp"
#include "orvane/sync/share_pass/share_session.hpp"
#include "orvane/sync/sync_error.hpp"
#include "orvane/vault/identity.hpp"

namespace orvane::sync {

// The identity as loaded for one account, and whether this computer's
// certificate went out in this run of the program.
struct AccountIdentitySlot {
    std::string user_id;  // whose identity it is; another account's reads as empty
    std::optional<vault::Identity> identity;
    bool certificate_published = false;
    std::string certified_device;  // the device the published certificate is for
};

// The identity in the process-wide share cache, with the mark of the
// certificate sent. Runs take a copy out and put it back; a lock is held
// only for the copy, never across a request. Safe from any thread.
class AccountIdentityHolder {
public:
    explicit AccountIdentityHolder(share_store::ShareCache& cache) : cache_(cache) {}

    AccountIdentitySlot take();
    // Dropped when the cache was reset since `generation`.
    void put_back(AccountIdentitySlot slot, std::uint64_t generation);
    std::uint64_t generation() { return cache_.generation(); }
    // The public half when the cache holds this account's identity.
    std::optional<vault::PublicIdentity> cached_public(std::string_view user_id);
    // A copy of the secret half, for a step that signs or opens with it.
    std::optional<vault::Identity> copy_identity(std::string_view user_id);
    share_store::ShareCache& cache() { return cache_; }
    // The stream keys this run of the program sealed to a member already.
    bool delivered(std::string_view stream_id, std::uint32_t epoch, std::string_view user_id);
    void mark_delivered(std::string stream_id, std::uint32_t epoch, std::string user_id);
    // True the first time this run of the program is told `what` of a stream, for a log line said once.
    bool first_told(std::string stream_id, std::string what);
    // Without a share here the server is asked at most every 900 s whether
    // one began on another computer, and at once after `look_again`. A
    // look records the asks it answers (`looks_asked` taken before it), so
    // one made while it ran still counts.
    bool time_to_look(std::chrono::steady_clock::time_point now);
    std::uint64_t looks_asked();
    void looked(std::chrono::steady_clock::time_point now, std::uint64_t asked);
    // The server said the account is in a new stream: the next pass asks.
    void look_again();
    // Held while the server's list of this account's streams is matched to
    // the ones here, and while a new stream is made and recorded: a stream
    // listed in between would be taken up as another computer's.
    [[nodiscard]] std::unique_lock<std::mutex> hold_streams() { return std::unique_lock(streams_); }
    // Held across requests while a pass reads what the live shares need and
    // sends it (rosters, key copies, queued changes): a pass beside it (an
    // invite's or a join's and the turn's) would send the same again. The
    // lock owns the hold only when it came within `wait`.
    [[nodiscard]] std::unique_lock<std::timed_mutex> hold_share_writes(std::chrono::milliseconds wait) {
        return std::unique_lock(share_writes_, wait);
    }
    // The size of a share push, as the server's refusals for size left it.
    PushSize share_push_size();
    void keep_share_push_size(const PushSize& size);
    // When each stream had last moved as this run of the program last read
    // all of it, by a pass that went through. None once `kQuietFor` passed
    // since the last pass that read every stream, so that what comes with
    // time alone (access that runs out) is not passed over for long.
    static constexpr std::chrono::seconds kQuietFor{600};
    std::map<std::string, std::int64_t, std::less<>> quiet_streams(std::chrono::steady_clock::time_point now);
    // `read`: each stream this pass read and when it had moved; `whole`: it read every stream.
    void keep_quiet_streams(const std::map<std::string, std::int64_t, std::less<>>& read, bool whole,
                            std::chrono::steady_clock::time_point now);

private:
    std::set<std::tuple<std::string, std::uint32_t, std::string>, std::less<>> delivered_;
    std::set<std::pair<std::string, std::string>, std::less<>> told_;
    std::optional<std::chrono::steady_clock::time_point> last_look_;
    std::uint64_t looks_asked_ = 0;
    std::uint64_t looks_answered_ = 0;
    share_store::ShareCache& cache_;
    std::mutex mutex_;
    std::mutex streams_;
    std::timed_mutex share_writes_;
    struct Certified {
        std::string user_id;
        std::string device_id;
        std::uint64_t generation = 0;  // of the cache
    };
    std::optional<Certified> certified_;
    PushSize share_push_size_;
    std::map<std::string, std::int64_t, std::less<>> quiet_;
    std::optional<std::chrono::steady_clock::time_point> read_whole_at_;
    std::uint64_t quiet_generation_ = 0;  // of the cache
};

// Loads the account's identity into the slot: true when it is there, false
// when the account has none, neither on the backend nor held here. One held
// here that the backend lacks goes back to it as it was, its public half
// owed.
std::expected<bool, SyncError> fetch_account_identity(const ShareSession& session, AccountIdentitySlot& slot);

// The loaded identity, secret and public half, given back to a backend that
// lacks them (one restored from an older copy), as they were.
std::expected<void, SyncError> give_back_account_identity(const ShareSession& session, AccountIdentitySlot& slot,
                                                          const base::Logger& log);

// Loads or creates the account's identity, checks that the published public
// half is the stored secret's, and publishes this computer's certificate.
std::expected<vault::PublicIdentity, SyncError> ensure_account_identity(
    const ShareSession& session, AccountIdentityHolder& holder, const std::optional<std::string>& display_name,
    const base::Logger& log);

// While owed (after a restore, or once the load gave the secret back): the
// loaded identity given back whole (`give_back_account_identity`).
std::expected<void, SyncError> settle_account_identity(const ShareSession& session, AccountIdentitySlot& slot,
                                                       const base::Logger& log);

// This computer's device certificate, once per run of the program.
std::expected<void, SyncError> publish_device_certificate(const ShareSession& session, AccountIdentitySlot& slot);

}  // namespace orvane::sync
