// A time zone the test moves while others read, as a user changing the
// system's zone would.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "orvane/base/clock_zone.hpp"

namespace orvane::base {

class SettableTimeZoneProvider final : public TimeZoneProvider {
public:
    explicit SettableTimeZoneProvider(std::optional<std::string> name) : name_(std::move(name)) {}

    std::optional<std::string> zone_name() const override {
        std::lock_guard lock(mutex_);
        return name_;
    }
    void set(std::optional<std::string> name) {
        std::lock_guard lock(mutex_);
        name_ = std::move(name);
    }

private:
    mutable std::mutex mutex_;
    std::optional<std::string> name_;
};

}  // namespace orvane::base
