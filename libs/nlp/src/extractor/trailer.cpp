/*
 * Decides whether the text after a position is just the closing part of a capture. trailer_follows
 * first accepts a rest made up of punctuation and markers, then looks at the first real word for a
 * date cue, or an "at" word with a clock time behind it.
 */
#include "extractor/trailer.hpp"

#include <algorithm>

#include "dates/times_of_day.hpp"
#include "lexicon/word_keys.hpp"
#include "lexicon/word_lookup.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

template <class Keep>
std::string_view trim_view(std::string_view s, Keep keep) {
    // Trimming works on decoded characters but cuts by byte offset, adding the last character's
    // length so a multibyte one isn't split.
    auto chars = text::decode(s);
    std::size_t a = 0, b = chars.size();
    while (a < b && !keep(chars[a].cp)) ++a;
    while (b > a && !keep(chars[b - 1].cp)) --b;
    // Nothing was kept; returning here also keeps b - 1 below from running under 0.
    if (a == b) return {};
    return s.substr(chars[a].byte, chars[b - 1].byte + chars[b - 1].len - chars[a].byte);
}

bool is_marker(const std::string& t) {
    // A lone sign such as "@" isn't a marker; the length test also makes t[0] valid.
    return text::count_chars(t) >= 2 && (t[0] == '!' || t[0] == '#' || t[0] == '@' || t[0] == '~');
}

// A clock time in the text of the token after an "at" word.
bool reads_as_clock(std::string_view raw, Lexicons lexicons) {
    std::string t(trim_view(raw, [](char32_t c) { return c == ':' || text::is_alphanumeric(c); }));
    t = detail::lower_of(lexicons, t);
    if (read_meridiem_time(t, lexicons) || read_hour_letter_time(t, lexicons)) return true;
    if (auto p = first_payload(lexicons, t, LexTag::DayPart); p && (*p == 5 || *p == 8)) return true;
    if (t.empty()) return false;
    // Counts digits in the current group: "9:30" and "18" pass, while "123", ":30" and "9:" fail.
    std::size_t run = 0;
    for (char c : t) {
        if (c == ':') {
            if (run == 0) return false;
            run = 0;
        } else if (c >= '0' && c <= '9') {
            if (++run > 2) return false;
        } else {
            return false;
        }
    }
    return run > 0;
}

}  // namespace

bool trailer_follows(const CaptureTokens& tokens, std::size_t a, std::size_t u, Lexicons lexicons) {
    std::size_t s = std::min({a, u, tokens.size()});
    if (s == tokens.size()) return true;
    bool all_trailer = true;
    for (std::size_t i = s; i < tokens.size(); ++i)
        if (!tokens[i].punctuation && !is_marker(tokens[i].text)) all_trailer = false;
    if (all_trailer) return true;
    // Some token from s on is neither punctuation nor a marker, so this search ends on a valid
    // index.
    std::size_t f = s;
    while (f < tokens.size() && tokens[f].punctuation) ++f;
    const CaptureToken& F = tokens[f];
    const detail::MemoText alnum = detail::alphanumeric_of(lexicons, F.text);
    if (word_has_tag(lexicons, alnum, LexTag::DateCue)) return true;
    // An "at" word alone proves nothing: "at 9:30" is a trailer, "at home" isn't.
    if ((F.text == "@" || word_has_tag(lexicons, alnum, LexTag::At)) && f + 1 < tokens.size()) {
        std::size_t g = f + 1;
        while (g < tokens.size() && tokens[g].punctuation) ++g;
        if (g < tokens.size() && reads_as_clock(tokens[g].text, lexicons)) return true;
    }
    return false;
}

}  // namespace orvane::nlp
