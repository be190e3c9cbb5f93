// What every route shares: the pool, the signer, the anonymous key and the
// rate limiter. Routes are stateless; all account state is in the database.
#pragma once

#include <optional>
#include <string>

#include "config.hpp"
#include "listener/http.hpp"
#include "mail/mail.hpp"
#include "database/pg.hpp"
#include "budgets/rate_limiter.hpp"
#include "auth/tokens.hpp"

namespace orvane::server {

// The signed-in user a verified access token names; empty for the anonymous key.
struct Caller {
    std::string user_id;
    std::string email;
    std::string session;  // the refresh-token family the token was issued for
    std::int64_t proved_at = 0;  // when the password or a mailed code was last shown, in Unix seconds
    std::int64_t expires_at = 0;
    Scope scope() const { return {user_id, session}; }
};

// The request scope of an optional caller: the anonymous one without.
inline Scope scope_of(const std::optional<Caller>& caller) { return caller ? caller->scope() : Scope{}; }

// The caller a user's access token names, or why it names none: "expired"
// or "invalid". Every token the server issues carries its sign-in.
std::expected<Caller, std::string> verify_user_token(const TokenSigner& signer, std::string_view token);

struct Service {
    Config config;
    PgPool pool;
    TokenSigner signer;
    std::string anon_key;
    std::string dummy_hash;  // verified against for unknown e-mails, so timing tells nothing
    RateLimiter auth_limiter;
    RateLimiter rest_limiter;
    Mailer mailer;
    RateLimiter mail_limiter;  // codes mailed per address, kind and asking network
    RateLimiter invite_limiter;  // invite mails per inviting account
    RateLimiter push_limiter;    // pushed operations per account, in place of rest_limiter
    RateLimiter mail_address_limiter;  // codes mailed per address over all kinds and networks
    RateLimiter sign_up_limiter;       // sign-ups per network (IPv4 /24, IPv6 /48)
    RateLimiter mail_flood_limiter;    // codes mailed per address past mail_address_limiter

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
// What a sign-up gives its code to keep: the password hash and metadata that count once the
// code proves the address. Codes sent without a sign-up carry none.
struct SignUpGiven {
    std::string password_hash;
    std::string metadata;  // JSON text
};
// Who asks for a code: the key its answer gives it (`code_key`), which it sends with the code, and
// the network it asks from. A code proves the address only in those hands. `keyed` when the
// request sent a key of its own: such a code is checked only with it.
struct CodeAsker {
    std::string key;
    std::string peer;
    bool keyed = false;
};
// The asker of a code request: the key the body carries (asking again for the same code), else a new one.
CodeAsker code_asker(const nlohmann::json& body, const std::string& peer);
// Stores a new code of `kind` for the address and mails it, if the kind applies to an account there,
// in `language` (a tag such as "de"; English when empty or unknown). It replaces only the asker's own
// live code. Answers the refusal to send, or nothing.
std::optional<Response> mail_code(Service& service, const std::string& email, std::string_view kind,
                                  std::string_view language, const CodeAsker& asker,
                                  const SignUpGiven* given = nullptr);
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
// A new sign-in from `peer`'s network under the account's password as it is now; with `checked`, the
// password hash a password sign-in checked, refused as a wrong password when it changed since.
// Starts a sign-in of `user_id` in the request's transaction, its refresh token's secret
// `secret`: the sign-in's id, or empty when the password checked (`checked`, if any) changed.
std::expected<std::string, DbError> start_family(PgConnection& c, const Service& service, const std::string& user_id,
                                                 const std::string& secret, const std::string* checked,
                                                 const std::string& peer);
// The token answer of a sign-in just started with the refresh token's secret `secret`.
Response session_answer(Service& service, const std::string& user_id, const std::string& email,
                        const std::string& family, std::string secret);
// `held`, the refresh token a password sign-in was sent with: when it is the last token of a sign-in
// bound to computers of the account still live, the new sign-in is that computer's and bound to them.
Response start_session(Service& service, const std::string& user_id, const std::string& email, const std::string& peer,
                       const std::string* checked = nullptr, std::string_view held = {});

}  // namespace orvane::server
