/*
 * Deletes one task for an agent, or queues the deletion for the user when the client has lately
 * deleted too many. The visibility and revision checks come first, so neither path is taken for a
 * task the client can't see or has an outdated copy of. The unit of work leaves its result in
 * `answer` or `queued`, and the page is told only after it has ended. pending_confirmation_answer
 * also words the reply for other operations that wait.
 */
#include "ops/delete_task.hpp"

#include "ops/activity.hpp"
#include "ops/task_views.hpp"
#include "ops/waiting_request.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

constexpr std::string_view kQueuedDelete =
    "You've deleted several tasks in the last few minutes, so this one waits for the user to confirm it in Orvane. "
    "Nothing is deleted yet.";

// Drops the fraction of a second: 12:00:05.750 becomes 12:00:05. If the whole second can't be
// built, the time is formatted as it was.
std::string seconds_z(domain::Timestamp t) {
    const auto whole = domain::Timestamp::from_unix(t.unix_seconds()).value_or(t);
    return domain::format_timestamp_z(whole);
}

}  // namespace

// The reply is an error value although nothing failed, which keeps a waiting request from being
// taken for a finished one. The 24 hours are fixed text while expires_at comes from the request,
// so the two must be kept in step.
BridgeError pending_confirmation_answer(OpContext& ctx, const db::AgentConfirmation& request,
                                        std::string_view explanation) {
    ctx.sink.confirmation_waiting(request);
    auto e = new_agent_error(BridgeErrorCode::pending_confirmation);
    e.message = std::string(explanation) +
                " Call get_confirmation with this confirmation_id later to see what the user decided; it expires "
                "after 24 hours unanswered. Don't wait for it in a loop.";
    e.fields["confirmation_id"] = request.id;
    e.fields["operation"] = request.operation;
    e.fields["expires_at"] = seconds_z(request.expires_at);
    return e;
}

OpResult delete_task(OpContext& ctx, const tools::TaskRefArgs& args) {
    std::optional<OpResult> answer;
    std::optional<db::AgentConfirmation> queued;
    bool deleted = false;
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        auto found = w.visible_task(args.id, client_lists(ctx.client));
        // A failed read and a missing task share this branch: the first gives the database error,
        // the second not_found. A task outside the client's lists also ends as not_found.
        if (!found || !*found) {
            answer = found ? new_agent_error(BridgeErrorCode::not_found) : bridge_write_error(ctx.log, found.error());
            return false;
        }
        const domain::Task task = std::move(**found);
        if (args.if_revision && *args.if_revision != task.hlc_timestamp) {
            auto e = new_agent_error(BridgeErrorCode::revision_conflict);
            e.message = "It changed since you read it. Nothing was saved; here is the current copy.";
            // If the names can't be read, the conflict is still reported, just without the current
            // copy.
            if (auto names = load_view_names(w, std::span(&task, 1)))
                e.fields["current"] = tools::task_detail_to_json(task_detail(task, *names));
            answer = std::move(e);
            return false;
        }
        // Keeps the nanoseconds, so the window is exactly 600 seconds long: from 10000.5 it
        // reaches back to 9400.5.
        const auto since = domain::Timestamp::from_unix(ctx.now.unix_seconds() - kDeleteWindowSeconds,
                                                        static_cast<std::uint32_t>(ctx.now.subsec_nanos()));
        auto recent = w.count_recent_actions(ctx.client.id, "delete_task", "OK", since.value_or(ctx.now));
        if (!recent) {
            answer = bridge_write_error(ctx.log, recent.error());
            return false;
        }
        // Counts the deletes already carried out, not this one. With 4 before it, this is the
        // fifth and goes ahead; with 5, it is the sixth and waits.
        if (*recent >= kDeletesAtOnce) {
            const std::string payload = json{{"task_id", task.id.to_string()}}.dump();
            auto q = queue_for_user(ctx, w, "delete_task", payload);
            if (auto* e = std::get_if<BridgeError>(&q)) {
                answer = std::move(*e);
                return false;
            }
            queued = std::move(std::get<db::AgentConfirmation>(q));
            // True although no task was deleted, because the stored request has to be kept.
            return true;
        }
        if (auto d = w.delete_task(task.id); !d) {
            answer = bridge_write_error(ctx.log, d.error());
            return false;
        }
        // Built from the copy read before the deletion, the last full state of the task at hand
        // here.
        AgentChange change{"delete_task", "task", task.id.to_string(), domain::task_to_json_value(task), json(nullptr),
                           json{{"task_id", task.id.to_string()}}, std::nullopt, {}, {}};
        if (auto e = record_bridge_activity(ctx, w, change)) {
            answer = std::move(*e);
            return false;
        }
        json out = {{"deleted", true}, {"id", task.id.to_string()}};
        // Also judged on the earlier copy: if the task was in Today, the summary has changed and
        // is sent along.
        if (is_in_today_view(task, ctx.today)) {
            if (auto today = today_after_write(ctx, w))
                tools::write_today_field(out, *today);
            else
                ctx.log.warn("agent bridge: the Today summary couldn't be read");
        }
        answer = std::move(out);
        deleted = true;
        return true;
    });
    // A failed unit of work is reported before `queued` is looked at, so no request is announced
    // that wasn't stored.
    if (!done) return bridge_write_error(ctx.log, done.error());
    if (queued) {
        return pending_confirmation_answer(ctx, *queued, kQueuedDelete);
    }
    if (deleted) notify_window(ctx);
    return std::move(*answer);
}

}  // namespace orvane::bridge::ops
