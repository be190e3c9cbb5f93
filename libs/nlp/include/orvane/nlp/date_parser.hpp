// The date parser: one date-and-time mention read at a token (deadline and
// do-date leads, braced deadlines, end of day, in-N-minutes, time first or
// date first), and the joining and merging of mentions. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orvane/nlp/date_scan.hpp"
#include "orvane/nlp/extractor_passes.hpp"
#include "orvane/nlp/time_readers.hpp"

namespace orvane::nlp {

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

std::optional<DateMention> parse_date_mention(TokenView tokens, CivilDateTime now, const DateOrderContext& order,
                                              Lexicons lexicons);
std::optional<DateMention> read_date_then_time(TokenView tokens, std::size_t skip, bool deadline, CivilDateTime now,
                                               const DateOrderContext& order, Lexicons lexicons);

struct InDuration {
    CivilDateTime at;
    std::uint64_t consumed = 0;
};
std::optional<InDuration> read_in_duration(TokenView tokens, CivilDateTime now, Lexicons lexicons);


bool combine_mentions(DateMention& first, DateMention& second, int strictness, CivilDateTime now);
void merge_mentions(DateMention& kept, DateMention& absorbed);

}  // namespace orvane::nlp
