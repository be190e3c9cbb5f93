// The trailer test of the extractor passes: whether only markers, a date cue
// or an "at" clock time follow a position. Pure; any thread.
#pragma once

#include <cstddef>

#include "orvane/nlp/lexicon.hpp"
#include "orvane/nlp/token.hpp"

namespace orvane::nlp {

// Whether only the capture's trailer follows position a (bounded by u).
bool trailer_follows(const CaptureTokens& tokens, std::size_t a, std::size_t u, Lexicons lexicons);

}  // namespace orvane::nlp
