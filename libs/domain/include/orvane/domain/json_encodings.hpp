// The JSON encodings that every task-model record shares: ids as UUID text,
// instants in the page form, civil dates, floating local date-times and
// integers; readers on the strict JSON reader, writers into
// JSON text and into JSON value maps. Stateless; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::domain {

// Expected texts of the invalid-type errors.
inline constexpr std::string_view kExpectedId = "a formatted UUID string";
inline constexpr std::string_view kExpectedTimestamp = "an RFC 3339 formatted date and time string";
inline constexpr std::string_view kExpectedCivilDate = "a formatted date string";
inline constexpr std::string_view kExpectedLocalDateTime = "a formatted date and time string";

// ---- readers -----------------------------------------------------------------
// A string the grammar or the UUID reader refuses fails with their message
// unchanged ("input is out of range", "UUID parsing failed: ...").

// Any of the four UUID text forms.
base::json::ReadResult<base::Uuid> read_id(base::json::Reader& r);
base::json::ReadResult<std::vector<base::Uuid>> read_id_list(base::json::Reader& r);
inline base::json::ReadResult<base::Uuid> read_uuid(base::json::Reader& r) { return read_id(r); }

// The relaxed grammar (the stored "+00:00" form and every offset accepted).
base::json::ReadResult<Timestamp> read_timestamp(base::json::Reader& r);

base::json::ReadResult<CivilDate> read_civil_date(base::json::Reader& r);
base::json::ReadResult<std::optional<CivilDate>> read_optional_civil_date(base::json::Reader& r);

base::json::ReadResult<CivilDateTime> read_local_datetime(base::json::Reader& r);

// Integers that fit the width; "u32" in messages.
base::json::ReadResult<std::uint32_t> read_u32(base::json::Reader& r);

// ---- writers into JSON text ----------------------------------------------------

// Page form, ending in "Z".
void write_timestamp(base::json::Writer& w, Timestamp ts);
void write_civil_date(base::json::Writer& w, CivilDate date);
// With the shortest exact fraction, no suffix.
void write_local_datetime(base::json::Writer& w, CivilDateTime dt);

// ---- JSON values ---------------------------------------------------------------
// The value of each kind.

nlohmann::json id_value(const base::Uuid& id);
inline nlohmann::json uuid_value(const base::Uuid& id) { return id_value(id); }
nlohmann::json timestamp_value(Timestamp ts);
nlohmann::json civil_date_value(CivilDate date);
nlohmann::json local_datetime_value(CivilDateTime dt);

}  // namespace orvane::domain
