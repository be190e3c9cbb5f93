/*
 * Checks the JSON writer against exact output text and by reading its output back. Strings go
 * through append_string and then the reader, objects through chained Writer calls that append to
 * one string, and floating-point numbers through the shortest-form formatters and std::from_chars.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/testing/json_floats.hpp"

namespace json = orvane::base::json;

namespace {

std::string escaped(std::string_view s) {
    std::string out;
    json::append_string(out, s);
    return out;
}

TEST(JsonWriter, StringEscapes) {
    struct Case {
        std::string in;
        std::string out;
    };
    // The control-character case passes its length because it starts with NUL, which would end a
    // plain literal at once. Literals are split after a hex escape where the next letter is itself
    // a hex digit.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"q\"b\\", "\"q\\\"b\\\\\""},
        {"\n\t\r\b\f", "\"\\n\\t\\r\\b\\f\""},
        {std::string("\x00\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
        // Slash, DEL and non-ASCII stay as they are.
        {"a/b\x7f\xc3\xa9\xf0\x9f\x98\x80", "\"a/b\x7f\xc3\xa9\xf0\x9f\x98\x80\""},
        // Bytes that are not UTF-8 become U+FFFD.
        {"a\xff" "b\xc3", "\"a\xef\xbf\xbd" "b\xef\xbf\xbd\""},
        // One U+FFFD per maximal ill-formed part: an encoded surrogate is
        // three, a cut-short sequence one.
        {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
        {"\xe2\x82x", "\"\xef\xbf\xbdx\""},
    };
    for (const auto& c : cases) EXPECT_EQ(escaped(c.in), c.out);
}

TEST(JsonWriter, EveryControlCharacterReadsBack) {
    std::string all;
    // All 128 ASCII values go in, so the quote, the backslash and DEL are covered along with the
    // controls.
    for (int c = 0; c < 0x80; ++c) all += static_cast<char>(c);
    all += "\xe2\x82\xac";
    auto back = json::read_text(escaped(all), [](json::Reader& r) { return r.read_string(); });
    ASSERT_TRUE(back) << back.error().text();
    EXPECT_EQ(*back, all);
}

TEST(JsonWriter, MembersInOrderCompact) {
    // Text already in the string must survive: the writer appends and does not clear.
    std::string out = "prefix:";
    json::Writer w(out);
    // An empty optional is written as null, not left out.
    w.begin_object()
        .member("id", std::string_view("x"))
        .member("none", std::optional<int>{})
        .member("some", std::optional<std::int32_t>{-15})
        .member("max", std::numeric_limits<std::uint64_t>::max())
        .member("min", std::numeric_limits<std::int64_t>::min())
        .member("on", true);
    w.key("list").begin_array().integer(1).string("a").null().begin_object().end_object().begin_array().end_array();
    w.end_array();
    // raw copies the text unchanged, but it still counts as the member's value, so a comma comes
    // before the next key.
    w.key("raw").raw("{\"k\":[1]}");
    // Widened to double, 0.1f would print as 0.10000000149011612.
    w.key("f").float32(0.1f);
    w.end_object();
    EXPECT_EQ(out,
              "prefix:{\"id\":\"x\",\"none\":null,\"some\":-15,\"max\":18446744073709551615,"
              "\"min\":-9223372036854775808,\"on\":true,\"list\":[1,\"a\",null,{},[]],\"raw\":{\"k\":[1]},\"f\":0.1}");
}

TEST(JsonWriter, ShortestFloats) {
    struct Case {
        double v;
        std::string out;
    };
    // Doubles switch to an exponent between 1e15 and 1e16 and, for small values, between 0.00001
    // and 0.000001. Whole numbers written out keep a .0, and NaN and infinity become null since
    // JSON has no form for them.
    const Case f64[] = {
        {1.0, "1.0"},         {0.1, "0.1"},       {-2.5, "-2.5"},       {0.0, "0.0"},
        {-0.0, "-0.0"},       {123456.0, "123456.0"}, {1e15, "1000000000000000.0"}, {1e16, "1e16"},
        {1e20, "1e20"},       {1.5e-7, "1.5e-7"}, {0.001, "0.001"},     {0.00001, "0.00001"}, {0.000001, "1e-6"},
        {0.0001234, "0.0001234"}, {1.2345e30, "1.2345e30"}, {std::nan(""), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : f64) EXPECT_EQ(json::format_f64(c.v), c.out) << c.out;
    struct Case32 {
        float v;
        std::string out;
    };
    // A float switches earlier, between 1e12 and 1e13.
    const Case32 f32[] = {
        {0.1f, "0.1"}, {1.0f, "1.0"}, {16777216.0f, "16777216.0"}, {1e12f, "1000000000000.0"},
        {1e13f, "1e13"}, {3.4028235e38f, "3.4028235e38"}, {1.1754944e-38f, "1.1754944e-38"}, {0.3f, "0.3"},
    };
    for (const auto& c : f32) EXPECT_EQ(json::format_f32(c.v), c.out) << c.out;
}

TEST(JsonWriter, FloatsReadBackExactly) {
    const double values[] = {0.1, 1.0 / 3, 5e-324, 1.7976931348623157e308, 123.456, -9.87654321e-12};
    for (double v : values) {
        const std::string text = json::format_f64(v);
        double back = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), back);
        // Parsing has to stop at the end of the text; a matching prefix is not enough.
        ASSERT_EQ(r.ptr, text.data() + text.size()) << text;
        EXPECT_EQ(back, v) << text;
    }
}

}  // namespace
