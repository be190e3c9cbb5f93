// Series marks, day marks and put-offs of a repeating task, with their one
// JSON form (task member and stored column alike). Plain values; the
// functions keep no state and may run on any thread.
#pragma once

#include <optional>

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

}  // namespace orvane::domain
