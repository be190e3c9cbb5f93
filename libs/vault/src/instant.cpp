/*
 * Converts between timestamp text and an Instant, which holds whole seconds since 1970 in UTC plus
 * nanoseconds that count forward even before 1970. Parsing is a single left-to-right pass with a
 * strict and a loose zone grammar, followed by range checks and calendar arithmetic. Formatting
 * splits the seconds into days and time of day, and runs the calendar arithmetic backwards.
 * Divisions that may see negative values are adjusted to round down, so dates before 1970 work
 * too.
 */
#include "orvane/vault/instant.hpp"

#include <cstdio>

namespace orvane::vault {

namespace {

// Howard Hinnant's civil-date algorithms.
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    // Counts years from March, so the leap day comes last and month lengths follow one formula.
    // January and February belong to the previous year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March. For 1970-01-01 the shifted year is 1969 and doy is 306; era 4 and doe
    // 135080 then make 719468, which the final subtraction turns into day 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civil_from_days(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    // Integer division rounds toward zero, so negative day counts are shifted first to land in the
    // era below.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. For day 0, doe is 135080, and (135080 - 92 +
    // 3) / 365 gives 369, which is 1969 in March-based years.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

bool leap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must be 1 to 12, as it indexes the table; parse checks the month before calling.
unsigned month_days(std::int64_t y, unsigned m) {
    static const unsigned d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : d[m - 1];
}

struct Cursor {
    std::string_view s;
    std::size_t i = 0;
    bool done() const { return i >= s.size(); }
    char peek() const { return s[i]; }
};

// rfc3339 accepts Z or an offset written +hh:mm. loose also accepts UTC in either case, the
// Unicode minus sign U+2212, and offsets written +hh or +hhmm.
enum class Zone { rfc3339, loose };

base::Result<Instant, DateTimeError> parse(std::string_view text, Zone mode) {
    const DateTimeError premature = DateTimeError::premature_end();
    const DateTimeError invalid = DateTimeError::invalid_characters();
    const DateTimeError range = DateTimeError::out_of_range();
    Cursor c{text};
    // Reads exactly n digits, so 2024-1-05 fails at the second hyphen. Running out of text is
    // premature end, and any other character is invalid.
    auto digits = [&](int n, int& out) -> base::Result<void, DateTimeError> {
        out = 0;
        for (int k = 0; k < n; ++k) {
            if (c.done()) return std::unexpected(premature);
            char ch = c.peek();
            if (ch < '0' || ch > '9') return std::unexpected(invalid);
            out = out * 10 + (ch - '0');
            ++c.i;
        }
        return {};
    };
    auto expect = [&](char want) -> base::Result<void, DateTimeError> {
        if (c.done()) return std::unexpected(premature);
        if (c.peek() != want) return std::unexpected(invalid);
        ++c.i;
        return {};
    };
    int year, month, day, hour, minute, second;
    TRY(digits(4, year));
    TRY(expect('-'));
    TRY(digits(2, month));
    TRY(expect('-'));
    TRY(digits(2, day));
    if (c.done()) return std::unexpected(premature);
    if (c.peek() != 'T' && c.peek() != 't' && c.peek() != ' ') return std::unexpected(invalid);
    ++c.i;
    TRY(digits(2, hour));
    TRY(expect(':'));
    TRY(digits(2, minute));
    TRY(expect(':'));
    TRY(digits(2, second));
    std::uint32_t nanos = 0;
    if (!c.done() && c.peek() == '.') {
        ++c.i;
        int count = 0;
        while (!c.done() && c.peek() >= '0' && c.peek() <= '9') {
            // Digits past the ninth are read but dropped, so the fraction is cut off, not rounded.
            // Shorter fractions are scaled up below: .5 becomes 500000000.
            if (count < 9) nanos = nanos * 10 + static_cast<std::uint32_t>(c.peek() - '0');
            ++count;
            ++c.i;
        }
        if (count == 0) return std::unexpected(c.done() ? premature : invalid);
        for (int k = count; k < 9; ++k) nanos *= 10;
    }
    if (c.done()) return std::unexpected(premature);
    std::int64_t offset = 0;
    char z = c.peek();
    if (z == 'Z' || z == 'z') {
        ++c.i;
    } else if (mode == Zone::loose && text.size() - c.i >= 3 &&
               (text[c.i] | 0x20) == 'u' && (text[c.i + 1] | 0x20) == 't' && (text[c.i + 2] | 0x20) == 'c') {
        // Setting bit 0x20 folds ASCII capitals to lower case, so UTC, utc and Utc all match.
        c.i += 3;
    } else {
        int sign = 0;
        if (z == '+') sign = 1, ++c.i;
        else if (z == '-') sign = -1, ++c.i;
        else if (mode == Zone::loose && text.substr(c.i).starts_with("\xE2\x88\x92")) sign = -1, c.i += 3;
        else return std::unexpected(invalid);
        int oh, om = 0;
        TRY(digits(2, oh));
        if (!c.done() && c.peek() == ':') {
            ++c.i;
            TRY(digits(2, om));
        } else if (mode == Zone::rfc3339) {
            return std::unexpected(c.done() ? premature : invalid);
        } else if (!c.done()) {
            TRY(digits(2, om));
        }
        if (oh > 23 || om > 59) return std::unexpected(range);
        // Local time is ahead of UTC for a positive offset, so the offset is subtracted later:
        // 12:00+02:00 becomes 10:00 UTC.
        offset = sign * (oh * 3600 + om * 60);
    }
    if (!c.done()) return std::unexpected(DateTimeError::trailing_input());
    if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 60)
        return std::unexpected(range);
    if (static_cast<unsigned>(day) > month_days(year, static_cast<unsigned>(month)))
        return std::unexpected(range);
    if (second == 60) {  // a leap second reads as the last second plus its fraction
        second = 59;
        nanos += 1000000000u;
    }
    std::int64_t secs = days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
                        hour * 3600 + minute * 60 + second - offset;
    // Only a leap second gets here. 23:59:60.25 was turned into second 59 with 1250000000
    // nanoseconds, and now carries over to 00:00:00.25 of the next day. The sum stays below 2^32.
    if (nanos >= 1000000000u) {
        secs += 1;
        nanos -= 1000000000u;
    }
    return Instant{secs, nanos};
}

}  // namespace

Instant Instant::from_time_point(std::chrono::system_clock::time_point t) {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
    std::int64_t secs = ns / 1000000000;
    std::int64_t rem = ns % 1000000000;
    // Keeps nanos in 0 to 999999999 for times before 1970: -1 ns becomes second -1 with 999999999
    // nanoseconds.
    if (rem < 0) {
        rem += 1000000000;
        secs -= 1;
    }
    return {secs, static_cast<std::uint32_t>(rem)};
}

std::string format_instant(const Instant& t, std::string_view suffix) {
    // Rounds down for negative seconds, so rem is always 0 to 86399. Second -1 gives day -1 and
    // rem 86399, which prints as 1969-12-31T23:59:59.
    std::int64_t days = t.seconds >= 0 ? t.seconds / 86400 : -((-t.seconds + 86399) / 86400);
    std::int64_t rem = t.seconds - days * 86400;
    std::int64_t y;
    unsigned m, d;
    civil_from_days(days, y, m, d);
    char buf[64];
    // Years outside 0 to 9999 carry a sign, as in -0001 or +10000.
    if (y >= 0 && y <= 9999)
        std::snprintf(buf, sizeof buf, "%04lld", static_cast<long long>(y));
    else
        std::snprintf(buf, sizeof buf, "%+05lld", static_cast<long long>(y));
    std::string out = buf;
    std::snprintf(buf, sizeof buf, "-%02u-%02uT%02lld:%02lld:%02lld", m, d, static_cast<long long>(rem / 3600),
                  static_cast<long long>(rem / 60 % 60), static_cast<long long>(rem % 60));
    out += buf;
    if (t.nanos != 0) {
        // Uses the shortest of 3, 6 or 9 digits that loses nothing: 500000000 prints as .500, but
        // 1500 needs .000001500.
        if (t.nanos % 1000000 == 0) std::snprintf(buf, sizeof buf, ".%03u", t.nanos / 1000000);
        else if (t.nanos % 1000 == 0) std::snprintf(buf, sizeof buf, ".%06u", t.nanos / 1000);
        else std::snprintf(buf, sizeof buf, ".%09u", t.nanos);
        out += buf;
    }
    out += suffix;
    return out;
}

// Passes zero nanoseconds so that format_instant adds no fraction of its own, then appends exactly
// three digits, cut off and not rounded. 2024-05-06T07:08:09 with 12345678 ns gives
// 20240506T070809.012Z.
std::string format_compact_stamp(const Instant& t) {
    std::string full = format_instant(Instant{t.seconds, 0}, "");
    std::string out;
    for (char ch : full)
        if (ch != '-' && ch != ':') out += ch;
    char buf[16];
    std::snprintf(buf, sizeof buf, ".%03uZ", t.nanos / 1000000);
    return out + buf;
}

std::string DateTimeError::text() const {
    switch (kind) {
        case Kind::PrematureEnd: return "premature end of input";
        case Kind::InvalidCharacters: return "input contains invalid characters";
        case Kind::OutOfRange: return "input is out of range";
        case Kind::TrailingInput: return "trailing input";
    }
    return "input contains invalid characters";
}

base::Result<Instant, DateTimeError> parse_datetime_text(std::string_view text) {
    return parse(text, Zone::loose);
}

base::Result<Instant, DateTimeError> parse_rfc3339(std::string_view text) {
    return parse(text, Zone::rfc3339);
}

}  // namespace orvane::vault
