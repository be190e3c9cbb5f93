/*
 * Answers one page of lists within a single database read: it filters by what the client may use,
 * sorts, skips to the cursor, and then looks up counts for the lists on the page. The sort and the
 * cursor must use the same pair, order key and then id text, or pages would repeat or lose lists.
 */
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
        // Filtering comes before paging, so hidden lists neither use up the limit nor leave a hint
        // in the cursor.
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
            // Looks for the first list after the cursor's place, not for the cursor's own list, so
            // paging goes on even if that list has since been deleted.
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
        // With 130 lists and a limit of 100, the first page ends in a cursor made from the 100th
        // list; the second has 30 left and gets none.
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

}  // namespace orvane::bridge::ops
