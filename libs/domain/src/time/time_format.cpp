/*
 * Writes timestamps and civil dates and times in fixed ISO-style forms. The inputs are broken into
 * DateTimeFields by fields_of, and the helpers append date, time, fraction and suffix in that
 * order to the caller's buffer. The format_ functions wrap the same helpers around a new string,
 * while the append_ functions add to an existing one and leave its earlier content in place, so
 * both give the same text.
 */
#include "orvane/domain/time/time_format.hpp"

#include <cstdint>
#include <cstring>

#include "time/text_digits.hpp"
#include "time/time_append.hpp"

namespace orvane::domain {

using detail::append_digits;
using detail::append_year;

// Uses the shortest of 0, 3, 6 or 9 digits that loses nothing: 0 writes nothing, 500,000,000 gives
// ".500", 1,000 gives ".000001" and 1,500 gives ".000001500". nanos must be below one second, or
// the group grows past its width.
void append_shortest_fraction(std::uint32_t nanos, std::string& out) {
    if (nanos == 0) return;
    out.push_back('.');
    if (nanos % 1'000'000 == 0)
        append_digits(out, nanos / 1'000'000, 3);
    else if (nanos % 1'000 != 0)
        append_digits(out, nanos, 9);
    else
        append_digits(out, nanos / 1'000, 6);
}

namespace {

// DateTimeFields holds a plain signed number, so it is brought into the range
// append_shortest_fraction needs.
std::uint32_t clamp_nanos(std::int32_t ns) {
    if (ns < 0) return 0;
    if (ns > 999'999'999) return 999'999'999;
    return static_cast<std::uint32_t>(ns);
}

void append_date(const DateTimeFields& f, std::string& out) {
    append_year(out, f.year);
    out.push_back('-');
    append_digits(out, f.month, 2);
    out.push_back('-');
    append_digits(out, f.day, 2);
}

void append_hms(const DateTimeFields& f, std::string& out) {
    append_digits(out, f.hour, 2);
    out.push_back(':');
    append_digits(out, f.minute, 2);
    out.push_back(':');
    append_digits(out, f.second, 2);
}

// Two digits of 0..99 from one table entry.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// v must be 0..99, as nothing is checked here; in_pairs is the test to make first. For 37 the copy
// starts at offset 74 and takes '3' and '7'. No terminator is written.
void put_pair(char* at, std::int32_t v) {
    std::memcpy(at, kPairs + 2 * v, 2);
}

// A negative v becomes a huge unsigned number, so the one comparison also rejects it.
bool in_pairs(std::int32_t v) { return static_cast<std::uint32_t>(v) <= 99; }

void append_datetime_seconds(const DateTimeFields& f, std::string& out) {
    // Every instant the program keeps has a four-digit year and fields in
    // range: those go in as one append, the rest digit by digit.
    if (static_cast<std::uint32_t>(f.year) <= 9999 && in_pairs(f.month) && in_pairs(f.day) && in_pairs(f.hour) &&
        in_pairs(f.minute) && in_pairs(f.second)) {
        // The separators are already in place and the digits fill the zeros between them. There is
        // no terminator, so the append below must pass the length.
        char buf[19] = {0, 0, 0, 0, '-', 0, 0, '-', 0, 0, 'T', 0, 0, ':', 0, 0, ':', 0, 0};
        // Splits the year into two pairs: 2024 gives 20 and 24. This relies on the 0..9999 test
        // above.
        put_pair(buf, f.year / 100);
        put_pair(buf + 2, f.year % 100);
        put_pair(buf + 5, f.month);
        put_pair(buf + 8, f.day);
        put_pair(buf + 11, f.hour);
        put_pair(buf + 14, f.minute);
        put_pair(buf + 17, f.second);
        out.append(buf, sizeof buf);
        return;
    }
    // Same layout for the remaining cases, where the text may be longer, as with a signed year:
    // -0044-03-15T00:00:00.
    append_date(f, out);
    out.push_back('T');
    append_hms(f, out);
}

void append_civil_datetime(const DateTimeFields& fields, std::string_view suffix, std::string& out) {
    append_datetime_seconds(fields, out);
    append_shortest_fraction(clamp_nanos(fields.nanosecond), out);
    out.append(suffix);
}

}  // namespace

std::string format_civil_datetime(const DateTimeFields& fields, std::string_view suffix) {
    std::string out;
    // 19 characters for date and time, 10 for a nine-digit fraction and 6 for "+00:00".
    out.reserve(35);
    append_civil_datetime(fields, suffix, out);
    return out;
}

std::string format_timestamp_rfc3339(Timestamp ts) { return format_civil_datetime(fields_of(ts), "+00:00"); }

std::string format_timestamp_z(Timestamp ts) { return format_civil_datetime(fields_of(ts), "Z"); }

void append_timestamp_z(Timestamp ts, std::string& out) { append_civil_datetime(fields_of(ts), "Z", out); }

std::string format_timestamp_millis_z(Timestamp ts) {
    const DateTimeFields f = fields_of(ts);
    std::string out;
    out.reserve(24);
    append_datetime_seconds(f, out);
    out.push_back('.');
    append_digits(out, clamp_nanos(f.nanosecond) / 1'000'000, 3);
    out.push_back('Z');
    return out;
}

// Drops the fraction. As fields_of counts nanoseconds forward from the second below, this moves to
// the earlier second before 1970 as well.
std::string format_timestamp_seconds_z(Timestamp ts) {
    std::string out;
    out.reserve(20);
    append_datetime_seconds(fields_of(ts), out);
    out.push_back('Z');
    return out;
}

std::string format_local_datetime(CivilDateTime dt) {
    std::string out;
    out.reserve(19);
    append_datetime_seconds(fields_of(dt), out);
    return out;
}

std::string format_local_datetime_json(CivilDateTime dt) { return format_civil_datetime(fields_of(dt), ""); }

void append_local_datetime_json(CivilDateTime dt, std::string& out) { append_civil_datetime(fields_of(dt), "", out); }

std::string format_civil_date(CivilDate date) {
    std::string out;
    out.reserve(10);
    append_date(fields_of(date), out);
    return out;
}

void append_civil_date(CivilDate date, std::string& out) { append_date(fields_of(date), out); }

std::string format_civil_time(CivilTime time) {
    std::string out;
    out.reserve(18);
    // fields_of needs a full date and time; the default date is not written, since append_hms
    // reads only the clock fields.
    const DateTimeFields f = fields_of(CivilDateTime{CivilDate{}, time});
    append_hms(f, out);
    append_shortest_fraction(time.nanosecond(), out);
    return out;
}

// Writes a complete JSON value. The timestamp text holds only digits, signs, '.', ':', 'T' and
// 'Z', so it needs no escaping between the quotes.
void write_optional_timestamp_json(const std::optional<Timestamp>& ts, std::string& out) {
    if (!ts) {
        out.append("null");
        return;
    }
    out.push_back('"');
    append_timestamp_z(*ts, out);
    out.push_back('"');
}

}  // namespace orvane::domain
