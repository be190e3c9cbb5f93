#include "store/import_batches.hpp"

#include <limits>

#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::db {
namespace {

std::int64_t clamp_count(std::uint64_t n) {
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(n > kMax ? kMax : n);
}

}  // namespace

DbResult<void> record_import_batch(const DbHandle& db, const ImportBatch& batch) {
    auto conn = TRY(db.pool->get());
    TRY(conn->execute("INSERT INTO import_batches (id, provider, imported_at, task_count, list_count, is_rolled_back) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(id) DO UPDATE SET provider = excluded.provider, "
                      "imported_at = excluded.imported_at, task_count = excluded.task_count, "
                      "list_count = excluded.list_count, is_rolled_back = excluded.is_rolled_back",
                      batch.id, batch.provider, domain::format_timestamp_rfc3339(batch.imported_at),
                      clamp_count(batch.task_count), clamp_count(batch.list_count),
                      static_cast<std::int64_t>(batch.is_rolled_back ? 1 : 0)));
    return {};
}

DbResult<std::uint64_t> undo_import_batch(const DbHandle& db, std::string_view batch_id,
                                          const ImportBatchRollBack& roll_back) {
    if (!roll_back) return std::unexpected(DbError::internal("no import roll-back was given"));
    auto conn = TRY(db.pool->get());
    auto uow = TRY(begin_unit_of_work(*conn, db.uow));
    const auto removed = TRY(roll_back(uow, batch_id));
    TRY(commit_unit_of_work(std::move(uow)));
    return removed;
}

bool list_made_by_import(bool recorded, domain::Timestamp imported_at, std::string_view created_at) {
    if (recorded) return true;
    const auto created = domain::parse_rfc3339_timestamp(created_at);
    return created && *created >= imported_at;
}

}  // namespace orvane::db
