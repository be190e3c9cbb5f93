/*
 * Wraps libpq so that failures come back as DbError values and handles are freed by their owners.
 * PgConnection runs single statements, scripts, or a pipelined batch; PgPool lends connections to
 * threads, with its idle list and open count guarded by one mutex. A request either goes through
 * start, which begins a transaction and hands out a Lease, or through statement, which sends the
 * whole transaction as one batch. Either way the Lease rolls back what is still open before the
 * connection returns to the pool.
 */
#include "database/pg.hpp"
#include "logging/server_log.hpp"

#include <poll.h>

namespace orvane::server {
namespace {

// Prefers the server's own fields. When libpq has no result, or one without a primary message, the
// connection's text is used and sqlstate may stay empty.
DbError error_of(PGconn* conn, const PGresult* result) {
    DbError error;
    if (result) {
        if (const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE)) error.sqlstate = state;
        if (const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)) error.message = primary;
    }
    if (error.message.empty() && conn) error.message = PQerrorMessage(conn);
    while (!error.message.empty() && error.message.back() == '\n') error.message.pop_back();
    return error;
}

}  // namespace

PgResult& PgResult::operator=(PgResult&& other) noexcept {
    // Without this test a self-move would clear the result and then store the freed pointer again.
    if (this != &other) {
        if (result_) PQclear(result_);
        result_ = std::exchange(other.result_, nullptr);
    }
    return *this;
}

PgResult::~PgResult() {
    if (result_) PQclear(result_);
}

std::expected<PgConnection, DbError> PgConnection::open(const std::string& conninfo) {
    PGconn* conn = PQconnectdb(conninfo.c_str());
    if (!conn) return std::unexpected(DbError{"", "out of memory opening a database connection"});
    log_notices_of(conn);
    // A failed attempt still yields an object that must be finished, and its message is copied
    // first because it belongs to that object.
    if (PQstatus(conn) != CONNECTION_OK) {
        DbError error = error_of(conn, nullptr);
        PQfinish(conn);
        return std::unexpected(error);
    }
    return PgConnection(conn);
}

PgConnection& PgConnection::operator=(PgConnection&& other) noexcept {
    if (this != &other) {
        if (conn_) PQfinish(conn_);
        conn_ = std::exchange(other.conn_, nullptr);
    }
    return *this;
}

PgConnection::~PgConnection() {
    if (conn_) PQfinish(conn_);
}

std::expected<PgResult, DbError> PgConnection::exec(const std::string& sql, const std::vector<Param>& params) {
    std::vector<const char*> values;
    values.reserve(params.size());
    // An unset parameter becomes SQL NULL, an empty string stays an empty string. The pointers
    // borrow from params, which outlives the call.
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    PGresult* raw = PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                 nullptr, nullptr, 0);
    auto status = PQresultStatus(raw);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        DbError error = error_of(conn_, raw);
        PQclear(raw);
        return std::unexpected(error);
    }
    return PgResult(raw);
}

std::expected<std::vector<PgResult>, DbError> PgConnection::exec_all(std::span<const Statement> statements) {
    if (PQenterPipelineMode(conn_) != 1) return std::unexpected(error_of(conn_, nullptr));
    bool sent = true;
    for (const auto& s : statements) {
        // libpq wants a terminated string, which a string_view does not promise.
        std::string sql(s.sql);
        std::vector<const char*> values;
        values.reserve(s.params.size());
        for (const auto& p : s.params) values.push_back(p ? p->c_str() : nullptr);
        if (PQsendQueryParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                              nullptr, 0) != 1) {
            sent = false;
            break;
        }
    }
    std::optional<DbError> failed;
    std::vector<PgResult> results;
    // Without a sync point there is no answer to wait for, so nothing is read and leaving pipeline
    // mode below decides whether the connection can be kept.
    if (!sent || PQpipelineSync(conn_) != 1) {
        failed = error_of(conn_, nullptr);
    } else {
        // Each statement's results end with a null, the statements after a
        // failure answer "aborted", and the sync point's own result ends the round trip.
        bool lost = false;
        // One turn per statement keeps results in step with the input. If the third of five fails,
        // two results are stored, the last two answer as aborted, and the third's error is the one
        // returned.
        for (std::size_t i = 0; i < statements.size(); ++i) {
            PGresult* raw = PQgetResult(conn_);
            if (!raw) {
                if (!failed) failed = error_of(conn_, nullptr);
                lost = true;
                break;
            }
            PgResult result(raw);
            auto status = PQresultStatus(raw);
            if (!failed && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)) results.push_back(std::move(result));
            else if (!failed) failed = error_of(conn_, raw);
            while (PGresult* extra = PQgetResult(conn_)) PQclear(extra);
        }
        // The sync result has to be read too, or pipeline mode could not be left.
        if (!lost) PQclear(PQgetResult(conn_));
    }
    if (PQexitPipelineMode(conn_) != 1) {
        // Results still owed would answer the next statement: the connection is not used again.
        if (!failed) failed = error_of(conn_, nullptr);
        PQfinish(std::exchange(conn_, nullptr));
    }
    if (failed) return std::unexpected(*failed);
    return results;
}

bool PgConnection::spoke_while_idle() const noexcept {
    // Does not wait. Readable data, a hang-up and a failed poll all count as having spoken.
    pollfd socket{PQsocket(conn_), POLLIN, 0};
    return ::poll(&socket, 1, 0) != 0;
}

bool PgConnection::in_transaction() const noexcept {
    if (!conn_) return false;
    auto state = PQtransactionStatus(conn_);
    // An aborted transaction counts as open, since it too needs a ROLLBACK. A broken connection
    // reports an unknown state and gets none.
    return state == PQTRANS_INTRANS || state == PQTRANS_INERROR;
}

std::expected<void, DbError> PgConnection::exec_script(const std::string& sql) {
    // PQexec stops at the first failing statement and returns the last result, so one status
    // speaks for the whole script.
    PGresult* result = PQexec(conn_, sql.c_str());
    auto status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        DbError error = error_of(conn_, result);
        PQclear(result);
        return std::unexpected(error);
    }
    PQclear(result);
    return {};
}

std::string with_password(const std::string& conninfo, const std::string& password) {
    std::string quoted = "'";
    for (char c : password) {
        // Escaping keeps a quote from ending the value early: a'b\c becomes 'a\'b\\c'.
        if (c == '\'' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += "'";
    return conninfo + " password=" + quoted;
}

// Opens nothing yet; take() connects on demand. The size must be at least 1, or take() would wait
// forever.
PgPool::PgPool(std::string conninfo, std::size_t size) : conninfo_(std::move(conninfo)), size_(size) {}

std::expected<std::unique_ptr<PgConnection>, DbError> PgPool::take() {
    std::unique_lock lock(mutex_);
    // open_ counts idle connections, lent ones and those still being opened, so it is raised
    // before the connect and never passes size_.
    returned_.wait(lock, [&] { return !idle_.empty() || open_ < size_; });
    if (!idle_.empty()) {
        auto conn = std::move(idle_.back());
        idle_.pop_back();
        if (conn->healthy() && !conn->spoke_while_idle()) return conn;
        --open_;  // dropped by the database: open a fresh one below
    }
    ++open_;
    // Connecting can be slow, so other threads may take and return connections meanwhile. A failed
    // attempt gives its place back and wakes a waiter.
    lock.unlock();
    auto conn = PgConnection::open(conninfo_);
    if (!conn) {
        lock.lock();
        --open_;
        returned_.notify_one();
        return std::unexpected(conn.error());
    }
    return std::make_unique<PgConnection>(std::move(*conn));
}

void PgPool::give_back(std::unique_ptr<PgConnection> conn) {
    std::lock_guard lock(mutex_);
    if (conn->healthy()) idle_.push_back(std::move(conn));
    else --open_;
    returned_.notify_one();
}

namespace {

// The transaction's opening: the scope's settings, then its check.
constexpr std::string_view kScopeSettings =
    "SELECT set_config('orvane.user_id', $1, true), set_config('orvane.session', $2, true)";
constexpr std::string_view kScopeCheck = "SELECT orvane_scope_check()";

}  // namespace

std::expected<void, DbError> PgPool::begin(PgConnection& conn, const Scope& scope) {
    // The settings are local to the transaction, so a pooled connection does not carry one user's
    // identity into the next request. They precede the check, which gets no arguments.
    const Param caller[] = {scope.user_id, scope.session};
    const Statement opening[] = {{"BEGIN"}, {kScopeSettings, caller}, {kScopeCheck}};
    if (auto r = conn.exec_all(opening); !r) {
        if (conn.in_transaction()) (void)conn.exec("ROLLBACK");
        return std::unexpected(r.error());
    }
    return {};
}

PgPool::Lease::~Lease() {
    // A lease that was moved from holds no connection.
    if (!conn_) return;
    if (conn_->in_transaction()) (void)conn_->exec("ROLLBACK");
    pool_->give_back(std::move(conn_));
}

std::expected<PgPool::Lease, DbError> PgPool::start(const Scope& scope) {
    auto conn = take();
    if (!conn) return std::unexpected(conn.error());
    auto started = begin(**conn, scope);
    // Only a broken connection is replaced; a refused scope leaves it healthy and is returned at
    // once. With size 4 there are at most five attempts.
    for (std::size_t tries = 0; !started && !(*conn)->healthy() && tries < size_; ++tries) {
        // An idle connection the database dropped (it restarted): nothing ran yet, so try another.
        give_back(std::move(*conn));
        conn = take();
        if (!conn) return std::unexpected(conn.error());
        started = begin(**conn, scope);
    }
    if (!started) {
        give_back(std::move(*conn));
        return std::unexpected(started.error());
    }
    return Lease(*this, std::move(*conn));
}

std::expected<PgResult, DbError> PgPool::statement(const Scope& scope, const std::string& sql,
                                                   std::span<const Param> params) {
    auto conn = take();
    if (!conn) return std::unexpected(conn.error());
    Lease lease(*this, std::move(*conn));
    const Param caller[] = {scope.user_id, scope.session};
    const Statement request[] = {{"BEGIN"}, {kScopeSettings, caller}, {kScopeCheck}, {sql, params}, {"COMMIT"}};
    // A failed statement leaves its transaction open and aborted, which the lease rolls back.
    auto done = (*lease).exec_all(request);
    if (!done) return std::unexpected(done.error());
    // Index 3 is the caller's SQL, after BEGIN, the settings and the check; it must follow any
    // change to that list.
    return std::move((*done)[3]);
}

}  // namespace orvane::server
