/*
 * Checks the JSON readers and writers for instants, civil dates, local date-times, ids and 32-bit
 * numbers. Each reader can be run in two ways: from_value feeds it an already parsed tree,
 * from_text feeds it raw text. The difference shows in the errors, since those from text carry a
 * line and column and those from a tree don't. drop erases the value type so that readers of
 * different types can share one table.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/domain/json_encodings.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::domain {
namespace {

namespace json = base::json;

// Reads `value` (a JSON value tree) with `read`: the value, or the error text.
template <class F>
auto from_value(const nlohmann::json& value, F read) {
    return json::read_value(value, [&](json::Reader& r) { return read(r); });
}

// Keeps only whether the read succeeded, and its error.
template <class T>
json::ReadResult<void> drop(json::ReadResult<T> r) {
    // Moves the error out unchanged, so its message and position are still there for the checks.
    if (!r) return std::unexpected(std::move(r).error());
    return {};
}

template <class F>
auto from_text(std::string_view text, F read) {
    return json::read_text(text, [&](json::Reader& r) { return read(r); });
}

TEST(JsonEncodings, InstantsReadAnyOffsetAndWriteTheZForm) {
    const auto ts = from_text("\"2024-03-01T08:00:00+00:00\"", read_timestamp);
    ASSERT_TRUE(ts) << ts.error().text();
    std::string out;
    json::Writer w(out);
    write_timestamp(w, *ts);
    EXPECT_EQ(out, "\"2024-03-01T08:00:00Z\"");
    EXPECT_EQ(timestamp_value(*ts), nlohmann::json("2024-03-01T08:00:00Z"));

    const auto shifted = from_value("2024-03-01 10:00:00.5 +02:00", read_timestamp);
    ASSERT_TRUE(shifted);
    EXPECT_EQ(format_timestamp_z(*shifted), "2024-03-01T08:00:00.500Z");
}

// A local date-time has no offset, so it's written without a Z. Its fraction is padded to three
// digits, and its date part can be written on its own.
TEST(JsonEncodings, LocalDateTimesKeepTheirFraction) {
    const auto dt = from_value("2024-05-06T07:08:09.5", read_local_datetime);
    ASSERT_TRUE(dt);
    EXPECT_EQ(local_datetime_value(*dt), nlohmann::json("2024-05-06T07:08:09.500"));
    std::string out;
    json::Writer w(out);
    w.begin_array();
    write_local_datetime(w, *dt);
    write_civil_date(w, dt->date);
    w.end_array();
    EXPECT_EQ(out, "[\"2024-05-06T07:08:09.500\",\"2024-05-06\"]");
}

TEST(JsonEncodings, TimeKindsRefuseWithTheirMessages) {
    struct Case {
        const char* what;
        nlohmann::json value;
        // A plain function pointer, which the lambdas convert to because they capture nothing;
        // each one wraps its reader in drop to give the common result type.
        json::ReadResult<void> (*read)(json::Reader&);
        // The start and end of the message are checked separately, which leaves the description of
        // the offending value between them open. Where both hold the same text, there is nothing
        // in between to allow for.
        std::string message_start;
        std::string message_end;
    };
    // A value of the wrong JSON type is refused with "invalid type" and what was expected; a
    // string of the right type but with bad content gets a parsing message instead. February 30
    // counts as out of range, and so does a well-formed instant too late for the timestamp type.
    const Case cases[] = {
        {"instant given a number", 5,
         [](json::Reader& r) -> json::ReadResult<void> { return drop(read_timestamp(r)); },
         "invalid type: ", ", expected an RFC 3339 formatted date and time string"},
        {"instant out of range", "9999-12-31T00:00:00Z",
         [](json::Reader& r) -> json::ReadResult<void> { return drop(read_timestamp(r)); },
         "input is out of range", "input is out of range"},
        {"date given a number", 20240105,
         [](json::Reader& r) -> json::ReadResult<void> { return drop(read_civil_date(r)); },
         "invalid type: ", ", expected a formatted date string"},
        {"date not a date", "2024-02-30",
         [](json::Reader& r) -> json::ReadResult<void> { return drop(read_civil_date(r)); },
         "input is out of range", "input is out of range"},
        {"local date-time given null", nullptr,
         [](json::Reader& r) -> json::ReadResult<void> { return drop(read_local_datetime(r)); },
         "invalid type: null", ", expected a formatted date and time string"},
        {"local date-time with an offset", "2024-05-06T07:08:09Z",
         [](json::Reader& r) -> json::ReadResult<void> { return drop(read_local_datetime(r)); },
         "trailing input", "trailing input"},
        {"id given a number", 7,
         [](json::Reader& r) -> json::ReadResult<void> { return drop(read_id(r)); },
         "invalid type: ", ", expected a formatted UUID string"},
        {"id not a UUID", "not-a-uuid",
         [](json::Reader& r) -> json::ReadResult<void> { return drop(read_id(r)); },
         "UUID parsing failed: ", ""},
    };
    for (const auto& c : cases) {
        const auto r = from_value(c.value, c.read);
        ASSERT_FALSE(r) << c.what;
        const std::string& m = r.error().message;
        EXPECT_TRUE(m.starts_with(c.message_start)) << c.what << ": " << m;
        EXPECT_TRUE(m.ends_with(c.message_end)) << c.what << ": " << m;
        EXPECT_FALSE(r.error().has_position()) << c.what;
    }
}

TEST(JsonEncodings, ErrorsInTextCarryAPosition) {
    const auto r = from_text("\n  \"2024-02-30\"", read_civil_date);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message, "input is out of range");
    EXPECT_EQ(r.error().line, 2u);
    EXPECT_TRUE(r.error().text().starts_with("input is out of range at line 2 column "));
}

TEST(JsonEncodings, OptionalsReadNullAsNone) {
    EXPECT_EQ(from_value(nullptr, read_optional_civil_date).value(), std::optional<CivilDate>{});
}

// Hyphenated, braced, URN and bare 32-digit forms are all read, in either case where shown, and
// come back as the one hyphenated lower-case form.
TEST(JsonEncodings, IdsInEveryTextFormWriteBackLowerCase) {
    const std::string want = "67e55044-10b1-426f-9247-bb680e5fe0c8";
    for (const char* text : {"67e55044-10b1-426f-9247-bb680e5fe0c8", "67E55044-10B1-426F-9247-BB680E5FE0C8",
                             "{67e55044-10b1-426f-9247-bb680e5fe0c8}", "urn:uuid:67e55044-10b1-426f-9247-bb680e5fe0c8",
                             "URN:UUID:67E55044-10B1-426F-9247-BB680E5FE0C8", "67e5504410b1426f9247bb680e5fe0c8"}) {
        const auto id = from_value(text, read_id);
        ASSERT_TRUE(id) << text << ": " << id.error().message;
        EXPECT_EQ(id_value(*id), nlohmann::json(want)) << text;
    }
}

TEST(JsonEncodings, IdLists) {
    const auto empty = from_value(nlohmann::json::array(), read_id_list);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    // The second id is in braces, so list elements take the same forms as single ids.
    const auto two = from_text("[\"67e55044-10b1-426f-9247-bb680e5fe0c8\",\"{00000000-0000-0000-0000-000000000001}\"]",
                               read_id_list);
    ASSERT_TRUE(two) << two.error().text();
    EXPECT_EQ(two->size(), 2u);
    EXPECT_EQ(two->at(1).to_string(), "00000000-0000-0000-0000-000000000001");
    // One bad element refuses the whole list, with the element's own message and not one about
    // lists.
    const auto bad = from_value(nlohmann::json::parse(R"(["67e55044-10b1-426f-9247-bb680e5fe0c8", 5])"), read_id_list);
    ASSERT_FALSE(bad);
    EXPECT_TRUE(bad.error().message.ends_with("expected a formatted UUID string")) << bad.error().message;
    EXPECT_FALSE(from_value("not a list", read_id_list));
}

TEST(JsonEncodings, IntegersThatFitTheirWidth) {
    struct Case {
        const char* text;
        const char* width;
        bool ok;
        const char* message_start;  // when refused
    };
    // 4294967295 is the largest value that fits. Integers outside the range are an invalid value,
    // whereas 3.0 and 3e2 are an invalid type: a number written with a fraction or exponent isn't
    // taken as an integer, even when it is whole.
    const Case cases[] = {
        {"4294967295", "u32", true, ""},
        {"0", "u32", true, ""},
        {"-1", "u32", false, "invalid value: "},
        {"4294967296", "u32", false, "invalid value: "},
        {"3.0", "u32", false, "invalid type: "},
        {"3e2", "u32", false, "invalid type: "},
        {"\"3\"", "u32", false, "invalid type: "},
        {"null", "u32", false, "invalid type: "},
    };
    for (const auto& c : cases) {
        const std::string width = c.width;
        json::ReadResult<void> r;
        // The width picks the reader, so a row with another width needs its own branch here;
        // without one, nothing is read and r keeps its initial state.
        if (width == "u32") r = drop(from_text(c.text, read_u32));
        ASSERT_EQ(r.has_value(), c.ok) << c.text << " as " << c.width;
        if (!c.ok) {
            EXPECT_TRUE(r.error().message.starts_with(c.message_start)) << c.text << ": " << r.error().message;
            EXPECT_TRUE(r.error().message.ends_with(", expected " + width)) << c.text << ": " << r.error().message;
        }
    }
    EXPECT_EQ(from_text("4294967295", read_u32), 4294967295u);
}

// null reads as no date, with white space around it allowed. Anything after it is refused, and
// empty text is an error and not another way to say null.
TEST(JsonEncodings, OptionalTexts) {
    EXPECT_EQ(from_text("  null ", read_optional_civil_date).value(), std::optional<CivilDate>{});
    EXPECT_EQ(from_text("\"2024-01-05\"", read_optional_civil_date).value(), new_civil_date(2024, 1, 5));
    EXPECT_FALSE(from_text("null x", read_optional_civil_date));
    EXPECT_FALSE(from_text("", read_optional_civil_date));
}

}  // namespace
}  // namespace orvane::domain
