/*
 * Lists, clears and applies what was learned from earlier captures. Signal rows become items for
 * display; step-kind rows are grouped first, so that words and the phrases holding them show as
 * one habit. Forgetting such a habit repeats the grouping to find every row behind it. Separately,
 * a new title's keywords are matched against step-kind rows, and a cautious score picks the recipe
 * they point to.
 */
#include "orvane/commands/tasks/capture_habits.hpp"

#include <algorithm>
#include <cmath>
#include <compare>
#include <numeric>

#include "orvane/base/json/writer.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/commands/tasks/task_views.hpp"
#include "orvane/nlp/capture/records.hpp"
#include "orvane/nlp/capture/title_keywords.hpp"
#include "orvane/nlp/repeat_render.hpp"
#include "task_text.hpp"

namespace orvane::commands::tasks {

namespace {

// The least accepted weight at which a habit is listed. For a group, its strongest row has to
// reach it.
constexpr float kShownAt = 0.5f;

// Listing and forgetting both leave these rows out before grouping, so that both see the same
// groups.
bool is_task_row(const db::CaptureSignal& row) { return row.feature.starts_with("task:"); }

// Blanks in a row yield no empty words: "a  b" gives "a" and "b".
std::vector<std::string> words_of(std::string_view phrase) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at <= phrase.size()) {
        const auto blank = phrase.find(' ', at);
        const auto end = blank == std::string_view::npos ? phrase.size() : blank;
        if (end > at) out.emplace_back(phrase.substr(at, end - at));
        if (blank == std::string_view::npos) break;
        at = blank + 1;
    }
    return out;
}

std::string ui_language(TaskContext& ctx) {
    auto locale = ctx.localisation().current_locale();
    return locale ? locale->ui_locale : std::string("en");
}

// Without recipe books the list is empty, and then no step-kind habit finds a label to be shown
// with.
std::vector<StepRecipeEntry> recipes_of(TaskContext& ctx, std::string_view tag) {
    const auto* books = ctx.recipe_books();
    return books ? books->book_for(tag) : std::vector<StepRecipeEntry>{};
}

}  // namespace

// Groups rows within one kind at a time, so a word taught for two kinds appears in two habits.
// Kinds and groups come out in the order their first rows appear.
std::vector<StepKindHabit> group_step_kind_habits(const std::vector<db::CaptureSignal>& rows) {
    std::vector<std::string> kinds;
    for (const auto& r : rows)
        if (r.field == "step_kind" && std::find(kinds.begin(), kinds.end(), r.value) == kinds.end())
            kinds.push_back(r.value);

    std::vector<StepKindHabit> out;
    for (const auto& kind : kinds) {
        // These pointers lead into the caller's rows, so the results copy the texts they keep.
        std::vector<const db::CaptureSignal*> of_kind;
        for (const auto& r : rows)
            if (r.field == "step_kind" && r.value == kind) of_kind.push_back(&r);
        // Union-find over the rows: single words start alone, phrases join
        // the words they hold.
        std::vector<std::size_t> parent(of_kind.size());
        std::iota(parent.begin(), parent.end(), 0);
        // Follows parents up to the group's root and shortens the path on the way by pointing
        // nodes at their grandparents.
        const auto root = [&](std::size_t i) {
            while (parent[i] != i) i = parent[i] = parent[parent[i]];
            return i;
        };
        const auto single_row = [&](std::string_view word) -> std::optional<std::size_t> {
            for (std::size_t i = 0; i < of_kind.size(); ++i)
                if (of_kind[i]->feature.find(' ') == std::string::npos && of_kind[i]->feature == word) return i;
            return std::nullopt;
        };
        // Rows "call", "mum" and "call mum" end up in one group, because the phrase ties its words
        // together. "call mum" and "call dad" without a row for "call" stay apart, as phrases are
        // linked only through single-word rows.
        for (std::size_t i = 0; i < of_kind.size(); ++i) {
            if (of_kind[i]->feature.find(' ') == std::string::npos) continue;
            std::optional<std::size_t> first;
            for (const auto& w : words_of(of_kind[i]->feature)) {
                auto s = single_row(w);
                if (!s) continue;
                if (!first) first = s;
                else parent[root(*s)] = root(*first);
            }
            // A phrase whose words have no rows of their own keeps itself as root and forms its
            // own group.
            if (first) parent[root(i)] = root(*first);
        }
        std::vector<std::vector<const db::CaptureSignal*>> groups;
        std::vector<std::size_t> group_roots;
        for (std::size_t i = 0; i < of_kind.size(); ++i) {
            const auto r = root(i);
            auto at = std::find(group_roots.begin(), group_roots.end(), r);
            if (at == group_roots.end()) {
                group_roots.push_back(r);
                groups.emplace_back();
                at = group_roots.end() - 1;
            }
            groups[static_cast<std::size_t>(at - group_roots.begin())].push_back(of_kind[i]);
        }
        for (auto& g : groups) {
            // Single words come before phrases, then the more accepted, then by spelling. The
            // front row lends the habit its leading word and its counts.
            std::stable_sort(g.begin(), g.end(), [](const db::CaptureSignal* a, const db::CaptureSignal* b) {
                const bool a_phrase = a->feature.find(' ') != std::string::npos;
                const bool b_phrase = b->feature.find(' ') != std::string::npos;
                if (a_phrase != b_phrase) return !a_phrase;
                if (auto c = std::strong_order(b->accepted, a->accepted); c != 0) return c < 0;
                return a->feature < b->feature;
            });
            StepKindHabit h;
            h.kind = kind;
            h.leading = g.front()->feature;
            h.accepted = g.front()->accepted;
            h.rejected = g.front()->rejected;
            // The strength may come from another row than the leading one. With "call" at 0.3 and
            // "call mum" at 0.9, the habit is led by "call", reports 0.3 as accepted and has
            // strength 0.9, so it is still listed.
            h.strength = g.front()->accepted;
            for (const auto* r : g) {
                h.features.push_back(r->feature);
                h.strength = std::max(h.strength, r->accepted);
            }
            out.push_back(std::move(h));
        }
    }
    return out;
}

// No label means the row is not shown. That covers an energy beyond the labels, a list that is not
// among those given, and fields not handled here.
std::optional<std::string> learned_label(const db::CaptureSignal& row, const std::vector<domain::List>& lists) {
    if (row.field == "emotional_weight") {
        static constexpr std::string_view labels[] = {"Quick win", "Low energy", "Medium energy", "High energy",
                                                      "Heavy"};
        const auto energy = nlp::parse_energy(row.value);
        if (energy >= std::size(labels)) return std::nullopt;
        return std::string(labels[energy]);
    }
    if (row.field == "estimate_minutes") return row.value + " min";
    if (row.field == "list") {
        for (const auto& l : lists)
            if (l.id.to_string() == row.value) return l.name;
    }
    return std::nullopt;
}

Answer<std::vector<LearnedItem>> list_learned_habits_body(TaskContext& ctx) {
    auto db = ctx.database();
    if (!db) return std::unexpected(locked_text());
    // A failure here does not end the call: rows about lists then find no label and drop out,
    // while the others are still shown.
    auto lists = db->lists();
    const auto recipes = recipes_of(ctx, ui_language(ctx));
    auto rows = db->capture_signals();
    if (!rows) return std::unexpected(db_failure(rows.error()));
    std::vector<db::CaptureSignal> kinds;
    std::vector<LearnedItem> out;
    const std::vector<domain::List> no_lists;
    for (auto& r : *rows) {
        if (is_task_row(r)) continue;
        // Set aside before the threshold test, since a weak row may belong to a group that is
        // strong enough.
        if (r.field == "step_kind") {
            kinds.push_back(std::move(r));
            continue;
        }
        if (r.accepted < kShownAt) continue;
        auto label = learned_label(r, lists ? *lists : no_lists);
        if (!label) continue;
        out.push_back({r.feature, r.field, r.value, std::move(*label), r.accepted, r.rejected, {}});
    }
    for (auto& h : group_step_kind_habits(kinds)) {
        if (h.strength < kShownAt) continue;
        auto recipe = std::find_if(recipes.begin(), recipes.end(), [&](const auto& e) { return e.id == h.kind; });
        // A kind absent from the book of the interface language has no label and is skipped.
        if (recipe == recipes.end()) continue;
        out.push_back({h.leading, "step_kind", h.kind, recipe->label, h.accepted, h.rejected, std::move(h.features)});
    }
    // Equal weights keep their order, which puts plain rows ahead of step-kind habits.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.accepted > b.accepted; });
    return out;
}

void write_learned_items(base::json::Writer& w, const std::vector<LearnedItem>& items) {
    w.begin_array();
    for (const auto& i : items) {
        w.begin_object()
            .member("feature", i.feature)
            .member("field", i.field)
            .member("value", i.value)
            .member("label", i.label)
            .member("accepted", i.accepted)
            .member("rejected", i.rejected);
        // Only a recipe habit gathers several words.
        if (i.field == "step_kind") {
            w.key("features").begin_array();
            for (const auto& f : i.features) w.string(f);
            w.end_array();
        }
        w.end_object();
    }
    w.end_array();
}

Answer<void> forget_capture_learning_body(TaskContext& ctx) {
    auto db = ctx.database();
    if (!db) return std::unexpected(locked_text());
    if (auto done = db->delete_capture_signals(); !done) return std::unexpected(db_failure(done.error()));
    return {};
}

Answer<void> forget_capture_habit_body(TaskContext& ctx, std::string_view feature, std::string_view field,
                                       std::string_view value) {
    auto db = ctx.database();
    if (!db) return std::unexpected(locked_text());
    // Without a matching group only the word that was asked for is forgotten.
    std::vector<std::string> words{std::string(feature)};
    if (field == "step_kind") {
        auto rows = db->capture_signals();
        if (!rows) return std::unexpected(db_failure(rows.error()));
        std::erase_if(*rows, is_task_row);
        const auto habits = group_step_kind_habits(*rows);
        // The feature may be any member of the group, not just its leading word. Strength plays no
        // part here.
        auto shown = std::find_if(habits.begin(), habits.end(),
                                  [&](const StepKindHabit& h) {
                                      return h.kind == value && std::find(h.features.begin(), h.features.end(),
                                                                          feature) != h.features.end();
                                  });
        if (shown != habits.end()) {
            if (shown->features.empty()) return {};
            // The whole group has to go: with only the leading word removed, the remaining rows
            // could form a habit again.
            words = shown->features;
        }
    }
    for (const auto& w : words)
        if (auto done = db->forget_capture_signal(w, field, value); !done) return std::unexpected(db_failure(done.error()));
    return {};
}

double taught_choice_score(double accepted, double rejected, double competing) {
    const double n = accepted + rejected + competing;
    // No evidence scores zero, which also avoids dividing by it.
    if (n <= 0) return 0;
    // The cap keeps 1 - p from going negative under the root.
    const double p = std::min(accepted / n, 1.0);
    return (p + 1 / (2 * n) - std::sqrt(p * (1 - p) / n + 1 / (4 * n * n))) / (1 + 1 / n);
}

std::optional<TaughtStepKind> find_taught_step_kind(const RecipeBooks* books, const db::Database& db,
                                                    std::string_view title) {
    auto settings = db.load_settings();
    // If the settings cannot be loaded, the default of this switch decides.
    if (!(settings ? settings->capture_learning : db::AppSettings{}.capture_learning)) return std::nullopt;
    const auto keywords = nlp::title_keywords(title, nlp::Lexicons(nlp::lexicon_set({})));
    if (keywords.empty()) return std::nullopt;
    auto rows = db.capture_learning(keywords);
    if (!rows) return std::nullopt;
    // The English book serves as the list of known recipe ids, whatever the interface language.
    // Without books no row qualifies and nothing is found.
    const auto english = books ? books->book_for("en") : std::vector<StepRecipeEntry>{};
    // Points into the rows read above, so candidates must not outlive them. The position is the
    // keyword's place in the keyword list and settles late ties.
    struct Candidate {
        const db::CaptureSignal* row;
        std::size_t position;
        double score;
        bool single;
    };
    std::vector<Candidate> all;
    for (const auto& r : *rows) {
        if (r.field != "step_kind") continue;
        auto at = std::find(keywords.begin(), keywords.end(), r.feature);
        if (at == keywords.end()) continue;
        if (std::none_of(english.begin(), english.end(), [&](const auto& e) { return e.id == r.value; })) continue;
        all.push_back({&r, static_cast<std::size_t>(at - keywords.begin()), 0,
                       r.feature.find(' ') == std::string::npos});
    }
    std::vector<Candidate> kept;
    for (auto& c : all) {
        // Only the strongest rival value for the same word counts, not the sum: rivals at 1 and 2
        // give 2.
        double competing = 0;
        for (const auto& o : all)
            if (o.row->feature == c.row->feature && o.row->value != c.row->value)
                competing = std::max(competing, double(o.row->accepted));
        c.score = taught_choice_score(c.row->accepted, c.row->rejected, competing);
        // Both tests must hold. 3 accepted against 1 scores exactly 0.5 and stays, 2 against 1
        // scores about 0.39 and goes, and a lone 1 reaches 0.5 but fails the weight test.
        if (c.row->accepted >= 1.5 && c.score >= 0.5) kept.push_back(c);
    }
    if (kept.empty()) return std::nullopt;
    const Candidate* best = &kept.front();
    // Score decides first, then accepted weight, then a single word over a phrase, then the
    // earlier keyword. On a full tie the candidate found first stays.
    const auto beats = [](const Candidate& a, const Candidate& b) {
        if (a.score != b.score) return a.score > b.score;
        if (a.row->accepted != b.row->accepted) return a.row->accepted > b.row->accepted;
        if (a.single != b.single) return a.single;
        return a.position < b.position;
    };
    for (const auto& c : kept)
        if (&c != best && !beats(*best, c) && beats(c, *best)) best = &c;
    // With the recipe settled, the word to name is chosen anew among the candidates for it, and
    // single words now come first. If "call mum" won on score and "call" was kept for the same
    // recipe, the answer names "call".
    const std::string recipe = best->row->value;
    const Candidate* word = nullptr;
    for (const auto& c : kept) {
        if (c.row->value != recipe) continue;
        if (!word) {
            word = &c;
            continue;
        }
        const bool better = c.single != word->single                     ? c.single
                            : c.row->accepted != word->row->accepted ? c.row->accepted > word->row->accepted
                                                                     : c.position < word->position;
        if (better) word = &c;
    }
    // Both texts are copied, since the rows end with this function.
    return TaughtStepKind{recipe, word->row->feature};
}

std::vector<StepRecipeEntry> list_step_recipes_body(TaskContext& ctx) { return recipes_of(ctx, ui_language(ctx)); }

}  // namespace orvane::commands::tasks
