/*
 * Decides whether an agent's call may run, runs it, and logs what was refused. A call goes through
 * handle_agent_request: check_agent_access settles the switch, the locks and the token, then the
 * rate window, the client's permission and its list limits follow, and only then does the tool
 * run; status and help are answered here. The order of the checks decides which refusal an agent
 * sees and what counts against its transport. kept_agent_client and token_grants answer narrower
 * questions about a token without logging or counting. The small caches, LastUsedTouches and
 * RecentZoneName, each guard their state with their own mutex.
 */
#include "orvane/bridge/agent_requests.hpp"

#include <algorithm>
#include <array>

#include "orvane/bridge/agent_token.hpp"
#include "orvane/bridge/guide_pages.hpp"
#include "orvane/bridge/request_targets.hpp"
#include "orvane/bridge/tools/agent_catalogue.hpp"
#include "orvane/bridge/tools/other_args.hpp"

namespace orvane::bridge {

namespace {

BridgeError refusal(BridgeErrorCode code, std::string_view message, std::optional<std::uint64_t> retry = {}) {
    return {code, std::string(message), retry, std::nullopt, {}};
}

BridgeError logged(const AgentHost& host, std::string_view op, const std::optional<std::string>& client,
                   BridgeError e) {
    return refuse_logged(host, op, client, std::move(e));
}

nlohmann::json status_reply(const AgentHost& host, const db::ApiClient& client, std::size_t left) {
    nlohmann::json permissions = nlohmann::json::array();
    // Tools carry their scope as a plain number, so the granted scopes are copied into the same
    // form for the lookup below.
    std::set<std::uint8_t> scopes;
    for (auto s : client.permissions) {
        permissions.push_back(db::scope_name(s));
        scopes.insert(static_cast<std::uint8_t>(s));
    }
    nlohmann::json operations = nlohmann::json::array({"status"});
    const auto tools = host.tools->tools();
    // Starts at 1 because "status" is already in the array; this relies on the status tool being
    // first in the catalogue. Tools the client has no permission for are left out.
    for (std::size_t i = 1; i < tools.size(); ++i)
        if (tools[i].scope == kMetaScope || scopes.contains(tools[i].scope)) operations.push_back(tools[i].name);
    nlohmann::json lists = nlohmann::json::array();
    // The array is empty both for a client without a limit and for one limited to no list at all;
    // all_lists tells the two apart.
    if (client.list_allow_list)
        for (const auto& id : *client.list_allow_list) lists.push_back(id.to_string());
    auto zone = host.time_zone ? host.time_zone() : std::nullopt;
    return {{"client_id", client.id},
            {"client_name", client.name},
            {"permissions", permissions},
            {"operations", operations},
            {"all_lists", !client.list_allow_list.has_value()},
            {"lists", lists},
            {"requests_left_this_minute", left},
            {"time_zone", zone ? nlohmann::json(*zone) : nlohmann::json(nullptr)}};
}

// Outside every lock; a failed write only costs the page the time.
void touch_last_used(const AgentHost& host, const db::Database& database, const std::string& id, SteadyTime now) {
    // due() records the time before the write happens, so a write that fails isn't tried again for
    // this client until 60 seconds have passed.
    if (!host.touches || !host.touches->due(id, now)) return;
    const auto utc = host.utc_now ? host.utc_now() : std::chrono::system_clock::now();
    if (auto w = database.touch_api_client(id, domain::Timestamp::from_time_point(utc)); !w)
        host.log.warn("agent bridge: last-used time not saved",
                      {{"error", std::string(db::db_error_kind(w.error()))}});
}

void write_held_back(const AgentHost& host, const std::vector<RefusalLog::HeldBack>& ended) {
    for (const auto& held : ended)
        host.log.info("agent bridge: more requests refused", {{"result", held.kind}, {"count", held.count}});
}

}  // namespace

// Hands the error back unchanged, so callers can log and return in one expression. Without a
// RefusalLog every refusal is written; with one, note() decides whether this line is written or
// held back.
BridgeError refuse_logged(const AgentHost& host, std::string_view op, const std::optional<std::string>& client,
                          BridgeError e) {
    const auto result = error_code_text(e.code);
    RefusalLog::Decision d{true, {}, std::nullopt};
    if (host.refusals) d = host.refusals->note(result, host.now());
    // Counts from finished periods go out first, so they stand in the log ahead of the refusal
    // that brought them up.
    write_held_back(host, d.ended);
    if (d.count_due && host.refusals_due) host.refusals_due(*d.count_due);
    if (d.write)
        host.log.info("agent request refused",
                      {{"client", client ? *client : std::string("-")}, {"op", op}, {"result", result}});
    return e;
}

// note() runs only when something is refused, so held-back counts would stay unwritten once
// refusals stop; calling this writes the ones whose period has ended.
void write_ended_refusals(const AgentHost& host) {
    if (host.refusals) write_held_back(host, host.refusals->ended(host.now()));
}

// Answers true at most once in 60 seconds per client and records the time when it does. Calls at
// 0, 59 and 60 seconds give true, false, true: the refused one doesn't move the time, so a busy
// client is still written once a minute.
bool LastUsedTouches::due(const std::string& client_id, SteadyTime now) {
    std::lock_guard lock(mutex_);
    auto [it, fresh] = last_.try_emplace(client_id, now);
    if (!fresh && now - it->second < std::chrono::seconds(60)) return false;
    it->second = now;
    return true;
}

// Looks the zone up at most once a second and returns the kept name in between. An empty result is
// kept as well, so a failing lookup isn't repeated on each call. The lookup runs under the lock,
// and other callers wait for it.
std::optional<std::string> RecentZoneName::at(SteadyTime now) {
    std::lock_guard lock(mutex_);
    if (!looked_at_ || now - *looked_at_ >= std::chrono::seconds(1)) {
        name_ = look_ ? look_() : std::nullopt;
        looked_at_ = now;
    }
    return name_;
}

// The client's next due() is true again, however recent the last one was.
void LastUsedTouches::forget(const std::string& client_id) {
    std::lock_guard lock(mutex_);
    last_.erase(client_id);
}

void LastUsedTouches::reset() {
    std::lock_guard lock(mutex_);
    last_.clear();
}

// Empty means the slot was taken and the call may go on; a value is the refusal, already logged.
// handle_agent_request asks the window itself instead, because it holds the refusal back until its
// other checks are done.
std::optional<BridgeError> take_request_slot(const AgentHost& host, const std::string& client_id,
                                             std::string_view op) {
    const auto wait = host.windows->take_request_slot(client_id, host.now());
    if (!wait) return std::nullopt;
    return logged(host, op, client_id,
                  refusal(BridgeErrorCode::rate_limited, kTooManyRequests, retry_after_seconds(*wait)));
}

// A cheap filter ahead of the digest and the database lookup; passing it doesn't mean that the
// token exists. The prefix test must come before substr, which throws when the start lies past the
// end.
bool token_shape_ok(std::string_view token) {
    if (token.size() != kTokenLength || !token.starts_with(kTokenPrefix)) return false;
    return std::ranges::all_of(token.substr(kTokenPrefix.size()), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// Asks only for the record the database object keeps, with no fallback to a lookup as in
// token_grants. An empty answer can therefore also mean that a good token's record isn't kept.
std::optional<std::string> kept_agent_client(const AgentHost& host, const std::optional<std::string>& token) {
    if (!token || !token_shape_ok(*token) || !host.connections_on()) return std::nullopt;
    auto database = host.database();
    if (!database) return std::nullopt;
    const auto digest = token_digest(*token);
    auto kept = database->kept_api_client(digest);
    if (!kept || !digests_equal(kept->token_hash, digest) || kept->suspended_reason) return std::nullopt;
    return std::move(kept->id);
}

// A yes or no only: a failed lookup, an unknown token and a suspended client all give false. The
// app lock and the pause on bad tokens play no part here.
bool token_grants(const AgentHost& host, const std::optional<std::string>& token, db::AgentScope scope) {
    if (!token || !token_shape_ok(*token) || !host.connections_on()) return false;
    auto database = host.database();
    if (!database) return false;
    const auto digest = token_digest(*token);
    auto client = database->kept_api_client(digest);
    if (!client) {
        auto found = database->find_api_client_by_token_hash(digest);
        // Two levels: the outer result is a failed lookup, the inner one a token that no client
        // has.
        if (!found || !*found) return false;
        client = std::move(**found);
    }
    return digests_equal(client->token_hash, digest) && !client->suspended_reason &&
           client->permissions.contains(scope);
}

// The checks run from the general to the particular, so while the bridge is off or locked the
// answer is the same for any token. The op "connect" gets past the app lock; every other op is
// refused while it is on.
std::variant<AdmittedClient, BridgeError> check_agent_access(const AgentHost& host, const AgentCaller& caller,
                                                             std::string_view op) {
    const bool connection = op == "connect";
    if (!host.connections_on()) return logged(host, op, std::nullopt, refusal(BridgeErrorCode::bridge_off, kBridgeOff));
    auto database = host.database();
    if (!database) return logged(host, op, std::nullopt, refusal(BridgeErrorCode::orvane_locked, kOrvaneLocked));
    if (!connection && host.app_lock_on())
        return logged(host, op, std::nullopt, refusal(BridgeErrorCode::orvane_ui_locked, kUiLocked));
    const auto now = host.now();
    // An admitted connection's calls neither meet the pause nor count.
    const auto paused = caller.token_proven ? std::nullopt : host.bad_tokens->paused_for(caller.transport, now);
    auto paused_refusal = [&] {
        host.log.debug("agent request refused: transport paused", {{"op", op}});
        return logged(host, op, std::nullopt,
                      refusal(BridgeErrorCode::rate_limited, kTooManyRequests, retry_after_seconds(*paused)));
    };
    // The lookup runs even while the transport is paused, so a valid client still gets in; only an
    // unknown, malformed or suspended token meets the paused refusal. A malformed one skips the
    // lookup and ends up as no client.
    std::optional<db::ApiClient> client;
    if (caller.token && token_shape_ok(*caller.token)) {
        const auto digest = token_digest(*caller.token);
        auto found = database->find_api_client_by_token_hash(digest);
        if (!found) {
            host.log.warn("agent bridge: client lookup failed",
                          {{"error", std::string(db::db_error_kind(found.error()))}});
            // A failed lookup says nothing about the token, so it isn't noted as a bad one.
            return logged(host, op, std::nullopt, internal_error());
        }
        if (*found && digests_equal((*found)->token_hash, digest)) client = std::move(**found);
    }
    if (client && client->suspended_reason) {
        // A suspended client's own token isn't a guess: it isn't counted.
        if (paused) return paused_refusal();
        // The agent reads the same refusal as for an unknown token; only the log line names the
        // client.
        return logged(host, op, client->id, refusal(BridgeErrorCode::unauthorized, kTokenRefused));
    }
    if (!client) {
        // Returning here first keeps calls made during a pause from being counted as further bad
        // tokens.
        if (paused) return paused_refusal();
        if (!caller.token_proven) host.bad_tokens->note_bad_token(caller.transport, now);
        return logged(host, op, std::nullopt, refusal(BridgeErrorCode::unauthorized, kTokenRefused));
    }
    // During a pause a good token is admitted but not reported, so one valid client doesn't change
    // the count for others on its transport.
    if (!caller.token_proven && !paused) host.bad_tokens->note_good_token(caller.transport);
    return AdmittedClient{std::move(*client)};
}

void log_served_connection(const AgentHost& host, const std::string& client_id) {
    host.log.info("agent connection", {{"client", client_id}, {"op", "connect"}, {"result", "OK"}});
}

namespace {

// Once per client and program in a run: the log line and the page's event.
void announce_connection(const AgentHost& host, const db::ApiClient& client, const std::optional<std::string>& program) {
    // Without a sightings record there is no log line, no activity row and no event.
    if (!host.sightings) return;
    auto seen = host.sightings->note(client.id, client.name, program,
                                     host.utc_now ? host.utc_now() : std::chrono::system_clock::now());
    if (!seen) return;
    // The activity row is best effort: with no database it is skipped, and a failed write only
    // leaves a warning. The log line and the callback below follow in either case.
    if (auto database = host.database()) {
        db::NewApiActivity entry;
        entry.client_id = client.id;
        entry.action = "connect";
        entry.entity = "connection";
        entry.result_code = "OK";
        entry.undo_json = nlohmann::json{{"op", "connect"},
                                         {"program", program ? nlohmann::json(*program) : nlohmann::json(nullptr)},
                                         {"v", 1}}
                              .dump();
        entry.at = host.utc_now ? domain::Timestamp::from_time_point(host.utc_now())
                                : domain::Timestamp::from_time_point(std::chrono::system_clock::now());
        auto saved = database->agent_work(std::nullopt, [&](db::AgentWork& w) -> db::DbResult<bool> {
            TRY(w.record_activity(entry));
            return true;
        });
        if (!saved)
            host.log.warn("agent bridge: a connection wasn't recorded",
                          {{"error", std::string(db::db_error_kind(saved.error()))}});
    }
    host.log.info("agent connected", {{"client", client.id}, {"program", program.value_or("-")}});
    if (host.connected) host.connected(*seen);
}

constexpr std::string_view kNotThere = "That isn't there, or this client can't see it.";
// Taken as the list of a task that has no list_id, so a limited client reaches such tasks only if
// this id is among its lists.
constexpr std::string_view kInboxList = "00000000-0000-4000-8000-000000000001";

// A client kept to chosen lists reaches nothing outside them; a missing
// item and a hidden one get the same answer. Tasks are read only for a
// call the rate window let through.
std::optional<BridgeError> outside_lists(const AgentHost& host, const db::ApiClient& client, const AgentTool& tool,
                                         const nlohmann::json& arguments, bool read_tasks) {
    // No allow list means no limit, while an empty one makes every list unreachable. A call
    // without targets passes, and the first target out of reach refuses the whole call.
    if (!client.list_allow_list) return std::nullopt;
    const auto& allowed = *client.list_allow_list;
    auto reachable = [&](const base::Uuid& list) { return std::ranges::find(allowed, list) != allowed.end(); };
    for (const auto& target : agent_request_targets(tool.name, arguments)) {
        if (target.kind == AgentTarget::Kind::list) {
            if (!reachable(target.id)) return refusal(BridgeErrorCode::not_found, kNotThere);
            continue;
        }
        if (!read_tasks) continue;
        auto database = host.database();
        if (!database) continue;  // answered as locked further on
        auto task = database->load_task(target.id);
        if (!task) {
            host.log.warn("agent bridge: task lookup failed",
                          {{"error", std::string(db::db_error_kind(task.error()))}});
            return internal_error();
        }
        // Missing, deleted and hidden tasks share one answer, so a client can't learn from it that
        // a task exists outside its lists.
        if (!*task || (*task)->is_deleted ||
            !reachable((*task)->list_id.value_or(*base::Uuid::parse(kInboxList))))
            return refusal(BridgeErrorCode::not_found, kNotThere);
    }
    return std::nullopt;
}

}  // namespace

// The outcome carries the client id once a call has passed its checks, even if the tool then fails
// or the database is gone. A refusal before that leaves the id empty.
AgentCallOutcome handle_agent_request(const AgentHost& host, const AgentCaller& caller, const AgentTool& tool,
                                      const nlohmann::json& arguments) {
    auto gate = check_agent_access(host, caller, tool.name);
    if (auto* e = std::get_if<BridgeError>(&gate)) return {std::nullopt, *e};
    auto& admitted = std::get<AdmittedClient>(gate);
    const auto& client = admitted.record;
    // Told as soon as the token is accepted, so the caller hears of the client even when this call
    // is refused below.
    if (caller.admitted) caller.admitted(client.id);
    const auto now = host.now();
    // Every admitted call uses a slot, including one refused later for its permission or lists.
    // The wait is only remembered here: for ordinary tools those two refusals come before the rate
    // limit.
    auto wait = host.windows->take_request_slot(client.id, now);
    // These two need no permission and name no tasks or lists, so they skip the checks below and
    // never reach host.tools->run.
    const bool meta = tool.id == kStatusToolId || tool.id == kHelpToolId;
    if (meta) {
        if (wait)
            return {std::nullopt, logged(host, tool.name, client.id,
                                         refusal(BridgeErrorCode::rate_limited, kTooManyRequests,
                                                 retry_after_seconds(*wait)))};
        if (auto database = host.database()) touch_last_used(host, *database, client.id, now);
        if (tool.id == kHelpToolId) {
            announce_connection(host, client, caller.program);
            return {client.id, answer_help(arguments)};
        }
        host.log.debug("agent status", {{"client", client.id}, {"op", "status"}, {"result", "OK"}});
        // Asked after this call has taken its own slot.
        auto reply = status_reply(host, client, host.windows->requests_left(client.id, now));
        announce_connection(host, client, caller.program);
        return {client.id, std::move(reply)};
    }
    if (tool.scope != kMetaScope && !client.permissions.contains(static_cast<db::AgentScope>(tool.scope)))
        return {std::nullopt, logged(host, tool.name, client.id,
                                     refusal(BridgeErrorCode::forbidden_scope, kNoPermission))};
    // A call over the rate limit still has its list targets checked, but causes no task reads.
    if (auto hidden = outside_lists(host, client, tool, arguments, !wait))
        return {std::nullopt, logged(host, tool.name, client.id, *hidden)};
    if (wait)
        return {std::nullopt, logged(host, tool.name, client.id,
                                     refusal(BridgeErrorCode::rate_limited, kTooManyRequests,
                                             retry_after_seconds(*wait)))};
    // Asked for again because the database may have closed since check_agent_access looked;
    // outside_lists leaves that case to be answered here.
    auto database = host.database();
    if (database) touch_last_used(host, *database, client.id, now);
    host.log.debug("agent request admitted", {{"client", client.id}, {"op", tool.name}, {"result", "OK"}});
    if (!database) return {client.id, refusal(BridgeErrorCode::orvane_locked, kOrvaneLocked)};
    // Only a call that passed every check counts as the agent connecting.
    announce_connection(host, client, caller.program);
    // A tool's own error is logged on the same line as a success, with its code as the result. It
    // doesn't go through refuse_logged, so it is never held back.
    auto result = host.tools->run(tool, admitted, arguments, *database);
    const auto* e = std::get_if<BridgeError>(&result);
    host.log.info("agent request",
                  {{"client", client.id}, {"op", tool.name}, {"result", e ? error_code_text(e->code) : "OK"}});
    return {client.id, std::move(result)};
}

// Without a topic the answer is the list of topics. A given one is trimmed before the lookup, and
// topic and uri are built from the trimmed form. The names in the error text are written out by
// hand, so they must be kept in step with the pages guide_page_text knows.
ToolOutcome answer_help(const nlohmann::json& arguments) {
    auto args = tools::read_help_args(arguments);
    if (!args) return tools::validation_error(args.error());
    if (!args->topic) return help_topics();
    auto trimmed = trim_topic(*args->topic);
    auto page = guide_page_text(trimmed);
    if (!page)
        return tools::validation_error(
            {{"topic", "Must be one of: start, planning, errors, limits, confirmations, skill.", {}}});
    return nlohmann::json{{"topic", trimmed}, {"uri", "orvane://guide/" + trimmed}, {"text", *page}};
}

}  // namespace orvane::bridge
