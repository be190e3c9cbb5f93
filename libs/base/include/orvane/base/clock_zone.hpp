// The system time zone, looked up on every call so that a change of zone
// while the program runs is seen, and the lookup of a zone by name in the
// tz database. date/tz exceptions never escape. Any thread may call these.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace date {
class time_zone;
}

namespace orvane::base {

// The zone of that name (e.g. "Europe/Berlin", "UTC"), or null when the tz
// database does not know it (or there is no database).
const date::time_zone* find_time_zone(std::string_view name) noexcept;

class TimeZoneProvider {
public:
    virtual ~TimeZoneProvider() = default;
    // The zone name the platform reports now; none when it reports none.
    virtual std::optional<std::string> zone_name() const = 0;
    // The zone of `zone_name`, else UTC when the name is missing or unknown;
    // null only when the tz database itself is missing.
    const date::time_zone* zone() const noexcept;
    // The name of the zone that `zone()` gives ("UTC" for the fallback).
    std::string effective_zone_name() const;
};

// Reads, in this order: the TZ variable (a zone name, or a path inside the
// zoneinfo folder, an optional leading ':' dropped), the target of the
// /etc/localtime link, the first line of /etc/timezone.
class SystemTimeZoneProvider final : public TimeZoneProvider {
public:
    struct Sources {
        bool read_tz_variable = true;
        std::filesystem::path localtime_link = "/etc/localtime";
        std::filesystem::path timezone_file = "/etc/timezone";
    };

    SystemTimeZoneProvider() = default;
    explicit SystemTimeZoneProvider(Sources sources) : sources_(std::move(sources)) {}

    std::optional<std::string> zone_name() const override;

private:
    Sources sources_;
};

// A zone that never changes (a fallback, or a test's).
class FixedTimeZoneProvider final : public TimeZoneProvider {
public:
    explicit FixedTimeZoneProvider(std::optional<std::string> name) : name_(std::move(name)) {}

    std::optional<std::string> zone_name() const override;

private:
    const std::optional<std::string> name_;
};

}  // namespace orvane::base
