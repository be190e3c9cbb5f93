/*
 * Picks out the tasks and lists that a tool call's arguments name. The choice goes by tool,
 * because "id" is a task for some tools and a list for others. An id that is missing, not a string
 * or not a UUID is skipped without an error, so an empty result doesn't mean that the arguments
 * were valid. Repeated ids are kept.
 */
#include "orvane/bridge/request_targets.hpp"

#include <algorithm>
#include <array>

namespace orvane::bridge {

namespace {

using Kind = AgentTarget::Kind;

void add(std::vector<AgentTarget>& out, Kind kind, const nlohmann::json& object, std::string_view key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return;
    if (auto id = base::Uuid::parse(it->get_ref<const std::string&>())) out.push_back({kind, *id});
}

bool one_of(std::string_view tool, std::initializer_list<std::string_view> names) {
    return std::ranges::find(names, tool) != names.end();
}

}  // namespace

std::vector<AgentTarget> agent_request_targets(std::string_view tool, const nlohmann::json& arguments) {
    std::vector<AgentTarget> out;
    if (!arguments.is_object()) return out;
    if (tool == "search_tasks") {
        add(out, Kind::list, arguments, "list_id");
    } else if (one_of(tool, {"get_task", "complete_task", "reopen_task", "let_go_task", "skip_repeat", "delete_task"})) {
        add(out, Kind::task, arguments, "id");
    } else if (tool == "create_tasks") {
        // Each item carries its own list, so three items for the same list give three equal
        // targets.
        if (auto it = arguments.find("items"); it != arguments.end() && it->is_array())
            for (const auto& item : *it)
                if (item.is_object()) add(out, Kind::list, item, "list_id");
    } else if (tool == "update_task") {
        // The task comes first, then the list if one is given; a null list_id adds nothing.
        add(out, Kind::task, arguments, "id");
        add(out, Kind::list, arguments, "list_id");
    } else if (one_of(tool, {"add_steps", "update_step", "remove_step", "reorder_steps"})) {
        // Step tools are reported by the task that holds the steps; the steps themselves are not
        // targets.
        add(out, Kind::task, arguments, "task_id");
    } else if (one_of(tool, {"update_list", "delete_list"})) {
        add(out, Kind::list, arguments, "id");
    } else if (tool == "create_list_group") {
        // These are bare strings rather than objects with a key, so add can't read them.
        if (auto it = arguments.find("list_ids"); it != arguments.end() && it->is_array())
            for (const auto& id : *it)
                if (id.is_string())
                    if (auto parsed = base::Uuid::parse(id.get_ref<const std::string&>()))
                        out.push_back({Kind::list, *parsed});
    }
    // A tool not named above ends here with no targets.
    return out;
}

}  // namespace orvane::bridge
