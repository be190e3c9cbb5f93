// Trim my day: for each of today's active tasks, keep it, break it down, or
// move it to tomorrow or later, so the day fits the sustainable capacity.
// Pinned tasks and near ones (an urgent alarm, or due within 48 hours) never
// move. Offline by a fixed rule set, or from a model's reply held to the
// same protection rules. Pure; any thread.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/ai/provider_shapes.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/i18n/messages.hpp"

namespace orvane::ai::offline {

struct TrimSuggestion {
    std::string task_id;
    std::string task_title;
    std::string action;  // keep_today, break_down, move_to_tomorrow, move_to_later
    std::string target_horizon;
    std::uint32_t estimated_minutes = 0;
    std::string reason;
    bool is_protected = false;
};

struct TrimPlan {
    std::uint32_t total_before_minutes = 0;
    std::uint32_t total_after_minutes = 0;
    std::uint32_t target_capacity_minutes = 0;
    std::string summary_message;
    std::vector<TrimSuggestion> suggestions;
    std::string provider_used = "heuristic";
    std::optional<std::string> fallback_notice;
};

struct TrimInputs {
    const std::vector<domain::Task>& tasks;
    std::uint32_t daily_capacity = 0;  // 0 reads as 330
    std::uint32_t booked_minutes = 0;
    domain::Timestamp now;
    std::string_view language;
    const i18n::MessageFormatter& messages;
};

std::uint32_t target_capacity(std::uint32_t daily_capacity, std::uint32_t booked_minutes);
std::uint32_t trim_task_minutes(const domain::Task& task);

TrimPlan offline_trim_plan(const TrimInputs& in);
std::expected<TrimPlan, std::string> parse_trim_reply(std::string_view reply, const TrimInputs& in,
                                                      std::string_view model_tag);
std::string trim_summary_message(const std::vector<TrimSuggestion>& suggestions, std::uint32_t before,
                                 std::uint32_t after, std::uint32_t capacity, std::uint32_t booked,
                                 std::string_view language, const i18n::MessageFormatter& messages);
std::string trim_system_prompt(std::string_view language);
const ReplySchema& trim_reply_schema();
// The model's user prompt. Locked tasks are left out, so that their titles
// never reach a cloud provider; the model then does not mention them and
// they stay today.
std::string trim_user_prompt(const TrimInputs& in);

}  // namespace orvane::ai::offline
