/*
 * Checks how a model's brain dump reply is parsed into a greeting and lines, and what the matching
 * system prompt says. Parsing is tried on a reply with text around the JSON, on too many lines and
 * on broken replies, where the exact error text counts.
 */
#include <gtest/gtest.h>

#include "orvane/ai/offline/brain_dump_reply.hpp"
#include "orvane/ai/offline/reply_language.hpp"

namespace orvane::ai::offline {
namespace {

TEST(BrainDumpReply, ReadsGreetingAndLines) {
    // The JSON sits in a fence after other text. The blank greeting counts as none, and the number
    // and the empty string are dropped from the lines.
    auto out = parse_brain_dump_reply("Here:\n```json\n{\"gentle_greeting\":\"  \",\"lines\":[\"  Call mom \",3,\"\"]}\n```");
    ASSERT_TRUE(out) << out.error();
    EXPECT_EQ(out->lines, (std::vector<std::string>{"Call mom"}));
    EXPECT_FALSE(out->greeting);
    std::string sixty = R"({"gentle_greeting":" Calm. ","lines":[)";
    for (int i = 0; i < 60; ++i) sixty += (i ? "," : "") + std::string("\"line ") + std::to_string(i) + "\"";
    sixty += "]}";
    out = parse_brain_dump_reply(sixty);
    ASSERT_TRUE(out);
    // Sixty lines go in and fifty are kept.
    EXPECT_EQ(out->lines.size(), 50u);
    EXPECT_EQ(out->greeting, "Calm.");
    const std::pair<std::string, std::string> errors[] = {
        {"no braces at all", "no JSON object in the reply"},
        {"} backwards {", "no JSON object in the reply"},
        {R"({"lines":"call mom"})", "the reply has no \"lines\" list"},
        {R"({"lines":[" ",7]})", "the reply listed no tasks"},
    };
    for (const auto& [reply, error] : errors) EXPECT_EQ(parse_brain_dump_reply(reply).error(), error) << reply;
    // Only the fixed prefix is compared, not the detail after it.
    EXPECT_TRUE(parse_brain_dump_reply("{\"lines\": [}").error().starts_with("invalid JSON: "));
}

TEST(BrainDumpReply, PromptNamesDateAndLanguages) {
    nlp::CaptureContext c;
    c.languages = {nlp::kLanguageEn, nlp::kLanguageEs};
    c.reference.date = *domain::new_civil_date(2026, 12, 18);
    const auto prompt = brain_dump_system_prompt(c);
    EXPECT_TRUE(prompt.starts_with("You turn a messy brain dump into a clean task list. Today is Friday, December 18, "
                                   "2026. Write one short line"))
        << prompt;
    EXPECT_NE(prompt.find("words in English or Spanish: if you write"), std::string::npos);
    EXPECT_TRUE(prompt.ends_with(language_instruction("the greeting and every line", "en")));
    // The same language given twice is named once in the prompt.
    c.languages = {nlp::kLanguageEs, nlp::kLanguageEs};
    EXPECT_NE(brain_dump_system_prompt(c).find("words in Spanish: if"), std::string::npos);
    EXPECT_EQ(capture_lines_schema().name, "capture_lines");
}

}  // namespace
}  // namespace orvane::ai::offline
