// Entry points for callers that hold the database rather than a connection:
// each takes a pooled connection, runs one store operation (writes inside a
// unit of work of their own) and gives the connection back. Any thread,
// several at once; writers queue on the database's write lock.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "orvane/base/clock_zone.hpp"
#include "orvane/db/pool.hpp"
#include "orvane/db/uow.hpp"

namespace date {
class time_zone;
}

namespace orvane::db {

// The database as the entry points see it.
struct StoreDatabase {
    std::shared_ptr<ConnectionPool> pool;
    UowContext uow;
    // The computer's zone, asked whenever an entry point needs it so that a
    // change of zone while the program runs is seen. None: UTC.
    std::shared_ptr<const base::TimeZoneProvider> zones;
};

// The computer's zone now; UTC when it cannot be found.
const date::time_zone* computer_zone(const StoreDatabase& db);

// Connection, unit of work, `op(uow)`, commit. A failure of `op` rolls back.
template <class F>
auto in_own_unit_of_work(const StoreDatabase& db, F&& op) -> std::invoke_result_t<F&, UnitOfWork&> {
    auto conn = db.pool->get();
    if (!conn) return std::unexpected(std::move(conn).error());
    auto uow = begin_unit_of_work(conn->get(), db.uow);
    if (!uow) return std::unexpected(std::move(uow).error());
    auto result = op(*uow);
    if (!result) return result;
    if (auto c = commit_unit_of_work(std::move(*uow)); !c) return std::unexpected(std::move(c).error());
    return result;
}

// Connection, `read(conn)` without a transaction.
template <class F>
auto with_pooled_connection(const StoreDatabase& db, F&& read) -> std::invoke_result_t<F&, Connection&> {
    auto conn = db.pool->get();
    if (!conn) return std::unexpected(std::move(conn).error());
    return read(conn->get());
}

}  // namespace orvane::db
