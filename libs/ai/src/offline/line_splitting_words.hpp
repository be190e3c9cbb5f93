// The constant English word lists of the brain dump's line splitter.
#pragma once

#include <span>
#include <string_view>

namespace orvane::ai::offline {

struct LineSplittingWords {
    std::span<const std::string_view> fillers;
    std::span<const std::string_view> subordinators;
    std::span<const std::string_view> abbreviations;       // a single "." after them never breaks
    std::span<const std::string_view> month_abbreviations; // no break when a digit follows
    std::span<const std::string_view> soft_abbreviations;  // a single "." after them breaks softly
};

const LineSplittingWords& line_splitting_words();

}  // namespace orvane::ai::offline
