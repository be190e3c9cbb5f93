/*
 * Checks the readers that each take a single JSON value: booleans, numbers, text, lists, ids and
 * dates. Every case goes through read, which runs one reader over a whole text; error_of builds on
 * it and returns the message instead of the value. The readers are strict: they do not convert
 * between kinds, and of those given null here only the optional date reader accepts it.
 */
#include <gtest/gtest.h>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/writer.hpp"
#include "json/json_value_readers.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::db {
namespace {

namespace json = base::json;

template <class F>
auto read(std::string_view text, F reader) {
    return json::read_text(text, [&](json::Reader& r) { return reader(r); });
}

// Text that parses gives "accepted", so a refusal that fails to happen shows up as a plain string
// mismatch.
template <class F>
std::string error_of(std::string_view text, F reader) {
    const auto r = read(text, reader);
    return r ? std::string("accepted") : r.error().message;
}

TEST(JsonValueReaders, ScalarsAcceptOnlyTheirKind) {
    // The readers return different types, so a row names its reader by kind and the loop picks the
    // function.
    struct Case {
        const char* text;
        const char* kind;
        bool ok;
    };
    // 4294967295 is 2^32 - 1, the largest u32, and one more is refused. So are 1e3 and 1.0,
    // although both are whole numbers.
    const Case cases[] = {
        {"true", "bool", true},         {" false", "bool", true},     {"1", "bool", false},
        {"\"true\"", "bool", false},    {"null", "bool", false},      {"4294967295", "u32", true},
        {"4294967296", "u32", false},   {"1e3", "u32", false},        {"-1", "u32", false},
        {"1.0", "u32", false},          {"\"1\"", "u32", false},      {"null", "u32", false},
        {"\"a\\nb\"", "text", true},    {"null", "text", false},      {"3", "text", false},
    };
    for (const auto& c : cases) {
        const std::string kind = c.kind;
        bool ok = false;
        if (kind == "bool") ok = read(c.text, read_bool_value).has_value();
        if (kind == "u32") ok = read(c.text, read_u32_value).has_value();
        if (kind == "text") ok = read(c.text, read_text_value).has_value();
        EXPECT_EQ(ok, c.ok) << c.text << " as " << c.kind;
    }
    EXPECT_EQ(read("\"a\\nb\"", read_text_value), "a\nb");
    // An integer that is too large is a wrong value, while a number with a decimal point is a
    // wrong type.
    EXPECT_TRUE(error_of("4294967296", read_u32_value).starts_with("invalid value: "));
    EXPECT_TRUE(error_of("1.0", read_u32_value).starts_with("invalid type: "));
}

TEST(JsonValueReaders, Lists) {
    EXPECT_EQ(read("[]", read_text_list_value).value(), std::vector<std::string>{});
    EXPECT_EQ(read("[\"a\",\"b\"]", read_text_list_value), (std::vector<std::string>{"a", "b"}));
    // One element of the wrong kind fails the whole list.
    EXPECT_FALSE(read("[\"a\",1]", read_text_list_value));
    EXPECT_FALSE(read("[\"a\",null]", read_text_list_value));
    // A null is not taken as an empty list.
    EXPECT_FALSE(read("null", read_text_list_value));
    const auto ids = read("[\"67E55044-10B1-426F-9247-BB680E5FE0C8\"]", read_uuid_list_value);
    ASSERT_TRUE(ids);
    // Ids are accepted in capitals and printed in lower case.
    EXPECT_EQ(ids->at(0).to_string(), "67e55044-10b1-426f-9247-bb680e5fe0c8");
    EXPECT_TRUE(error_of("[\"nope\"]", read_uuid_list_value).starts_with("UUID parsing failed: "));
}

TEST(JsonValueReaders, TimeKinds) {
    const auto ts = read("\"2024-03-01T08:00:00+00:00\"", read_instant_value);
    ASSERT_TRUE(ts);
    EXPECT_EQ(domain::format_timestamp_z(*ts), "2024-03-01T08:00:00Z");
    // The text stops where the offset should start.
    EXPECT_EQ(error_of("\"2024-03-01T08:00:00\"", read_instant_value), "premature end of input");
    // 2023 is not a leap year, so the date is well formed but does not exist.
    EXPECT_EQ(error_of("\"2023-02-29\"", read_civil_date_value), "input is out of range");
    // Reading null succeeds and holds an empty optional, which is different from a failed read.
    EXPECT_EQ(read("null", read_optional_civil_date_value).value(), std::optional<domain::CivilDate>{});
    EXPECT_TRUE(read(" \"2024-01-05\"", read_optional_civil_date_value).value().has_value());
    // Without quotes this is a number, so it is refused for its type.
    EXPECT_TRUE(error_of("20240105", read_civil_date_value).ends_with(", expected a formatted date string"));
}

}  // namespace
}  // namespace orvane::db
