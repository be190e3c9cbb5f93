// The listing of the backups folder: daily copies ("2025-03-07.db"),
// pre-migration copies ("pre-migration-026.db") and their earlier copies
// ("...-earlier-1.db"), newest first. Blocking file reads; any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "orvane/base/clock.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/domain/time/time_values.hpp"
#include "orvane/vault/instant.hpp"

namespace orvane::boot {

struct BackupFile {
    std::filesystem::path path;
    std::string name;
    std::optional<vault::Instant> modified;
    std::uint64_t size = 0;
    domain::CivilDate day;
    bool pre_migration = false;
    std::int32_t version = 0;
    std::optional<std::uint32_t> earlier_index;
};

// A missing folder lists as empty.
db::DbResult<std::vector<BackupFile>> list_backups(const std::filesystem::path& folder, const base::Clock& clock);

}  // namespace orvane::boot
