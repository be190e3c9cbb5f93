// The logging facade. A Logger is a cheap handle (a target name and a shared
// router) passed to whoever logs; the router applies the filter and hands
// each record to its sinks. The default Logger is the null logger.
// Loggers, routers and the bundled sinks are safe to use from any thread.
#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/log_filter.hpp"
#include "orvane/base/log_level.hpp"

namespace orvane::base {

class Clock;

// One named value attached to a log line (name=value). Text values are
// written quoted; numbers and booleans bare.
struct LogField {
    std::string name;
    std::string value;
    bool is_text = true;

    LogField(std::string_view n, std::string_view v) : name(n), value(v) {}
    LogField(std::string_view n, const char* v) : name(n), value(v ? v : "") {}
    LogField(std::string_view n, const std::string& v) : name(n), value(v) {}
    LogField(std::string_view n, const std::filesystem::path& v) : name(n), value(v.string()) {}
    LogField(std::string_view n, bool v) : name(n), value(v ? "true" : "false"), is_text(false) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    LogField(std::string_view n, T v) : name(n), value(std::to_string(v)), is_text(false) {}
    // No float fields: one would otherwise pass as a bool.
    LogField(std::string_view n, double v) = delete;

    friend bool operator==(const LogField&, const LogField&) = default;
};

// One event as the sinks see it; the views live only during `write`.
struct LogRecord {
    std::chrono::system_clock::time_point time;
    LogLevel level = LogLevel::info;
    std::string_view target;
    std::string_view message;
    std::span<const LogField> fields;
};

// Receives the records that pass the filter. `write` may be called from
// several threads at once and must never throw.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogRecord& record) noexcept = 0;
};

// Filter plus sinks, shared by all the Loggers made from it.
class LogRouter {
public:
    // `clock` stamps the records (the system clock when null); it must
    // outlive the router.
    explicit LogRouter(LogFilter filter = LogFilter::everything(), const Clock* clock = nullptr);
    ~LogRouter();
    LogRouter(const LogRouter&) = delete;
    LogRouter& operator=(const LogRouter&) = delete;

    void add_sink(std::shared_ptr<LogSink> sink);
    // Drops every later record for good (used when all data is erased).
    void stop();

    bool enabled(std::string_view target, LogLevel level) const;
    void dispatch(LogLevel level, std::string_view target, std::string_view message,
                  std::span<const LogField> fields) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

class Logger {
public:
    // The null logger: drops everything.
    Logger() = default;
    Logger(std::shared_ptr<LogRouter> router, std::string target);

    static Logger null() { return Logger(); }

    // A handle on the same router with another target (a module path such
    // as "orvane_db::repositories::task_repo").
    Logger with_target(std::string target) const;
    const std::string& target() const { return target_; }
    bool is_null() const { return router_ == nullptr; }

    bool enabled(LogLevel level) const;
    void log(LogLevel level, std::string_view message,
             std::initializer_list<LogField> fields = {}) const;
    void log(LogLevel level, std::string_view message, std::span<const LogField> fields) const;

    void error(std::string_view message, std::initializer_list<LogField> fields = {}) const {
        log(LogLevel::error, message, fields);
    }
    void warn(std::string_view message, std::initializer_list<LogField> fields = {}) const {
        log(LogLevel::warn, message, fields);
    }
    void info(std::string_view message, std::initializer_list<LogField> fields = {}) const {
        log(LogLevel::info, message, fields);
    }
    void debug(std::string_view message, std::initializer_list<LogField> fields = {}) const {
        log(LogLevel::debug, message, fields);
    }

private:
    std::shared_ptr<LogRouter> router_;
    std::string target_;
};

}  // namespace orvane::base
