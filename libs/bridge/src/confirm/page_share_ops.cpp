/*
 * Turns an approved share plan into one of the page's share commands, runs it, and shapes the
 * answer for the agent. share_call_of picks the command and its arguments, carry_out checks that
 * the sync side is there and runs it, and share_result_of cuts the answer down to what the agent
 * is told. The failures carry_out detects come back as JSON with an `error` code, so the caller
 * can store a failure just as it stores a success.
 */
#include "confirm/page_share_ops.hpp"

#include "orvane/commands/context.hpp"
#include "orvane/commands/sync_control.hpp"

namespace orvane::bridge::confirm {

using nlohmann::json;

namespace {

// The codes SharePlan::operation is matched against. Another number falls to share_call_of's
// default and ends as SHARE_BAD_INPUT.
constexpr std::uint8_t kShareList = 37, kShareGroup = 38, kSetRole = 39, kRemoveMember = 40, kWithdraw = 41,
                       kStopSharing = 42, kLeave = 43;

json text_or_null(const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); }

json failed(std::string_view code) { return json{{"error", code.empty() ? "SHARE_FAILED" : code}}; }

}  // namespace

std::optional<ShareCall> share_call_of(const ops::SharePlan& plan) {
    const auto& p = plan.payload;
    const json stream = text_or_null(p.stream_id);
    switch (plan.operation) {
        case kShareList:
        case kShareGroup: {
            // With an email and no role, operation 38 gives kind "group", role "collaborator", via
            // "email" and an extra `email` key; without an email, via is "link" and that key is
            // left out.
            json invite = {{"kind", plan.operation == kShareGroup ? "group" : "list"},
                           {"role", p.role.value_or("collaborator")},
                           {"localId", p.local_id},
                           {"via", p.email ? "email" : "link"},
                           {"expiresDays", 7}};
            if (p.email) invite["email"] = *p.email;
            return ShareCall{"share_create_invite", json{{"invite", std::move(invite)}}};
        }
        case kSetRole:
            return ShareCall{"share_set_role", json{{"streamId", stream},
                                                    {"userId", text_or_null(p.user_id)},
                                                    {"role", text_or_null(p.role)},
                                                    {"accessUntil", nullptr}}};
        case kRemoveMember:
            return ShareCall{"share_remove", json{{"streamId", stream}, {"userId", text_or_null(p.user_id)}}};
        case kWithdraw: return ShareCall{"share_withdraw_invite", json{{"inviteId", text_or_null(p.invite_id)}}};
        case kStopSharing: return ShareCall{"share_stop", json{{"streamId", stream}}};
        case kLeave: return ShareCall{"share_leave", json{{"streamId", stream}}};
        default: return std::nullopt;
    }
}

json share_result_of(std::uint8_t operation, const json& answer) {
    // The other operations have nothing to hand back, so their answer isn't looked at.
    if (operation != kShareList && operation != kShareGroup) return json{{"status", "done"}};
    // An answer that isn't an object, or lacks the key, reads as null here instead of throwing.
    auto member = [&](std::string_view key) {
        if (!answer.is_object()) return json(nullptr);
        auto it = answer.find(key);
        return it == answer.end() ? json(nullptr) : *it;
    };
    return json{{"invite_id", member("invite_id")},
                {"url", member("url")},
                {"sent", member("sent")},
                {"expires_at", member("expires_at")}};
}

PageShareOps::PageShareOps(commands::Context& context, base::Logger log)
    : context_(context), log_(std::move(log)) {}

json PageShareOps::carry_out(const ops::SharePlan& plan) {
    auto call = share_call_of(plan);
    if (!call) return failed("SHARE_BAD_INPUT");
    auto* const* sync = context_.sync.get();
    // Tested at both levels, since the slot itself or the pointer in it can be null.
    if (!sync || !*sync) return failed("NOT_AVAILABLE");
    auto args = ipc::CommandArgs::from_value(call->command, call->args);
    if (!args) return failed("SHARE_BAD_INPUT");
    auto answer = (*sync)->run(call->command, *args);
    if (!answer) {
        log_.info("agent bridge: an approved share didn't go through",
                  {{"command", call->command}, {"error", ipc::failure_text(answer.error())}});
        return failed(answer.error().code());
    }
    // Exceptions are off: text that doesn't parse becomes a discarded value, which share_result_of
    // turns into nulls.
    return share_result_of(plan.operation, json::parse(*answer, nullptr, false));
}

}  // namespace orvane::bridge::confirm
