// The list-learning features of a task title: its first distinct keywords
// and the pairs of neighbouring keywords. Pure; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orvane/nlp/lexicon.hpp"

namespace orvane::nlp {

// The word without an English plural ending (berries -> berry, lists -> list).
std::string singularize_word(std::string_view word);

// At most 8 distinct words (3 characters or more, not digits only, not a
// stop word, singularised) followed by at most 6 neighbouring pairs.
std::vector<std::string> title_keywords(std::string_view title, Lexicons lexicons);

}  // namespace orvane::nlp
