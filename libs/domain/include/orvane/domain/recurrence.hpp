// A task's repeat rule (fixed schedule or after completion, until date, the
// rule in words) and its repeat bookkeeping, with their JSON forms.
// Plain values; the functions keep no state and may run on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "orvane/domain/schedule_pattern.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::domain {

struct RecurrenceMode {
    struct FixedSchedule {
        SchedulePattern rule;
        friend bool operator==(const FixedSchedule&, const FixedSchedule&) = default;
    };
    struct AfterCompletion {
        std::uint32_t interval_days = 1;
        friend bool operator==(const AfterCompletion&, const AfterCompletion&) = default;
    };
    using Variant = std::variant<FixedSchedule, AfterCompletion>;
    Variant value;

    friend bool operator==(const RecurrenceMode&, const RecurrenceMode&) = default;
};

struct RecurrenceRule {
    RecurrenceMode mode;
    std::optional<CivilDate> until_date;  // an occurrence on this day still counts
    std::string display_text;             // composed by whoever made the rule; stored unchanged

    friend bool operator==(const RecurrenceRule&, const RecurrenceRule&) = default;
};

struct RecurrenceMetadata {
    std::optional<CivilDate> missed_occurrence_date;
    std::optional<CivilDate> base_schedule_date;
    std::uint32_t roll_forward_count = 0;

    friend bool operator==(const RecurrenceMetadata&, const RecurrenceMetadata&) = default;
};

}  // namespace orvane::domain
