// The lexicon tables (lexicons/<lang>.tsv) as compiled into the library.
#pragma once

#include <string_view>

#include "orvane/nlp/lexicon.hpp"

namespace orvane::nlp::detail {

// The table text of a capture language; empty past pt.
std::string_view embedded_lexicon_table(CaptureLanguage language);

}  // namespace orvane::nlp::detail
