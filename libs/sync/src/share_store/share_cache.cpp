/*
 * Keeps the account's share identity and stream keys in memory behind one mutex. Locked gives
 * access to the contents while it is held, and the ShareCache methods return copies that outlive
 * the lock. A generation number, raised by reset, lets the holder of an earlier Copy notice that
 * the cache was emptied since.
 */
#include "orvane/sync/share_store/share_cache.hpp"

namespace orvane::sync::share_store {

// Scans the whole key map: cached epochs 2, 5 and 3 give 5, and a stream without keys gives
// nullopt.
std::optional<std::uint32_t> newest_cached_epoch(const ShareCacheContents& c, std::string_view stream_id) {
    std::optional<std::uint32_t> best;
    for (const auto& [id, key] : c.keys)
        if (id.stream_id == stream_id && (!best || id.epoch > *best)) best = id.epoch;
    return best;
}

// The pointer leads into the cache, so it must not be used after the lock is released or the
// contents are replaced.
const vault::Identity* ShareCache::Locked::identity(std::string_view user_id) const {
    if (!c_->identity || !c_->user_id || *c_->user_id != user_id) return nullptr;
    return &*c_->identity;
}

void ShareCache::Locked::load_identity(std::string user_id, vault::Identity identity) {
    // Another account's keys and verified peers are no use to this one.
    if (c_->user_id && *c_->user_id != user_id) *c_ = ShareCacheContents{};
    c_->user_id = std::move(user_id);
    c_->identity = std::move(identity);
}

std::optional<std::uint32_t> ShareCache::Locked::newest_epoch(std::string_view stream_id) const {
    return newest_cached_epoch(*c_, stream_id);
}

const vault::Key* ShareCache::Locked::key(std::string_view stream_id, std::uint64_t epoch) const {
    // Checked before the cast, since 4294967297 narrowed to 32 bits would be 1 and find another
    // epoch's key.
    if (epoch > kMaxStreamEpoch) return nullptr;
    auto it = c_->keys.find(StreamKeyId{std::string(stream_id), static_cast<std::uint32_t>(epoch)});
    return it == c_->keys.end() ? nullptr : &it->second;
}

const vault::Key* ShareCache::Locked::find_stream_key(const db::ShareState& state) const {
    // A negative epoch would turn into a huge unsigned number, so it is answered as no key.
    if (state.epoch < 0) return nullptr;
    return key(state.stream_id, static_cast<std::uint64_t>(state.epoch));
}

bool ShareCache::Locked::put_key(std::string_view stream_id, std::uint64_t epoch, vault::Key key) {
    if (epoch > kMaxStreamEpoch) return false;
    c_->keys.insert_or_assign(StreamKeyId{std::string(stream_id), static_cast<std::uint32_t>(epoch)}, std::move(key));
    return true;
}

ShareCache::Locked ShareCache::lock() { return Locked(mutex_, contents_, generation_); }

std::optional<vault::Identity> ShareCache::cached_share_identity(std::string_view user_id) {
    auto held = lock();
    const auto* id = held.identity(user_id);
    if (!id) return std::nullopt;
    return *id;
}

std::optional<vault::Key> ShareCache::stream_key(std::string_view stream_id, std::uint64_t epoch) {
    auto held = lock();
    const auto* key = held.key(stream_id, epoch);
    if (!key) return std::nullopt;
    return *key;
}

std::optional<vault::Key> ShareCache::current_stream_key(const db::ShareState& state) {
    auto held = lock();
    const auto* key = held.find_stream_key(state);
    if (!key) return std::nullopt;
    return *key;
}

void ShareCache::cache_stream_keys(std::vector<std::pair<StreamKeyId, vault::Key>>& keys) {
    auto held = lock();
    for (auto& [id, key] : keys) held.put_key(id.stream_id, id.epoch, key);
    // The cache holds its own copies by now, so the caller's keys are cleared and can't be used
    // after this call.
    for (auto& entry : keys) entry.second.clear();
}

void ShareCache::reset() {
    // Takes the mutex directly, so a thread must let go of its Locked before calling this.
    std::lock_guard guard(mutex_);
    contents_ = ShareCacheContents{};
    ++generation_;
}

ShareCache::Copy ShareCache::take_copy() {
    std::lock_guard guard(mutex_);
    // Generation and contents are read under one lock, so the number belongs to exactly these
    // contents.
    return Copy{generation_, contents_};
}

std::uint64_t ShareCache::generation() {
    std::lock_guard guard(mutex_);
    return generation_;
}

}  // namespace orvane::sync::share_store
