/*
 * Decides what a repeated batch call may do and rebuilds the earlier answer from its activity
 * rows. answer_earlier_request looks up the row holding the key and lets the caller run the batch
 * only if there is no such row or nothing of the earlier call was saved. Otherwise
 * replay_batch_answer reads the rows again and shows each saved task or step as it is now, not as
 * it was first answered. Both judge the rows with replay_state.
 */
#include "ops/batch_replay.hpp"

#include "ops/step_ops.hpp"
#include "ops/task_views.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

// A code that can't be read back counts as a stop, the same as a retryable one.
bool stops_a_batch(std::string_view code) {
    const auto kind = code_from_text(code);
    return !kind || error_retryable(*kind);
}

}  // namespace

// For three items, rows of OK, a lasting refusal and OK are settled; OK and OK alone are partly,
// as one row is absent; two lasting refusals are nothing. More rows than items doesn't count as
// cut short.
ReplayState replay_state(std::span<const db::ApiActivity> entries, std::size_t items_now) {
    bool any_ok = false, cut = entries.size() < items_now;
    for (const auto& e : entries) {
        if (e.result_code == "OK") any_ok = true;
        else if (stops_a_batch(e.result_code)) cut = true;
    }
    if (!cut) return ReplayState::settled;
    return any_ok ? ReplayState::partly : ReplayState::nothing;
}

std::optional<OpResult> answer_earlier_request(OpContext& ctx, db::AgentWork& w, std::string_view tool,
                                               const std::string& key, std::size_t items_now) {
    auto earlier = w.find_replayed_activity(ctx.client.id, key, ctx.now);
    if (!earlier) return bridge_write_error(ctx.log, earlier.error());
    if (!*earlier) return std::nullopt;
    // A key that belongs to another tool is never forgotten here; it falls through to
    // replay_batch_answer, which refuses it.
    if ((*earlier)->action == tool) {
        std::vector<db::ApiActivity> entries;
        if ((*earlier)->batch_id) {
            auto rows = w.batch_activity(*(*earlier)->batch_id);
            if (!rows) return bridge_write_error(ctx.log, rows.error());
            entries = std::move(*rows);
        } else {
            // A row without a batch id stands alone, so it is judged as a batch of one.
            entries.push_back(**earlier);
        }
        // Nothing of the earlier call stayed: run it again under the same key.
        if (replay_state(entries, items_now) == ReplayState::nothing) {
            // The old row has to give up the key first, or the new run's first row would find it
            // taken. Returning nothing tells the caller to go ahead.
            if (auto f = w.forget_request_key(ctx.client.id, key); !f) return bridge_write_error(ctx.log, f.error());
            return std::nullopt;
        }
    }
    return replay_batch_answer(ctx, w, tool, **earlier, items_now);
}

json batch_item_ok(std::size_t index, std::string_view member, json value) {
    return {{"index", index}, {"ok", true}, {std::string(member), std::move(value)}};
}

json batch_item_error(std::size_t index, const BridgeError& e) {
    // bridge_error_to_json already nests its content under error, so that inner value is taken to
    // avoid a second level.
    return {{"index", index}, {"ok", false}, {"error", bridge_error_to_json(e)["error"]}};
}

OpResult replay_batch_answer(OpContext& ctx, db::AgentWork& w, std::string_view tool, const db::ApiActivity& earlier,
                             std::size_t items_now) {
    if (earlier.action != tool)
        return request_id_used_elsewhere();
    const std::string member = tool == "add_steps" ? "step" : "task";
    std::vector<db::ApiActivity> entries;
    if (earlier.batch_id) {
        auto rows = w.batch_activity(*earlier.batch_id);
        if (!rows) return bridge_read_failed(ctx.log, rows.error());
        entries = std::move(*rows);
    } else {
        entries.push_back(earlier);
    }
    auto names = load_view_names(w);
    if (!names) return bridge_read_failed(ctx.log, names.error());
    json results = json::array();
    std::size_t failed = 0;
    // The row's position serves as the item's index, so batch_activity has to return rows in the
    // order they were written.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        if (e.result_code != "OK") {
            // Only the code was stored, so the error is rebuilt with its standard content, and
            // field details from the first answer aren't repeated.
            const auto kind = code_from_text(e.result_code).value_or(BridgeErrorCode::internal);
            results.push_back(batch_item_error(i, new_agent_error(kind)));
            ++failed;
            continue;
        }
        std::optional<base::Uuid> task_id, step_id;
        if (e.undo_json) {
            // With exceptions off, malformed text gives a discarded value, which isn't an object;
            // both ids then stay empty and the item is answered as not found.
            const auto undo = json::parse(*e.undo_json, nullptr, false);
            auto id_at = [&](std::string_view k) -> std::optional<base::Uuid> {
                if (!undo.is_object() || !undo.contains(k) || !undo[k].is_string()) return std::nullopt;
                auto u = base::Uuid::parse(undo[k].get<std::string>());
                return u ? std::optional(*u) : std::nullopt;
            };
            task_id = id_at("task_id");
            step_id = id_at("step_id");
        }
        std::optional<domain::Task> task;
        if (task_id) {
            // Visibility is checked against the client's lists as they are now, so a repeat shows
            // nothing the client can no longer see.
            auto found = w.visible_task(*task_id, client_lists(ctx.client));
            if (!found) return bridge_read_failed(ctx.log, found.error());
            task = std::move(*found);
        }
        std::optional<json> value;
        if (task && member == "task") value = tools::task_view_to_json(task_view(*task, *names));
        if (task && member == "step" && step_id) {
            auto clocks = w.step_clocks(*task_id);
            if (!clocks) return bridge_read_failed(ctx.log, clocks.error());
            const auto detail = tools::task_detail_to_json(task_detail(*task, *names, *clocks));
            value = step_view_in(detail, *step_id);
        }
        // An item saved at the time but gone since counts as failed: three OK rows with one step
        // deleted later give succeeded 2 and failed 1.
        if (!value) {
            results.push_back(batch_item_error(i, new_agent_error(BridgeErrorCode::not_found)));
            ++failed;
            continue;
        }
        results.push_back(batch_item_ok(i, member, std::move(*value)));
    }
    // Sending the same batch again would duplicate the saved items, so the call is refused and the
    // error lists those that can still be shown.
    if (replay_state(entries, items_now) == ReplayState::partly) {
        auto e = field_error("client_request_id",
                             "Only some of the items sent with this client_request_id were saved, before Orvane "
                             "stopped. They are in `saved`, as far as they are still there.");
        json saved = json::array();
        for (const auto& r : results)
            if (r["ok"].get<bool>()) saved.push_back(r[member]);
        e.fields["saved"] = std::move(saved);
        e.hint = "Don't send this again with the same id: send only the items that aren't in `saved`, with a new "
                 "client_request_id.";
        return e;
    }
    return json{{"batch_id", earlier.batch_id.value_or("")},
                {"results", std::move(results)},
                {"failed", failed},
                {"succeeded", entries.size() - failed},
                {"replayed", true}};
}

}  // namespace orvane::bridge::ops
