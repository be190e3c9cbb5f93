/*
 * Takes the join address from ORVANE_JOIN_ADDRESS at compile time and hands it out as a view; a
 * value of another shape stops compilation.
 */
#include "orvane/base/join_address.hpp"

namespace orvane::base {
namespace {

constexpr std::string_view kJoinAddress = ORVANE_JOIN_ADDRESS;
static_assert(kJoinAddress.size() == 36, "the join address is 36 characters");
static_assert(kJoinAddress.starts_with("https://") && kJoinAddress.ends_with("/orvane/join/"),
              "the join address is a secure web address ending in /orvane/join/");

}  // namespace

std::string_view join_address() { return kJoinAddress; }

}  // namespace orvane::base
