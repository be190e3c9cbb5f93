// The task title of a capture: the line with every recognised element cut
// out and tidied, and the finishing rules that drop a leading connector
// word. Pure; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orvane/nlp/capture/records.hpp"

namespace orvane::nlp {

std::string build_capture_title(std::string_view text, const std::vector<CaptureSpan>& spans,
                                const CaptureTokens& tokens, const ConsumedSet& consumed, Lexicons lexicons);

// Drops a leading connector ("to", "que") and an elided one ("d'", "qu'").
std::string finish_capture_title(std::string title, Lexicons lexicons);

}  // namespace orvane::nlp
