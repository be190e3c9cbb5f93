/*
 * Decides whether a clause begins a new task and whether a number begins a date. clause_opens_task
 * tries built-in English rules first, then the pack of each other language, and looks at the
 * previous clause where the answer depends on it. number_starts_date relies on the lexicons for
 * ordinal suffixes and month names. Words are trimmed and lowercased before comparison, and folded
 * as well for the packs. Nothing is remembered between calls.
 */
#include "orvane/ai/offline/task_start.hpp"

#include <algorithm>
#include <charconv>

#include "offline/brain_dump_words.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/nlp/fuzzy_match.hpp"
#include "orvane/nlp/lexicon.hpp"
#include "orvane/nlp/word_fold.hpp"
#include "orvane/platform/spell_service.hpp"

namespace orvane::ai::offline {

namespace {

bool is_plain_ascii(std::string_view w) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would pass
    // as ASCII.
    return std::all_of(w.begin(), w.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ascii_alphanumeric(char c) { return ascii_letter(c) || (c >= '0' && c <= '9'); }

std::string ascii_lower(std::string_view w) {
    std::string out(w);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Plain ASCII has no other letters, digits or case mappings than A-Z, a-z
// and 0-9, and nothing to fold, so most words skip the Unicode tables.
template <class Keep, class KeepAscii>
std::string trim_lower(std::string_view w, Keep keep, KeepAscii keep_ascii) {
    // Both branches trim just the ends, so "(Don't!)" becomes "don't", a form clause_opens_task
    // compares against. A word with nothing to keep becomes empty.
    if (is_plain_ascii(w)) {
        std::size_t b = 0, e = w.size();
        while (b < e && !keep_ascii(w[b])) ++b;
        while (e > b && !keep_ascii(w[e - 1])) --e;
        return ascii_lower(w.substr(b, e - b));
    }
    const auto scalars = base::decode_utf8(w);
    std::size_t b = 0, e = scalars.size();
    while (b < e && !keep(scalars[b])) ++b;
    while (e > b && !keep(scalars[e - 1])) --e;
    return base::to_lower(base::encode_utf8(std::u32string_view(scalars).substr(b, e - b)));
}

std::string trim_to_alphanumeric_lower(std::string_view w) {
    return trim_lower(w, [](char32_t c) { return base::is_alphanumeric(c); }, ascii_alphanumeric);
}

std::string trim_to_letters_lower(std::string_view w) {
    return trim_lower(w, [](char32_t c) { return base::is_alphabetic(c); }, ascii_letter);
}

std::string fold_lower(std::string_view w) {
    if (is_plain_ascii(w)) return ascii_lower(w);
    return base::to_lower(nlp::fold_for_lexicon(base::to_lower(w)));
}

bool in(Words list, std::string_view w) { return std::find(list.begin(), list.end(), w) != list.end(); }

bool is_english_verb(std::string_view w) {
    const auto& e = english_task_words();
    return in(e.core_verbs, w) || in(e.more_verbs, w);
}

// In a verb-final language the clause must end in an action verb, and so must the previous clause
// unless it is blank; otherwise the earlier task is still waiting for its verb. In other languages
// the clause must open, after connectors and fillers, with a need phrase or an action verb.
bool pack_says_yes(const BrainDumpLanguagePack& pack, std::string_view clause, std::string_view previous) {
    const auto words = folded_words(clause);
    if (pack.verb_final) {
        if (words.empty() || !word_in_list(pack.action_verbs, words.back())) return false;
        if (base::trim_white_space(previous).empty()) return true;
        const auto before = folded_words(previous);
        return !before.empty() && word_in_list(pack.action_verbs, before.back());
    }
    std::size_t skip = 0;
    while (skip < words.size() &&
           (word_in_list(pack.connectors, words[skip]) || word_in_list(pack.fillers, words[skip])))
        ++skip;
    std::string rest;
    for (std::size_t i = skip; i < words.size(); ++i) {
        if (!rest.empty()) rest += ' ';
        rest += words[i];
    }
    // The added space demands a further word and stops a phrase from matching the start of a
    // longer word.
    for (auto phrase : pack.need_phrases)
        if (rest.starts_with(fold_lower(phrase) + " ")) return true;
    // skip never exceeds words.size(), so the subtraction cannot wrap, and testing it first keeps
    // both indexes in range.
    return words.size() - skip >= 2 && word_in_list(pack.action_verbs, words[skip]) &&
           !word_in_list(pack.small_words, words[skip + 1]);
}

}  // namespace

// Unlike folded_words, this keeps words that trim to nothing: a lone dash becomes an empty entry
// and takes one of the five places.
std::vector<std::string> first_words(std::string_view text) {
    std::vector<std::string> out;
    for (auto w : base::split_white_space(text)) {
        if (out.size() == 5) break;
        out.push_back(trim_to_alphanumeric_lower(w));
    }
    return out;
}

std::vector<std::string> folded_words(std::string_view text) {
    std::vector<std::string> out;
    for (auto w : base::split_white_space(text)) {
        auto f = fold_lower(trim_to_alphanumeric_lower(w));
        if (!f.empty()) out.push_back(std::move(f));
    }
    return out;
}

// Folds both sides on each call, so a list may hold capitals and accents.
template <class List>
bool word_in_list(const List& list, std::string_view word) {
    const auto w = fold_lower(word);
    return std::any_of(std::begin(list), std::end(list), [&](std::string_view item) { return fold_lower(item) == w; });
}
// The template body lives here, so using another list type from a different source file needs its
// own instantiation.
template bool word_in_list(const Words&, std::string_view);
template bool word_in_list(const std::vector<std::string_view>&, std::string_view);
template bool word_in_list(const std::vector<std::string>&, std::string_view);

// The first prefix followed by white space wins, and that space stays in the result: "st May" with
// prefix "st" gives " May". A text that is nothing but the prefix gives nullopt.
std::optional<std::string> strip_listed_prefix(std::string_view text, const std::vector<std::string_view>& prefixes) {
    for (auto p : prefixes) {
        if (!text.starts_with(p) || text.size() == p.size()) continue;
        const auto d = base::decode_utf8_at(text, p.size());
        if (base::is_white_space(d.scalar)) return std::string(text.substr(p.size()));
    }
    return std::nullopt;
}

// A distance of exactly one excludes a correctly spelled verb. Words of three letters or fewer are
// refused, because one edit turns them into too many others.
bool looks_like_misspelled_verb(std::string_view word) {
    const auto scalars = base::decode_utf8(word);
    if (scalars.size() <= 3 || !std::all_of(scalars.begin(), scalars.end(), base::is_alphabetic)) return false;
    const auto& e = english_task_words();
    for (Words list : {e.core_verbs, e.more_verbs})
        for (auto verb : list)
            if (base::count_scalars(verb) > 3 && nlp::is_close_match(verb, word) && nlp::edit_distance(verb, word) == 1)
                return true;
    return false;
}

// A word that is correct in one of the user's languages is no typo, whatever the others say.
// Without a speller or languages the answer is false.
bool word_is_misspelled(const nlp::CaptureContext& context, std::string_view word) {
    if (!context.speller || !context.speller->service || context.languages.empty()) return false;
    bool misspelled = false;
    for (auto language : context.languages) {
        const auto verdict = context.speller->service->check_spelling(word, nlp::speller_tag(language));
        if (verdict == platform::SpellVerdict::correct) return false;
        misspelled = misspelled || verdict == platform::SpellVerdict::misspelled;
    }
    return misspelled;
}

// The English rules run even when languages does not list English. A null spell_check merely turns
// off the typo rule.
bool clause_opens_task(std::string_view clause, std::string_view previous,
                       const std::vector<nlp::CaptureLanguage>& languages, const nlp::CaptureContext* spell_check) {
    const auto& e = english_task_words();
    const auto english = [&]() -> bool {
        const auto words = first_words(clause);
        std::size_t at = 0;
        while (at < words.size() && in(e.opening, words[at])) ++at;
        if (at + 1 >= words.size()) return false;
        const auto& w = words[at];
        const auto& w2 = words[at + 1];
        if (w == "should" || w == "must" || w == "gotta") return true;
        if (w == "don't") return w2 == "forget";
        if (w == "work") return w2 == "on";
        if (w2 == "to" && (w == "got" || w == "try" || w == "remember" || w == "need" || w == "have" || w == "want"))
            return true;
        const auto before = first_words(previous);
        // After a clause that starts with a shopping word, a verb that also names something
        // buyable is read as the next item, not as a task.
        const bool shopping = !before.empty() && in(e.shopping, before.front());
        bool verb = is_english_verb(w);
        // Both tests are needed: a properly spelled word may lie one edit from a verb by chance.
        if (!verb && !shopping && spell_check)
            verb = word_is_misspelled(*spell_check, w) && looks_like_misspelled_verb(w);
        if (!verb) return false;
        if (in(e.not_a_task, w2)) return false;
        return !(shopping && in(e.buyable, w));
    };
    if (english()) return true;
    for (auto language : languages) {
        if (language == nlp::kLanguageEn) continue;
        if (const auto* pack = brain_dump_pack_for(language); pack && pack_says_yes(*pack, clause, previous)) return true;
    }
    return false;
}

// text is what follows the number. For "3" and "rd of May", with "rd" among the suffixes, the
// suffix goes, the word tagged Of is passed over and "may" is looked up as the month.
bool number_starts_date(std::string_view number, std::string_view text,
                        const std::vector<nlp::CaptureLanguage>& languages) {
    const auto set = nlp::lexicon_set(languages);
    const nlp::Lexicons lexicons(set);
    std::string_view digits = number;
    while (digits.ends_with('.')) digits.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    std::uint32_t n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The digits must be used up entirely, so "3pm" or an overflowing number counts as unread.
    const bool read = !digits.empty() && ec == std::errc{} && end == digits.data() + digits.size();
    std::string rest(text);
    for (const auto* lex : set) {
        if (auto stripped = strip_listed_prefix(text, lex->data().ordinal_suffixes)) {
            rest = std::move(*stripped);
            break;
        }
    }
    const auto words = base::split_white_space(rest);
    if (words.empty()) return false;
    std::string month = trim_to_letters_lower(words[0]);
    if (nlp::word_has_tag(lexicons, month, nlp::LexTag::Of)) {
        if (!read) return false;
        if (words.size() < 2) return false;
        month = trim_to_letters_lower(words[1]);
    }
    return read && n >= 1 && n <= 31 && nlp::month_of_word(lexicons, month).has_value();
}

}  // namespace orvane::ai::offline
