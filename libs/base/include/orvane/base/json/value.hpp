// Helpers for free JSON values (nlohmann::json): type-strict equality,
// dumping that cannot throw on invalid UTF-8, writing with the record writer,
// and the strict reader's way of building a value from text.
// Stateless; any thread.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/base/json/error.hpp"
#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/writer.hpp"

namespace orvane::base::json {

// Equal when of the same kind and value: an integer never equals a float
// (1 is not 1.0), signed and unsigned integers compare by value, objects by
// their members, arrays element by element. Does not recurse.
bool strict_equal(const nlohmann::json& a, const nlohmann::json& b);

enum class InvalidUtf8 { fail, replace };

// Compact text of `v` (nlohmann's own form). Invalid UTF-8 in a string or
// key fails with a write error, or becomes U+FFFD with InvalidUtf8::replace.
ReadResult<std::string> dump(const nlohmann::json& v, InvalidUtf8 mode = InvalidUtf8::fail);

// Writes `v` with the record writer: compact, keys in byte order, floats in
// the writer's shortest form, invalid UTF-8 replaced.
void write_value(Writer& w, const nlohmann::json& v);

// Reads any JSON value into a tree (a repeated key keeps the later value;
// integers stay integers). From text this applies the depth limit and the
// reader's other checks.
ReadResult<nlohmann::json> read_json_value(Reader& r);
// Whole text: one value, then only white space.
ReadResult<nlohmann::json> parse_value(std::string_view text);

}  // namespace orvane::base::json
