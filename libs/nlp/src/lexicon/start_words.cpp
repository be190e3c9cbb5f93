#include "lexicon/start_words.hpp"

#include "lexicon/word_lookup.hpp"
#include "text.hpp"

namespace orvane::nlp::detail {

namespace {

bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool all_letters(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size())
        if (!text::is_alphabetic(text::next(s, i))) return false;
    return true;
}

}  // namespace

bool plain_word_without(Lexicons lexicons, const CaptureToken& token, const LexTagSet& tags) {
    const std::string& s = token.text;
    if (s.empty() || token.punctuation) return false;
    bool ascii = true, digit = false;
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
        else if (c >= '0' && c <= '9') digit = true;
        else if (!ascii_letter(c)) return false;
    }
    if (ascii) {
        // The letters alone ("item" of "item12") and the whole word
        // lower-cased; digits after a letter lead no number.
        if (!ascii_letter(s[0]) || word_may_begin(lexicons, letters_of(lexicons, s), tags)) return false;
        return !digit || !word_may_begin(lexicons, lower_of(lexicons, s), tags);
    }
    // Beyond ASCII, letters alone whose lower-case form is letters alone:
    // then the trimmed and the lower-cased forms are one.
    if (digit || !all_letters(s)) return false;
    const MemoText lower = letters_of(lexicons, s);
    return all_letters(lower) && !word_may_begin(lexicons, lower, tags);
}

}  // namespace orvane::nlp::detail
