// Every tool call an agent makes ends here, whatever the transport: the
// gate (connections on, database open, app lock off, a good token, the
// bad-token pause), the client's request window, the two meta tools
// `status` and `help` answered here, and every other tool handed to the
// catalogue. Blocking (it reads the database); any thread.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <mutex>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "orvane/base/log.hpp"
#include "orvane/bridge/agent_tools.hpp"
#include "orvane/bridge/bridge_guards.hpp"
#include "orvane/bridge/connection_sightings.hpp"
#include "orvane/bridge/refusal_log.hpp"

namespace orvane::bridge {

// When each client's last-used time was last written: at most once a
// minute per client. Any thread.
class LastUsedTouches {
public:
    // True when the client's time is due, which then counts as written.
    bool due(const std::string& client_id, SteadyTime now);
    // A client made anew under a revoked one's id starts afresh.
    void forget(const std::string& client_id);
    // Every client starts afresh (agent connections switched off).
    void reset();

private:
    std::mutex mutex_;
    std::unordered_map<std::string, SteadyTime> last_;
};

// The computer's zone name as `status` gives it, looked up again at most
// once a second: the look reads the file system, and with every client
// asking it would be made for each call. Any thread.
class RecentZoneName {
public:
    using Look = std::function<std::optional<std::string>()>;
    explicit RecentZoneName(Look look) : look_(std::move(look)) {}
    std::optional<std::string> at(SteadyTime now);

private:
    Look look_;
    std::mutex mutex_;
    std::optional<SteadyTime> looked_at_;
    std::optional<std::string> name_;
};

// What the bridge asks of the application at each call.
struct AgentHost {
    std::function<bool()> connections_on;
    std::function<std::optional<db::Database>()> database;  // none while locked
    std::function<bool()> app_lock_on;
    std::function<SteadyTime()> now;
    std::function<std::optional<std::string>()> time_zone;  // IANA name, none for a bare offset
    std::function<std::chrono::system_clock::time_point()> utc_now;  // the system clock when empty
    BadTokenState* bad_tokens = nullptr;
    RequestWindows* windows = nullptr;
    LastUsedTouches* touches = nullptr;  // none: last_used_at stays
    const ToolCatalogue* tools = nullptr;
    // A client's first call from a program is announced to the page; none:
    // nothing is announced.
    ConnectionSightings* sightings = nullptr;
    std::function<void(const ConnectedClient&)> connected;
    // None: every refusal is logged.
    RefusalLog* refusals = nullptr;
    // Asked to call write_ended_refusals at that time, so a flood that stops
    // still has its count written; none: it waits for the next refusal.
    std::function<void(SteadyTime at)> refusals_due;
    base::Logger log;
};

struct AgentCaller {
    std::optional<std::string> token;
    BridgeTransport transport = BridgeTransport::http;
    // Every call of an MCP connection: the pause neither refuses it nor
    // counts its token.
    bool token_proven = true;
    // The program the connection came from, when the transport can tell.
    std::optional<std::string> program;
    // Told the client's id as soon as its token is accepted, before the
    // operation runs, so a long call doesn't keep its connection counted
    // among those not yet admitted.
    std::function<void(const std::string& client_id)> admitted;
};

struct AgentCallOutcome {
    std::optional<std::string> client_id;  // once the call passed the gate
    ToolOutcome result;
};

// The gate alone, its refusal logged under `op`: the client the token
// belongs to, or the refusal. A new connection (`op` "connect") is
// admitted while the app lock is on; its calls are then refused.
std::variant<AdmittedClient, BridgeError> check_agent_access(const AgentHost& host, const AgentCaller& caller,
                                                             std::string_view op = "connect");
// The one "agent connection" line of a connection, or an MCP session,
// that is served: written once nothing more refuses it.
void log_served_connection(const AgentHost& host, const std::string& client_id);
// Without waiting, on any thread: the client a token proves from what the
// database has kept since its last commit, not suspended. It only frees a
// connection's admission place sooner; the gate still decides the call.
std::optional<std::string> kept_agent_client(const AgentHost& host, const std::optional<std::string>& token);
// Whether the client a token proves, not suspended, holds `scope` now:
// from what the database has kept, else read. Logs nothing.
bool token_grants(const AgentHost& host, const std::optional<std::string>& token, db::AgentScope scope);
// 47 bytes: "otk_" and 43 ASCII letters, digits, "-" or "_".
bool token_shape_ok(std::string_view token);

// A refusal, logged under `op` as the refusal log lets it, handed back.
BridgeError refuse_logged(const AgentHost& host, std::string_view op, const std::optional<std::string>& client,
                          BridgeError e);
// The counts of refusals held back in minutes now over.
void write_ended_refusals(const AgentHost& host);

// Counts a request that calls no tool (an MCP initialize) in the client's
// request window: none when admitted, else the refusal, logged under `op`.
std::optional<BridgeError> take_request_slot(const AgentHost& host, const std::string& client_id,
                                             std::string_view op);

AgentCallOutcome handle_agent_request(const AgentHost& host, const AgentCaller& caller, const AgentTool& tool,
                                      const nlohmann::json& arguments);

// The help tool's answer: the topic index, or one guide page.
ToolOutcome answer_help(const nlohmann::json& arguments);

}  // namespace orvane::bridge
