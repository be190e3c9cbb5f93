// The typed value readers the database library reads its JSON text with
// (settings row, marks, repeat rules, step details, snapshots). Each reads
// one value from the strict JSON reader and refuses what does not fit its
// kind exactly; none falls back to a default.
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
JsonRead<std::uint32_t> read_u32_value(base::json::Reader& r);
// A JSON string (escapes decoded); null is refused.
JsonRead<std::string> read_text_value(base::json::Reader& r);
// An array of strings only.
JsonRead<std::vector<std::string>> read_text_list_value(base::json::Reader& r);
// Ids in any of the four UUID text forms.
JsonRead<base::Uuid> read_uuid_value(base::json::Reader& r);
JsonRead<std::vector<base::Uuid>> read_uuid_list_value(base::json::Reader& r);
// Instants by the relaxed grammar; a refused text carries its message.
JsonRead<domain::Timestamp> read_instant_value(base::json::Reader& r);
JsonRead<domain::CivilDate> read_civil_date_value(base::json::Reader& r);
JsonRead<std::optional<domain::CivilDate>> read_optional_civil_date_value(base::json::Reader& r);

}  // namespace orvane::db
