#include "ops/batch_replay.hpp"

#include "ops/task_views.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

bool stops_a_batch(std::string_view code) {
    const auto kind = code_from_text(code);
    return !kind || error_retryable(*kind);
}

}  // namespace

ReplayState replay_state(std::span<const db::ApiActivity> entries, std::size_t items_now) {
    bool any_ok = false, cut = entries.size() < items_now;
    for (const auto& e : entries) {
        if (e.result_code == "OK") any_ok = true;
        else if (stops_a_batch(e.result_code)) cut = true;
    }
    if (!cut) return ReplayState::settled;
    return any_ok ? ReplayState::partly : ReplayState::nothing;
}

json batch_item_ok(std::size_t index, std::string_view member, json value) {
    return {{"index", index}, {"ok", true}, {std::string(member), std::move(value)}};
}

json batch_item_error(std::size_t index, const BridgeError& e) {
    return {{"index", index}, {"ok", false}, {"error", bridge_error_to_json(e)["error"]}};
}

OpResult replay_batch_answer(OpContext& ctx, db::AgentWork& w, std::string_view tool, const db::ApiActivity& earlier,
                             std::size_t items_now) {
    if (earlier.action != tool)
        return field_error("client_request_id", "This client_request_id was already used for another request. Use a new one.");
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
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        if (e.result_code != "OK") {
            const auto kind = code_from_text(e.result_code).value_or(BridgeErrorCode::internal);
            results.push_back(batch_item_error(i, new_agent_error(kind)));
            ++failed;
            continue;
        }
        std::optional<base::Uuid> task_id;
        if (e.undo_json) {
            const auto undo = json::parse(*e.undo_json, nullptr, false);
            if (undo.is_object() && undo.contains("task_id") && undo["task_id"].is_string())
                if (auto u = base::Uuid::parse(undo["task_id"].get<std::string>())) task_id = *u;
        }
        std::optional<domain::Task> task;
        if (task_id) {
            auto found = w.visible_task(*task_id, client_lists(ctx.client));
            if (!found) return bridge_read_failed(ctx.log, found.error());
            task = std::move(*found);
        }
        if (!task) {
            results.push_back(batch_item_error(i, new_agent_error(BridgeErrorCode::not_found)));
            ++failed;
            continue;
        }
        results.push_back(batch_item_ok(i, "task", tools::task_view_to_json(task_view(*task, *names))));
    }
    if (replay_state(entries, items_now) == ReplayState::partly) {
        auto e = field_error("client_request_id",
                             "Only some of the items sent with this client_request_id were saved, before Orvane "
                             "stopped. They are in `saved`, as far as they are still there.");
        json saved = json::array();
        for (const auto& r : results)
            if (r["ok"].get<bool>()) saved.push_back(r["task"]);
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
