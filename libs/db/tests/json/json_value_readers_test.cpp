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

template <class F>
std::string error_of(std::string_view text, F reader) {
    const auto r = read(text, reader);
    return r ? std::string("accepted") : r.error().message;
}

TEST(JsonValueReaders, ScalarsAcceptOnlyTheirKind) {
    struct Case {
        const char* text;
        const char* kind;
        bool ok;
    };
    const Case cases[] = {
        {"true", "bool", true},         {" false", "bool", true},     {"1", "bool", false},
        {"\"true\"", "bool", false},    {"null", "bool", false},      {"255", "u8", true},
        {"256", "u8", false},           {"-1", "u8", false},          {"1.0", "u8", false},
        {"\"1\"", "u8", false},         {"null", "u8", false},        {"-128", "i8", true},
        {"127", "i8", true},            {"-129", "i8", false},        {"128", "i8", false},
        {"4294967295", "u32", true},    {"4294967296", "u32", false}, {"1e3", "u32", false},
        {"\"a\\nb\"", "text", true},    {"null", "text", false},      {"3", "text", false},
        {"null", "opt_text", true},     {"\"x\"", "opt_text", true},  {"[]", "opt_text", false},
    };
    for (const auto& c : cases) {
        const std::string kind = c.kind;
        bool ok = false;
        if (kind == "bool") ok = read(c.text, read_bool_value).has_value();
        if (kind == "u8") ok = read(c.text, read_u8_value).has_value();
        if (kind == "i8") ok = read(c.text, read_i8_value).has_value();
        if (kind == "u32") ok = read(c.text, read_u32_value).has_value();
        if (kind == "text") ok = read(c.text, read_text_value).has_value();
        if (kind == "opt_text") ok = read(c.text, read_optional_text_value).has_value();
        EXPECT_EQ(ok, c.ok) << c.text << " as " << c.kind;
    }
    EXPECT_EQ(read("\"a\\nb\"", read_text_value), "a\nb");
    EXPECT_EQ(read("null", read_optional_text_value).value(), std::optional<std::string>{});
    EXPECT_TRUE(error_of("256", read_u8_value).starts_with("invalid value: ")) << error_of("256", read_u8_value);
    EXPECT_TRUE(error_of("1.0", read_u8_value).starts_with("invalid type: ")) << error_of("1.0", read_u8_value);
}

TEST(JsonValueReaders, Lists) {
    EXPECT_EQ(read("[]", read_text_list_value).value(), std::vector<std::string>{});
    EXPECT_EQ(read("[\"a\",\"b\"]", read_text_list_value), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(read("[\"a\",1]", read_text_list_value));
    EXPECT_FALSE(read("[\"a\",null]", read_text_list_value));
    EXPECT_FALSE(read("null", read_text_list_value));
    EXPECT_EQ(read("[1,255]", read_u8_list_value).value(), (std::vector<std::uint8_t>{1, 255}));
    EXPECT_FALSE(read("[1,256]", read_u8_list_value));
    EXPECT_EQ(read("[-1,5]", read_i8_list_value).value(), (std::vector<std::int8_t>{-1, 5}));
    EXPECT_FALSE(read("[-129]", read_i8_list_value));
    const auto ids = read("[\"67E55044-10B1-426F-9247-BB680E5FE0C8\"]", read_uuid_list_value);
    ASSERT_TRUE(ids);
    EXPECT_EQ(ids->at(0).to_string(), "67e55044-10b1-426f-9247-bb680e5fe0c8");
    EXPECT_TRUE(error_of("[\"nope\"]", read_uuid_list_value).starts_with("UUID parsing failed: "));
}

TEST(JsonValueReaders, TimeKinds) {
    const auto ts = read("\"2024-03-01T08:00:00+00:00\"", read_instant_value);
    ASSERT_TRUE(ts);
    EXPECT_EQ(domain::format_timestamp_z(*ts), "2024-03-01T08:00:00Z");
    EXPECT_EQ(error_of("\"2024-03-01T08:00:00\"", read_instant_value), "premature end of input");
    EXPECT_EQ(read("null", read_optional_instant_value).value(), std::optional<domain::Timestamp>{});
    EXPECT_EQ(error_of("\"2023-02-29\"", read_civil_date_value), "input is out of range");
    EXPECT_EQ(read("null", read_optional_civil_date_value).value(), std::optional<domain::CivilDate>{});
    EXPECT_TRUE(read(" \"2024-01-05\"", read_optional_civil_date_value).value().has_value());
    EXPECT_EQ(read("null", read_optional_local_datetime_value).value(), std::optional<domain::CivilDateTime>{});
    EXPECT_EQ(error_of("\"2024-05-06T07:08:09Z\"", read_optional_local_datetime_value), "trailing input");
    EXPECT_TRUE(error_of("20240105", read_civil_date_value).ends_with(", expected a formatted date string"));
}

TEST(JsonValueReaders, PutOffs) {
    struct Case {
        const char* text;
        const char* want;  // "on..until", "none", or the start of the error message
    };
    const Case cases[] = {
        {R"({"on":"2024-03-01","until":"2024-03-08"})", "2024-03-01..2024-03-08"},
        {R"({"until":"2024-03-08","note":{"x":[1,2]},"on":"2024-03-01"})", "2024-03-01..2024-03-08"},
        {R"(["2024-03-01","2024-03-08"])", "2024-03-01..2024-03-08"},
        {"null", "none"},
        {R"({"on":"2024-03-01"})", "missing field `until`"},
        {R"({"until":"2024-03-08"})", "missing field `on`"},
        {R"({})", "missing field `on`"},
        {R"({"on":"2024-03-01","on":"2024-03-02","until":"2024-03-08"})", "duplicate field `on`"},
        {R"(["2024-03-01"])", "invalid length 1, expected struct PutOff with 2 elements"},
        {R"(["2024-03-01","2024-03-08","2024-03-09"])", "trailing characters"},
        {R"({"on":"2024-03-01","until":"2024-02-30"})", "input is out of range"},
        {R"({"on":"2024-03-01","until":"2024-03-08","note":[1,})", "expected value"},
        {R"("2024-03-01")", "invalid type: "},
    };
    for (const auto& c : cases) {
        const auto r = read(c.text, read_put_off_value);
        std::string got;
        if (!r) got = r.error().message;
        else if (!*r) got = "none";
        else got = domain::format_civil_date((*r)->on) + ".." + domain::format_civil_date((*r)->until);
        EXPECT_TRUE(got.starts_with(c.want)) << c.text << " gave " << got;
    }
}

TEST(JsonValueReaders, Cadences) {
    EXPECT_EQ(read("\"weekly\"", read_cadence_value), domain::PatternKind::weekly);
    EXPECT_EQ(read("\"monthly_workday\"", read_cadence_value), domain::PatternKind::monthly_workday);
    EXPECT_EQ(error_of("\"Weekly\"", read_cadence_value),
              "unknown variant `Weekly`, expected one of `daily`, `weekly`, `monthly`, `monthly_nth`, "
              "`monthly_days`, `monthly_workday`, `yearly`");
    EXPECT_FALSE(read("3", read_cadence_value));
}

TEST(JsonValueReaders, WritesPutOffsCompactly) {
    std::string out;
    json::Writer w(out);
    w.begin_array();
    write_put_off(w, domain::PutOff{*domain::new_civil_date(2024, 3, 1), *domain::new_civil_date(2024, 3, 8)});
    write_put_off(w, std::nullopt);
    w.end_array();
    EXPECT_EQ(out, R"([{"on":"2024-03-01","until":"2024-03-08"},null])");
    EXPECT_EQ(read(out.substr(1, out.find('}')), read_put_off_value).value(),
              (domain::PutOff{*domain::new_civil_date(2024, 3, 1), *domain::new_civil_date(2024, 3, 8)}));
}

}  // namespace
}  // namespace orvane::db
