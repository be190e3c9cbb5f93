/*
 * Reads recipe books from JSON and lays a translated book over an English one. The small readers
 * each take one value from the shared json::Reader and pass the first error straight up, so a book
 * arrives whole or as an error. read_source_book and read_locale_book start that chain for the two
 * layouts. overlay_locale_book then merges their results, with the English book deciding which
 * recipes exist, their order, and each step's minutes and level.
 */
#include "orvane/ai/recipes/recipe_book.hpp"

#include <unordered_map>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/record.hpp"
#include "recipes/embedded_books.hpp"

namespace orvane::ai::recipes {

namespace json = base::json;

namespace {

// read_one has to consume exactly one element, because the loop asks for the next one straight
// after it. An empty array gives an empty vector, and an error part way through drops the elements
// already read.
template <class T, class F>
json::ReadResult<std::vector<T>> read_list(json::Reader& r, F&& read_one) {
    if (auto b = r.begin_array("a sequence"); !b) return std::unexpected(std::move(b).error());
    std::vector<T> out;
    for (;;) {
        auto more = r.next_element();
        if (!more) return std::unexpected(std::move(more).error());
        if (!*more) return out;
        auto one = read_one(r);
        if (!one) return std::unexpected(std::move(one).error());
        out.push_back(std::move(*one));
    }
}

json::ReadResult<std::string> read_text(json::Reader& r) { return r.read_string(); }

json::ReadResult<std::vector<std::string>> read_words(json::Reader& r) {
    return read_list<std::string>(r, read_text);
}

// A map given a key twice keeps the last line.
json::ReadResult<Encouragement> read_encouragement(json::Reader& r) {
    if (auto b = r.begin_object("a map"); !b) return std::unexpected(std::move(b).error());
    Encouragement out;
    for (;;) {
        auto key = r.next_key();
        if (!key) return std::unexpected(std::move(key).error());
        if (!*key) return out;
        // The key gets its own string before the reader moves on to the value, so it does not
        // depend on what next_key returned staying alive.
        std::string k(**key);
        auto line = r.read_string();
        if (!line) return std::unexpected(std::move(line).error());
        out.insert_or_assign(std::move(k), std::move(*line));
    }
}

json::ReadResult<std::uint32_t> read_minutes(json::Reader& r) { return r.read_integer<std::uint32_t>(); }
json::ReadResult<std::uint8_t> read_level(json::Reader& r) { return r.read_integer<std::uint8_t>(); }
json::ReadResult<bool> read_flag(json::Reader& r) { return r.read_bool("a boolean"); }

json::ReadResult<RecipeStep> read_step(json::Reader& r) {
    // The field table is built on the first call and shared by later ones; the same pattern serves
    // the other record readers.
    static const auto fields = json::record<RecipeStep>(
        {.expected = "struct RecipeStep", .array_expected = "struct RecipeStep with 4 elements"},
        json::required("text", &RecipeStep::text, read_text), json::required("min", &RecipeStep::min, read_minutes),
        json::required("level", &RecipeStep::level, read_level),
        json::optional("if_any", &RecipeStep::if_any, read_words));
    return json::read_record(r, fields);
}

json::ReadResult<Recipe> read_recipe(json::Reader& r) {
    static const auto fields = json::record<Recipe>(
        {.expected = "struct Recipe", .array_expected = "struct Recipe with 8 elements"},
        json::required("id", &Recipe::id, read_text), json::required("label", &Recipe::label, read_text),
        json::defaulted("atomic", &Recipe::atomic, read_flag),
        json::required("triggers", &Recipe::triggers, read_words),
        json::defaulted("lead_verbs", &Recipe::lead_verbs, read_words),
        json::defaulted("object_fallback", &Recipe::object_fallback, read_text),
        json::optional("tip", &Recipe::tip, read_text),
        json::required("steps", &Recipe::steps,
                       [](json::Reader& in) { return read_list<RecipeStep>(in, read_step); }));
    return json::read_record(r, fields);
}

// Only the object form is accepted. read_locale_step calls this once it has seen an object, and
// has its own error for arrays.
json::ReadResult<ConditionalStep> read_conditional(json::Reader& r) {
    static const auto fields = json::record<ConditionalStep>(
        {.expected = "struct ConditionalStep", .array_expected = "", .allow_array = false},
        json::required("text", &ConditionalStep::text, read_text),
        json::optional("if_any", &ConditionalStep::if_any, read_words));
    return json::read_record(r, fields);
}

// A string or an object, told apart by the value itself.
json::ReadResult<LocaleStep> read_locale_step(json::Reader& r) {
    // Peeking leaves the value in place, so whichever reader is chosen below still gets all of it.
    auto kind = r.peek();
    if (!kind) return std::unexpected(std::move(kind).error());
    if (*kind == json::Kind::string) {
        auto text = r.read_string();
        if (!text) return std::unexpected(std::move(text).error());
        return LocaleStep{std::move(*text)};
    }
    if (*kind == json::Kind::object) {
        auto step = read_conditional(r);
        if (!step) return std::unexpected(std::move(step).error());
        return LocaleStep{std::move(*step)};
    }
    // The unwanted value is read past first, so an error met inside it is reported in place of the
    // mismatch.
    if (auto s = r.skip_value(); !s) return std::unexpected(std::move(s).error());
    return std::unexpected(r.locate(json::JsonError::custom("data did not match any variant of untagged enum LocaleStep")));
}

// The fallback and the tip are optional here so that the overlay can tell "not given" from
// "given". Triggers and lead verbs carry no such mark, and the overlay replaces them regardless.
json::ReadResult<LocaleRecipe> read_locale_recipe(json::Reader& r) {
    static const auto fields = json::record<LocaleRecipe>(
        {.expected = "struct LocaleRecipe", .array_expected = "struct LocaleRecipe with 7 elements"},
        json::required("id", &LocaleRecipe::id, read_text), json::required("label", &LocaleRecipe::label, read_text),
        json::defaulted("triggers", &LocaleRecipe::triggers, read_words),
        json::defaulted("lead_verbs", &LocaleRecipe::lead_verbs, read_words),
        json::optional("object_fallback", &LocaleRecipe::object_fallback, read_text),
        json::optional("tip", &LocaleRecipe::tip, read_text),
        json::required("steps", &LocaleRecipe::steps,
                       [](json::Reader& in) { return read_list<LocaleStep>(in, read_locale_step); }));
    return json::read_record(r, fields);
}

}  // namespace

std::expected<SourceBook, json::JsonError> read_source_book(std::string_view text) {
    static const auto fields = json::record<SourceBook>(
        {.expected = "struct SourceFile", .array_expected = "struct SourceFile with 2 elements"},
        json::required("encouragement", &SourceBook::encouragement, read_encouragement),
        json::required("recipes", &SourceBook::recipes,
                       [](json::Reader& in) { return read_list<Recipe>(in, read_recipe); }));
    // The qualified name is the library's whole-text entry point, not the helper called read_text
    // above, which reads one string.
    return json::read_text(text, [](json::Reader& r) { return json::read_record(r, fields); });
}

std::expected<LocaleBook, json::JsonError> read_locale_book(std::string_view text) {
    static const auto fields = json::record<LocaleBook>(
        {.expected = "struct LocaleFile", .array_expected = "struct LocaleFile with 2 elements"},
        json::defaulted("encouragement", &LocaleBook::encouragement, read_encouragement),
        json::required("recipes", &LocaleBook::recipes,
                       [](json::Reader& in) { return read_list<LocaleRecipe>(in, read_locale_recipe); }));
    return json::read_text(text, [](json::Reader& r) { return json::read_record(r, fields); });
}

// Both books are taken by value and their parts moved, so a caller that still needs its English
// book must pass a copy.
SourceBook overlay_locale_book(SourceBook english, LocaleBook locale) {
    // English lines whose key the locale lacks stay, so the merged map has at least every English
    // key.
    for (auto& [key, line] : locale.encouragement) english.encouragement.insert_or_assign(key, std::move(line));
    std::unordered_map<std::string, LocaleRecipe> by_id;
    // If the locale lists an id twice, the later recipe wins.
    for (auto& recipe : locale.recipes) by_id.insert_or_assign(recipe.id, std::move(recipe));
    for (auto& recipe : english.recipes) {
        auto found = by_id.find(recipe.id);
        // A recipe without a translation stays wholly English. A locale recipe whose id is not in
        // the English book is never looked up and so drops out.
        if (found == by_id.end()) continue;
        LocaleRecipe translated = std::move(found->second);
        // Each translation is used once; a second English recipe with the same id would stay
        // English.
        by_id.erase(found);
        recipe.label = std::move(translated.label);
        // Triggers and lead verbs are replaced even by empty lists, so English words do not go on
        // matching in a translated recipe.
        recipe.triggers = std::move(translated.triggers);
        recipe.lead_verbs = std::move(translated.lead_verbs);
        if (translated.object_fallback) recipe.object_fallback = std::move(*translated.object_fallback);
        if (translated.tip) recipe.tip = std::move(translated.tip);
        // Steps are paired by position, which means nothing if the counts differ. With four
        // English steps and three translated ones, the label and triggers are translated but all
        // four steps stay English.
        if (translated.steps.size() != recipe.steps.size()) continue;
        for (std::size_t i = 0; i < recipe.steps.size(); ++i) {
            auto& step = recipe.steps[i];
            // A plain string translates the text only and leaves the English if_any in place.
            if (auto* plain = std::get_if<std::string>(&translated.steps[i])) {
                step.text = std::move(*plain);
                continue;
            }
            auto& conditional = std::get<ConditionalStep>(translated.steps[i]);
            step.text = std::move(conditional.text);
            // A translated condition replaces the English one only when given.
            if (conditional.if_any) step.if_any = std::move(conditional.if_any);
        }
    }
    return english;
}

// An unknown tag gives an empty view and no error of its own; the book readers then fail on it,
// since empty text is not valid JSON.
std::string_view embedded_book_text(std::string_view tag) {
    for (const auto& book : detail::embedded_books())
        if (book.tag == tag) return book.text;
    return {};
}

}  // namespace orvane::ai::recipes
