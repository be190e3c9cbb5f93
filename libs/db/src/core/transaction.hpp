// Runs a body inside one transaction: COMMIT on success, ROLLBACK on any
// failure (the body's error is the one returned).
#pragma once

#include <string_view>
#include <type_traits>

#include "core/connection.hpp"

namespace orvane::db::detail {

template <class F>
auto in_transaction(Connection& conn, std::string_view begin, F&& body) -> decltype(body()) {
    using R = decltype(body());
    if (auto b = conn.execute_batch(begin); !b) return std::unexpected(std::move(b).error());
    R result = body();
    if (!result) {
        (void)conn.execute_batch("ROLLBACK");
        return result;
    }
    if (auto c = conn.execute_batch("COMMIT"); !c) {
        (void)conn.execute_batch("ROLLBACK");
        return std::unexpected(std::move(c).error());
    }
    return result;
}

}  // namespace orvane::db::detail
