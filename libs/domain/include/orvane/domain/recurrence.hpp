// A task's repeat rule (fixed schedule or after completion, until date, the
// rule in words) and its repeat bookkeeping, with their JSON forms.
// Plain values; the functions keep no state and may run on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/writer.hpp"

#include "orvane/domain/schedule_pattern.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::domain {

struct FixedScheduleMode {
    SchedulePattern rule;
    friend bool operator==(const FixedScheduleMode&, const FixedScheduleMode&) = default;
};
struct AfterCompletionMode {
    std::uint32_t interval_days = 1;
    friend bool operator==(const AfterCompletionMode&, const AfterCompletionMode&) = default;
};

struct RecurrenceMode {
    using FixedSchedule = FixedScheduleMode;
    using AfterCompletion = AfterCompletionMode;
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

// --- repeat rule -------------------------------------------------------------

// Compact text: the database column and the task member are byte for byte this.
std::string recurrence_rule_to_json(const RecurrenceRule& rule);
void write_recurrence_rule(base::json::Writer& w, const RecurrenceRule& rule);
nlohmann::json recurrence_rule_to_json_value(const RecurrenceRule& rule);

// Whole text: one rule and nothing but white space around it.
base::json::ReadResult<RecurrenceRule> recurrence_rule_from_json(std::string_view text);
// null gives no rule.
base::json::ReadResult<std::optional<RecurrenceRule>> recurrence_rule_from_json_value(const nlohmann::json& value);
base::json::ReadResult<RecurrenceRule> read_recurrence_rule(base::json::Reader& r);
base::json::ReadResult<RecurrenceMode> read_recurrence_mode(base::json::Reader& r);

// --- repeat bookkeeping --------------------------------------------------------

nlohmann::json recurrence_metadata_to_json_value(const RecurrenceMetadata& meta);
base::json::ReadResult<RecurrenceMetadata> read_recurrence_metadata(base::json::Reader& r);

}  // namespace orvane::domain
