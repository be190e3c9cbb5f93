#include "orvane/bridge/tools/views.hpp"

#include <algorithm>
#include <array>

#include "orvane/base/json/writer.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::bridge::tools {

using nlohmann::json;

namespace {

json opt_text(const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); }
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

void write_task_view_fields(const AgentTaskView& v, json& into) {
    // Set in ascending key order with a hint, so each member goes in at the
    // end of the map without a search: a page of 200 views stays cheap.
    if (!into.is_object()) into = json::object();
    auto& o = *into.get_ptr<json::object_t*>();
    auto put = [&o](std::string_view key, json value) {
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

void write_today_field(json& answer, const TodaySummary& today) { answer["today"] = today_summary_to_json(today); }

void write_task_summaries_field(json& answer, std::string_view name, const std::vector<AgentTaskView>& tasks) {
    json list = json::array();
    for (const auto& t : tasks) list.push_back(task_view_to_json(t));
    answer[std::string(name)] = std::move(list);
}

void write_string_list_field(json& answer, std::string_view name, const std::vector<std::string>& texts) {
    answer[std::string(name)] = texts;
}

namespace {

constexpr std::array<std::string_view, 7> permission_words = {"read",   "write",            "delete",
                                                              "import", "export_encrypted", "export_plain",
                                                              "share"};

void append_string(std::string& out, std::string_view s) { base::json::append_string(out, s); }
void append_opt(std::string& out, const std::optional<std::string>& s) {
    if (s)
        append_string(out, *s);
    else
        out += "null";
}
void append_opt_time(std::string& out, const std::optional<domain::Timestamp>& t) {
    if (t)
        append_string(out, domain::format_timestamp_rfc3339(*t));
    else
        out += "null";
}
void append_strings(std::string& out, const std::vector<std::string>& items) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        append_string(out, items[i]);
    }
    out += ']';
}

}  // namespace

void bridge_client_to_json(const BridgeClientView& v, std::string& out) {
    out += "{\"id\":";
    append_string(out, v.id);
    out += ",\"name\":";
    append_string(out, v.name);
    out += ",\"permissions\":[";
    bool first = true;
    for (std::size_t i = 0; i < permission_words.size(); ++i) {
        if (std::ranges::find(v.permissions, static_cast<ClientPermission>(i)) == v.permissions.end()) continue;
        if (!first) out += ',';
        first = false;
        append_string(out, permission_words[i]);
    }
    out += "],\"lists\":";
    if (v.lists)
        append_strings(out, *v.lists);
    else
        out += "null";
    out += ",\"created_at\":";
    append_string(out, domain::format_timestamp_rfc3339(v.created_at));
    out += ",\"last_used_at\":";
    append_opt_time(out, v.last_used_at);
    out += ",\"suspended_reason\":";
    append_opt(out, v.suspended_reason);
    out += ",\"last_connected_at\":";
    append_opt_time(out, v.last_connected_at);
    out += ",\"connected_from\":";
    append_opt(out, v.connected_from);
    out += '}';
}

void stdio_setup_to_json(const StdioSetup& v, std::string& out) {
    out += "{\"command\":";
    append_string(out, v.command);
    out += ",\"args\":";
    append_strings(out, v.args);
    out += ",\"env\":{";
    bool first = true;
    for (const auto& [name, value] : v.env) {
        if (!first) out += ',';
        first = false;
        append_string(out, name);
        out += ':';
        append_string(out, value);
    }
    out += "}}";
}

namespace {
constexpr std::array<std::string_view, 4> tool_words = {"claude-code", "codex", "gemini-cli", "grok"};
constexpr std::array<std::string_view, 2> app_words = {"claude-desktop", "antigravity"};
constexpr std::array<std::string_view, 6> rule_words = {"installed", "updated", "kept_yours", "removed", "failed",
                                                        "declined"};

void member(std::string& out, std::string_view name, bool first) {
    if (!first) out += ',';
    append_string(out, name);
    out += ':';
}
}  // namespace

void write_tool_field(std::string& out, SetupTool tool, bool first) {
    member(out, "tool", first);
    append_string(out, tool_words[static_cast<std::size_t>(tool)]);
}

void write_app_field(std::string& out, SetupApp app, bool first) {
    member(out, "app", first);
    append_string(out, app_words[static_cast<std::size_t>(app)]);
}

void write_rules_field(std::string& out, const std::vector<RuleOutcome>& rules, bool first) {
    member(out, "rules", first);
    out += '[';
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (i) out += ',';
        out += "{\"owner\":";
        append_string(out, rules[i].owner);
        out += ",\"status\":";
        append_string(out, rule_words[static_cast<std::size_t>(rules[i].status)]);
        out += ",\"path\":";
        append_string(out, rules[i].path);
        out += '}';
    }
    out += ']';
}

void write_list_ref_field(std::string& out, std::string_view name, std::string_view id,
                          const std::optional<std::string>& list_name, bool first) {
    member(out, name, first);
    out += "{\"id\":";
    append_string(out, id);
    out += ",\"name\":";
    append_opt(out, list_name);
    out += '}';
}

}  // namespace orvane::bridge::tools
