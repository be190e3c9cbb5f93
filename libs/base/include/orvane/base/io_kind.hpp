// The kind of a failed system call's error as log lines name it: one short
// CamelCase word (NotFound, PermissionDenied, StorageFull, Other), the same
// spelling everywhere. Never the system's own sentence, which changes with
// the locale and the C library. Pure; safe from any thread.
#pragma once

#include <string_view>
#include <system_error>

namespace orvane::base {

// An errno value; 0 and values without a kind of their own give "Other".
std::string_view io_kind_name(int os_code) noexcept;
// An error of the system or generic category by its value; any other
// category gives "Other".
std::string_view io_kind_name(const std::error_code& error) noexcept;

}  // namespace orvane::base
