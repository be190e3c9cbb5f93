// Merging one pulled batch inside the caller's write transaction: groups of
// operations under one savepoint each, far-ahead clocks clamped and
// remembered, a refused operation rolled back alone. Nothing is committed here.
#pragma once

#include <span>

#include "sync/apply_context.hpp"

namespace date {
class time_zone;
}

namespace orvane::db::sync {

// How long a far-ahead operation is remembered after its wall time.
inline constexpr std::int64_t kClampedKeepMs = 2592000000;

struct BatchSetting {
    std::int64_t now_ms = 0;
    std::int64_t read_again_until = 0;
    const date::time_zone* zone = nullptr;  // for the repeats brought up to date after
    DbEnv env;
};

// An error means the caller rolls the whole transaction back.
DbResult<ApplyReport> apply_pulled_batch(Connection& conn, std::span<const RemoteOp> ops, const BatchSetting& setting);

// Whether a failure of one operation is the database refusing it (skip and
// go on) rather than a failure of the batch.
bool is_refusal(const DbError& e);

}  // namespace orvane::db::sync
