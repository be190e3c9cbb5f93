// The two lexicon passes that run before the extractor core: reminder
// requests ("remind me 30 minutes before"), then marker words (#tag, @list,
// !urgent, ~focus) and estimates ("~45m", "for 2 hours"). Each records what
// it found and claims the tokens it used. Pure; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "orvane/nlp/extractor.hpp"
#include "orvane/nlp/token.hpp"

namespace orvane::nlp {

void extractor_pass_lexicon(const CaptureTokens& tokens, std::vector<PassSpan>& spans, ClaimedTokens& claimed,
                            std::uint32_t lead_bound, Lexicons lexicons);
void extractor_pass_spans(const CaptureTokens& tokens, std::vector<PassSpan>& spans, ClaimedTokens& claimed,
                          Lexicons lexicons);

// Minutes of a number and a unit word (minutes or hours), at most 10080.
std::optional<std::uint32_t> read_unit_duration(float number, std::string_view unit, Lexicons lexicons);
std::optional<float> read_decimal(std::string_view text, Lexicons lexicons);
// A duration in one token (30min, 1h30, 1.5h, ~45m) in minutes, at most 10080.
std::optional<std::uint32_t> read_compact_duration(std::string_view text, Lexicons lexicons);

}  // namespace orvane::nlp
