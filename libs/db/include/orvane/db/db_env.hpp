// DbEnv: what the database operations log to and read "now" from. A plain
// value passed by the caller; the same env may be used from any thread.
#pragma once

#include "orvane/base/clock.hpp"
#include "orvane/base/log.hpp"

namespace orvane::db {

struct DbEnv {
    base::Logger log;                    // the null logger by default
    const base::Clock* clock = nullptr;  // the system clock when null
};

}  // namespace orvane::db
