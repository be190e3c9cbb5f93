// Moving a plaintext database into an encrypted copy: the state record of
// the move (written as migration.json by the vault code) and the check that
// both databases give the same list. Pure, or reads on the two connections
// given; one thread at a time per connection.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/connection.hpp"

namespace orvane::db {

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

using TextListReader = std::function<DbResult<std::vector<std::string>>(Connection&)>;
// The plaintext database's list when both agree, else a message.
base::Result<std::vector<std::string>, std::string> compare_in_both_databases(Connection& plaintext,
                                                                             Connection& encrypted,
                                                                             std::string_view label,
                                                                             const TextListReader& read);

}  // namespace orvane::db
