// Sign-up, the password and refresh-token grants, the user record and sign-out.
// Refusals carry the members the client reads: `msg`, `error_code` and
// `weak_password.reasons`.
#include <algorithm>

#include "auth/guess_budget.hpp"
#include "orvane/base/secret.hpp"
#include "auth/passwords.hpp"
#include "service.hpp"

namespace orvane::server {
namespace {

using nlohmann::json;

constexpr std::size_t kMinPassword = 8;
constexpr std::size_t kMaxPassword = 1024;

}  // namespace

Response auth_error(int status, std::string_view error_code, std::string_view message) {
    return json_reply(status, {{"code", status}, {"error_code", error_code}, {"msg", message}});
}

std::optional<std::string> normalised_email(const json& value) {
    if (!value.is_string()) return std::nullopt;
    std::string email = value.get<std::string>();
    if (email.empty() || email.size() > 254) return std::nullopt;
    auto at = email.find('@');
    if (at == 0 || at == std::string::npos || at + 1 == email.size() || email.find('@', at + 1) != std::string::npos)
        return std::nullopt;
    for (char& c : email) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return std::nullopt;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return email;
}

namespace {

std::optional<Response> weak_password(const json& value) {
    if (!value.is_string()) return auth_error(400, "validation_failed", "missing password");
    const auto& password = value.get_ref<const std::string&>();
    if (password.size() > kMaxPassword) return auth_error(422, "validation_failed", "Password is too long.");
    if (password.size() < kMinPassword)
        return json_reply(422, {{"code", 422},
                                {"error_code", "weak_password"},
                                {"msg", "Password should be at least 8 characters."},
                                {"weak_password", {{"reasons", {"length"}}}}});
    return std::nullopt;
}

json user_record(const std::string& id, const std::string& email) {
    return {{"id", id}, {"email", email}, {"aud", "authenticated"}, {"role", "authenticated"},
            {"identities", json::array({{{"provider", "email"}}})}};
}

// Issues an access token for the family and answers the token answer.
// `proved_at` is when the sign-in's password or code was shown: a renewal
// keeps the family's, so only a new proof makes a token fresh enough to
// change the password or delete the account.
Response token_answer(Service& service, const std::string& user_id, const std::string& email,
                      const std::string& family, std::string refresh, std::int64_t proved_at) {
    auto now = unix_now();
    auto lifetime = service.config.access_token_seconds;
    std::string access = service.signer.sign({{"sub", user_id}, {"email", email}, {"role", "authenticated"},
                                              {"aud", "authenticated"}, {"session_id", family},
                                              {"iat", now}, {"auth_time", proved_at}, {"exp", now + lifetime}});
    Response reply = json_reply(200, {{"access_token", access}, {"token_type", "bearer"}, {"expires_in", lifetime},
                                      {"expires_at", now + lifetime}, {"refresh_token", refresh},
                                      {"user", user_record(user_id, email)}});
    base::secure_wipe(access);
    base::secure_wipe(refresh);
    return reply;
}

template <class T>
using Work = std::function<std::expected<T, DbError>(PgConnection&)>;

}  // namespace

std::expected<std::string, DbError> start_family(PgConnection& c, const Service& service, const std::string& user_id,
                                                 const std::string& secret, const std::string* checked,
                                                 const std::string& peer) {
    Param hash = checked ? Param{*checked} : Param{};
    return map_rows(c.exec("SELECT auth_start_family($1, decode($2, 'hex'), $3, $4, $5, $6)",
                           {user_id, sha256_hex(secret), hash, sign_in_network(peer),
                            std::to_string(service.config.session_idle_seconds),
                            std::to_string(service.config.sign_ins_per_account)}),
                    [](const PgResult& r) { return r.is_null(0, 0) ? std::string() : r.text(0, 0); });
}

Response session_answer(Service& service, const std::string& user_id, const std::string& email,
                        const std::string& family, std::string secret) {
    std::string refresh = refresh_token_text(service.signer, family, secret);
    base::secure_wipe(secret);
    return token_answer(service, user_id, email, family, std::move(refresh), unix_now());
}

Response start_session(Service& service, const std::string& user_id, const std::string& email, const std::string& peer,
                       const std::string* checked, std::string_view held) {
    std::string secret = random_token();
    auto family = service.pool.in_request<std::string>({}, Work<std::string>([&](PgConnection& c) -> std::expected<std::string, DbError> {
        std::string devices;
        const RefreshToken shown = held.empty() ? RefreshToken{} : read_refresh_token(service.signer, held);
        const Param held_family = shown.sign_in.empty() ? Param{} : Param{shown.sign_in};
        if (!held.empty()) {
            auto found = map_rows(c.exec("SELECT auth_held_devices($1, $2::uuid, decode($3, 'hex'))::text",
                                         {user_id, held_family, shown.digest_hex}),
                                  [](const PgResult& r) { return r.rows() == 0 || r.is_null(0, 0) ? std::string() : r.text(0, 0); });
            if (!found) return std::unexpected(found.error());
            devices = std::move(*found);
        }
        auto started = start_family(c, service, user_id, secret, checked, peer);
        if (started && !started->empty() && !devices.empty() && devices != "{}") {
            // Bound as the earlier sign-in was, its proof of each computer included.
            auto bound = c.exec("SELECT auth_bind_held($1, $2::uuid, $3::text[], $4::uuid, decode($5, 'hex'))",
                                {user_id, *started, devices, held_family, shown.digest_hex});
            if (!bound) return std::unexpected(bound.error());
        }
        return started;
    }));
    if (!family || family->empty()) {
        base::secure_wipe(secret);
        if (!family) return db_failure(family.error());
        // The password checked was changed meanwhile: it is a wrong one now.
        return auth_error(400, "invalid_credentials", "Invalid login credentials");
    }
    return session_answer(service, user_id, email, *family, std::move(secret));
}

namespace {

bool proved_recently(const Service& service, const Caller& caller) {
    return caller.proved_at > 0 && unix_now() - caller.proved_at <= service.config.proof_seconds;
}

Response signup(Service& service, const Request& request, const json& body) {
    auto email = normalised_email(body.value("email", json()));
    if (!email) return auth_error(400, "validation_failed", "missing email or the address is not valid");
    if (auto weak = weak_password(body.value("password", json()))) return *weak;
    json meta = body.value("data", json::object());
    if (!meta.is_object() || meta.dump().size() > 8192) return auth_error(400, "validation_failed", "data must be a small object");
    // Each sign-up mails a code and keeps an account until its code's life is over: a network
    // gets only so many a minute, however many addresses it holds.
    const std::string network = "sign-up " + sign_in_network(request.peer);
    if (!service.sign_up_limiter.allow(network))
        return too_many(auth_error(429, "over_request_rate_limit",
                                   "Too many sign-ups from your network. Wait a minute, then try again."),
                        service.sign_up_limiter, network);
    auto hash = hash_password(body["password"].get_ref<const std::string&>());
    if (!hash) return auth_error(500, "unexpected_failure", hash.error());
    using Pending = std::pair<std::string, std::string>;
    auto row = service.pool.in_request<Pending>({}, Work<Pending>([&](PgConnection& c) {
        return map_rows(c.exec("SELECT user_id, state FROM auth_signup_pending($1, $2, $3::jsonb)", {*email, *hash, meta.dump()}),
                        [](const PgResult& r) {
                            if (r.rows() == 0 || r.is_null(0, 1)) return Pending{};
                            return Pending{r.text(0, 0), r.text(0, 1)};
                        });
    }));
    if (!row) return db_failure(row.error());
    // A registered address is answered with a user that has no identities.
    if (row->second.empty()) return json_reply(200, {{"user", {{"email", *email}, {"identities", json::array()}}}});
    // The session starts once the address is proven by the code mailed to it.
    // The program names the language of its page in the sign-up's metadata.
    const json locale = meta.value("locale", json());
    const std::string language = locale.is_string() && locale.get_ref<const std::string&>().size() <= 35 ? locale.get<std::string>() : "";
    // The password that counts is the one given with the sign-up whose code proves the address.
    // It proves the address only for this sign-up, in the hands of this caller: the key answered here.
    const SignUpGiven given{*hash, meta.dump()};
    CodeAsker asker = code_asker(body, request.peer);
    auto refused = mail_code(service, *email, "signup", language, asker, &given);
    json user = row->second == "new" ? user_record(row->first, *email)
                                     : json{{"email", *email}, {"identities", json::array({{{"provider", "email"}}})}};
    Response reply = refused ? std::move(*refused) : json_reply(200, {{"user", user}, {"code_key", asker.key}});
    base::secure_wipe(asker.key);
    return reply;
}

Response password_grant(Service& service, const Request& request, const json& body) {
    auto email = normalised_email(body.value("email", json()));
    json password = body.value("password", json());
    if (!email || !password.is_string()) return auth_error(400, "validation_failed", "missing email or password");
    using Login = std::tuple<std::string, std::string, bool>;
    auto row = service.pool.in_request<Login>({}, Work<Login>([&](PgConnection& c) {
        return map_rows(c.exec("SELECT user_id, password_hash, confirmed FROM auth_login_of($1)", {*email}),
                        [](const PgResult& r) {
                            if (r.rows() == 0 || r.is_null(0, 0)) return Login{};
                            return Login{r.text(0, 0), r.text(0, 1), r.text(0, 2) == "t"};
                        });
    }));
    if (!row) return db_failure(row.error());
    // Counted for unknown addresses too, so a spent budget tells nothing of who is registered;
    // and by the caller's network with the address, so no stranger closes the owner's way in.
    auto guess = take_guess(service, password_guess_key(*email, request.peer), GuessMethod::Password);
    if (!guess) return guess.error();
    // And within the address's bound over all networks: past it the password is checked only for
    // a caller that signed in to the account before, from its network or as the computer holding
    // a refresh token of it, so a stranger filling the bound keeps no owner out; others sign in
    // with a mailed code.
    auto everywhere = take_account_guess(service, *email);
    if (!everywhere) {
        guess_was_right(service, *guess);
        return everywhere.error();
    }
    std::optional<std::int64_t> proof_guess, ended_guess;
    // The last refresh token a sign-in of the account gave the caller, if it sent one.
    const json sent = body.value("refresh_token", json());
    const base::SecretString held =
        base::SecretString::copy_of(sent.is_string() ? sent.get_ref<const std::string&>() : std::string());
    if (!*everywhere) {
        auto known = signed_in_here_before(service, *email, request.peer, held.view());
        if (!known || known->empty()) {
            guess_was_right(service, *guess);
            return known ? mailed_code_needed() : known.error();
        }
        // The guesses a sign-in's token opens are that sign-in's, one network's worth in all,
        // from whatever networks its holder sends them; those of ended sign-ins are besides one
        // network's worth for all of them together, however many a thief made before a new
        // password ended them.
        if (*known != "network") {
            constexpr std::string_view kEnded = "ended ";
            const bool ended = known->starts_with(kEnded);
            auto proof = take_guess(service, *email + " " + known->substr(ended ? kEnded.size() : 0),
                                    GuessMethod::Password);
            if (!proof) {
                guess_was_right(service, *guess);
                return proof.error();
            }
            proof_guess = *proof;
            if (ended) {
                auto shared = take_guess(service, *email + " ended sign-ins", GuessMethod::Password);
                if (!shared) {
                    guess_was_right(service, *guess);
                    guess_was_right(service, *proof_guess);
                    return shared.error();
                }
                ended_guess = *shared;
            }
        }
    }
    const auto& [user_id, hash, confirmed] = *row;
    // An address proven by a code alone has no password until its owner sets one.
    const bool has_password = !user_id.empty() && !hash.empty();
    bool ok = password_matches(password.get_ref<const std::string&>(), has_password ? hash : service.dummy_hash);
    if (!ok || !has_password) return auth_error(400, "invalid_credentials", "Invalid login credentials");
    guess_was_right(service, *guess);
    if (*everywhere) guess_was_right(service, **everywhere);
    if (proof_guess) guess_was_right(service, *proof_guess);
    if (ended_guess) guess_was_right(service, *ended_guess);
    // Told only to whoever knows the password.
    if (!confirmed) return auth_error(400, "email_not_confirmed", "Email not confirmed");
    return start_session(service, user_id, *email, request.peer, &hash, held.view());
}

Response refresh_grant(Service& service, const json& body) {
    json old = body.value("refresh_token", json());
    if (!old.is_string() || old.get_ref<const std::string&>().empty())
        return auth_error(400, "validation_failed", "missing refresh_token");
    // The key a computer sends lets it ask again for a renewal whose answer it lost.
    json key = body.value("retry_key", json());
    const std::string retry =
        key.is_string() && !key.get_ref<const std::string&>().empty() ? sha256_hex(key.get_ref<const std::string&>())
                                                                        : std::string();
    const RefreshToken shown = read_refresh_token(service.signer, old.get_ref<const std::string&>());
    std::string fresh = random_token();
    struct Renewal {
        std::string user_id, family;
        std::int64_t proved_at = 0;
        bool removed = false;
    };
    auto row = service.pool.in_request<Renewal>({}, Work<Renewal>([&](PgConnection& c) {
        Param family = shown.sign_in.empty() ? Param{} : Param{shown.sign_in};
        return map_rows(c.exec("SELECT user_id, family, proved_at, removed FROM auth_rotate($1::uuid, decode($2, 'hex'), "
                               "decode($3, 'hex'), decode(NULLIF($4, ''), 'hex'), $5, $6)",
                               {family, shown.digest_hex, sha256_hex(fresh), retry,
                                std::to_string(service.config.session_idle_seconds), shown.given ? "true" : "false"}),
                        [](const PgResult& r) {
                            if (r.rows() == 0 || r.is_null(0, 0)) return Renewal{.removed = r.rows() > 0 && r.text(0, 3) == "t"};
                            return Renewal{r.text(0, 0), r.text(0, 1), std::stoll(r.text(0, 2))};
                        });
    }));
    if (!row || row->user_id.empty()) {
        base::secure_wipe(fresh);
        if (!row) return db_failure(row.error());
        if (row->removed) return auth_error(403, "device_removed", "this computer was removed from the account");
        return auth_error(400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
    }
    auto email = service.pool.in_request<std::string>({}, Work<std::string>([&](PgConnection& c) {
        return map_rows(c.exec("SELECT auth_user_email($1)", {row->user_id}), [](const PgResult& r) {
            return r.text(0, 0);
        });
    }));
    if (!email) {
        base::secure_wipe(fresh);
        return db_failure(email.error());
    }
    std::string refresh = refresh_token_text(service.signer, row->family, fresh);
    base::secure_wipe(fresh);
    return token_answer(service, row->user_id, *email, row->family, std::move(refresh), row->proved_at);
}

Response get_user(Service& service, const Caller& caller) {
    auto user = service.pool.in_request<std::string>(caller.scope(), Work<std::string>([&](PgConnection& c) {
        return map_rows(c.exec("SELECT json_build_object('id', id, 'email', email, 'aud', 'authenticated', 'role', 'authenticated',"
                  " 'user_metadata', user_metadata, 'created_at', created_at, 'updated_at', updated_at)::text"
                  " FROM auth_users"), [](const PgResult& r) { return r.rows() ? r.text(0, 0) : std::string(); });
    }));
    if (!user) return db_failure(user.error());
    if (user->empty()) return auth_error(401, "user_not_found", "the signed-in user no longer exists");
    return {200, *user};
}

Response put_user(Service& service, const Caller& caller, const json& body) {
    if (!body.contains("password")) return auth_error(400, "validation_failed", "nothing to change");
    if (auto weak = weak_password(body["password"])) return *weak;
    // A token alone is not enough: a lost computer holds one and renews it.
    if (!proved_recently(service, caller))
        return auth_error(401, "reauthentication_needed",
                          "Sign in again with your password or a mailed code to choose a new password.");
    auto hash = hash_password(body["password"].get_ref<const std::string&>());
    if (!hash) return auth_error(500, "unexpected_failure", hash.error());
    auto changed = service.pool.in_request<bool>(caller.scope(), Work<bool>([&](PgConnection& c) {
        return map_rows(c.exec("SELECT auth_set_password($1)", {*hash}), [](const PgResult& r) {
            return r.text(0, 0) == "t";
        });
    }));
    if (!changed) return db_failure(changed.error());
    if (!*changed) return auth_error(401, "user_not_found", "the signed-in user no longer exists");
    return get_user(service, caller);
}

Response logout(Service& service, const Caller& caller, const Request& request) {
    const std::string* scope = query_value(request.query, "scope");
    bool everywhere = scope && *scope == "global";
    auto done = service.pool.in_request<bool>(caller.scope(), Work<bool>([&](PgConnection& c) {
        Param family = caller.session.empty() ? Param{} : Param{caller.session};
        return map_rows(c.exec("SELECT auth_logout($1::uuid, $2::boolean)", {family, everywhere ? "true" : "false"}), [](const PgResult&) { return true; });
    }));
    if (!done) return db_failure(done.error());
    return {204, ""};
}

}  // namespace

Response handle_auth(Service& service, const Request& request, const std::optional<Caller>& caller,
                     std::string_view route) {
    json body = json::object();
    if (!request.body.empty()) {
        body = json::parse(request.body, nullptr, false);
        if (!body.is_object()) return auth_error(400, "bad_json", "the body must be a JSON object");
    }
    if (route == "signup" && request.method == "POST") {
        if (!service.auth_limiter.allow("signup " + request.peer))
            return too_many(auth_error(429, "over_request_rate_limit", "Request rate limit reached"),
                            service.auth_limiter, "signup " + request.peer);
        return signup(service, request, body);
    }
    if (route == "token" && request.method == "POST") {
        if (!service.auth_limiter.allow("token " + request.peer))
            return too_many(auth_error(429, "over_request_rate_limit", "Request rate limit reached"),
                            service.auth_limiter, "token " + request.peer);
        const std::string* grant = query_value(request.query, "grant_type");
        if (grant && *grant == "password") return password_grant(service, request, body);
        if (grant && *grant == "refresh_token") return refresh_grant(service, body);
        return auth_error(400, "unsupported_grant_type", "grant_type must be password or refresh_token");
    }
    if (route == "user" || route == "logout") {
        if (!caller) return auth_error(401, "no_authorization", "sign in first");
        if (route == "user" && request.method == "GET") return get_user(service, *caller);
        if (route == "user" && request.method == "PUT") return put_user(service, *caller, body);
        if (route == "logout" && request.method == "POST") return logout(service, *caller, request);
        return auth_error(405, "method_not_allowed", "method not allowed");
    }
    if (route == "verify" || route == "otp" || route == "recover" || route == "resend")
        return handle_email_code(service, request, body, route);
    return auth_error(404, "not_found", "no such auth route on this server");
}

}  // namespace orvane::server
