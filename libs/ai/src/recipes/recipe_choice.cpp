/*
 * Chooses a recipe for a title by splitting it into words and scoring the book's recipes on
 * trigger and lead-verb matches. choose_recipe weighs that ranking against the hints in the
 * request, while recipe_trigger_matches repeats the matching for one recipe to tell which title
 * words caused it. Both rest on word_matches, so a change to its rules must also be carried into
 * candidate_keys, or the index lookup will miss forms that the direct comparison accepts. Titles
 * must be split by the rules of the book's own language, because the index keys were made that
 * way. The books are only read; working state is local to each call.
 */
#include "orvane/ai/recipes/recipe_choice.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "orvane/ai/offline/reply_language.hpp"
#include "orvane/base/fatal.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/nlp/word_fold.hpp"

namespace orvane::ai::recipes {

namespace {

// Limits the work of ranking a very long text. It counts characters, not bytes.
constexpr std::size_t kTextChars = 4000;

// Entries must look like the output of book_words: lower case, and for languages other than
// English without accents, or they will never be found. The French "d" is there because an
// apostrophe splits words. A tag with no list gets an empty one, so nothing is skipped.
const std::vector<std::string_view>& fillers_of(std::string_view tag) {
    static const std::vector<std::string_view> en{"i",     "to",     "go",     "has",     "try",     "need",
                                                  "must",  "have",   "needs",  "gotta",   "maybe",   "still",
                                                  "please", "should", "finally", "quickly", "remember"};
    static const std::vector<std::string_view> es{"tengo", "que",   "hay", "necesito", "debo", "quiero",
                                                  "recordar", "por", "favor", "ya", "otra", "vez"};
    static const std::vector<std::string_view> fr{"il", "faut", "je", "dois", "penser", "a", "ne",
                                                  "pas", "oublier", "de", "d", "encore", "vite"};
    static const std::vector<std::string_view> de{"noch", "bitte", "muss", "mal", "endlich",
                                                  "schnell", "ich", "nicht", "vergessen"};
    static const std::vector<std::string_view> pt{"tenho", "que", "preciso", "devo", "lembrar",
                                                  "de", "ainda", "por", "favor"};
    static const std::vector<std::string_view> none;
    if (tag == "en") return en;
    if (tag == "es") return es;
    if (tag == "fr") return fr;
    if (tag == "de") return de;
    if (tag == "pt-BR") return pt;
    return none;
}

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool ends_with(std::string_view s, std::string_view p) { return s.size() >= p.size() && s.substr(s.size() - p.size()) == p; }

// The keys under which a form that word_matches accepts for `word` is filed;
// none longer than the book's longest word.
std::vector<std::string> candidate_keys(const RecipeBook& book, const std::string& word) {
    std::vector<std::size_t> starts;  // byte offset of each scalar
    // UTF-8 continuation bytes have the form 10xxxxxx. Skipping them leaves the character starts,
    // so the cuts below never split a character.
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((static_cast<unsigned char>(word[i]) & 0xC0) != 0x80) starts.push_back(i);
    const std::size_t n = starts.size();
    std::vector<std::string> keys;
    const bool german = book.locale == "de";
    // At most four characters are cut from the end, so a word this long cannot shrink to a filed
    // key: with a longest word of 8, a word of 13 still has 9. German also drops characters from
    // the front, so it has to go on.
    if (n > book.longest_word + 4 && !german) return keys;
    const auto add = [&](std::string_view key, std::size_t chars, bool with_e) {
        if (chars + (with_e ? 1 : 0) > book.longest_word) return;
        std::string k(key);
        if (with_e) k += 'e';
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(std::move(k));
    };
    add(word, n, false);
    add(word, n, true);
    // Four covers the longest English ending, a doubled letter plus "ing": "stopping" less four is
    // "stop". "making" less three, with the e put back, is "make". These are only guesses, which
    // the caller checks with word_matches.
    for (std::size_t cut = 1; cut <= 4 && cut < n; ++cut) {
        const std::string_view stem = std::string_view(word).substr(0, starts[n - cut]);
        add(stem, n - cut, true);
        add(stem, n - cut, false);
    }
    // A German compound can end in the filed word, so every ending of at least four characters is
    // tried: "hausputz" reaches "putz" at first = 4. The minimum is the same as in word_matches.
    if (german)
        for (std::size_t first = 1; first + 4 <= n; ++first) add(std::string_view(word).substr(starts[first]), n - first, false);
    return keys;
}

// The places where a lead verb counts: the first word after the fillers and, in German, also the
// last, where an infinitive stands ("Küche putzen"). The views point into words, which must
// outlive them. A text of nothing but fillers has no first head.
std::vector<std::string_view> head_words(std::string_view tag, const std::vector<std::string>& words) {
    std::vector<std::string_view> heads;
    const auto skip = leading_filler_count(tag, words);
    if (skip < words.size()) heads.push_back(words[skip]);
    if (tag == "de" && !words.empty()) heads.push_back(words.back());
    return heads;
}

// n consecutive words equal the phrase from `at`, the last also as a form of it.
bool phrase_at(std::string_view tag, const std::vector<std::string>& words, std::size_t at,
               const std::vector<std::string>& phrase) {
    const auto n = phrase.size();
    // The test for zero also keeps n - 1 below from wrapping around.
    if (n == 0 || at + n > words.size()) return false;
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (words[at + i] != phrase[i]) return false;
    const auto& last = words[at + n - 1];
    return last == phrase[n - 1] || word_matches(tag, last, phrase[n - 1]);
}

// Every character takes a byte at least, so a text of no more bytes is whole.
std::string_view first_chars(std::string_view text, std::size_t n) {
    return text.size() <= n ? text : base::truncate_scalars(text, n);
}

// With duplicate ids the first recipe wins, as in find_recipe.
std::optional<std::size_t> index_of(const RecipeBook& book, std::string_view id) {
    for (std::size_t i = 0; i < book.recipes.size(); ++i)
        if (book.recipes[i].id == id) return i;
    return std::nullopt;
}

RecipeRef ref_of(const Recipe& r) { return {r.id, r.label}; }

}  // namespace

std::string_view kind_source_name(KindSource source) {
    switch (source) {
        case KindSource::picked: return "picked";
        case KindSource::learned: return "learned";
        case KindSource::small: return "small";
        case KindSource::matched: return "matched";
        // Breaking out, with no default case, gives "fallback" for a value outside the list too.
        case KindSource::fallback: break;
    }
    return "fallback";
}

const RecipeBook& recipe_book_for(std::string_view tag) {
    if (const auto* book = find_recipe_book(offline::content_language(tag))) return *book;
    // The dereference relies on build_recipe_books always adding an English book.
    return *find_recipe_book("en");
}

// Must split as trigger_words_for does when the index is built. If only one side folded accents,
// accented triggers would no longer match.
std::vector<std::string> book_words(std::string_view tag, std::string_view text) {
    if (tag == "en") return recipe_words(text);
    return folded_recipe_words(text);
}

std::size_t leading_filler_count(std::string_view tag, const std::vector<std::string>& words) {
    const auto& fillers = fillers_of(tag);
    std::size_t n = 0;
    while (n < words.size() && std::find(fillers.begin(), fillers.end(), words[n]) != fillers.end()) ++n;
    return n;
}

// The test runs one way: word may be form plus an ending, not the reverse. "stopping" matches
// "stop" because the rest, "ping", repeats the final p before "ing".
bool english_word_matches(std::string_view word, std::string_view form) {
    if (word == form) return true;
    // The silent-e rules need a form of four letters or more: "baked" matches "bake", but "used"
    // does not match "use".
    const bool e_ending = form.size() >= 4 && form.back() == 'e';
    if (starts_with(word, form)) {
        const auto rest = word.substr(form.size());
        if (rest == "s" || (rest == "d" && e_ending)) return true;
        if (rest == "es" || rest == "ed" || rest == "ing") return true;
        if (!form.empty() && !rest.empty() && rest.front() == form.back()) {
            const auto after = rest.substr(1);
            return after == "ed" || after == "ing";
        }
        return false;
    }
    // Here the e has been dropped, so the word does not begin with the whole form: "making" is
    // "mak" plus "ing" against "make".
    if (!e_ending) return false;
    const auto stem = form.substr(0, form.size() - 1);
    return word.size() == stem.size() + 3 && starts_with(word, stem) && ends_with(word, "ing");
}

// Outside English, a form of three or more characters accepts up to three extra at its end, so
// "compras" matches "compra". German also accepts a word that ends in a form of at least four.
// Lengths are in characters, so accented letters do not count double.
bool word_matches(std::string_view tag, std::string_view word, std::string_view form) {
    if (tag == "en") return english_word_matches(word, form);
    if (word == form) return true;
    const auto form_chars = base::count_scalars(form);
    if (form_chars >= 3 && starts_with(word, form) && base::count_scalars(word) <= form_chars + 3) return true;
    return tag == "de" && form_chars >= 4 && ends_with(word, form);
}

// Returns positions in book.recipes, best first. A recipe scores one for each distinct trigger met
// and two for a lead verb at a head word, so two triggers and a lead verb make 4. Recipes with no
// score are left out, and "generic" is never ranked.
std::vector<std::size_t> rank_recipes(const RecipeBook& book, std::string_view text) {
    const std::string_view tag = book.locale;
    const auto words = book_words(tag, first_chars(text, kTextChars));
    std::vector<std::size_t> hits(book.recipes.size(), 0);
    std::vector<bool> lead(book.recipes.size(), false);
    std::unordered_set<std::uint64_t> counted;
    // The recipe index fills the upper 32 bits and the trigger index the lower, which makes each
    // pair one unique number. A trigger found in several places therefore adds one hit.
    const auto count = [&](const TriggerRef& ref) {
        if (counted.insert((std::uint64_t(ref.first) << 32) | ref.second).second) ++hits[ref.first];
    };
    // A one-word trigger counts once, so a word met again adds nothing; the
    // phrases a word opens are looked up once per word, not per place.
    std::unordered_map<std::string_view, const std::vector<TriggerRef>*> met;
    // The map's keys are views into words, so words must not change while it is in use.
    met.reserve(words.size());
    for (std::size_t p = 0; p < words.size(); ++p) {
        const auto& w = words[p];
        auto [seen, first_time] = met.try_emplace(w, nullptr);
        if (first_time) {
            for (const auto& key : candidate_keys(book, w)) {
                auto found = book.single_word_triggers.find(key);
                // Candidate keys reach further than the real rules, so each one found is checked
                // again before it counts.
                if (found == book.single_word_triggers.end() || !word_matches(tag, w, key)) continue;
                for (const auto& ref : found->second) count(ref);
            }
            // Phrases are found by the exact first word; only the last word of a phrase may be an
            // inflected form.
            if (auto found = book.phrase_triggers.find(w); found != book.phrase_triggers.end())
                seen->second = &found->second;
        }
        // Runs at every place, even for a repeated word, since the words that follow may differ.
        if (seen->second)
            for (const auto& ref : *seen->second)
                if (phrase_at(tag, words, p, book.trigger_words[ref.first][ref.second])) count(ref);
    }
    for (auto head : head_words(tag, words)) {
        for (const auto& key : candidate_keys(book, std::string(head))) {
            auto found = book.lead_verb_recipes.find(key);
            if (found == book.lead_verb_recipes.end() || !word_matches(tag, head, key)) continue;
            // A flag and not a sum: two matching lead verbs are still worth 2.
            for (auto r : found->second) lead[r] = true;
        }
    }
    std::vector<std::pair<std::size_t, std::size_t>> scored;  // (score, recipe)
    for (std::size_t r = 0; r < book.recipes.size(); ++r) {
        if (book.recipes[r].id == "generic") continue;
        const auto score = (lead[r] ? 2 : 0) + hits[r];
        if (score > 0) scored.emplace_back(score, r);
    }
    // Stability matters: recipes with equal scores keep the order of the book.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::size_t> ranking;
    ranking.reserve(scored.size());
    for (const auto& s : scored) ranking.push_back(s.second);
    return ranking;
}

std::optional<std::string> recipe_context_text(const RecipeRequest& request) {
    const auto list = base::trim_white_space(request.list_name.value_or(""));
    const auto notes = base::trim_white_space(request.notes.value_or(""));
    if (!list.empty() && !notes.empty()) return std::string(list) + " " + std::string(notes);
    if (!list.empty()) return std::string(list);
    if (!notes.empty()) return std::string(notes);
    return std::nullopt;
}

// The first source that yields a recipe wins: the requested id, then the step kind, then an
// estimate of one to five minutes, then the ranking, and last "generic".
RecipeChoice choose_recipe(const RecipeBook& book, std::string_view title, const RecipeRequest& request) {
    auto ranking = rank_recipes(book, title);
    RecipeChoice choice;
    // Set before the context is consulted, so it records a match on the title alone and stays
    // unset when the title matches nothing.
    if (!ranking.empty()) choice.title_recipe_id = book.recipes[ranking.front()].id;
    if (ranking.empty()) {
        // List name and notes help only when the title matches nothing. The title goes first, so
        // its opening word stays the head word unless it holds only fillers.
        if (auto context = recipe_context_text(request); context && !base::trim_white_space(*context).empty())
            ranking = rank_recipes(book, std::string(title) + " " + *context);
    }
    // An id that no recipe has counts as not given, and the choice moves on to the next source.
    const auto asked = [&](const std::optional<std::string_view>& id) -> std::optional<std::size_t> {
        if (!id) return std::nullopt;
        return index_of(book, base::trim_white_space(*id));
    };
    std::optional<std::size_t> chosen;
    if ((chosen = asked(request.recipe_id))) {
        choice.kind_source = KindSource::picked;
    } else if ((chosen = asked(request.step_kind))) {
        choice.kind_source = KindSource::learned;
    } else if (request.estimated_minutes && *request.estimated_minutes >= 1 && *request.estimated_minutes <= 5 &&
               (chosen = index_of(book, "atomic"))) {
        choice.kind_source = KindSource::small;
    } else if (!ranking.empty()) {
        chosen = ranking.front();
        choice.kind_source = KindSource::matched;
    } else {
        chosen = index_of(book, "generic");
        // The code below needs a chosen recipe, so a book without "generic" cannot go on.
        if (!chosen) {
            base::fatal_fault("generic recipe");
        }
        choice.kind_source = KindSource::fallback;
    }
    // True for picked, learned and small as well, even if no word of the title matched.
    choice.matched = choice.kind_source != KindSource::fallback;
    choice.recipe = ref_of(book.recipes[*chosen]);
    // Offers at most three candidates with the chosen one first. A ranking of 4, 7, 2 with 9
    // chosen gives 9, 4, 7; with 7 chosen it gives 7, 4, 2. Erasing before inserting prevents a
    // duplicate. A chosen "generic" is not added to the list.
    std::vector<std::size_t> top(ranking.begin(), ranking.begin() + std::min<std::size_t>(3, ranking.size()));
    if (choice.recipe.id != "generic") {
        std::erase(top, *chosen);
        top.insert(top.begin(), *chosen);
        if (top.size() > 3) top.resize(3);
    }
    for (auto r : top) choice.candidates.push_back(ref_of(book.recipes[r]));
    return choice;
}

RecipeChoice choose_recipe_for_request(std::string_view title, const RecipeRequest& request) {
    return choose_recipe(recipe_book_for(request.language.value_or("en")), title, request);
}

// Returns the matching words as book_words spells them, lower-cased and perhaps folded, not as the
// title wrote them. It walks the recipe's own triggers instead of the index.
std::vector<std::string> recipe_trigger_matches(std::optional<std::string_view> language, std::string_view title,
                                                std::string_view recipe_id) {
    const auto& book = recipe_book_for(language.value_or("en"));
    const std::string_view tag = book.locale;
    const auto* recipe = find_recipe(book, recipe_id);
    if (!recipe || recipe->id == "generic") return {};
    const auto words = book_words(tag, title);
    // Marking positions lets overlapping triggers share a word and keeps the result in title
    // order.
    std::vector<bool> marked(words.size(), false);
    for (const auto& trigger : recipe->triggers) {
        const auto phrase = book_words(tag, trigger);
        if (phrase.empty()) continue;
        // Written as a sum so that a phrase longer than the title ends the loop at once instead of
        // wrapping below zero.
        for (std::size_t p = 0; p + phrase.size() <= words.size(); ++p)
            if (phrase_at(tag, words, p, phrase))
                std::fill(marked.begin() + p, marked.begin() + p + phrase.size(), true);
    }
    const auto skip = leading_filler_count(tag, words);
    // The same places as in head_words, kept as positions so they can be marked.
    std::vector<std::size_t> heads;
    if (skip < words.size()) heads.push_back(skip);
    if (tag == "de" && !words.empty()) heads.push_back(words.size() - 1);
    for (auto h : heads)
        for (const auto& verb : recipe->lead_verbs)
            if (word_matches(tag, words[h], lead_verb_key(tag, verb))) marked[h] = true;
    std::vector<std::string> out;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (marked[i] && std::find(out.begin(), out.end(), words[i]) == out.end()) out.push_back(words[i]);
    return out;
}

// The overlay has already put the English lines into each translated book, so the English lookup
// is a second line of defence. A key found in neither gives an empty string.
std::string encouragement_for(std::string_view language, std::string_view key) {
    const std::string k(key);
    const auto& book = recipe_book_for(language);
    if (auto found = book.encouragement.find(k); found != book.encouragement.end()) return found->second;
    const auto& english = recipe_book_for("en");
    if (auto found = english.encouragement.find(k); found != english.encouragement.end()) return found->second;
    return {};
}

// The pointer leads into the book and lasts only as long as its recipes stay in place.
const Recipe* find_recipe(const RecipeBook& book, std::string_view id) {
    for (const auto& r : book.recipes)
        if (r.id == id) return &r;
    return nullptr;
}

}  // namespace orvane::ai::recipes
