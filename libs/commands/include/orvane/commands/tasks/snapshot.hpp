// The page's start-up snapshot (get_bootstrap_state) and its change feed
// (get_tasks_since), each answered as the reply's JSON text with members in
// their fixed order. Blocking: call inside offload.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "orvane/commands/tasks/task_context.hpp"
#include "orvane/domain/list.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::commands::tasks {

// Lists that share a name (white space and case aside), two or more each,
// by key; inside a group oldest first, then by id.
struct DuplicateLists {
    std::string name;
    std::vector<base::Uuid> list_ids;
};
std::vector<DuplicateLists> group_by_normalized_name(std::span<const domain::List> lists);

ipc::Outcome<std::string> get_bootstrap_state_body(TaskContext& ctx);
ipc::Outcome<std::string> get_tasks_since_body(TaskContext& ctx, std::int64_t since);

}  // namespace orvane::commands::tasks
