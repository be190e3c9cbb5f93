// The budget of wrong guesses at a sign-in, over a sliding window (a day by
// default): each address may be given so many wrong mailed codes, and apart
// from them each address may be given so many wrong passwords from one
// network, and so many from all networks together, past which a password
// alone signs no one in and the sign-in takes a mailed code. Guesses are
// taken from the budget before they are checked, and given back when they
// were right.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "service.hpp"

namespace orvane::server {

enum class GuessMethod { Code, Password };

// What was spent when a budget refuses: the text of the refusal says it.
enum class GuessLock { Network, NetworkWithoutKey, Account };

// The network a sign-in is counted and remembered by: an IPv4 /24, an IPv6 /48 (one customer's
// many /64s are one network).
std::string sign_in_network(const std::string& peer);
// What password guesses are counted by: the address with the caller's network.
std::string password_guess_key(const std::string& email, const std::string& peer);
// How the caller signed in to the address's account before, "" when it did not: "network" from
// its network, or "sign-in <id>" as the computer holding `refresh_token` (empty for none), the last
// token of a sign-in of that account bound to a computer still live ("ended sign-in <id>" once the
// sign-in ended).
std::expected<std::string, Response> signed_in_here_before(Service& service, const std::string& email,
                                                           const std::string& peer, std::string_view refresh_token);

// A guess's id, or the answer to send: the budget is spent, or the database failed.
// `key` is the address for codes, `password_guess_key` for passwords.
std::expected<std::int64_t, Response> take_guess(Service& service, const std::string& key, GuessMethod method);
void guess_was_right(Service& service, std::int64_t guess);
// A guess of the address's bound over all networks, or none when that bound is spent.
std::expected<std::optional<std::int64_t>, Response> take_account_guess(Service& service, const std::string& email);
// The refusal once that bound is spent: 403 `mailed_code_needed`, the password left unchecked.
Response mailed_code_needed();
// The refusal once the budget of `key` for `method` is spent: 429 `over_guess_limit`, with how
// long it lasts in `retry_after` (seconds) and in Retry-After.
Response guesses_spent(Service& service, const std::string& key, GuessMethod method,
                       GuessLock lock = GuessLock::Network);
// The same refusal lasting `seconds`.
Response guesses_spent_for(const Service& service, std::int64_t seconds, GuessMethod method, GuessLock lock);
int guesses_per_window(const Service& service, GuessMethod method);

}  // namespace orvane::server
