/*
 * Lends database connections from a shared idle list, with background workers that open new ones
 * and retire old ones. A blocking checkout that finds nothing idle asks a worker for a connection
 * and sleeps until one is available or its deadline passes; the non-blocking one opens it on the
 * calling thread instead. Both work on one state under one mutex, which is released around opening
 * and probing a connection. The connection count covers idle, lent and still-opening connections,
 * so a slot is taken before an open starts and given up if it fails.
 */
#include "core/pool.hpp"
#include "core/pool_shared.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "core/transaction.hpp"

namespace orvane::db {

using Clock = PoolClock;

// A connection given back this recently has just worked: it is lent as it
// is. One idle for longer is first asked a trivial query, which costs a
// statement's preparation on every checkout otherwise.
constexpr auto kTrustedAfterUse = std::chrono::seconds(5);

// A failed status call counts as not large. The sign test comes first because a negative value
// cast to size_t would look huge; usage equal to the limit is still within it.
bool holds_large_cache(const Connection& conn, std::size_t kept_bytes) {
    int used = 0, highest = 0;
    if (sqlite3_db_status(conn.handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0) != SQLITE_OK) return false;
    return used > 0 && static_cast<std::size_t>(used) > kept_bytes;
}

struct ConnectionPool::Impl {
    std::vector<std::thread> workers;
};

// The connection already held goes back to its pool before the new one is taken over. The birth
// time travels along, so the lifetime limit counts from the opening, not from the last checkout.
PooledConnection& PooledConnection::operator=(PooledConnection&& o) noexcept {
    if (this != &o) {
        give_back();
        pool_ = std::move(o.pool_);
        conn_ = std::move(o.conn_);
        born_ = o.born_;
        large_since_ = o.large_since_;
    }
    return *this;
}

PooledConnection::~PooledConnection() { give_back(); }

// Clearing the pool pointer first makes a second call, or one on a moved-from object, do nothing.
void PooledConnection::give_back() {
    if (pool_) std::exchange(pool_, nullptr)->put_back(std::move(conn_), born_, large_since_);
}

namespace {

// Each pass does one job, an open before maintenance, then tests the stop flag again. The lock is
// held except while opening, closing or running the shed callback.
void worker_loop(PooledConnection::Shared& s) {
    std::unique_lock lock(s.mu);
    while (!s.stopping) {
        const auto now = Clock::now();
        if (s.opens_wanted > 0 && now >= s.retry_after) {
            // Claimed before unlocking, so no other worker serves the same request.
            --s.opens_wanted;
            lock.unlock();
            auto made = s.maker();
            lock.lock();
            if (made) {
                s.last_error.reset();
                s.idle.push_back({std::move(*made), Clock::now(), Clock::now()});
                s.available.notify_one();
            } else {
                --s.connections;
                std::string text = to_string(made.error());
                s.log.error("failed to open a pooled database connection", {{"error", text}});
                s.last_error = std::move(text);
                // Keep trying while someone waits, without spinning.
                if (s.waiters > 0 && !s.stopping) {
                    // A retry takes back both the request and the slot just given up: with 3
                    // counted, the failure leaves 2 and this restores 3. The delay holds for all
                    // workers.
                    ++s.opens_wanted;
                    ++s.connections;
                    s.retry_after = Clock::now() + std::chrono::milliseconds(200);
                }
            }
            continue;
        }
        if (now >= s.next_maintenance) {
            // Set before the scan, which may only bring it forward: with a pass every 60 s and a
            // cache due in 10 s, the next pass comes in 10 s.
            s.next_maintenance = now + s.settings.maintenance_every;
            std::vector<Connection> expired;
            bool shed = false;
            for (auto it = s.idle.begin(); it != s.idle.end();) {
                if (now - it->born >= s.settings.max_lifetime || now - it->idle_since >= s.settings.idle_timeout) {
                    expired.push_back(std::move(it->conn));
                    it = s.idle.erase(it);
                    --s.connections;
                    continue;
                }
                // Only clean pages go: an idle connection is outside any transaction.
                if (it->large_cache) {
                    const auto due = it->large_since + s.settings.large_cache_kept_for;
                    if (now >= due) {
                        (void)sqlite3_db_release_memory(it->conn.handle());
                        it->large_cache = false;
                        ++s.caches_shed;
                        shed = true;
                    } else if (due < s.next_maintenance) {
                        s.next_maintenance = due;
                    }
                }
                ++it;
            }
            const bool let_go = shed || !expired.empty();
            // Expired connections close and the callback runs without the lock, so checkouts need
            // not wait for them.
            lock.unlock();
            expired.clear();
            if (let_go && s.settings.after_cache_shed) s.settings.after_cache_shed();
            lock.lock();
            continue;
        }
        auto wake = s.next_maintenance;
        if (s.opens_wanted > 0 && s.retry_after < wake) wake = s.retry_after;
        s.work.wait_until(lock, wake);
    }
}

}  // namespace

ConnectionPool::ConnectionPool(ConnectionMaker maker, PoolSettings settings, base::Logger log)
    : settings_(settings), shared_(std::make_shared<PooledConnection::Shared>()), impl_(std::make_unique<Impl>()) {
    shared_->maker = std::move(maker);
    shared_->settings = settings;
    shared_->log = log.with_target("orvane_db::pool");
    shared_->next_maintenance = Clock::now() + settings.maintenance_every;
    // Blocking checkouts leave opening to the workers, so zero is raised to one.
    const std::size_t n = settings.worker_threads ? settings.worker_threads : 1;
    for (std::size_t i = 0; i < n; ++i) impl_->workers.emplace_back([s = shared_] { worker_loop(*s); });
}

ConnectionPool::~ConnectionPool() {
    {
        std::lock_guard lock(shared_->mu);
        // Set under the lock, so a thread about to sleep cannot miss it. Joining comes after the
        // lock is released, since workers need it to leave their loop.
        shared_->stopping = true;
        shared_->idle.clear();
    }
    shared_->work.notify_all();
    shared_->available.notify_all();
    for (auto& t : impl_->workers) t.join();
}

DbResult<PooledConnection> ConnectionPool::get() {
    auto& s = *shared_;
    // One deadline covers all rounds, including those that discard a dead connection.
    const auto deadline = Clock::now() + settings_.connection_timeout;
    std::unique_lock lock(s.mu);
    for (;;) {
        while (!s.idle.empty()) {
            IdleEntry entry = std::move(s.idle.back());
            s.idle.pop_back();
            lock.unlock();
            if (Clock::now() - entry.idle_since < kTrustedAfterUse || entry.conn.execute_batch("SELECT 1;"))
                return PooledConnection(shared_, std::move(entry.conn), entry.born,
                                        entry.large_cache ? std::optional(entry.large_since) : std::nullopt);
            // Closed before its slot is freed, so a replacement cannot push the open connections
            // past the limit.
            entry.conn.close();
            lock.lock();
            --s.connections;
        }
        if (s.connections < settings_.max_size) {
            ++s.connections;
            ++s.opens_wanted;
            s.work.notify_one();
        }
        ++s.waiters;
        const bool woke = s.available.wait_until(lock, deadline, [&] { return !s.idle.empty() || s.stopping; });
        --s.waiters;
        // Tested before the timeout, because stopping also ends the wait successfully.
        if (s.stopping) return std::unexpected(DbError::connection_pool("the connection pool is closed"));
        if (!woke) {
            std::string text = "timed out waiting for connection";
            if (s.last_error) text += ": " + *s.last_error;
            return std::unexpected(DbError::connection_pool(std::move(text)));
        }
    }
}

std::optional<PooledConnection> ConnectionPool::try_get() {
    auto& s = *shared_;
    std::unique_lock lock(s.mu);
    while (!s.idle.empty()) {
        IdleEntry entry = std::move(s.idle.back());
        s.idle.pop_back();
        lock.unlock();
        if (Clock::now() - entry.idle_since < kTrustedAfterUse || entry.conn.execute_batch("SELECT 1;"))
            return PooledConnection(shared_, std::move(entry.conn), entry.born,
                                    entry.large_cache ? std::optional(entry.large_since) : std::nullopt);
        entry.conn.close();
        lock.lock();
        s.room_freed();
    }
    if (s.stopping || s.connections >= settings_.max_size) return std::nullopt;
    // Room for one more: this caller opens it, waiting for no one else.
    ++s.connections;
    // With the slot already taken, concurrent callers cannot exceed the limit while this one opens
    // unlocked.
    lock.unlock();
    auto made = s.maker();
    if (!made) {
        lock.lock();
        s.room_freed();
        return std::nullopt;
    }
    return PooledConnection(shared_, std::move(*made), Clock::now(), std::nullopt);
}

}  // namespace orvane::db
