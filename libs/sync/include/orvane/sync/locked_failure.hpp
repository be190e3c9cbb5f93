// The answer of a sync command while the application is locked or erasing.
#pragma once

#include "orvane/ipc/error_codes.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::sync {

inline ipc::Failure locked_failure() { return ipc::Failure::bare(ipc::bare::orvane_locked); }

}  // namespace orvane::sync
