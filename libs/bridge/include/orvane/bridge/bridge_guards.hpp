// The bridge's two guards against misbehaving agents: the bad-token count
// per transport, which pauses a transport for a minute at the tenth wrong
// token in a row, and each client's request window (120 a minute). Times
// come from the caller, so a test clock drives them. Any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "orvane/base/log.hpp"

namespace orvane::bridge {

enum class BridgeTransport : std::uint8_t { pipe, http };
std::string_view transport_name(BridgeTransport t);  // "Pipe", "Http"

inline constexpr std::uint32_t kBadTokensBeforePause = 10;
inline constexpr std::chrono::seconds kBadTokenPause{60};
inline constexpr std::chrono::seconds kRequestWindow{60};
inline constexpr std::size_t kRequestsPerWindow = 120;

using SteadyTime = std::chrono::steady_clock::time_point;

class BadTokenState {
public:
    explicit BadTokenState(base::Logger log = {}) : log_(std::move(log)) {}
    void note_bad_token(BridgeTransport t, SteadyTime now);
    void note_good_token(BridgeTransport t);
    // The time left of the transport's pause; none when not paused.
    std::optional<std::chrono::nanoseconds> paused_for(BridgeTransport t, SteadyTime now) const;

private:
    struct PerTransport {
        std::optional<SteadyTime> paused_until;
        std::uint32_t bad_in_a_row = 0;
    };
    mutable std::mutex mutex_;
    PerTransport state_[2];
    base::Logger log_;
};

// Whole seconds to wait, rounded up from whole milliseconds, at least 1.
std::uint64_t retry_after_seconds(std::chrono::nanoseconds remaining);

class RequestWindows {
public:
    // None: admitted. Else how long the client must wait.
    std::optional<std::chrono::nanoseconds> take_request_slot(std::string_view client_id, SteadyTime now);
    // 120 minus the requests of the last minute, never below 0.
    std::size_t requests_left(std::string_view client_id, SteadyTime now);
    void reset();
    void forget_client(std::string_view client_id);

private:
    std::deque<SteadyTime>& prune(std::string_view client_id, SteadyTime now);
    std::mutex mutex_;
    std::unordered_map<std::string, std::deque<SteadyTime>> windows_;
};

}  // namespace orvane::bridge
