/*
 * Checks which tasks and lists agent_request_targets finds in a tool's arguments. Each row pairs a
 * tool and its arguments with the exact targets wanted, in order.
 */
#include <gtest/gtest.h>

#include "orvane/bridge/request_targets.hpp"

namespace orvane::bridge {
namespace {

using Kind = AgentTarget::Kind;
constexpr const char* A = "0b6f3c1e-2a4d-4e8f-9c1a-7d2e5f8a9b01";
constexpr const char* B = "5d1a9e7c-3b2f-4c6d-8e0a-1f2b3c4d5e6f";

// Dereferences the parsed id without a check, so pass it only well-formed ids such as A and B.
AgentTarget t(Kind kind, const char* id) { return {kind, *base::Uuid::parse(id)}; }

TEST(AgentRequestTargets, NamedByEachToolsArguments) {
    // Which argument counts depends on the tool: search_tasks ignores id, and reorder_steps reads
    // task_id instead. update_task gives the task before the list, even with list_id written
    // first. Entries of the wrong type or that aren't ids are skipped while their neighbours still
    // count.
    struct Case {
        const char* tool;
        nlohmann::json arguments;
        std::vector<AgentTarget> want;
    } cases[] = {
        {"search_tasks", {{"list_id", A}, {"id", B}}, {t(Kind::list, A)}},
        {"get_task", {{"id", A}}, {t(Kind::task, A)}},
        {"delete_task", {{"id", B}, {"list_id", A}}, {t(Kind::task, B)}},
        {"create_tasks", {{"items", {{{"list_id", A}}, {{"title", "x"}}, 5, {{"list_id", B}}}}},
         {t(Kind::list, A), t(Kind::list, B)}},
        {"update_task", {{"list_id", B}, {"id", A}}, {t(Kind::task, A), t(Kind::list, B)}},
        {"reorder_steps", {{"task_id", A}, {"id", B}}, {t(Kind::task, A)}},
        {"delete_list", {{"id", A}}, {t(Kind::list, A)}},
        {"create_list_group", {{"list_ids", {A, 3, "nope", B}}}, {t(Kind::list, A), t(Kind::list, B)}},
        {"get_task", {{"id", "nope"}}, {}},
        {"get_task", {{"id", 5}}, {}},
        {"get_task", nlohmann::json::array({A}), {}},
        {"get_task", nullptr, {}},
        {"create_tasks", {{"items", A}}, {}},
        {"list_lists", {{"id", A}}, {}},
        {"update_list_group", {{"id", A}, {"list_ids", {B}}}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(agent_request_targets(c.tool, c.arguments), c.want) << c.tool << " " << c.arguments.dump();
}

}  // namespace
}  // namespace orvane::bridge
