/*
 * Checks the depth limit on an agent's JSON: nesting_within counts brackets in the raw text, and
 * parse_agent_json gives a discarded value for text that is too deep or broken.
 */
#include <gtest/gtest.h>

#include <string>

#include "orvane/bridge/agent_json.hpp"

using orvane::bridge::nesting_within;
using orvane::bridge::parse_agent_json;

TEST(AgentJson, NestingCountsBracketsOutsideStrings) {
    // An object in an array in an object: three levels fit a limit of 3, not of 2.
    const std::string three = R"({"a":[{"b":1}]})";
    const struct {
        std::string text;
        std::size_t max;
        bool within;
    } cases[] = {
        {three, 3, true},
        {three, 2, false},
        {"1", 0, true},
        {"[]", 0, false},
        {R"(["[[[[", "{{{{"])", 1, true},
        {R"(["\"[[[["])", 1, true},     // an escaped quote doesn't end the string
        {R"(["\\", [[]]])", 2, false},  // an escaped backslash does let it end
        {"]]]][[", 2, true},            // stray closers don't buy depth
        {std::string(200, '[') + std::string(200, ']'), 127, false},
    };
    for (const auto& c : cases) EXPECT_EQ(nesting_within(c.text, c.max), c.within) << c.text;
}

// The edge lies between 127 and 128 levels. Text cut off halfway is discarded too, without an
// exception.
TEST(AgentJson, TooDeepOrNotJsonIsDiscarded) {
    EXPECT_TRUE(parse_agent_json(std::string(127, '[') + std::string(127, ']')).is_array());
    EXPECT_TRUE(parse_agent_json(std::string(128, '[') + std::string(128, ']')).is_discarded());
    EXPECT_TRUE(parse_agent_json("{\"a\":").is_discarded());
    EXPECT_EQ(parse_agent_json(R"({"b":[1,"]"]})")["b"][1], "]");
}
