// The MCP sessions of the agents' HTTP listener, by their Mcp-Session-Id:
// whose each is and what initialize settled, never what the client
// described of itself. Past a client's share its least recently used one
// goes, past the whole the least recently used of all, and one unused for
// the idle time goes too. Any thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "orvane/bridge/bridge_guards.hpp"
#include "orvane/bridge/mcp_protocol.hpp"

namespace orvane::bridge::detail {

struct McpHttpSession {
    std::string client_id;
    McpSession mcp;
    std::mutex busy;  // one request of the session at a time
};

class McpHttpSessions {
public:
    McpHttpSessions(std::size_t per_client, std::size_t in_all, std::chrono::steady_clock::duration idle)
        : per_client_(per_client), in_all_(in_all), idle_(idle) {}

    // A new session of `client`'s, its id a fresh random one.
    std::string add(const std::string& client, SteadyTime now);
    // None for an id unknown, gone idle, or another client's.
    std::shared_ptr<McpHttpSession> find(std::string_view id, const std::string& client, SteadyTime now);
    // Drops the sessions of every client not listed.
    void keep_only(const std::set<std::string>& client_ids);

private:
    struct Kept {
        std::shared_ptr<McpHttpSession> session;
        SteadyTime last_used;
    };
    // Under `mutex_`.
    void drop_idle(SteadyTime now);
    // Under `mutex_`: the least recently used of the sessions `counts` takes.
    template <class Counts>
    void drop_least_recent(Counts&& counts);

    std::size_t per_client_;
    std::size_t in_all_;
    std::chrono::steady_clock::duration idle_;
    std::mutex mutex_;
    std::map<std::string, Kept, std::less<>> sessions_;
};

}  // namespace orvane::bridge::detail
