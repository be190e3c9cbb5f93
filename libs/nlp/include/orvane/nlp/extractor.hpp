// The extractor: one pass over a capture's tokens that finds repeat phrases
// and dated mentions in all five capture languages, then joins mentions that
// belong together; its entry, which first lets the lexicon passes claim the
// tokens they understood; and the records both give. Pure; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "orvane/domain/recurrence.hpp"
#include "orvane/domain/time/time_values.hpp"
#include "orvane/nlp/capture/note.hpp"
#include "orvane/nlp/lexicon.hpp"
#include "orvane/nlp/token.hpp"

namespace orvane::nlp {

using domain::CivilDate;
using domain::CivilDateTime;
using domain::CivilTime;

enum class DottedOrder : std::uint8_t { day_first = 0, month_first = 1, none = 2 };

// The capture's date-order values, from the date-order setting and the locale.
struct DateOrderContext {
    bool day_first = false;
    bool year_first = false;
    DottedOrder dotted_order = DottedOrder::none;
};

struct BareTime {
    std::uint32_t hour = 0;
    std::uint32_t minute = 0;
    friend bool operator==(const BareTime&, const BareTime&) = default;
};

struct DateMention {
    std::vector<CaptureAmbiguity> ambiguities;
    std::uint32_t alternative = 0;  // non-zero: alt_time / alt_date hold another placement
    CivilTime alt_time;
    std::optional<CivilDate> alt_date;
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::optional<std::string> zone_name;
    std::optional<CivilTime> time;
    std::optional<BareTime> bare_time;
    std::optional<CivilDate> date;
    bool is_deadline = false;
    bool asks_am_pm = false;
    std::uint8_t day_part = 255;
};

struct PassSpan {
    enum class Kind : std::uint8_t { tag, list, estimate, energy, horizon, reminder, alarm };
    Kind kind = Kind::tag;
    std::string text;                    // tag and list: the name
    std::uint32_t value = 0;             // estimate minutes, energy weight, horizon
    std::optional<std::uint32_t> lead;   // reminder: minutes before the task; none = at its time
    std::size_t first = 0;               // tokens [first, end)
    std::size_t end = 0;
    friend bool operator==(const PassSpan&, const PassSpan&) = default;
};

using ClaimedTokens = std::set<std::uint64_t>;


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

}  // namespace orvane::nlp
