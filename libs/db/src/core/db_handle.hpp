// The open database as every operation inside the library sees it: its
// connections (writers queue on SQLite's write lock through them), what each
// unit of work carries (log and clock, the after-commit hook, the series
// refresh, the actor), the computer's zone, the key copies are made under,
// the memo of the last re-timing and the agent clients kept by token. Cheap
// to copy; copies share one database, which closes with the last of them.
// Any thread.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "orvane/base/clock_zone.hpp"
#include "core/pool.hpp"
#include "core/uow.hpp"
#include "orvane/db/open_options.hpp"
#include "orvane/db/share/group_share_holds.hpp"

namespace date {
class time_zone;
}

namespace orvane::db {

class RetimeMemo;
class ClientLookups;

struct DbHandle {
    std::shared_ptr<ConnectionPool> pool;
    UowContext uow;
    // Asked whenever an operation needs it, so that a change of zone while
    // the program runs is seen. None: UTC.
    std::shared_ptr<const base::TimeZoneProvider> zones;
    std::shared_ptr<const DataKey> key;       // none: no copies or backups
    std::shared_ptr<RetimeMemo> retime_memo;  // none: every re-timing runs in full
    std::shared_ptr<GroupShareHolds> group_holds;  // none: no group counts as being shared
    std::shared_ptr<ClientLookups> client_lookups;  // none: every token check takes a pooled connection

    const DbEnv& env() const { return uow.env; }
    DbResult<PooledConnection> connection() const { return pool->get(); }
};

// The computer's zone now; UTC when it cannot be found.
const date::time_zone* computer_zone(const DbHandle& db);

// Connection, unit of work, `op(uow)`, commit. A failure of `op` rolls back.
template <class F>
auto in_own_unit_of_work(const DbHandle& db, F&& op) -> std::invoke_result_t<F&, UnitOfWork&> {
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
auto with_pooled_connection(const DbHandle& db, F&& read) -> std::invoke_result_t<F&, Connection&> {
    auto conn = db.pool->get();
    if (!conn) return std::unexpected(std::move(conn).error());
    return read(conn->get());
}

}  // namespace orvane::db
