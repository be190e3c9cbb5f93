/*
 * Maps stored stream text to an optional id by an exact, case-sensitive match.
 */
#include "capture/share_role.hpp"

namespace orvane::db {

std::optional<std::string> parse_stream_id(std::string_view text) {
    if (text == "global") return std::nullopt;
    return std::string(text);
}

}  // namespace orvane::db
