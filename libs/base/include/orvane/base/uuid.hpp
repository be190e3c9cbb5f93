// Uuid: a 16-byte identifier, ordered and hashable, with random (v4) and
// name-based (v5) generation, its lower-case hyphenated text form and a
// reader of the four text forms. A value type; any thread may use it.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "orvane/base/result.hpp"

namespace orvane::base {

// Why a text or byte slice is not a UUID. `message()` is the full text
// callers report: "UUID parsing failed: " and the description.
struct UuidParseError {
    enum class Kind {
        invalid_character,  // "invalid character: found `C` at I"
        group_count,        // "invalid group count: expected 5, found N"
        group_length,       // "invalid group length in group G: expected E, found F"
        simple_length,      // "invalid length: found N"
        invalid_utf8,       // "non-UTF8 input"
    };

    Kind kind = Kind::simple_length;
    std::string description;

    std::string message() const { return "UUID parsing failed: " + description; }

    friend bool operator==(const UuidParseError&, const UuidParseError&) = default;
};

class Uuid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr Uuid() = default;  // the nil UUID
    constexpr explicit Uuid(const Bytes& bytes) : bytes_(bytes) {}

    // Accepts 32 hex digits, the 8-4-4-4-12 hyphenated form, that form in
    // braces, or after "urn:uuid:" (prefix in any case); hex in either case.
    // Nothing else: no surrounding white space.
    static Result<Uuid, UuidParseError> parse(std::string_view text);

    // A random (version 4) UUID from the system's random source; a failing
    // source is an `unavailable` error.
    static Result<Uuid, Error> new_v4();
    // Stamps version 4 and the RFC 4122 variant onto 16 given random bytes.
    static Uuid v4_from_random(Bytes random);
    // Name-based, SHA-1 (version 5): namespace bytes then the name's bytes.
    // An `internal` error when the digest cannot be computed.
    static Result<Uuid, Error> new_v5(const Uuid& name_space, std::string_view name);

    constexpr const Bytes& bytes() const { return bytes_; }

    // 36 characters, lower-case hex, groups 8-4-4-4-12.
    std::string to_string() const;
    // 32 lower-case hex digits without hyphens.
    std::string to_simple_string() const;

    friend constexpr auto operator<=>(const Uuid&, const Uuid&) = default;
    friend constexpr bool operator==(const Uuid&, const Uuid&) = default;

private:
    Bytes bytes_{};
};

}  // namespace orvane::base

template <>
struct std::hash<orvane::base::Uuid> {
    std::size_t operator()(const orvane::base::Uuid& id) const noexcept;
};
