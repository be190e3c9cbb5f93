// The line format and a sink that hands each formatted line to a callback
// (tests capture lines with testing/'s sink). Thread-safe.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "orvane/base/log.hpp"

namespace orvane::base {

// "2024-03-01T08:00:00.000000Z  INFO orvane_db::pool: pool opened size=4\n":
// UTC time with six fraction digits, the five-character level, the target
// and ": ", the message, then each field as name=value, then a line feed.
// Text field values are quoted with \" \\ and control characters escaped.
std::string format_log_line(const LogRecord& record);

// Formats each record with `format_log_line` and hands the line to `write`.
// The callback may be called from several threads at once.
class LogLineSink final : public LogSink {
public:
    explicit LogLineSink(std::function<void(std::string_view line)> write)
        : write_(std::move(write)) {}
    void write(const LogRecord& record) noexcept override;

private:
    std::function<void(std::string_view)> write_;
};

}  // namespace orvane::base
