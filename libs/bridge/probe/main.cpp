// orvane-bridge-tools: the tool catalogue and the argument readers on
// standard input, one JSON request a line, one JSON answer a line; the
// agent-side tests (and Ajv, as an independent schema reader) drive the
// same code the bridge serves.
//   {"list": true}                         the tools/list answer
//   {"tool": "get_task", "arguments": x}   {"ok": true} or {"error": ...}
//     with "with_counts": true, also the element count of create_tasks and add_steps
//   {"item": "create_tasks", "value": x}   one create_tasks item or add_steps step
//   {"item_schema": "create_tasks"}        the item's schema
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "orvane/bridge/tools/catalogue.hpp"
#include "orvane/bridge/tools/step_tag_args.hpp"
#include "orvane/bridge/tools/task_args.hpp"
#include "orvane/bridge/tools/tool_arguments.hpp"

namespace {

using nlohmann::json;
using namespace orvane::bridge::tools;

json verdict(const std::optional<FieldProblems>& problems) {
    if (!problems) return {{"ok", true}};
    return {{"error", field_errors_to_json(*problems)}};
}

// {"tools": [...]} with every tool in catalogue order, in one page.
json list_tools() {
    json tools = json::array();
    for (const auto& op : agent_operations()) tools.push_back(describe_tool(op));
    return {{"tools", std::move(tools)}};
}

json answer(const json& request) {
    if (request.contains("list")) return list_tools();
    if (auto it = request.find("tool"); it != request.end() && it->is_string()) {
        auto op = find_tool(it->get<std::string>());
        if (!op) return {{"no_tool", *it}};
        const json arguments = request.value("arguments", json(nullptr));
        auto problems = tool_argument_problems(*op, arguments);
        // The create_tasks and add_steps operations count their elements
        // first of all, before anything else of theirs runs.
        if (!problems && request.value("with_counts", false)) {
            const char* field = op->name == "create_tasks" ? "items" : op->name == "add_steps" ? "steps" : nullptr;
            if (field)
                if (auto bad = batch_size_problem(field, arguments[field].size())) problems = FieldProblems{*bad};
        }
        return verdict(problems);
    }
    if (auto it = request.find("item"); it != request.end()) {
        const json value = request.value("value", json(nullptr));
        if (*it == "create_tasks") {
            auto r = parse_new_task_args(value);
            return verdict(r ? std::nullopt : std::optional(r.error()));
        }
        if (*it == "add_steps") {
            auto r = read_new_step_args(value);
            return verdict(r ? std::nullopt : std::optional(r.error()));
        }
    }
    if (auto it = request.find("item_schema"); it != request.end())
        return *it == "add_steps" ? step_item_schema() : task_item_schema();
    return {{"bad_request", request}};
}

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        json request = json::parse(line, nullptr, false);
        json out = request.is_discarded() ? json{{"bad_request", line}} : answer(request);
        std::cout << out.dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
    }
    return 0;
}
