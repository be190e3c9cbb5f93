/*
 * Bounds how many places an address or group may hold, and ends socket waits that last too long.
 * Taking a place yields a slot that owns its hold; the slot's guards mark the socket as one that
 * may be ended while they live. Deadlines sit in one map under one mutex, where a single watcher
 * thread sleeps until the earliest is due.
 */
#include "listener/connection_guard.hpp"

#include <sys/socket.h>

namespace orvane::server {

ConnectionCounts::ConnectionCounts(const CountCaps& caps, Admission::Now now)
    : admission_(AdmissionRule{.total = static_cast<std::size_t>(caps.total),
                               .per_address = static_cast<std::size_t>(caps.per_address),
                               .per_group = static_cast<std::size_t>(caps.per_group),
                               .reserve = static_cast<std::size_t>(caps.reserved),
                               .small_address = static_cast<std::size_t>(caps.reserved_below),
                               .small_group = static_cast<std::size_t>(caps.reserved_group_below),
                               .group_floor = static_cast<std::size_t>(caps.group_floor),
                               .even_groups = true,
                               .floor_bytes_per_second = static_cast<std::size_t>(caps.floor_bytes_per_second),
                               .window = std::chrono::seconds(caps.floor_seconds),
                               .newcomer_idle = std::chrono::seconds(caps.taken_idle_seconds),
                               .newcomer_keep = std::chrono::seconds(caps.taken_kept_seconds)},
                 now) {}

std::optional<ConnectionCounts::Slot> ConnectionCounts::take(const std::string& address) {
    Admission::Hold hold(admission_, address);
    // A place is a hold of size one, so the rule's limits count places here, not bytes.
    if (!hold.cover(1)) return std::nullopt;
    return Slot(admission_, std::move(hold));
}

ConnectionCounts::Slot::Endable ConnectionCounts::Slot::waiting(int socket) {
    hold_.endable(socket, Admission::Hold::Idle::at_once);
    return Endable(admission_, hold_.id());
}

ConnectionCounts::Slot::Endable ConnectionCounts::Slot::moving(int socket) {
    hold_.endable(socket, Admission::Hold::Idle::below_floor);
    return Endable(admission_, hold_.id());
}

Deadlines::Deadlines() : watcher_([this](std::stop_token stop) { watch(stop); }) {}

Deadlines::~Deadlines() {
    // The watcher is joined as the members are destroyed, before the mutex and map it uses.
    watcher_.request_stop();
    wake_.notify_all();
}

std::uint64_t Deadlines::arm(int socket, std::chrono::steady_clock::time_point at, int how) {
    std::lock_guard lock(mutex_);
    std::uint64_t id = next_++;
    armed_.emplace(id, Entry{socket, at, how});
    ++changes_;
    wake_.notify_all();
    return id;
}

// The watcher shuts sockets down under this same mutex, so once this returns it no longer touches
// the entry's descriptor.
bool Deadlines::cancel(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    return armed_.erase(id) > 0;
}

void Deadlines::watch(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        auto now = std::chrono::steady_clock::now();
        // With nothing armed it still rescans hourly; with entries due in 5 and 30 seconds it
        // sleeps for 5.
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
        // Read under the lock held since the scan, so no new entry slips in unseen. Cancelling
        // does not count as a change: the watcher then wakes at the old time and finds nothing
        // due.
        std::uint64_t seen = changes_;
        wake_.wait_until(lock, stop, next, [&] { return changes_ != seen; });
    }
}

void Deadline::arm_at(std::chrono::steady_clock::time_point at, int how) {
    cancel();
    // A new wait starts afresh, unlike a move, which keeps an earlier firing.
    fired_ = false;
    at_ = at;
    armed_ = all_.arm(socket_, at_, how);
}

void Deadline::move_to(std::chrono::steady_clock::time_point at, int how) {
    // The watcher has already erased an entry that fired, so a failed cancel is the only trace of
    // it.
    if (armed_ && !all_.cancel(*armed_)) fired_ = true;
    at_ = at;
    armed_ = all_.arm(socket_, at_, how);
}

void Deadline::cancel() {
    if (armed_) all_.cancel(*armed_);
    armed_.reset();
}

}  // namespace orvane::server
