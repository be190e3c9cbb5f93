/*
 * Builds an Error from an errno value, using the system's own description as the reason.
 */
#include "os_error.hpp"

#include <cerrno>
#include <system_error>

namespace orvane::base::detail {

Error os_error(int code, std::string_view step, const std::filesystem::path& path) {
    std::string reason = std::generic_category().message(code);
    // "No such file" becomes "no such file" to read on after the colon; two leading capitals are
    // left alone as an acronym.
    if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z' &&
        !(reason.size() > 1 && reason[1] >= 'A' && reason[1] <= 'Z'))
        reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
    Error e = code == ENOENT ? Error::not_found({}) : Error::io({});
    e.message = "could not " + std::string(step) + " " + path.string() + ": " + reason;
    e.os_code = code;
    return e;
}

}  // namespace orvane::base::detail
