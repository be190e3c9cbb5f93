// A log sink that records every line for the test to read back.
// Thread-safe.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/log.hpp"

namespace orvane::base {

class CaptureLogSink final : public LogSink {
public:
    struct Line {
        LogLevel level = LogLevel::info;
        std::string target;
        std::string message;
        std::vector<LogField> fields;

        // The value of the first field so named.
        std::optional<std::string> field(std::string_view name) const {
            for (const auto& f : fields)
                if (f.name == name) return f.value;
            return std::nullopt;
        }
    };

    void write(const LogRecord& record) noexcept override {
        try {
            Line line{record.level, std::string(record.target), std::string(record.message),
                      std::vector<LogField>(record.fields.begin(), record.fields.end())};
            std::lock_guard lock(mutex_);
            lines_.push_back(std::move(line));
        } catch (...) {
            // Out of memory: the line is lost, as any log line may be.
        }
    }

    std::vector<Line> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return lines_.size();
    }
    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }
    // The first line with this message (and level, when given).
    std::optional<Line> find(std::string_view message, std::optional<LogLevel> level = std::nullopt) const {
        std::lock_guard lock(mutex_);
        for (const auto& line : lines_)
            if (line.message == message && (!level || line.level == *level)) return line;
        return std::nullopt;
    }
    bool contains(std::string_view message, std::optional<LogLevel> level = std::nullopt) const {
        return find(message, level).has_value();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

}  // namespace orvane::base
