/*
 * Answers a task search in two stages. Contradictory arguments are refused first, without touching
 * the database. Then a single agent_read resolves the list and tag names to ids, runs the search
 * and turns the page into JSON. Refusals found inside that read travel out through `answer` while
 * the read itself succeeds, so a failed read means a store failure and nothing else.
 */
#include "ops/search_tasks.hpp"

#include "ops/refusals.hpp"

#include "ops/task_views.hpp"
#include "orvane/bridge/tools/field_rules.hpp"
#include "orvane/domain/name_key.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

BridgeError not_found(std::string_view message) {
    auto e = new_agent_error(BridgeErrorCode::not_found);
    e.message = std::string(message);
    return e;
}

// The one list a search names, among those the client may see.
std::variant<base::Uuid, BridgeError> named_list(OpContext& ctx, db::AgentWork& w, const tools::SearchTasksArgs& a) {
    // The caller makes sure that list_id or list_name is set, so list_name can be dereferenced
    // below. A list the client may not use gets the same words as one that doesn't exist, so the
    // answer doesn't reveal it.
    if (a.list_id) {
        auto lists = w.lists();
        if (!lists) return list_lookup_failed(ctx.log, lists.error());
        for (const auto& l : *lists)
            if (l.id == *a.list_id && client_may_use_list(ctx.client, l.id)) return l.id;
        return not_found("No list like that.");
    }
    auto named = w.lists_named(*a.list_name);
    if (!named) return list_lookup_failed(ctx.log, named.error());
    std::vector<base::Uuid> ids;
    // Filtered before counting, so the refusal below speaks only of lists the client may use. With
    // three lists of one name and two of them allowed, it says "2 lists have this name" and gives
    // those two ids.
    for (const auto& l : *named)
        if (client_may_use_list(ctx.client, l.id)) ids.push_back(l.id);
    if (ids.empty()) return not_found("No list like that.");
    if (ids.size() > 1) {
        auto e = field_error("list_name", std::to_string(ids.size()) + " lists have this name. Use list_id instead.");
        json texts = json::array();
        for (const auto& id : ids) texts.push_back(id.to_string());
        e.fields["fields"][0]["ids"] = std::move(texts);
        return e;
    }
    return ids.front();
}

}  // namespace

OpResult search_tasks(OpContext& ctx, const tools::SearchTasksArgs& a) {
    // Problems are gathered before answering, so the agent can correct them in one go: both list
    // arguments plus a reversed date range give three entries. Equal dates are a valid one-day
    // range.
    json problems = json::array();
    if (a.list_id && a.list_name) {
        problems.push_back({{"field", "list_id"}, {"message", "Give list_id or list_name, not both."}});
        problems.push_back({{"field", "list_name"}, {"message", "Give list_id or list_name, not both."}});
    }
    if (a.do_date_from && a.do_date_to && *a.do_date_from > *a.do_date_to)
        problems.push_back({{"field", "do_date_to"}, {"message", "Must be on or after do_date_from."}});
    if (!problems.empty()) {
        auto e = new_agent_error(BridgeErrorCode::validation);
        e.fields["fields"] = std::move(problems);
        return e;
    }
    std::optional<OpResult> answer;
    auto r = ctx.database.agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        db::AgentTaskSearch s;
        s.text = a.text;
        if (a.list_id || a.list_name) {
            auto list = named_list(ctx, w, a);
            if (auto* e = std::get_if<BridgeError>(&list)) {
                answer = std::move(*e);
                return {};
            }
            s.list_ids = std::vector{std::get<base::Uuid>(list)};
        } else {
            // With no list named, the allow-list itself is the filter; without it the search would
            // reach past what the client may see.
            s.list_ids = client_lists(ctx.client);
        }
        if (a.tag) {
            // Names are compared by their key, not their raw text. More than one visible tag can
            // have the same key, so all matching ids are kept.
            const auto key = domain::name_key(*a.tag);
            std::vector<base::Uuid> ids;
            for (const auto& t : TRY(w.visible_tags(client_lists(ctx.client))))
                if (domain::name_key(t.name) == key) ids.push_back(t.id);
            if (ids.empty()) {
                answer = not_found("No tag like that.");
                return {};
            }
            s.tag_ids = std::move(ids);
        }
        if (a.horizon) s.horizon = static_cast<domain::Horizon>(*a.horizon);
        if (a.status) s.status = static_cast<domain::TaskStatus>(*a.status);
        s.due_before = a.due_before;
        s.do_date_from = a.do_date_from;
        s.do_date_to = a.do_date_to;
        s.updated_since = a.updated_since;
        if (a.cursor) s.after = std::pair{a.cursor->first, a.cursor->second};
        s.limit = static_cast<std::uint32_t>(a.limit.value_or(100));
        auto page = TRY(w.search_tasks(s));
        const auto names = TRY(load_view_names(w, page.tasks));
        json items = json::array();
        for (const auto& t : page.tasks) items.push_back(tools::task_view_to_json(task_view(t, names)));
        json out = {{"items", std::move(items)}};
        // next_cursor is left out when the store reports no further page. Sent back as `cursor`,
        // its two parts become s.after.
        if (page.next) out["next_cursor"] = tools::encode_cursor('t', page.next->first, page.next->second);
        answer = std::move(out);
        return {};
    });
    if (!r) return bridge_read_failed(ctx.log, r.error());
    // Each path that ends the read without an error has set `answer`, so it holds a value here. A
    // new early return in the lambda must set it too.
    return std::move(*answer);
}

}  // namespace orvane::bridge::ops
