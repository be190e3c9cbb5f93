// The typed value readers the database library reads its JSON text with
// (settings row, marks, repeat rules, step details, snapshots), and the
// writer of put-offs. Each reads one value from the strict JSON reader and
// refuses what does not fit its kind exactly; none falls back to a default.
// Stateless; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/domain/marks.hpp"
#include "orvane/domain/schedule_pattern.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::db {

template <class T>
using JsonRead = base::json::ReadResult<T>;

// `true` or `false` only.
JsonRead<bool> read_bool_value(base::json::Reader& r);
// JSON integers that fit; a fraction or exponent is refused, never rounded.
JsonRead<std::uint8_t> read_u8_value(base::json::Reader& r);
JsonRead<std::int8_t> read_i8_value(base::json::Reader& r);
JsonRead<std::uint32_t> read_u32_value(base::json::Reader& r);
// A JSON string (escapes decoded); null is refused.
JsonRead<std::string> read_text_value(base::json::Reader& r);
JsonRead<std::optional<std::string>> read_optional_text_value(base::json::Reader& r);
// An array of strings only.
JsonRead<std::vector<std::string>> read_text_list_value(base::json::Reader& r);
JsonRead<std::vector<std::uint8_t>> read_u8_list_value(base::json::Reader& r);
JsonRead<std::vector<std::int8_t>> read_i8_list_value(base::json::Reader& r);
// Ids in any of the four UUID text forms.
JsonRead<base::Uuid> read_uuid_value(base::json::Reader& r);
JsonRead<std::vector<base::Uuid>> read_uuid_list_value(base::json::Reader& r);
// Instants by the relaxed grammar; a refused text carries its message.
JsonRead<domain::Timestamp> read_instant_value(base::json::Reader& r);
JsonRead<std::optional<domain::Timestamp>> read_optional_instant_value(base::json::Reader& r);
JsonRead<domain::CivilDate> read_civil_date_value(base::json::Reader& r);
JsonRead<std::optional<domain::CivilDate>> read_optional_civil_date_value(base::json::Reader& r);
JsonRead<std::optional<domain::CivilDateTime>> read_optional_local_datetime_value(base::json::Reader& r);
// null (none), {"on": date, "until": date} (both required, other keys
// skipped) or ["on", "until"] (exactly two elements).
JsonRead<std::optional<domain::PutOff>> read_put_off_value(base::json::Reader& r);
// One of "daily", "weekly", "monthly", "monthly_nth", "monthly_days",
// "monthly_workday", "yearly", exactly (case included).
JsonRead<domain::PatternKind> read_cadence_value(base::json::Reader& r);

// {"on":"YYYY-MM-DD","until":"YYYY-MM-DD"}, or null when absent.
void write_put_off(base::json::Writer& w, const std::optional<domain::PutOff>& put_off);

}  // namespace orvane::db
