// The ids the page makes for new agents, from the table the page's own test
// reads too: every id it makes is one the program accepts, and the forms it
// must never make are refused here.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "orvane/bridge/agent_token.hpp"

namespace orvane::bridge {
namespace {

nlohmann::json cases() {
    std::ifstream in(ORVANE_TEST_DATA_DIR "/agent-ids.json");
    return nlohmann::json::parse(in);
}

TEST(AgentIdCases, WhatThePageMakesIsAccepted) {
    const auto table = cases();
    ASSERT_GT(table.at("made").size(), 5u);
    for (const auto& c : table.at("made")) {
        const auto id = c.at("id").get<std::string>();
        SCOPED_TRACE(id);
        EXPECT_FALSE(check_client_id(id));
        EXPECT_LE(id.size(), 64u);
    }
}

TEST(AgentIdCases, OtherFormsAreRefused) {
    const auto table = cases();
    for (const auto& c : table.at("refused")) {
        SCOPED_TRACE(c.get<std::string>());
        EXPECT_EQ(check_client_id(c.get<std::string>()), std::string(kClientIdRule));
    }
}

}  // namespace
}  // namespace orvane::bridge
