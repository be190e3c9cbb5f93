

/*
 * Turns an operation number into a call of the function behind it. A table built at compile time
 * holds one handler for each number, all of one shape; small templates wrap functions that want
 * parsed arguments, or none, to fit it. A call is first matched against the catalogue, then
 * against the client's scopes, and only after that does a handler see the arguments. Refusals and
 * failures come back as an OpResult like any other answer.
 */
#include "confirm/request_answers.hpp"
#include "ops/create_tasks.hpp"
#include "ops/day_views.hpp"
#include "ops/delete_list.hpp"
#include "ops/delete_task.hpp"
#include "ops/dispatcher.hpp"
#include "ops/export_ops.hpp"
#include "ops/group_ops.hpp"
#include "ops/import_ops.hpp"
#include "ops/list_reads.hpp"
#include "ops/list_writes.hpp"
#include "ops/name_checks.hpp"
#include "ops/search_tasks.hpp"
#include "ops/share_ops.hpp"
#include "ops/step_ops.hpp"
#include "ops/tag_ops.hpp"
#include "ops/task_ops.hpp"
#include "ops/undo_import.hpp"
#include "ops/update_task.hpp"
#include <array>
#include <exception>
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
    // Run takes the parsed value, so it is reached only when Parse succeeded; a failed parse is
    // answered here with the parser's own problems.
    auto args = Parse(arguments);
    if (!args) return tools::validation_error(args.error());
    return Run(ctx, *args);
}

// For operations that take nothing. The arguments are still decoded, so a call that decode_no_args
// refuses gets a validation error and Run isn't called.
template <auto Run>
OpResult without_args(OpContext& ctx, const json& arguments) {
    if (auto none = tools::decode_no_args(arguments); !none) return tools::validation_error(none.error());
    return Run(ctx);
}

// The index is the operation number, so the order of the lines below doesn't matter. The array
// starts out all null, and a slot left unassigned stays null, which is how operation_built tells
// that nothing runs there. The lambda runs at compile time, so an index at or past tool_count
// doesn't compile.
constexpr std::array<Handler, tools::tool_count> kHandlers = [] {
    std::array<Handler, tools::tool_count> h{};
    h[3] = decoded<tools::parse_list_lists_args, list_lists>;
    h[4] = decoded<tools::parse_list_tags_args, list_tags>;
    h[1] = decoded<tools::parse_get_confirmation_args, confirm::get_confirmation>;
    h[5] = decoded<tools::parse_search_tasks_args, search_tasks>;
    h[6] = decoded<tools::parse_get_task_args, get_task>;
    h[8] = decoded<tools::parse_check_name_args, check_name>;
    h[9] = decoded<tools::parse_create_tasks_args, create_tasks>;
    h[11] = decoded<tools::parse_task_ref_args, complete_task>;
    h[12] = decoded<tools::parse_task_ref_args, reopen_task>;
    h[13] = decoded<tools::parse_let_go_args, let_go_task>;
    h[14] = decoded<tools::parse_task_ref_args, skip_repeat>;
    h[19] = create_list;
    h[20] = update_list;
    h[21] = list_list_groups;
    // Goes in unwrapped: it parses the JSON itself and also needs the raw arguments later, to ask
    // about sharing changes.
    h[23] = create_list_group;
    h[24] = decoded<tools::parse_update_list_group_args, update_list_group>;
    h[25] = delete_list_group;
    h[26] = decoded<tools::parse_create_tag_args, create_tag>;
    h[27] = decoded<tools::parse_rename_tag_args, rename_tag>;
    h[28] = decoded<tools::parse_task_ref_args, delete_task>;
    h[7] = without_args<today>;
    h[10] = decoded<tools::parse_update_task_args, update_task>;
    h[15] = decoded<tools::parse_add_steps_args, add_steps>;
    h[16] = decoded<tools::parse_update_step_args, update_step>;
    h[17] = decoded<tools::parse_step_ref_args, remove_step>;
    h[18] = decoded<tools::parse_reorder_steps_args, reorder_steps>;
    h[22] = without_args<upcoming>;
    h[29] = decoded<tools::parse_tag_ref_args, delete_tag>;
    h[30] = decoded<tools::parse_delete_list_args, delete_list>;
    h[31] = decoded<tools::parse_import_args, preview_import>;
    h[32] = decoded<tools::parse_import_args, import_tasks>;
    h[33] = undo_import;
    h[34] = export_encrypted;
    h[35] = decoded<tools::parse_export_plain_args, export_plain>;
    h[36] = decoded<tools::parse_share_args, list_shares>;
    h[37] = decoded<tools::parse_share_args, share_tool<37>>;
    h[38] = decoded<tools::parse_share_args, share_tool<38>>;
    h[39] = decoded<tools::parse_share_args, share_tool<39>>;
    h[40] = decoded<tools::parse_share_args, share_tool<40>>;
    h[41] = decoded<tools::parse_share_args, share_tool<41>>;
    h[42] = decoded<tools::parse_share_args, share_tool<42>>;
    h[43] = decoded<tools::parse_share_args, share_tool<43>>;
    return h;
}();

// The cast goes by number, so apart from none, the values of ToolPermission have to match those of
// AgentScope.
bool holds_scope(const db::ApiClient& client, tools::ToolPermission p) {
    if (p == tools::ToolPermission::none) return true;
    return client.permissions.contains(static_cast<db::AgentScope>(p));
}

}  // namespace

// The bounds test comes first, so a number past the table gives false and isn't used as an index.
bool operation_built(std::uint8_t operation) { return operation < kHandlers.size() && kHandlers[operation]; }

// The scope is checked before the arguments are read, so a client without it gets forbidden_scope
// whatever it sent. A number the catalogue doesn't know is answered as an internal error.
OpResult dispatch_agent_operation(OpContext& ctx, std::uint8_t operation, const json& arguments) {
    const auto ops = tools::agent_operations();
    const tools::AgentOperation* op = nullptr;
    for (const auto& o : ops)
        if (o.operation() == operation) op = &o;
    if (!op) return new_agent_error(BridgeErrorCode::internal);
    if (!holds_scope(ctx.client, op->permission())) return new_agent_error(BridgeErrorCode::forbidden_scope);
    // These two numbers have no entry in kHandlers. They are answered here, before their arguments
    // are looked at, and so don't get as far as tool_not_built.
    if (operation == 0 || operation == 2) {
        auto e = new_agent_error(BridgeErrorCode::internal);
        e.message = "This operation isn't available in this version of Orvane.";
        return e;
    }
    try {
        if (operation_built(operation)) return kHandlers[operation](ctx, arguments);
        // Reached only for a catalogued tool with no handler: wrong arguments are reported first,
        // and tool_not_built answers the rest.
        if (auto problems = tools::tool_argument_problems(*op, arguments)) return tools::validation_error(*problems);
    } catch (const std::exception&) {
        // Whatever an agent sends, it gets an answer, not a dropped call.
        ctx.log.warn("agent bridge: an operation threw");
        return new_agent_error(BridgeErrorCode::internal);
    }
    return tools::tool_not_built(op->name);
}

}  // namespace orvane::bridge::ops
