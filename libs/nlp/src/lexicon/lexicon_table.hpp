// Reads a lexicon table (lexicons/<lang>.tsv) into a lexicon definition,
// and names the word kinds the tables use. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/result.hpp"
#include "orvane/nlp/lexicon.hpp"

namespace orvane::nlp {

// A kind as the tables write it: the tag name, then its value and unit form
// where it has them ("Today", "Weekday 1", "Unit 0 3").
std::optional<LexKind> lex_kind_named(std::string_view name);

// The definition's words are views into `table`, which must outlive it.
base::Result<LexiconData, base::Error> read_lexicon_table(std::string_view table);

}  // namespace orvane::nlp
