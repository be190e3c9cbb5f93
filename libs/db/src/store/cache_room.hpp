// Room in a connection's page cache for one large write. A write of many
// rows dirties more pages than the cache holds; SQLite then writes them out
// mid-transaction and reads them back for every later row that touches them.
// The cache is widened for the write only and put back after.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "core/connection.hpp"

namespace orvane::db {

class CacheRoom {
public:
    // `rows` tasks; with `capture` each also gets its outbox rows.
    static DbResult<CacheRoom> widen(Connection& conn, std::size_t rows, bool capture) {
        const auto before = TRY(conn.query_int64("PRAGMA cache_size"));
        // Negative sizes are KiB; the field clocks and outbox rows of a task
        // take some 24 KiB of pages, its field clocks alone some 8 KiB.
        const std::int64_t per_row = capture ? 24 : 8;
        const auto count = static_cast<std::int64_t>(std::min<std::size_t>(rows, kMaxKib));
        const auto wanted = -std::min<std::int64_t>(kMaxKib, kBaseKib + per_row * count);
        if (before > 0 || wanted >= before) return CacheRoom(nullptr, before);
        TRY(conn.execute_batch("PRAGMA cache_size = " + std::to_string(wanted)));
        return CacheRoom(&conn, before);
    }
    CacheRoom(CacheRoom&& o) noexcept : conn_(std::exchange(o.conn_, nullptr)), before_(o.before_) {}
    CacheRoom(const CacheRoom&) = delete;
    CacheRoom& operator=(const CacheRoom&) = delete;
    CacheRoom& operator=(CacheRoom&&) = delete;
    // An early return puts the size back too; only restore() reports a failure.
    ~CacheRoom() { (void)restore(); }
    DbResult<void> restore() {
        if (!conn_) return {};
        return std::exchange(conn_, nullptr)->execute_batch("PRAGMA cache_size = " + std::to_string(before_));
    }

private:
    static constexpr std::int64_t kBaseKib = 64'000;
    static constexpr std::int64_t kMaxKib = 512'000;
    CacheRoom(Connection* conn, std::int64_t before) : conn_(conn), before_(before) {}
    Connection* conn_;
    std::int64_t before_;
};

}  // namespace orvane::db
