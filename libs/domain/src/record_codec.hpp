// The id and time encodings as the record readers and writers of this
// library use them, plus the two plain-kind readers with the records'
// expected texts.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "orvane/base/json/reader.hpp"
#include "orvane/domain/json_encodings.hpp"
#include "uuid_text.hpp"

namespace orvane::domain::codec {

namespace json = base::json;

using domain::civil_date_value;
using domain::local_datetime_value;
using domain::read_civil_date;
using domain::read_local_datetime;
using domain::read_timestamp;
using domain::read_uuid;
using domain::timestamp_value;
using domain::uuid_value;
using domain::write_civil_date;
using domain::write_local_datetime;
using domain::write_timestamp;

inline void write_uuid(json::Writer& w, const base::Uuid& id) {
    QuotedUuid buf;
    w.raw(quoted_uuid(id, buf));
}

inline json::ReadResult<std::string> read_text(json::Reader& r) { return r.read_string("a string"); }
inline json::ReadResult<bool> read_flag(json::Reader& r) { return r.read_bool("a boolean"); }

template <class T, class F>
nlohmann::json optional_value(const std::optional<T>& v, F make) {
    return v ? make(*v) : nlohmann::json(nullptr);
}

}  // namespace orvane::domain::codec
