/*
 * Runs an undo around a roll-back passed in by the caller, and judges whether an import made a
 * list.
 */
#include "store/import_batches.hpp"

#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::db {

DbResult<std::uint64_t> undo_import_batch(const DbHandle& db, std::string_view batch_id,
                                          const ImportBatchRollBack& roll_back) {
    // Calling an empty std::function would throw, so it becomes an error before a connection is
    // taken.
    if (!roll_back) return std::unexpected(DbError::internal("no import roll-back was given"));
    auto conn = TRY(db.pool->get());
    auto uow = TRY(begin_unit_of_work(*conn, db.uow));
    const auto removed = TRY(roll_back(uow, batch_id));
    TRY(commit_unit_of_work(std::move(uow)));
    return removed;
}

bool list_made_by_import(bool recorded, domain::Timestamp imported_at, std::string_view created_at) {
    // The batch's own record settles it, without reading created_at.
    if (recorded) return true;
    const auto created = domain::parse_rfc3339_timestamp(created_at);
    return created && *created >= imported_at;
}

}  // namespace orvane::db
