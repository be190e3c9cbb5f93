#include "ops/dispatcher.hpp"

#include <array>
#include <exception>

#include "confirm/request_answers.hpp"
#include "ops/create_tasks.hpp"
#include "ops/delete_task.hpp"
#include "ops/search_tasks.hpp"
#include "ops/task_ops.hpp"
#include "orvane/bridge/tools/agent_catalogue.hpp"
#include "orvane/bridge/tools/catalogue.hpp"
#include "orvane/bridge/tools/tool_arguments.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

using Handler = OpResult (*)(OpContext&, const json&);

// Reads the arguments with the tool's parser, then runs the operation.
template <auto Parse, auto Run>
OpResult decoded(OpContext& ctx, const json& arguments) {
    auto args = Parse(arguments);
    if (!args) return tools::validation_error(args.error());
    return Run(ctx, *args);
}

constexpr std::array<Handler, tools::tool_count> kHandlers = [] {
    std::array<Handler, tools::tool_count> h{};
    h[1] = decoded<tools::parse_get_confirmation_args, confirm::get_confirmation>;
    h[5] = decoded<tools::parse_search_tasks_args, search_tasks>;
    h[6] = decoded<tools::parse_get_task_args, get_task>;
    h[9] = decoded<tools::parse_create_tasks_args, create_tasks>;
    h[11] = decoded<tools::parse_task_ref_args, complete_task>;
    h[12] = decoded<tools::parse_task_ref_args, reopen_task>;
    h[13] = decoded<tools::parse_let_go_args, let_go_task>;
    h[14] = decoded<tools::parse_task_ref_args, skip_repeat>;
    h[28] = decoded<tools::parse_task_ref_args, delete_task>;
    return h;
}();

bool holds_scope(const db::ApiClient& client, tools::ToolPermission p) {
    if (p == tools::ToolPermission::none) return true;
    return client.permissions.contains(static_cast<db::AgentScope>(p));
}

}  // namespace

bool operation_built(std::uint8_t operation) { return operation < kHandlers.size() && kHandlers[operation]; }

OpResult dispatch_agent_operation(OpContext& ctx, std::uint8_t operation, const json& arguments) {
    const auto ops = tools::agent_operations();
    const tools::AgentOperation* op = nullptr;
    for (const auto& o : ops)
        if (o.operation() == operation) op = &o;
    if (!op) return new_agent_error(BridgeErrorCode::internal);
    if (!holds_scope(ctx.client, op->permission())) return new_agent_error(BridgeErrorCode::forbidden_scope);
    if (operation == 0 || operation == 2) {
        auto e = new_agent_error(BridgeErrorCode::internal);
        e.message = "This operation isn't available in this version of Orvane.";
        return e;
    }
    try {
        if (operation_built(operation)) return kHandlers[operation](ctx, arguments);
        if (auto problems = tools::tool_argument_problems(*op, arguments)) return tools::validation_error(*problems);
    } catch (const std::exception&) {
        // Whatever an agent sends, it gets an answer, not a dropped call.
        ctx.log.warn("agent bridge: an operation threw");
        return new_agent_error(BridgeErrorCode::internal);
    }
    return tools::tool_not_built(op->name);
}

}  // namespace orvane::bridge::ops
