/*
 * Gives the database code one set of value readers with a common signature by forwarding to the
 * base JSON reader or the domain encodings. They hold no rules of their own, so a change in those
 * layers changes what stored columns accept.
 */
#include "json/json_value_readers.hpp"

#include "orvane/base/json/record.hpp"
#include "orvane/domain/json_encodings.hpp"

namespace orvane::db {

namespace json = base::json;

JsonRead<bool> read_bool_value(json::Reader& r) { return json::read_bool(r); }
JsonRead<std::uint32_t> read_u32_value(json::Reader& r) { return domain::read_u32(r); }
JsonRead<std::string> read_text_value(json::Reader& r) { return json::read_string(r); }

// Each element goes through read_text_value, so a list accepts exactly the strings a single text
// value accepts.
JsonRead<std::vector<std::string>> read_text_list_value(json::Reader& r) { return json::read_list(r, read_text_value); }
JsonRead<base::Uuid> read_uuid_value(json::Reader& r) { return domain::read_id(r); }
JsonRead<std::vector<base::Uuid>> read_uuid_list_value(json::Reader& r) { return domain::read_id_list(r); }
JsonRead<domain::Timestamp> read_instant_value(json::Reader& r) { return domain::read_timestamp(r); }

JsonRead<domain::CivilDate> read_civil_date_value(json::Reader& r) { return domain::read_civil_date(r); }

JsonRead<std::optional<domain::CivilDate>> read_optional_civil_date_value(json::Reader& r) {
    return domain::read_optional_civil_date(r);
}

}  // namespace orvane::db
