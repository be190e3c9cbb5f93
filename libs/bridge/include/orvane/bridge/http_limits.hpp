// The agents' HTTP listener's places, deadlines and session bounds, and
// why it could not bind its port.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace orvane::bridge {

// Per listener: open connections, connections not yet admitted as a
// client, and import requests whose body is read or worked on.
inline constexpr std::size_t kHttpConnectionSlots = 32;
inline constexpr std::size_t kHttpAdmissionSlots = 8;
inline constexpr std::size_t kHttpImportSlots = 2;
// Connection places one agent may hold, once its token is known from the
// head, and those the agents connected leave for one that holds none.
inline constexpr std::size_t kHttpClientShare = 16;
inline constexpr std::size_t kHttpNewcomerPlaces = 4;
// Connections past its share one agent may have waiting for its turn.
inline constexpr std::size_t kHttpShareWaiters = 8;
// Connections answered before their request was read to its end that
// stay open a while, taking and dropping what the client still sends, so
// that it meets no reset; past these one is closed at once.
inline constexpr std::size_t kHttpLingerPlaces = 8;
// Event loops serving connections, fewer on a machine with fewer cores.
inline constexpr std::size_t kHttpEventLoops = 4;

struct HttpLimits {
    std::chrono::steady_clock::duration head_time = std::chrono::seconds(10);
    std::chrono::steady_clock::duration body_time = std::chrono::seconds(10);
    std::chrono::steady_clock::duration lifetime = std::chrono::seconds(120);
    // A connection that finds every admission place taken waits this long
    // for one, holding a connection place, then is closed unanswered: an
    // admission takes milliseconds, so a burst of an agent's calls is
    // served in turn, while a party holding the places gains nothing.
    std::chrono::steady_clock::duration admission_wait = std::chrono::seconds(2);
    std::size_t event_loops = 0;  // none: kHttpEventLoops, at most one per core
    // Each agent's share of the connection places, and those left for an
    // agent that holds none.
    std::size_t client_share = kHttpClientShare;
    std::size_t newcomer_places = kHttpNewcomerPlaces;
    // MCP sessions kept: past a client's share its least recently used one
    // goes, past the whole the least recently used of all, and one unused
    // this long goes too.
    std::size_t sessions_per_client = 64;
    std::size_t sessions_in_all = 512;
    std::chrono::steady_clock::duration session_idle = std::chrono::hours(1);
};

enum class BindFailure : std::uint8_t { port_taken, failed };
struct BindError {
    BindFailure failure = BindFailure::failed;
    std::string message;
};

}  // namespace orvane::bridge
