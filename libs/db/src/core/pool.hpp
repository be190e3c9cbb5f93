// The connection pool: at most four prepared connections on one database
// file, lent to one taker at a time and given back when the handle drops.
// Its three worker threads open connections and close expired or idle ones.
// Every member is safe to call from any thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "orvane/base/log.hpp"
#include "core/connection.hpp"
#include "orvane/db/open_options.hpp"

namespace orvane::db {

// Opens and prepares one new connection.
using ConnectionMaker = std::function<DbResult<Connection>()>;

class ConnectionPool;

// A lent connection; dropping it gives the connection back.
class PooledConnection {
public:
    PooledConnection() = default;
    PooledConnection(PooledConnection&&) noexcept = default;
    PooledConnection& operator=(PooledConnection&& o) noexcept;
    PooledConnection(const PooledConnection&) = delete;
    PooledConnection& operator=(const PooledConnection&) = delete;
    ~PooledConnection();

    Connection& operator*() { return conn_; }
    Connection* operator->() { return &conn_; }
    Connection& get() { return conn_; }

    struct Shared;  // the pool's state, shared with its lent connections

private:
    friend class ConnectionPool;
    PooledConnection(std::shared_ptr<Shared> pool, Connection conn, std::chrono::steady_clock::time_point born,
                     std::optional<std::chrono::steady_clock::time_point> large_since)
        : pool_(std::move(pool)), conn_(std::move(conn)), born_(born), large_since_(large_since) {}
    void give_back();

    std::shared_ptr<Shared> pool_;
    Connection conn_;
    std::chrono::steady_clock::time_point born_{};
    // Since when its cache has been over the kept size, across lendings.
    std::optional<std::chrono::steady_clock::time_point> large_since_;
};

class ConnectionPool {
public:
    // Opens nothing yet; connections are made as takers need them. Logs
    // connection failures at target orvane_db::pool.
    ConnectionPool(ConnectionMaker maker, PoolSettings settings = {}, base::Logger log = {});
    ~ConnectionPool();
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    // Waits at most the connection timeout; then ConnectionPool "timed out
    // waiting for connection" with the last connection failure appended.
    DbResult<PooledConnection> get();
    // A connection without waiting for another taker to give one back: an
    // idle one, else one this caller opens while the pool has room; none
    // when the pool is full and every connection is lent.
    std::optional<PooledConnection> try_get();

private:
    friend struct ConnectionPoolProbe;
    struct Impl;
    PoolSettings settings_;
    std::shared_ptr<PooledConnection::Shared> shared_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvane::db
