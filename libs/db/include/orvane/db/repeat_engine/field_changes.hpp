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

#include "orvane/db/clock_service.hpp"
#include "orvane/db/entity_snapshot.hpp"

namespace orvane::db::repeat_engine {

// e / id / f / was / is.
struct FieldChange {
    std::string e;
    std::string id;
    std::string f;
    nlohmann::json was;
    nlohmann::json is;
    friend bool operator==(const FieldChange&, const FieldChange&) = default;
};

// The task's row and its step rows, keyed by id.
struct TaskSnapshotEntry {
    Entity kind = Entity::task;
    SnapshotMap rows;
};
using TaskSnapshot = std::array<TaskSnapshotEntry, 2>;

// Changes of the rollable fields of entities present in both snapshots.
std::vector<FieldChange> rolled_changes_between(const TaskSnapshot& before, const TaskSnapshot& after);

// Compact array, keys in the order e, id, f, was, is; "[]" when empty.
std::string field_changes_to_json(const std::vector<FieldChange>& changes);
// Each element an object (all five keys, others ignored) or a five-element
// array; anything else makes the whole text unreadable (none).
std::optional<std::vector<FieldChange>> field_changes_from_json(std::string_view text);

// Structural equality where 1 and 1.0 differ.
bool json_values_equal(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace orvane::db::repeat_engine
