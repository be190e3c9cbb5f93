// The line format and the bundled sinks: a bounded in-memory buffer for the
// lines logged before the log file is known, and a sink that hands each
// formatted line to a callback (tests capture lines with testing/'s sink).
// All are thread-safe.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/log.hpp"

namespace orvane::base {

// "2024-03-01T08:00:00.000000Z  INFO orvane_db::pool: pool opened size=4\n":
// UTC time with six fraction digits, the five-character level, the target
// and ": ", the message, then each field as name=value, then a line feed.
// Text field values are quoted with \" \\ and control characters escaped.
std::string format_log_line(const LogRecord& record);

// Keeps formatted lines up to `capacity` bytes in total. A line that would
// pass the limit is dropped whole; a later shorter one may still fit.
class LogBufferSink final : public LogSink {
public:
    static constexpr std::size_t default_capacity = 65536;

    explicit LogBufferSink(std::size_t capacity = default_capacity) : capacity_(capacity) {}

    void write(const LogRecord& record) noexcept override;
    // Appends already formatted bytes under the same limit; false when dropped.
    bool append(std::string_view bytes);
    // Moves the buffered bytes out, leaving the buffer empty.
    std::string take();
    std::size_t size() const;

private:
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::string buffer_;
};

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
