// The constant word lists of the filler-step filter.
#pragma once

#include <span>
#include <string_view>

namespace orvane::ai::offline {

std::span<const std::string_view> filler_phrases(std::string_view content_language);
std::span<const std::string_view> waiting_leads();
std::span<const std::string_view> device_leads();
std::span<const std::string_view> device_words();

}  // namespace orvane::ai::offline
