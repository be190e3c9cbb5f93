// The loopback HTTP listener for agents: 127.0.0.1 at one port, each
// connection one request (Connection: close), the head checked before any
// body byte is read, then the token, the body under its limit and deadline,
// and POST /mcp (streamable HTTP, JSON answers, Mcp-Session-Id sessions)
// or POST /v1/<tool>. No answer carries CORS headers. Serves from event
// loops of its own, each a thread accepting on the one socket; the
// blocking work goes to the runtime's pool. start/stop from any thread but
// the listener's own.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "orvane/base/result.hpp"
#include "orvane/bridge/agent_requests.hpp"
#include "orvane/ipc/runtime.hpp"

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

class HttpListener {
public:
    struct State;
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // Binds 127.0.0.1:port (0: any free port, for tests) and starts
    // accepting. `host` must outlive the listener.
    static base::Result<std::unique_ptr<HttpListener>, BindError> start(ipc::Runtime& runtime, const AgentHost& host,
                                                                         std::uint16_t port, HttpLimits limits = {});

    std::uint16_t port() const;
    bool alive() const;
    // Why the listener stopped accepting on its own, once it has.
    std::optional<std::string> problem() const;
    // Closes the connections admitted as a client that isn't listed, and
    // drops that client's MCP sessions; the number of connections closed.
    std::size_t close_inactive(const std::set<std::string>& active_ids);
    // Stops accepting, closes every connection and ends the event loops once
    // their connections have ended; a tool call still running finishes
    // first, its answer unsent.
    void stop();

private:
    explicit HttpListener(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace orvane::bridge
