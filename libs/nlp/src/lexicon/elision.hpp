// Elided words of the lexicons (French "qu'", "d'") found at the start of a
// longer word. Pure; any thread.
#pragma once

#include <optional>
#include <string_view>

#include "orvane/nlp/lexicon.hpp"

namespace orvane::nlp {

// The first word of a `kind` entry ending with "'" that begins `text`.
std::optional<std::string_view> find_elided_prefix(Lexicons lexicons, const LexKind& kind, std::string_view text);

}  // namespace orvane::nlp
