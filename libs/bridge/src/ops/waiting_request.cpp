/*
 * Puts an agent's request in the store through the caller's open unit of work and sorts the
 * outcome into three cases: a store error, a full queue, or a request to wait on. The two refusals
 * come back as a BridgeError, ready to be the agent's answer.
 */
#include "ops/waiting_request.hpp"

#include "ops/refusals.hpp"

namespace orvane::bridge::ops {

namespace {
// Only words the answer; queue_confirmation decides that the queue is full, so the two have to
// agree on the number.
constexpr int kWaitingLimit = 20;
}  // namespace

std::variant<db::AgentConfirmation, BridgeError> queue_for_user(OpContext& ctx, db::AgentWork& w,
                                                                std::string_view operation,
                                                                std::string_view payload_json) {
    auto q = w.queue_confirmation(ctx.client.id, operation, payload_json, ctx.now);
    if (!q) return confirmation_not_queued(ctx.log, q.error());
    // Success without a request is how the store reports a full queue, so this test has to come
    // before request is dereferenced below.
    if (!q->request) {
        // The limit, whatever the count a race may have left above it.
        auto e = new_agent_error(BridgeErrorCode::confirmation_limit);
        e.message = std::to_string(kWaitingLimit) +
                    " requests of this connection already wait for the user in Orvane, so this one wasn't added. "
                    "Nothing was changed.";
        e.fields["waiting"] = kWaitingLimit;
        return e;
    }
    // A request marked as reused adds no second log line.
    if (!q->reused)
        ctx.log.info("agent request queued for the user",
                     {{"client", ctx.client.id}, {"op", std::string(operation)}, {"result", "PENDING_CONFIRMATION"}});
    return std::move(*q->request);
}

}  // namespace orvane::bridge::ops
