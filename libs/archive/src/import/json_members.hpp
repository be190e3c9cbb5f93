// Looking into a parsed JSON value the way the JSON readers do: members by
// exact key, trimmed non-blank strings, whole numbers. Internal to the import
// readers.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "orvane/base/unicode.hpp"

namespace orvane::archive::json_members {

using nlohmann::json;

inline const json* member(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A string, trimmed, when not blank.
inline std::optional<std::string> text_of(const json* v) {
    if (!v || !v->is_string()) return std::nullopt;
    std::string_view t = base::trim_white_space(v->get_ref<const std::string&>());
    if (t.empty()) return std::nullopt;
    return std::string(t);
}

inline const std::string* string_of(const json* v) {
    return v && v->is_string() ? &v->get_ref<const std::string&>() : nullptr;
}

// A JSON integer, or a float with no fraction below 9e18 in magnitude.
inline std::optional<std::int64_t> whole_number(const json* v) {
    if (!v) return std::nullopt;
    if (v->is_number_unsigned())
        return static_cast<std::int64_t>(
            std::min<std::uint64_t>(v->get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
    if (v->is_number_integer()) return v->get<std::int64_t>();
    if (v->is_number_float()) {
        double d = v->get<double>();
        if (d < 9e18 && d > -9e18 && std::trunc(d) == d) return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

inline bool is_true(const json* v) { return v && v->is_boolean() && v->get<bool>(); }

}  // namespace orvane::archive::json_members
