/*
 * Sorts a grocery entry into a category by looking for table keywords among its words. Two engines
 * share the word splitter, the phrases and an index by word ending: the English one prefers the
 * match nearest the end, the other follows the rules of the language's record. Both build their
 * tables once, on first use, and then only read them. Phrases for frozen or preserved food decide
 * before keywords are scored. What a language's own table can't place is tried in English, and the
 * category name is localized last.
 */
#include <algorithm>
#include <bitset>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "offline/grocery_tables.hpp"
#include "orvane/ai/offline/list_categoriser.hpp"
#include "orvane/ai/offline/reply_language.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/nlp/word_fold.hpp"

namespace orvane::ai::offline {

namespace {

using Words = std::vector<std::string>;

// Whatever is not a letter ends a word, including digits, hyphens and invalid bytes: "2 band-aids"
// gives "band" and "aids", which the keyword "band aid" matches.
Words split_letters(std::string_view text) {
    Words out;
    std::string current;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto d = base::decode_utf8_at(text, i);
        if (d.valid && base::is_alphabetic(d.scalar)) {
            current.append(text.substr(i, d.length));
        } else if (!current.empty()) {
            out.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it must be emptied before the next
            // word.
            current.clear();
        }
        i += d.length;
    }
    if (!current.empty()) out.push_back(std::move(current));
    return out;
}

bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Plain ASCII neither folds nor lower-cases differently from A-Z to a-z, so
// it skips the Unicode tables; most entries are such.
std::string prepare(std::string_view text) {
    if (is_ascii(text)) {
        std::string out(text);
        for (auto& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
    // Keywords, suffixes and entries of the language engine all pass through here, so they are
    // compared in the same folded form.
    return base::to_lower(nlp::fold_for_lexicon(base::to_lower(text)));
}

// Only a comma followed by a blank separates items. The views point into `list`, which must
// outlive them.
std::vector<std::string_view> split_list(std::string_view list) {
    std::vector<std::string_view> out;
    while (!list.empty()) {
        const auto comma = list.find(", ");
        out.push_back(list.substr(0, comma));
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 2);
    }
    return out;
}

struct Phrase {
    Words pieces;
    // Characters as written in the table, before folding; the language engine's last tie-break.
    std::size_t listed_chars = 0;
    std::size_t last_chars = 0;  // characters of the last piece
};

// Without `fold` the text is taken as listed, so the English keywords must already be in lower
// case.
Phrase make_phrase(std::string_view listed, bool fold) {
    Phrase p;
    p.listed_chars = base::count_scalars(listed);
    const std::string text = fold ? prepare(listed) : std::string(listed);
    std::string_view rest = text;
    while (true) {
        const auto blank = rest.find(' ');
        // A piece is added before the end is tested, so even an empty text leaves one piece for
        // `back()` below.
        p.pieces.emplace_back(rest.substr(0, blank));
        if (blank == std::string_view::npos) break;
        rest.remove_prefix(blank + 1);
    }
    p.last_chars = base::count_scalars(p.pieces.back());
    return p;
}

std::vector<Phrase> make_phrases(std::string_view list, bool fold) {
    std::vector<Phrase> out;
    for (auto item : split_list(list)) out.push_back(make_phrase(item, fold));
    return out;
}

// The phrases of one search list in their order, with the positions filed
// under the last one to three bytes their last word must end in. A word
// without those endings cannot match, so each entry is tested only against
// the phrases its words could end.
struct PhraseIndex {
    struct Ref {
        std::size_t owner;  // the category entry or group in its table
        const Phrase* phrase;
    };
    // A phrase's id is its position here. Ids rise in table order, so sorting them restores that
    // order.
    std::vector<Ref> refs;
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> by_end;
    std::vector<std::uint32_t> always;  // prefix keywords and empty last words
};

// The length sits in the top byte, so endings of different lengths get different keys: "ilk" gives
// 0x036B6C69. More than three bytes would run into the length.
std::uint32_t end_key(std::string_view end) {
    std::uint32_t key = static_cast<std::uint32_t>(end.size()) << 24;
    for (std::size_t i = 0; i < end.size(); ++i) key |= std::uint32_t(static_cast<unsigned char>(end[i])) << (8 * i);
    return key;
}

constexpr std::size_t kEndBytes = 3;

// The phrases must stay where they are while the index is used.
void add_to_index(PhraseIndex& index, std::size_t owner, const std::vector<Phrase>& phrases) {
    for (const auto& p : phrases) {
        const auto id = static_cast<std::uint32_t>(index.refs.size());
        index.refs.push_back({owner, &p});
        std::string_view last = p.pieces.back();
        // "*x" matches a word ending in x; "x*" a word starting with x.
        if (last.starts_with('*')) last.remove_prefix(1);
        else if (last.ends_with('*')) last = {};
        // "dosen*" says nothing about how the word ends, so it is tried against every entry.
        if (last.empty()) {
            index.always.push_back(id);
            continue;
        }
        // A last word shorter than three bytes is filed under all of it: "ei" under its two bytes.
        index.by_end[end_key(last.substr(last.size() - std::min(last.size(), kEndBytes)))].push_back(id);
    }
}

// The positions in `index` of the phrases whose last word one of `words`
// could match, in the index's order. `bases` gives each word's forms that
// such a last word must end: the word itself and the word without an
// ending its language's rules allow.
template <class Bases>
std::vector<std::uint32_t> candidates(const PhraseIndex& index, const Words& words, Bases bases) {
    std::vector<std::uint32_t> out = index.always;
    const auto add_ends = [&](std::string_view base) {
        // All three lengths are looked up, because a phrase is filed under just one of them, given
        // by its own length.
        for (std::size_t n = 1; n <= std::min(base.size(), kEndBytes); ++n)
            if (auto found = index.by_end.find(end_key(base.substr(base.size() - n))); found != index.by_end.end())
                out.insert(out.end(), found->second.begin(), found->second.end());
    };
    for (const auto& w : words) bases(std::string_view(w), add_ends);
    // Several words or bases can lead to the same phrase. Sorting brings equal ids together for
    // `unique` and restores table order, which decides between priority phrases and between equal
    // scores.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// --- the English engine ---

bool english_word_rule(std::string_view w, std::string_view p) {
    if (w.starts_with(p)) {
        const auto rest = w.substr(p.size());
        if (rest.empty() || rest == "s") return true;
        // "tomatoes" is accepted for "tomato", which ends in "o"; "breades" is not accepted for
        // "bread".
        if (rest == "es" && !p.empty() && std::string_view("osxzh").find(p.back()) != std::string_view::npos) return true;
    }
    // "candies" has two bytes more than "candy", starts with "cand" and ends with "ies".
    return p.ends_with('y') && w.size() == p.size() + 2 && w.starts_with(p.substr(0, p.size() - 1)) && w.ends_with("ies");
}

bool english_last_matches(std::string_view w, std::string_view p) {
    if (!p.starts_with('*')) return english_word_rule(w, p);
    const auto rest = p.substr(1);
    // Tries the word rule from each character on: "walnuts" matches "*nut" at "nuts". Continuation
    // bytes are skipped, so a try never starts inside a character.
    for (std::size_t i = 0; i < w.size(); ++i) {
        if ((static_cast<unsigned char>(w[i]) & 0xC0) == 0x80) continue;
        if (english_word_rule(w.substr(i), rest)) return true;
    }
    return false;
}

// The end of the rightmost match, or none.
std::optional<std::size_t> find_english(const Phrase& phrase, const Words& words) {
    const std::size_t k = phrase.pieces.size();
    if (k == 0 || words.size() < k) return std::nullopt;
    const std::string& last_piece = phrase.pieces[k - 1];
    // Starts at the last place where all pieces fit and counts down to 0; the test before the
    // decrement keeps the unsigned value from wrapping.
    for (std::size_t start = words.size() - k + 1; start-- > 0;) {
        // Every form the word rule accepts ends in the keyword's last letter or in "s".
        const std::string& w = words[start + k - 1];
        if (w.empty() || last_piece.empty() || (w.back() != last_piece.back() && w.back() != 's')) continue;
        bool ok = true;
        for (std::size_t i = 0; i + 1 < k && ok; ++i) ok = words[start + i] == phrase.pieces[i];
        if (ok && english_last_matches(words[start + k - 1], phrase.pieces[k - 1])) return start + k;
    }
    return std::nullopt;
}

struct EnglishEntry {
    std::string category, icon;
    std::vector<Phrase> keywords;
};

struct EnglishTables {
    std::vector<EnglishEntry> entries;
    std::vector<Phrase> frozen = make_phrases("ice cream, icecream, frozen", false);
    // Both "can of" and "cans of" are listed, because the plural rule applies to the last word of
    // a phrase and the others must be equal.
    std::vector<Phrase> pantry = make_phrases("canned, can of, cans of", false);
    std::vector<std::string> cut_words{"in", "and", "for", "with", "from", "without"};

    PhraseIndex index;

    EnglishTables() {
        for (const auto& e : english_grocery_table())
            entries.push_back({std::string(e.category), std::string(e.icon), make_phrases(e.keywords, false)});
        // Done in a second pass, when `entries` has stopped growing, because the index keeps
        // pointers to the phrases.
        for (std::size_t i = 0; i < entries.size(); ++i) add_to_index(index, i, entries[i].keywords);
    }
};

// A word the English rule accepts is the keyword, or the keyword with "s" or
// "es", or with its "y" as "ies".
void english_bases(std::string_view w, const auto& add) {
    add(w);
    if (w.ends_with('s')) add(w.substr(0, w.size() - 1));
    if (w.ends_with("es")) add(w.substr(0, w.size() - 2));
    // "berries" gives "berry". The joined string is temporary, so `add` may use it only during the
    // call.
    if (w.ends_with("ies")) add(std::string(w.substr(0, w.size() - 3)) + "y");
}

// Handed out by reference: in a copy, the index would still point at the phrases of the first
// object.
const EnglishTables& english_tables() {
    static const EnglishTables tables;
    return tables;
}

const EnglishEntry* match_english(const Words& words) {
    const auto& t = english_tables();
    auto any = [&](const std::vector<Phrase>& ps) {
        return std::any_of(ps.begin(), ps.end(), [&](const Phrase& p) { return find_english(p, words).has_value(); });
    };
    const auto by_name = [&](std::string_view name) -> const EnglishEntry* {
        for (const auto& e : t.entries)
            if (e.category == name) return &e;
        return nullptr;
    };
    // These win wherever they stand: "frozen strawberries" is Frozen although "*berry" matches the
    // last word. The two names must be spelled as in the table, or the lookup gives null.
    if (any(t.frozen)) return by_name("Frozen");
    if (any(t.pantry)) return by_name("Pantry");
    const EnglishEntry* best = nullptr;
    std::pair<std::size_t, std::size_t> best_score{0, 0};
    for (auto id : candidates(t.index, words, [](std::string_view w, const auto& add) { english_bases(w, add); })) {
        const auto& e = t.entries[t.index.refs[id].owner];
        const auto& k = *t.index.refs[id].phrase;
        {
            auto end = find_english(k, words);
            if (!end) continue;
            // The later end wins, then the greater number of words. In "peanut butter cookies",
            // "cookie" scores (3, 1) and beats "peanut butter" with (2, 2); in "peanut butter"
            // alone, (2, 2) beats "butter" with (2, 1).
            const std::pair<std::size_t, std::size_t> score{*end, k.pieces.size()};
            // Strictly greater, so the earlier table entry keeps a tie.
            if (!best || score > best_score) {
                best = &e;
                best_score = score;
            }
        }
    }
    return best;
}

// --- the language engine ---

struct PreparedGroup {
    std::string category;
    std::vector<Phrase> phrases;
};

struct PreparedLanguage {
    std::string language;
    // For languages that join nouns with the main one last. It makes the search run from the end,
    // lets the last match win, allows a keyword to end a longer word and turns on the cut words.
    bool compound = false;
    std::vector<PreparedGroup> priority, keywords;
    std::vector<std::string> suffixes, cut_words;
    PhraseIndex priority_index, keyword_index;
};

const std::vector<PreparedLanguage>& language_tables() {
    static const std::vector<PreparedLanguage> tables = [] {
        std::vector<PreparedLanguage> out;
        for (const auto& r : grocery_language_records()) {
            PreparedLanguage p{std::string(r.language), r.compound, {}, {}, {}, {}};
            for (const auto& g : r.priority) p.priority.push_back({std::string(g.category), make_phrases(g.phrases, true)});
            for (const auto& g : r.keywords) p.keywords.push_back({std::string(g.category), make_phrases(g.phrases, true)});
            for (auto s : r.suffixes) p.suffixes.push_back(prepare(s));
            for (auto c : r.cut_words) p.cut_words.push_back(prepare(c));
            out.push_back(std::move(p));
        }
        // The groups no longer move, so the indexes may point into them.
        for (auto& p : out) {
            for (std::size_t i = 0; i < p.priority.size(); ++i) add_to_index(p.priority_index, i, p.priority[i].phrases);
            for (std::size_t i = 0; i < p.keywords.size(); ++i) add_to_index(p.keyword_index, i, p.keywords[i].phrases);
        }
        // Returning the vector leaves its elements where they are, so the pointers in the indexes
        // still hold.
        return out;
    }();
    return tables;
}

// At most one suffix is taken off: "vollkornbrote" without "e" ends with "brot".
bool ends_with_any(std::string_view w, std::string_view p, const std::vector<std::string>& suffixes) {
    if (w.ends_with(p)) return true;
    return std::any_of(suffixes.begin(), suffixes.end(), [&](const std::string& s) {
        return w.ends_with(s) && w.substr(0, w.size() - s.size()).ends_with(p);
    });
}

bool language_last_matches(std::string_view w, std::string_view p, std::size_t p_chars, const PreparedLanguage& lang) {
    if (p.starts_with('*')) return ends_with_any(w, p.substr(1), lang.suffixes);
    if (p.ends_with('*')) return w.starts_with(p.substr(0, p.size() - 1));
    if (w == p) return true;
    // The word must be exactly the keyword and one suffix: "tomaten" is "tomate" and "n".
    for (const auto& s : lang.suffixes)
        if (w.size() == p.size() + s.size() && w.starts_with(p) && w.ends_with(s)) return true;
    // Keywords of up to three characters may not end a longer word; otherwise "eis" would match
    // "reis" and put rice under Frozen.
    return lang.compound && p_chars > 3 && ends_with_any(w, p, lang.suffixes);
}

// Last bytes of a word and of the word without each of the suffixes: a
// keyword can only match the word when it ends in one of them, which
// rejects most keywords with one test.
using TailBytes = std::bitset<256>;

// One set for each word, in the same order. German "tomaten" gets "n", "e" (without "n") and "t"
// (without "en"), so "tomate" passes and "milch" is rejected at once.
std::vector<TailBytes> tail_bytes(const Words& words, const PreparedLanguage& lang) {
    std::vector<TailBytes> out(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto& w = words[i];
        if (!w.empty()) out[i].set(static_cast<unsigned char>(w.back()));
        for (const auto& suffix : lang.suffixes)
            if (w.size() > suffix.size() && std::string_view(w).ends_with(suffix))
                out[i].set(static_cast<unsigned char>(w[w.size() - suffix.size() - 1]));
    }
    return out;
}

// The start of the first match in the language's search order, or none.
std::optional<std::size_t> find_in_language(const Phrase& phrase, const Words& words,
                                            const std::vector<TailBytes>& tails, const PreparedLanguage& lang) {
    const std::size_t k = phrase.pieces.size();
    // Also keeps `words.size() - k` below from wrapping when the phrase is longer than the entry.
    if (k == 0 || words.size() < k) return std::nullopt;
    const std::string& last_piece = phrase.pieces[k - 1];
    // Such a keyword ends in the star itself, so the last-byte test would wrongly reject it.
    const bool prefix_rule = last_piece.ends_with('*') && !last_piece.starts_with('*');
    const std::size_t last = words.size() - k;
    for (std::size_t step = 0; step <= last; ++step) {
        // The same starts in either direction: from the end for compound languages, else from the
        // beginning.
        const std::size_t start = lang.compound ? last - step : step;
        if (!prefix_rule && !last_piece.empty() && !tails[start + k - 1][static_cast<unsigned char>(last_piece.back())])
            continue;
        bool ok = true;
        for (std::size_t i = 0; i + 1 < k && ok; ++i) ok = words[start + i] == phrase.pieces[i];
        if (ok && language_last_matches(words[start + k - 1], last_piece, phrase.last_chars, lang)) return start;
    }
    return std::nullopt;
}

// What the word is, or is without one of the language's suffixes.
auto language_bases(const PreparedLanguage& lang) {
    return [&lang](std::string_view w, const auto& add) {
        add(w);
        for (const auto& suffix : lang.suffixes)
            if (w.ends_with(suffix)) add(w.substr(0, w.size() - suffix.size()));
    };
}

std::optional<std::string> match_language(const Words& words, const PreparedLanguage& lang) {
    const auto tails = tail_bytes(words, lang);
    // No scoring here: the first priority phrase in table order that matches decides, wherever it
    // stands in the entry.
    for (auto id : candidates(lang.priority_index, words, language_bases(lang))) {
        const auto& ref = lang.priority_index.refs[id];
        if (find_in_language(*ref.phrase, words, tails, lang)) return lang.priority[ref.owner].category;
    }
    const PreparedGroup* best = nullptr;
    std::tuple<long long, std::size_t, std::size_t> best_score{};
    for (auto id : candidates(lang.keyword_index, words, language_bases(lang))) {
        const auto& g = lang.keywords[lang.keyword_index.refs[id].owner];
        const auto& p = *lang.keyword_index.refs[id].phrase;
        {
            auto start = find_in_language(p, words, tails, lang);
            if (!start) continue;
            // The greater value wins, so a start is negated to favour the earliest. In Spanish
            // "zumo de naranja", "zumo" has 0 and "naranja" -2, which makes it a beverage.
            const long long position = lang.compound ? static_cast<long long>(*start + p.pieces.size())
                                                     : -static_cast<long long>(*start);
            // Number of words and then listed length settle equal positions: for "erdnussbutter",
            // the keyword of that name (13 characters) beats "butter" (6).
            const std::tuple<long long, std::size_t, std::size_t> score{position, p.pieces.size(), p.listed_chars};
            if (!best || score > best_score) {
                best = &g;
                best_score = score;
            }
        }
    }
    if (!best) return std::nullopt;
    return best->category;
}

}  // namespace

GroceryClass classify_english(std::string_view entry) {
    const Words words = split_letters(base::to_lower(entry));
    const auto& cut = english_tables().cut_words;
    const auto at = std::find_if(words.begin(), words.end(),
                                 [&](const std::string& w) { return std::find(cut.begin(), cut.end(), w) != cut.end(); });
    // The words before the first cut word name the item: "chicken with rice" is tried as
    // "chicken", while the whole entry would go to "rice", which ends later.
    const Words head(words.begin(), at);
    const EnglishEntry* found = match_english(head);
    // The head can be empty or hold no keyword; then the words after the cut may still decide.
    if (!found) found = match_english(words);
    if (!found) return {"Other", "\U0001F4E6"};
    return {found->category, found->icon};
}

// Gives the English category name, or none when the language has no record or nothing but Other
// was found.
std::optional<std::string> classify_in_language(std::string_view entry, std::string_view language) {
    const auto& tables = language_tables();
    const auto it = std::find_if(tables.begin(), tables.end(), [&](const PreparedLanguage& l) { return l.language == language; });
    if (it == tables.end()) return std::nullopt;
    const Words words = split_letters(prepare(entry));
    Words head = words;
    // "Brot mit Butter" is cut to "brot", since the last match would otherwise be "butter".
    // Languages searched from the beginning favour the first noun without a cut.
    if (it->compound) {
        const auto at = std::find_if(words.begin(), words.end(), [&](const std::string& w) {
            return std::find(it->cut_words.begin(), it->cut_words.end(), w) != it->cut_words.end();
        });
        head.assign(words.begin(), at);
    }
    if (auto found = match_language(head, *it)) return found;
    if (auto found = match_language(words, *it)) return found;
    // Gets the entry as typed, not the folded words, because the English keywords are not folded.
    auto english = classify_english(entry);
    if (english.name == "Other") return std::nullopt;
    return english.name;
}

GroceryClass classify_grocery_item(std::string_view entry, std::string_view language_tag) {
    const auto language = content_language(language_tag);
    if (language == "en") return classify_english(entry);
    // The category stays in English up to here, since both the localized name and the icon are
    // looked up by it.
    const std::string english = classify_in_language(entry, language).value_or("Other");
    return {localized_category_name(english, language), category_icon(english)};
}

}  // namespace orvane::ai::offline
