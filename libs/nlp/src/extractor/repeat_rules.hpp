// The repeat rules of the extractor: which phrase at a position is a repeat.
#pragma once

#include "extractor/repeat_helpers.hpp"
#include "orvane/nlp/extractor.hpp"

namespace orvane::nlp::detail {

bool repeat_day_unit_prefix(Lexicons lexicons, std::string_view w);

struct RepeatFound {
    RepeatMention mention;
    std::optional<DateMention> deadline;  // "due the 1st of every month"
};

// A repeat phrase at the start of `run` (absolute position `p`), or none.
std::optional<RepeatFound> read_repeat(TokenView run, std::size_t p, const CaptureTokens& tokens, CivilDateTime now,
                                       const DateOrderContext& order, Lexicons lexicons);

}  // namespace orvane::nlp::detail
