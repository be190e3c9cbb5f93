/*
 * Turns a user's choice of step recipe for one task into learning signals on the words of its
 * title. teach_step_kind leaves early unless learning is on, the task exists and is unlocked, it
 * has not taught before, and the choice differs from what was picked or suggested. It then credits
 * the chosen recipe and counts against the ones passed over, using the words from
 * taught_step_kind_words. A mark stored under the task's own key is written last and keeps the
 * same task from teaching twice.
 */
#include "orvane/commands/tasks/step_kind_teaching.hpp"

#include <algorithm>

#include "orvane/ai/recipes/recipe_choice.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/nlp/word_fold.hpp"
#include "orvane/nlp/capture/records.hpp"
#include "orvane/nlp/capture/title_keywords.hpp"

namespace orvane::commands::tasks {

namespace {

// Counted in Unicode scalars, not bytes. A longer word is dropped whole, since a cut one would no
// longer equal the word in the title.
constexpr std::size_t kLongestWord = 48;
constexpr std::size_t kMostWords = 14;

std::string ui_language_of(TaskContext& ctx) {
    auto locale = ctx.localisation().current_locale();
    return locale ? locale->ui_locale : std::string("en");
}

// Ids are checked against the English book whatever the interface language, so an id absent from
// that book teaches nothing.
bool is_english_recipe(const RecipeBooks& books, std::string_view id) {
    const auto english = books.book_for("en");
    return std::any_of(english.begin(), english.end(), [&](const StepRecipeEntry& e) { return e.id == id; });
}

// Lower-cased runs of letters, digits and apostrophes; a combining mark
// stays with its letter.
std::vector<std::string> word_tokens(std::string_view text) {
    std::vector<std::string> out;
    std::u32string word;
    const auto flush = [&] {
        if (!word.empty()) out.push_back(base::to_lower(base::encode_utf8(word)));
        word.clear();
    };
    for (char32_t c : base::decode_utf8(text)) {
        const bool apostrophe = c == U'\'' || c == U'\u2019' || c == U'\u02BC';
        if (base::is_alphanumeric(c) || apostrophe || (!word.empty() && base::is_mark(c))) word.push_back(c);
        else flush();
    }
    flush();
    return out;
}

// Decides whether a keyword is already explained by the words that triggered the recipe. It tries
// the keyword itself, then its folded tokens, and one matching token is enough: with "car"
// matched, a keyword whose tokens are "car" and "wash" is covered. A keyword containing a space is
// kept even so.
bool covered_by(std::string_view word, const std::vector<std::string>& matched) {
    const auto is_matched = [&](std::string_view w) {
        return std::any_of(matched.begin(), matched.end(), [&](const std::string& m) {
            // The keywords are singular; the trigger matched the word as typed.
            return m == w || nlp::singularize_word(m) == w;
        });
    };
    if (word.find(' ') != std::string_view::npos) return false;
    if (is_matched(word)) return true;
    const auto tokens = word_tokens(nlp::fold_for_lexicon(base::to_lower(word)));
    return std::any_of(tokens.begin(), tokens.end(), is_matched);
}

}  // namespace

std::string step_kind_task_key(const base::Uuid& task_id) { return "task:" + task_id.to_string() + ":step_kind"; }

std::vector<std::string> taught_step_kind_words(std::string_view title, const std::optional<std::string>& pick,
                                                std::string_view language_tag) {
    auto words = nlp::title_keywords(title, nlp::Lexicons(nlp::lexicon_set({})));
    if (pick) {
        const auto matched = ai::recipes::recipe_trigger_matches(language_tag, title, *pick);
        // The trigger words already lead to the picked recipe, so only the other words can carry
        // the lesson.
        if (!matched.empty()) std::erase_if(words, [&](const std::string& w) { return covered_by(w, matched); });
    }
    std::erase_if(words, [](const std::string& w) { return base::count_scalars(w) > kLongestWord; });
    if (words.size() > kMostWords) words.resize(kMostWords);
    return words;
}

void teach_step_kind(TaskContext& ctx, const db::Database& db, const base::Uuid& task_id,
                     const StepKindPayload& kind) {
    const auto settings = db.load_settings();
    // If the settings cannot be loaded, the built-in default decides.
    if (!(settings ? settings->capture_learning : db::AppSettings{}.capture_learning)) return;
    auto task = db.load_task(task_id);
    if (!task || !*task || (*task)->is_locked) return;
    const std::vector<std::string> key{step_kind_task_key(task_id)};
    auto marks = db.capture_learning(key);
    if (!marks) return;
    // The mark of an earlier lesson: later saves of this task add no further counts.
    if (std::any_of(marks->begin(), marks->end(), [](const auto& r) { return r.field == "taught_step_kind"; })) return;

    const auto* books = ctx.recipe_books();
    if (!books) return;
    const std::string chosen(base::trim_white_space(kind.chosen));
    if (!is_english_recipe(*books, chosen)) return;
    const auto pick = books->match_recipe_for_title((*task)->title, ui_language_of(ctx));
    std::optional<std::string> learned;
    if (kind.shown && kind.shown_source && base::trim_white_space(*kind.shown_source) == "learned") {
        std::string shown(base::trim_white_space(*kind.shown));
        if (is_english_recipe(*books, shown)) learned = std::move(shown);
    }
    // Nothing to learn when the engine already picks what the user chose.
    if (chosen == pick.value_or("generic") && (!learned || *learned == chosen)) return;

    const auto words = taught_step_kind_words((*task)->title, pick, ui_language_of(ctx));
    if (words.empty()) return;
    // Each write stands alone: one that fails does not stop the next.
    (void)db.record_capture_signal(words, "step_kind", chosen, 1, 0);
    std::vector<std::string> rejected;
    // The pick and the learned suggestion may be the same recipe; the search keeps it from being
    // counted down twice.
    for (const auto& other : {pick, learned})
        if (other && *other != chosen && std::find(rejected.begin(), rejected.end(), *other) == rejected.end())
            rejected.push_back(*other);
    for (const auto& r : rejected) (void)db.record_capture_signal(words, "step_kind", r, 0, 1);
    (void)db.record_capture_signal(key, "taught_step_kind", chosen, 1, 0);
}

}  // namespace orvane::commands::tasks
