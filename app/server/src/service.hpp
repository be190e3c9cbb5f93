// What every route shares: the pool, the signer, the anonymous key and the
// rate limiter. Routes are stateless; all account state is in the database.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "config.hpp"
#include "http.hpp"
#include "mail.hpp"
#include "pg.hpp"
#include "tokens.hpp"

namespace orvane::server {

// The signed-in user a verified access token names; empty for the anonymous key.
struct Caller {
    std::string user_id;
    std::string email;
    std::string session;  // the refresh-token family the token was issued for
    std::int64_t issued_at = 0;
};

class RateLimiter {
public:
    explicit RateLimiter(int per_minute) : per_minute_(per_minute) {}
    // `cost`: how much of the minute's allowance the request takes.
    bool allow(const std::string& key, int cost = 1);
    // Whole seconds until the key's window starts again, at least 1.
    int retry_after(const std::string& key);

private:
    int per_minute_;
    std::mutex mutex_;
    std::map<std::string, std::pair<std::chrono::steady_clock::time_point, int>> windows_;
};

struct Service {
    Config config;
    PgPool pool;
    TokenSigner signer;
    std::string anon_key;
    std::string dummy_hash;  // verified against for unknown e-mails, so timing tells nothing
    RateLimiter auth_limiter;
    RateLimiter rest_limiter;
    Mailer mailer;
    RateLimiter mail_limiter;  // codes mailed per address and kind
    RateLimiter invite_limiter;  // invite mails per inviting account
    RateLimiter push_limiter;    // pushed operations per account, in place of rest_limiter

    Response handle(const Request& request);
};

// The anonymous key is a token of our own signer with the role "anon".
std::string make_anon_key(const TokenSigner& signer);
std::int64_t unix_now();

Response handle_auth(Service& service, const Request& request, const std::optional<Caller>& caller,
                     std::string_view route);
Response handle_rest(Service& service, const Request& request, const std::optional<Caller>& caller,
                     std::string_view route);
Response handle_function(Service& service, const Request& request, const std::optional<Caller>& caller,
                         std::string_view name);
Response db_failure(const DbError& error);
Response invite_mail(Service& service, const Request& request, const std::optional<Caller>& caller);

// The e-mail code routes: verify, otp, recover and resend.
Response handle_email_code(Service& service, const Request& request, const nlohmann::json& body, std::string_view route);
// Stores a new code of `kind` for the address and mails it, if the kind applies to an account there.
// Answers the refusal to send, or nothing.
std::optional<Response> mail_code(Service& service, const std::string& email, std::string_view kind);
std::optional<std::string> normalised_email(const nlohmann::json& value);
Response auth_error(int status, std::string_view error_code, std::string_view message);
// The rate limits' key of a REST or RPC request.
std::string rest_rate_key(const std::optional<Caller>& caller, const Request& request);
// A push's RPC, which counts by the operations it carries rather than as one request.
bool is_push_rpc(std::string_view name);
// A push counts as at least this many operations, so that a stream of tiny ones stays bounded.
inline constexpr int kLeastPushCost = 200;
// A 429 that says when to come back.
Response too_many(Response reply, RateLimiter& limiter, const std::string& key);
Response start_session(Service& service, const std::string& user_id, const std::string& email);

}  // namespace orvane::server
