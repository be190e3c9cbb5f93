#include "ops/waiting_request.hpp"

#include "ops/refusals.hpp"

namespace orvane::bridge::ops {

std::variant<db::AgentConfirmation, BridgeError> queue_for_user(OpContext& ctx, db::AgentWork& w,
                                                                std::string_view operation,
                                                                std::string_view payload_json) {
    auto q = w.queue_confirmation(ctx.client.id, operation, payload_json, ctx.now);
    if (!q) return confirmation_not_queued(ctx.log, q.error());
    if (!q->request) {
        auto e = new_agent_error(BridgeErrorCode::confirmation_limit);
        e.fields["waiting"] = q->waiting;
        return e;
    }
    return std::move(*q->request);
}

}  // namespace orvane::bridge::ops
