/*
 * Builds the JSON that the tools answer with from the view structs. Task fields are written by one
 * function, used for the plain view and for the detail view, which adds notes and steps. Missing
 * values take two forms: most optional fields are written as null so that the key is still there,
 * while from, sharing and item are left out.
 */
#include "orvane/bridge/tools/views.hpp"

#include "orvane/domain/time/time_format.hpp"

namespace orvane::bridge::tools {

using nlohmann::json;

namespace {

json opt_text(const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); }
// A set instant becomes text through format_timestamp_z, the same form as the required created_at
// and updated_at.
json opt_instant(const std::optional<domain::Timestamp>& t) {
    return t ? json(domain::format_timestamp_z(*t)) : json(nullptr);
}
template <class T>
json opt_number(const std::optional<T>& n) {
    return n ? json(*n) : json(nullptr);
}

}  // namespace

json tag_view_to_json(const AgentTagView& v) {
    return {{"id", v.id}, {"name", v.name}, {"color", v.color}, {"revision", v.revision}};
}

json step_view_to_json(const AgentStepView& v) {
    return {{"id", v.id}, {"title", v.title}, {"done", v.done}, {"revision", v.revision}};
}

// Merges into the object it is given: other keys survive and keys of the same name are
// overwritten, so a caller may add its own fields before or after.
void write_task_view_fields(const AgentTaskView& v, json& into) {
    // Set in ascending key order with a hint, so each member goes in at the
    // end of the map without a search: a page of 200 views stays cheap.
    if (!into.is_object()) into = json::object();
    // The pointer would be null for anything but an object, which is why the value is turned into
    // one first. Any earlier non-object content is lost.
    auto& o = *into.get_ptr<json::object_t*>();
    auto put = [&o](std::string_view key, json value) {
        // Finds the first key that is not less than the new one, which is both the place to insert
        // and the place where an equal key would be. The equal case needs an assignment, because
        // emplace_hint leaves an existing member unchanged. A put out of key order would still be
        // correct, only less cheap.
        auto it = o.lower_bound(key);
        if (it != o.end() && it->first == key)
            it->second = std::move(value);
        else
            o.emplace_hint(it, std::string(key), std::move(value));
    };
    put("completed_at", opt_instant(v.completed_at));
    put("created_at", domain::format_timestamp_z(v.created_at));
    put("do_date", v.do_date ? json(domain::format_civil_date(*v.do_date)) : json(nullptr));
    put("due_date", opt_instant(v.due_date));
    put("emotional_weight", opt_text(v.emotional_weight));
    put("estimated_minutes", opt_number(v.estimated_minutes));
    // Written only when set, so readers must expect the key to be missing, not null.
    if (v.from) put("from", *v.from);
    put("horizon", v.horizon);
    put("id", v.id);
    put("is_pinned", v.is_pinned);
    put("is_urgent_alarm", v.is_urgent_alarm);
    put("list_id", v.list_id);
    put("list_name", opt_text(v.list_name));
    put("recurrence", v.recurrence ? *v.recurrence : json(nullptr));
    put("reminder_at", opt_instant(v.reminder_at));
    put("reminder_lead_minutes", opt_number(v.reminder_lead_minutes));
    put("revision", v.revision);
    put("scheduled_time", opt_text(v.scheduled_time));
    put("status", v.status);
    put("steps_done", v.steps_done);
    put("steps_total", v.steps_total);
    put("tags", v.tags);
    put("time_zone", opt_text(v.time_zone));
    put("title", v.title);
    put("updated_at", domain::format_timestamp_z(v.updated_at));
}

json task_view_to_json(const AgentTaskView& v) {
    json o = json::object();
    write_task_view_fields(v, o);
    return o;
}

json task_detail_to_json(const AgentTaskDetail& v) {
    json o = json::object();
    write_task_view_fields(v.task, o);
    // Notes and steps exist only in the detail view. Steps is an array even when there are none.
    o["notes"] = opt_text(v.notes);
    json steps = json::array();
    for (const auto& s : v.steps) steps.push_back(step_view_to_json(s));
    o["steps"] = std::move(steps);
    return o;
}

json today_summary_to_json(const TodaySummary& v) {
    return {{"count", v.count},
            {"planned_minutes", v.planned_minutes},
            {"capacity_minutes", v.capacity_minutes},
            {"over_capacity", v.capacity_minutes < v.planned_minutes}};
}

json share_summary_to_json(const ShareSummary& v) {
    return {{"role", v.role}, {"owner", v.owner}, {"members_count", v.members_count}};
}

json list_view_to_json(const AgentListView& v) {
    json o = {{"id", v.id},
              {"name", v.name},
              {"color", v.color},
              {"icon", opt_text(v.icon)},
              {"is_inbox", v.is_inbox},
              {"is_archived", v.is_archived},
              {"active_tasks", v.active_tasks},
              {"group_id", opt_text(v.group_id)},
              {"revision", v.revision},
              {"is_private", v.is_private}};
    // A list without a share summary has no sharing key at all; groups follow the same rule below.
    if (v.sharing) o["sharing"] = share_summary_to_json(*v.sharing);
    return o;
}

json list_group_view_to_json(const AgentListGroupView& v) {
    json o = {{"id", v.id}, {"name", v.name}, {"order", v.order}, {"list_ids", v.list_ids}, {"revision", v.revision}};
    if (v.sharing) o["sharing"] = share_summary_to_json(*v.sharing);
    return o;
}

json named_ref_to_json(const NamedRef& v) {
    json o = {{"kind", v.kind}, {"id", v.id}, {"name", v.name}};
    if (v.item) o["item"] = *v.item;
    return o;
}

// Adds the summary or replaces an earlier one. The answer must be an object or null, since
// nlohmann turns null into an object here but throws for other types.
void write_today_field(json& answer, const TodaySummary& today) { answer["today"] = today_summary_to_json(today); }

}  // namespace orvane::bridge::tools
