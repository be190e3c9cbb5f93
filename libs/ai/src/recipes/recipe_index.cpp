#include "orvane/ai/recipes/recipe_index.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "orvane/base/unicode.hpp"
#include "orvane/nlp/word_fold.hpp"

namespace orvane::ai::recipes {

namespace {

bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool ascii_alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Appends the words of one ASCII piece: lower-cased, split at every
// character that is not a letter or digit.
void add_ascii_words(std::string_view piece, std::vector<std::string>& words) {
    std::size_t i = 0;
    while (i < piece.size()) {
        while (i < piece.size() && !ascii_alnum(piece[i])) ++i;
        const std::size_t start = i;
        while (i < piece.size() && ascii_alnum(piece[i])) ++i;
        if (i == start) continue;
        std::string w(piece.substr(start, i - start));
        for (auto& c : w)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        words.push_back(std::move(w));
    }
}

void add_unicode_words(std::string_view piece, bool fold, std::vector<std::string>& words) {
    std::string lowered = base::to_lower(piece);
    if (fold) lowered = nlp::fold_for_lexicon(lowered);
    std::string current;
    for (char32_t c : base::decode_utf8(lowered)) {
        if (base::is_alphanumeric(c)) {
            base::append_utf8(current, c);
        } else if (!current.empty()) {
            words.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) words.push_back(std::move(current));
}

// Casing and folding never reach across white space, so each piece between
// ASCII blanks is read alone, and a plain ASCII piece without the Unicode
// tables.
std::vector<std::string> split_words(std::string_view text, bool fold) {
    std::vector<std::string> words;
    words.reserve(text.size() / 6);
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && base::is_ascii_space(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !base::is_ascii_space(text[i])) ++i;
        const auto piece = text.substr(start, i - start);
        if (piece.empty()) continue;
        if (is_ascii(piece)) add_ascii_words(piece, words);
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

std::string lead_verb_key(std::string_view tag, std::string_view verb) {
    if (tag == "en") return std::string(verb);
    return nlp::fold_for_lexicon(base::to_lower(verb));
}

RecipeBook build_recipe_book(std::string tag, std::vector<Recipe> recipes, Encouragement encouragement) {
    RecipeBook book;
    book.trigger_words.reserve(recipes.size());
    for (std::size_t r = 0; r < recipes.size(); ++r) {
        auto& lists = book.trigger_words.emplace_back();
        for (std::size_t t = 0; t < recipes[r].triggers.size(); ++t) {
            auto words = trigger_words_for(tag, recipes[r].triggers[t]);
            if (words.size() == 1) {
                book.single_word_triggers[words.front()].emplace_back(r, t);
                book.longest_word = std::max(book.longest_word, base::count_scalars(words.front()));
            } else if (words.size() > 1) {
                book.phrase_triggers[words.front()].emplace_back(r, t);
            }
            lists.push_back(std::move(words));
        }
        for (const auto& verb : recipes[r].lead_verbs) {
            auto key = lead_verb_key(tag, verb);
            book.longest_word = std::max(book.longest_word, base::count_scalars(key));
            auto& listed = book.lead_verb_recipes[std::move(key)];
            if (std::find(listed.begin(), listed.end(), r) == listed.end()) listed.push_back(r);
        }
    }
    book.recipes = std::move(recipes);
    book.locale = std::move(tag);
    book.encouragement = std::move(encouragement);
    return book;
}

namespace {

[[noreturn]] void broken_book(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
}

SourceBook read_english() {
    auto book = read_source_book(embedded_book_text("en"));
    if (!book) broken_book("recipes.en.json is valid: " + book.error().text());
    return std::move(*book);
}

}  // namespace

std::vector<RecipeBook> build_recipe_books() {
    std::vector<RecipeBook> books;
    auto english = read_english();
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
    static const std::vector<RecipeBook> books = build_recipe_books();
    return books;
}

const RecipeBook* find_recipe_book(std::string_view tag) {
    for (const auto& book : recipe_books())
        if (book.locale == tag) return &book;
    return nullptr;
}

}  // namespace orvane::ai::recipes
