/*
 * Builds the wording of JSON errors. A Found describes the value that was met, and the JsonError
 * factories join it, or a field name, with what was expected. The place is kept apart from the
 * message: apart from syntax, the factories leave line and column at 0, a reader that knows its
 * position can fill them in, and text() adds them at the end.
 */
#include "orvane/base/json/error.hpp"

#include "orvane/base/debug_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "json/utf8.hpp"

namespace orvane::base::json {
namespace {

// The name is not escaped, so a back tick inside it appears as it is.
std::string ticked(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '`';
    out += s;
    out += '`';
    return out;
}

}  // namespace

Found Found::null() { return {"null"}; }
Found Found::boolean(bool value) { return {value ? "boolean `true`" : "boolean `false`"}; }
Found Found::unsigned_integer(std::uint64_t value) { return {"integer `" + std::to_string(value) + "`"}; }
Found Found::signed_integer(std::int64_t value) { return {"integer `" + std::to_string(value) + "`"}; }

Found Found::floating(double value) {
    std::string text = "floating point `";
    // NaN and the infinities are taken out first; they have no point, so the code below would add
    // ".0" to them.
    if (std::isnan(value)) {
        text += "NaN";
    } else if (std::isinf(value)) {
        text += value < 0 ? "-inf" : "inf";
    } else {
        // Fixed notation runs to more than 300 characters for values such as 1e308 or 5e-324. 400
        // is enough for every double, so r.ec is not looked at.
        char buf[400];
        auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        std::string_view digits(buf, static_cast<std::size_t>(r.ptr - buf));
        text += digits;
        if (digits.find('.') == std::string_view::npos) text += ".0";
    }
    text += '`';
    return {std::move(text)};
}

Found Found::string(std::string_view value) {
    Found f{"string "};
    base::append_debug_string(f.text, value);
    return f;
}
Found Found::sequence() { return {"sequence"}; }
Found Found::map() { return {"map"}; }
Found Found::other(std::string_view words) { return {std::string(words)}; }

std::string JsonError::text() const {
    if (!has_position()) return message;
    return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

JsonError JsonError::syntax(std::string message, std::size_t line, std::size_t column) {
    return {Kind::syntax, std::move(message), line, column};
}
// For a value of the wrong kind, such as "invalid type: map, expected a string"; invalid_value is
// for the right kind with an unacceptable value.
JsonError JsonError::invalid_type(const Found& found, std::string_view expected) {
    return {Kind::invalid_type, "invalid type: " + found.text + ", expected " + std::string(expected), 0, 0};
}
JsonError JsonError::invalid_value(const Found& found, std::string_view expected) {
    return {Kind::invalid_value, "invalid value: " + found.text + ", expected " + std::string(expected), 0, 0};
}
JsonError JsonError::invalid_length(std::size_t length, std::string_view expected) {
    return {Kind::invalid_length,
            "invalid length " + std::to_string(length) + ", expected " + std::string(expected), 0, 0};
}
JsonError JsonError::missing_field(std::string_view name) {
    return {Kind::missing_field, "missing field " + ticked(name), 0, 0};
}
JsonError JsonError::duplicate_field(std::string_view name) {
    return {Kind::duplicate_field, "duplicate field " + ticked(name), 0, 0};
}
JsonError JsonError::unknown_variant(std::string_view given, std::span<const std::string_view> names) {
    std::string m = "unknown variant " + ticked(given);
    // The empty list needs its own ending, because expected_names gives an empty string for it.
    m += names.empty() ? ", there are no variants" : ", expected " + expected_names(names);
    return {Kind::unknown_variant, std::move(m), 0, 0};
}
JsonError JsonError::unknown_field(std::string_view given, std::span<const std::string_view> names) {
    std::string m = "unknown field " + ticked(given);
    m += names.empty() ? ", there are no fields" : ", expected " + expected_names(names);
    return {Kind::unknown_field, std::move(m), 0, 0};
}
JsonError JsonError::custom(std::string message) { return {Kind::custom, std::move(message), 0, 0}; }
JsonError JsonError::write(std::string message) { return {Kind::write, std::move(message), 0, 0}; }

// One name gives "`a`", two give "`a` or `b`", three give "one of `a`, `b`, `c`".
std::string expected_names(std::span<const std::string_view> names) {
    if (names.empty()) return {};
    if (names.size() == 1) return ticked(names[0]);
    if (names.size() == 2) return ticked(names[0]) + " or " + ticked(names[1]);
    std::string out = "one of ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += ", ";
        out += ticked(names[i]);
    }
    return out;
}

}  // namespace orvane::base::json
