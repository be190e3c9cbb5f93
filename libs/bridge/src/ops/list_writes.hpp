// create_list and update_list. Each change runs in one unit of work with
// the sharing picture taken before and after it; a change that would widen
// or end what other people see is rolled back and waits for the user, who
// sees the effects named. The runs take the effects already approved, so an
// approved request repeats the same steps.
#pragma once

#include "ops/sharing_snapshot.hpp"
#include "orvane/bridge/tools/list_args.hpp"

namespace orvane::bridge::ops {

struct NeedsApproval {
    SharingEffects effects;
};
// The sharing effects between `before` and now, unless all were approved;
// a failed read leaves its refusal in `err`.
std::optional<NeedsApproval> unapproved(OpContext& ctx, db::AgentWork& w, const db::SharingSnapshot& before,
                                        std::span<const tools::ShareChange> approved, std::optional<BridgeError>& err);
struct ListReplayed {
    db::ApiActivity earlier;
};
using CreateListRun = std::variant<domain::List, ListReplayed, NeedsApproval, BridgeError>;
struct ListUpdated {
    bool changed = false;
};
using UpdateListRun = std::variant<ListUpdated, NeedsApproval, BridgeError>;

CreateListRun run_create_list(OpContext& ctx, db::AgentWork& w, const tools::CreateListArgs& args,
                              std::span<const tools::ShareChange> approved);
UpdateListRun run_update_list(OpContext& ctx, db::AgentWork& w, const tools::UpdateListArgs& args,
                              std::span<const tools::ShareChange> approved);

OpResult create_list(OpContext& ctx, const nlohmann::json& arguments);
OpResult update_list(OpContext& ctx, const nlohmann::json& arguments);

// The refusal without `share`, else the request stored for the user.
BridgeError ask_about_sharing(OpContext& ctx, std::string_view tool, const nlohmann::json& arguments,
                              const SharingEffects& effects);

inline constexpr std::string_view kMayNotShare =
    "This would change who can see some of the user's lists or tasks, and this connection may not share lists. "
    "Nothing was changed.";

}  // namespace orvane::bridge::ops
