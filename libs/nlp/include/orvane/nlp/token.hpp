// The capture token, the tokenizer and the token pre-pass (compound
// splitting, German day ordinals, phrase joining). Pure; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/nlp/lexicon.hpp"

namespace orvane::nlp {

struct CaptureToken {
    std::string text;
    std::uint64_t start = 0;  // characters (Unicode scalars)
    std::uint64_t end = 0;
    std::uint64_t byte_start = 0;
    std::uint64_t byte_end = 0;
    std::uint64_t source_start = 0;
    std::uint64_t source_end = 0;
    bool consumed = false;
    bool punctuation = false;
    std::uint64_t u16_start = 0;  // UTF-16 code units, for the page
    std::uint64_t u16_end = 0;

    friend bool operator==(const CaptureToken&, const CaptureToken&) = default;
};

using CaptureTokens = std::vector<CaptureToken>;

CaptureTokens tokenize_capture(std::string_view text);
CaptureTokens preprocess_tokens(Lexicons lexicons, CaptureTokens tokens);

// A token whose text begins with "!", "#", "{", "~" or "@". Asked of
// nearly every token by several passes, so read in place.
inline bool is_sigil_token(const CaptureToken& token) {
    if (token.text.empty()) return false;
    const char c = token.text[0];
    return c == '!' || c == '#' || c == '{' || c == '~' || c == '@';
}

// The texts of tokens [from, to), with one space wherever two neighbours do
// not touch in the capture text.
std::string tokens_text(const CaptureTokens& tokens, std::size_t from, std::size_t to);

// Number of tokens from `pos` that form a string of `kind`, or none.
std::optional<std::size_t> match_phrase_at(Lexicons lexicons, const LexKind& kind, const CaptureTokens& tokens,
                                           std::size_t pos);

// The same, reading tokens at or past `limit` as empty words.
std::optional<std::size_t> match_phrase_within(Lexicons lexicons, const LexKind& kind, const CaptureTokens& tokens,
                                               std::size_t pos, std::size_t limit);

// A date item of the extractor: its first token and the token after its last.
struct TokenRange {
    std::size_t first = 0;
    std::size_t end = 0;
};

// The first token of item `item` where a tonight phrase or a This word begins.
std::optional<std::size_t> find_tonight_or_this(const CaptureTokens& tokens, Lexicons lexicons,
                                                const std::vector<TokenRange>& items, std::size_t item);

}  // namespace orvane::nlp
