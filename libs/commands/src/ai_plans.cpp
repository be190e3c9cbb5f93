// Trimming the day and sorting a list into groups: each asks the configured
// model with a reply schema and answers offline whenever there is no model
// or the model fails, saying why.
#include "ai_support.hpp"
#include "bodies.hpp"
#include "wait_on_runtime.hpp"
#include "orvane/ai/command_config.hpp"
#include "orvane/ai/offline/list_categoriser.hpp"
#include "orvane/ai/offline/trim_my_day.hpp"
#include "orvane/ai/provider_config.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/commands/ai_services.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::commands::detail {

namespace {

// The time limit handed to the model call by both commands below.
constexpr std::uint64_t kPlanSeconds = 20;

// Writes the plan as one JSON object. The calls must keep this nesting: the suggestions array has
// to be closed before provider_used and fallback_notice, or those two would land inside it.
std::string write_trim_plan(const ai::offline::TrimPlan& plan) {
    std::string out;
    base::json::Writer w(out);
    w.begin_object()
        .member("total_before_minutes", plan.total_before_minutes)
        .member("total_after_minutes", plan.total_after_minutes)
        .member("target_capacity_minutes", plan.target_capacity_minutes)
        .member("summary_message", plan.summary_message);
    w.key("suggestions").begin_array();
    for (const auto& s : plan.suggestions)
        w.begin_object()
            .member("task_id", s.task_id)
            .member("task_title", s.task_title)
            .member("action", s.action)
            .member("target_horizon", s.target_horizon)
            .member("estimated_minutes", s.estimated_minutes)
            .member("reason", s.reason)
            .member("protected", s.is_protected)
            .end_object();
    w.end_array();
    w.member("provider_used", plan.provider_used).member("fallback_notice", plan.fallback_notice);
    w.end_object();
    return out;
}

// Gathers the day's tasks, capacity and calendar time, then asks the model or plans offline. Only
// a database that doesn't open fails the call; settings, tasks or blocks that can't be read are
// replaced by defaults, and a failed model by the offline plan.
ipc::asio::awaitable<Reply> trim_waiting(Context& ctx, Invocation) {
    auto opened = open_database(ctx);
    if (!opened) co_return std::unexpected(opened.error());
    const auto& db = *opened;
    // Taken once, so the configuration, the tasks and the calendar blocks use the same date even
    // if midnight passes while the configuration loads.
    const auto now = ai_local_now(ctx);
    HeldAiConfig held;
    held.config = co_await ai::load_ai_config(db, ctx.ai().catalogue, now.date, ctx.log());
    auto settings = db.load_settings();
    // Unreadable settings fall back to the capacity of a default AppSettings.
    const auto capacity = settings ? settings->daily_capacity_minutes : db::AppSettings{}.daily_capacity_minutes;
    auto today = db.today_tasks(now.date);
    // A failed read gives an empty list, so the plan is then made without tasks.
    std::vector<domain::Task> tasks = today ? std::move(*today) : std::vector<domain::Task>{};
    // A locked task is never shown to a model nor moved.
    std::erase_if(tasks, [](const domain::Task& t) { return t.is_locked; });
    // Sums the minutes of the day's blocks: 30 and 45 give 75. If the blocks can't be read it
    // stays 0, and the day counts as free of appointments.
    std::uint32_t busy = 0;
    if (auto blocks = db.calendar_blocks(now.date))
        for (const auto& b : *blocks) busy += b.duration_minutes;
    const auto language = ai_ui_language(ctx);
    // Built after the locked tasks are removed, because the offline plan, the prompt and the
    // reading of the reply all work from it. A task that must stay out has to be gone from the
    // list by this line.
    const ai::offline::TrimInputs in{tasks, capacity, busy, domain::timestamp_now(ctx.clock()), language,
                                     ai_messages(ctx)};
    if (ai::normalize_provider(held.config.provider) == "heuristic")
        co_return write_trim_plan(ai::offline::offline_trim_plan(in));
    const auto system = ai::offline::trim_system_prompt(language);
    const auto user = ai::offline::trim_user_prompt(in);
    auto answer = co_await ctx.ai().client.complete_with_schema_fallback(held.config, system, user, kPlanSeconds,
                                                                          ai::offline::trim_reply_schema());
    if (!answer) {
        auto plan = ai::offline::offline_trim_plan(in);
        plan.fallback_notice = "AI connection fallback: " + answer.error();
        co_return write_trim_plan(plan);
    }
    // The answer is read against the inputs the prompt was made from, and the tag records which
    // model gave it.
    auto read = ai::offline::parse_trim_reply(*answer, in, ai::make_model_tag(held.config));
    if (!read) {
        auto plan = ai::offline::offline_trim_plan(in);
        plan.fallback_notice = "AI parsing fallback: " + read.error();
        co_return write_trim_plan(plan);
    }
    co_return write_trim_plan(*read);
}

// Reads the items before opening the database, then sorts them through the model or offline. The
// original items go to the offline sorter in each fallback, so nothing from a failed answer is
// carried over.
ipc::asio::awaitable<Reply> categorize_waiting(Context& ctx, Invocation call) {
    auto items = args_of("ai_categorize_list", call).texts("items");
    if (!items) co_return std::unexpected(items.error());
    auto opened = open_database(ctx);
    if (!opened) co_return std::unexpected(opened.error());
    HeldAiConfig held;
    held.config = co_await ai::load_ai_config(*opened, ctx.ai().catalogue, ai_local_today(ctx), ctx.log());
    const auto language = ai_ui_language(ctx);
    // An empty list is answered here too, as there is nothing to ask a model; neither case sets a
    // notice.
    if (ai::normalize_provider(held.config.provider) == "heuristic" || items->empty())
        co_return ai::offline::write_categorized_list(ai::offline::categorize_offline(*items, language));
    // The items go into the prompt as a JSON array, such as ["milk","eggs"], so an item with a
    // comma, quote or line break still reads as one item.
    std::string listed;
    base::json::Writer w(listed);
    w.begin_array();
    for (const auto& item : *items) w.string(item);
    w.end_array();
    const auto system = ai::offline::categorizer_system_prompt(language);
    const auto user = "Categorize these items:\n" + listed;
    auto answer = co_await ctx.ai().client.complete_with_schema_fallback(
        held.config, system, user, kPlanSeconds, ai::offline::categorized_list_schema());
    if (!answer) {
        auto list = ai::offline::categorize_offline(*items, language);
        list.fallback_notice = "AI connection fallback: " + answer.error();
        co_return ai::offline::write_categorized_list(list);
    }
    // The parser gets the items beside the answer, so it can compare the two; an error from it
    // leads to the offline list.
    auto read = ai::offline::parse_categorization_reply(*answer, *items, ai::make_model_tag(held.config), language);
    if (!read) {
        auto list = ai::offline::categorize_offline(*items, language);
        list.fallback_notice = "AI parsing fallback: " + read.error();
        co_return ai::offline::write_categorized_list(list);
    }
    co_return ai::offline::write_categorized_list(*read);
}

}  // namespace

// Both may wait on a model's answer: the wait runs on the runtime.
Reply ai_trim_my_day(Context& ctx, Invocation call) {
    return wait_on_runtime(ctx.runtime(), trim_waiting(ctx, std::move(call)));
}

// Unlike trimming, this command reads its arguments, so a missing or mistyped items list comes
// back as an error.
Reply ai_categorize_list(Context& ctx, Invocation call) {
    return wait_on_runtime(ctx.runtime(), categorize_waiting(ctx, std::move(call)));
}

}  // namespace orvane::commands::detail
