// Forwards formatted log lines to any spdlog sink (console, file, ...).
// Thread-safe when the spdlog sink is (the *_mt sinks are).
#pragma once

#include <memory>

#include "orvane/base/log.hpp"

namespace spdlog::sinks {
class sink;
}

namespace orvane::base {

// The spdlog sink receives the whole line of `format_log_line` as its
// payload; give it the pattern "%v" (done here) so nothing is added.
class SpdlogLogSink final : public LogSink {
public:
    explicit SpdlogLogSink(std::shared_ptr<spdlog::sinks::sink> sink);
    void write(const LogRecord& record) noexcept override;
    void flush() noexcept;

private:
    std::shared_ptr<spdlog::sinks::sink> sink_;
};

}  // namespace orvane::base
