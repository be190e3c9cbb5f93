// The share tools: list_shares says who shares a list or group; the seven
// that change sharing check the request against the local share rows and
// leave it waiting for the user. Carrying an approved request out is the
// sharing services' work, reached through ShareOps.
#pragma once

#include "ops/op_frame.hpp"
#include "orvane/bridge/tools/other_args.hpp"
#include "orvane/bridge/tools/payloads.hpp"

namespace orvane::bridge::ops {

// A share request checked again after the user's approval: what the
// sharing services are asked to do, by the tool's operation number.
struct SharePlan {
    std::uint8_t operation = 0;
    tools::SharePayload payload;
};

// What an approved share request does, by the sharing services. Runs after
// the approval's commit, outside any unit of work: it talks to the server.
class ShareOps {
public:
    virtual ~ShareOps() = default;
    // The result the agent is given: for an invite `invite_id`, `url`,
    // `sent` and `expires_at`; for the others `status` "done"; a failure is
    // `error` with its code.
    virtual nlohmann::json carry_out(const SharePlan& plan) = 0;
};

OpResult list_shares(OpContext& ctx, const tools::ShareArgs& args);
// `operation` 37 to 43.
OpResult run_share_tool(OpContext& ctx, std::uint8_t operation, const tools::ShareArgs& args);
// The checks again, on the approval's unit of work, from the stored
// request: a plan for the services, or the refusal. A plan aimed elsewhere
// than what the user approved (another stream, lists not approved) is refused.
std::variant<SharePlan, BridgeError> plan_approved_share(OpContext& ctx, db::AgentWork& w, std::uint8_t operation,
                                                         const tools::SharePayload& approved);
// The operation number of a share tool's name; nullopt for any other name.
std::optional<std::uint8_t> share_operation(std::string_view name);

template <std::uint8_t Operation>
OpResult share_tool(OpContext& ctx, const tools::ShareArgs& args) {
    return run_share_tool(ctx, Operation, args);
}

}  // namespace orvane::bridge::ops
