/*
 * Decides which commands still run while the app lock is engaged, from each command's while_locked
 * rule and the calling window.
 */
#include "orvane/shell/command_gate.hpp"

#include "orvane/shell/commands.hpp"

namespace orvane::shell {

std::optional<std::string_view> ui_lock_refusal(std::string_view command, std::string_view window_label,
                                                bool app_lock_engaged) {
    if (!app_lock_engaged) return std::nullopt;
    const CommandInfo* info = find_command(command);
    if (info) {
        switch (info->while_locked) {
            case WhileLocked::any_window: return std::nullopt;
            case WhileLocked::link_request:
                if (window_label == "link-request") return std::nullopt;
                break;
            case WhileLocked::quick_add:
                if (window_label == "quick-add") return std::nullopt;
                break;
            case WhileLocked::refused: break;
        }
    }
    // Reached by unknown commands too, and by a right command from the wrong window, such as a
    // quick_add one called from "main".
    return kUiLockedCode;
}

}  // namespace orvane::shell
