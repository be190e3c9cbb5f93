/*
 * Lets a spdlog sink receive the records of this logging layer. The line is fully formatted by
 * format_log_line(), and spdlog only adds the line end and writes it. Failures in the sink are
 * swallowed, and a null sink turns each call into a no-op.
 */
#include "orvane/base/log_spdlog.hpp"

#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/sink.h>

#include "orvane/base/log_sinks.hpp"

namespace orvane::base {

namespace {
spdlog::level::level_enum to_spdlog(LogLevel level) {
    switch (level) {
        case LogLevel::error: return spdlog::level::err;
        case LogLevel::warn: return spdlog::level::warn;
        case LogLevel::info: return spdlog::level::info;
        case LogLevel::debug: return spdlog::level::debug;
        case LogLevel::trace: return spdlog::level::trace;
    }
    return spdlog::level::info;
}
}  // namespace

SpdlogLogSink::SpdlogLogSink(std::shared_ptr<spdlog::sinks::sink> sink) : sink_(std::move(sink)) {
    if (!sink_) return;
    try {
        // Only the payload is printed, since the line already carries time, level and target.
        sink_->set_pattern("%v");
        sink_->set_level(spdlog::level::trace);
    } catch (...) {
    }
}

void SpdlogLogSink::write(const LogRecord& record) noexcept {
    if (!sink_) return;
    try {
        std::string line = format_log_line(record);
        // format_log_line() ends each line with a newline, so there is a character to remove.
        line.pop_back();  // the sink's formatter adds its own end of line
        // log_msg holds views only, so line and record must stay alive until log() returns.
        const spdlog::details::log_msg msg(
            spdlog::string_view_t(record.target.data(), record.target.size()), to_spdlog(record.level),
            spdlog::string_view_t(line.data(), line.size()));
        sink_->log(msg);
    } catch (...) {
    }
}

void SpdlogLogSink::flush() noexcept {
    if (!sink_) return;
    try {
        sink_->flush();
    } catch (...) {
    }
}

}  // namespace orvane::base
