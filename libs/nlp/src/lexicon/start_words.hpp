// Plain words the extractor may pass over: a word that no consulted lexicon
// gives any of a reader's first-word tags cannot start what that reader
// reads. Internal to nlp; any thread.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "orvane/nlp/lexicon.hpp"
#include "orvane/nlp/token.hpp"

namespace orvane::nlp::detail {

constexpr LexTagSet tag_set(std::initializer_list<LexTag> tags) {
    LexTagSet s;
    for (LexTag t : tags) s.bits[static_cast<unsigned>(t) >> 6] |= std::uint64_t(1) << (static_cast<unsigned>(t) & 63);
    return s;
}

constexpr LexTagSet tag_union(LexTagSet a, const LexTagSet& b) {
    a.bits[0] |= b.bits[0];
    a.bits[1] |= b.bits[1];
    return a;
}

// True for a word of letters (or of ASCII letters and digits led by a
// letter) to which no consulted lexicon gives, in its letters-only or its
// lower-cased form, a kind or a phrase it begins with one of `tags`. Such a
// word leads no number, has no brace, sign, colon, hyphen, dot or slash, and
// every trimmed or lower-cased form a reader makes of it is one of those two.
bool plain_word_without(Lexicons lexicons, const CaptureToken& token, const LexTagSet& tags);

}  // namespace orvane::nlp::detail
