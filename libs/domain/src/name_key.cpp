/*
 * Compares names by a key that evens out case, white-space runs and Unicode composition.
 */
#include "orvane/domain/name_key.hpp"

#include "orvane/base/unicode.hpp"

namespace orvane::domain {

std::string name_key(std::string_view text) {
    // Case folding can undo NFC, hence the second pass.
    return base::to_nfc(base::fold_case(base::to_nfc(base::collapse_white_space(text))));
}

bool names_equal(std::string_view a, std::string_view b) { return name_key(a) == name_key(b); }

}  // namespace orvane::domain
