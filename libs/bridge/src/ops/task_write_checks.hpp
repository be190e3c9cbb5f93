// The list, tags and pin checks both task writes (create_tasks and
// update_task) run before they store a task. Each runs on the request's
// unit of work, may make a list or tags on the way (kept for the activity
// entry, undone with the caller's savepoint or unit of work), and answers a
// value or the refusal.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "ops/op_frame.hpp"
#include "orvane/bridge/tools/task_args.hpp"

namespace orvane::bridge::ops {

// The tag names and visibility one call reads once.
struct TagLookup {
    std::optional<std::unordered_set<base::Uuid>> visible;
    // Live tags by name key, oldest first wins.
    std::optional<std::unordered_map<std::string, base::Uuid>> keys;
    // Keys of tags the current item made, dropped again if it is undone.
    std::vector<std::string> made_keys;
    void forget_made() {
        for (const auto& k : made_keys) keys->erase(k);
        made_keys.clear();
    }
};

// The list of a by-id or by-name reference (neither: the Inbox); a missing
// name is made when `create` allows it and the client may use every list.
std::variant<base::Uuid, BridgeError> resolve_task_list(OpContext& ctx, db::AgentWork& w,
                                                        const std::optional<base::Uuid>& list_id,
                                                        const std::optional<std::string>& list_name, bool create,
                                                        std::vector<domain::List>& made);

// Each tag once, in order of first mention; missing names are made with
// `create`, else NOT_FOUND listing them.
std::variant<std::vector<base::Uuid>, BridgeError> resolve_task_tags(OpContext& ctx, db::AgentWork& w,
                                                                     TagLookup& lookup,
                                                                     const std::vector<std::string>& names,
                                                                     bool create, std::vector<domain::Tag>& made);

// PIN_LIMIT when three others are pinned, listing those the client may see.
std::optional<BridgeError> check_pin_limit(OpContext& ctx, db::AgentWork& w, const std::optional<base::Uuid>& leave_out);

// A civil due date is 23:59:59 that day in `zone` (the computer's when it is
// none or unknown).
std::variant<domain::Timestamp, BridgeError> due_instant(OpContext& ctx, const tools::Due& due,
                                                         const std::optional<std::string>& zone);

}  // namespace orvane::bridge::ops
