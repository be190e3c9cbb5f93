// The extractor: one pass over a capture's tokens that finds repeat phrases
// and dated mentions in all five capture languages, then joins mentions that
// belong together; and its entry, which first lets the lexicon passes claim
// the tokens they understood. Pure; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "orvane/domain/recurrence.hpp"
#include "orvane/nlp/date_parser.hpp"
#include "orvane/nlp/extractor_passes.hpp"

namespace orvane::nlp {

// A repeat rule as the extractor builds it: the task model's pattern held
// flat, with 255 standing for "last".
struct ExtractorRule {
    static constexpr std::uint8_t kAfterCompletion = 255;
    std::uint8_t cadence = 0;  // 0 daily .. 6 yearly, 255 after completion
    std::uint8_t value_a = 0;
    std::uint8_t value_b = 0;
    std::uint32_t interval = 1;
    std::vector<std::uint8_t> days;
    std::optional<CivilDate> until_date;

    domain::RecurrenceRule to_rule() const;
};

enum class LimitKind : std::int32_t { none = -1, days = 0, months = 1, occurrences = 2 };

struct RepeatMention {
    domain::RecurrenceRule rule;
    LimitKind limit_kind = LimitKind::none;
    std::uint32_t limit_count = 0;
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::optional<CivilTime> time;
    std::uint8_t day_part = 255;
    // The rule before the reference date filled its open days, for the date
    // assignment to anchor on the task's own date.
    std::optional<domain::RecurrenceRule> written;
};

struct ExtractorOutput {
    std::vector<DateMention> dates;
    std::vector<RepeatMention> repeats;
};

ExtractorOutput run_extractor(const CaptureTokens& tokens, CivilDateTime now, const DateOrderContext& order,
                              Lexicons lexicons);

struct ExtractionResult {
    std::vector<PassSpan> spans;
    std::set<std::uint64_t> claimed;
    std::vector<DateMention> dates;
    std::vector<RepeatMention> repeats;
};

inline constexpr std::uint32_t kReminderLeadBound = 527040;  // 366 days in minutes
inline constexpr std::uint32_t kSameDayLeadBound = 1439;

ExtractionResult extract_mentions(const CaptureTokens& tokens, Lexicons lexicons, CivilDateTime now,
                                  const DateOrderContext& order, std::uint32_t minutes_bound = kReminderLeadBound);

// Repeat-reading helpers, over a run of tokens.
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
