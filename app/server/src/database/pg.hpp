// libpq behind RAII handles: a connection, its results, and a fixed-size
// pool that reopens a connection the database dropped.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <libpq-fe.h>

namespace orvane::server {

struct DbError {
    std::string sqlstate;  // five characters, or empty when the connection failed
    std::string message;
};

class PgResult {
public:
    explicit PgResult(PGresult* result) noexcept : result_(result) {}
    PgResult(PgResult&& other) noexcept : result_(std::exchange(other.result_, nullptr)) {}
    PgResult& operator=(PgResult&& other) noexcept;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    ~PgResult();

    int rows() const noexcept { return PQntuples(result_); }
    bool is_null(int row, int column) const noexcept { return PQgetisnull(result_, row, column) != 0; }
    std::string text(int row, int column) const {
        return {PQgetvalue(result_, row, column), static_cast<std::size_t>(PQgetlength(result_, row, column))};
    }

private:
    PGresult* result_;
};

using Param = std::optional<std::string>;

// Who a request runs for: the verified user and the sign-in (refresh-token
// family) its token came from; both empty for the anonymous key. Every
// request's transaction starts from one, and a user's is checked before any
// work runs: a removed computer's or an ended sign-in is refused there.
struct Scope {
    std::string user_id;
    std::string session;
};

struct Statement {
    std::string_view sql;
    std::span<const Param> params = {};
};

class PgConnection {
public:
    static std::expected<PgConnection, DbError> open(const std::string& conninfo);
    PgConnection(PgConnection&& other) noexcept : conn_(std::exchange(other.conn_, nullptr)) {}
    PgConnection& operator=(PgConnection&& other) noexcept;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;
    ~PgConnection();

    // One statement with bound text parameters; values never enter the SQL.
    std::expected<PgResult, DbError> exec(const std::string& sql, const std::vector<Param>& params = {});
    // Statements sent together and answered in one round trip. The first
    // failure is returned; the server skipped the statements after it.
    std::expected<std::vector<PgResult>, DbError> exec_all(std::span<const Statement> statements);
    // Several statements without parameters (migrations).
    std::expected<void, DbError> exec_script(const std::string& sql);
    bool healthy() const noexcept { return conn_ && PQstatus(conn_) == CONNECTION_OK; }
    bool in_transaction() const noexcept;
    // Between requests the database sends nothing unless it is ending the
    // connection (it restarted, or a timeout): such a connection is not used again.
    bool spoke_while_idle() const noexcept;

private:
    explicit PgConnection(PGconn* conn) noexcept : conn_(conn) {}
    PGconn* conn_;
};

// Reads a statement's result, or passes its failure on.
template <class F>
auto map_rows(std::expected<PgResult, DbError>&& result, F&& read)
    -> std::expected<std::invoke_result_t<F, const PgResult&>, DbError> {
    if (!result) return std::unexpected(result.error());
    return read(*result);
}

// Adds `password` to a conninfo as a quoted keyword value.
std::string with_password(const std::string& conninfo, const std::string& password);

class PgPool {
public:
    PgPool(std::string conninfo, std::size_t size);
    PgPool(const PgPool&) = delete;
    PgPool& operator=(const PgPool&) = delete;
    const std::string& conninfo() const noexcept { return conninfo_; }

    // Runs `work` inside one transaction opened for `scope` (orvane.user_id
    // and orvane.session), committed when it succeeds.
    template <class T>
    std::expected<T, DbError> in_request(const Scope& scope,
                                         const std::function<std::expected<T, DbError>(PgConnection&)>& work);
    // One statement as a whole request, sent with its transaction's start,
    // the scope's check and COMMIT in one round trip. Not tried again on
    // another connection when it fails, as it may have run; a connection
    // dropped while idle is left out before it is used.
    std::expected<PgResult, DbError> statement(const Scope& scope, const std::string& sql,
                                               std::span<const Param> params);

private:
    // A connection taken from the pool, given back when the lease ends however the work
    // ended (a throw too), its transaction rolled back if one is still open.
    class Lease {
    public:
        Lease(PgPool& pool, std::unique_ptr<PgConnection> conn) : pool_(&pool), conn_(std::move(conn)) {}
        Lease(Lease&& other) noexcept : pool_(other.pool_), conn_(std::move(other.conn_)) {}
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        PgConnection& operator*() const noexcept { return *conn_; }

    private:
        PgPool* pool_;
        std::unique_ptr<PgConnection> conn_;
    };

    // A connection inside a begun transaction, past idle connections the database dropped.
    std::expected<Lease, DbError> start(const Scope& scope);
    std::expected<std::unique_ptr<PgConnection>, DbError> take();
    void give_back(std::unique_ptr<PgConnection> conn);
    std::expected<void, DbError> begin(PgConnection& conn, const Scope& scope);

    std::string conninfo_;
    std::size_t size_;
    std::size_t open_ = 0;
    std::vector<std::unique_ptr<PgConnection>> idle_;
    std::mutex mutex_;
    std::condition_variable returned_;
};

template <class T>
std::expected<T, DbError> PgPool::in_request(const Scope& scope,
                                             const std::function<std::expected<T, DbError>(PgConnection&)>& work) {
    auto lease = start(scope);
    if (!lease) return std::unexpected(lease.error());
    auto result = work(**lease);
    if (result) {
        if (auto done = (**lease).exec("COMMIT"); !done) result = std::unexpected(done.error());
    } else {
        (void)(**lease).exec("ROLLBACK");
    }
    return result;
}

}  // namespace orvane::server
