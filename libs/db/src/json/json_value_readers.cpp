#include "json/json_value_readers.hpp"

#include <array>
#include <string_view>

#include "orvane/base/json/record.hpp"
#include "orvane/domain/json_encodings.hpp"

namespace orvane::db {

namespace json = base::json;

namespace {

constexpr std::array<std::string_view, 7> kCadenceNames = {
    "daily", "weekly", "monthly", "monthly_nth", "monthly_days", "monthly_workday", "yearly"};

const auto& put_off_fields() {
    static const auto fields =
        json::record<domain::PutOff>({.expected = "struct PutOff", .array_expected = "struct PutOff with 2 elements"},
                                     json::required("on", &domain::PutOff::on, domain::read_civil_date),
                                     json::required("until", &domain::PutOff::until, domain::read_civil_date));
    return fields;
}

}  // namespace

JsonRead<bool> read_bool_value(json::Reader& r) { return json::read_bool(r); }
JsonRead<std::uint8_t> read_u8_value(json::Reader& r) { return domain::read_u8(r); }
JsonRead<std::int8_t> read_i8_value(json::Reader& r) { return domain::read_i8(r); }
JsonRead<std::uint32_t> read_u32_value(json::Reader& r) { return domain::read_u32(r); }
JsonRead<std::string> read_text_value(json::Reader& r) { return json::read_string(r); }

JsonRead<std::optional<std::string>> read_optional_text_value(json::Reader& r) {
    return json::read_optional(r, read_text_value);
}

JsonRead<std::vector<std::string>> read_text_list_value(json::Reader& r) { return json::read_list(r, read_text_value); }
JsonRead<std::vector<std::uint8_t>> read_u8_list_value(json::Reader& r) { return domain::read_u8_list(r); }
JsonRead<std::vector<std::int8_t>> read_i8_list_value(json::Reader& r) { return domain::read_i8_list(r); }
JsonRead<base::Uuid> read_uuid_value(json::Reader& r) { return domain::read_id(r); }
JsonRead<std::vector<base::Uuid>> read_uuid_list_value(json::Reader& r) { return domain::read_id_list(r); }
JsonRead<domain::Timestamp> read_instant_value(json::Reader& r) { return domain::read_timestamp(r); }

JsonRead<std::optional<domain::Timestamp>> read_optional_instant_value(json::Reader& r) {
    return domain::read_optional_timestamp(r);
}

JsonRead<domain::CivilDate> read_civil_date_value(json::Reader& r) { return domain::read_civil_date(r); }

JsonRead<std::optional<domain::CivilDate>> read_optional_civil_date_value(json::Reader& r) {
    return domain::read_optional_civil_date(r);
}

JsonRead<std::optional<domain::CivilDateTime>> read_optional_local_datetime_value(json::Reader& r) {
    return domain::read_optional_local_datetime(r);
}

JsonRead<std::optional<domain::PutOff>> read_put_off_value(json::Reader& r) {
    return json::read_optional(r, [](json::Reader& in) { return json::read_record(in, put_off_fields()); });
}

JsonRead<domain::PatternKind> read_cadence_value(json::Reader& r) {
    const std::size_t index = TRY(json::read_variant_identifier(r, kCadenceNames));
    return static_cast<domain::PatternKind>(index);
}

void write_put_off(json::Writer& w, const std::optional<domain::PutOff>& put_off) {
    if (!put_off) {
        w.null();
        return;
    }
    w.begin_object();
    w.key("on");
    domain::write_civil_date(w, put_off->on);
    w.key("until");
    domain::write_civil_date(w, put_off->until);
    w.end_object();
}

}  // namespace orvane::db
