// The boot's one way into the database library: opening orvane.db under the
// vault's data key with the boot's progress reports.
#pragma once

#include <filesystem>

#include "orvane/boot/vault_boot.hpp"
#include "orvane/db/database.hpp"

namespace orvane::boot::detail {

db::DbResult<db::Database> open_database(const std::filesystem::path& path, const vault::Key& dek,
                                         const ProgressCallback& progress, const db::OpenOptions& options);

}  // namespace orvane::boot::detail
