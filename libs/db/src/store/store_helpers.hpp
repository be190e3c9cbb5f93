// Two small helpers of the database library: reading an entity kind name,
// and the state record of the plaintext migration (written as
// migration.json by the vault code). Pure; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clock/clock_service.hpp"

namespace orvane::db {

// Exact, case-sensitive: "task", "list", "subtask", "tag", "list_group".
std::optional<Entity> parse_entity_kind(std::string_view text);

enum class MigrationStep : std::uint8_t { exported, verified, swapped, cleaned };

struct MigrationState {
    std::uint32_t format = 1;
    MigrationStep step = MigrationStep::exported;
    std::string source;
    std::string dest;
    std::vector<std::string> pending_delete;
    friend bool operator==(const MigrationState&, const MigrationState&) = default;
};

struct MigrationPaths {
    std::string source;
    std::string dest;
};

MigrationState new_migration_state(const MigrationPaths& paths, MigrationStep step,
                                   std::vector<std::string> pending_delete);

}  // namespace orvane::db
