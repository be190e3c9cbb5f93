/*
 * Passes log records from Logger handles to the sinks of a shared LogRouter. A Logger adds its
 * target name and forwards to dispatch(), which filters, stamps the time and calls the sinks in
 * the order they were added. Dispatching threads share the lock, while add_sink() and stop() take
 * it exclusively. A Logger without a router drops its records.
 */
#include "orvane/base/log.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <shared_mutex>

#include "orvane/base/clock.hpp"

namespace orvane::base {

struct LogRouter::State {
    mutable std::shared_mutex mutex;
    LogFilter filter;
    std::vector<std::shared_ptr<LogSink>> sinks;
    std::atomic<bool> stopped{false};
    // Not owned, so it must outlive the router's use; null selects the system clock.
    const Clock* clock = nullptr;
};

LogRouter::LogRouter(LogFilter filter, const Clock* clock) : state_(std::make_unique<State>()) {
    state_->filter = std::move(filter);
    state_->clock = clock;
}

LogRouter::~LogRouter() = default;

void LogRouter::add_sink(std::shared_ptr<LogSink> sink) {
    if (!sink) return;
    std::unique_lock lock(state_->mutex);
    state_->sinks.push_back(std::move(sink));
}

void LogRouter::stop() {
    // The exclusive lock waits for dispatches in progress, so no sink is being written to once
    // stop() returns.
    std::unique_lock lock(state_->mutex);
    state_->stopped = true;
    state_->sinks.clear();
}

bool LogRouter::enabled(std::string_view target, LogLevel level) const {
    if (state_->stopped) return false;
    std::shared_lock lock(state_->mutex);
    return state_->filter.enabled(target, level);
}

void LogRouter::dispatch(LogLevel level, std::string_view target, std::string_view message,
                         std::span<const LogField> fields) const {
    if (state_->stopped) return;
    std::shared_lock lock(state_->mutex);
    // stopped is read again because stop() may have run between the first check and the lock.
    if (state_->stopped || state_->sinks.empty() || !state_->filter.enabled(target, level)) return;
    const auto now = state_->clock ? state_->clock->now() : std::chrono::system_clock::now();
    const LogRecord record{now, level, target, message, fields};
    // Sinks run under the shared lock and may be called from several threads at once; a sink must
    // not call add_sink() or stop() on this router.
    for (const auto& sink : state_->sinks) sink->write(record);
}

Logger::Logger(std::shared_ptr<LogRouter> router, std::string target)
    : router_(std::move(router)), target_(std::move(target)) {}

Logger Logger::with_target(std::string target) const { return Logger(router_, std::move(target)); }

bool Logger::enabled(LogLevel level) const { return router_ && router_->enabled(target_, level); }

void Logger::log(LogLevel level, std::string_view message, std::initializer_list<LogField> fields) const {
    log(level, message, std::span<const LogField>(fields.begin(), fields.size()));
}

void Logger::log(LogLevel level, std::string_view message, std::span<const LogField> fields) const {
    if (router_) router_->dispatch(level, target_, message, fields);
}

}  // namespace orvane::base
