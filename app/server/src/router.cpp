// Checks the API key and the bearer token of every request, then hands it to
// the auth or REST routes. Unknown paths answer 404 before any database work.
#include <chrono>
#include <cstdio>

#include "listener/json_depth.hpp"
#include "orvane/base/secret.hpp"
#include "service.hpp"
#include "logging/server_log.hpp"

namespace orvane::server {

std::int64_t unix_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string make_anon_key(const TokenSigner& signer) { return signer.sign({{"iss", "orvane"}, {"role", "anon"}}); }

std::expected<Caller, std::string> verify_user_token(const TokenSigner& signer, std::string_view token) {
    auto claims = signer.verify(token, unix_now());
    if (!claims) return std::unexpected(claims.error());
    // A user's token always expires and names its sign-in; only the anonymous key does not.
    const auto& c = *claims;
    if (c.value("role", "") != "authenticated" || !c.contains("sub") || !c["sub"].is_string() || !c.contains("exp") ||
        !c.contains("session_id") || !c["session_id"].is_string())
        return std::unexpected("invalid");
    std::int64_t proved = 0;
    if (c.contains("auth_time") && c["auth_time"].is_number_integer()) proved = c["auth_time"].get<std::int64_t>();
    return Caller{c["sub"].get<std::string>(), c.value("email", ""), c["session_id"].get<std::string>(), proved,
                  c["exp"].get<std::int64_t>()};
}

std::string rest_rate_key(const std::optional<Caller>& caller, const Request& request) {
    return caller ? "user " + caller->user_id : "peer " + request.peer;
}

bool is_push_rpc(std::string_view name) {
    return name == "orvane_sync_push" || name == "orvane_share_push" || name == "orvane_share_push_many";
}

Response too_many(Response reply, RateLimiter& limiter, const std::string& key) {
    reply.retry_after = limiter.retry_after(key);
    return reply;
}

Response db_failure(const DbError& error) {
    const std::string& s = error.sqlstate;
    // The database's own rules refuse with a 403 and their SQL state: access, and the caps and quota.
    if (s == "42501" || s == "23514") return error_reply(403, s, error.message);
    // The request's sign-in has ended: the client signs in again.
    if (s == "28000") return error_reply(401, "PGRST301", error.message);
    if (s == "23505" || s == "23503") return error_reply(409, s, error.message);
    // A lock or serialization conflict says nothing of the request: it is sent again.
    if (s == "40001" || s == "40P01" || s == "55P03") {
        Response busy = error_reply(503, s, "the database was busy with another request; send it again");
        busy.retry_after = 1;
        return busy;
    }
    if (s.starts_with("22") || s == "23502" || s == "42804")
        return error_reply(400, s, error.message);
    // What the client is not told goes to the log, for whoever runs the server.
    log_line(LogLevel::error, "database failure " + (s.empty() ? std::string("(connection)") : s) + ": " + error.message);
    if (s.empty() || s.starts_with("08") || s.starts_with("57")) return error_reply(503, "PGRST000", "the database is unavailable");
    return error_reply(500, s, "the server could not do this");
}

Response Service::handle(const Request& request) {
    if (request.apikey.empty() || !base::constant_time_equal(request.apikey, anon_key))
        return error_reply(401, "PGRST301", "Invalid API key");
    // Every route reads its body as JSON; one check here keeps a deep one from any of them.
    if (request.depth >= 0 ? request.depth > kMaxJsonDepth : nests_deeper_than(request.body, kMaxJsonDepth))
        return error_reply(400, "PGRST102", "the body nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");

    std::optional<Caller> caller;
    std::string_view bearer = request.authorization;
    if (!bearer.empty()) {
        if (!bearer.starts_with("Bearer ")) return error_reply(401, "PGRST301", "invalid authorization header");
        bearer.remove_prefix(7);
        if (!base::constant_time_equal(bearer, anon_key)) {
            auto verified = verify_user_token(signer, bearer);
            if (!verified)
                return error_reply(401, "PGRST301", verified.error() == "expired" ? "JWT expired" : "invalid JWT");
            caller = std::move(*verified);
        }
    }

    std::string_view path = request.path;
    std::string rest_key = rest_rate_key(caller, request);
    // A push is counted by its operations once its body is read (rest_routes.cpp).
    const bool push = path.starts_with("/rest/v1/rpc/") && is_push_rpc(path.substr(13));
    if (!path.starts_with("/auth/v1/") && !push && !rest_limiter.allow(rest_key))
        return too_many(error_reply(429, "PGRST429", "too many requests; try again in a minute"), rest_limiter, rest_key);
    if (path.starts_with("/auth/v1/")) return handle_auth(*this, request, caller, path.substr(9));
    if (path.starts_with("/rest/v1/")) return handle_rest(*this, request, caller, path.substr(9));
    if (path.starts_with("/functions/v1/")) return handle_function(*this, request, caller, path.substr(14));
    return error_reply(404, "PGRST125", "no such route");
}

}  // namespace orvane::server
