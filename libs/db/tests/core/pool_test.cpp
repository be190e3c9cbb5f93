/*
 * Runs ConnectionPool on database files in temporary directories, with makers that open real
 * connections, count them, block or fail. A PooledConnection goes back to the pool when it is
 * destroyed, so the inner blocks and pop_back calls mark where a loan ends. ConnectionPoolProbe
 * shows the counts that the pool's interface does not return. Work the pool does in its own time
 * is awaited by polling up to a limit.
 */
#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "pool_probe.hpp"
#include "db_test_support.hpp"

namespace orvane::db {
namespace {

using testing::TempDir;

// TRY returns early on an error, so the counter rises only for connections that were both opened
// and configured. The path is copied into the maker, but `made` is only pointed to and must
// outlive the pool.
ConnectionMaker maker_for(const std::filesystem::path& path, std::atomic<int>* made = nullptr) {
    return [path, made]() -> DbResult<Connection> {
        auto conn = TRY(Connection::open(path));
        TRY(configure_connection(conn, testing::test_key()));
        if (made) ++*made;
        return conn;
    };
}

TEST(Pool, OpensLazilyAndReusesGivenBackConnections) {
    TempDir dir;
    std::atomic<int> made{0};
    ConnectionPool pool(maker_for(dir.path() / "x.db", &made));
    EXPECT_EQ(ConnectionPoolProbe::state(pool).connections, 0u);
    {
        auto a = pool.get();
        ASSERT_OK(a);
        ASSERT_OK((*a)->execute_batch("CREATE TABLE t (x)"));
    }
    {
        auto b = pool.get();
        ASSERT_OK(b);
        EXPECT_EQ((*b)->query_int64("SELECT count(*) FROM t").value(), 0);
    }
    // Two loans but one connection made: the second taker got the one given back.
    EXPECT_EQ(made.load(), 1);
    EXPECT_EQ(ConnectionPoolProbe::state(pool).idle, 1u);
}

TEST(Pool, FifthTakerTimesOutUntilOneIsGivenBack) {
    TempDir dir;
    PoolSettings settings;
    settings.connection_timeout = std::chrono::milliseconds(300);
    ConnectionPool pool(maker_for(dir.path() / "x.db"), settings);
    std::vector<PooledConnection> taken;
    // Four loans use up the default size, so the next get() has to wait.
    for (int i = 0; i < 4; ++i) {
        auto c = pool.get();
        ASSERT_OK(c);
        taken.push_back(std::move(*c));
    }
    // Nothing is given back during this call, so it lasts the full 300 ms.
    auto fifth = pool.get();
    ASSERT_FALSE(fifth);
    EXPECT_EQ(to_string(fifth.error()), "Connection pool error: timed out waiting for connection");

    // The giver changes `taken` while this thread is inside get(), and the join comes before
    // anything else touches the vector. Its 50 ms delay leaves room within the 300 ms limit.
    std::thread giver([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        taken.pop_back();
    });
    auto waited = pool.get();
    giver.join();
    ASSERT_OK(waited);
}

TEST(Pool, ATryTakesAnIdleConnectionOrOpensOneButNeverWaitsForOneLent) {
    TempDir dir;
    std::atomic<int> made{0};
    ConnectionPool pool(maker_for(dir.path() / "x.db", &made));
    std::vector<PooledConnection> taken;
    for (int i = 0; i < 4; ++i) {
        auto c = pool.try_get();
        ASSERT_TRUE(c);
        taken.push_back(std::move(*c));
    }
    EXPECT_EQ(made.load(), 4);
    // With all four lent, the try comes back empty. Once one is returned the next try succeeds,
    // and the count of four shows that it was reused.
    EXPECT_FALSE(pool.try_get());
    taken.pop_back();
    EXPECT_TRUE(pool.try_get());
    EXPECT_EQ(made.load(), 4);
}

TEST(Pool, ATryThatCannotOpenGivesItsRoomToATakerWaitingForIt) {
    TempDir dir;
    PoolSettings settings;
    // With room for one connection, the try's unfinished open takes up the whole pool, so a taker
    // can only wait.
    settings.max_size = 1;
    // Only a bound: the taker is due a connection as soon as the try fails.
    settings.connection_timeout = std::chrono::seconds(20);
    std::mutex mu;
    std::condition_variable cv;
    bool opening = false, let_fail = false;
    int calls = 0;
    // The first call reports that it is opening and blocks until told to fail; later calls open
    // normally. The state it captures by reference is declared before the pool, so it outlives it.
    ConnectionPool pool(
        [&, open = maker_for(dir.path() / "x.db")]() -> DbResult<Connection> {
            std::unique_lock lock(mu);
            if (calls++ > 0) {
                // A real open needs none of the test's state, so the lock is let go first.
                lock.unlock();
                return open();
            }
            opening = true;
            cv.notify_all();
            cv.wait(lock, [&] { return let_fail; });
            return std::unexpected(DbError::sqlite(SQLITE_CANTOPEN, SQLITE_CANTOPEN, "unable to open database file"));
        },
        settings);

    std::optional<PooledConnection> tried;
    std::thread trier([&] { tried = pool.try_get(); });
    {
        // The taker must not start until the try is inside the maker. Otherwise the taker could
        // make the first call and be the one that fails.
        std::unique_lock lock(mu);
        cv.wait(lock, [&] { return opening; });
    }
    std::optional<DbResult<PooledConnection>> waited;
    std::thread taker([&] { waited = pool.get(); });
    while (ConnectionPoolProbe::state(pool).waiters == 0) std::this_thread::yield();
    {
        // Failing is allowed only once the probe has counted a waiter, so the freed room must
        // reach a taker already asleep, not one that arrives later.
        std::lock_guard lock(mu);
        let_fail = true;
    }
    cv.notify_all();
    trier.join();
    taker.join();

    EXPECT_FALSE(tried);
    ASSERT_TRUE(waited);
    ASSERT_OK(*waited);
    // The failed open no longer counts; the one connection is the taker's.
    EXPECT_EQ(ConnectionPoolProbe::state(pool).connections, 1u);
}

TEST(Pool, ConnectionFailureIsAppendedToTheTimeOut) {
    TempDir dir;
    {
        // The table puts content in the file under the usual key, which the maker below, using
        // another key, cannot read.
        auto conn = testing::open_keyed(dir.path() / "x.db");
        ASSERT_OK(conn.execute_batch("CREATE TABLE t (x)"));
    }
    PoolSettings settings;
    settings.connection_timeout = std::chrono::milliseconds(400);
    testing::LogCapture logs;
    ConnectionPool pool(
        [path = dir.path() / "x.db"]() -> DbResult<Connection> {
            auto conn = TRY(Connection::open(path));
            TRY(configure_connection(conn, testing::test_key(99)));
            return conn;
        },
        settings, logs.env().log);
    auto got = pool.get();
    ASSERT_FALSE(got);
    EXPECT_TRUE(got.error().is_connection_pool());
    // Only the start of the text is fixed; what follows is the error from the failed open.
    EXPECT_TRUE(got.error().message.starts_with("timed out waiting for connection: SQLite database error: "))
        << got.error().message;
    EXPECT_TRUE(logs.sink->contains("failed to open a pooled database connection", base::LogLevel::error));
}

TEST(Pool, MaintenanceClosesIdleConnectionsAndOpenTransactionsAreRolledBack) {
    TempDir dir;
    PoolSettings settings;
    settings.idle_timeout = std::chrono::milliseconds(50);
    settings.maintenance_every = std::chrono::milliseconds(20);
    ConnectionPool pool(maker_for(dir.path() / "x.db"), settings);
    {
        auto c = pool.get();
        ASSERT_OK(c);
        // The table is created before BEGIN and so is committed, while the insert is still open
        // when the connection goes back. The next taker must find the table, no row and no open
        // transaction.
        ASSERT_OK((*c)->execute_batch("CREATE TABLE t (x); BEGIN IMMEDIATE; INSERT INTO t VALUES (1);"));
    }
    {
        auto c = pool.get();
        ASSERT_OK(c);
        EXPECT_TRUE((*c)->is_autocommit());
        EXPECT_EQ((*c)->query_int64("SELECT count(*) FROM t").value(), 0);
    }
    // Waits about a second at most, 100 rounds of 10 ms, against an idle limit of 50 ms.
    for (int i = 0; i < 100 && ConnectionPoolProbe::state(pool).connections > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ConnectionPoolProbe::state(pool).connections, 0u);
}

// Reads the current size of the connection's page cache. SQLite keeps no high-water mark for this
// figure, so `highest` goes unused.
int cache_bytes(Connection& conn) {
    int used = 0, highest = 0;
    sqlite3_db_status(conn.handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
    return used;
}

// Writes 2 MB into table t and scans it through one connection, whose
// cache it fills; `filled` is that cache's size.
void fill_a_cache(ConnectionPool& pool, int& filled) {
    // A failed ASSERT only returns from this function, which is why it is void and hands its
    // result back through `filled`. Callers wrap it in ASSERT_NO_FATAL_FAILURE so that they stop
    // too. The connection goes back to the pool on return.
    auto a = pool.get();
    ASSERT_OK(a);
    ASSERT_OK((*a)->execute_batch(
        "CREATE TABLE t (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO t SELECT randomblob(1000) FROM n;"));
    ASSERT_OK((*a)->query_int64("SELECT count(*) FROM t WHERE length(x) > 0"));
    filled = cache_bytes(**a);
    // More than 1,048,576 bytes, far over the 65,536 the tests below allow an idle connection to
    // keep.
    ASSERT_GT(filled, 1 << 20);
}

// A scan that fills the cache past the kept size leaves it empty once the
// connection has been idle for a while, and the pool's owner is told so that
// it can give the pages back; the next taker before that, and a connection
// within the size, find their pages.
TEST(Pool, AnIdleConnectionWithALargeCacheLetsItsPagesGo) {
    struct Case {
        std::size_t kept_bytes;
        std::chrono::milliseconds kept_for;
        bool shed;
    };
    // A cache over its size with no waiting time is let go; the same cache with an hour to wait
    // stays; one within 32 MB stays even with no waiting time.
    const Case cases[] = {
        {64 << 10, std::chrono::milliseconds(0), true},
        {64 << 10, std::chrono::hours(1), false},
        {std::size_t(32) << 20, std::chrono::milliseconds(0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kept_bytes << " bytes for " << c.kept_for.count() << " ms");
        TempDir dir;
        PoolSettings settings;
        settings.kept_cache_bytes = c.kept_bytes;
        settings.large_cache_kept_for = c.kept_for;
        std::atomic<int> told{0};
        settings.after_cache_shed = [&told] { ++told; };
        ConnectionPool pool(maker_for(dir.path() / "x.db"), settings);
        int filled = 0;
        ASSERT_NO_FATAL_FAILURE(fill_a_cache(pool, filled));
        if (c.shed) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            // Waits for both the count and the callback, since one may be seen before the other.
            while ((ConnectionPoolProbe::state(pool).caches_shed == 0 || told == 0) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(ConnectionPoolProbe::state(pool).caches_shed, c.shed ? 1u : 0u);
        EXPECT_EQ(told > 0, c.shed);
        auto b = pool.get();
        ASSERT_OK(b);
        // A shed cache is small again, while a kept one is at least as large as when it was
        // filled. The 2000 rows are there either way, because only cached pages were dropped.
        if (c.shed)
            EXPECT_LT(cache_bytes(**b), 64 << 10);
        else
            EXPECT_GE(cache_bytes(**b), filled);
        EXPECT_EQ((*b)->query_int64("SELECT count(*) FROM t").value(), 2000);
    }
}

// A connection lent again every few moments, as the page's small calls
// lend the one that last served, still lets a large cache go once it has
// held it for the kept time, and comes back with its data.
TEST(Pool, ALargeCacheGoesInTimeEvenWhileItsConnectionIsLentAgainAndAgain) {
    TempDir dir;
    PoolSettings settings;
    settings.kept_cache_bytes = 64 << 10;
    settings.large_cache_kept_for = std::chrono::milliseconds(300);
    std::atomic<int> told{0};
    settings.after_cache_shed = [&told] { ++told; };
    ConnectionPool pool(maker_for(dir.path() / "x.db"), settings);
    int filled = 0;
    ASSERT_NO_FATAL_FAILURE(fill_a_cache(pool, filled));
    // Never idle for the kept time: only its age as a large cache can let it go.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((ConnectionPoolProbe::state(pool).caches_shed == 0 || told == 0) && std::chrono::steady_clock::now() < deadline) {
        {
            // The inner block ends the loan before the sleep, so the connection is idle for about
            // 20 ms at a time against a kept time of 300 ms. SELECT 1 reads no table, so it does
            // not refill the cache.
            auto b = pool.get();
            ASSERT_OK(b);
            ASSERT_OK((*b)->query_int64("SELECT 1"));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Exactly one: the small cache that remains is not shed again by later loans.
    EXPECT_EQ(ConnectionPoolProbe::state(pool).caches_shed, 1u);
    EXPECT_GT(told, 0);
    auto c = pool.get();
    ASSERT_OK(c);
    EXPECT_LT(cache_bytes(**c), 64 << 10);
    EXPECT_EQ((*c)->query_int64("SELECT count(*) FROM t").value(), 2000);
}

}  // namespace
}  // namespace orvane::db
