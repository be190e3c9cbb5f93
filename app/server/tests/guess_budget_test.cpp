#include <gtest/gtest.h>

#include "auth/guess_budget.hpp"

namespace orvane::server {
namespace {

// One customer holds a whole IPv6 /48, as one holds an IPv4 /24: its many /64s share one budget.
TEST(GuessBudget, PasswordGuessesCountByNetwork) {
    struct Case {
        const char* peer;
        const char* network;
    };
    for (const Case& c : {Case{"203.0.113.77", "203.0.113.0/24"}, Case{"::ffff:203.0.113.9", "203.0.113.0/24"},
                          Case{"2001:db8:1:2::5", "2001:db8:1::/48"}, Case{"2001:db8:1:ffff:1:2:3:4", "2001:db8:1::/48"},
                          Case{"2001:db8:2::1", "2001:db8:2::/48"},
                          // A request's peer comes keyed by its /64.
                          Case{"2001:db8:1:2::/64", "2001:db8:1::/48"}}) {
        EXPECT_EQ(sign_in_network(c.peer), c.network) << c.peer;
        EXPECT_EQ(password_guess_key("ada@example.org", c.peer), std::string("ada@example.org ") + c.network) << c.peer;
    }
}

}  // namespace
}  // namespace orvane::server
