// The comparison key of list and tag names. Pure; any thread.
#pragma once

#include <string>
#include <string_view>

namespace orvane::domain {

// Comparison key of list and tag names: white space collapsed, NFC, full
// case folding, NFC. Never shown or stored in place of the name.
std::string name_key(std::string_view text);
bool names_equal(std::string_view a, std::string_view b);

}  // namespace orvane::domain
