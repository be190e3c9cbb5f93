#include <gtest/gtest.h>

#include "orvane/bridge/agent_requests.hpp"
#include "orvane/bridge/guide_pages.hpp"
#include "orvane/bridge/mcp_service.hpp"

namespace orvane::bridge {
namespace {

TEST(GuidePages, EveryPageRendersWholeUnderItsTitle) {
    const std::pair<std::string_view, std::string_view> firsts[] = {
        {"start", "# Orvane - To Do: getting started\n"},
        {"planning", "# Orvane - To Do: planning with the user\n"},
        {"errors", "# Orvane - To Do: errors and what to do next\n"},
        {"limits", "# Orvane - To Do: limits, timeouts and retries\n"},
        {"confirmations", "# Orvane - To Do: requests that wait for the user\n"},
        {"skill", "---\nname: orvane-todo\ndescription: The user's to-do list, Orvane - To Do,"},
    };
    for (const auto& [name, first] : firsts) {
        auto text = guide_page_text(name);
        ASSERT_TRUE(text) << name;
        EXPECT_TRUE(text->starts_with(first)) << name;
        // Braces left in the text would mean a placeholder that was never filled in.
        EXPECT_EQ(text->find("{{"), std::string::npos) << name;
        EXPECT_EQ(text->find('\r'), std::string::npos) << name;
    }
    // The marker has to stand on a line of its own, directly above the title.
    EXPECT_NE(guide_page_text("skill")->find("\n" + std::string(kSkillMarker) + "\n# Orvane - To Do\n"),
              std::string::npos);
    EXPECT_NE(guide_page_text("errors")->find("### VALIDATION\n\nHTTP 422. Retry: no.\n\nFix what `fields` names"),
              std::string::npos);
    EXPECT_NE(guide_page_text("errors")->find("### REQUEST_TIMEOUT\n\nHTTP 408. Retry: yes."), std::string::npos);
    EXPECT_NE(guide_page_text("limits")->find("may make 120 requests a minute"), std::string::npos);
    // Page names are matched with their case: "start" exists, "Start" doesn't.
    EXPECT_FALSE(guide_page_text("Start"));
    // Any edit to the rule's text that alters its length in bytes has to change this number too.
    EXPECT_EQ(kDefaultRule.size(), 736u);
}

TEST(GuidePages, ResourcesIgnoreTheSectionAndHelpTrimsTheTopic) {
    auto read = read_guide_resource("orvane://guide/errors#rate_limited");
    ASSERT_TRUE(read);
    // The answer names the page without the section that was asked for.
    EXPECT_EQ((*read)["contents"][0]["uri"], "orvane://guide/errors");
    for (auto uri : {"orvane://guide/", "orvane://guide/Errors", "orvane://guides/errors", "errors"})
        EXPECT_FALSE(read_guide_resource(uri)) << uri;
    auto help = answer_help({{"topic", " limits "}});
    ASSERT_TRUE(std::holds_alternative<nlohmann::json>(help));
    EXPECT_EQ(std::get<nlohmann::json>(help)["topic"], "limits");
    // In turn: wrong case, not a string, an unknown member, and a topic with nothing left after
    // trimming.
    for (const auto& bad : {nlohmann::json{{"topic", "Limits"}}, nlohmann::json{{"topic", 5}},
                            nlohmann::json{{"page", "x"}}, nlohmann::json{{"topic", " "}}})
        EXPECT_EQ(std::get<BridgeError>(answer_help(bad)).code, BridgeErrorCode::validation) << bad.dump();
    // No arguments, empty arguments and a null topic all mean the same: list the topics.
    for (const auto& index : {nlohmann::json(nullptr), nlohmann::json::object(), nlohmann::json{{"topic", nullptr}}})
        EXPECT_EQ(std::get<nlohmann::json>(answer_help(index))["topics"].size(), 6u);
}

TEST(ServerInfo, InstructionsAreFiveLines) {
    const auto text = server_instructions();
    EXPECT_TRUE(text.starts_with(kDefaultRule));
    // Four line breaks make five lines, as the last line doesn't end in one.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
    EXPECT_TRUE(text.ends_with("read orvane://guide/planning and orvane://guide/start."));
}

}  // namespace
}  // namespace orvane::bridge
