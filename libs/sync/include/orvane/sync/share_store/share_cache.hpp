// The opened stream keys of the share streams and this account's share
// identity, kept in memory only, behind one lock. The identity is held with
// the account it belongs to: asked for another account, the cache is empty.
// A reset moves the cache's generation on, so a copy taken before it (a
// running cycle's) can no longer be put back. Safe from any thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvane/db/share/share_records.hpp"
#include "orvane/vault/crypto.hpp"
#include "orvane/vault/identity.hpp"

namespace orvane::sync::share_store {

// Epochs above this are never held.
inline constexpr std::uint64_t kMaxStreamEpoch = 0xFFFFFFFFull;

struct StreamKeyId {
    std::string stream_id;
    std::uint32_t epoch = 0;
    friend auto operator<=>(const StreamKeyId&, const StreamKeyId&) = default;
};

// What the cache holds; copies are whole, keys wipe themselves.
struct ShareCacheContents {
    std::optional<std::string> user_id;  // the account the identity belongs to
    std::optional<vault::Identity> identity;
    std::map<StreamKeyId, vault::Key> keys;
    // The share pass's own: identities and device keys it verified.
    std::map<std::string, vault::PublicIdentity> verified_identities;
    std::map<std::pair<std::string, std::string>, vault::PublicKey32> certified_devices;
};

std::optional<std::uint32_t> newest_cached_epoch(const ShareCacheContents& c, std::string_view stream_id);

class ShareCache {
public:
    // The cache held locked for a run of several steps.
    class Locked {
    public:
        // None when no identity is loaded or it is another account's.
        const vault::Identity* identity(std::string_view user_id) const;
        void load_identity(std::string user_id, vault::Identity identity);
        std::optional<std::uint32_t> newest_epoch(std::string_view stream_id) const;
        const vault::Key* key(std::string_view stream_id, std::uint64_t epoch) const;
        // The key of the share's current epoch.
        const vault::Key* find_stream_key(const db::ShareState& state) const;
        // False (and nothing kept) for an epoch past kMaxStreamEpoch.
        bool put_key(std::string_view stream_id, std::uint64_t epoch, vault::Key key);
        ShareCacheContents& contents() { return *c_; }
        std::uint64_t generation() const { return *gen_; }

    private:
        friend class ShareCache;
        Locked(std::mutex& m, ShareCacheContents& c, std::uint64_t& gen) : lock_(m), c_(&c), gen_(&gen) {}
        std::unique_lock<std::mutex> lock_;
        ShareCacheContents* c_;
        std::uint64_t* gen_;
    };

    // A copy a long run works on, with the generation it was taken at.
    struct Copy {
        std::uint64_t generation = 0;
        ShareCacheContents contents;
    };

    Locked lock();
    // The identity's secret parts; none when none is loaded for this account.
    std::optional<vault::Identity> cached_share_identity(std::string_view user_id);
    // Copies taken under the lock: a key the cache holds may go once it is let go.
    std::optional<vault::Key> stream_key(std::string_view stream_id, std::uint64_t epoch);
    std::optional<vault::Key> current_stream_key(const db::ShareState& state);
    // Put stream keys in; epochs past kMaxStreamEpoch are dropped. The given keys are wiped.
    void cache_stream_keys(std::vector<std::pair<StreamKeyId, vault::Key>>& keys);
    // Everything goes; the generation moves on.
    void reset();
    Copy take_copy();
    std::uint64_t generation();

private:
    std::mutex mutex_;
    ShareCacheContents contents_;
    std::uint64_t generation_ = 0;
};

}  // namespace orvane::sync::share_store
