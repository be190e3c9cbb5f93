// Reading a model's task breakdown: the prompt and reply schema, and the
// clamps a reply goes through (step count by spiciness, titles and tips
// shortened, repeats and filler dropped, minutes bounded, the two-minute
// kickoff first). The recipe-based offline answer lives with the recipes.
// Pure; any thread.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/ai/provider_shapes.hpp"
#include "orvane/i18n/messages.hpp"

namespace orvane::ai::offline {

struct BreakdownStep {
    std::string id;
    std::uint32_t sort_order = 0;
    std::string title;
    std::uint32_t estimated_minutes = 0;
    bool is_startable_two_minute_step = false;
    std::optional<std::string> tips;
};

struct BreakdownReply {
    std::string original_task_title;
    std::uint8_t spiciness_level = 1;
    std::string encouragement_notice;
    std::string first_step_id;
    std::vector<BreakdownStep> steps;
    bool is_atomic_bypass = false;
    std::string provider_used;
};

struct StepRange {
    std::size_t minimum, maximum;
};

// The page's spiciness: 0 and 1 give 1, 5 and above give 5.
std::uint8_t clamp_spiciness(std::uint32_t level);
StepRange step_range(std::uint8_t level);
std::string breakdown_system_prompt(std::uint8_t level, std::optional<std::string_view> language);
const ReplySchema& breakdown_reply_schema();
std::expected<BreakdownReply, std::string> parse_breakdown_reply(std::string_view reply, std::string_view title,
                                                                 std::uint8_t level, std::string_view model_tag,
                                                                 std::string_view language,
                                                                 const i18n::MessageFormatter& messages);

}  // namespace orvane::ai::offline
