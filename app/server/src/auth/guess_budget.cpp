/*
 * Takes sign-in guesses from budgets held in the database and words the refusals once those are
 * spent. A guess is taken through take_guess for one key, or take_account_guess for an address
 * over all networks, and the id that comes back is what guess_was_right later gives back. When a
 * key has nothing left, guesses_spent reads the wait and hands it to guesses_spent_for, which
 * builds the 429. No count is kept here between calls.
 */
#include "auth/guess_budget.hpp"

#include <algorithm>

#include "auth/tokens.hpp"
#include "budgets/admission.hpp"

namespace orvane::server {
namespace {

template <class T>
using Work = std::function<std::expected<T, DbError>(PgConnection&)>;

// Names the budget to the SQL functions: taking a guess and reading its wait must send the same
// name, or the wait would belong to another count.
std::string method_name(GuessMethod method) { return method == GuessMethod::Code ? "code" : "password"; }

// "3 hours", "an hour", "12 minutes": the wait rounded up, as the refusal's text says it.
std::string wait_text(std::int64_t seconds) {
    if (seconds > 3600) {
        // Rounded up, so 3601 seconds already reads "2 hours" and the singular never arises here.
        auto hours = (seconds + 3599) / 3600;
        return std::to_string(hours) + " hours";
    }
    // 3541 to 3600 seconds would round up to "60 minutes"; 3540 still reads "59 minutes".
    if (seconds > 60 * 59) return "an hour";
    // The floor of 1 keeps a wait of zero from reading "0 minutes"; 61 seconds gives 2.
    auto minutes = std::max<std::int64_t>(1, (seconds + 59) / 60);
    return minutes == 1 ? "a minute" : std::to_string(minutes) + " minutes";
}

}  // namespace

std::string sign_in_network(const std::string& peer) { return address_group(peer); }

// Shares GuessMethod::Password with the bare address in take_account_guess, so only the text of
// the key tells the two budgets apart.
std::string password_guess_key(const std::string& email, const std::string& peer) {
    return email + " " + sign_in_network(peer);
}

std::expected<std::string, Response> signed_in_here_before(Service& service, const std::string& email,
                                                           const std::string& peer, std::string_view refresh_token) {
    auto known = service.pool.in_request<std::string>({}, Work<std::string>([&](PgConnection& c) {
        // An empty token, which mail_code passes, still comes back with a digest, that of the
        // empty text. The lines below therefore test `refresh_token` itself and not the digest.
        const RefreshToken shown = read_refresh_token(service.signer, refresh_token);
        Param family = refresh_token.empty() || shown.sign_in.empty() ? Param{} : Param{shown.sign_in};
        Param token = refresh_token.empty() ? Param{} : Param{shown.digest_hex};
        return map_rows(c.exec("SELECT auth_known_here($1, $2, $3::uuid, decode($4, 'hex'), $5)",
                               {email, sign_in_network(peer), family, token,
                                std::to_string(service.config.session_idle_seconds)}),
                        [](const PgResult& r) { return r.rows() == 0 || r.is_null(0, 0) ? std::string() : r.text(0, 0); });
    }));
    // A failed query is an error, not "", so a caller cannot mistake it for a network that never
    // signed in.
    if (!known) return std::unexpected(db_failure(known.error()));
    return *known;
}

// The count applies to guess_window_seconds, whatever length that is set to.
int guesses_per_window(const Service& service, GuessMethod method) {
    return method == GuessMethod::Code ? service.config.code_guesses_per_day : service.config.password_guesses_per_day;
}

namespace {

// Has two layers to test: the outer error is a database failure, while an empty value inside means
// the budget is spent. A number is the guess's id, to be kept for guess_was_right.
std::expected<std::optional<std::int64_t>, Response> take(Service& service, const std::string& key, GuessMethod method,
                                                          int limit) {
    auto taken = service.pool.in_request<std::optional<std::int64_t>>(
        {}, Work<std::optional<std::int64_t>>([&](PgConnection& c) {
            return map_rows(c.exec("SELECT auth_guess_take($1, $2, $3, $4)",
                                   {key, method_name(method), std::to_string(limit),
                                    std::to_string(service.config.guess_window_seconds)}),
                            [](const PgResult& r) -> std::optional<std::int64_t> {
                                if (r.is_null(0, 0)) return std::nullopt;
                                return std::stoll(r.text(0, 0));
                            });
        }));
    if (!taken) return std::unexpected(db_failure(taken.error()));
    return *taken;
}

}  // namespace

std::expected<std::int64_t, Response> take_guess(Service& service, const std::string& key, GuessMethod method) {
    auto taken = take(service, key, method, guesses_per_window(service, method));
    if (!taken) return std::unexpected(taken.error());
    // Costs a second query for the wait. The lock keeps its default, so the text speaks of the
    // caller's network.
    if (!*taken) return std::unexpected(guesses_spent(service, key, method));
    return **taken;
}

// Counted under the address alone, which no per-network key is (those carry the network).
std::expected<std::optional<std::int64_t>, Response> take_account_guess(Service& service, const std::string& email) {
    // Bypasses take_guess because a spent bound must not become a 429 here: the caller gets an
    // empty value and picks the answer, such as mailed_code_needed.
    return take(service, email, GuessMethod::Password, service.config.password_guesses_per_account);
}

// Carries no retry_after, unlike guesses_spent_for, since the way on is a mailed code and not a
// wait.
Response mailed_code_needed() {
    return json_reply(403, {{"code", 403},
                            {"error_code", "mailed_code_needed"},
                            {"msg", "Too many wrong passwords were tried for this address from many networks. "
                                    "Sign in with a code mailed to it."}});
}

void guess_was_right(Service& service, std::int64_t guess) {
    // Left counted when this fails: a right guess costing one of the budget harms no one.
    (void)service.pool.in_request<bool>({}, Work<bool>([&](PgConnection& c) {
        return map_rows(c.exec("SELECT auth_guess_made($1)", {std::to_string(guess)}),
                        [](const PgResult&) { return true; });
    }));
}

// `key` and `method` must be those the guess was counted under; verify passes the budget name that
// auth_code_check returned.
Response guesses_spent(Service& service, const std::string& key, GuessMethod method, GuessLock lock) {
    const std::int64_t window = service.config.guess_window_seconds;
    // Until the oldest counted miss leaves the window; the whole window when that cannot be read.
    auto wait = service.pool.in_request<std::int64_t>({}, Work<std::int64_t>([&](PgConnection& c) {
        return map_rows(c.exec("SELECT auth_guess_wait($1, $2, $3)", {key, method_name(method), std::to_string(window)}),
                        [&](const PgResult& r) { return r.is_null(0, 0) ? window : std::stoll(r.text(0, 0)); });
    }));
    return guesses_spent_for(service, wait ? *wait : window, method, lock);
}

Response guesses_spent_for(const Service& service, std::int64_t wait, GuessMethod method, GuessLock lock) {
    const std::int64_t window = service.config.guess_window_seconds;
    // Needs a window of at least 1, as std::clamp is undefined when the bounds cross. With a
    // window of 86400, a wait of 90000 becomes 86400 and reads "24 hours", and 0 becomes 1.
    const std::int64_t seconds = std::clamp<std::int64_t>(wait, 1, window);
    // `lock` changes the wording for codes alone; passwords get the network text whatever it says.
    bool code = method == GuessMethod::Code;
    // Says what was spent: a reader takes "this address" alone for the whole address.
    std::string what = !code ? "wrong passwords for this address from your network"
                       : lock == GuessLock::Account ? "wrong codes for this address from many networks"
                       : lock == GuessLock::NetworkWithoutKey
                           ? "wrong codes sent without their key for this address from your network"
                           : "wrong codes for this address from your network";
    // The text rounds while both retry_after values stay exact: 5400 seconds reads "2 hours".
    Response reply = json_reply(
        429, {{"code", 429},
              {"error_code", "over_guess_limit"},
              {"msg", "Too many " + what + ". Try again in " + wait_text(seconds) + ", or " +
                          (code ? "sign in with your password." : "sign in with a mailed code.")},
              {"retry_after", seconds}});
    reply.retry_after = static_cast<int>(seconds);
    return reply;
}

}  // namespace orvane::server
