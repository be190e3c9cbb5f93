/*
 * Builds the JSON for the day's plan and for what lies ahead, both from reads that share one
 * snapshot through read_view. Each view gathers the tasks the client may see, sorts the
 * date-driven ones with order_by_effective_date, cuts them to the page limit and loads the names
 * for what is left. Sorting has to come before cutting, or nearer tasks could be dropped in favour
 * of later ones.
 */
#include "ops/day_views.hpp"

#include <algorithm>

#include "ops/task_views.hpp"
#include "orvane/domain/task_dates.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

// Cuts to the page limit itself, so callers may pass a longer list. The min is needed because
// span::first must not be asked for more elements than there are.
json views_of(std::span<const domain::Task> tasks, const ViewNames& names) {
    json out = json::array();
    for (const auto& t : tasks.first(std::min(tasks.size(), kViewPageLimit)))
        out.push_back(tools::task_view_to_json(task_view(t, names)));
    return out;
}

// Reads on one snapshot; any failure is the whole answer.
OpResult read_view(OpContext& ctx, const std::function<db::DbResult<json>(db::AgentWork&)>& body) {
    // Filled only when the body succeeds: TRY leaves the lambda early on an error, and the check
    // on `r` returns before the value is used.
    std::optional<json> answer;
    auto r = ctx.database.agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        answer = TRY(body(w));
        return {};
    });
    if (!r) return bridge_read_failed(ctx.log, r.error());
    return std::move(*answer);
}

}  // namespace

void order_by_effective_date(std::vector<domain::Task>& tasks, const date::time_zone* zone) {
    // The effective day is worked out once per task rather than at each comparison. `at` is the
    // task's original position, through which the comparator reaches its time.
    struct Keyed {
        std::optional<domain::CivilDate> day;
        std::size_t at;
    };
    std::vector<Keyed> keys;
    keys.reserve(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i) keys.push_back({domain::task_effective_date(tasks[i], zone), i});
    // Sorts the keys while the tasks stay put, since the comparator still reads them. An untimed
    // task on day 3, one at "09:00" on day 3, one on day 1 and an undated one come out as day 1,
    // "09:00", untimed, undated. Times compare as text, so "09:00" precedes "10:30" thanks to its
    // leading zero.
    std::ranges::stable_sort(keys, [&](const Keyed& a, const Keyed& b) {
        if (a.day.has_value() != b.day.has_value()) return a.day.has_value();
        if (a.day && *a.day != *b.day) return *a.day < *b.day;
        const auto& ta = tasks[a.at].scheduled_time;
        const auto& tb = tasks[b.at].scheduled_time;
        if (ta.has_value() != tb.has_value()) return ta.has_value();
        if (ta && *ta != *tb) return *ta < *tb;
        return false;
    });
    std::vector<domain::Task> sorted;
    sorted.reserve(tasks.size());
    for (const auto& k : keys) sorted.push_back(std::move(tasks[k.at]));
    tasks = std::move(sorted);
}

OpResult today(OpContext& ctx) {
    return read_view(ctx, [&](db::AgentWork& w) -> db::DbResult<json> {
        const auto plan = TRY(w.today_tasks(ctx.today, client_lists(ctx.client)));
        const auto load = TRY(today_summary_of(ctx, w, plan));
        const auto* zone = ctx.zones.zone();
        std::vector<domain::Task> suggested;
        // Inbox tasks dated today or earlier: if today is day 10, those of day 8 and day 10 are
        // suggested, one of day 11 is not.
        for (auto& t : TRY(w.dated_tasks(client_lists(ctx.client))))
            if (t.horizon == domain::Horizon::inbox)
                if (const auto day = domain::task_effective_date(t, zone); day && *day <= ctx.today)
                    suggested.push_back(std::move(t));
        order_by_effective_date(suggested, zone);
        if (suggested.size() > kViewPageLimit) suggested.resize(kViewPageLimit);
        // Names are loaded once for the tasks of both lists. The plan is cut here at the same
        // limit as in views_of, so each task shown has had its names looked up.
        std::vector<domain::Task> shown(plan.begin(), plan.begin() + std::min(plan.size(), kViewPageLimit));
        shown.insert(shown.end(), suggested.begin(), suggested.end());
        const auto names = TRY(load_view_names(w, shown));
        return json{{"date", domain::format_civil_date(ctx.today)},
                    {"more", plan.size() > kViewPageLimit},
                    {"suggested", views_of(suggested, names)},
                    {"tasks", views_of(plan, names)},
                    {"today", tools::today_summary_to_json(load)}};
    });
}

OpResult upcoming(OpContext& ctx) {
    return read_view(ctx, [&](db::AgentWork& w) -> db::DbResult<json> {
        const auto* zone = ctx.zones.zone();
        std::vector<domain::Task> ahead;
        for (auto& t : TRY(w.dated_tasks(client_lists(ctx.client))))
            if (domain::task_horizon_date_test(t, ctx.today, zone)) ahead.push_back(std::move(t));
        order_by_effective_date(ahead, zone);
        // Must be noted before the resize, after which the size can no longer exceed the limit.
        const bool more = ahead.size() > kViewPageLimit;
        if (more) ahead.resize(kViewPageLimit);
        const auto names = TRY(load_view_names(w, ahead));
        json items = json::array();
        for (const auto& t : ahead) {
            auto item = tools::task_view_to_json(task_view(t, names));
            const auto day = domain::task_effective_date(t, zone);
            item["day"] = day ? json(domain::format_civil_date(*day)) : json(nullptr);
            item["suggested"] = t.horizon == domain::Horizon::inbox;
            items.push_back(std::move(item));
        }
        return json{{"date", domain::format_civil_date(ctx.today)}, {"items", std::move(items)}, {"more", more}};
    });
}

}  // namespace orvane::bridge::ops
