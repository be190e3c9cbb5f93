/*
 * Writes the activity rows for agents' changes through the caller's AgentWork. A saved change goes
 * through write_activity_entry, which adds its undo text, while a refused batch item gets a row
 * with only its error code. Both add the new row's id to ctx.written, and only after the row is
 * stored.
 */
#include "ops/activity.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

std::string undo_json(const AgentChange& c) {
    // The ids go in first, so the fixed members set below win over an id of the same name.
    json o = c.ids.is_object() ? c.ids : json::object();
    o["v"] = 1;
    o["op"] = c.action;
    o["before"] = c.before;
    o["after"] = c.after;
    if (c.fields) o["fields"] = *c.fields;
    // One new list and no new tag still gives both arrays, with tags empty.
    if (!c.made_lists.empty() || !c.made_tags.empty()) {
        json lists = json::array(), tags = json::array();
        for (const auto& l : c.made_lists) lists.push_back(domain::list_to_json_value(l));
        for (const auto& t : c.made_tags) tags.push_back(domain::tag_to_json_value(t));
        o["made"] = {{"lists", std::move(lists)}, {"tags", std::move(tags)}};
    }
    // nlohmann's objects keep their members sorted by name.
    return o.dump(-1, ' ', false, json::error_handler_t::replace);
}

ActivityWrite write_activity_entry(OpContext& ctx, db::AgentWork& w, const AgentChange& change,
                                   const std::optional<std::string>& batch_id,
                                   const std::optional<std::string>& request_key) {
    db::NewApiActivity row;
    row.client_id = ctx.client.id;
    row.batch_id = batch_id;
    row.request_key = request_key;
    row.action = change.action;
    row.entity = change.entity;
    row.entity_id = change.entity_id;
    row.result_code = "OK";
    row.undo_json = undo_json(change);
    row.at = ctx.now;
    auto id = w.record_activity(row);
    if (id) {
        ctx.written.push_back(*id);
        return *id;
    }
    // With a key, a validation failure may mean the key is taken, so the row holding it is looked
    // up. If there is none, the failure had another cause and is answered as internal.
    if (request_key && id.error().kind == db::DbError::Kind::validation) {
        auto earlier = w.find_replayed_activity(ctx.client.id, *request_key, ctx.now);
        if (earlier && *earlier) return Replay{std::move(**earlier)};
        return new_agent_error(BridgeErrorCode::internal);
    }
    return bridge_write_error(ctx.log, id.error());
}

std::optional<BridgeError> record_bridge_activity(OpContext& ctx, db::AgentWork& w, const AgentChange& change) {
    auto r = write_activity_entry(ctx, w, change, std::nullopt, std::nullopt);
    if (std::holds_alternative<std::int64_t>(r)) return std::nullopt;
    if (auto* e = std::get_if<BridgeError>(&r)) return *e;
    // Reached only for a Replay, which write_activity_entry gives only when there is a request
    // key; none is passed here.
    return new_agent_error(BridgeErrorCode::internal);
}

std::optional<BridgeError> record_refused_item(OpContext& ctx, db::AgentWork& w, std::string_view action,
                                               std::string_view entity, const std::string& batch_id,
                                               const std::optional<std::string>& request_key, BridgeErrorCode code) {
    db::NewApiActivity row;
    row.client_id = ctx.client.id;
    row.batch_id = batch_id;
    row.request_key = request_key;
    row.action = std::string(action);
    row.entity = std::string(entity);
    // Stored as text because a replay rebuilds the item's error from this code.
    row.result_code = std::string(error_code_text(code));
    row.at = ctx.now;
    auto id = w.record_activity(row);
    if (!id) return bridge_write_error(ctx.log, id.error());
    ctx.written.push_back(*id);
    return std::nullopt;
}

}  // namespace orvane::bridge::ops
