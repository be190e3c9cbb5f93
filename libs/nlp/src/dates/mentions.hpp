// The date parser: one date-and-time mention read at a token (deadline and
// do-date leads, braced deadlines, end of day, in-N-minutes, time first or
// date first), and the joining and merging of mentions. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dates/date_expressions.hpp"
#include "orvane/nlp/extractor.hpp"
#include "extractor/passes.hpp"
#include "dates/times_of_day.hpp"
#include "lexicon/start_words.hpp"

namespace orvane::nlp {

std::optional<DateMention> parse_date_mention(TokenView tokens, CivilDateTime now, const DateOrderContext& order,
                                              Lexicons lexicons);

// Every tag the mention readers ask about of a first word (as a kind of its
// own or of a phrase it begins) on their way to a mention: leads, day words,
// times of day, numbers, and the units, weekdays and months read after them.
// parse_date_mention reads nothing at a plain word without any of them.
inline constexpr LexTagSet kMentionStartTags = detail::tag_set({
    LexTag::DueLead,    LexTag::DoLead,     LexTag::PlanFor,    LexTag::DayArticle, LexTag::DayNumberLead,
    LexTag::EndOfDay,   LexTag::In,         LexTag::At,         LexTag::HalfBefore, LexTag::QuarterPast,
    LexTag::QuarterTo,  LexTag::DayPart,    LexTag::InThe,      LexTag::This,       LexTag::Today,
    LexTag::Tomorrow,   LexTag::Yesterday,  LexTag::EndOfWeek,  LexTag::EndOfMonth, LexTag::EndOfYear,
    LexTag::LaterToday, LexTag::MidOf,      LexTag::NumberWord, LexTag::DayAfterTomorrow, LexTag::Next,
    LexTag::Unit,       LexTag::Weekend,    LexTag::Weekday,    LexTag::EndOf,      LexTag::Month,
    LexTag::DayOrdinal,
});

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
