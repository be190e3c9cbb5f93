// Series marks, day marks and put-offs of a repeating task, with their one
// JSON form (task member and stored column alike). Plain values; the
// functions keep no state and may run on any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/writer.hpp"

#include "orvane/domain/time/time_values.hpp"

namespace orvane::domain {

struct PutOff {
    CivilDate on;
    CivilDate until;
    friend bool operator==(const PutOff&, const PutOff&) = default;
};

// Ties the task to one occurrence of its series; shared with the deadline.
struct SeriesMark {
    CivilDate on;
    std::optional<CivilDateTime> due;
    CivilDate due_from;
    std::optional<PutOff> put_off;
    friend bool operator==(const SeriesMark&, const SeriesMark&) = default;
};

// Ties the planned day (and an absolute reminder) to an occurrence; per member.
struct DayMark {
    CivilDate day;
    CivilDate on;
    std::optional<CivilDateTime> reminder;
    CivilDate reminder_from;
    friend bool operator==(const DayMark&, const DayMark&) = default;
};

// Column texts: none for an absent mark (the column is then NULL).
std::optional<std::string> series_mark_to_json(const std::optional<SeriesMark>& mark);
std::optional<std::string> day_mark_to_json(const std::optional<DayMark>& mark);

// Whole column text: one mark, white space around it allowed.
base::json::ReadResult<SeriesMark> series_mark_from_json(std::string_view text);
base::json::ReadResult<DayMark> day_mark_from_json(std::string_view text);

// The mark objects as written inside a task.
void write_series_mark(base::json::Writer& w, const SeriesMark& mark);
void write_day_mark(base::json::Writer& w, const DayMark& mark);
nlohmann::json series_mark_to_json_value(const SeriesMark& mark);
nlohmann::json day_mark_to_json_value(const DayMark& mark);

base::json::ReadResult<SeriesMark> read_series_mark(base::json::Reader& r);
base::json::ReadResult<DayMark> read_day_mark(base::json::Reader& r);
base::json::ReadResult<PutOff> read_put_off(base::json::Reader& r);

}  // namespace orvane::domain
