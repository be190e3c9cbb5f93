#include "ops/list_reads.hpp"

#include <algorithm>

#include "ops/list_views.hpp"
#include "orvane/bridge/tools/field_rules.hpp"
#include "orvane/domain/name_key.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

OpResult list_lists(OpContext& ctx, const tools::ListListsArgs& args) {
    std::optional<OpResult> answer;
    auto r = ctx.database.agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        db::AgentListWork lw(w);
        auto lists = TRY(w.lists());
        std::erase_if(lists, [&](const domain::List& l) { return !client_may_use_list(ctx.client, l.id); });
        std::vector<std::pair<std::string, domain::List>> keyed;
        keyed.reserve(lists.size());
        for (auto& l : lists) keyed.emplace_back(l.id.to_string(), std::move(l));
        std::ranges::stable_sort(keyed, [](const auto& a, const auto& b) {
            if (a.second.order_key != b.second.order_key) return a.second.order_key < b.second.order_key;
            return a.first < b.first;
        });
        auto start = keyed.begin();
        if (args.cursor) {
            const auto& c = *args.cursor;
            start = std::ranges::find_if(keyed, [&](const auto& k) {
                return k.second.order_key > c.first || (k.second.order_key == c.first && k.first > c.second);
            });
        }
        const auto limit = static_cast<std::size_t>(args.limit.value_or(100));
        const auto left = static_cast<std::size_t>(keyed.end() - start);
        const auto end = start + static_cast<std::ptrdiff_t>(std::min(left, limit));
        std::vector<base::Uuid> shown;
        for (auto it = start; it != end; ++it) shown.push_back(it->second.id);
        const auto counts = TRY(lw.open_task_counts(shown));
        const auto facts = TRY(sharing_facts(lw));
        json items = json::array();
        for (auto it = start; it != end; ++it) {
            const auto n = counts.find(it->second.id);
            items.push_back(
                tools::list_view_to_json(build_list_view(it->second, n == counts.end() ? 0 : n->second, facts)));
        }
        json out = {{"items", std::move(items)}};
        if (left > limit) {
            const auto& last = *(end - 1);
            out["next_cursor"] = tools::encode_cursor(tools::lists_cursor_kind, last.second.order_key, last.first);
        }
        answer = std::move(out);
        return {};
    });
    if (!r) return bridge_read_failed(ctx.log, r.error());
    return std::move(*answer);
}

namespace {

struct Holder {
    std::string kind, id, name;
    bool visible = true;
};

}  // namespace

OpResult check_name(OpContext& ctx, const tools::CheckNameArgs& args) {
    if (auto p = tools::check_name_text_problem(args)) return field_error("name", p->message);
    const auto key = domain::name_key(args.name);
    if (key.empty()) return field_error("name", "A name can't be empty.");
    using K = tools::NameKind;
    if ((args.kind == K::list || args.kind == K::tag) && args.scope)
        return field_error("scope", "List and tag names are checked everywhere; leave scope out.");
    if (args.kind == K::step && !args.scope) return field_error("scope", "Give the id of the task the step is on.");

    std::optional<OpResult> answer;
    auto r = ctx.database.agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        db::AgentListWork lw(w);
        std::optional<Holder> holder;
        switch (args.kind) {
            case K::list:
                for (const auto& l : TRY(w.lists()))
                    if (!holder && domain::name_key(l.name) == key)
                        holder = Holder{"list", l.id.to_string(), l.name, client_may_use_list(ctx.client, l.id)};
                break;
            case K::tag: {
                std::vector<base::Uuid> seen;
                for (const auto& t : TRY(w.visible_tags(client_lists(ctx.client)))) seen.push_back(t.id);
                for (const auto& t : TRY(w.tags()))
                    if (!holder && domain::name_key(t.name) == key)
                        holder = Holder{"tag", t.id.to_string(), t.name, std::ranges::find(seen, t.id) != seen.end()};
                break;
            }
            case K::task: {
                const auto list = args.scope.value_or(*base::Uuid::parse(kInboxId));
                if (!TRY(lw.list(list)) || !client_may_use_list(ctx.client, list)) {
                    answer = new_agent_error(BridgeErrorCode::not_found);
                    return {};
                }
                for (const auto& [id, title] : TRY(w.open_task_titles(list)))
                    if (!holder && domain::name_key(title) == key) holder = Holder{"task", id.to_string(), title};
                break;
            }
            case K::step: {
                if (!TRY(w.visible_task(*args.scope, client_lists(ctx.client)))) {
                    answer = new_agent_error(BridgeErrorCode::not_found);
                    return {};
                }
                for (const auto& [id, title] : TRY(lw.step_titles(*args.scope)))
                    if (!holder && domain::name_key(title) == key) holder = Holder{"step", id.to_string(), title};
                break;
            }
        }
        json conflict = nullptr;
        if (holder && holder->visible)
            conflict = tools::named_ref_to_json({holder->kind, holder->id, holder->name, std::nullopt});
        answer = json{{"available", !holder}, {"normalized", key}, {"conflict", std::move(conflict)}};
        return {};
    });
    if (!r) return bridge_read_failed(ctx.log, r.error());
    return std::move(*answer);
}

}  // namespace orvane::bridge::ops
