// The brain dump planned through the configured model, or offline without
// one; a model that fails or answers lines the user never wrote gives the
// offline plan with the reason.
#include <array>

#include "ai_support.hpp"
#include "bodies.hpp"
#include "wait_on_runtime.hpp"
#include "orvane/ai/command_config.hpp"
#include "orvane/ai/offline/brain_dump.hpp"
#include "orvane/ai/offline/brain_dump_reply.hpp"
#include "orvane/ai/offline/reply_language.hpp"
#include "orvane/ai/provider_config.hpp"
#include "orvane/commands/ai_services.hpp"
#include "orvane/commands/ai_task_commands.hpp"
#include "orvane/commands/capture/brain_dump.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/commands/embedded_brain_dump_planner.hpp"

namespace orvane::commands::detail {

namespace {

constexpr std::uint64_t kBrainDumpSeconds = 20;

// The writer appends into out, so out is declared first and returned once the whole reply is
// written.
std::string written_plan(const ai::offline::BrainDumpPlan& plan) {
    std::string out;
    base::json::Writer w(out);
    ipc::write_brain_dump_reply(w, brain_dump_reply_of(plan));
    return out;
}

// Arguments are decoded before the database is opened, so a mistyped call fails without touching
// it. From then on a model problem ends in a plan, not an error. ctx and task_side are references
// used after each wait, so both must outlive the coroutine; call is held by value in its frame.
ipc::asio::awaitable<Reply> brain_dump_waiting(Context& ctx, tasks::TaskContext& task_side, Invocation call) {
    auto args = args_of("ai_brain_dump", call);
    auto raw = args.text("rawText");
    if (!raw) co_return std::unexpected(raw.error());
    auto view = args.optional("view", capture::read_capture_view);
    if (!view) co_return std::unexpected(view.error());
    auto opened = open_database(ctx);
    if (!opened) co_return std::unexpected(opened.error());
    HeldAiConfig held;
    held.config = co_await ai::load_ai_config(*opened, ctx.ai().catalogue, ai_local_today(ctx), ctx.log());
    // Built once and handed to the offline planner, the system prompt and the model's planner, so
    // a fallback plans from the same context as the model would have.
    const auto context = capture::build_brain_dump_context(task_side, *opened, *raw, *view);
    const auto& messages = ai_messages(ctx);
    const auto format_locale = ai_format_locale(ctx);
    // Captures the locals above by reference, which holds because it is called only inside this
    // coroutine. The notice stays empty when no model was asked and carries the reason when one
    // failed.
    const auto offline = [&](std::optional<std::string> notice) {
        auto plan = ai::offline::brain_dump_offline(*raw, context, messages, format_locale);
        plan.fallback_notice = std::move(notice);
        return written_plan(plan);
    };
    // With this provider nothing goes over the network, and the missing notice tells the page that
    // nothing went wrong.
    if (ai::normalize_provider(held.config.provider) == "heuristic") co_return offline(std::nullopt);
    const auto system = ai::offline::brain_dump_system_prompt(context);
    const auto user = "Brain dump:\n" + *raw;
    auto answer = co_await ctx.ai().client.complete_with_schema_fallback(held.config, system, user, kBrainDumpSeconds,
                                                                          ai::offline::capture_lines_schema());
    if (!answer) co_return offline("AI connection fallback: " + answer.error());
    auto reply = ai::offline::parse_brain_dump_reply(*answer);
    if (!reply) co_return offline("AI parsing fallback: " + reply.error());
    // The lines are checked against the raw text before any planning; one failed check drops the
    // model's whole answer, greeting included, for the offline plan.
    auto lines = ai::offline::validate_reply_lines(std::move(reply->lines), *raw);
    if (!lines) co_return offline("AI parsing fallback: " + lines.error());
    std::vector<ai::offline::BrainDumpLine> planned;
    // The model supplies just the lines. The second member starts empty and plan_brain_dump does
    // the planning here, as the model's reply holds no finished plan.
    for (auto& line : *lines) planned.push_back({std::move(line), {}});
    auto plan = ai::offline::plan_brain_dump(planned, context, messages, format_locale);
    // A greeting from the model replaces the planner's; without one the planner's own stays.
    if (reply->greeting) plan.gentle_greeting = *reply->greeting;
    // Set after planning so that the tag names the configured model, whatever the planner put
    // there.
    plan.provider_used = ai::make_model_tag(held.config);
    co_return written_plan(plan);
}

Reply ai_brain_dump(Context& ctx, tasks::TaskContext& task_side, Invocation call) {
    return wait_on_runtime(ctx.runtime(), brain_dump_waiting(ctx, task_side, std::move(call)));
}

constexpr std::array kAiTaskEntries{AiTaskEntry{"ai_brain_dump", &ai_brain_dump}};

}  // namespace

}  // namespace orvane::commands::detail

namespace orvane::commands {

// The table is a constexpr array with static storage, so the span stays valid for the whole run.
std::span<const AiTaskEntry> ai_task_command_bodies() { return detail::kAiTaskEntries; }

}  // namespace orvane::commands
