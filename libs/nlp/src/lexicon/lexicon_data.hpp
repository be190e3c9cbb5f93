// The five static lexicon tables.
#pragma once

#include <iterator>

#include "orvane/nlp/lexicon.hpp"

namespace orvane::nlp::detail {

extern const LexiconData kEnglishLexicon;
extern const LexiconData kSpanishLexicon;
extern const LexiconData kFrenchLexicon;
extern const LexiconData kGermanLexicon;
extern const LexiconData kPortugueseLexicon;

}  // namespace orvane::nlp::detail
