/*
 * Sorts a new passcode by its characters into a PIN or a password and refuses one that breaks the
 * length or variety limits.
 */
#include <set>

#include "orvane/base/utf8.hpp"
#include "orvane/ipc/invoke_error.hpp"
#include "orvane/lock/passcode/passcode.hpp"

namespace orvane::lock {

std::string_view passcode_kind_name(PasscodeKind kind) { return kind == PasscodeKind::pin ? "pin" : "password"; }

ipc::Outcome<PasscodeKind> check_new_passcode(std::string_view passcode) {
    std::size_t chars = 0;
    bool digits_only = true;
    std::set<char32_t> distinct;
    for (base::Utf8Char c : base::Utf8View(passcode)) {
        ++chars;
        digits_only = digits_only && c.scalar >= U'0' && c.scalar <= U'9';
        distinct.insert(c.scalar);
    }
    if (chars > kMaxPasscodeChars) return std::unexpected(ipc::Failure::coded("PASSCODE_TOO_LONG"));
    // An empty passcode would still have digits_only true, so the count is tested too and it falls
    // through to PASSWORD_TOO_SHORT.
    if (chars > 0 && digits_only) {
        if (chars < 6) return std::unexpected(ipc::Failure::coded("PIN_TOO_SHORT"));
        return PasscodeKind::pin;
    }
    if (chars < 8) return std::unexpected(ipc::Failure::coded("PASSWORD_TOO_SHORT"));
    // Eight characters such as "abababab" hold 2 distinct ones and are refused; "abcdabcd" holds 4
    // and passes.
    if (distinct.size() < 4) return std::unexpected(ipc::Failure::coded("PASSWORD_TOO_SIMPLE"));
    return PasscodeKind::password;
}

}  // namespace orvane::lock
