// Agent tokens and client ids: making a token, its digest as the client
// table keeps it, comparing digests in constant time, and the client id's
// form. Pure apart from the random source; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/secret.hpp"
#include "orvane/db/store/agent_clients.hpp"

namespace orvane::bridge {

inline constexpr std::string_view kTokenPrefix = "otk_";
inline constexpr std::size_t kTokenLength = 47;
inline constexpr std::string_view kTokenRandomFailed = "Orvane couldn't make a token: the system's random source failed.";
inline constexpr std::string_view kClientIdRule = "A connection id is 1 to 64 lowercase letters, digits, - or _.";

// "otk_" and 32 random bytes in URL-safe base64 without padding; none when
// the random source fails (kTokenRandomFailed says so).
std::optional<base::SecretString> new_agent_token();
db::TokenHash token_digest(std::string_view token);
bool digests_equal(const db::TokenHash& a, const db::TokenHash& b);

// Empty when the id is well formed, else kClientIdRule.
std::optional<std::string> check_client_id(std::string_view id);

// Every space-separated word holding the token prefix becomes "[hidden]",
// so a token an agent wrote into a title never shows in the activity.
std::string hide_token_words(std::string_view text);

}  // namespace orvane::bridge
