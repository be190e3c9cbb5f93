// Stored text forms of the task store's columns: readers and writers shared by
// the repositories. Pure.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/uuid.hpp"
#include "orvane/db/db_env.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::db {

namespace detail {

// Eight hex digits (either case) as the four bytes they spell, eight bytes
// at once; none when any byte is no hex digit.
inline std::optional<std::uint32_t> hex_word(std::uint64_t w) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    if (w & kHigh) return std::nullopt;
    // A byte's high bit says x >= lo, resp. x > hi, without carries, as
    // every byte is below 0x80.
    const auto at_least = [](std::uint64_t x, unsigned lo) { return x + kOnes * (0x80 - lo); };
    const auto above = [](std::uint64_t x, unsigned hi) { return x + kOnes * (0x7f - hi); };
    const std::uint64_t folded = w | kOnes * 0x20;  // 'A'..'F' to 'a'..'f'
    const std::uint64_t digit = at_least(w, '0') & ~above(w, '9');
    const std::uint64_t letter = at_least(folded, 'a') & ~above(folded, 'f');
    if (((digit | letter) & kHigh) != kHigh) return std::nullopt;
    // Digits keep their low four bits; letters add nine to theirs.
    const std::uint64_t v = (w & kOnes * 0x0f) + ((letter & kHigh) >> 7) * 9;
    // Bytes 2j and 2j+1 (text order) make output byte j.
    std::uint64_t p = ((v << 4) | (v >> 8)) & 0x00ff00ff00ff00ffull;
    p = (p | (p >> 8)) & 0x0000ffff0000ffffull;
    p = (p | (p >> 16)) & 0xffffffffull;
    return static_cast<std::uint32_t>(p);
}

}  // namespace detail

// The 8-4-4-4-12 form every stored id takes is read directly (hex in either
// case, as the general reader takes it); anything else goes through that reader.
inline std::optional<base::Uuid> parse_stored_uuid(std::string_view text) {
    if (std::endian::native == std::endian::little && text.size() == 36 && text[8] == '-' && text[13] == '-' &&
        text[18] == '-' && text[23] == '-') {
        // The 32 digits as four words of eight: 0-7, 9-12 with 14-17,
        // 19-22 with 24-27, 28-35.
        std::uint64_t w[4];
        std::memcpy(&w[0], text.data(), 8);
        std::memcpy(reinterpret_cast<char*>(&w[1]), text.data() + 9, 4);
        std::memcpy(reinterpret_cast<char*>(&w[1]) + 4, text.data() + 14, 4);
        std::memcpy(reinterpret_cast<char*>(&w[2]), text.data() + 19, 4);
        std::memcpy(reinterpret_cast<char*>(&w[2]) + 4, text.data() + 24, 4);
        std::memcpy(&w[3], text.data() + 28, 8);
        base::Uuid::Bytes bytes{};
        bool all = true;
        for (std::size_t i = 0; i < 4 && all; ++i) {
            const auto word = detail::hex_word(w[i]);
            all = word.has_value();
            if (all) std::memcpy(bytes.data() + 4 * i, &*word, 4);
        }
        if (all) return base::Uuid(bytes);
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
namespace detail {

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr std::int64_t days_since_epoch(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The instant of the form every stored instant takes,
// YYYY-MM-DDTHH:MM:SS+00:00 (or Z for the offset); none for anything else,
// which the general reader then decides.
inline std::optional<domain::Timestamp> stored_instant_form(std::string_view s) {
    if (s.size() != 25 && s.size() != 20) return std::nullopt;
    if (s.size() == 25 ? s.substr(19) != "+00:00" : s[19] != 'Z') return std::nullopt;
    if (s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':') return std::nullopt;
    static constexpr std::size_t kDigits[] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};
    for (const auto i : kDigits)
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
    const auto two = [&](std::size_t i) { return static_cast<unsigned>((s[i] - '0') * 10 + (s[i + 1] - '0')); };
    const unsigned year = two(0) * 100 + two(2), month = two(5), day = two(8);
    const unsigned hour = two(11), minute = two(14), second = two(17);
    if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    static constexpr unsigned kLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (day > kLength[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
    return domain::Timestamp::from_unix(days_since_epoch(year, month, day) * 86'400 + hour * 3600 + minute * 60 +
                                        second);
}

}  // namespace detail

inline std::optional<domain::Timestamp> parse_stored_instant(std::string_view text) {
    if (auto quick = detail::stored_instant_form(text)) return quick;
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
