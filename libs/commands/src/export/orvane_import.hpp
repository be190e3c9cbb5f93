// The import run of an opened export file's archive: the same run as other
// apps' files, with the source word "orvane". Internal; blocking.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/commands/context.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::commands::exports {

// The import reply's JSON text, or the import's failure.
ipc::Outcome<std::string> import_archive_text(Context& ctx, const db::Database& database, std::string_view archive,
                                              const std::optional<std::string>& sanitize_mode);

}  // namespace orvane::commands::exports
