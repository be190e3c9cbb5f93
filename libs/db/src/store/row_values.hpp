// Stored text forms of the task store's columns: readers and writers shared by
// the repositories. Pure.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/uuid.hpp"
#include "orvane/db/db_env.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::db {

// The 8-4-4-4-12 form every stored id takes is read directly (hex in either
// case, as the general reader takes it); anything else goes through that reader.
inline std::optional<base::Uuid> parse_stored_uuid(std::string_view text) {
    // Digit values by byte, -1 for a byte that is no hex digit.
    static constexpr auto kHex = [] {
        std::array<std::int8_t, 256> t{};
        for (auto& v : t) v = -1;
        for (int c = '0'; c <= '9'; ++c) t[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - '0');
        for (int c = 'a'; c <= 'f'; ++c) t[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'a' + 10);
        for (int c = 'A'; c <= 'F'; ++c) t[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'A' + 10);
        return t;
    }();
    static constexpr std::array<std::uint8_t, 16> kAt = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
    if (text.size() == 36 && text[8] == '-' && text[13] == '-' && text[18] == '-' && text[23] == '-') {
        base::Uuid::Bytes bytes{};
        int bad = 0;
        for (std::size_t b = 0; b < 16; ++b) {
            const int hi = kHex[static_cast<unsigned char>(text[kAt[b]])];
            const int lo = kHex[static_cast<unsigned char>(text[kAt[b] + 1u])];
            bad |= hi | lo;
            bytes[b] = static_cast<std::uint8_t>((hi << 4) | (lo & 0xf));
        }
        if (bad >= 0) return base::Uuid(bytes);
    }
    auto id = base::Uuid::parse(text);
    if (!id) return std::nullopt;
    return *id;
}

inline std::optional<domain::CivilDate> parse_stored_date(std::string_view text) {
    // The stored form itself is read directly; anything else goes through the pattern reader.
    const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    if (text.size() == 10 && text[4] == '-' && text[7] == '-' && digit(0) && digit(1) && digit(2) && digit(3) &&
        digit(5) && digit(6) && digit(8) && digit(9)) {
        const auto num = [&](std::size_t i, std::size_t n) {
            int v = 0;
            for (std::size_t k = 0; k < n; ++k) v = v * 10 + (text[i + k] - '0');
            return v;
        };
        return domain::new_civil_date(num(0, 4), num(5, 2), num(8, 2));
    }
    auto d = domain::parse_date_with_pattern(text, "%Y-%m-%d");
    if (!d) return std::nullopt;
    return *d;
}
inline std::optional<domain::Timestamp> parse_stored_instant(std::string_view text) {
    auto t = domain::parse_rfc3339_timestamp(text);
    if (!t) return std::nullopt;
    return *t;
}
inline std::optional<domain::CivilDateTime> parse_stored_local(std::string_view text) {
    auto t = domain::parse_datetime_with_pattern(text, "%Y-%m-%dT%H:%M:%S");
    if (!t) return std::nullopt;
    return *t;
}

inline std::string instant_text(domain::Timestamp t) { return domain::format_timestamp_rfc3339(t); }
inline std::optional<std::string> instant_text(const std::optional<domain::Timestamp>& t) {
    if (!t) return std::nullopt;
    return instant_text(*t);
}
inline std::optional<std::string> date_text(const std::optional<domain::CivilDate>& d) {
    if (!d) return std::nullopt;
    return domain::format_civil_date(*d);
}
inline std::optional<std::string> local_text(const std::optional<domain::CivilDateTime>& d) {
    if (!d) return std::nullopt;
    return domain::format_local_datetime(*d);
}

// The field readers of task rows: empty plus a field warning when unreadable.
std::optional<domain::CivilDate> read_optional_date(const std::optional<std::string_view>& text, const DbEnv& env,
                                                    std::string_view task_id, std::string_view column);
std::optional<domain::Timestamp> read_optional_instant(const std::optional<std::string_view>& text, const DbEnv& env,
                                                       std::string_view task_id, std::string_view column);

}  // namespace orvane::db
