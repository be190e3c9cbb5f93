/*
 * Checks the readers that turn text into instants, dates and local date-times, and the errors they
 * give. Instants have a strict and a relaxed reader. Each first produces fields as written, where
 * a second of 60 or a negative year can still stand, and the conversion to a Timestamp then
 * settles or refuses them. Tables fix single texts, round trips tie the readers to the writers,
 * and a last test feeds both with generated texts and compares their answers.
 */
#include <gtest/gtest.h>

#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/testing/millis_instant.hpp"

namespace orvane::domain {
namespace {

using orvane::testing::timestamp_from_millis;

using K = TimeParseError::Kind;

// Brings an instant or an error into one string, so that a single column of the table can state
// either. The "error: " prefix keeps the two apart.
std::string describe(const TimeResult<Timestamp>& r) {
    return r ? format_timestamp_rfc3339(*r) : std::string("error: ") + std::string(r.error().message());
}

TEST(TimeGrammar, ErrorMessages) {
    struct Case {
        TimeParseError error;
        const char* message;
    };
    const Case cases[] = {
        {TimeParseError::out_of_range(), "input is out of range"},
        {TimeParseError::impossible(), "no possible date and time matching input"},
        {TimeParseError::not_enough(), "input is not enough for unique date and time"},
        {TimeParseError::invalid(), "input contains invalid characters"},
        {TimeParseError::too_short(), "premature end of input"},
        {TimeParseError::too_long(), "trailing input"},
        {TimeParseError::bad_format(), "bad or unsupported format string"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.error.message(), c.message);
}

// Each text read by both instant readers: the instant it gives, or the error.
struct InstantCase {
    const char* text;
    const char* strict;   // stored form of the instant, or "error: <message>"
    const char* relaxed;
};

// Both readers take a small t or z, a blank in place of the T, and U+2212 as the minus of an
// offset. Only the relaxed one also takes single digits, an offset without a colon, "utc", a
// signed year and white space around the text, so " 2024-3-1T8:0:0 +05 30 " is an instant for it
// and invalid for the strict one.
TEST(TimeGrammar, StrictAndRelaxedInstantReaders) {
    // An offset is subtracted: 08:00 at -05:30 is 13:30 UTC. Digits after the ninth of a fraction
    // are dropped. The range is checked on the instant, so year 0 at +01:00 may land in year -1,
    // while 9999-12-31T00:00:00Z is already too late. The literal with U+2212 is split in two
    // because its hex escape would otherwise take in the digits 05.
    const InstantCase cases[] = {
        {"2024-03-01T08:00:00+00:00", "2024-03-01T08:00:00+00:00", "2024-03-01T08:00:00+00:00"},
        {"2024-03-01T08:00:00Z", "2024-03-01T08:00:00+00:00", "2024-03-01T08:00:00+00:00"},
        {"2024-03-01t08:00:00z", "2024-03-01T08:00:00+00:00", "2024-03-01T08:00:00+00:00"},
        {"2024-03-01 08:00:00.123456789123-05:30", "2024-03-01T13:30:00.123456789+00:00",
         "2024-03-01T13:30:00.123456789+00:00"},
        {"2024-03-01T08:00:00.5+01:00", "2024-03-01T07:00:00.500+00:00", "2024-03-01T07:00:00.500+00:00"},
        {"2024-03-01T08:00:00", "error: premature end of input", "error: premature end of input"},
        {"2024-03-01T08:00:00+0530", "error: input contains invalid characters", "2024-03-01T02:30:00+00:00"},
        {"2024-03-01T08:00:00+24:00", "error: input is out of range", "error: input is out of range"},
        {"2024-03-01T08:00:00+05", "error: premature end of input", "error: premature end of input"},
        {"2024-03-01T08:00:00+05:7", "error: premature end of input", "error: premature end of input"},
        {"2024-03-01T08:00:00+05:70", "error: input is out of range", "error: input is out of range"},
        {"2024-03-01T08:00:00+05:x0", "error: input contains invalid characters",
         "error: input contains invalid characters"},
        {"2024-03-01T08:00:00Z ", "error: trailing input", "2024-03-01T08:00:00+00:00"},
        {"2024-03-01T08:00:00Zx", "error: trailing input", "error: trailing input"},
        {"2024-03-01T08:00:00Z\xE3\x80\x80", "error: trailing input", "2024-03-01T08:00:00+00:00"},
        // An overlong encoding of a space is no white space.
        {"2024-03-01T08:00:00Z\xC0\xA0", "error: trailing input", "error: trailing input"},
        {"2024-02-30T00:00:00Z", "error: input is out of range", "error: input is out of range"},
        {"2024-13-01T00:00:00Z", "error: input is out of range", "error: input is out of range"},
        {"2024-3-01T08:00:00Z", "error: input contains invalid characters", "2024-03-01T08:00:00+00:00"},
        {"2024-03-01T24:00:00Z", "error: input is out of range", "error: input is out of range"},
        {"2024-03-01T08:60:00Z", "error: input is out of range", "error: input is out of range"},
        {"2024-03-01T08:00:61Z", "error: input is out of range", "error: input is out of range"},
        {"2024-03-01X08:00:00Z", "error: input contains invalid characters",
         "error: input contains invalid characters"},
        {"2024-03-01T08:00:00.Z", "error: input contains invalid characters",
         "error: input contains invalid characters"},
        {"2024-03-01T08:00:00.", "error: premature end of input", "error: premature end of input"},
        {"2016-12-31T23:59:60.5Z", "2016-12-31T23:59:59.500+00:00", "2016-12-31T23:59:59.500+00:00"},
        {"2024-03-01T08:00Z", "error: premature end of input", "error: input contains invalid characters"},
        {"2024-03-01 T08:00:00Z", "error: input contains invalid characters",
         "error: input contains invalid characters"},
        {" 2024-3-1T8:0:0 +05 30 ", "error: input contains invalid characters", "2024-03-01T02:30:00+00:00"},
        {"2024-03-01T08:00:00 utc", "error: input contains invalid characters", "2024-03-01T08:00:00+00:00"},
        {"2024-03-01T08:00:00UTC", "error: input contains invalid characters", "2024-03-01T08:00:00+00:00"},
        {"2024-03-01T08:00:00\xE2\x88\x92" "05:00", "2024-03-01T13:00:00+00:00", "2024-03-01T13:00:00+00:00"},
        {"+02024-03-01T00:00:00Z", "error: input contains invalid characters", "2024-03-01T00:00:00+00:00"},
        {"-0001-01-01T00:00:00Z", "error: input contains invalid characters", "error: input is out of range"},
        {"9999-12-30T22:00:00Z", "9999-12-30T22:00:00+00:00", "9999-12-30T22:00:00+00:00"},
        {"9999-12-31T00:00:00Z", "error: input is out of range", "error: input is out of range"},
        {"0000-01-01T00:00:00+01:00", "-0001-12-31T23:00:00+00:00", "-0001-12-31T23:00:00+00:00"},
        {"", "error: premature end of input", "error: premature end of input"},
        {"2024", "error: premature end of input", "error: premature end of input"},
        {"2024-03-01", "error: premature end of input", "error: premature end of input"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "error: input contains invalid characters", "error: input contains invalid characters"},
        {"2024-03-01T08:00:00\xE2\x88", "error: input contains invalid characters",
         "error: input contains invalid characters"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describe(parse_rfc3339_timestamp(c.text)), c.strict) << "strict: " << c.text;
        EXPECT_EQ(describe(parse_timestamp_text(c.text)), c.relaxed) << "relaxed: " << c.text;
    }
}

TEST(TimeGrammar, LeapSecondIsMarkedThenReadAs59) {
    // The second text has a blank before its offset, a form put to the relaxed reader alone below.
    for (const char* text : {"2016-12-31T23:59:60.5Z", "2016-12-31 23:59:60.5 +00:00"}) {
        const auto strict = parse_rfc3339(text);
        const auto relaxed = parse_datetime_text(text);
        ASSERT_TRUE(relaxed) << text;
        // The fields still show the 60. It becomes 59 only on the way to a Timestamp, where
        // 23:59:60.5 gives 23:59:59.500.
        EXPECT_EQ(relaxed->second, 60u);
        EXPECT_EQ(relaxed->nanosecond, 500'000'000u);
        // Index 10 is the character right after the ten of the date, so it tells the two texts
        // apart.
        if (text[10] == 'T') {
            ASSERT_TRUE(strict);
            EXPECT_EQ(*strict, *relaxed);
        }
    }
}

TEST(TimeGrammar, RelaxedReaderKeepsTheWrittenYearUntilConversion) {
    // Reading succeeds and keeps the -1; it is the conversion to an instant that refuses the year.
    const auto parsed = parse_datetime_text("-0001-01-01T00:00:00Z");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->year, -1);
    EXPECT_EQ(parsed_to_timestamp(*parsed).error().kind, K::OutOfRange);
    const auto plus = parse_datetime_text("+02024-03-01T00:00:00Z");
    ASSERT_TRUE(plus);
    EXPECT_EQ(plus->year, 2024);
    // Three sizes of excess end in the same error: twenty nines do not fit 64 bits, ten nines fit
    // 64 but not 32, and 262143 fits both but is one above the last year accepted.
    EXPECT_EQ(parse_datetime_text("+99999999999999999999-01-01T00:00:00Z").error().kind, K::OutOfRange);
    EXPECT_EQ(parse_datetime_text("+9999999999-01-01T00:00:00Z").error().kind, K::OutOfRange);
    EXPECT_EQ(parse_datetime_text("+262143-01-01T00:00:00Z").error().kind, K::OutOfRange);
    EXPECT_TRUE(parse_datetime_text("+262142-01-01T00:00:00Z"));
    // A second sign is a wrong character, whereas a sign with nothing after it counts as text that
    // ended too soon.
    EXPECT_EQ(parse_datetime_text("+-2024-01-01T00:00:00Z").error().kind, K::Invalid);
    EXPECT_EQ(parse_datetime_text("-").error().kind, K::TooShort);
}

TEST(TimeGrammar, WritersRoundTripThroughBothReaders) {
    const Timestamp samples[] = {Timestamp::min(), Timestamp::max(), *timestamp_from_millis(-1),
                                 *Timestamp::from_unix(1'709'280'000, 123'456'789),
                                 *Timestamp::from_unix(1'709'280'000, 120'000)};
    for (const Timestamp& ts : samples) {
        // Earlier instants are written with a signed year, which neither reader turns back into an
        // instant, so the round trip is asked for from this second on.
        if (ts.unix_seconds() >= -62'167'219'200) {  // from year 0 on
            // The comparison holds only if the reader succeeded and gave the same instant, so no
            // separate check for an error is needed.
            EXPECT_EQ(parse_rfc3339_timestamp(format_timestamp_rfc3339(ts)), ts);
            EXPECT_EQ(parse_rfc3339_timestamp(format_timestamp_z(ts)), ts);
            EXPECT_EQ(parse_timestamp_text(format_timestamp_z(ts)), ts);
        }
    }
    // The shorter forms lose what they cut: of .987654321 the millisecond form returns 987'000'000
    // ns, and the form in seconds returns 0.
    const Timestamp ts = *Timestamp::from_unix(1'709'280'000, 987'654'321);
    EXPECT_EQ(parse_timestamp_text(format_timestamp_millis_z(ts))->subsec_nanos(), 987'000'000);
    EXPECT_EQ(parse_timestamp_text(format_timestamp_seconds_z(ts))->subsec_nanos(), 0);
}

TEST(TimeGrammar, CivilDateReader) {
    struct Case {
        const char* text;
        const char* want;  // date text or error message
    };
    // Blanks may stand around the numbers and the dashes. The year is taken as written, so 24 is
    // the year 24 and not 2024, and it may have at most four digits: 02024 is invalid. A time
    // after the date is trailing input and is not ignored.
    const Case cases[] = {
        {"2024-01-05", "2024-01-05"},
        {" 2024-01-05 ", "2024-01-05"},
        {"24-1-5", "0024-01-05"},
        {"2024 - 01 - 05", "2024-01-05"},
        {"2024-01-05x", "trailing input"},
        {"2023-02-29", "input is out of range"},
        {"02024-01-05", "input contains invalid characters"},
        {"-0001-01-05", "input is out of range"},
        {"2024-01", "premature end of input"},
        {"2024-00-05", "input is out of range"},
        {"2024-01-32", "input is out of range"},
        {"", "premature end of input"},
        {"2024-01-05T00:00:00", "trailing input"},
    };
    for (const auto& c : cases) {
        const auto r = parse_civil_date(c.text);
        // Errors appear here as the bare message, without the prefix that describe adds.
        EXPECT_EQ(r ? format_civil_date(*r) : std::string(r.error().message()), c.want) << c.text;
    }
}

TEST(TimeGrammar, LocalDateTimeReader) {
    struct Case {
        const char* text;
        const char* want;
    };
    // Stricter than the instant readers about the separator: it has to be a capital T, and neither
    // t nor a blank will do. An offset is refused as trailing input, even a plain Z. Seconds are
    // required, and a second of 60 is read as 59 with its fraction kept.
    const Case cases[] = {
        {"2024-05-06T07:08:09", "2024-05-06T07:08:09"},
        {"2024-05-06T07:08:09.25", "2024-05-06T07:08:09.250"},
        {"2024-05-06T23:59:60.5", "2024-05-06T23:59:59.500"},
        {"2024-05-06t07:08:09", "input contains invalid characters"},
        {"2024-05-06 07:08:09", "input contains invalid characters"},
        {"2024-05-06T07:08:09Z", "trailing input"},
        {"2024-05-06T07:08", "premature end of input"},
        {"2024-02-30T07:08:09", "input is out of range"},
        {"-0001-05-06T07:08:09", "input is out of range"},
    };
    for (const auto& c : cases) {
        const auto r = parse_local_datetime(c.text);
        EXPECT_EQ(r ? format_local_datetime_json(*r) : std::string(r.error().message()), c.want) << c.text;
    }
}

// Setting a field again to the same value is fine; a different value means that the text
// contradicts itself, which is Impossible and not OutOfRange.
TEST(TimeGrammar, FieldsSetTwiceMustAgree) {
    ParsedFields f;
    EXPECT_TRUE(ParsedFields::set(f.month, 3));
    EXPECT_TRUE(ParsedFields::set(f.month, 3));
    EXPECT_EQ(ParsedFields::set(f.month, 4).error().kind, K::Impossible);
}

TEST(TimeGrammar, DateTimeFromParsedFields) {
    // Gives a complete set of fields for 2024-03-01 14:05 at +01:00. The hour comes in two parts,
    // 1 * 12 + 2 = 14, and the second is left unset on purpose.
    const auto full = [] {
        ParsedFields f;
        f.year = 2024, f.month = 3, f.day = 1, f.half_of_day = 1, f.hour_in_half = 2, f.minute = 5, f.offset = 3600;
        return f;
    };
    {
        const auto r = datetime_from_parsed_fields(full());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->hour, 14u);
        // A missing second counts as 0, while a missing minute is an error in the table below.
        EXPECT_EQ(r->second, 0u);
        EXPECT_EQ(r->offset, 3600);
    }
    struct Case {
        const char* what;
        void (*change)(ParsedFields&);
        K want;
    };
    // Each entry spoils one thing in an otherwise good set. A fraction needs its second to be
    // given, although a second missing by itself is read as 0. An offset of 86'400 is exactly one
    // day and already too large. Weekday 0 is a Monday, but the date is a Friday.
    const Case cases[] = {
        {"no offset", [](ParsedFields& f) { f.offset.reset(); }, K::NotEnough},
        {"no day", [](ParsedFields& f) { f.day.reset(); }, K::NotEnough},
        {"no half of day", [](ParsedFields& f) { f.half_of_day.reset(); }, K::NotEnough},
        {"no minute", [](ParsedFields& f) { f.minute.reset(); }, K::NotEnough},
        {"fraction without second", [](ParsedFields& f) { f.nanosecond = 5; }, K::NotEnough},
        {"day beyond month", [](ParsedFields& f) { f.day = 30, f.month = 2; }, K::OutOfRange},
        {"year too large", [](ParsedFields& f) { f.year = 262'143; }, K::OutOfRange},
        {"offset a day", [](ParsedFields& f) { f.offset = 86'400; }, K::OutOfRange},
        {"wrong weekday", [](ParsedFields& f) { f.weekday = 0; }, K::Impossible},
    };
    for (const auto& c : cases) {
        // A fresh copy for each entry keeps one change from leaking into the next.
        ParsedFields f = full();
        c.change(f);
        const auto r = datetime_from_parsed_fields(f);
        ASSERT_FALSE(r) << c.what;
        EXPECT_EQ(r.error().kind, c.want) << c.what;
    }
    ParsedFields friday = full();
    // Counting from Monday as 0, 4 is Friday and agrees with 2024-03-01, so the extra field does
    // no harm.
    friday.weekday = 4;
    EXPECT_TRUE(datetime_from_parsed_fields(friday));
}

}  // namespace
}  // namespace orvane::domain

namespace orvane::domain {
namespace {

// Mutated and random texts: no reader may stop the program, whatever it
// accepts the strict reader's result is also the relaxed reader's, and an
// accepted instant survives its own written form.
TEST(TimeGrammar, ArbitraryTextsAreReadSafely) {
    const std::string seeds[] = {"2024-03-01T08:00:00.123456789+05:30", "2024-02-29", "0000-01-01", "2016-12-31 23:59:60Z",
                                 "+02024-3-1t8:0:0 utc", "9999-12-30T22:00:00.999999999Z", "2024-05-06T07:08:09.5"};
    // Besides digits and marks the pieces include whole multi-byte characters, U+2212 and the
    // no-break space, and a lone \xE2 that makes the text broken UTF-8.
    const std::string alphabet[] = {"0", "1", "5", "9", "-", ":", "T", "t", " ", ".", "+", "Z", "z", "u",
                                    "c", "\xE2\x88\x92", "\xC2\xA0", "\xE2", "\t", "6", "2", "x"};
    // The start value is fixed, so every run produces the same texts and a failure can be
    // repeated. It must not be zero: shifts and xors would keep a zero state at zero for good.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    auto next = [&state](std::uint64_t bound) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The remainder lies between 0 and bound - 1, so the bound must not be zero.
        return state % bound;
    };
    for (int round = 0; round < 20'000; ++round) {
        std::string text;
        // Even rounds change a seed in one to three places and stay close to valid input; odd
        // rounds string together up to 29 random pieces.
        if (round % 2 == 0) {
            text = seeds[next(std::size(seeds))];
            for (int edits = 1 + static_cast<int>(next(3)); edits > 0; --edits) {
                // The position may equal the length, which lets an insertion append. Erasing and
                // overwriting need an existing byte and do nothing there.
                const std::size_t at = text.empty() ? 0 : next(text.size() + 1);
                switch (next(3)) {
                    case 0: text.insert(at, alphabet[next(std::size(alphabet))]); break;
                    case 1: if (at < text.size()) text.erase(at, 1); break;
                    // Only the first byte of a piece is put in, so choosing U+2212 leaves a broken
                    // \xE2 behind.
                    default: if (at < text.size()) text[at] = alphabet[next(std::size(alphabet))][0]; break;
                }
            }
        } else {
            for (std::size_t n = next(30); n > 0; --n) text += alphabet[next(std::size(alphabet))];
        }

        // A leading blank keeps the relaxed reader off its strict quick road.
        if (const auto fields = parse_rfc3339(text)) {
            // Whatever the strict reader accepts, the relaxed one must read to the same fields by
            // its own path.
            const auto slow = parse_datetime_text(" " + text);
            ASSERT_TRUE(slow) << text;
            EXPECT_EQ(*slow, *fields) << text;
        }
        const auto strict = parse_rfc3339_timestamp(text);
        const auto relaxed = parse_timestamp_text(text);
        // Here the instants are compared, after the conversion, which the check on the fields
        // above does not reach.
        if (strict) {
            ASSERT_TRUE(relaxed) << text;
            EXPECT_EQ(*strict, *relaxed) << text;
            EXPECT_EQ(parse_rfc3339_timestamp(format_timestamp_rfc3339(*strict)), *strict) << text;
        }
        if (relaxed) {
            EXPECT_EQ(parse_timestamp_text(format_timestamp_z(*relaxed)), *relaxed) << text;
        }
        if (const auto d = parse_civil_date(text)) {
            // The text may change on the way, as "24-1-5" comes back as 0024-01-05; the date must
            // not.
            EXPECT_EQ(parse_civil_date(format_civil_date(*d)), *d) << text;
            // A blank in front may not change the result either.
            EXPECT_EQ(parse_civil_date(" " + text), *d) << text;
        }
        if (const auto l = parse_local_datetime(text)) {
            // Written in the JSON form because format_local_datetime would drop the fraction.
            EXPECT_EQ(parse_local_datetime(format_local_datetime_json(*l)), *l) << text;
        }
    }
}

}  // namespace
}  // namespace orvane::domain
