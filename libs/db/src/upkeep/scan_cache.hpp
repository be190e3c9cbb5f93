// The page cache of a connection while it reads the whole file once (the
// daily integrity check, the backup's copy). Such a read reuses almost no
// page, yet fills the connection's cache to its limit, which then stays
// with the program until the pool lets it go: the cache is narrowed for the
// read, put back after, and the read's pages released.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <sqlite3.h>

#include "core/connection.hpp"

namespace orvane::db {

class ScanCache {
public:
    // Negative sizes are KiB: room for the trees' upper pages, which every
    // step of a scan walks through again.
    static constexpr std::int64_t kScanKib = 2048;

    static DbResult<ScanCache> narrow(Connection& conn) {
        const auto before = TRY(conn.query_int64("PRAGMA cache_size"));
        if (before >= -kScanKib) return ScanCache(nullptr, before);
        TRY(conn.execute_batch("PRAGMA cache_size = " + std::to_string(-kScanKib)));
        return ScanCache(&conn, before);
    }
    ScanCache(ScanCache&& o) noexcept : conn_(std::exchange(o.conn_, nullptr)), before_(o.before_) {}
    ScanCache(const ScanCache&) = delete;
    ScanCache& operator=(const ScanCache&) = delete;
    ScanCache& operator=(ScanCache&&) = delete;
    // A failed read puts the size back too; only restore() reports a failure.
    ~ScanCache() { (void)restore(); }
    DbResult<void> restore() {
        if (!conn_) return {};
        Connection& conn = *std::exchange(conn_, nullptr);
        auto put_back = conn.execute_batch("PRAGMA cache_size = " + std::to_string(before_));
        // Only clean pages go; a connection left inside a transaction keeps its dirty ones.
        (void)sqlite3_db_release_memory(conn.handle());
        return put_back;
    }

private:
    ScanCache(Connection* conn, std::int64_t before) : conn_(conn), before_(before) {}
    Connection* conn_;
    std::int64_t before_;
};

}  // namespace orvane::db
