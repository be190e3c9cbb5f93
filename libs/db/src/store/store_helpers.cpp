/*
 * Maps an entity kind name to its Entity, giving none for an unknown word, and fills a format 1
 * migration state from the given paths and step.
 */
#include "store/store_helpers.hpp"

namespace orvane::db {

std::optional<Entity> parse_entity_kind(std::string_view text) {
    if (text == "task") return Entity::task;
    if (text == "list") return Entity::list;
    if (text == "subtask") return Entity::subtask;
    if (text == "tag") return Entity::tag;
    if (text == "list_group") return Entity::list_group;
    return std::nullopt;
}

MigrationState new_migration_state(const MigrationPaths& paths, MigrationStep step,
                                   std::vector<std::string> pending_delete) {
    // The values follow the field order of MigrationState, so reordering its fields could swap
    // source and dest unnoticed.
    return MigrationState{1, step, paths.source, paths.dest, std::move(pending_delete)};
}

}  // namespace orvane::db
