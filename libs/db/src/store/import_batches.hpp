// Import batch records: writing a batch's summary row, undoing a batch
// inside one unit of work around the import store's roll-back, and whether a
// batch made a list. Each call takes its own pooled connection; any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "store/store_entry_points.hpp"
#include "core/uow.hpp"
#include "orvane/domain/time/time_values.hpp"
#include "orvane/db/store/store_records.hpp"

namespace orvane::db {

// What an undo removes and when it refuses belongs to the import store; it
// answers the number of the batch's tasks it removed.
using ImportBatchRollBack = std::function<DbResult<std::uint64_t>(UnitOfWork& uow, std::string_view batch_id)>;

// All or nothing: a refusal or failure leaves the database as it was.
DbResult<std::uint64_t> undo_import_batch(const DbHandle& db, std::string_view batch_id,
                                          const ImportBatchRollBack& roll_back);

// Whether an import batch made a list: recorded by the batch, or created at
// or after the batch's time (an unreadable created_at keeps the list).
bool list_made_by_import(bool recorded, domain::Timestamp imported_at, std::string_view created_at);

}  // namespace orvane::db
