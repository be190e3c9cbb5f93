// The budget of wrong guesses at a sign-in: each address may be given so
// many wrong passwords, and apart from them so many wrong mailed codes, in a
// sliding window (a day by default). Guesses are taken from the budget
// before they are checked, and given back when they were right.
#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include "service.hpp"

namespace orvane::server {

enum class GuessMethod { Code, Password };

// A guess's id, or the answer to send: the budget is spent, or the database failed.
std::expected<std::int64_t, Response> take_guess(Service& service, const std::string& email, GuessMethod method);
void guess_was_right(Service& service, std::int64_t guess);
// The refusal once the address's budget for `method` is spent.
Response guesses_spent(const Service& service, GuessMethod method);
int guesses_per_window(const Service& service, GuessMethod method);

}  // namespace orvane::server
