// The web address every join link of this build starts with: a setting of
// the build (ORVANE_JOIN_ADDRESS), 36 characters ending in "/orvane/join/".
// The links it makes and the links it opens both read it here.
#pragma once

#include <string_view>

namespace orvane::base {

std::string_view join_address();

}  // namespace orvane::base
