// Dates written in digits (5/3, 5.3., 2026-03-05, 12.03.26), read by the
// user's capture date order with a question where two readings remain
// plausible. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orvane/nlp/extractor.hpp"
#include "word_readers.hpp"

namespace orvane::nlp {

struct NumericDateSplit {
    std::vector<std::string> groups;
    std::uint64_t consumed = 0;
    char separator = ' ';
    bool ends_with_dot = false;
    bool spread = false;
};

std::optional<NumericDateSplit> split_numeric_date(TokenView tokens);
std::optional<DateMatch> read_numeric_date(TokenView tokens, CivilDate today, bool deadline, bool word_precedes,
                                           const DateOrderContext& order, Lexicons lexicons);
std::optional<CivilDate> two_digit_year_first(const NumericDateSplit& split);
std::optional<std::uint32_t> digit_group_value(const NumericDateSplit& split, std::size_t k);

// The date question: "Which date is …?" with the chosen date first.
CaptureAmbiguity date_question(std::string raw, CivilDate chosen, CivilDate other, bool deadline);

}  // namespace orvane::nlp
