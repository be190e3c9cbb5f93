// The id and time encodings as the record readers and writers of this
// library use them, plus the two plain-kind readers with the records'
// expected texts.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "orvane/base/json/reader.hpp"
#include "orvane/domain/json_encodings.hpp"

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

// Ids go straight from a fixed buffer into the output: task replies carry
// many of them and this is on the page's hot path.
inline void write_uuid(json::Writer& w, const base::Uuid& id) {
    static constexpr char kHex[] = "0123456789abcdef";
    char buf[38];
    std::size_t n = 0;
    buf[n++] = '"';
    const auto& b = id.bytes();
    for (std::size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) buf[n++] = '-';
        buf[n++] = kHex[b[i] >> 4];
        buf[n++] = kHex[b[i] & 15];
    }
    buf[n++] = '"';
    w.raw(std::string_view(buf, n));
}

inline json::ReadResult<std::string> read_text(json::Reader& r) { return r.read_string("a string"); }
inline json::ReadResult<bool> read_flag(json::Reader& r) { return r.read_bool("a boolean"); }

template <class T, class F>
nlohmann::json optional_value(const std::optional<T>& v, F make) {
    return v ? make(*v) : nlohmann::json(nullptr);
}

}  // namespace orvane::domain::codec
