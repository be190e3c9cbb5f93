// get_confirmation: what became of a request the agent was told waits for
// the user, in a sentence for agents, with what the approval produced.
#include "confirm/plain_export.hpp"
#include "confirm/request_answers.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::bridge::confirm {

using nlohmann::json;

namespace {

// What to tell the agent about one state. `message` is only a view, so it must point at text that
// outlives this value, as the string literals below do. The answers set `result` or `reason` or
// neither, but not both.
struct Said {
    std::string_view message;
    std::optional<json> result, reason;
};

constexpr std::string_view kCarriedOut = "The user approved this, and it was carried out.";

// The order of the checks matters. SHARE_INTERRUPTED is tested before errors in general, because
// there the outcome is unknown instead of failed. Any error is tested before `status`, so a result
// holding both is told as an error and not as still running.
Said done_answer(const std::optional<json>& stored) {
    if (!stored) return {kCarriedOut, std::nullopt, std::nullopt};
    if (stored->is_object()) {
        auto error = stored->find("error");
        if (error != stored->end() && *error == "SHARE_INTERRUPTED")
            return {"The user approved this, but Orvane closed before it was finished, so it may or may not have gone "
                    "through. Check with list_shares before asking again, and tell the user.",
                    stored, std::nullopt};
        if (error != stored->end())
            return {"The user approved this, but sharing didn't go through. `result.error` is the reason. Tell the "
                    "user, and ask for it again only if they still want it.",
                    stored, std::nullopt};
        auto status = stored->find("status");
        if (status != stored->end() && *status == "running")
            return {"The user approved this, and Orvane is doing it now. Its result isn't here yet: ask again later.",
                    stored, std::nullopt};
    }
    // Any other result, including one that isn't an object, means the request went through, and it
    // is passed on as it was stored.
    return {kCarriedOut, stored, std::nullopt};
}

Said state_answer(const db::AgentConfirmation& r) {
    std::optional<json> stored;
    if (r.result_json) {
        auto parsed = json::parse(*r.result_json, nullptr, false);
        // Text that doesn't parse is dropped, so the answers below treat it as if no result had
        // been stored.
        if (!parsed.is_discarded()) stored = std::move(parsed);
    }
    if (r.status == "pending")
        return {"Waiting for the user to answer in Orvane. Nothing has changed yet. Carry on and check again later.",
                std::nullopt, std::nullopt};
    if (r.status == "done") return done_answer(stored);
    if (r.status == "denied") {
        // "denied" covers two cases that only the stored result tells apart. Without one the user
        // said no. With one the user approved but the request was refused when it ran, and the
        // stored refusal becomes the reason.
        if (!stored) return {"The user said no. Nothing was changed.", std::nullopt, std::nullopt};
        return {"The user approved this, but it couldn't be carried out any more, so nothing was changed. The reason "
                "says why.",
                std::nullopt, stored};
    }
    // Reached by any status other than pending, done and denied.
    return {"Nobody answered within 24 hours, so nothing was changed. Ask again if it's still wanted.", std::nullopt,
            std::nullopt};
}

}  // namespace

// Loads the request, turns its state into a sentence and adds the optional members only where
// there is something to say. A finished plain export takes one more step, which completes the
// answer.
ops::OpResult get_confirmation(ops::OpContext& ctx, const tools::GetConfirmationArgs& args) {
    const std::string id = args.id.to_string();
    // Declared outside the unit of work so that the loaded request is still there once the work
    // has ended.
    std::optional<db::AgentConfirmation> found;
    // The question is itself an expiry run, so it writes.
    auto read = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        found = TRY(w.load_confirmation(id, false, ctx.now));
        return true;
    });
    // A failed read is reported as such and kept apart from a request that doesn't exist, which
    // would tell the agent to stop asking.
    if (!read) return ops::bridge_read_failed(ctx.log, read.error());
    // Another connection's request is as unknown as a made-up id.
    if (!found || found->client_id != ctx.client.id) return ops::new_agent_error(BridgeErrorCode::not_found);
    const auto said = state_answer(*found);
    json out = {{"id", found->id},
                {"operation", found->operation},
                {"status", found->status},
                {"message", said.message},
                {"created_at", domain::format_timestamp_seconds_z(found->created_at)},
                {"expires_at", domain::format_timestamp_seconds_z(found->expires_at)}};
    // Left out instead of set to null while no decision is recorded. `result` and `reason` are
    // handled the same way.
    if (found->decided_at) out["decided_at"] = domain::format_timestamp_seconds_z(*found->decided_at);
    if (said.result) out["result"] = *said.result;
    if (said.reason) out["reason"] = *said.reason;
    if (found->status == "done" && found->operation == "export_plain") {
        // A missing result is handed over as null and an unreadable one as a discarded value, so
        // the next call must expect either.
        const auto stored = found->result_json ? json::parse(*found->result_json, nullptr, false) : json();
        // `out` is moved away here, so every common member has to be set before this point.
        return hand_over_plain_export(ctx, *found, stored, std::move(out));
    }
    return out;
}

}  // namespace orvane::bridge::confirm
