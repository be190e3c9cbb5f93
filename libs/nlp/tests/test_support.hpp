// Helpers shared by the nlp tests, and every header of the library, the
// internal ones too.
#pragma once

#include <initializer_list>
#include <vector>

#include "orvane/domain/time/time_values.hpp"
#include "dates/date_expressions.hpp"
#include "dates/mentions.hpp"
#include "dates/numeric_dates.hpp"
#include "dates/task_dates.hpp"
#include "dates/times_of_day.hpp"
#include "dates/zone_words.hpp"
#include "extractor/passes.hpp"
#include "extractor/repeat_helpers.hpp"
#include "extractor/trailer.hpp"
#include "lexicon/word_keys.hpp"
#include "orvane/nlp.hpp"
#include "word_readers.hpp"

namespace nlp_test {

// The result keeps the order of ids and holds the addresses of what lexicon_for returns by
// reference, so it owns no lexicon.
inline std::vector<const orvane::nlp::Lexicon*> lexicons(std::initializer_list<orvane::nlp::CaptureLanguage> ids) {
    std::vector<const orvane::nlp::Lexicon*> out;
    for (auto id : ids) out.push_back(&orvane::nlp::lexicon_for(id));
    return out;
}

// The result is dereferenced unchecked, so pass only dates that exist: ymd(2024, 2, 29), never a
// 29 February of 2026.
inline orvane::domain::CivilDate ymd(int y, int m, int d) { return *orvane::domain::new_civil_date(y, m, d); }
// Seconds are fixed at 0, and the hour and minute must be valid for the same reason.
inline orvane::domain::CivilTime time(unsigned h, unsigned m) { return *orvane::domain::new_civil_time(h, m, 0); }

}  // namespace nlp_test
