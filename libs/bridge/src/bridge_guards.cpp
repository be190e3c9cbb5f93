/*
 * Keeps two guards in memory: BadTokenState pauses a transport after too many bad tokens in a row,
 * and RequestWindows limits how many requests a client may make within a sliding window. Both get
 * the current time from the caller and lock their own mutex. The waits they report are
 * nanoseconds, which retry_after_seconds turns into whole seconds.
 */
#include "orvane/bridge/bridge_guards.hpp"

#include <limits>

namespace orvane::bridge {

std::string_view transport_name(BridgeTransport t) { return t == BridgeTransport::pipe ? "Pipe" : "Http"; }

void BadTokenState::note_bad_token(BridgeTransport t, SteadyTime now) {
    std::lock_guard lock(mutex_);
    auto& s = state_[static_cast<int>(t)];
    // The count restarts as the pause begins, so it takes another full run of bad tokens to set a
    // new pause.
    if (++s.bad_in_a_row >= kBadTokensBeforePause) {
        s.bad_in_a_row = 0;
        s.paused_until = now + kBadTokenPause;
        log_.warn("agent bridge: too many bad tokens in a row; this transport pauses for a minute",
                  {{"transport", transport_name(t)}});
    }
}

void BadTokenState::note_good_token(BridgeTransport t) {
    std::lock_guard lock(mutex_);
    // This ends the run of bad tokens but leaves paused_until alone, so a pause that has begun
    // still runs its course.
    state_[static_cast<int>(t)].bad_in_a_row = 0;
}

std::optional<std::chrono::nanoseconds> BadTokenState::paused_for(BridgeTransport t, SteadyTime now) const {
    std::lock_guard lock(mutex_);
    const auto& s = state_[static_cast<int>(t)];
    if (!s.paused_until || now >= *s.paused_until) return std::nullopt;
    return *s.paused_until - now;
}

// Rounds whole milliseconds up to seconds, so that the wait isn't told too short: 1500 ms gives 2
// and 2000 ms gives 2. Zero, negative and sub-millisecond waits give 1.
std::uint64_t retry_after_seconds(std::chrono::nanoseconds remaining) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(remaining).count();
    if (ms <= 0) return 1;
    const auto secs = static_cast<std::uint64_t>(ms) / 1000 + (ms % 1000 != 0 ? 1 : 0);
    return secs < 1 ? 1 : secs;
}

// Call with mutex_ held, and use the returned reference only while it is. An unknown client gets
// an empty queue, even when requests_left merely asks.
std::deque<SteadyTime>& RequestWindows::prune(std::string_view client_id, SteadyTime now) {
    auto& q = windows_[std::string(client_id)];
    // Times are appended as requests come, so the oldest stand in front and the loop stops at the
    // first one still inside the window.
    while (!q.empty() && std::chrono::duration_cast<std::chrono::seconds>(now - q.front()) >= kRequestWindow)
        q.pop_front();
    return q;
}

std::optional<std::chrono::nanoseconds> RequestWindows::take_request_slot(std::string_view client_id,
                                                                          SteadyTime now) {
    std::lock_guard lock(mutex_);
    auto& q = prune(client_id, now);
    if (q.size() < kRequestsPerWindow) {
        q.push_back(now);
        return std::nullopt;
    }
    // The wait lasts until the oldest request leaves the window. The refused request isn't
    // recorded, so asking again doesn't lengthen the wait.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(kRequestWindow - (now - q.front()));
}

std::size_t RequestWindows::requests_left(std::string_view client_id, SteadyTime now) {
    std::lock_guard lock(mutex_);
    const auto used = prune(client_id, now).size();
    return used >= kRequestsPerWindow ? 0 : kRequestsPerWindow - used;
}

void RequestWindows::reset() {
    std::lock_guard lock(mutex_);
    windows_ = {};
}

void RequestWindows::forget_client(std::string_view client_id) {
    std::lock_guard lock(mutex_);
    windows_.erase(std::string(client_id));
}

}  // namespace orvane::bridge
