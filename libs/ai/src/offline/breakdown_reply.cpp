/*
 * Maps a level to a range of step counts, asks a model for that many steps, and turns the reply
 * into a BreakdownReply. The prompt and the parser both take their numbers from step_range, so a
 * caller should give both the same level. The parser first discards unusable steps one by one,
 * then rearranges what is left so that a single short kickoff step leads the list. Failures come
 * back as text in the std::expected.
 */
#include "orvane/ai/offline/breakdown_reply.hpp"

#include <algorithm>

#include "orvane/ai/offline/filler_filter.hpp"
#include "orvane/ai/offline/reply_language.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/uuid.hpp"

namespace orvane::ai::offline {

using nlohmann::json;

std::uint8_t clamp_spiciness(std::uint32_t level) {
    // Clamps before narrowing: 0 becomes 1 and 256 becomes 5. Narrowing first would turn 256 into
    // 0 and so into level 1.
    return static_cast<std::uint8_t>(std::clamp<std::uint32_t>(level, 1, 5));
}

StepRange step_range(std::uint8_t level) {
    constexpr StepRange ranges[] = {{2, 3}, {3, 4}, {4, 6}, {6, 8}, {6, 10}};
    // The clamp keeps the index between 0 and 4 for every possible level: 0 reads {2, 3} and 9
    // reads {6, 10}.
    return ranges[clamp_spiciness(level) - 1];
}

// Level 3 asks for "4 to 6" steps, and a missing language falls back to "en". The kickoff rule and
// the step maximum are enforced again by parse_breakdown_reply, so changes to them belong in both
// places.
std::string breakdown_system_prompt(std::uint8_t level, std::optional<std::string_view> language) {
    const auto range = step_range(level);
    return "You are an empathetic, shame-free executive function coach. The user is overwhelmed by a task. Break it "
           "down into " +
           std::to_string(range.minimum) + " to " + std::to_string(range.maximum) +
           " small, concrete, actionable steps. RULES: 1. The VERY FIRST STEP must be an effortless kickoff that can "
           "be started within 2 minutes (is_startable_two_minute_step=true, estimated_minutes=2). 2. Keep titles "
           "active and bite-sized (under 80 characters), and specific to this task: name the real objects, places "
           "and people involved. Never use filler such as 'phase 1' or 'core work'. 3. Each tip is one short "
           "sentence, or an empty string. 4. Never shame or judge. 5. Use the notes and list only to make the steps "
           "specific; never repeat the notes back as a step unless it is one. 6. Every step is something the user "
           "does in the world. Never a step that only operates a device or app (opening an app, unlocking or picking "
           "up a phone, finding a contact, tapping or clicking), and never a step that is only waiting. Start at the "
           "first real decision or action. 7. No filler: never 'as needed', 'if needed', 'keep going', 'check it "
           "off', 'think about it', or 'review and edit' without saying what to check. 8. Estimate each step's "
           "minutes honestly (most take 2 to 15); don't make them grow step by step. 9. When reference steps are "
           "given, they show what this kind of task usually involves: improve them for this task, drop the ones that "
           "don't apply, and keep their plain, concrete style. 10. Output strictly valid JSON matching this schema: "
           "{\"encouragement_notice\": \"...\",\"is_atomic_bypass\": false,\"steps\": [{ \"title\": \"...\", "
           "\"estimated_minutes\": 2, \"is_startable_two_minute_step\": true, \"tips\": \"...\" }]} " +
           language_instruction("every step title, tip and the encouragement_notice", language.value_or("en"));
}

// Built once, on first use. Every field is required here, yet the parser still checks each one, so
// a reply that ignores the schema can lose a step or a field without causing a type error.
const ReplySchema& breakdown_reply_schema() {
    static const ReplySchema schema{
        "task_breakdown", "Small concrete steps for one task, the first a 2-minute kickoff.",
        json::parse(R"({"additionalProperties":false,"properties":{"encouragement_notice":{"type":"string"},
            "is_atomic_bypass":{"type":"boolean"},"steps":{"items":{"additionalProperties":false,"properties":{
            "estimated_minutes":{"type":"integer"},"is_startable_two_minute_step":{"type":"boolean"},
            "tips":{"type":"string"},"title":{"type":"string"}},
            "required":["title","estimated_minutes","is_startable_two_minute_step","tips"],"type":"object"},
            "type":"array"}},"required":["encouragement_notice","is_atomic_bypass","steps"],"type":"object"})")};
    return schema;
}

// Only a missing or empty steps list, no usable step, or too much filler fails the reply. Other
// defects are repaired with defaults.
std::expected<BreakdownReply, std::string> parse_breakdown_reply(std::string_view reply, std::string_view title,
                                                                 std::uint8_t level, std::string_view model_tag,
                                                                 std::string_view language,
                                                                 const i18n::MessageFormatter& messages) {
    auto value = parse_reply_json(reply);
    if (!value) return std::unexpected(value.error());
    if (!value->is_object() || !value->contains("steps") || !(*value)["steps"].is_array())
        return std::unexpected("Missing 'steps' array in breakdown JSON");
    const auto& given = (*value)["steps"];
    if (given.empty()) return std::unexpected("LLM returned 0 breakdown steps");
    const auto range = step_range(level);
    std::vector<BreakdownStep> steps;
    std::vector<std::string> seen;
    std::size_t dropped = 0;
    for (const auto& e : given) {
        // The cap counts accepted steps, so skipped entries don't use it up. At level 1 reading
        // stops after three good steps.
        if (steps.size() >= range.maximum) break;
        if (!e.is_object() || !e.contains("title") || !e["title"].is_string()) continue;
        // The limit is looser than the 80 characters the prompt asks for, so a slight overrun is
        // kept whole.
        auto step_title = shorten_text(e["title"].get_ref<const std::string&>(), 120);
        if (step_title.empty()) continue;
        auto lower = base::to_lower(step_title);
        // Compared in lower case after shortening, so "Call Mom" and "call mom" are one step and
        // the first wins. Duplicates don't count as dropped.
        if (std::find(seen.begin(), seen.end(), lower) != seen.end()) continue;
        // Filler titles are counted but not added to seen, so the same filler given twice adds two
        // to dropped.
        if (is_filler_step(step_title, language)) {
            ++dropped;
            continue;
        }
        seen.push_back(std::move(lower));
        BreakdownStep s;
        // The schema has no id field, so one is used only if a reply brings it anyway and it
        // parses as a UUID; otherwise a new one is generated below.
        if (e.contains("id") && e["id"].is_string()) {
            if (auto id = base::Uuid::parse(e["id"].get_ref<const std::string&>())) s.id = id->to_string();
        }
        if (s.id.empty()) {
            auto id = base::Uuid::new_v4();
            if (id) s.id = id->to_string();
        }
        // Stays at 10 when the estimate is missing, not an integer, or negative. Given values are
        // clamped, so 0 becomes 1 and 500 becomes 240.
        s.estimated_minutes = 10;
        if (e.contains("estimated_minutes") && e["estimated_minutes"].is_number_integer()) {
            const auto& m = e["estimated_minutes"];
            // The unsigned test comes first because a value above the signed range could look
            // negative when read as int64_t. Negative values must be kept out of the uint64_t read
            // below, where -5 would wrap to a huge number and end up as 240.
            const bool non_negative = m.is_number_unsigned() || m.get<std::int64_t>() >= 0;
            if (non_negative)
                s.estimated_minutes = static_cast<std::uint32_t>(std::clamp<std::uint64_t>(m.get<std::uint64_t>(), 1, 240));
        }
        s.is_startable_two_minute_step = e.contains("is_startable_two_minute_step") &&
                                         e["is_startable_two_minute_step"].is_boolean() &&
                                         e["is_startable_two_minute_step"].get<bool>();
        if (e.contains("tips") && e["tips"].is_string()) {
            auto tip = shorten_text(e["tips"].get_ref<const std::string&>(), 240);
            if (!tip.empty()) s.tips = std::move(tip);
        }
        s.title = std::move(step_title);
        steps.push_back(std::move(s));
    }
    if (steps.empty()) return std::unexpected("LLM returned no usable breakdown steps");
    // Too few steps are an error only if filler was removed, and one below the minimum is
    // tolerated. At level 3, whose minimum is 4, three steps left pass and two fail; with nothing
    // dropped, even a single step is accepted.
    if (dropped > 0 && steps.size() + 1 < range.minimum)
        return std::unexpected("LLM steps missed the bar: " + std::to_string(dropped) + " dropped, " +
                               std::to_string(steps.size()) + " left");
    auto kickoff = std::find_if(steps.begin(), steps.end(), [](const BreakdownStep& s) { return s.is_startable_two_minute_step; });
    // Moves the first flagged step to the front and keeps the others in order: A, B, K, C becomes
    // K, A, B, C. With no flagged step, the first one takes the role.
    if (kickoff != steps.end()) std::rotate(steps.begin(), kickoff, kickoff + 1);
    // Has to run after the rotation, since numbers and flags follow the final positions. Clearing
    // the flag elsewhere leaves exactly one kickoff even if the model marked several.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].sort_order = static_cast<std::uint32_t>(i + 1);
        steps[i].is_startable_two_minute_step = i == 0;
    }
    // Caps the kickoff at two minutes: 10 becomes 2, while 1 stays 1.
    steps.front().estimated_minutes = std::min<std::uint32_t>(steps.front().estimated_minutes, 2);
    BreakdownReply out;
    out.original_task_title = std::string(base::trim_white_space(title));
    out.spiciness_level = clamp_spiciness(level);
    if (value->contains("encouragement_notice") && (*value)["encouragement_notice"].is_string())
        out.encouragement_notice =
            std::string(base::trim_white_space((*value)["encouragement_notice"].get_ref<const std::string&>()));
    // Covers a notice that is absent, mistyped or only white space.
    if (out.encouragement_notice.empty())
        out.encouragement_notice = messages.format_message(language, "ai-breakdown-encouragement-fallback", {}, false);
    // Must be read before the move below, which gives the steps away.
    out.first_step_id = steps.front().id;
    out.steps = std::move(steps);
    out.is_atomic_bypass = value->contains("is_atomic_bypass") && (*value)["is_atomic_bypass"].is_boolean() &&
                           (*value)["is_atomic_bypass"].get<bool>();
    out.provider_used = std::string(model_tag);
    return out;
}

}  // namespace orvane::ai::offline
