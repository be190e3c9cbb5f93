// Log levels, from the most severe (error) to the most verbose (trace), and
// their names. Plain values; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvane::base {

// Ordered by verbosity: error < warn < info < debug < trace.
enum class LogLevel : std::uint8_t { error = 1, warn, info, debug, trace };

// "error", "warn", "info", "debug", "trace".
std::string_view log_level_name(LogLevel level) noexcept;
// Five characters, right-aligned: "ERROR", " WARN", " INFO", "DEBUG", "TRACE".
std::string_view log_level_label(LogLevel level) noexcept;
// A level name in any case; none for anything else ("off" included).
std::optional<LogLevel> log_level_from_name(std::string_view name) noexcept;

}  // namespace orvane::base
