/*
 * Repairs misspelt day and month words in a token list, working towards words the lexicons already
 * hold. fix_known_typos is the main path: it drops words that a lexicon, a plural form or the
 * speller knows, then picks the nearest candidate by edit distance, and finally asks for evidence
 * from the words on either side before it overwrites the token. Candidates come from the lexicon
 * entries whose kind has a category, and the built-in lists are cached for the life of the
 * process. Distances are taken between accent-folded forms and counted in characters, not bytes.
 */
#include "orvane/nlp/fuzzy_match.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "lexicon/word_keys.hpp"
#include "text.hpp"

namespace orvane::nlp {

namespace {

std::vector<char32_t> scalars(std::string_view s) {
    std::vector<char32_t> out;
    for (const auto& c : text::chars(s)) out.push_back(c.cp);
    return out;
}

// Lower-cases the folded first character, so an accented or capital initial compares equal to its
// plain form. Empty input gives an empty key.
std::string first_char_key(std::string_view s) {
    auto chars = text::decode(s);
    if (chars.empty()) return {};
    return text::lower(fold_for_lexicon(s.substr(chars[0].byte, chars[0].len)));
}

// The lexicon list is narrowed per word by lexicons_for_word, so a word exclusive to the first
// lexicon is not tested against the others.
bool has_kind(Lexicons lexicons, std::string_view word, auto&& test) {
    for (const Lexicon* lex : lexicons_for_word(lexicons, word))
        for (const LexKind& k : lexicon_lookup(*lex, word))
            if (test(k)) return true;
    return false;
}

bool has_any_entry(Lexicons lexicons, std::string_view word) {
    return has_kind(lexicons, word, [](const LexKind&) { return true; });
}

std::string capitalised(std::string_view s) {
    auto chars = text::decode(s);
    if (chars.empty()) return {};
    std::string out = text::upper(s.substr(0, chars[0].len));
    out += text::lower(s.substr(chars[0].len));
    return out;
}

// The category decides how much proof a repair needs. A relative day can be repaired on the
// speller's word alone but is refused when capitalised mid-text; a calendar name is the reverse on
// both points.
enum class Category : std::uint8_t { relative_day, calendar_name };

std::optional<Category> category_of(const LexKind& k) {
    switch (k.tag) {
        case LexTag::Today:
        case LexTag::Tomorrow:
        case LexTag::DayAfterTomorrow:
        case LexTag::Weekend: return Category::relative_day;
        case LexTag::DayPart:
            // Of the day parts only the tonight value counts; the others are no repair target.
            if (k == LexKind::day_part(DayPartCode::tonight)) return Category::relative_day;
            return std::nullopt;
        // A word listed only under the plain Weekday tag gets no category and so is never a
        // candidate.
        case LexTag::WeekdayFull:
        case LexTag::Month: return Category::calendar_name;
        default: return std::nullopt;
    }
}

// The lexicon words the typo pass may repair towards: single words of five
// characters or more of a day or calendar kind, in entry order, with their
// folds and first-letter keys made once per language.
struct TypoCandidate {
    Category category;
    LexKind kind;
    std::string_view word;
    std::string folded;
    std::string first_key;
};

// The candidates hold views into `data`, which must outlive the returned list.
std::vector<TypoCandidate> candidates_of(const LexiconData& data) {
    std::vector<TypoCandidate> out;
    for (const LexiconEntry& entry : data.entries) {
        auto cat = category_of(entry.kind);
        if (!cat) continue;
        for (std::string_view word : entry.words) {
            if (word.find(' ') != std::string_view::npos || text::count_chars(word) < 5) continue;
            out.push_back({*cat, entry.kind, word, fold_for_lexicon(word), first_char_key(word)});
        }
    }
    return out;
}

// The built-in lexicons' lists are made once; any other lexicon's into `scratch`.
const std::vector<TypoCandidate>& typo_candidates(const Lexicon& lex, std::vector<TypoCandidate>& scratch) {
    static const std::array<std::vector<TypoCandidate>, kLanguageCount> builtin = [] {
        std::array<std::vector<TypoCandidate>, kLanguageCount> out;
        for (CaptureLanguage id = 0; id < kLanguageCount; ++id) out[id] = candidates_of(lexicon_data_for(id));
        return out;
    }();
    // The address of the data is compared as well as the language, so a custom lexicon that reuses
    // a built-in language id does not get the built-in list.
    if (lex.language() < kLanguageCount && &lex.data() == &lexicon_data_for(lex.language()))
        return builtin[lex.language()];
    // Overwrites whatever an earlier call left in `scratch`, so a reference returned for one
    // custom lexicon ends with the next such call.
    scratch = candidates_of(lex.data());
    return scratch;
}

bool is_cue_kind(LexTag t) {
    switch (t) {
        case LexTag::DueLead: case LexTag::DoLead: case LexTag::DateCue: case LexTag::On: case LexTag::By:
        case LexTag::Before: case LexTag::After: case LexTag::Until: case LexTag::Next: case LexTag::This:
        case LexTag::Every: case LexTag::DayArticle: case LexTag::DayNumberLead: case LexTag::PlanFor:
            return true;
        default: return false;
    }
}

// Accepts words of five or more characters made of letters and straight or curly apostrophes.
// Digits and hyphens rule a word out, and so does a possessive ending.
bool word_shape_ok(std::string_view w) {
    auto chars = text::decode(w);
    if (chars.size() < 5) return false;
    for (const auto& c : chars) {
        bool letter = (c.cp < 128 && std::isalpha(static_cast<unsigned char>(c.cp))) || text::is_alphabetic(c.cp);
        if (!letter && c.cp != U'\'' && c.cp != U'\u2019') return false;
    }
    return !(w.ends_with("'s") || w.ends_with("\u2019s"));
}

}  // namespace

// Edit distance where swapping two neighbouring characters costs 1, the same as an insertion,
// deletion or substitution. d is a flat (m+1) by (n+1) table, and at(i, j) is the distance between
// the first i characters of `sa` and the first j of `sb`.
std::size_t edit_distance(std::string_view sa, std::string_view sb) {
    auto a = scalars(sa);
    auto b = scalars(sb);
    const std::size_t m = a.size(), n = b.size();
    std::vector<std::size_t> d((m + 1) * (n + 1));
    auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * (n + 1) + j]; };
    for (std::size_t i = 0; i <= m; ++i) at(i, 0) = i;
    for (std::size_t j = 0; j <= n; ++j) at(0, j) = j;
    for (std::size_t i = 1; i <= m; ++i)
        for (std::size_t j = 1; j <= n; ++j) {
            std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            std::size_t v = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
            // The swap case: "firday" against "friday" reaches i = j = 3 with "ir" facing "ri",
            // takes at(1, 1) + 1 = 1, and the equal tail keeps the total at 1. The bounds keep the
            // unsigned indexes from wrapping.
            if (i >= 2 && j >= 2 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) v = std::min(v, at(i - 2, j - 2) + 1);
            at(i, j) = v;
        }
    return at(m, n);
}

bool is_close_match(std::string_view a, std::string_view b) {
    if (a.empty()) return false;
    return first_char_key(a) == first_char_key(b);
}

// `folded` must already be folded, while `other` is folded here. Words of different length never
// qualify, so an inserted or dropped letter gives false.
bool differs_by_one_substitution(std::string_view folded, std::string_view other) {
    auto a = scalars(folded);
    auto b = scalars(fold_for_lexicon(other));
    if (a.empty() || a.size() != b.size()) return false;
    std::size_t diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff += a[i] != b[i];
    return diff == 1;
}

// With no leading digit the word must be an ordinal in the lexicons. Otherwise the digits may be
// followed by nothing, a dot or an ordinal suffix of any given lexicon, and the number must lie in
// 1 to 31: "31." passes, "32" and "0" do not.
bool is_day_of_month_word(std::string_view word, Lexicons lexicons) {
    std::size_t n = 0;
    while (n < word.size() && word[n] >= '0' && word[n] <= '9') ++n;
    if (n == 0)
        return has_kind(lexicons, word, [](const LexKind& k) { return k.tag == LexTag::Ordinal || k.tag == LexTag::DayOrdinal; });
    std::string_view rest = word.substr(n);
    bool suffix_ok = rest.empty() || rest == ".";
    for (const Lexicon* lex : lexicons) {
        if (suffix_ok) break;
        for (std::string_view s : lex->data().ordinal_suffixes)
            if (rest == s) suffix_ok = true;
    }
    if (!suffix_ok) return false;
    std::uint32_t v = 0;
    auto [p, ec] = std::from_chars(word.data(), word.data() + n, v);
    // A digit run too large for 32 bits ends here as an error instead of wrapping into range.
    if (ec != std::errc() || p != word.data() + n) return false;
    return v >= 1 && v <= 31;
}

// Edits `tokens` in place and returns one record per change, in token order, with the index, the
// old text and the word to show. Consumed tokens and punctuation are left alone.
std::vector<TypoRepair> fix_known_typos(CaptureTokens& tokens, Lexicons lexicons,
                                        const std::vector<CaptureLanguage>& languages,
                                        const std::optional<CaptureSpeller>& speller) {
    std::vector<TypoRepair> repairs;
    const bool speller_on = speller && speller->service && !languages.empty();
    std::optional<std::size_t> first_word;
    for (std::size_t i = 0; i < tokens.size() && !first_word; ++i)
        if (!tokens[i].punctuation) first_word = i;

    for (std::size_t i = 0; i < tokens.size(); ++i) {
        CaptureToken& tok = tokens[i];
        if (tok.consumed || tok.punctuation) continue;
        const std::string w = text::lower(tok.text);
        if (!word_shape_ok(w)) continue;
        // The speller's own word list applies even when there is no service or language to ask.
        if (speller && std::find(speller->words.begin(), speller->words.end(), w) != speller->words.end()) continue;
        if (has_any_entry(lexicons, w)) continue;
        // A known word plus a plural suffix is no typo: given a suffix "s", "mondays" is passed
        // over because "monday" has an entry.
        bool plural_known = false;
        for (const Lexicon* lex : lexicons) {
            for (std::string_view suf : lex->data().plural_suffixes)
                if (!suf.empty() && w.size() > suf.size() && w.ends_with(suf) &&
                    has_any_entry(lexicons, std::string_view(w).substr(0, w.size() - suf.size())))
                    plural_known = true;
            if (plural_known) break;
        }
        if (plural_known) continue;

        bool misspelled = false;
        if (speller_on) {
            bool correct = false;
            for (CaptureLanguage l : languages) {
                auto v = speller->service->check_spelling(tok.text, speller_tag(l));
                if (v == platform::SpellVerdict::correct) correct = true;
                if (v == platform::SpellVerdict::misspelled) misspelled = true;
                if (correct) break;
            }
            if (!correct) {
                // Some words are correct only with a capital, such as names, so a rejected word
                // gets a second try in that form.
                const std::string cap = capitalised(tok.text);
                for (CaptureLanguage l : languages)
                    if (speller->service->check_spelling(cap, speller_tag(l)) == platform::SpellVerdict::correct) {
                        correct = true;
                        break;
                    }
            }
            if (correct) continue;
        }

        const std::string f = fold_for_lexicon(w);
        const std::size_t w_chars = text::count_chars(w);
        // Words of five to seven characters may be off by one edit, longer ones by two: "tomorow"
        // has seven and is one edit from "tomorrow".
        const std::size_t max_d = w_chars < 8 ? 1 : 2;
        struct Best {
            std::size_t distance;
            Category category;
            LexKind kind;
            std::string_view word;
            CaptureLanguage language;
        };
        // Best copies the fields it needs because `scratch` may be refilled by the next lexicon;
        // its word view points into lexicon data and stays valid.
        std::optional<Best> best;
        bool ambiguous = false;
        const std::string w_key = first_char_key(w);
        std::vector<TypoCandidate> scratch;
        for (const Lexicon* lex : lexicons)
            for (const TypoCandidate& c : typo_candidates(*lex, scratch)) {
                if (w.empty() || c.first_key != w_key) continue;  // is_close_match, keys made once
                std::size_t d = edit_distance(f, c.folded);
                // Distance 0 means the folded forms are equal, which is not treated as a typo.
                if (d < 1 || d > max_d) continue;
                if (!best || d < best->distance) {
                    best = Best{d, c.category, c.kind, c.word, lex->language()};
                    ambiguous = false;
                } else if (d == best->distance && (c.category != best->category || !(c.kind == best->kind))) {
                    ambiguous = true;
                }
            }
        if (!best || ambiguous) continue;

        auto first = text::decode(tok.text);
        const bool starts_upper = !first.empty() && text::is_upper(first[0].cp);
        if (first_word != i && starts_upper && best->category == Category::relative_day) continue;
        bool has_upper = false;
        for (const auto& c : first) has_upper = has_upper || text::is_upper(c.cp);
        // Enough to repair without support from the neighbours. `misspelled` here means no
        // language accepted the word and at least one rejected it. Five-character words are
        // excluded.
        const bool confident = misspelled && !has_upper && w_chars != 5 && best->distance == 1 &&
                               best->category == Category::relative_day;

        auto neighbour = [&](std::size_t j) -> std::optional<std::string> {
            if (j >= tokens.size() || tokens[j].punctuation) return std::nullopt;
            return text::lower(tokens[j].text);
        };
        auto prev = i > 0 ? neighbour(i - 1) : std::nullopt;
        auto next = neighbour(i + 1);
        const bool cue_before = prev && has_kind(lexicons, *prev, [](const LexKind& k) { return is_cue_kind(k.tag); });
        bool anchor = prev && is_day_of_month_word(*prev, lexicons);
        if (!anchor) anchor = next && is_day_of_month_word(*next, lexicons);

        // Without a speller a number alongside is weaker proof: "match" next to "5" is one
        // substitution from "march" and stays, while a cue word before it would allow the repair.
        bool repair = speller_on ? (confident || cue_before || anchor)
                                 : (cue_before || (anchor && !differs_by_one_substitution(f, best->word)));
        if (!repair) continue;
        const bool capitalise = best->language == kLanguageEn || best->language == kLanguageDe;
        // The record has to be made before the token text is replaced. Capitals for English and
        // German go only into the record; the token gets the word as the lexicon spells it.
        repairs.push_back(TypoRepair{i, tok.text, capitalise ? capitalised(best->word) : std::string(best->word),
                                     span_of(tok)});
        tok.text = std::string(best->word);
    }
    return repairs;
}

}  // namespace orvane::nlp
