// Field changes of a repeating task (what a repeat's move or completion
// changed, kept in completion_log.changes_json), the task snapshot they are
// computed from, and their one JSON form. Pure; any thread.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "clock/clock_service.hpp"
#include "capture/entity_snapshot.hpp"
#include "json/json_columns.hpp"

namespace orvane::db::repeat_engine {

// A field change is the completion log's Change (e / id / f / was / is);
// changes_to_json writes the list.
using FieldChange = Change;

// The task's row and its step rows, keyed by id.
struct TaskSnapshotEntry {
    Entity kind = Entity::task;
    SnapshotMap rows;
};
using TaskSnapshot = std::array<TaskSnapshotEntry, 2>;

// Changes of the rollable fields of entities present in both snapshots.
std::vector<Change> rolled_changes_between(const TaskSnapshot& before, const TaskSnapshot& after);

// Each element an object (all five keys, others ignored) or a five-element
// array; anything else makes the whole text unreadable (none).
std::optional<std::vector<Change>> field_changes_from_json(std::string_view text);

// Structural equality where 1 and 1.0 differ.
bool json_values_equal(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace orvane::db::repeat_engine
