/*
 * Makes an error code from a reason: "not_found" becomes "SHARE_NOT_FOUND". Only ASCII letters
 * change.
 */
#include "orvane/commands/share_refusal.hpp"

namespace orvane::commands {

std::string share_reason_code(std::string_view reason) {
    std::string out = "SHARE_";
    for (char c : reason) out += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    return out;
}

}  // namespace orvane::commands
