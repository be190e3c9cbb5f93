// The transaction helper: which lock each mode takes, how a body's success
// or failure ends the transaction, the read that always rolls back, and how
// a writer waits for the lock.
#include <vector>

#include <sqlite3.h>

#include "db_test_support.hpp"

namespace orvane::db {
namespace {

using detail::TxMode;
using testing::TempDir;

// Gives each test a fresh database with an empty table t. `dir` must be declared before `conn`,
// which is opened inside it; members are destroyed in reverse, so the connection closes before the
// directory goes.
class Transactions : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_OK(conn.execute_batch("CREATE TABLE t (v INTEGER)")); }
    std::int64_t rows() { return conn.query_int64("SELECT count(*) FROM t").value(); }
    int lock_state() const { return sqlite3_txn_state(conn.handle(), "main"); }

    TempDir dir;
    Connection conn = testing::open_keyed(dir.path() / "x.db");
};

TEST_F(Transactions, ModesTakeTheirLockBeforeAnyStatement) {
    const struct {
        TxMode mode;
        // A deferred BEGIN takes no lock until a statement needs one, while an immediate one holds
        // the write lock at once. `seen` starts at -1, which matches neither state, so a body that
        // never ran would fail the check.
        int state;
    } cases[] = {{TxMode::deferred, SQLITE_TXN_NONE}, {TxMode::immediate, SQLITE_TXN_WRITE}};
    for (const auto& c : cases) {
        int seen = -1;
        ASSERT_OK(detail::in_transaction(conn, c.mode, [&]() -> DbResult<void> {
            EXPECT_FALSE(conn.is_autocommit());
            seen = lock_state();
            return {};
        }));
        EXPECT_EQ(seen, c.state);
        EXPECT_TRUE(conn.is_autocommit());
    }
}

TEST_F(Transactions, SuccessCommitsAndFailureRollsBackWithTheBodysError) {
    ASSERT_OK(detail::in_transaction(conn, TxMode::immediate,
                                     [&] { return conn.execute("INSERT INTO t VALUES (1)"); }));
    EXPECT_EQ(rows(), 1);

    // The insert succeeds before the body fails, so a count still at 1 shows that row 2 was rolled
    // back. The body's own error reaches the caller.
    auto failed = detail::in_transaction(conn, TxMode::deferred, [&]() -> DbResult<int> {
        TRY(conn.execute("INSERT INTO t VALUES (2)"));
        return std::unexpected(DbError::invalid_state("refused"));
    });
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "refused");
    EXPECT_TRUE(conn.is_autocommit());
    EXPECT_EQ(rows(), 1);
}

TEST_F(Transactions, AFailedBeginLeavesTheOuterTransactionAlone) {
    // SQLite refuses a BEGIN inside an open transaction. The helper must not answer that with a
    // ROLLBACK, which would end the outer transaction, lose its row and make the COMMIT below
    // fail.
    ASSERT_OK(conn.execute_batch("BEGIN; INSERT INTO t VALUES (1)"));
    bool ran = false;
    auto nested = detail::in_transaction(conn, TxMode::immediate, [&]() -> DbResult<void> {
        ran = true;
        return {};
    });
    EXPECT_FALSE(nested);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(conn.is_autocommit());
    EXPECT_FALSE(detail::in_read_transaction(conn, [&]() -> DbResult<void> { return {}; }));
    ASSERT_OK(conn.execute_batch("COMMIT"));
    EXPECT_EQ(rows(), 1);
}

TEST_F(Transactions, AReadEndsWithARollbackWhateverItAnswers) {
    for (const bool succeed : {true, false}) {
        auto read = detail::in_read_transaction(conn, [&]() -> DbResult<std::int64_t> {
            EXPECT_EQ(lock_state(), SQLITE_TXN_NONE);
            // The write is there to make the rollback visible: the body counts 1 row, and 0 are
            // left afterwards. The answer is taken before the rollback and survives it.
            TRY(conn.execute("INSERT INTO t VALUES (1)"));
            if (!succeed) return std::unexpected(DbError::invalid_state("refused"));
            return conn.query_int64("SELECT count(*) FROM t");
        });
        EXPECT_EQ(read.has_value(), succeed);
        if (succeed) {
            EXPECT_EQ(*read, 1);
        }
        EXPECT_TRUE(conn.is_autocommit());
        EXPECT_EQ(rows(), 0);
    }
}

// The default file layer with its sleeps written down.
struct SleepProbe {
    static inline sqlite3_vfs* base = nullptr;
    static inline std::vector<int> slept;  // microseconds asked for
    static inline sqlite3_vfs vfs{};
    // Passes the call on to the default layer with that layer's own object, so the waits really
    // happen and only the record is added.
    static int sleep(sqlite3_vfs*, int microseconds) {
        slept.push_back(microseconds);
        return base->xSleep(base, microseconds);
    }
    static const char* install() {
        // Registers once however often it is called. SQLite keeps the pointer it is given, so the
        // copy has to be static.
        if (!base) {
            base = sqlite3_vfs_find(nullptr);
            vfs = *base;
            vfs.zName = "orvane-sleep-probe";
            vfs.xSleep = &sleep;
            // The final 0 leaves the default layer as it is, so only connections that ask for this
            // name are recorded.
            sqlite3_vfs_register(&vfs, 0);
        }
        return vfs.zName;
    }
};

// A writer behind a short transaction looks at the lock again within
// milliseconds: a busy wait in whole seconds left it asleep long after the
// lock was free, and gave a wait of five seconds five looks in all.
TEST_F(Transactions, AWriterWaitingForTheLockLooksAgainWithinMilliseconds) {
    const std::string path = (dir.path() / "plain.db").string();
    sqlite3* holder = nullptr;
    sqlite3* waiter = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // The holder keeps its write lock until it is closed, so the waiter can never succeed and must
    // use up its whole timeout.
    ASSERT_EQ(sqlite3_exec(holder, "CREATE TABLE t (v); BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &waiter, SQLITE_OPEN_READWRITE, SleepProbe::install()), SQLITE_OK);
    // SQLite's short waits grow as 1, 2, 5, 10 and 15 ms, 33 in all, and a last one is cut to the
    // 7 ms left of the 40. Waiting in whole seconds would fit no sleep into this timeout, so the
    // check for at least three would fail.
    sqlite3_busy_timeout(waiter, 40);
    // The list is shared by the whole process, so it is emptied just before the one statement
    // being measured.
    SleepProbe::slept.clear();
    EXPECT_EQ(sqlite3_exec(waiter, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_BUSY);
    sqlite3_close(waiter);
    sqlite3_close(holder);
    ASSERT_GE(SleepProbe::slept.size(), 3u);
    for (int us : SleepProbe::slept) EXPECT_LT(us, 100'000);
}

}  // namespace
}  // namespace orvane::db
