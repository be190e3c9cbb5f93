/*
 * Checks how a model's breakdown reply becomes a list of steps: how many are kept at each level,
 * how odd minutes, titles and ids are repaired, and which replies are refused. The helpers build a
 * fenced JSON reply from single steps and parse it with a fixed title, provider and language, so a
 * test states only what it varies. The last test covers the system prompt, the schema and the
 * clamping of the level.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvane/ai/offline/breakdown_reply.hpp"
#include "orvane/ai/offline/reply_language.hpp"

namespace orvane::ai::offline {
namespace {

using nlohmann::json;

const i18n::MessageFormatter messages;

// Fields in extra go beside the steps; a "steps" field there would be overwritten.
std::string reply_of(std::vector<json> steps, json extra = json::object()) {
    json r = extra;
    r["steps"] = std::move(steps);
    return "```json\n" + r.dump() + "\n```";
}

// The minutes are a JSON value and not a number, so tests can pass a string, a fraction or a
// negative.
json step(std::string title, json minutes = 5, bool kickoff = false) {
    return json{{"title", std::move(title)}, {"estimated_minutes", std::move(minutes)},
                {"is_startable_two_minute_step", kickoff}, {"tips", ""}};
}

// The title has spaces at both ends so that a test can see it trimmed.
std::expected<BreakdownReply, std::string> parse(const std::string& reply, std::uint8_t level) {
    return parse_breakdown_reply(reply, "  Clean the garage ", level, "openai:gpt-6-luna", "en", messages);
}

TEST(BreakdownReply, StepCountsFollowTheSpiciness) {
    std::vector<json> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back(step("Sort shelf " + std::to_string(i)));
    // From twelve usable steps, level 1 keeps 3 and level 5 keeps 10.
    EXPECT_EQ(parse(reply_of(twelve), 1)->steps.size(), 3u);
    EXPECT_EQ(parse(reply_of(twelve), 5)->steps.size(), 10u);
    const std::vector<json> with_filler{step("Sweep the floor"), step("Keep going"), step("Bag the rubbish"),
                                        step("Open the app")};
    // Two steps are dropped as filler and two remain, which is refused; the next check shows that
    // the same two good steps pass when nothing was dropped.
    EXPECT_EQ(parse(reply_of(with_filler), 3).error(), "LLM steps missed the bar: 2 dropped, 2 left");
    EXPECT_EQ(parse(reply_of({step("Sweep the floor"), step("Bag the rubbish")}), 3)->steps.size(), 2u);
    EXPECT_EQ(parse(reply_of({step("Sweep"), step("SWEEP")}), 3)->steps.size(), 1u);  // a repeat is no filler
    const std::pair<std::string, std::string> errors[] = {
        {R"({"steps":{}})", "Missing 'steps' array in breakdown JSON"},
        {R"({"steps":[]})", "LLM returned 0 breakdown steps"},
        {R"({"steps":[1,{"title":5},{"title":"  "}]})", "LLM returned no usable breakdown steps"},
    };
    for (const auto& [reply, error] : errors) EXPECT_EQ(parse(reply, 3).error(), error);
}

TEST(BreakdownReply, MinutesKickoffAndTexts) {
    const auto out = parse(reply_of({step("Fetch bags", 0), step("Sort tools", 500), step("Find gloves", 2.5, true),
                                     step("Sweep", "5"), step("Wipe", 3.0), step("Stack boxes", -4)},
                                    json{{"encouragement_notice", "   "}, {"is_atomic_bypass", true}}),
                           4);
    ASSERT_TRUE(out) << out.error();
    std::vector<std::pair<std::string, std::uint32_t>> got;
    for (const auto& s : out->steps) got.emplace_back(s.title, s.estimated_minutes);
    // The step flagged as kickoff moves to the front and the others keep their order. 0 is raised
    // to 1 and 500 lowered to 240, while the string, the 3.0 and the negative all end up as 10.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::uint32_t>>{
                       {"Find gloves", 2}, {"Fetch bags", 1}, {"Sort tools", 240}, {"Sweep", 10}, {"Wipe", 10},
                       {"Stack boxes", 10}}));
    for (std::size_t i = 0; i < out->steps.size(); ++i) {
        EXPECT_EQ(out->steps[i].sort_order, i + 1);
        // Whatever flags the reply had, only the first step carries this one afterwards.
        EXPECT_EQ(out->steps[i].is_startable_two_minute_step, i == 0);
        EXPECT_EQ(out->steps[i].id.size(), 36u);
    }
    EXPECT_EQ(out->first_step_id, out->steps[0].id);
    EXPECT_EQ(out->original_task_title, "Clean the garage");
    // The blank notice in the reply is replaced by the fallback message.
    EXPECT_EQ(out->encouragement_notice, messages.format_message("en", "ai-breakdown-encouragement-fallback", {}, false));
    EXPECT_TRUE(out->is_atomic_bypass);

    const std::string id = "0b7f6a52-2c4e-4d57-9a3c-63f1c1c2d001";
    // The title is 70 letters, a space and 59 more letters. It is too long, and the cut falls at
    // the space and not inside the second word.
    auto first = step(std::string(130, 'a').replace(70, 1, " "), 10);
    first["id"] = id;
    first["tips"] = "  Start with the corner.  ";
    const auto shaped = parse(reply_of({first, step("Bag it")}), 1);
    ASSERT_TRUE(shaped);
    EXPECT_EQ(shaped->steps[0].id, id);
    EXPECT_EQ(shaped->steps[0].title, std::string(70, 'a'));
    // The first step is capped at two minutes although the reply said 10.
    EXPECT_EQ(shaped->steps[0].estimated_minutes, 2u);
    EXPECT_EQ(shaped->steps[0].tips, "Start with the corner.");
    // The helper sends an empty tip, which is read as no tip.
    EXPECT_FALSE(shaped->steps[1].tips);
}

TEST(BreakdownReply, PromptAndSchema) {
    const auto prompt = breakdown_system_prompt(3, std::nullopt);
    EXPECT_TRUE(prompt.starts_with("You are an empathetic, shame-free executive function coach. The user is overwhelmed "
                                   "by a task. Break it down into 4 to 6 small"));
    EXPECT_TRUE(prompt.ends_with("\"tips\": \"...\" }]} " +
                                 language_instruction("every step title, tip and the encouragement_notice", "en")));
    EXPECT_EQ(breakdown_reply_schema().name, "task_breakdown");
    EXPECT_EQ(breakdown_reply_schema().schema["required"],
              json::parse(R"(["encouragement_notice","is_atomic_bypass","steps"])"));
    // Levels outside 1 to 5 go to the nearest end, so 0 gives 1 and 9 gives 5.
    const std::pair<std::uint32_t, std::uint8_t> levels[] = {{0, 1}, {1, 1}, {3, 3}, {5, 5}, {9, 5}};
    for (auto [page, level] : levels) EXPECT_EQ(clamp_spiciness(page), level);
}

}  // namespace
}  // namespace orvane::ai::offline
