/*
 * Bounds what clients can hold: connections by address and network group, time by deadlines, and
 * memory by address, group and account. ConnectionCounts hands out a Slot that returns its place
 * when destroyed, and a connection marked as waiting may lose its place to a newcomer. Deadlines
 * runs one watcher thread for all armed sockets, and a Deadline keeps at most one entry there.
 * Sockets are only shut down here; closing them is left to the threads that use them. Each of the
 * three shared tables has its own mutex.
 */
#include "connection_guard.hpp"

#include <sys/socket.h>

#include <boost/asio/ip/address.hpp>

namespace orvane::server {

std::string address_group(const std::string& address) {
    boost::system::error_code ec;
    auto parsed = boost::asio::ip::make_address(address, ec);
    // Text that is no address forms a group of its own.
    if (ec) return address;
    // Must come before the IPv4 test. A mapped address begins with ten zero bytes, so otherwise
    // all IPv4 clients arriving in this form would share a single /64.
    if (parsed.is_v6() && parsed.to_v6().is_v4_mapped())
        parsed = boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, parsed.to_v6());
    if (parsed.is_v4()) {
        auto bytes = parsed.to_v4().to_bytes();
        bytes[3] = 0;
        return boost::asio::ip::address_v4(bytes).to_string() + "/24";
    }
    auto bytes = parsed.to_v6().to_bytes();
    for (std::size_t i = 8; i < bytes.size(); ++i) bytes[i] = 0;
    return boost::asio::ip::address_v6(bytes).to_string() + "/64";
}

// The caps per address and group hold even when places are free. Lookups use find, so a refused
// caller leaves no entry behind.
std::optional<ConnectionCounts::Slot> ConnectionCounts::take(const std::string& address) {
    std::string group = address_group(address);
    std::lock_guard lock(mutex_);
    auto mine_at = by_address_.find(address);
    auto ours_at = by_group_.find(group);
    int mine = mine_at == by_address_.end() ? 0 : mine_at->second;
    int ours = ours_at == by_group_.end() ? 0 : ours_at->second;
    if (mine >= caps_.per_address || ours >= caps_.per_group) return std::nullopt;
    // Places already given up for a newcomer are as good as free.
    int held = total_ - displaced_;
    // With a total of 100 and 10 reserved, anyone within the caps enters while fewer than 90 are
    // held, only small holders from 90 to 99, and from 100 on a small holder must displace
    // someone.
    bool small = mine < caps_.reserved_below && ours < caps_.reserved_group_below;
    bool fits = held < caps_.total - caps_.reserved || (small && held < caps_.total);
    // Only a small holder takes a place from a larger one, so the places even out between groups.
    if (!fits && !(small && held >= caps_.total && displace(ours))) return std::nullopt;
    ++by_address_[address];
    ++by_group_[group];
    ++total_;
    std::uint64_t id = next_++;
    entries_.emplace(id, Entry{address, std::move(group)});
    return Slot(this, id);
}

// Shuts down the longest-idle waiting connection of the group holding the most, when that
// group holds more than the newcomer's would after it came in.
bool ConnectionCounts::displace(int ours) {
    // Runs with mutex_ held by take. The bar starts at ours + 1 and must be exceeded: a newcomer
    // whose group has 2 needs a group of at least 4, which leaves 3 and 3. Merely matching the bar
    // would let equal groups trade places endlessly.
    Entry* victim = nullptr;
    int victim_holds = ours + 1;
    for (auto& [id, entry] : entries_) {
        if (entry.waiting_socket < 0 || entry.displaced) continue;
        int holds = by_group_[entry.group];
        // Equal sizes are compared by waiting time only once there is a victim, so a group that
        // just meets the starting bar is never chosen.
        if (holds > victim_holds || (victim && holds == victim_holds && entry.waiting_since < victim->waiting_since)) {
            victim = &entry;
            victim_holds = holds;
        }
    }
    if (!victim) return false;
    // Its thread's read returns at once and ends the connection; the descriptor is still its own
    // while it is marked waiting, which it stops being only under this lock.
    ::shutdown(victim->waiting_socket, SHUT_RDWR);
    // The place counts as free at once, though total_ drops only in give_back; the mark also keeps
    // it from being given up twice.
    victim->displaced = true;
    ++displaced_;
    return true;
}

void ConnectionCounts::give_back(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    auto entry = entries_.find(id);
    if (entry == entries_.end()) return;
    --total_;
    // Both counters fall together for a displaced connection, so the difference that take uses
    // stays the same.
    if (entry->second.displaced) --displaced_;
    if (auto found = by_address_.find(entry->second.address); found != by_address_.end() && --found->second <= 0)
        by_address_.erase(found);
    if (auto found = by_group_.find(entry->second.group); found != by_group_.end() && --found->second <= 0)
        by_group_.erase(found);
    // Erased last, because the lookups above read its address and group.
    entries_.erase(entry);
}

ConnectionCounts::Slot::~Slot() {
    if (counts_) counts_->give_back(id_);
}

// The mark lasts as long as the returned Waiting, so keep that object through the wait and destroy
// it before closing the socket; afterwards the descriptor number could belong to another
// connection.
ConnectionCounts::Slot::Waiting ConnectionCounts::Slot::waiting(int socket) {
    std::lock_guard lock(counts_->mutex_);
    if (auto entry = counts_->entries_.find(id_); entry != counts_->entries_.end()) {
        entry->second.waiting_socket = socket;
        entry->second.waiting_since = std::chrono::steady_clock::now();
    }
    return Waiting(counts_, id_);
}

ConnectionCounts::Slot::Waiting::~Waiting() {
    if (!counts_) return;
    std::lock_guard lock(counts_->mutex_);
    if (auto entry = counts_->entries_.find(id_); entry != counts_->entries_.end()) entry->second.waiting_socket = -1;
}

// The thread starts here, so the members that watch uses must be constructed before watcher_.
Deadlines::Deadlines() : watcher_([this](std::stop_token stop) { watch(stop); }) {}

Deadlines::~Deadlines() {
    watcher_.request_stop();
    wake_.notify_all();
}

std::uint64_t Deadlines::arm(int socket, std::chrono::steady_clock::time_point at, int how) {
    std::lock_guard lock(mutex_);
    std::uint64_t id = next_++;
    armed_.emplace(id, Entry{socket, at, how});
    // Makes the watcher work out its sleep anew, as this deadline may be earlier than the one it
    // sleeps towards.
    ++changes_;
    wake_.notify_all();
    return id;
}

// Once this returns, the watcher no longer touches the socket under this id. An id that has
// already fired is ignored.
void Deadlines::cancel(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    armed_.erase(id);
}

void Deadlines::watch(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        auto now = std::chrono::steady_clock::now();
        // The longest sleep when no deadline is nearer.
        auto next = now + std::chrono::hours(1);
        for (auto it = armed_.begin(); it != armed_.end();) {
            if (it->second.at <= now) {
                // The waiting read returns at once; its thread then closes the socket.
                ::shutdown(it->second.socket, it->second.how);
                it = armed_.erase(it);
            } else {
                next = std::min(next, it->second.at);
                ++it;
            }
        }
        // Read under the lock, which only the wait releases, so no arm can slip by unnoticed.
        std::uint64_t seen = changes_;
        wake_.wait_until(lock, stop, next, [&] { return changes_ != seen; });
    }
}

void Deadline::arm_at(std::chrono::steady_clock::time_point at, int how) {
    cancel();
    at_ = at;
    armed_ = all_.arm(socket_, at_, how);
}

void Deadline::cancel() {
    if (armed_) all_.cancel(*armed_);
    armed_.reset();
}

// Takes all the bytes or none: every cap is checked before any sum changes.
bool MemoryBudget::take(const Held& held, const std::string& account, std::size_t bytes) {
    std::lock_guard lock(mutex_);
    // Subtracting avoids the overflow of used_ + bytes, and std::min keeps the difference from
    // wrapping.
    if (bytes > caps_.total - std::min(used_, caps_.total)) return false;
    auto fits = [&](std::map<std::string, std::size_t>& shares, const std::string& key, std::size_t cap) {
        if (key.empty()) return true;
        auto found = shares.find(key);
        std::size_t used = found == shares.end() ? 0 : found->second;
        // With first_may_pass, a key holding nothing may exceed its cap: with a cap of 10, a first
        // 15 passes, then nothing more until it is given back.
        return bytes <= cap - std::min(used, cap) || (caps_.first_may_pass && used == 0);
    };
    if (!fits(by_address_, held.address_, caps_.per_address) || !fits(by_group_, held.group_, caps_.per_group) ||
        !fits(by_account_, account, caps_.per_account))
        return false;
    used_ += bytes;
    by_address_[held.address_] += bytes;
    by_group_[held.group_] += bytes;
    if (!account.empty()) by_account_[account] += bytes;
    return true;
}

void MemoryBudget::give_back(const Held& held, std::size_t bytes) {
    if (bytes == 0) return;
    std::lock_guard lock(mutex_);
    used_ -= bytes;
    auto release = [&](std::map<std::string, std::size_t>& shares, const std::string& key) {
        if (key.empty()) return;
        if (auto found = shares.find(key); found != shares.end() && (found->second -= bytes) == 0) shares.erase(found);
    };
    release(by_address_, held.address_);
    release(by_group_, held.group_);
    release(by_account_, held.account_);
}

// `bytes` is the whole size wanted, not the increase: holding 10, cover(25) takes 15 more. A
// refusal leaves the hold as it was, and a smaller size gives nothing back.
bool MemoryBudget::Held::cover(std::size_t bytes, const std::string& account) {
    if (bytes <= held_) return true;
    // Every byte of one hold is counted for the same account, so it is given back there.
    const std::string& counted = held_ == 0 ? account : account_;
    if (!budget_.take(*this, counted, bytes - held_)) return false;
    if (held_ == 0) account_ = account;
    held_ = bytes;
    return true;
}

}  // namespace orvane::server
