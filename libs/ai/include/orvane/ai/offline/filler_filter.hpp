// Whether a step of a model's task breakdown is filler rather than work:
// stock phrases in five languages, and for English steps that only wait or
// only operate a phone, app or computer. Pure; any thread.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace orvane::ai::offline {

std::string normalize_step_title(std::string_view title);
std::span<const std::string_view> filler_phrases_for(std::string_view language_tag);
bool has_real_action_piece(std::string_view normalized_title);
bool is_filler_step(std::string_view title, std::string_view language_tag);

}  // namespace orvane::ai::offline
