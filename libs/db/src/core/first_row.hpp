// The first row of a fixed one-row read on the caller's connection: the
// statement stands on that row, or the no-rows error (DbError::is_no_rows)
// comes back when there is none.
#pragma once

#include <string_view>

#include "core/connection.hpp"

namespace orvane::db {

template <class... Args>
DbResult<Statement> first_row(Connection& conn, std::string_view sql, const Args&... args) {
    auto st = TRY(conn.prepare(sql));
    TRY(st.bind_all(args...));
    if (!TRY(st.step())) return std::unexpected(DbError::no_rows());
    return st;
}

}  // namespace orvane::db
