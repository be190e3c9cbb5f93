/*
 * Checks sharing requests against the local share rows and queues them for the user; nothing here
 * changes a share. A tool call goes through run_share_tool, where share_request_payload resolves
 * the target, checks the caller's role and arguments, and builds the payload that is stored. After
 * approval, plan_approved_share turns that stored payload back into arguments and runs the same
 * checks again, then compares the fresh payload with the approved one. list_shares uses the same
 * target and share lookup but only reads.
 */
#include "ops/share_ops.hpp"

#include "ops/delete_task.hpp"
#include "ops/list_views.hpp"
#include "ops/refusals.hpp"
#include "ops/sharing_snapshot.hpp"
#include "ops/waiting_request.hpp"
#include "orvane/db/store/agent_list_work.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

// The numbers must stay consecutive and in the order of operation_name's table, which is indexed
// by op - 37. share_operation also walks from the first to the last.
constexpr std::uint8_t kShareList = 37, kShareGroup = 38, kSetRole = 39, kRemoveMember = 40, kWithdraw = 41,
                       kStopSharing = 42, kLeave = 43;
constexpr std::string_view kWaits =
    "Sharing waits for the user to confirm it in Orvane. Nothing has changed yet. Once approved, Orvane does it and "
    "get_confirmation gives the result (an invite link to pass on, or that the email went out). Don't wait in a loop.";

// `kind` is "list" or "group" and local_id is the id as text. Together they are the key for
// share_state and go unchanged into the stored payload.
struct Target {
    std::string kind, local_id;
};

std::variant<Target, BridgeError> resolve_share_target(OpContext& ctx, db::AgentListWork& lw,
                                                       const tools::ShareArgs& a) {
    // Equal has_value() results mean both ids or neither were sent; both cases are refused.
    if (a.list_id.has_value() == a.group_id.has_value())
        return field_error("list_id", "Send list_id or group_id, one of them.");
    if (a.list_id) {
        // Access is checked before the Inbox rule, so a refusal from client_list comes first.
        auto l = client_list(ctx, lw, *a.list_id);
        if (auto* e = std::get_if<BridgeError>(&l)) return std::move(*e);
        if (a.list_id->to_string() == kInboxId) return field_error("list_id", "Inbox can't be shared.");
        return Target{"list", a.list_id->to_string()};
    }
    auto g = lw.group(*a.group_id);
    if (!g) return bridge_read_failed(ctx.log, g.error());
    if (!*g) return new_agent_error(BridgeErrorCode::not_found);
    // A group is usable only if the client may use each list in it; one list outside the
    // allow-list hides the whole group. The answer has the same code as for a group that doesn't
    // exist. A group with no entry in the map passes.
    auto held = lw.group_list_ids();
    if (!held) return bridge_read_failed(ctx.log, held.error());
    if (auto it = held->find(*a.group_id); it != held->end())
        for (const auto& l : it->second)
            if (!client_may_use_list(ctx.client, l)) return new_agent_error(BridgeErrorCode::not_found);
    return Target{"group", a.group_id->to_string()};
}

// An empty optional means "not shared now": either there is no row, or its status is no longer
// live. Callers needn't look at the status again.
std::variant<std::optional<db::ShareStateRow>, BridgeError> live_share(OpContext& ctx, db::AgentListWork& lw,
                                                                       const Target& t) {
    auto row = lw.share_state(t.kind, t.local_id);
    if (!row) return bridge_read_failed(ctx.log, row.error());
    if (*row && !db::live((*row)->status)) return std::optional<db::ShareStateRow>{};
    return std::move(*row);
}

BridgeError bad_role() { return field_error("role", "Send role: collaborator or viewer."); }

// The request as it would be stored, and the operation it is stored under.
std::variant<std::pair<std::uint8_t, tools::SharePayload>, BridgeError> share_request_payload(
    OpContext& ctx, db::AgentListWork& lw, std::uint8_t op, const tools::ShareArgs& a) {
    tools::SharePayload p;
    p.kind = "list";
    std::optional<db::ShareStateRow> share;
    // Withdrawing an invite goes by invite_id alone, so no target is looked up. Its payload keeps
    // kind "list" with no local_id or stream_id set here, and plan_approved_share counts on that.
    if (op != kWithdraw) {
        auto target = resolve_share_target(ctx, lw, a);
        if (auto* e = std::get_if<BridgeError>(&target)) return std::move(*e);
        auto& t = std::get<Target>(target);
        auto row = live_share(ctx, lw, t);
        if (auto* e = std::get_if<BridgeError>(&row)) return std::move(*e);
        share = std::get<0>(std::move(row));
        p.kind = t.kind;
        p.local_id = t.local_id;
        if (share) p.stream_id = share->stream_id;
    }
    const bool owner = share && share->role == db::ShareRole::owner;
    switch (op) {
        case kShareList:
        case kShareGroup:
            if (a.role && !tools::is_member_role(a.role)) return bad_role();
            // Something not yet shared passes, and so does a share the client's user owns, which
            // allows a further invite. Only a share held in another role is refused.
            if (share && !owner) return new_agent_error(BridgeErrorCode::forbidden_role);
            // A coarse check only: one "@" somewhere and at most 254 bytes.
            if (a.email && (a.email->find('@') == std::string::npos || a.email->size() >= 255))
                return field_error("email", "That doesn't look like an email address.");
            // The target decides the operation, not the tool that was called: share_list sent with
            // a group_id is stored as share_group. Callers must therefore use the returned number,
            // not the one they passed in.
            op = p.kind == "group" ? kShareGroup : kShareList;
            if (p.kind == "group") {
                // The group's lists are recorded so that the check after approval can tell whether
                // one was added in the meantime.
                auto lists = lw.group_share_lists(p.local_id);
                if (!lists) return bridge_read_failed(ctx.log, lists.error());
                p.lists.emplace();
                for (auto& [id, _] : *lists) p.lists->push_back(id);
            }
            break;
        case kWithdraw:
            if (!a.invite_id) return field_error("invite_id", "Send the invite_id the invite answered.");
            break;
        case kLeave:
            if (!share || owner) return field_error("list_id", "Only a list someone else shared can be left.");
            break;
        // Covers set_member_role, remove_member and stop_sharing, all for the owner only.
        // stop_sharing concerns the whole share, so it leaves before the checks on a person.
        default: {
            if (!share) return field_error("list_id", "It isn't shared.");
            if (!owner) return new_agent_error(BridgeErrorCode::forbidden_role);
            if (op == kStopSharing) break;
            if (!a.user_id) return field_error("user_id", "Send the person's user_id from list_shares.");
            auto members = lw.share_members(share->stream_id);
            if (!members) return bridge_read_failed(ctx.log, members.error());
            const auto wanted = a.user_id->to_string();
            // The person must be in the local member rows now. As this also runs after approval,
            // someone who left while the request waited is refused then.
            if (std::ranges::none_of(*members, [&](const auto& m) { return m.user_id == wanted; })) {
                auto e = new_agent_error(BridgeErrorCode::not_found);
                e.message = "Nobody with that user_id is in it. list_shares says who is.";
                return e;
            }
            if (op == kSetRole && !tools::is_member_role(a.role)) return bad_role();
        }
    }
    p.email = a.email;
    p.role = a.role;
    if (a.user_id) p.user_id = a.user_id->to_string();
    if (a.invite_id) p.invite_id = a.invite_id->to_string();
    return std::pair{op, std::move(p)};
}

// Defined only for 37 to 43: 37 gives index 0, "share_list", and 43 gives index 6, "leave_share".
// Any other number would read outside the table.
std::string_view operation_name(std::uint8_t op) {
    constexpr std::array<std::string_view, 7> names = {"share_list",    "share_group",     "set_member_role",
                                                       "remove_member", "withdraw_invite", "stop_sharing",
                                                       "leave_share"};
    return names[op - kShareList];
}

}  // namespace

OpResult list_shares(OpContext& ctx, const tools::ShareArgs& args) {
    std::optional<OpResult> answer;
    auto r = ctx.database.agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        db::AgentListWork lw(w);
        auto target = resolve_share_target(ctx, lw, args);
        if (auto* e = std::get_if<BridgeError>(&target)) {
            answer = std::move(*e);
            return {};
        }
        auto row = live_share(ctx, lw, std::get<Target>(target));
        if (auto* e = std::get_if<BridgeError>(&row)) {
            answer = std::move(*e);
            return {};
        }
        const auto& share = std::get<0>(row);
        // Not being shared is a normal answer, not a refusal: the role is null and the members
        // array is empty.
        if (!share) {
            answer = json{{"shared", false}, {"role", nullptr}, {"members", json::array()}};
            return {};
        }
        auto people = json::array();
        auto st = TRY(lw.share_members(share->stream_id));
        for (const auto& m : st)
            people.push_back({{"user_id", m.user_id},
                              {"name", m.display_name ? json(*m.display_name) : json(nullptr)},
                              {"role", db::share_role_text(m.role)},
                              {"access_until", m.access_until ? json(*m.access_until) : json(nullptr)}});
        answer = json{{"shared", true}, {"role", db::share_role_text(share->role)}, {"members", std::move(people)}};
        return {};
    });
    if (!r) return bridge_read_failed(ctx.log, r.error());
    return std::move(*answer);
}

OpResult run_share_tool(OpContext& ctx, std::uint8_t operation, const tools::ShareArgs& args) {
    std::optional<OpResult> answer;
    std::optional<db::AgentConfirmation> queued;
    // The checks and the queueing share one unit of work, so the request is stored from the same
    // state it was checked against. The lambda returns true only when a confirmation was queued; a
    // refusal returns false with `answer` set.
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        db::AgentListWork lw(w);
        auto made = share_request_payload(ctx, lw, operation, args);
        if (auto* e = std::get_if<BridgeError>(&made)) {
            answer = std::move(*e);
            return false;
        }
        auto& [op, payload] = std::get<0>(made);
        // Uses the operation that came back from the checks, so a group shared through share_list
        // is queued under "share_group".
        auto q = queue_for_user(ctx, w, operation_name(op), tools::share_payload_to_json(payload).dump());
        if (auto* refused = std::get_if<BridgeError>(&q)) {
            answer = std::move(*refused);
            return false;
        }
        queued = std::move(std::get<db::AgentConfirmation>(q));
        return true;
    });
    // Tested before `queued`, which only says that the lambda got that far. If the unit of work
    // failed, the agent must not be told that a request is waiting.
    if (!done) return bridge_write_error(ctx.log, done.error());
    if (queued) return pending_confirmation_answer(ctx, *queued, kWaits);
    return std::move(*answer);
}

std::optional<std::uint8_t> share_operation(std::string_view name) {
    for (std::uint8_t op = kShareList; op <= kLeave; ++op)
        if (operation_name(op) == name) return op;
    return std::nullopt;
}

std::variant<SharePlan, BridgeError> plan_approved_share(OpContext& ctx, db::AgentWork& w, std::uint8_t operation,
                                                         const tools::SharePayload& approved) {
    tools::ShareArgs args;
    // Text that doesn't parse counts as missing, so the checks in share_request_payload refuse it
    // wherever that id is required.
    auto id_of = [](const std::optional<std::string>& text) -> std::optional<base::Uuid> {
        if (!text) return std::nullopt;
        auto id = base::Uuid::parse(*text);
        return id ? std::optional<base::Uuid>(*id) : std::nullopt;
    };
    // An empty local_id is what a withdrawal stores, so no target is set. Otherwise the stored
    // kind decides whether the id goes back in as a group or a list.
    if (!approved.local_id.empty()) {
        auto local = base::Uuid::parse(approved.local_id);
        if (!local) return new_agent_error(BridgeErrorCode::not_found);
        (approved.kind == "group" ? args.group_id : args.list_id) = *local;
    }
    args.email = approved.email;
    args.role = approved.role;
    args.user_id = id_of(approved.user_id);
    args.invite_id = id_of(approved.invite_id);
    db::AgentListWork lw(w);
    auto made = share_request_payload(ctx, lw, operation, args);
    if (auto* e = std::get_if<BridgeError>(&made)) return std::move(*e);
    auto& [op, fresh] = std::get<0>(made);
    // Sharing is compared by its lists, the rest by stream. With lists A and B approved, a group
    // that now holds only A passes, while one that holds A and C is refused because of C.
    if (op == kShareList || op == kShareGroup) {
        // Fewer lists than approved may go; one the user never saw may not.
        if (fresh.lists && approved.lists)
            for (const auto& l : *fresh.lists)
                if (std::ranges::find(*approved.lists, l) == approved.lists->end()) return sharing_changed_since_asked();
    } else if (fresh.stream_id != approved.stream_id) {
        // The share was ended and started again, or otherwise replaced, since the user was asked.
        // For a withdrawal neither payload has a stream_id, so the two are equal.
        return sharing_changed_since_asked();
    }
    // Carries the fresh payload, not the approved one, so a list that left the group in the
    // meantime isn't shared.
    return SharePlan{op, std::move(fresh)};
}

}  // namespace orvane::bridge::ops
