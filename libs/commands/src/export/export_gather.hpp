// Everything the user keeps, read from the task store for an export: live
// tasks (locked ones included), lists, tags, the whole completion log, the
// lists' members and the list groups. Internal; the caller's blocking thread.
#pragma once

#include <string>

#include "orvane/archive/lossless_archive.hpp"
#include "orvane/base/clock.hpp"
#include "orvane/db/database.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::commands::exports {

// EXPORT_NOT_READ with `what` naming the first part that failed to read.
ipc::Outcome<archive::LosslessArchive> gather_export_archive(const db::Database& database, std::string app_version,
                                                             const base::Clock& clock);

}  // namespace orvane::commands::exports
