/*
 * Checks the arguments of a tool call without running it: the operation number selects the parser,
 * and only the field problems are kept while the decoded value is dropped. An empty result means
 * that the arguments decode, not that the call will succeed. Later checks such as
 * update_task_clear_problems, batch_size_problem and check_name_text_problem are not part of this.
 */
#include "orvane/bridge/tools/tool_arguments.hpp"

#include "orvane/bridge/tools/list_args.hpp"
#include "orvane/bridge/tools/other_args.hpp"
#include "orvane/bridge/tools/step_tag_args.hpp"
#include "orvane/bridge/tools/task_args.hpp"

namespace orvane::bridge::tools {

namespace {
// Returns a copy of the problems, because the result passed in is a temporary that is gone once
// the calling return statement ends.
template <class R>
std::optional<FieldProblems> problems_of(const base::Result<R, FieldProblems>& r) {
    if (r) return std::nullopt;
    return r.error();
}
}  // namespace

std::optional<FieldProblems> tool_argument_problems(const AgentOperation& op, const nlohmann::json& a) {
    switch (op.operation()) {
        // The arguments are not looked at for this operation, so even surplus keys bring no
        // problem.
        case 0: return std::nullopt;
        case 1: return problems_of(parse_get_confirmation_args(a));
        case 2: return problems_of(read_help_args(a));
        case 3: return problems_of(parse_list_lists_args(a));
        case 4: return problems_of(parse_list_tags_args(a));
        case 5: return problems_of(parse_search_tasks_args(a));
        case 6: return problems_of(parse_get_task_args(a));
        case 8: return problems_of(parse_check_name_args(a));
        case 9: return problems_of(parse_create_tasks_args(a));
        case 10: return problems_of(parse_update_task_args(a));
        case 11:
        case 12:
        case 14:
        // All four take just an id and an optional if_revision, so they share one parser.
        case 28: return problems_of(parse_task_ref_args(a));
        case 13: return problems_of(parse_let_go_args(a));
        case 15: return problems_of(parse_add_steps_args(a));
        case 16: return problems_of(parse_update_step_args(a));
        case 17: return problems_of(parse_step_ref_args(a));
        case 18: return problems_of(parse_reorder_steps_args(a));
        case 19: return problems_of(parse_create_list_args(a));
        case 20: return problems_of(parse_update_list_args(a));
        case 23: return problems_of(parse_create_list_group_args(a));
        case 24: return problems_of(parse_update_list_group_args(a));
        case 25: return problems_of(parse_list_group_ref_args(a));
        case 26: return problems_of(parse_create_tag_args(a));
        case 27: return problems_of(parse_rename_tag_args(a));
        case 29: return problems_of(parse_tag_ref_args(a));
        case 30: return problems_of(parse_delete_list_args(a));
        case 31:
        case 32: return problems_of(parse_import_args(a));
        case 33: return problems_of(parse_undo_import_args(a));
        case 35: return problems_of(parse_export_plain_args(a));
        default:
            // This test has to come before decode_no_args, or the sharing tools would be treated
            // as taking no arguments. The numbers below 36 without a case are 7, 21, 22 and 34. A
            // new operation from 36 up is checked as a sharing tool unless it gets its own case.
            if (op.operation() >= 36) return problems_of(parse_share_args(a));
            // today, list_list_groups, upcoming, export_encrypted
            if (auto r = decode_no_args(a); !r) return r.error();
            return std::nullopt;
    }
}

}  // namespace orvane::bridge::tools
