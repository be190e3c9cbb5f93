/*
 * Splits text into normalised words and builds, for each language, the tables that find recipes by
 * those words. recipe_books builds all the books on its first call and afterwards hands out the
 * same unchanging vector. Each translated book is laid over a freshly read English one and then
 * indexed by build_recipe_book. A book that cannot be read ends in a fatal fault, so callers never
 * see a partial set.
 */
#include "orvane/ai/recipes/recipe_index.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "orvane/base/fatal.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"
#include "orvane/nlp/word_fold.hpp"

namespace orvane::ai::recipes {

namespace {

// Fixed ranges give the same answer under any C locale and accept negative char values, which
// std::isalnum does not.
bool ascii_alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Appends the words of one ASCII piece: lower-cased, split at every
// character that is not a letter or digit.
void add_ascii_words(std::string_view piece, std::vector<std::string>& words) {
    std::size_t i = 0;
    while (i < piece.size()) {
        while (i < piece.size() && !ascii_alnum(piece[i])) ++i;
        const std::size_t start = i;
        while (i < piece.size() && ascii_alnum(piece[i])) ++i;
        // Trailing punctuation leaves an empty run: "Buy-milk!" gives "buy" and "milk", then stops
        // here.
        if (i == start) continue;
        std::string w(piece.substr(start, i - start));
        for (auto& c : w)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        words.push_back(std::move(w));
    }
}

// Below U+0300 no character's lower case depends on its neighbours in the
// root locale, and the accent fold of a text of such characters is the folds
// of its characters one after another, so a piece of them is read one
// character at a time from mappings made once; the rest goes through ICU.
constexpr char32_t kTableEnd = 0x300;

// The ready-made lower case of one character, with and without the accent fold.
struct CharMapping {
    std::string lower, folded_lower;
    bool folds_alone = false;  // the lower case is itself below the table's end
};

// c must be below kTableEnd. Entries under 0x80 stay empty, because lower_piece handles ASCII
// before it looks here.
const CharMapping& mapped_char(char32_t c) {
    static const std::array<CharMapping, kTableEnd> table = [] {
        std::array<CharMapping, kTableEnd> t;
        for (char32_t c = 0x80; c < kTableEnd; ++c) {
            std::string one;
            base::append_utf8(one, c);
            t[c].lower = base::to_lower(one);
            // Some characters leave the table when lower-cased: U+0130 becomes i plus the
            // combining dot U+0307. Folding such a result alone could differ from folding it with
            // its neighbours.
            t[c].folds_alone = std::ranges::all_of(base::decode_utf8(t[c].lower), [](char32_t l) { return l < kTableEnd; });
            t[c].folded_lower = nlp::fold_for_lexicon(t[c].lower);
        }
        return t;
    }();
    return table[c];
}

// The piece lower-cased, and folded when asked.
std::string lower_piece(std::string_view piece, bool fold) {
    std::string out;
    out.reserve(piece.size());
    std::size_t i = 0;
    while (i < piece.size()) {
        const auto b = static_cast<unsigned char>(piece[i]);
        if (b < 0x80) {
            out.push_back(b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : static_cast<char>(b));
            ++i;
            continue;
        }
        const auto d = base::decode_utf8_at(piece, i);
        const CharMapping* m = d.valid && d.scalar < kTableEnd ? &mapped_char(d.scalar) : nullptr;
        // One character outside the table sends the whole piece to the full conversion, and what
        // was built so far is dropped. Context can matter there: a capital sigma becomes a
        // different letter at the end of a word. Ill-formed bytes take this route too.
        if (!m || (fold && !m->folds_alone)) {
            std::string lowered = base::to_lower(piece);
            return fold ? nlp::fold_for_lexicon(lowered) : lowered;
        }
        out += fold ? m->folded_lower : m->lower;
        i += d.length;
    }
    return out;
}

void add_unicode_words(std::string_view piece, bool fold, std::vector<std::string>& words) {
    const std::string lowered = lower_piece(piece, fold);
    const std::string_view text = lowered;
    std::size_t start = 0, i = 0;
    // Adds the word between start and i, and does nothing when two separators stand side by side.
    const auto flush = [&] {
        if (i > start) words.emplace_back(text.substr(start, i - start));
    };
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        bool word_char;
        std::size_t length = 1;
        if (b < 0x80) {
            word_char = ascii_alnum(static_cast<char>(b));
        } else {
            const auto d = base::decode_utf8_at(text, i);
            length = d.length;
            // An ill-formed sequence reads as U+FFFD, which ends a word.
            word_char = d.valid && base::is_alphanumeric(d.scalar);
        }
        if (!word_char) {
            flush();
            // The next word begins after the whole separator, which may be several bytes long.
            // "l'été" with folding gives "l" and "ete".
            start = i + length;
        }
        i += length;
    }
    // The last word has no separator after it, so it is added here.
    flush();
}

// Casing and folding never reach across white space, so each piece between
// ASCII blanks is read alone, and a plain ASCII piece without the Unicode
// tables.
std::vector<std::string> split_words(std::string_view text, bool fold) {
    std::vector<std::string> words;
    // Only a guess at the word count to save reallocations; the result does not depend on it.
    words.reserve(text.size() / 6);
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && base::is_ascii_space(text[i])) ++i;
        const std::size_t start = i;
        bool ascii = true;
        for (; i < text.size() && !base::is_ascii_space(text[i]); ++i) ascii = ascii && static_cast<unsigned char>(text[i]) < 0x80;
        const auto piece = text.substr(start, i - start);
        // Happens when the text ends in blanks.
        if (piece.empty()) continue;
        // The fold flag is not needed here, since lower_piece also just lower-cases the ASCII
        // bytes it handles itself.
        if (ascii) add_ascii_words(piece, words);
        else add_unicode_words(piece, fold, words);
    }
    return words;
}

}  // namespace

std::vector<std::string> recipe_words(std::string_view text) { return split_words(text, false); }

std::vector<std::string> folded_recipe_words(std::string_view text) { return split_words(text, true); }

std::vector<std::string> trigger_words_for(std::string_view tag, std::string_view trigger) {
    if (tag == "en") return recipe_words(trigger);
    return folded_recipe_words(trigger);
}

// An English verb becomes a key exactly as the book spells it, so it must already be lower case to
// meet the lower-cased title words. The verb is not split, so it should be a single word.
std::string lead_verb_key(std::string_view tag, std::string_view verb) {
    if (tag == "en") return std::string(verb);
    return nlp::fold_for_lexicon(base::to_lower(verb));
}

// Index entries are pairs (r, t) that point both to recipes[r].triggers[t] and to
// trigger_words[r][t], so neither list may be reordered afterwards.
RecipeBook build_recipe_book(std::string tag, std::vector<Recipe> recipes, Encouragement encouragement) {
    RecipeBook book;
    book.trigger_words.reserve(recipes.size());
    for (std::size_t r = 0; r < recipes.size(); ++r) {
        auto& lists = book.trigger_words.emplace_back();
        for (std::size_t t = 0; t < recipes[r].triggers.size(); ++t) {
            auto words = trigger_words_for(tag, recipes[r].triggers[t]);
            // A phrase is filed under its first word only: "buy milk" goes under "buy", and
            // rank_recipes compares the rest.
            if (words.size() == 1) {
                book.single_word_triggers[words.front()].emplace_back(r, t);
                // Phrases do not count towards longest_word, because the limit serves
                // candidate_keys, which looks up only single-word triggers and lead verbs.
                book.longest_word = std::max(book.longest_word, base::count_scalars(words.front()));
            } else if (words.size() > 1) {
                book.phrase_triggers[words.front()].emplace_back(r, t);
            }
            // A trigger without any word is filed nowhere but still takes its slot, so the later t
            // values stay aligned.
            lists.push_back(std::move(words));
        }
        for (const auto& verb : recipes[r].lead_verbs) {
            auto key = lead_verb_key(tag, verb);
            book.longest_word = std::max(book.longest_word, base::count_scalars(key));
            auto& listed = book.lead_verb_recipes[std::move(key)];
            // Two verbs of one recipe can fold to the same key; the recipe is listed there once.
            if (std::find(listed.begin(), listed.end(), r) == listed.end()) listed.push_back(r);
        }
    }
    // Moved only now, since the loop above reads both recipes and tag.
    book.recipes = std::move(recipes);
    book.locale = std::move(tag);
    book.encouragement = std::move(encouragement);
    return book;
}

namespace {

// The default argument is evaluated at the call, so the fault reports the caller's position and
// not this function's.
[[noreturn]] void broken_book(const std::string& message,
                              std::source_location where = std::source_location::current()) {
    base::fatal_fault(message, where);
}

// Parses anew on each call, because both users move the parts out of the book they get.
SourceBook read_english() {
    auto book = read_source_book(embedded_book_text("en"));
    if (!book) broken_book("recipes.en.json is valid: " + book.error().text());
    return std::move(*book);
}

}  // namespace

std::vector<RecipeBook> build_recipe_books() {
    std::vector<RecipeBook> books;
    auto english = read_english();
    // English is added whatever the locale list holds, since recipe_book_for falls back to it. The
    // loop skips "en" to avoid a second copy.
    books.push_back(build_recipe_book("en", std::move(english.recipes), std::move(english.encouragement)));
    for (std::string_view tag : kSupportedRecipeLocales) {
        if (tag == "en") continue;
        auto locale = read_locale_book(embedded_book_text(tag));
        if (!locale)
            broken_book("recipes." + std::string(tag) + ".json is valid: " + locale.error().text());
        auto merged = overlay_locale_book(read_english(), std::move(*locale));
        books.push_back(build_recipe_book(std::string(tag), std::move(merged.recipes), std::move(merged.encouragement)));
    }
    return books;
}

// The one-time guard is the language's own: a function-local constant.
const std::vector<RecipeBook>& recipe_books() {
    // Built on first use, even with several threads calling, and never changed afterwards, so
    // pointers from find_recipe_book stay valid until static objects are destroyed at exit.
    static const std::vector<RecipeBook> books = build_recipe_books();
    return books;
}

// The tag must match exactly; "pt" does not find "pt-BR". Callers must handle null, as
// recipe_book_for does for other languages.
const RecipeBook* find_recipe_book(std::string_view tag) {
    for (const auto& book : recipe_books())
        if (book.locale == tag) return &book;
    return nullptr;
}

}  // namespace orvane::ai::recipes
