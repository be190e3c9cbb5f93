/*
 * Corrects misspelled words in a text while leaving alone words that the user, their lists or a
 * checker accepts. correct_spelling splits the input at white space and quotes, cuts out the runs
 * of letters and passes each to Pass::decide, which returns either the word itself or a fix and
 * records the fix. Everything else is copied byte for byte, so the output differs from the input
 * only in corrected words. spell_check_capture uses the same path to collect feature keys from
 * both the typed and the corrected wording.
 */
#include "orvane/nlp/capture/spelling.hpp"

#include <algorithm>

#include "orvane/nlp/capture/guesses.hpp"
#include "orvane/nlp/fuzzy_match.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

// The test for values below 128 comes first because isalpha is undefined for values outside the
// unsigned char range.
bool is_letter(char32_t c) { return (c < 128 && std::isalpha(static_cast<int>(c))) || text::is_alphabetic(c); }
bool is_quote(char32_t c) {
    return c == U'"' || c == U'\u00AB' || c == U'\u00BB' || c == U'\u201C' || c == U'\u201D' || c == U'\u201E';
}

// Lexicon tags that do not stop a suggestion from being used. A tag not named here counts as a
// parser word, so new tags block corrections by default.
bool harmless_kind(LexTag t) {
    switch (t) {
        case LexTag::ReferenceNoun: case LexTag::RatioNoun: case LexTag::NumberSign: case LexTag::MoneyWord:
        case LexTag::NotInfinitive: case LexTag::EnergyWord: case LexTag::EveningCue: case LexTag::StopWord:
        case LexTag::EnergyTopic: return true;
        default: return false;
    }
}

// Cuts by the byte length of the first character, so a multi-byte letter such as "é" is raised
// whole.
std::string first_upper(std::string_view s) {
    auto chars = text::decode(s);
    if (chars.empty()) return {};
    return text::upper(s.substr(0, chars[0].len)) + std::string(s.substr(chars[0].len));
}

// State for one correct_spelling call. It refers to the caller's context and literal words, so it
// must not outlive them, and decide needs a non-null speller, which correct_spelling checks
// beforehand.
struct Pass {
    const CaptureContext& context;
    const CaptureOverrides* overrides;
    const std::vector<std::string>& literal_words;
    std::vector<std::string> list_words;
    std::vector<const Lexicon*> lexicons;
    std::vector<SpellingCorrection> corrections;

    // Each early return keeps the word as typed, with the local checks placed before calls to the
    // spelling service. Words under four characters are skipped, as are capitalised words after
    // the start, which are often names.
    std::string decide(std::string_view core, bool at_start) {
        auto chars = text::decode(core);
        if (chars.size() < 4) return std::string(core);
        if (!at_start && text::is_upper(chars[0].cp)) return std::string(core);
        std::size_t letters = 0, lower = 0;
        for (const auto& c : chars)
            if (is_letter(c.cp)) {
                ++letters;
                // An ASCII letter is lower-case unless it is A to Z; others are mapped.
                if (c.cp < 0x80) lower += !(c.cp >= 'A' && c.cp <= 'Z');
                else if (text::lower(core.substr(c.byte, c.len)) == core.substr(c.byte, c.len) && !text::is_upper(c.cp)) ++lower;
            }
        // A word with two or more letters and no lower-case one, such as "NASA", is left alone
        // even at the start.
        if (letters >= 2 && lower == 0) return std::string(core);
        const std::string low = text::lower(core);
        auto in = [&](const std::vector<std::string>& v) { return std::find(v.begin(), v.end(), low) != v.end(); };
        if (in(literal_words) || in(list_words) || is_spelling_kept(low, context, overrides)) return std::string(core);
        // Takes the highest accepted value of any one signal, not the sum: two signals at 1.5 do
        // not reach 2.0.
        float most = -1.0f;
        for (const auto& s : context.signals)
            if (s.feature == low) most = std::max(most, s.accepted);
        if (most >= 2.0f) return std::string(core);

        auto* service = context.speller->service.get();
        if (!service) return std::string(core);
        std::optional<CaptureLanguage> flagged;
        bool own_language_wrong = false;
        for (std::size_t i = 0; i < context.languages.size(); ++i) {
            const CaptureLanguage l = context.languages[i];
            const auto tag = speller_tag(l);
            std::string cap = first_upper(core);
            // The capitalised form is tried as well, so a German noun typed in lower case, "haus"
            // for "Haus", counts as known and is not rewritten.
            if (cap != core && service->check_spelling(cap, tag) == platform::SpellVerdict::correct) return std::string(core);
            auto v = service->check_spelling(core, tag);
            if (v == platform::SpellVerdict::correct) return std::string(core);
            if (v == platform::SpellVerdict::misspelled && !flagged) flagged = l;
            // Only a clear "misspelled" from the first language counts; any other verdict, such as
            // from a checker that cannot answer, blocks the correction. Past the test below,
            // flagged is therefore the first language.
            if (i == 0) own_language_wrong = v == platform::SpellVerdict::misspelled;
        }
        // Only the user's own language may call their word wrong: without its
        // checker, another language would rewrite every word it does not know.
        if (!flagged || !own_language_wrong) return std::string(core);
        auto suggestions = service->suggest_spelling(core, speller_tag(*flagged));
        std::optional<std::string> kept;
        std::size_t best = 0;
        // Looks at the first three suggestions by position; rejected and empty ones use up a place
        // too.
        for (std::size_t i = 0; i < suggestions.size() && i < 3; ++i) {
            std::string s = std::string(trim(suggestions[i]));
            if (s.empty()) continue;
            bool ok = true;
            // Letters and apostrophes only, so a suggestion that splits the word in two is refused
            // for its space.
            for (const auto& c : text::chars(s)) ok = ok && (is_letter(c.cp) || c.cp == U'\'' || c.cp == U'\u2019');
            if (!ok || !is_close_match(core, s)) continue;
            const std::string slow = text::lower(s);
            // A change of case alone is not a correction.
            if (slow == low) continue;
            // A suggestion that has a meaning to the parser is refused, since it would put a
            // command word into the text that the user did not type.
            bool parser_word = false;
            for (const Lexicon* lex : lexicons_for_word(lexicons, slow))
                for (const LexKind& k : lexicon_lookup(*lex, slow)) parser_word = parser_word || !harmless_kind(k.tag);
            if (parser_word) continue;
            std::size_t d = edit_distance(low, slow);
            if (!accept_suggestion(d, chars.size())) {
                // Words of 6 or 7 characters may also differ by 2 if both use exactly the same
                // letters. "freind" and "friend" sort alike and would pass; "garden" and "harder"
                // are at distance 2 but have different letters, so they fail.
                if (d != 2 || (chars.size() != 6 && chars.size() != 7)) continue;
                auto a = text::decode(low), b = text::decode(slow);
                std::vector<char32_t> x, y;
                for (auto& c : a) x.push_back(c.cp);
                for (auto& c : b) y.push_back(c.cp);
                std::sort(x.begin(), x.end());
                std::sort(y.begin(), y.end());
                if (x != y) continue;
            }
            // The smallest distance wins, and the strict comparison keeps the service's earlier
            // suggestion on a tie.
            if (!kept || d < best) {
                kept = s;
                best = d;
            }
        }
        if (!kept) return std::string(core);
        std::string fixed = match_suggestion_case(core, *kept);
        corrections.push_back({std::string(core), fixed});
        return fixed;
    }

    static std::string_view trim(std::string_view s) {
        return text::trim_view(s, [](char32_t c) { return !text::is_white_space(c); });
    }
};

bool has_alnum(std::string_view s) {
    for (const auto& c : text::chars(s))
        if (text::is_alphanumeric(c.cp)) return true;
    return false;
}

}  // namespace

// The word must already be lower case, because the stored values are lowered before the
// comparison. Works without a speller or overrides, and a single rejected spelling signal is
// enough.
bool is_spelling_kept(std::string_view word, const CaptureContext& context, const CaptureOverrides* overrides) {
    if (context.speller && std::find(context.speller->words.begin(), context.speller->words.end(), word) !=
                               context.speller->words.end())
        return true;
    // A word the user chose to keep, or whose fix they turned down.
    if (overrides)
        for (const auto* pairs : {&overrides->set, &overrides->dismissed})
            for (const auto& d : *pairs)
                if (d.field == "spelling" && text::lower(d.value) == word) return true;
    for (const auto& s : context.signals)
        if (s.field == "spelling" && text::lower(s.value) == word && s.rejected > 0.0f) return true;
    return false;
}

// Punctuation at the edges is ignored, but a digit or symbol inside rules the segment out: "end."
// is checked, while "e.g." still has a dot after stripping and is not. A segment of pure
// punctuation passes, which is harmless because the caller finds no letters in it.
bool is_checkable_word(std::string_view segment) {
    auto strip = [](char c) { return std::string_view("!(),.:;?").find(c) != std::string_view::npos; };
    while (!segment.empty() && strip(segment.front())) segment.remove_prefix(1);
    while (!segment.empty() && strip(segment.back())) segment.remove_suffix(1);
    for (char c : segment)
        if ((c >= '0' && c <= '9') || std::string_view("@#&*+/<=>\\_~.").find(c) != std::string_view::npos) return false;
    return true;
}

// d is the edit distance and n the length in characters. One edit is always accepted, two only
// from 8 characters up, and 0 or more than 2 never.
bool accept_suggestion(std::size_t d, std::size_t n) {
    if (d == 1) return true;
    if (d == 2) return n >= 8;
    return false;
}

// A suggestion with its own capital is kept as it is, which preserves proper names. Otherwise a
// leading capital carries over: "Freind" with "friend" gives "Friend".
std::string match_suggestion_case(std::string_view core, std::string_view suggestion) {
    for (const auto& c : text::chars(suggestion))
        if (text::is_upper(c.cp)) return std::string(suggestion);
    auto cc = text::decode(core);
    if (!cc.empty() && text::is_upper(cc[0].cp)) return first_upper(suggestion);
    return std::string(suggestion);
}

// Returns nullopt only when there is no speller. Without languages the text comes back unchanged
// with no corrections.
std::optional<SpellingResult> correct_spelling(std::string_view input, const std::vector<std::string>& literal_words,
                                               const CaptureContext& context, const CaptureOverrides* overrides) {
    if (!context.speller) return std::nullopt;
    Pass pass{context, overrides, literal_words, {}, lexicon_set(context.languages), {}};
    // Every word of a list name or alias is protected: "Home Repairs" adds "home" and "repairs".
    for (const auto& l : context.lists) {
        std::vector<std::string_view> names{l.name};
        for (const auto& a : l.aliases) names.push_back(a);
        for (auto n : names) {
            std::string cur;
            for (const auto& c : text::chars(n)) {
                if (text::is_white_space(c.cp)) {
                    if (!cur.empty()) pass.list_words.push_back(text::lower(cur));
                    cur.clear();
                } else {
                    cur.append(n.substr(c.byte, c.len));
                }
            }
            if (!cur.empty()) pass.list_words.push_back(text::lower(cur));
        }
    }
    SpellingResult out;
    if (context.languages.empty()) {
        out.text = std::string(input);
        return out;
    }
    // Stays true until a word has been passed, so an opening quote or a lone dash does not use up
    // the start, where a capital is no sign of a name.
    bool at_start = true;
    bool inside_quotes = false;
    auto chars = text::decode(input);
    std::size_t i = 0;
    while (i < chars.size()) {
        char32_t c = chars[i].cp;
        if (text::is_white_space(c) || is_quote(c)) {
            // Any quote mark flips the state, whatever its kind or direction, so after an unclosed
            // quote the rest of the text is not checked.
            if (is_quote(c)) inside_quotes = !inside_quotes;
            out.text.append(input.substr(chars[i].byte, chars[i].len));
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < chars.size() && !text::is_white_space(chars[j].cp) && !is_quote(chars[j].cp)) ++j;
        std::string_view seg = input.substr(chars[i].byte, (j < chars.size() ? chars[j].byte : input.size()) - chars[i].byte);
        i = j;
        if (inside_quotes || !is_checkable_word(seg)) {
            out.text.append(seg);
            if (has_alnum(seg)) at_start = false;
            continue;
        }
        auto sc = text::decode(seg);
        std::size_t k = 0;
        // One segment can hold several words: "well-known" is decided as "well" and "known", with
        // the hyphen copied between them.
        while (k < sc.size()) {
            std::size_t l = k;
            while (l < sc.size() && !is_letter(sc[l].cp)) ++l;
            out.text.append(seg.substr(sc[k].byte, (l < sc.size() ? sc[l].byte : seg.size()) - sc[k].byte));
            if (l >= sc.size()) break;
            std::size_t r = l;
            while (r < sc.size() && (is_letter(sc[r].cp) || sc[r].cp == U'\'' || sc[r].cp == U'\u2019')) ++r;
            // Apostrophes inside a word belong to it, but trailing ones are cut from the core and
            // copied back after it, so "dogs'" is checked as "dogs". The core keeps at least its
            // first letter.
            std::size_t core_end = r;
            while (core_end > l && (sc[core_end - 1].cp == U'\'' || sc[core_end - 1].cp == U'\u2019')) --core_end;
            // Turns a character index into a byte offset; the index just past the end maps to the
            // segment size.
            auto at = [&](std::size_t x) { return x < sc.size() ? sc[x].byte : seg.size(); };
            std::string_view core = seg.substr(at(l), at(core_end) - at(l));
            out.text += pass.decide(core, at_start);
            out.text.append(seg.substr(at(core_end), at(r) - at(core_end)));
            at_start = false;
            k = r;
        }
    }
    out.corrections = std::move(pass.corrections);
    return out;
}

// Returns the title's features, then the typed forms of parser fixes, then features that appear
// only after correction. Overrides are passed as null, so choices made for one capture do not
// affect the keys.
std::vector<std::string> spell_check_capture(const ParsedCapture& parsed, const CaptureContext& context) {
    auto lex = lexicon_set(context.languages);
    std::vector<std::string> keys = extract_features(parsed.title, lex);
    auto add = [&](std::string k) {
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(std::move(k));
    };
    for (const auto& f : parsed.typo_fixes) add(text::lower(f.typed));
    if (auto fixed = correct_spelling(parsed.title, parsed.literal_words, context, nullptr); fixed && !fixed->corrections.empty())
        for (auto& f : extract_features(fixed->text, lex)) add(std::move(f));
    return keys;
}

}  // namespace orvane::nlp
