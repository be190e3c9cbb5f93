// Scanners shared by the strict reader, the item core and the pattern
// reader. Each takes the remaining text and gives what it leaves.
// Internal to the domain library.
#pragma once

#include <cstdint>
#include <string_view>

#include "orvane/domain/time/grammar.hpp"

namespace orvane::domain::detail {

// Digits after a point: one or more required, the first nine count.
struct FractionScan {
    std::string_view rest;
    std::int32_t nanos;
};
TimeResult<FractionScan> scan_fraction(std::string_view s);

enum class OffsetColons : std::uint8_t {
    exactly_one,  // the strict reader: one ':' between hours and minutes
    any_run,      // any run of colons and white space, also none
};

struct OffsetRules {
    bool allow_z = false;
    OffsetColons colons = OffsetColons::any_run;
    bool allow_missing_minutes = false;
};

struct OffsetScan {
    std::string_view rest;
    std::int32_t seconds;
};
TimeResult<OffsetScan> scan_offset(std::string_view s, OffsetRules rules);

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace orvane::domain::detail
