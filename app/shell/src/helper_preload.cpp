/*
 * Adds a library to a preload list separated by colons or spaces, and returns nothing when it is
 * already listed. Adding b.so to a.so gives a.so:b.so.
 */
#include "orvane/shell/helper_preload.hpp"

#include <algorithm>

namespace orvane::shell {

std::optional<std::string> preload_list_with(std::optional<std::string_view> current, std::string_view library) {
    std::string_view list = current.value_or(std::string_view{});
    constexpr std::string_view separators = ": ";
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = std::min(list.find_first_of(separators, at), list.size());
        // Whole entries are compared, so the same file name under another path does not match.
        if (list.substr(at, end - at) == library) return std::nullopt;
        at = end + 1;
    }
    const bool bare = list.find_first_not_of(separators) == std::string_view::npos;
    if (bare) return std::string(library);
    std::string out(list);
    // A separator already at the end is reused.
    if (separators.find(out.back()) == std::string_view::npos) out += ':';
    out += library;
    return out;
}

}  // namespace orvane::shell
