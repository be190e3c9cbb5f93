// The app lock's gate in front of every command: while the lock is engaged
// only the commands a locked page needs may run, some only from their own
// window. Pure; any thread.
#pragma once

#include <optional>
#include <string_view>

namespace orvane::shell {

inline constexpr std::string_view kUiLockedCode = "ORVANE_UI_LOCKED";
inline constexpr std::string_view kLockedCode = "ORVANE_LOCKED";

// Nothing when the command may run, else the bare refusal code.
std::optional<std::string_view> ui_lock_refusal(std::string_view command, std::string_view window_label,
                                                bool app_lock_engaged);

}  // namespace orvane::shell
