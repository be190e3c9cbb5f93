// The import batch store: one import written in the caller's unit of work,
// every added row under its own savepoint so that a bad row is skipped and
// the rest goes in; and the undo of a batch within 24 hours. Never commits;
// one thread per unit of work.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/db_handle.hpp"
#include "core/uow.hpp"
#include "orvane/db/store/import_write.hpp"

namespace orvane::db {

// A failure outside a row aborts the write; the caller drops the unit.
DbResult<BatchWriteOutcome> write_import_batch(UnitOfWork& uow, const ImportBatchWrite& write);

// In a unit of work of its own; all or nothing.
DbResult<BatchWriteOutcome> commit_import_batch(const DbHandle& db, const ImportBatchWrite& write);

// The number of the batch's tasks removed.
DbResult<std::uint64_t> roll_back_import_batch(UnitOfWork& uow, std::string_view batch_id);

}  // namespace orvane::db
