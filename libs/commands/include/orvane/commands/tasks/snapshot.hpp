// The page's start-up snapshot (get_bootstrap_state) and its change feed
// (get_tasks_since), each answered as the reply's JSON text with members in
// their fixed order. Blocking: call inside offload.
#pragma once

#include <cstdint>
#include <functional>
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

// Takes the next piece of a reply as it is written; false when its reader
// went away, which stops the writing.
using ReplyPieces = std::function<bool(std::string_view)>;
// How the reply's tasks come: all in one text, or the unfinished ones first
// so that a reader can draw before the rest arrive. Then the reply is
// texts with a newline after each but the last: the whole reply without its
// completed tasks, then the completed ones in lines of about
// `rest_line_bytes`, {"tasks":[...]} each, the last one with
// "places":[each completed task's index in the one text's tasks]. All are
// from the same read, which reads the completed tasks only once the first
// text is handed over.
enum class BootstrapParts { one, open_first };
// The same text, handed to `write` in pieces of about `piece_bytes` while it
// is written, so it is never whole in memory. A refusal writes nothing; a
// read that fails after the first piece (the completed tasks' in two
// parts) and a reader that goes away midway fail the call, and the UI
// language is then not applied.
ipc::Outcome<void> write_bootstrap_state(TaskContext& ctx, const ReplyPieces& write,
                                         std::size_t piece_bytes = 64 * 1024,
                                         BootstrapParts parts = BootstrapParts::one,
                                         std::size_t rest_line_bytes = std::size_t(1) << 20);
ipc::Outcome<std::string> get_tasks_since_body(TaskContext& ctx, std::int64_t since);

}  // namespace orvane::commands::tasks
