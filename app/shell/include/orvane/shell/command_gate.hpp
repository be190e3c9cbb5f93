// The bare codes a command answers while the app is not open for it: the
// vault not unlocked (or erasing), or the app lock's screen up. The gate
// itself is the app lock's (LockService::gate).
#pragma once

#include <string_view>

namespace orvane::shell {

inline constexpr std::string_view kUiLockedCode = "ORVANE_UI_LOCKED";
inline constexpr std::string_view kLockedCode = "ORVANE_LOCKED";

}  // namespace orvane::shell
