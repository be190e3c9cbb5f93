// Helpers shared by the nlp tests.
#pragma once

#include <initializer_list>
#include <vector>

#include "orvane/domain/time/time_values.hpp"
#include "orvane/nlp.hpp"

namespace nlp_test {

inline std::vector<const orvane::nlp::Lexicon*> lexicons(std::initializer_list<orvane::nlp::CaptureLanguage> ids) {
    std::vector<const orvane::nlp::Lexicon*> out;
    for (auto id : ids) out.push_back(&orvane::nlp::lexicon_for(id));
    return out;
}

inline orvane::domain::CivilDate ymd(int y, int m, int d) { return *orvane::domain::new_civil_date(y, m, d); }
inline orvane::domain::CivilTime time(unsigned h, unsigned m) { return *orvane::domain::new_civil_time(h, m, 0); }

}  // namespace nlp_test
