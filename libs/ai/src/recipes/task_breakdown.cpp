/*
 * Builds a TaskBreakdown in one of two ways and turns it into text. heuristic_breakdown fills one
 * from the recipe book through read_task_for_recipe, while with_choice takes over a finished reply
 * and adds the recipe details from a RecipeChoice. breakdown_user_prompt puts the task and its
 * known facts into lines of text, and write_task_breakdown puts a result out as one JSON object.
 * Neither builder sets fallback_notice or learned_word, so a caller that wants them in the JSON
 * must fill them in before writing.
 */
#include "orvane/ai/recipes/task_breakdown.hpp"

#include "orvane/base/unicode.hpp"
#include "orvane/base/uuid.hpp"

namespace orvane::ai::recipes {

namespace {

// Quoting through the JSON writer escapes quotes and line breaks, so user text stays inside its
// own quoted value and cannot start a new line in the prompt.
std::string json_quoted(std::string_view text) {
    std::string out;
    base::json::Writer(out).string(text);
    return out;
}

// Gives an empty string when no UUID could be made; the breakdown is still built, with a step that
// has an empty id.
std::string new_step_id() {
    auto id = base::Uuid::new_v4();
    return id ? id->to_string() : std::string{};
}

}  // namespace

// The pairs hold their own strings, so the result does not depend on how long the refs live.
std::vector<std::pair<std::string, std::string>> copy_text_pairs(const std::vector<RecipeRef>& refs) {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(refs.size());
    for (const auto& r : refs) out.emplace_back(std::string(r.id), std::string(r.label));
    return out;
}

TaskBreakdown heuristic_breakdown(std::string_view title, std::uint8_t level, const RecipeRequest& request) {
    const std::string_view language = request.language.value_or("en");
    const auto& book = recipe_book_for(language);
    auto reading = read_task_for_recipe(book, title, level, request);
    TaskBreakdown out;
    auto& reply = out.reply;
    reply.original_task_title = std::string(base::trim_white_space(title));
    reply.spiciness_level = offline::clamp_spiciness(level);
    // The key is "atomic" or the clamped level as a digit, so a level of 9 is clamped to 5 and
    // looks up "5".
    reply.encouragement_notice =
        encouragement_for(language, reading.atomic ? std::string("atomic") : std::to_string(reply.spiciness_level));
    std::uint32_t order = 0;
    for (auto& step : reading.steps) {
        offline::BreakdownStep s;
        s.id = new_step_id();
        // Numbering starts at 1 and counts only the steps the reading kept, so there are no gaps.
        s.sort_order = ++order;
        s.title = std::move(step.text);
        s.estimated_minutes = step.minutes;
        s.is_startable_two_minute_step = step.is_first;
        s.tips = std::move(step.tip);
        reply.steps.push_back(std::move(s));
    }
    // Read from the stored step, since s has been moved away by now; with no steps the field keeps
    // its default.
    if (!reply.steps.empty()) reply.first_step_id = reply.steps.front().id;
    reply.is_atomic_bypass = reading.atomic;
    reply.provider_used = "heuristic";
    out.recipe_id = std::move(reading.recipe_id);
    out.matched = reading.matched;
    out.candidates = copy_text_pairs(reading.candidates);
    out.kind_source = reading.kind_source;
    out.title_recipe_id = std::move(reading.title_recipe_id);
    return out;
}

// Takes the reply by value and moves it in; its steps and texts are not changed here.
TaskBreakdown with_choice(offline::BreakdownReply reply, const RecipeChoice& choice) {
    TaskBreakdown out;
    out.reply = std::move(reply);
    out.recipe_id = std::string(choice.recipe.id);
    out.matched = choice.matched;
    out.candidates = copy_text_pairs(choice.candidates);
    out.kind_source = choice.kind_source;
    if (choice.title_recipe_id) out.title_recipe_id = std::string(*choice.title_recipe_id);
    return out;
}

std::string breakdown_user_prompt(std::string_view title, const RecipeRequest& request,
                                  const std::vector<std::string>& hints) {
    std::vector<std::string> lines;
    lines.push_back("Task to break down: " + json_quoted(base::trim_white_space(title)));
    // The recipe is chosen from the book of the request's language, but its label is taken from
    // the English one, to suit the English prompt. A guessed kind or "generic" adds no line, and
    // neither does an id the English book lacks.
    const auto choice = choose_recipe(recipe_book_for(request.language.value_or("en")), title, request);
    if ((choice.kind_source == KindSource::picked || choice.kind_source == KindSource::learned) &&
        choice.recipe.id != "generic")
        if (const auto* english = find_recipe(recipe_book_for("en"), choice.recipe.id))
            lines.push_back("Kind of task: " + json_quoted(english->label));
    if (const auto list = base::trim_white_space(request.list_name.value_or("")); !list.empty())
        lines.push_back("List: " + json_quoted(list));
    // An estimate of 0 counts as none.
    if (request.estimated_minutes && *request.estimated_minutes != 0)
        lines.push_back("Estimate: " + std::to_string(*request.estimated_minutes) + " minutes");
    // Cut to 600 scalars before quoting, so the cut cannot split an escape sequence and the
    // escapes do not use up the limit.
    if (const auto notes = base::trim_white_space(request.notes.value_or("")); !notes.empty())
        lines.push_back("Notes: " + json_quoted(base::truncate_scalars(notes, 600)));
    if (!hints.empty()) {
        std::string line = "Reference steps: [";
        // At most the first six hints go in.
        for (std::size_t i = 0; i < hints.size() && i < 6; ++i) {
            if (i) line += ", ";
            line += json_quoted(hints[i]);
        }
        lines.push_back(line + "]");
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        out += lines[i];
    }
    return out;
}

// Writes a key with its array, so the caller must have an object open on the writer.
void write_candidates_field(base::json::Writer& w, const std::vector<std::pair<std::string, std::string>>& candidates) {
    w.key("candidates").begin_array();
    for (const auto& [id, label] : candidates) w.begin_object().member("id", id).member("label", label).end_object();
    w.end_array();
}

void write_task_breakdown(base::json::Writer& w, const TaskBreakdown& b) {
    const auto& r = b.reply;
    // A missing value is written as null instead of being left out, so these keys are present in
    // each object.
    const auto optional_text = [&](std::string_view key, const std::optional<std::string>& v) {
        w.key(key);
        if (v) w.string(*v);
        else w.null();
    };
    w.begin_object()
        .member("original_task_title", r.original_task_title)
        .member("spiciness_level", static_cast<unsigned>(r.spiciness_level))
        .member("encouragement_notice", r.encouragement_notice)
        .member("first_step_id", r.first_step_id);
    w.key("steps").begin_array();
    for (const auto& s : r.steps) {
        w.begin_object()
            .member("id", s.id)
            .member("sort_order", s.sort_order)
            .member("title", s.title)
            .member("estimated_minutes", s.estimated_minutes)
            .member("is_startable_two_minute_step", s.is_startable_two_minute_step);
        optional_text("tips", s.tips);
        w.end_object();
    }
    w.end_array();
    w.member("is_atomic_bypass", r.is_atomic_bypass).member("provider_used", r.provider_used);
    optional_text("fallback_notice", b.fallback_notice);
    optional_text("recipe_id", b.recipe_id);
    w.member("matched", b.matched);
    write_candidates_field(w, b.candidates);
    w.member("kind_source", kind_source_name(b.kind_source));
    optional_text("learned_word", b.learned_word);
    optional_text("title_recipe_id", b.title_recipe_id);
    w.end_object();
}

}  // namespace orvane::ai::recipes
