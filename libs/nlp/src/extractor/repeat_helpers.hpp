// Repeat-reading helpers of the extractor, over a run of tokens: weekday
// lists, month intervals and day lists. Pure; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "orvane/nlp/extractor.hpp"
#include "word_readers.hpp"

namespace orvane::nlp {

struct WeekdayList {
    std::vector<std::uint8_t> days;
    std::size_t end = 0;
};
WeekdayList collect_weekdays(TokenView run, std::size_t from, Lexicons lexicons);

struct MonthInterval {
    std::uint32_t interval = 1;
    std::size_t count = 0;
};
std::optional<MonthInterval> month_interval_at(TokenView run, std::size_t b, Lexicons lexicons);
std::size_t month_phrase_len(TokenView run, std::size_t a, Lexicons lexicons);

struct DayListRule {
    ExtractorRule rule;
    std::size_t end = 0;
};
std::optional<DayListRule> parse_day_list(TokenView run, std::size_t start, std::uint32_t interval,
                                          bool plain_allowed, Lexicons lexicons);

}  // namespace orvane::nlp
