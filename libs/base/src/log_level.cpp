/*
 * Maps log levels to lowercase names and to display labels, and reads names back.
 * log_level_from_name() compares with the result of log_level_name(), so changing a name there
 * also changes what is accepted.
 */
#include "orvane/base/log_level.hpp"

#include <string>

namespace orvane::base {

std::string_view log_level_name(LogLevel level) noexcept {
    switch (level) {
        case LogLevel::error: return "error";
        case LogLevel::warn: return "warn";
        case LogLevel::info: return "info";
        case LogLevel::debug: return "debug";
        case LogLevel::trace: return "trace";
    }
    // Reached only by a value outside the enumerators.
    return "info";
}

std::string_view log_level_label(LogLevel level) noexcept {
    switch (level) {
        case LogLevel::error: return "ERROR";
        // Labels are padded to five characters so that columns line up.
        case LogLevel::warn: return " WARN";
        case LogLevel::info: return " INFO";
        case LogLevel::debug: return "DEBUG";
        case LogLevel::trace: return "TRACE";
    }
    return " INFO";
}

std::optional<LogLevel> log_level_from_name(std::string_view name) noexcept {
    std::string lower;
    // Only ASCII letters are folded, independent of the locale: "WARN" matches "warn".
    for (char c : name) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    for (LogLevel l : {LogLevel::error, LogLevel::warn, LogLevel::info, LogLevel::debug, LogLevel::trace})
        if (lower == log_level_name(l)) return l;
    return std::nullopt;
}

}  // namespace orvane::base
