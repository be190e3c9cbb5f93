// The loopback HTTP listener for agents: 127.0.0.1 at one port, each
// connection one request (Connection: close), the head checked before any
// body byte is read, then the token, the body under its limit and deadline,
// and POST /mcp (streamable HTTP, JSON answers, Mcp-Session-Id sessions)
// or POST /v1/<tool>. No answer carries CORS headers. Serves from event
// loops of its own, each a thread accepting on the one socket; the
// blocking work goes to the runtime's pool. start/stop from any thread but
// the listener's own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "orvane/base/result.hpp"
#include "orvane/bridge/agent_requests.hpp"
#include "orvane/bridge/http_limits.hpp"
#include "orvane/ipc/runtime.hpp"

namespace orvane::bridge {

namespace detail {
struct HttpListenerState;
}

class HttpListener {
public:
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
    explicit HttpListener(std::shared_ptr<detail::HttpListenerState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::HttpListenerState> state_;
};

}  // namespace orvane::bridge
