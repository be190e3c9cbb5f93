// The breakdown command: a task into small steps, from the embedded recipes
// or from the configured model, always with the recipe that fits the task.
// A model that fails or answers something unusable never fails the call:
// the offline answer stands in and says why.
#include "ai_support.hpp"
#include "bodies.hpp"
#include "wait_on_runtime.hpp"
#include "orvane/ai/command_config.hpp"
#include "orvane/ai/offline/breakdown_reply.hpp"
#include "orvane/ai/provider_config.hpp"
#include "orvane/ai/recipes/task_breakdown.hpp"
#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/commands/ai_services.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/commands/embedded_recipe_books.hpp"
#include "orvane/commands/tasks/capture_habits.hpp"
#include "orvane/commands/tasks/task_views.hpp"

namespace orvane::commands::detail {

namespace {

namespace recipes = ai::recipes;

constexpr std::uint64_t kBreakdownSeconds = 30;

// The arguments as the page sent them, not yet shortened or clamped; breakdown_waiting does that.
// The strings are owned here because the recipe request later holds views into them.
struct BreakdownArgs {
    std::string title;
    std::uint8_t level = 1;
    std::optional<std::string> recipe_id;
    std::optional<std::uint32_t> estimated_minutes;
    std::optional<std::string> list_name;
    std::optional<std::string> notes;
    std::optional<std::string> task_id;
};

// Stops at the first argument that can't be read and returns its error, so with several bad ones
// the order here decides which is reported. Title and spicinessLevel are required, the rest may be
// absent.
ipc::Outcome<BreakdownArgs> read_breakdown_args(const Invocation& call) {
    auto args = args_of("ai_breakdown_task", call);
    BreakdownArgs out;
    auto title = args.text("title");
    if (!title) return std::unexpected(title.error());
    out.title = std::move(*title);
    auto level = args.required("spicinessLevel", base::json::read_int<std::uint8_t>);
    if (!level) return std::unexpected(level.error());
    out.level = *level;
    auto recipe = args.optional_text("recipeId");
    if (!recipe) return std::unexpected(recipe.error());
    out.recipe_id = std::move(*recipe);
    auto minutes = args.optional_count("estimatedMinutes");
    if (!minutes) return std::unexpected(minutes.error());
    out.estimated_minutes = *minutes;
    auto list = args.optional_text("listName");
    if (!list) return std::unexpected(list.error());
    out.list_name = std::move(*list);
    auto notes = args.optional_text("notes");
    if (!notes) return std::unexpected(notes.error());
    out.notes = std::move(*notes);
    auto task = args.optional_text("taskId");
    if (!task) return std::unexpected(task.error());
    out.task_id = std::move(*task);
    return out;
}

// The view borrows from the optional passed in, so that optional must outlive it; never pass a
// temporary.
std::optional<std::string_view> view_of(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return std::string_view(*text);
}

// Returns its own copy, cut by Unicode scalars and not bytes, so a character of several bytes is
// never split. No text stays no text.
std::optional<std::string> cut(const std::optional<std::string>& text, std::size_t chars) {
    if (!text) return std::nullopt;
    return std::string(base::truncate_scalars(*text, chars));
}

// Checks the task's lock, loads the configuration, checks the lock again, then shortens the input
// and picks the offline recipes or the model. Errors in the arguments, the database or the lock
// fail the call; after those, a failing model ends in the offline breakdown with a notice.
ipc::asio::awaitable<Reply> breakdown_waiting(Context& ctx, Invocation call) {
    auto args = read_breakdown_args(call);
    if (!args) co_return std::unexpected(args.error());
    auto opened = open_database(ctx);
    if (!opened) co_return std::unexpected(opened.error());
    const auto& db = *opened;
    // Asks the database anew on each call, so the second check sees a lock set since the first.
    // Keep it a function: a stored result would make that check pointless.
    const auto task_lock = [&] { return tasks::ensure_task_unlocked_for_ai(db, view_of(args->task_id)); };
    if (auto open = task_lock(); !open) co_return std::unexpected(open.error());
    HeldAiConfig held;
    held.config = co_await ai::load_ai_config(db, ctx.ai().catalogue, ai_local_today(ctx), ctx.log());
    // The task may have been locked while the configuration loaded.
    if (auto open = task_lock(); !open) co_return std::unexpected(open.error());

    // The limits bound what reaches the recipes and the prompt: 500 scalars of title, 200 of list
    // name, 4000 of notes. Longer text is shortened, not refused.
    const std::string title(base::truncate_scalars(args->title, 500));
    const auto list_name = cut(args->list_name, 200);
    const auto notes = cut(args->notes, 4000);
    const auto level = ai::offline::clamp_spiciness(args->level);
    const auto language = ai_ui_language(ctx);
    const auto taught = tasks::find_taught_step_kind(&embedded_recipe_books(), db, title);

    // Holds views into args, list_name and notes, so those locals must stay unchanged until the
    // last use of the request, which comes after the wait on the model.
    recipes::RecipeRequest request;
    request.estimated_minutes = args->estimated_minutes;
    request.recipe_id = view_of(args->recipe_id);
    if (taught) request.step_kind = taught->recipe_id;
    request.list_name = view_of(list_name);
    request.notes = view_of(notes);
    request.language = language;

    // Tasks of 1 to 5 minutes are broken down offline even when a model is configured. An estimate
    // of 5 stays here and 6 goes to the model; 0 or no estimate doesn't count as small.
    const bool small = args->estimated_minutes && *args->estimated_minutes >= 1 && *args->estimated_minutes <= 5;
    recipes::TaskBreakdown breakdown;
    if (ai::normalize_provider(held.config.provider) == "heuristic" || small) {
        breakdown = recipes::heuristic_breakdown(title, level, request);
    } else {
        const auto system = ai::offline::breakdown_system_prompt(level, language);
        const auto& book = recipes::recipe_book_for(language);
        // Chosen before the model is asked and joined to its answer by with_choice, so the recipe
        // behind the hints is also the one the reply names.
        const auto choice = recipes::choose_recipe(book, title, request);
        std::vector<std::string> hints;
        // A specific recipe lends its step texts to the prompt as hints; for the generic one the
        // hints stay empty.
        if (choice.recipe.id != "generic")
            for (auto& step : recipes::read_task_for_recipe(book, title, level, request).steps)
                hints.push_back(std::move(step.text));
        const auto user = recipes::breakdown_user_prompt(title, request, hints);
        auto answer = co_await ctx.ai().client.complete_with_schema_fallback(
            held.config, system, user, kBreakdownSeconds, ai::offline::breakdown_reply_schema());
        if (!answer) {
            // Uses the same title, level and request as the path without a model, so the steps
            // match what offline use would give; the notice is what tells them apart.
            breakdown = recipes::heuristic_breakdown(title, level, request);
            breakdown.fallback_notice = "AI connection fallback: " + answer.error();
        } else {
            auto parsed = ai::offline::parse_breakdown_reply(*answer, title, level, ai::make_model_tag(held.config),
                                                             language, ai_messages(ctx));
            if (!parsed) {
                breakdown = recipes::heuristic_breakdown(title, level, request);
                breakdown.fallback_notice = "AI parsing fallback: " + parsed.error();
            } else {
                breakdown = recipes::with_choice(std::move(*parsed), choice);
            }
        }
    }
    // The word is named only when the taught kind chose the recipe: a recipe
    // the user picked outranks it, and the reply must name the steps' recipe.
    if (taught && breakdown.kind_source == recipes::KindSource::learned) {
        breakdown.recipe_id = taught->recipe_id;
        breakdown.learned_word = taught->keyword;
    }
    std::string out;
    base::json::Writer w(out);
    recipes::write_task_breakdown(w, breakdown);
    co_return out;
}

}  // namespace

// A model's answer may take its 30 seconds: the wait runs on the runtime.
Reply ai_breakdown_task(Context& ctx, Invocation call) {
    // The call is moved into the coroutine, while ctx goes by reference and must last until the
    // wait returns.
    return wait_on_runtime(ctx.runtime(), breakdown_waiting(ctx, std::move(call)));
}

}  // namespace orvane::commands::detail
