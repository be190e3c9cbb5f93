// Transactions on one connection: the begin modes, the statements that end
// them, and running a body inside one. Use on the connection's own thread.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/connection.hpp"

namespace orvane::db::detail {

// deferred takes locks as statements need them (what a bare BEGIN does);
// immediate takes the write lock at once, waiting up to the busy timeout.
enum class TxMode : std::uint8_t { deferred, immediate };

inline DbResult<void> begin_transaction(Connection& conn, TxMode mode) {
    return conn.execute_batch(mode == TxMode::immediate ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED");
}

inline DbResult<void> commit_transaction(Connection& conn) { return conn.execute_batch("COMMIT"); }

// Its failure is not reported: the caller is already giving back an error
// of its own, or holds no transaction any more.
inline void roll_back_transaction(Connection& conn) { (void)conn.execute_batch("ROLLBACK"); }

// COMMIT on success, ROLLBACK on any failure (the body's error, or the
// commit's, is the one returned). A failed begin returns at once.
template <class F>
auto in_transaction(Connection& conn, TxMode mode, F&& body) -> decltype(body()) {
    using R = decltype(body());
    if (auto b = begin_transaction(conn, mode); !b) return std::unexpected(std::move(b).error());
    R result = body();
    if (!result) {
        roll_back_transaction(conn);
        return result;
    }
    if (auto c = commit_transaction(conn); !c) {
        roll_back_transaction(conn);
        return std::unexpected(std::move(c).error());
    }
    return result;
}

// A read under one snapshot (BEGIN DEFERRED): it ends with ROLLBACK whatever
// the body answers, since it wrote nothing to keep.
template <class F>
auto in_read_transaction(Connection& conn, F&& body) -> decltype(body()) {
    if (auto b = begin_transaction(conn, TxMode::deferred); !b) return std::unexpected(std::move(b).error());
    auto result = body();
    roll_back_transaction(conn);
    return result;
}

}  // namespace orvane::db::detail
