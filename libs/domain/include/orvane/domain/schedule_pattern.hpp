// The seven fixed-schedule repeat patterns and their one JSON form.
// Plain values; the functions keep no state and may run on any thread.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

namespace orvane::domain {

// Field bounds are checked only by schedule_pattern_is_valid; reading,
// writing and the arithmetic take any value of a field's width.
struct SchedulePattern {
    struct Daily {
        std::uint32_t interval = 1;
        friend bool operator==(const Daily&, const Daily&) = default;
    };
    struct Weekly {
        std::uint32_t interval = 1;
        std::vector<std::uint8_t> days_of_week;  // 1 = Monday .. 7 = Sunday
        friend bool operator==(const Weekly&, const Weekly&) = default;
    };
    struct Monthly {
        std::uint32_t interval = 1;
        std::uint8_t day_of_month = 1;
        friend bool operator==(const Monthly&, const Monthly&) = default;
    };
    struct MonthlyNth {
        std::uint32_t interval = 1;
        std::int8_t nth = 1;  // 1..5, -1 for the last
        std::uint8_t weekday = 1;
        std::vector<std::int8_t> also_nth;
        friend bool operator==(const MonthlyNth&, const MonthlyNth&) = default;
    };
    struct MonthlyDays {
        std::uint32_t interval = 1;
        std::vector<std::int8_t> days;  // 1..31, -1 for the last day
        friend bool operator==(const MonthlyDays&, const MonthlyDays&) = default;
    };
    struct MonthlyWorkday {
        std::uint32_t interval = 1;
        std::int8_t nth = 1;  // n-th working day, -1 for the last
        friend bool operator==(const MonthlyWorkday&, const MonthlyWorkday&) = default;
    };
    struct Yearly {
        std::uint32_t interval = 1;
        std::uint8_t month = 1;
        std::uint8_t day = 1;
        friend bool operator==(const Yearly&, const Yearly&) = default;
    };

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

inline bool is_monthly_kind(PatternKind k) {
    return k == PatternKind::monthly || k == PatternKind::monthly_nth || k == PatternKind::monthly_days ||
           k == PatternKind::monthly_workday;
}

}  // namespace orvane::domain
