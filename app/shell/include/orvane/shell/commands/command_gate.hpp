// The bare codes a command answers while the app is not open for it: the
// vault not unlocked (or erasing), or the app lock's screen up. The gate
// itself is the app lock's (LockService::gate).
#pragma once

#include <string_view>

#include "orvane/ipc/error_codes.hpp"

namespace orvane::shell {

inline constexpr std::string_view kUiLockedCode = ipc::bare::orvane_ui_locked;
inline constexpr std::string_view kLockedCode = ipc::bare::orvane_locked;

}  // namespace orvane::shell
