// The repeat rules of the extractor: which phrase at a position is a repeat.
#pragma once

#include "extractor/repeat_helpers.hpp"
#include "lexicon/start_words.hpp"
#include "orvane/nlp/extractor.hpp"

namespace orvane::nlp::detail {

bool repeat_day_unit_prefix(Lexicons lexicons, std::string_view w);

struct RepeatFound {
    RepeatMention mention;
    std::optional<DateMention> deadline;  // "due the 1st of every month"
};

// Every tag read_repeat asks about of a first word on its way to a repeat:
// "every", weekday adverbs, plural and day articles, leads, ordinals, the
// end-of phrases and the frequency adverbs.
inline constexpr LexTagSet kRepeatStartTags = tag_set({
    LexTag::Every,         LexTag::WeekdayEvery, LexTag::PluralArticle, LexTag::On,      LexTag::DoLead,
    LexTag::DueLead,       LexTag::DayArticle,   LexTag::DayNumberLead, LexTag::At,      LexTag::Article,
    LexTag::EndOf,         LexTag::Ordinal,      LexTag::WorkingDays,   LexTag::Daily,   LexTag::Weekly,
    LexTag::Biweekly,      LexTag::Monthly,      LexTag::Quarterly,     LexTag::Yearly,
});

// A repeat phrase at the start of `run` (absolute position `p`), or none.
std::optional<RepeatFound> read_repeat(TokenView run, std::size_t p, const CaptureTokens& tokens, CivilDateTime now,
                                       const DateOrderContext& order, Lexicons lexicons);

}  // namespace orvane::nlp::detail
