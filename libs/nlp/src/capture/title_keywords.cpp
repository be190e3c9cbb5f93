/*
 * Extracts search features from a title: single keywords first, then pairs of neighbouring
 * keywords, without repeats. Words are cut at non-word characters, lower-cased, filtered and made
 * singular before pairs are formed.
 */
#include "orvane/nlp/capture/title_keywords.hpp"

#include <algorithm>

#include "lexicon/word_keys.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

// The apostrophe counts as part of a word so that possessives reach the clean-up in one piece.
bool is_word_char(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\'';
    return (c >= 0xAA && text::is_alphabetic(c)) || (c >= 0xB2 && text::is_numeric(c));
}

// The linear search keeps first-seen order, and the list stays short because of the caps in
// title_keywords.
void take(std::vector<std::string>& out, std::string s) {
    if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(std::move(s));
}

}  // namespace

std::string singularize_word(std::string_view w) {
    // "parties" becomes "party". "ties" is too short for this rule and falls to the next one,
    // giving "tie". "class" and "bus" stay whole.
    if (w.size() >= 5 && w.ends_with("ies")) return std::string(w.substr(0, w.size() - 3)) + "y";
    if (w.size() >= 4 && w.ends_with('s') && !w.ends_with("ss") && !w.ends_with("us"))
        return std::string(w.substr(0, w.size() - 1));
    return std::string(w);
}

std::vector<std::string> title_keywords(std::string_view title, Lexicons lexicons) {
    std::vector<std::string> kept;
    std::size_t i = 0, start = 0;
    bool in_word = false;
    auto finish = [&](std::size_t end) {
        std::string_view raw = title.substr(start, end - start);
        while (raw.starts_with('\'')) raw.remove_prefix(1);
        while (raw.ends_with('\'')) raw.remove_suffix(1);
        std::string w = to_lower(raw);
        // Quotes around the word are already gone, so "'dog's'" is reduced to "dog" here.
        if (w.size() >= 2 && w.ends_with("'s")) w.resize(w.size() - 2);
        bool digits_only = std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (text::count_chars(w) >= 3 && !digits_only && !word_has_tag(lexicons, w, LexTag::StopWord))
            kept.push_back(singularize_word(w));
    };
    while (i < title.size()) {
        std::size_t at = i;
        char32_t c = text::next(title, i);
        if (is_word_char(c)) {
            if (!in_word) start = at;
            in_word = true;
        } else if (in_word) {
            finish(at);
            in_word = false;
        }
    }
    // A word that runs to the end of the title has no separator after it to trigger finish.
    if (in_word) finish(title.size());
    std::vector<std::string> features;
    for (std::size_t k = 0; k < kept.size() && k < 8; ++k) take(features, kept[k]);
    // Neighbours are taken from the kept words, so a pair can bridge a dropped stop word. At most
    // eight words and six pairs come out.
    for (std::size_t k = 0; k < 6 && k + 1 < kept.size(); ++k) take(features, kept[k] + " " + kept[k + 1]);
    return features;
}

}  // namespace orvane::nlp
