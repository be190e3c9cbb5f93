// The texts of the hosted account's refusals: a refused answer mapped onto an
// error text the page localises, the status text, and small text helpers for
// addresses and names. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvane::sync {

// "503 Service Unavailable"; "<unknown status code>" stands in for a phrase.
std::string status_text(long status);
// The ACCOUNT_UNREACHABLE text whose `status` is the status text.
std::string unreachable_text(long status);
// The error text of a refused answer (status, body as JSON; null when none).
std::string map_auth_error(long status, const nlohmann::json& answer);
// The same for the data routes, whose rate answer (429) asks to come back
// later (SYNC_BUSY) rather than telling of sign-in tries.
std::string map_rest_error(long status, const nlohmann::json& answer);
// Bytes other than letters, digits and "-._~" as %XX.
std::string percent_encode(std::string_view text);
// "redirect_to=" and the encoded site address followed by "/auth".
std::string redirect_query(std::string_view site_url);
// The first white-space separated word, cut to 60 characters.
std::optional<std::string> first_name_of(std::string_view full_name);

}  // namespace orvane::sync
