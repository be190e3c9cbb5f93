// The codes the task bodies answer and the lock refusal they share.
#pragma once

#include <string>
#include <string_view>

#include "orvane/ipc/error_codes.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::commands::tasks {

namespace code {
// The views point at string literals, which last for the whole run, so a code can be passed on or
// compared without copying it. Being inline, each constant has one definition however many source
// files include this header.
inline constexpr std::string_view task_needs_title = "TASK_NEEDS_TITLE";
inline constexpr std::string_view notes_too_long = "NOTES_TOO_LONG";
inline constexpr std::string_view title_too_long = "TITLE_TOO_LONG";
inline constexpr std::string_view step_too_long = "STEP_TOO_LONG";
inline constexpr std::string_view list_name_too_long = "LIST_NAME_TOO_LONG";
inline constexpr std::string_view group_name_too_long = "GROUP_NAME_TOO_LONG";
inline constexpr std::string_view task_time_invalid = "TASK_TIME_INVALID";
inline constexpr std::string_view recurrence_out_of_range = "RECURRENCE_OUT_OF_RANGE";
inline constexpr std::string_view task_not_found = "TASK_NOT_FOUND";
inline constexpr std::string_view time_zone_unknown = "TIME_ZONE_UNKNOWN";
inline constexpr std::string_view list_icon_not_emoji = "LIST_ICON_NOT_EMOJI";
inline constexpr std::string_view conflict_resolution = "CONFLICT_RESOLUTION";
}  // namespace code

// Goes through Failure::coded, while bare_text below hands the same kind of string to
// Failure::bare, so swapping one for the other changes the form of failure the caller gets.
inline ipc::Failure coded_failure(std::string_view code) { return ipc::Failure::coded(code); }

inline ipc::Failure locked_text() { return ipc::Failure::bare(ipc::bare::orvane_locked); }
inline ipc::Failure bare_text(std::string_view code) { return ipc::Failure::bare(code); }

}  // namespace orvane::commands::tasks
