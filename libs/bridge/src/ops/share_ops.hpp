// The share tools: list_shares says who shares a list or group; the seven
// that change sharing check the request against the local share rows and
// leave it waiting for the user. Carrying an approved request out is the
// sharing services' work, reached through ShareOps.
#pragma once

#include "ops/op_frame.hpp"
#include "orvane/bridge/tools/other_args.hpp"
#include "orvane/bridge/tools/payloads.hpp"

namespace orvane::bridge::ops {

// What an approved share request does, by the sharing services.
class ShareOps {
public:
    virtual ~ShareOps() = default;
    // The result shown to the agent, or the refusal.
    virtual std::variant<nlohmann::json, BridgeError> carry_out(std::uint8_t operation,
                                                                const tools::SharePayload& payload) = 0;
};

// Until the sharing services are wired in: every approved request is refused.
class UnavailableShareOps final : public ShareOps {
public:
    std::variant<nlohmann::json, BridgeError> carry_out(std::uint8_t, const tools::SharePayload&) override;
};

OpResult list_shares(OpContext& ctx, const tools::ShareArgs& args);
// `operation` 37 to 43.
OpResult run_share_tool(OpContext& ctx, std::uint8_t operation, const tools::ShareArgs& args);
// The checks again, on the approval's unit of work, then the services.
OpResult run_approved_share(OpContext& ctx, db::AgentWork& w, std::uint8_t operation, const tools::ShareArgs& args,
                            ShareOps& services);

template <std::uint8_t Operation>
OpResult share_tool(OpContext& ctx, const tools::ShareArgs& args) {
    return run_share_tool(ctx, Operation, args);
}

}  // namespace orvane::bridge::ops
