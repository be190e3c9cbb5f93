// Codes mailed to prove an address: confirming a sign-up, resetting the
// password, and one-time sign-in. The database keeps only keyed digests;
// a code is used once, expires, and a few wrong guesses use it up. The
// answers never tell a registered address from an unknown one.
#include <cstdio>

#include <openssl/rand.h>

#include "auth/code_mail_texts.hpp"
#include "budgets/admission.hpp"
#include "auth/guess_budget.hpp"
#include "service.hpp"
#include "auth/tokens.hpp"
#include "logging/server_log.hpp"

namespace orvane::server {
namespace {

using nlohmann::json;

constexpr int kCodeDigits = 6;
constexpr std::size_t kMaxCodeKey = 256;

template <class T>
using Work = std::function<std::expected<T, DbError>(PgConnection&)>;

std::string random_code() {
    std::string code;
    while (code.size() < kCodeDigits) {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1) throw std::runtime_error("no random bytes");
        if (byte < 250) code += static_cast<char>('0' + byte % 10);  // 250 keeps the digits even
    }
    return code;
}

std::string code_digest(const Service& service, std::string_view kind, const std::string& email, std::string_view code) {
    std::string text = std::string(kind) + "\n" + email + "\n" + std::string(code);
    std::string digest = service.signer.keyed_hex("email-code", text);
    base::secure_wipe(text);
    return digest;
}

MailMessage code_message(const Service& service, std::string_view kind, const std::string& email, const std::string& code,
                         std::string_view language) {
    auto minutes = (service.config.email_code_seconds + 59) / 60;
    auto t = code_mail_texts(kind, language, minutes);
    return {email, t.subject, t.intro + "\n\n    " + code + "\n\n" + t.good_for + t.ignore};
}

// The language the program asked in, "" when it named none.
std::string asked_language(const json& value) {
    if (!value.is_string() || value.get_ref<const std::string&>().size() > 35) return {};
    return value.get<std::string>();
}

// The key a caller sends with a code, "" for none.
std::string sent_key(const json& body) {
    json key = body.value("code_key", json());
    if (!key.is_string() || key.get_ref<const std::string&>().size() > kMaxCodeKey) return {};
    return key.get<std::string>();
}

std::optional<std::string> code_kind(const json& type) {
    if (!type.is_string()) return std::nullopt;
    const auto& t = type.get_ref<const std::string&>();
    if (t == "signup" || t == "recovery") return t;
    if (t == "email" || t == "magiclink") return "email";
    return std::nullopt;
}

// Whether the caller's network was sent no code for the address in the last hour.
std::expected<bool, Response> first_code_here(Service& service, const std::string& email, const std::string& peer) {
    auto sent = service.pool.in_request<bool>({}, Work<bool>([&](PgConnection& c) {
        return map_rows(c.exec("SELECT auth_code_sent_here($1, $2, $3)",
                               {email, address_group(peer), std::to_string(service.config.email_code_seconds)}),
                        [](const PgResult& r) { return r.text(0, 0) == "t"; });
    }));
    if (!sent) return std::unexpected(db_failure(sent.error()));
    return !*sent;
}

Response verify(Service& service, const Request& request, const json& body) {
    auto kind = code_kind(body.value("type", json()));
    if (!kind) return auth_error(400, "validation_failed", "type must be signup, recovery or email");
    auto email = normalised_email(body.value("email", json()));
    if (!email) return auth_error(400, "validation_failed", "missing email or the address is not valid");
    json token = body.value("token", json());
    if (!token.is_string() || token.get_ref<const std::string&>().empty())
        return auth_error(400, "validation_failed", "missing token");
    if (!service.auth_limiter.allow("verify " + request.peer))
        return too_many(auth_error(429, "over_request_rate_limit", "Request rate limit reached"), service.auth_limiter,
                        "verify " + request.peer);
    const auto& code = token.get_ref<const std::string&>();
    std::optional<std::string> user;
    if (code.size() == kCodeDigits && code.find_first_not_of("0123456789") == std::string::npos) {
        std::string digest = code_digest(service, *kind, *email, code);
        std::string key = sent_key(body);
        const bool with_key = !key.empty();
        // Only the code its asker holds, within its misses and the budget of the network that asked.
        struct Checked {
            std::optional<std::string> user;
            bool locked = false;
            std::string budget;
            std::optional<std::int64_t> wait;
            std::string family;
        };
        // The code is taken and the sign-in started in one transaction: when the sign-in cannot
        // start, the code is not spent, and the caller is told to try again, not that it was wrong.
        std::string secret = random_token();
        auto found = service.pool.in_request<Checked>({}, Work<Checked>([&](PgConnection& c) -> std::expected<Checked, DbError> {
            Param key_hash = key.empty() ? Param{} : Param{sha256_hex(key)};
            auto checked = map_rows(c.exec("SELECT user_id, locked, budget, wait FROM auth_code_check($1, $2, decode($3, 'hex'), $4, $5, "
                                   "$6, decode($7, 'hex'), $8, $9, $10)",
                                   {*email, *kind, digest, std::to_string(service.config.email_code_misses),
                                    std::to_string(guesses_per_window(service, GuessMethod::Code)),
                                    std::to_string(service.config.guess_window_seconds), key_hash,
                                    address_group(request.peer), std::to_string(service.config.code_guesses_per_account),
                                    std::to_string(service.config.code_guesses_past_account)}),
                            [](const PgResult& r) {
                                return Checked{r.is_null(0, 0) ? std::nullopt : std::optional(r.text(0, 0)),
                                               r.text(0, 1) == "t", r.text(0, 2),
                                               r.is_null(0, 3) ? std::nullopt : std::optional(std::stoll(r.text(0, 3))),
                                               {}};
                            });
            if (!checked || !checked->user) return checked;
            auto family = start_family(c, service, *checked->user, secret, nullptr, request.peer);
            if (!family) return std::unexpected(family.error());
            checked->family = *family;
            return checked;
        }));
        base::secure_wipe(key);
        if (!found) {
            base::secure_wipe(secret);
            return db_failure(found.error());
        }
        if (found->user && !found->family.empty())
            return session_answer(service, *found->user, *email, found->family, std::move(secret));
        base::secure_wipe(secret);
        if (found->locked && found->wait)
            return guesses_spent_for(service, *found->wait, GuessMethod::Code, GuessLock::Account);
        if (found->locked)
            return guesses_spent(service, found->budget, GuessMethod::Code,
                                 with_key ? GuessLock::Network : GuessLock::NetworkWithoutKey);
        user = found->user;
    }
    if (!user) return auth_error(403, "otp_expired", "Token has expired or is invalid");
    return start_session(service, *user, *email, request.peer);
}

// otp, recover and resend: each mails a code when an account fits and answers the same either way.
Response send_code(Service& service, const Request& request, const json& body, std::string_view kind) {
    auto email = normalised_email(body.value("email", json()));
    if (!email) return auth_error(400, "validation_failed", "missing email or the address is not valid");
    CodeAsker asker = code_asker(body, request.peer);
    auto refused = mail_code(service, *email, kind, asked_language(body.value("locale", json())), asker);
    Response reply = refused ? std::move(*refused) : json_reply(200, {{"code_key", asker.key}});
    base::secure_wipe(asker.key);
    return reply;
}

}  // namespace

CodeAsker code_asker(const json& body, const std::string& peer) {
    std::string key = sent_key(body);
    const bool keyed = !key.empty();
    return {keyed ? std::move(key) : random_token(), peer, keyed};
}

std::optional<Response> mail_code(Service& service, const std::string& email, std::string_view kind,
                                  std::string_view language, const CodeAsker& asker, const SignUpGiven* given) {
    // Counted for unknown addresses too, so the limit says nothing about who is registered; and by
    // the network that asks, so a stranger asking spends only his own networks' share.
    std::string key = std::string(kind) + " " + email + " " + sign_in_network(asker.peer);
    if (!service.mail_limiter.allow(key))
        return too_many(auth_error(429, "over_email_send_rate_limit", "Email rate limit exceeded"), service.mail_limiter, key);
    // Over all networks a high bound keeps the mailbox from a flood. A stranger holding many
    // networks can fill it, so a network that signed in to the account before passes it, and so
    // does the first code of a network that was sent none for the address in the last hour, under
    // a much higher ceiling: the owner's new computer on a new network gets its code.
    if (!service.mail_address_limiter.allow(email)) {
        auto known = signed_in_here_before(service, email, asker.peer, "");
        if (!known) return known.error();
        if (known->empty()) {
            auto first = first_code_here(service, email, asker.peer);
            if (!first) return first.error();
            if (!*first || !service.mail_flood_limiter.allow(email))
                return too_many(auth_error(429, "over_email_send_rate_limit", "Email rate limit exceeded"),
                                service.mail_address_limiter, email);
        }
    }
    std::string code = random_code();
    std::string digest = code_digest(service, kind, email, code);
    auto issued = service.pool.in_request<bool>({}, Work<bool>([&](PgConnection& c) {
        Param password = given ? Param{given->password_hash} : Param{};
        Param meta = given ? Param{given->metadata} : Param{};
        return map_rows(c.exec("SELECT auth_code_issue($1, $2, decode($3, 'hex'), $4, $5, $6::jsonb, decode($7, 'hex'), $8, $9)",
                               {email, std::string(kind), digest, std::to_string(service.config.email_code_seconds),
                                password, meta, sha256_hex(asker.key), address_group(asker.peer),
                                asker.keyed ? "true" : "false"}),
                        [](const PgResult& r) { return r.text(0, 0) == "t"; });
    }));
    if (!issued) {
        base::secure_wipe(code);
        return db_failure(issued.error());
    }
    if (!*issued) {
        base::secure_wipe(code);
        return std::nullopt;
    }
    MailMessage message = code_message(service, kind, email, code, language);
    base::secure_wipe(code);
    auto sent = service.mailer.send(message);
    base::secure_wipe(message.text);
    if (!sent) {
        log_line(LogLevel::error, "mail to an account not sent: " + sent.error());
        const char* what = kind == "signup" ? "confirmation" : kind == "recovery" ? "recovery" : "sign-in";
        return auth_error(500, "unexpected_failure", std::string("Error sending ") + what + " email");
    }
    return std::nullopt;
}

Response handle_email_code(Service& service, const Request& request, const json& body, std::string_view route) {
    if (request.method != "POST") return auth_error(405, "method_not_allowed", "method not allowed");
    if (route == "verify") return verify(service, request, body);
    if (!service.auth_limiter.allow("mail " + request.peer))
        return too_many(auth_error(429, "over_request_rate_limit", "Request rate limit reached"), service.auth_limiter,
                        "mail " + request.peer);
    // A code never makes an account: sign-up does, with a password.
    if (route == "otp") return send_code(service, request, body, "email");
    if (route == "recover") return send_code(service, request, body, "recovery");
    json type = body.value("type", json());
    if (!type.is_string() || type.get_ref<const std::string&>() != "signup")
        return auth_error(400, "validation_failed", "resend takes the type signup");
    return send_code(service, request, body, "signup");
}

}  // namespace orvane::server
