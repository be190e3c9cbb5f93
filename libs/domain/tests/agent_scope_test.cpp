/*
 * Checks how scope names turn into AgentScope values and sets. joined flattens a set in its own
 * iteration order, so the comparisons fix the order as well as the contents.
 */
#include "orvane/domain/agent_scope.hpp"

#include <gtest/gtest.h>

using namespace orvane::domain;

namespace {

std::string joined(const AgentScopeSet& set) {
    std::string out;
    for (auto n : set.names()) {
        if (!out.empty()) out += ',';
        out += n;
    }
    return out;
}

TEST(AgentScope, NamesMatchExactly) {
    EXPECT_EQ(scope_from_name("export_plain"), AgentScope::export_plain);
    EXPECT_EQ(scope_from_name("delete"), AgentScope::delete_);
    for (const char* bad : {"Read", " read", "read ", "export", ""}) EXPECT_FALSE(scope_from_name(bad)) << bad;
    // Relies on the enum values running from 0 to 6 without a gap; a new scope needs a higher
    // bound to be covered.
    for (std::uint8_t i = 0; i < 7; ++i) {
        auto s = static_cast<AgentScope>(i);
        EXPECT_EQ(scope_from_name(scope_name(s)), s);
    }
}

TEST(AgentScope, SetsAreSortedWithoutRepeatsOrUnknowns) {
    // Unknown names are dropped without failing the rest. The order is neither that of the input
    // nor alphabetical: read comes before delete, import and share.
    struct Case { std::vector<std::string> names; const char* want; };
    const Case cases[] = {
        {{"share", "read", "read", "write"}, "read,write,share"},
        {{"export_plain", "export_encrypted"}, "export_encrypted,export_plain"},
        {{"Read", "read ", " write", "admin", ""}, ""},
        {{}, ""},
        {{"delete", "import", "share", "export", "read"}, "read,delete,import,share"},
    };
    for (const auto& c : cases) EXPECT_EQ(joined(agent_scopes_from_names(c.names)), c.want);
    auto set = agent_scopes_from_names({"share", "read"});
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(set.contains(AgentScope::share));
    EXPECT_FALSE(set.contains(AgentScope::write));
    set.erase(AgentScope::share);
    EXPECT_EQ(joined(set), "read");
}

}  // namespace
