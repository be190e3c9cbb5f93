/*
 * Reads and writes ids, instants, civil dates and local date-times as JSON strings. Readers take
 * the string from the reader, hand it to the matching parser and turn a refusal into a JSON error
 * located by that reader. On the way out, the write_ functions feed a streaming writer and the
 * _value functions build nlohmann values; for times both use the same formatters, so their texts
 * agree.
 */
#include "orvane/domain/json_encodings.hpp"

#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::domain {

namespace json = base::json;

namespace {

// A JSON string handed to `parse`; its refusal becomes the error text.
template <class Parse>
auto read_text_kind(json::Reader& r, std::string_view expected, Parse parse)
    -> json::ReadResult<typename decltype(parse(std::string_view{}))::value_type> {
    const std::string_view text = TRY(r.read_str(expected));
    auto value = parse(text);
    if (!value) return std::unexpected(r.locate(json::JsonError::custom(std::string(value.error().message()))));
    return *value;
}

}  // namespace

json::ReadResult<base::Uuid> read_id(json::Reader& r) {
    const std::string_view text = TRY(r.read_str(kExpectedId));
    auto id = base::Uuid::parse(text);
    // A string that is no valid id fails with the parser's own message, passed through the
    // reader's locate.
    if (!id) return std::unexpected(r.locate(json::JsonError::custom(id.error().message())));
    return *id;
}

// Each element goes through read_id, so list elements follow the same rules as a single id.
json::ReadResult<std::vector<base::Uuid>> read_id_list(json::Reader& r) { return json::read_list(r, read_id); }

json::ReadResult<Timestamp> read_timestamp(json::Reader& r) {
    return read_text_kind(r, kExpectedTimestamp, [](std::string_view t) { return parse_timestamp_text(t); });
}

json::ReadResult<CivilDate> read_civil_date(json::Reader& r) {
    return read_text_kind(r, kExpectedCivilDate, [](std::string_view t) { return parse_civil_date(t); });
}

json::ReadResult<std::optional<CivilDate>> read_optional_civil_date(json::Reader& r) {
    return json::read_optional(r, read_civil_date);
}

json::ReadResult<CivilDateTime> read_local_datetime(json::Reader& r) {
    return read_text_kind(r, kExpectedLocalDateTime, [](std::string_view t) { return parse_local_datetime(t); });
}

json::ReadResult<std::uint32_t> read_u32(json::Reader& r) { return r.read_integer<std::uint32_t>(); }

// Uses the page form ending in "Z", not the stored form ending in "+00:00".
void write_timestamp(json::Writer& w, Timestamp ts) { w.string(format_timestamp_z(ts)); }

void write_civil_date(json::Writer& w, CivilDate date) { w.string(format_civil_date(date)); }

// Keeps a fraction of a second, which the column form from format_local_datetime would drop.
void write_local_datetime(json::Writer& w, CivilDateTime dt) { w.string(format_local_datetime_json(dt)); }

nlohmann::json id_value(const base::Uuid& id) { return id.to_string(); }

nlohmann::json timestamp_value(Timestamp ts) { return format_timestamp_z(ts); }
nlohmann::json civil_date_value(CivilDate date) { return format_civil_date(date); }
nlohmann::json local_datetime_value(CivilDateTime dt) { return format_local_datetime_json(dt); }

}  // namespace orvane::domain
