/*
 * Makes a title from what is left of a captured line once the recognised spans are blanked out.
 * The remaining text is split into words, stray dashes and punctuation are dropped or glued to
 * their neighbours, and the result is joined with single spaces. If nothing remains, a consumed
 * schedule word can stand in as the title. A separate finishing step strips one leading connector,
 * either a whole word or an elided prefix ending in an apostrophe.
 */
#include "orvane/nlp/capture/title.hpp"

#include "lexicon/word_keys.hpp"
#include "lexicon/word_lookup.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

bool is_title_punct(char32_t c) {
    switch (c) {
        case U'!': case U'(': case U')': case U',': case U'-': case U'.': case U':': case U';': case U'?':
        case U'\u2013': case U'\u2014': case U'\u2026': return true;
        default: return false;
    }
}

// Besides pictographs, this accepts the joiners, variation selectors and tag characters that occur
// inside emoji sequences.
bool is_symbol_start(char32_t c) {
    return (c >= 0x2190 && c <= 0x21FF) || (c >= 0x2300 && c <= 0x23FF) || (c >= 0x2600 && c <= 0x27BF) ||
           (c >= 0x2B00 && c <= 0x2BFF) || (c >= 0x1F000 && c <= 0x1FAFF) || c == 0xFE0E || c == 0xFE0F ||
           c == 0x200D || c == 0x20E3 || (c >= 0xE0020 && c <= 0xE007F);
}

bool is_dash_word(std::string_view w) { return w == "-" || w == "\u2013" || w == "\u2014"; }

bool only_title_punct(std::string_view w) {
    if (w.empty()) return false;
    for (const auto& c : text::chars(w))
        if (!is_title_punct(c.cp)) return false;
    return true;
}

bool has_kind(Lexicons lexicons, std::string_view word, LexTag tag) { return word_has_tag(lexicons, word, tag); }

// The predicate says what to keep, so white space, commas, colons and semicolons go from both ends
// while a closing "!" or "?" stays.
std::string trim_edges(std::string_view s) {
    return std::string(text::trim_view(
        s, [](char32_t c) { return !(text::is_white_space(c) || c == U',' || c == U':' || c == U';'); }));
}

}  // namespace

std::string build_capture_title(std::string_view text_part, const std::vector<CaptureSpan>& spans,
                                const CaptureTokens& tokens, const ConsumedSet& consumed, Lexicons lexicons) {
    // The line's characters with those of the spans blanked out.
    std::vector<char32_t> cut;
    cut.reserve(text_part.size());
    for (const auto& c : text::chars(text_part)) cut.push_back(c.cp);
    const std::size_t n = cut.size();
    // Span offsets count characters, which is why the text was decoded first. Writing spaces
    // instead of erasing keeps later spans' offsets valid and stops the words on either side from
    // fusing. An end beyond the text is clamped, and a start beyond it blanks nothing.
    for (const auto& s : spans) {
        std::size_t end = std::min<std::uint64_t>(s.end, n);
        for (std::size_t i = s.start; i < end; ++i) cut[i] = U' ';
    }

    std::string escaped;
    escaped.reserve(text_part.size());
    for (std::size_t i = 0; i < cut.size(); ++i) {
        // A backslash goes only at the start of a word with something after it, so "\#tag" becomes
        // "#tag" and "a\b" is untouched. Of two leading backslashes the second stays, because the
        // test looks at the uncut neighbour.
        if (cut[i] == U'\\' && (i == 0 || text::is_white_space(cut[i - 1])) && i + 1 < cut.size() &&
            !text::is_white_space(cut[i + 1]))
            continue;
        if (cut[i] < 0x80) escaped.push_back(static_cast<char>(cut[i]));
        else text::append(escaped, cut[i]);
    }

    std::vector<std::string> words;
    {
        std::string cur;
        for (const auto& c : text::chars(escaped)) {
            if (text::is_white_space(c.cp)) {
                if (!cur.empty()) words.push_back(std::move(cur));
                // The string may just have been moved from, so it is cleared before it collects
                // the next word.
                cur.clear();
            } else {
                cur.append(escaped, c.byte, c.len);
            }
        }
        if (!cur.empty()) words.push_back(std::move(cur));
    }

    std::vector<std::string> out;
    for (auto& w : words) {
        if (is_dash_word(w)) {
            // A dash is kept only after a real word, so a leading dash vanishes and "a - - b"
            // becomes "a - b".
            if (!out.empty() && !is_dash_word(out.back())) out.push_back(w);
            continue;
        }
        if (only_title_punct(w)) {
            // Free-standing punctuation is glued to the word before it, so "done !" becomes
            // "done!". With no word before it, or after a word already ending in a comma, period,
            // colon or semicolon, it is dropped.
            if (out.empty() || is_dash_word(out.back())) continue;
            char last = out.back().back();
            if (last == ',' || last == '.' || last == ':' || last == ';') continue;
            out.back() += w;
            continue;
        }
        // Leading title marks before a symbol go.
        bool lead = false;
        std::size_t rest = w.size();
        char32_t first = 0;
        for (const auto& c : text::chars(w)) {
            if (is_title_punct(c.cp)) {
                lead = true;
                continue;
            }
            rest = c.byte;
            first = c.cp;
            break;
        }
        // Leading marks go only when a symbol follows them. An ordinary word such as "(maybe)"
        // keeps its bracket.
        if (lead && rest < w.size() && is_symbol_start(first)) out.push_back(w.substr(rest));
        else out.push_back(std::move(w));
    }
    while (!out.empty() && is_dash_word(out.back())) out.pop_back();
    if (!out.empty()) {
        std::string& last = out.back();
        // One closing period is dropped, but an ellipsis stays, and so does the period of a word
        // the lexicons list as an abbreviation.
        if (last.ends_with(".") && !last.ends_with("..")) {
            std::string bare = last;
            while (!bare.empty() && bare.back() == '.') bare.pop_back();
            if (!has_kind(lexicons, text::lower(bare), LexTag::Abbreviation)) last.pop_back();
        }
    }
    std::string joined;
    for (const auto& w : out) {
        if (!joined.empty()) joined += ' ';
        joined += w;
    }
    std::string title = trim_edges(joined);
    if (title.empty()) {
        // Only the first token that is not punctuation is considered. It becomes the title, in its
        // own spelling, if it was consumed and is a schedule lead word; otherwise the title stays
        // empty.
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i].punctuation) continue;
            if (consumed.contains(i) && has_kind(lexicons, detail::alphanumeric_of(lexicons, tokens[i].text), LexTag::ScheduleLead))
                title = tokens[i].text;
            break;
        }
    }
    return title;
}

std::string finish_capture_title(std::string title, Lexicons lexicons) {
    // A title without a space is left alone here, so a lone connector word is not emptied.
    if (auto sp = title.find(' '); sp != std::string::npos) {
        std::string w = title.substr(0, sp);
        std::string low = text::lower(w);
        // The first word must be all lower case or have just its first letter raised. If "to" is a
        // connector, "to call" and "To call" both lose it, but "TO call" does not.
        bool qualifies = w == low;
        if (!qualifies && !low.empty() && low[0] >= 'a' && low[0] <= 'z') {
            std::string cap = low;
            cap[0] = static_cast<char>(cap[0] - 'a' + 'A');
            qualifies = w == cap;
        }
        if (qualifies && has_kind(lexicons, low, LexTag::RemindConnector)) title = title.substr(sp + 1);
    }
    const std::string folded = fold_for_lexicon(text::lower(title));
    for (const Lexicon* lex : lexicons)
        for (const LexiconEntry& e : lex->data().entries) {
            if (e.kind.tag != LexTag::RemindConnector) continue;
            for (std::string_view v : e.words) {
                if (!v.ends_with('\'')) continue;
                // The title must be longer than the prefix. The first match in lexicon order wins,
                // and only one prefix is removed.
                if (folded.size() > v.size() && folded.starts_with(v)) {
                    auto tc = text::decode(title);
                    // Lower-casing and folding can change byte lengths, so the prefix is measured
                    // in characters and the cut is made at that character's byte in the unfolded
                    // title.
                    std::size_t drop = text::count_chars(v);
                    return drop < tc.size() ? title.substr(tc[drop].byte) : std::string();
                }
            }
        }
    return title;
}

}  // namespace orvane::nlp
