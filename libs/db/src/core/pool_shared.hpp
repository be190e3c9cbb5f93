// The state a connection pool shares with its lent connections and its
// workers: the idle connections and the counts, all under `mu`. Only the
// pool's own code reads it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "core/pool.hpp"
#include "core/transaction.hpp"

namespace orvane::db {

using PoolClock = std::chrono::steady_clock;

// Whether the connection's page cache is over `kept_bytes`.
bool holds_large_cache(const Connection& conn, std::size_t kept_bytes);

struct IdleEntry {
    Connection conn;
    PoolClock::time_point born;
    PoolClock::time_point idle_since;
    bool large_cache = false;
    PoolClock::time_point large_since{};
};

struct PooledConnection::Shared {
    ConnectionMaker maker;
    PoolSettings settings;
    base::Logger log;

    mutable std::mutex mu;
    std::condition_variable available;  // takers wait here
    std::condition_variable work;       // workers wait here
    std::deque<IdleEntry> idle;
    std::size_t connections = 0;  // open, lent or being opened
    std::size_t opens_wanted = 0;
    std::size_t waiters = 0;
    std::size_t caches_shed = 0;
    std::optional<std::string> last_error;
    bool stopping = false;
    PoolClock::time_point next_maintenance;
    PoolClock::time_point retry_after{};

    // A connection closed or never made gives its room back; a taker
    // waiting for room would otherwise sit until its deadline, so a worker
    // opens one for it. Called with `mu` held.
    void room_freed() {
        --connections;
        if (waiters > 0 && !stopping) {
            ++opens_wanted;
            ++connections;
            work.notify_one();
        }
    }

    void put_back(Connection conn, PoolClock::time_point born, std::optional<PoolClock::time_point> large_since) {
        // A connection given back inside a transaction is rolled back first;
        // one that will not leave it is closed rather than lent again.
        if (conn.is_open() && !conn.is_autocommit()) detail::roll_back_transaction(conn);
        const bool large = conn.is_open() && conn.is_autocommit() && holds_large_cache(conn, settings.kept_cache_bytes);
        std::unique_lock lock(mu);
        const auto now = PoolClock::now();
        if (stopping || !conn.is_open() || !conn.is_autocommit() || now - born >= settings.max_lifetime) {
            lock.unlock();
            conn.close();
            lock.lock();
            room_freed();
            return;
        }
        // The time a large cache may stay runs from when it grew large, not
        // from the last lending: a connection lent every few seconds would
        // otherwise keep tens of megabytes for good.
        const auto since = large ? large_since.value_or(now) : now;
        idle.push_back({std::move(conn), born, now, large, since});
        available.notify_one();
        if (large && since + settings.large_cache_kept_for < next_maintenance) {
            next_maintenance = std::max(now, since + settings.large_cache_kept_for);
            work.notify_one();
        }
    }
};

}  // namespace orvane::db
