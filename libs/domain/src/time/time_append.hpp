// The page forms of format_timestamp_z, format_local_datetime_json and
// format_civil_date appended to a buffer, for the writers that fill one.
// Internal to the domain library.
#pragma once

#include <string>

#include "orvane/domain/time/time_values.hpp"

namespace orvane::domain {

void append_timestamp_z(Timestamp ts, std::string& out);
void append_local_datetime_json(CivilDateTime dt, std::string& out);
void append_civil_date(CivilDate date, std::string& out);

}  // namespace orvane::domain
