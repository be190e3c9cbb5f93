/*
 * Checks a connection id byte by byte and returns nothing when it is fine, else the sentence to
 * show: "home-1" passes, "Home" fails on its capital.
 */
#include "orvane/commands/guarded.hpp"

namespace orvane::commands {

std::optional<std::string> check_connection_id(std::string_view id) {
    auto allowed = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'; };
    bool ok = !id.empty() && id.size() <= kMaxConnectionIdBytes;
    for (char c : id) ok = ok && allowed(c);
    if (ok) return std::nullopt;
    return "A connection id is 1 to " + std::to_string(kMaxConnectionIdBytes) + " lowercase letters, digits, - or _.";
}

}  // namespace orvane::commands
