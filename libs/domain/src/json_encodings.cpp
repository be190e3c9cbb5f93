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
    if (!id) return std::unexpected(r.locate(json::JsonError::custom(id.error().message())));
    return *id;
}

json::ReadResult<std::optional<base::Uuid>> read_optional_id(json::Reader& r) { return json::read_optional(r, read_id); }

json::ReadResult<std::vector<base::Uuid>> read_id_list(json::Reader& r) { return json::read_list(r, read_id); }

json::ReadResult<Timestamp> read_timestamp(json::Reader& r) {
    return read_text_kind(r, kExpectedTimestamp, [](std::string_view t) { return parse_timestamp_text(t); });
}

json::ReadResult<std::optional<Timestamp>> read_optional_timestamp(json::Reader& r) {
    return json::read_optional(r, read_timestamp);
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

json::ReadResult<std::optional<CivilDateTime>> read_optional_local_datetime(json::Reader& r) {
    return json::read_optional(r, read_local_datetime);
}

json::ReadResult<std::uint8_t> read_u8(json::Reader& r) { return r.read_integer<std::uint8_t>(); }
json::ReadResult<std::int8_t> read_i8(json::Reader& r) { return r.read_integer<std::int8_t>(); }
json::ReadResult<std::int32_t> read_i32(json::Reader& r) { return r.read_integer<std::int32_t>(); }
json::ReadResult<std::uint32_t> read_u32(json::Reader& r) { return r.read_integer<std::uint32_t>(); }
json::ReadResult<std::uint64_t> read_u64(json::Reader& r) { return r.read_integer<std::uint64_t>(); }

json::ReadResult<std::optional<std::int32_t>> read_optional_i32(json::Reader& r) { return json::read_optional(r, read_i32); }
json::ReadResult<std::optional<std::uint32_t>> read_optional_u32(json::Reader& r) { return json::read_optional(r, read_u32); }

json::ReadResult<std::vector<std::int8_t>> read_i8_list(json::Reader& r) { return json::read_list(r, read_i8); }
json::ReadResult<std::vector<std::uint8_t>> read_u8_list(json::Reader& r) { return json::read_list(r, read_u8); }

void write_id(json::Writer& w, const base::Uuid& id) { w.string(id.to_string()); }

void write_optional_id(json::Writer& w, const std::optional<base::Uuid>& id) {
    if (id) write_id(w, *id);
    else w.null();
}

void write_id_list(json::Writer& w, std::span<const base::Uuid> ids) {
    w.begin_array();
    for (const auto& id : ids) write_id(w, id);
    w.end_array();
}

void write_timestamp(json::Writer& w, Timestamp ts) { w.string(format_timestamp_z(ts)); }

void write_optional_timestamp(json::Writer& w, const std::optional<Timestamp>& ts) {
    if (ts) write_timestamp(w, *ts);
    else w.null();
}

void write_civil_date(json::Writer& w, CivilDate date) { w.string(format_civil_date(date)); }

void write_optional_civil_date(json::Writer& w, const std::optional<CivilDate>& date) {
    if (date) write_civil_date(w, *date);
    else w.null();
}

void write_local_datetime(json::Writer& w, CivilDateTime dt) { w.string(format_local_datetime_json(dt)); }

void write_optional_local_datetime(json::Writer& w, const std::optional<CivilDateTime>& dt) {
    if (dt) write_local_datetime(w, *dt);
    else w.null();
}

nlohmann::json id_value(const base::Uuid& id) { return id.to_string(); }
nlohmann::json optional_id_value(const std::optional<base::Uuid>& id) { return id ? id_value(*id) : nullptr; }

nlohmann::json id_list_value(std::span<const base::Uuid> ids) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& id : ids) out.push_back(id_value(id));
    return out;
}

nlohmann::json timestamp_value(Timestamp ts) { return format_timestamp_z(ts); }
nlohmann::json optional_timestamp_value(const std::optional<Timestamp>& ts) {
    return ts ? timestamp_value(*ts) : nullptr;
}
nlohmann::json civil_date_value(CivilDate date) { return format_civil_date(date); }
nlohmann::json optional_civil_date_value(const std::optional<CivilDate>& date) {
    return date ? civil_date_value(*date) : nullptr;
}
nlohmann::json local_datetime_value(CivilDateTime dt) { return format_local_datetime_json(dt); }
nlohmann::json optional_local_datetime_value(const std::optional<CivilDateTime>& dt) {
    return dt ? local_datetime_value(*dt) : nullptr;
}

nlohmann::json i8_list_value(std::span<const std::int8_t> values) {
    nlohmann::json out = nlohmann::json::array();
    for (const std::int8_t v : values) out.push_back(static_cast<std::int64_t>(v));
    return out;
}

nlohmann::json u8_list_value(std::span<const std::uint8_t> values) {
    nlohmann::json out = nlohmann::json::array();
    for (const std::uint8_t v : values) out.push_back(static_cast<std::uint64_t>(v));
    return out;
}

json::ReadResult<void> put_member(nlohmann::json& map, std::string_view key, nlohmann::json value) {
    if (map.is_null()) map = nlohmann::json::object();
    if (!map.is_object())
        return std::unexpected(json::JsonError::write("cannot add member `" + std::string(key) + "` to a " +
                                                      std::string(map.type_name())));
    map[std::string(key)] = std::move(value);
    return {};
}

}  // namespace orvane::domain
