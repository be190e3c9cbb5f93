// Small shared rules of the task domain: stamping a task as changed, the
// day a task counts as being on, horizon and nearness tests, day load, the
// name comparison key, the pace factor, the provider name and the civil
// date of parsed pattern fields. Pure except touch_task, which reads the
// clock it is given. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orvane/base/clock.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/domain/task_records.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace date { class time_zone; }

namespace orvane::domain {

struct DayLoad {
    std::uint32_t total_minutes = 0;
    std::uint32_t capacity_minutes = 0;
    std::uint32_t busy_minutes = 0;
    std::uint32_t available_minutes = 0;
    friend bool operator==(const DayLoad&, const DayLoad&) = default;
};

// Marks a task as changed now: updated_at, version + 1 (saturating) and the
// next clock stamp after its own (keeping its node).
void touch_task(Task& task, const base::Clock& clock);

// `default_zone` null means UTC; a task's own zone wins when it is known.
std::optional<CivilDate> task_effective_date(const Task& task, const date::time_zone* default_zone);
bool task_horizon_date_test(const Task& task, CivilDate date, const date::time_zone* default_zone);

// Urgent, or due within 48 hours of `instant` (a past deadline is near).
bool task_is_near(const Task& task, Timestamp instant);

// Minutes a task without an estimate counts for, by its weight.
std::uint32_t default_task_minutes(std::optional<EmotionalWeight> weight);
DayLoad estimate_day_load(std::span<const Task> tasks, std::uint32_t daily_capacity_minutes,
                          std::uint32_t busy_minutes);

// Comparison key of list and tag names: white space collapsed, NFC, full
// case folding, NFC. Never shown or stored in place of the name.
std::string name_key(std::string_view text);
bool names_equal(std::string_view a, std::string_view b);

// Median of actual/estimate over the newest samples, clamped to 0.5..3.0;
// none with fewer than five samples.
std::optional<float> estimate_pace_ratio(std::span<const CompletionLogEntry> newest_first);

// Trimmed and lower-cased; empty and "offline" become "heuristic".
std::string normalize_provider(std::string_view name);

// The date step of the grammar: NotEnough, OutOfRange or Impossible.
TimeResult<CivilDate> date_from_parsed_fields(const ParsedFields& fields);

}  // namespace orvane::domain
