// Time-zone words of a capture line (EST, CEST, Europe/Berlin) and the IANA
// zones they stand for. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::nlp {

// "Z", "PT", "MT", "CT" or "ET" once trimmed and upper-cased.
bool is_short_zone_code(std::string_view word);
// The IANA zone a zone word stands for (EST, CEST, Europe/Berlin); a short
// code counts only when typed in capitals.
std::optional<std::string> zone_of_word(std::string_view word);

}  // namespace orvane::nlp
