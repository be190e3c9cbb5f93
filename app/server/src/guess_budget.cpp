/*
 * Counts sign-in guesses in the database and words the refusal once they run out. A caller builds
 * a key, takes a guess with it before checking the password or code, and passes the id it got to
 * guess_was_right if the check succeeds. The counts live behind SQL functions, so nothing is kept
 * in this process between calls. When no guess is left, take_guess itself asks guesses_spent for
 * the 429 to send.
 */
#include "guess_budget.hpp"

#include <algorithm>

#include "admission.hpp"

namespace orvane::server {
namespace {

template <class T>
using Work = std::function<std::expected<T, DbError>(PgConnection&)>;

// Both the take and the wait query pass this string, so they must agree on it to look at the same
// count.
std::string method_name(GuessMethod method) { return method == GuessMethod::Code ? "code" : "password"; }

// "3 hours", "an hour", "12 minutes": the wait rounded up, as the refusal's text says it.
std::string wait_text(std::int64_t seconds) {
    // 3601 seconds give (3601 + 3599) / 3600 = 2, so the plural always fits here.
    if (seconds > 3600) {
        auto hours = (seconds + 3599) / 3600;
        return std::to_string(hours) + " hours";
    }
    // From 3541 seconds on, rounding up would give "60 minutes"; 3540 still gives 59.
    if (seconds > 60 * 59) return "an hour";
    auto minutes = std::max<std::int64_t>(1, (seconds + 59) / 60);
    return minutes == 1 ? "a minute" : std::to_string(minutes) + " minutes";
}

}  // namespace

// Joins the address group to the email, so misses from one network do not use up the budget of
// another.
std::string password_guess_key(const std::string& email, const std::string& peer) {
    return email + " " + address_group(peer);
}

int guesses_per_window(const Service& service, GuessMethod method) {
    return method == GuessMethod::Code ? service.config.code_guesses_per_day : service.config.password_guesses_per_day;
}

std::expected<std::int64_t, Response> take_guess(Service& service, const std::string& key, GuessMethod method) {
    auto taken = service.pool.in_request<std::optional<std::int64_t>>(
        {}, Work<std::optional<std::int64_t>>([&](PgConnection& c) {
            return map_rows(c.exec("SELECT auth_guess_take($1, $2, $3, $4)",
                                   {key, method_name(method), std::to_string(guesses_per_window(service, method)),
                                    std::to_string(service.config.guess_window_seconds)}),
                            [](const PgResult& r) -> std::optional<std::int64_t> {
                                if (r.is_null(0, 0)) return std::nullopt;
                                return std::stoll(r.text(0, 0));
                            });
        }));
    // Two layers: the outer one is empty when the database failed, the inner one when the query
    // gave NULL, meaning no guess is left.
    if (!taken) return std::unexpected(db_failure(taken.error()));
    if (!*taken) return std::unexpected(guesses_spent(service, key, method));
    return **taken;
}

void guess_was_right(Service& service, std::int64_t guess) {
    // Left counted when this fails: a right guess costing one of the budget harms no one.
    (void)service.pool.in_request<bool>({}, Work<bool>([&](PgConnection& c) {
        return map_rows(c.exec("SELECT auth_guess_made($1)", {std::to_string(guess)}),
                        [](const PgResult&) { return true; });
    }));
}

Response guesses_spent(Service& service, const std::string& key, GuessMethod method) {
    const std::int64_t window = service.config.guess_window_seconds;
    // Until the oldest counted miss leaves the window; the whole window when that cannot be read.
    auto wait = service.pool.in_request<std::int64_t>({}, Work<std::int64_t>([&](PgConnection& c) {
        return map_rows(c.exec("SELECT auth_guess_wait($1, $2, $3)", {key, method_name(method), std::to_string(window)}),
                        [&](const PgResult& r) { return r.is_null(0, 0) ? window : std::stoll(r.text(0, 0)); });
    }));
    // Keeps the wait between 1 and the window: a wait of 0 becomes 1, since write_reply leaves out
    // Retry-After unless it is above 0. The window itself must be at least 1 for the clamp to be
    // valid.
    const std::int64_t seconds = std::clamp<std::int64_t>(wait ? *wait : window, 1, window);
    bool code = method == GuessMethod::Code;
    Response reply = json_reply(
        429, {{"code", 429},
              {"error_code", "over_guess_limit"},
              {"msg", std::string("Too many ") + (code ? "wrong codes for this address" : "wrong passwords for this address from your network") +
                          ". Try again in " + wait_text(seconds) + ", or " +
                          (code ? "sign in with your password." : "sign in with a mailed code.")},
              {"retry_after", seconds}});
    reply.retry_after = static_cast<int>(seconds);
    return reply;
}

}  // namespace orvane::server
