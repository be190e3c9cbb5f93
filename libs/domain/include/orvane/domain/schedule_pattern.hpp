// The seven fixed-schedule repeat patterns and their one JSON form.
// Plain values; the functions keep no state and may run on any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/writer.hpp"

namespace orvane::domain {

// Field bounds are checked only by schedule_pattern_is_valid; reading,
// writing and the arithmetic take any value of a field's width.
// The variants live outside the union so that their defaults are usable
// while the union itself is being declared.
struct PatternDaily {
    std::uint32_t interval = 1;
    friend bool operator==(const PatternDaily&, const PatternDaily&) = default;
};
struct PatternWeekly {
    std::uint32_t interval = 1;
    std::vector<std::uint8_t> days_of_week;  // 1 = Monday .. 7 = Sunday
    friend bool operator==(const PatternWeekly&, const PatternWeekly&) = default;
};
struct PatternMonthly {
    std::uint32_t interval = 1;
    std::uint8_t day_of_month = 1;
    friend bool operator==(const PatternMonthly&, const PatternMonthly&) = default;
};
struct PatternMonthlyNth {
    std::uint32_t interval = 1;
    std::int8_t nth = 1;  // 1..5, -1 for the last
    std::uint8_t weekday = 1;
    std::vector<std::int8_t> also_nth;
    friend bool operator==(const PatternMonthlyNth&, const PatternMonthlyNth&) = default;
};
struct PatternMonthlyDays {
    std::uint32_t interval = 1;
    std::vector<std::int8_t> days;  // 1..31, -1 for the last day
    friend bool operator==(const PatternMonthlyDays&, const PatternMonthlyDays&) = default;
};
struct PatternMonthlyWorkday {
    std::uint32_t interval = 1;
    std::int8_t nth = 1;  // n-th working day, -1 for the last
    friend bool operator==(const PatternMonthlyWorkday&, const PatternMonthlyWorkday&) = default;
};
struct PatternYearly {
    std::uint32_t interval = 1;
    std::uint8_t month = 1;
    std::uint8_t day = 1;
    friend bool operator==(const PatternYearly&, const PatternYearly&) = default;
};

struct SchedulePattern {
    using Daily = PatternDaily;
    using Weekly = PatternWeekly;
    using Monthly = PatternMonthly;
    using MonthlyNth = PatternMonthlyNth;
    using MonthlyDays = PatternMonthlyDays;
    using MonthlyWorkday = PatternMonthlyWorkday;
    using Yearly = PatternYearly;

    // Alternative order is the declaration order of the variants (and of PatternKind).
    using Variant = std::variant<Daily, Weekly, Monthly, MonthlyNth, MonthlyDays, MonthlyWorkday, Yearly>;
    Variant value;

    friend bool operator==(const SchedulePattern&, const SchedulePattern&) = default;
};

enum class PatternKind : std::uint8_t { daily, weekly, monthly, monthly_nth, monthly_days, monthly_workday, yearly };

inline PatternKind pattern_kind(const SchedulePattern& p) { return static_cast<PatternKind>(p.value.index()); }

inline std::uint32_t pattern_interval(const SchedulePattern& p) {
    return std::visit([](const auto& v) { return v.interval; }, p.value);
}


// Tag names ("cadence" values) in variant order.
inline constexpr std::array<std::string_view, 7> kScheduleCadences{
    "daily", "weekly", "monthly", "monthly_nth", "monthly_days", "monthly_workday", "yearly"};

// One JSON object: "cadence", "interval", then the variant's fields;
// "also_nth" only when not empty.
void write_schedule_pattern(base::json::Writer& w, const SchedulePattern& pattern);
nlohmann::json schedule_pattern_to_value(const SchedulePattern& pattern);

// Object (tag anywhere) or array (tag first) from any reader source.
base::json::ReadResult<SchedulePattern> read_schedule_pattern(base::json::Reader& r);

}  // namespace orvane::domain
