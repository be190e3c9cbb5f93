#include "guess_budget.hpp"

#include <algorithm>

namespace orvane::server {
namespace {

template <class T>
using Work = std::function<std::expected<T, DbError>(PgConnection&)>;

std::string method_name(GuessMethod method) { return method == GuessMethod::Code ? "code" : "password"; }

}  // namespace

int guesses_per_window(const Service& service, GuessMethod method) {
    return method == GuessMethod::Code ? service.config.code_guesses_per_day : service.config.password_guesses_per_day;
}

std::expected<std::int64_t, Response> take_guess(Service& service, const std::string& email, GuessMethod method) {
    auto taken = service.pool.in_request<std::optional<std::int64_t>>(
        {}, Work<std::optional<std::int64_t>>([&](PgConnection& c) {
            return map_rows(c.exec("SELECT auth_guess_take($1, $2, $3, $4)",
                                   {email, method_name(method), std::to_string(guesses_per_window(service, method)),
                                    std::to_string(service.config.guess_window_seconds)}),
                            [](const PgResult& r) -> std::optional<std::int64_t> {
                                if (r.is_null(0, 0)) return std::nullopt;
                                return std::stoll(r.text(0, 0));
                            });
        }));
    if (!taken) return std::unexpected(db_failure(taken.error()));
    if (!*taken) return std::unexpected(guesses_spent(service, method));
    return **taken;
}

void guess_was_right(Service& service, std::int64_t guess) {
    // Left counted when this fails: a right guess costing one of the budget harms no one.
    (void)service.pool.in_request<bool>({}, Work<bool>([&](PgConnection& c) {
        return map_rows(c.exec("SELECT auth_guess_made($1)", {std::to_string(guess)}),
                        [](const PgResult&) { return true; });
    }));
}

Response guesses_spent(const Service& service, GuessMethod method) {
    auto hours = (service.config.guess_window_seconds + 3599) / 3600;
    std::string window = hours == 1 ? "an hour" : std::to_string(hours) + " hours";
    bool code = method == GuessMethod::Code;
    Response reply = auth_error(429, "over_guess_limit",
                                std::string("Too many ") + (code ? "wrong codes" : "wrong passwords") +
                                    " for this address. Try again within " + window + ", or " +
                                    (code ? "sign in with your password." : "sign in with a mailed code."));
    reply.retry_after = static_cast<int>(std::min<std::int64_t>(service.config.guess_window_seconds, 86400));
    return reply;
}

}  // namespace orvane::server
