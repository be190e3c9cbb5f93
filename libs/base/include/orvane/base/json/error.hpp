// The one error of the JSON reader and writers: a message in the reader's
// fixed frames ("missing field `x`", "invalid type: ..., expected ...") and,
// for faults found in text, the line and column. Plain value; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orvane::base::json {

// What was found where something else was expected, worded for messages:
// `null`, `boolean `true``, `integer `-5``, `floating point `1.5``,
// `string "x"`, `sequence`, `map`.
struct Found {
    std::string text;

    static Found null();
    static Found boolean(bool value);
    static Found unsigned_integer(std::uint64_t value);
    static Found signed_integer(std::int64_t value);
    static Found floating(double value);
    static Found string(std::string_view value);
    static Found sequence();
    static Found map();
    // "unit variant", "newtype variant" and the like: any fixed word.
    static Found other(std::string_view words);
};

struct JsonError {
    enum class Kind {
        syntax,           // malformed text, trailing characters, depth limit
        eof,              // the text ended inside a value
        invalid_type,
        invalid_value,
        invalid_length,
        missing_field,
        duplicate_field,
        unknown_variant,
        unknown_field,
        custom,           // a value reader's own message (UUID, time grammar)
        write,            // a writer refused its input (invalid UTF-8)
    };

    Kind kind = Kind::custom;
    std::string message;
    // Position of the fault in the text read; line 0 means no position
    // (values read from a JSON value tree or a buffer carry none).
    std::size_t line = 0;
    std::size_t column = 0;

    bool has_position() const { return line > 0; }
    // The message, then " at line L column C" when the error has a position.
    std::string text() const;

    static JsonError syntax(std::string message, std::size_t line, std::size_t column);
    static JsonError invalid_type(const Found& found, std::string_view expected);
    static JsonError invalid_value(const Found& found, std::string_view expected);
    static JsonError invalid_length(std::size_t length, std::string_view expected);
    static JsonError missing_field(std::string_view name);
    static JsonError duplicate_field(std::string_view name);
    static JsonError unknown_variant(std::string_view given, std::span<const std::string_view> names);
    static JsonError unknown_field(std::string_view given, std::span<const std::string_view> names);
    static JsonError custom(std::string message);
    static JsonError write(std::string message);

    friend bool operator==(const JsonError&, const JsonError&) = default;
};

// "`a`" for one name, "`a` or `b`" for two, "one of `a`, `b`, `c`" for more.
std::string expected_names(std::span<const std::string_view> names);

}  // namespace orvane::base::json
