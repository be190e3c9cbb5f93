/*
 * Pins down how the JSON readers turn input into typed values and exact error texts. Reading
 * functions take a json::Reader, so one function can run over raw text, a parsed nlohmann tree or
 * a captured buffer. Errors from text end in a line and column; those from a tree or a buffer read
 * on its own do not. Several checks rest on a second difference: text meets its elements one at a
 * time, while a tree or buffer already knows how many it holds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvane/base/json/reader.hpp"
#include "orvane/testing/json_tree_text.hpp"
#include "orvane/base/json/value.hpp"

namespace json = orvane::base::json;

namespace {

// The full error text of reading `text` with `read`, or "ok".
template <class F>
std::string text_outcome(std::string_view text, F read) {
    auto r = json::read_text(text, read);
    return r ? "ok" : r.error().text();
}

// Builds the complete value, so unlike skip_value it is subject to the depth limit.
json::ReadResult<nlohmann::json> any_value(json::Reader& r) { return json::read_json_value(r); }

// In the tables further down `error` also holds "ok" or a printed result, so it is the expected
// outcome rather than strictly an error.
struct SyntaxCase {
    std::string text;
    std::string error;
};

TEST(JsonTextReader, SyntaxErrorsCarryTheirPlace) {
    const SyntaxCase cases[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {"   ", "EOF while parsing a value at line 1 column 3"},
        {"[", "EOF while parsing a list at line 1 column 1"},
        {"[1,", "EOF while parsing a value at line 1 column 3"},
        {"[1 2]", "expected `,` or `]` at line 1 column 4"},
        {"[1,]", "trailing comma at line 1 column 4"},
        {"[]a", "trailing characters at line 1 column 3"},
        {"1 2", "trailing characters at line 1 column 3"},
        {"{\"a\" 1}", "expected `:` at line 1 column 6"},
        {"{1:2}", "key must be a string at line 1 column 2"},
        {"{\"a\":1,}", "trailing comma at line 1 column 8"},
        {"{\"a\":1", "EOF while parsing an object at line 1 column 6"},
        {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
        {"nul", "EOF while parsing a value at line 1 column 3"},
        {"nulx", "expected ident at line 1 column 4"},
        {"x", "expected value at line 1 column 1"},
        {"\"abc", "EOF while parsing a string at line 1 column 4"},
        {"\"a\\x\"", "invalid escape at line 1 column 4"},
        {"\"\\u12g4\"", "invalid escape at line 1 column 6"},
        {"\"\\udc00\"", "lone leading surrogate in hex escape at line 1 column 7"},
        {"\"\\ud800\"", "unexpected end of hex escape at line 1 column 8"},
        {"\"\\ud800\\u0041\"", "lone leading surrogate in hex escape at line 1 column 13"},
        {"\"a\x01\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
        {"\"\xff\"", "invalid unicode code point at line 1 column 2"},
        {"\"\xed\xa0\x80\"", "invalid unicode code point at line 1 column 2"},
        {"\"\xc3\"", "invalid unicode code point at line 1 column 2"},
        {"01", "invalid number at line 1 column 2"},
        {"-", "invalid number at line 1 column 1"},
        {"-a", "invalid number at line 1 column 2"},
        {"1.", "EOF while parsing a value at line 1 column 2"},
        {"1.e3", "invalid number at line 1 column 3"},
        {"1e400", "number out of range at line 1 column 5"},
        {"{\n  \"a\": x\n}", "expected value at line 2 column 8"},
        {"[1,\n2,\n\n]", "trailing comma at line 4 column 1"},
    };
    for (const auto& c : cases) EXPECT_EQ(text_outcome(c.text, any_value), c.error) << c.text;
}

TEST(JsonTextReader, DepthLimitCountsTheOutermostValue) {
    // 127 nested arrays are the deepest that pass; the 128th opening bracket is where the next
    // case fails.
    const std::string ok = std::string(127, '[') + std::string(127, ']');
    EXPECT_EQ(text_outcome(ok, any_value), "ok");
    const std::string deep = std::string(128, '[') + std::string(128, ']');
    EXPECT_EQ(text_outcome(deep, any_value), "recursion limit exceeded at line 1 column 128");
    std::string objects;
    for (int i = 0; i < 128; ++i) objects += "{\"a\":";
    objects += "1" + std::string(128, '}');
    // A level opens with the five bytes of `{"a":`, so the 128th brace stands at column 127 * 5 +
    // 1 = 636.
    EXPECT_EQ(text_outcome(objects, any_value), "recursion limit exceeded at line 1 column 636");
}

TEST(JsonTextReader, SkippingChecksWellFormednessAtAnyDepth) {
    auto skip = [](json::Reader& r) { return r.skip_value(); };
    // Far beyond the 128 levels at which building a value stops: skipping has no such limit and
    // must cope with this depth without failing.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_EQ(text_outcome(deep, skip), "ok");
    EXPECT_EQ(text_outcome("{\"a\":[1,{\"b\":\"c\\n\"},true,null,-1.5e3]}", skip), "ok");
    EXPECT_EQ(text_outcome("{\"a\":[1,{\"b\":tru}]}", skip), "expected ident at line 1 column 17");
    // Skipping still has to remember which kind of bracket is open: the inner list is closed by a
    // brace at column 8, and merely counting depth would let that through.
    EXPECT_EQ(text_outcome("[[1],[2}]", skip), "expected `,` or `]` at line 1 column 8");
    EXPECT_EQ(text_outcome("[\"\xff\"]", skip), "invalid unicode code point at line 1 column 3");
}

TEST(JsonTextReader, StringsDecodeEveryEscape) {
    auto s = json::read_text("\"a\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\\u0000z\"",
                             [](json::Reader& r) { return r.read_string(); });
    ASSERT_TRUE(s) << s.error().text();
    EXPECT_EQ(*s, std::string("a\"\\/\b\f\n\r\t\xc3\xa9\xf0\x9f\x98\x80", 15) + std::string(1, '\0') + "z");
    // An unescaped string keeps its multi-byte characters unchanged, and blanks around the value
    // are accepted.
    auto plain = json::read_text(" \"h\xc3\xa9llo \xe2\x82\xac\" ", [](json::Reader& r) { return r.read_string(); });
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, "h\xc3\xa9llo \xe2\x82\xac");
}

struct IntCase {
    std::string text;
    std::string outcome;  // "ok" or the error
};

// Success requires the number to print back as the same digits, so a value that wrapped or was cut
// to the width shows up as "read ..." instead of "ok". The 8-bit types are promoted by
// std::to_string and print as numbers, not characters.
template <class I>
std::string int_outcome(std::string_view text) {
    auto r = json::read_text(text, json::read_int<I>);
    if (!r) return r.error().text();
    return std::to_string(*r) == text ? "ok" : "read " + std::to_string(*r);
}

// The tested limits are accepted and the neighbour just outside is an invalid value, not an
// invalid type: the text is an integer, merely one that the width cannot hold. The column is that
// of the last digit.
TEST(JsonReader, IntegerWidthsAtTheirBounds) {
    EXPECT_EQ(int_outcome<std::int8_t>("-128"), "ok");
    EXPECT_EQ(int_outcome<std::int8_t>("127"), "ok");
    EXPECT_EQ(int_outcome<std::int8_t>("-129"), "invalid value: integer `-129`, expected i8 at line 1 column 4");
    EXPECT_EQ(int_outcome<std::int8_t>("128"), "invalid value: integer `128`, expected i8 at line 1 column 3");
    EXPECT_EQ(int_outcome<std::uint8_t>("255"), "ok");
    EXPECT_EQ(int_outcome<std::uint8_t>("256"), "invalid value: integer `256`, expected u8 at line 1 column 3");
    EXPECT_EQ(int_outcome<std::uint8_t>("-1"), "invalid value: integer `-1`, expected u8 at line 1 column 2");
    EXPECT_EQ(int_outcome<std::int16_t>("-32768"), "ok");
    EXPECT_EQ(int_outcome<std::int16_t>("32768"), "invalid value: integer `32768`, expected i16 at line 1 column 5");
    EXPECT_EQ(int_outcome<std::uint16_t>("65535"), "ok");
    EXPECT_EQ(int_outcome<std::uint16_t>("65536"), "invalid value: integer `65536`, expected u16 at line 1 column 5");
    EXPECT_EQ(int_outcome<std::int32_t>("-2147483648"), "ok");
    EXPECT_EQ(int_outcome<std::int32_t>("2147483647"), "ok");
    EXPECT_EQ(int_outcome<std::int32_t>("2147483648"),
              "invalid value: integer `2147483648`, expected i32 at line 1 column 10");
    EXPECT_EQ(int_outcome<std::uint32_t>("4294967295"), "ok");
    EXPECT_EQ(int_outcome<std::uint32_t>("4294967296"),
              "invalid value: integer `4294967296`, expected u32 at line 1 column 10");
    EXPECT_EQ(int_outcome<std::int64_t>("-9223372036854775808"), "ok");
    EXPECT_EQ(int_outcome<std::int64_t>("9223372036854775807"), "ok");
    // One past the signed maximum still fits an unsigned 64-bit number, so it counts as an integer
    // out of range and not as a float.
    EXPECT_EQ(int_outcome<std::int64_t>("9223372036854775808"),
              "invalid value: integer `9223372036854775808`, expected i64 at line 1 column 19");
    EXPECT_EQ(int_outcome<std::uint64_t>("18446744073709551615"), "ok");
    EXPECT_EQ(int_outcome<std::uint64_t>("-1"), "invalid value: integer `-1`, expected u64 at line 1 column 2");
    // Past 64 bits a number is a float, as the reader sees it.
    EXPECT_EQ(int_outcome<std::uint64_t>("18446744073709551616"),
              "invalid type: floating point `18446744073709551616.0`, expected u64 at line 1 column 20");
    // No double lies exactly here; the nearest is -2^63, so the message shows a number that
    // differs from the text in its last digit.
    EXPECT_EQ(int_outcome<std::int64_t>("-9223372036854775809"),
              "invalid type: floating point `-9223372036854775808.0`, expected i64 at line 1 column 20");
}

// A number written with a fraction or an exponent is a float even when its value is whole, so
// `1e2` is refused as `100.0`. Scalars are reported at their last byte, while a list or map is
// reported at its opening bracket, before its contents are read.
TEST(JsonReader, WholeFloatsAreNotIntegers) {
    const IntCase cases[] = {
        {"30.0", "invalid type: floating point `30.0`, expected u32 at line 1 column 4"},
        {"1e2", "invalid type: floating point `100.0`, expected u32 at line 1 column 3"},
        {"1.5", "invalid type: floating point `1.5`, expected u32 at line 1 column 3"},
        {"\"5\"", "invalid type: string \"5\", expected u32 at line 1 column 3"},
        {"true", "invalid type: boolean `true`, expected u32 at line 1 column 4"},
        {"null", "invalid type: null, expected u32 at line 1 column 4"},
        {"[5]", "invalid type: sequence, expected u32 at line 1 column 1"},
        {" {}", "invalid type: map, expected u32 at line 1 column 2"},
        {"-0", "ok"},
    };
    for (const auto& c : cases) {
        // The result is not compared with the text here as int_outcome does: `-0` reads as 0,
        // which prints without the sign and would not count as "ok" there.
        auto r = json::read_text(c.text, json::read_int<std::uint32_t>);
        EXPECT_EQ(r ? std::string("ok") : r.error().text(), c.outcome) << c.text;
    }
}

// A tree keeps the kind of each number, so 30.0 remains a float and is refused as it is in text.
// Strings are quoted and escaped in the message, which keeps a line break inside the value from
// breaking the error line.
TEST(JsonValueReader, SameMessagesWithoutPositions) {
    struct Case {
        nlohmann::json value;
        std::string error;
    };
    const Case cases[] = {
        {30.0, "invalid type: floating point `30.0`, expected u32"},
        {-1, "invalid value: integer `-1`, expected u32"},
        {4294967296ULL, "invalid value: integer `4294967296`, expected u32"},
        {"x\"y\n", "invalid type: string \"x\\\"y\\n\", expected u32"},
        {nullptr, "invalid type: null, expected u32"},
        {false, "invalid type: boolean `false`, expected u32"},
        {nlohmann::json::array(), "invalid type: sequence, expected u32"},
        {nlohmann::json::object(), "invalid type: map, expected u32"},
        {0.1, "invalid type: floating point `0.1`, expected u32"},
    };
    for (const auto& c : cases) {
        auto r = json::read_value(c.value, json::read_int<std::uint32_t>);
        ASSERT_FALSE(r) << c.value.dump();
        EXPECT_EQ(r.error().text(), c.error);
        EXPECT_FALSE(r.error().has_position());
    }
    // The largest 32-bit value must pass, next to 4294967296 failing in the table above.
    auto ok = json::read_value(nlohmann::json(4294967295U), json::read_int<std::uint32_t>);
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, 4294967295U);
}

TEST(JsonValueReader, ArrayLeftoversAreInvalidLength) {
    const auto v = nlohmann::json::parse("[1,2,3]");
    // One of three elements is consumed before end_array, which then finds two left over. The
    // message gives the full length, 3, and not the number left. An element has to be skipped or
    // read after next_element has moved to it.
    auto r = json::read_value(v, [](json::Reader& r) -> json::ReadResult<int> {
        TRY(r.begin_array("pair"));
        TRY(r.next_element());
        TRY(r.skip_value());
        TRY(r.end_array());
        return 0;
    });
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().text(), "invalid length 3, expected fewer elements in array");
}

// The order matters: read_word returns the position of the word in this array, so "shared" reads
// as 1.
std::array<std::string_view, 2> kinds{"personal", "shared"};

json::ReadResult<std::size_t> read_kind(json::Reader& r) { return json::read_word(r, kinds); }

// A word may be a plain string or a map with that word as its one key and null as its value. A key
// is consumed together with its colon, so an unknown key is reported at the colon: `{"Shared":`
// gives column 10. A second member is likewise noticed after its key and colon, at column 26.
TEST(JsonWords, StringOrSingleNullMemberInText) {
    const SyntaxCase cases[] = {
        {"\"shared\"", "ok"},
        {" { \"personal\" : null } ", "ok"},
        {"\"Personal\"", "unknown variant `Personal`, expected `personal` or `shared` at line 1 column 10"},
        {"{\"Shared\":null}", "unknown variant `Shared`, expected `personal` or `shared` at line 1 column 10"},
        {"{\"shared\":1}", "invalid type: integer `1`, expected unit at line 1 column 11"},
        {"{}", "expected value at line 1 column 2"},
        {"{\"shared\":null,\"personal\":null}", "expected value at line 1 column 26"},
        {"{3:null}", "key must be a string at line 1 column 2"},
        {"3", "expected value at line 1 column 1"},
        {"null", "expected value at line 1 column 4"},
    };
    for (const auto& c : cases) EXPECT_EQ(text_outcome(c.text, read_kind), c.error) << c.text;
    auto r = json::read_text("{\"shared\":null}", read_kind);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, 1u);
}

// With a tree, a map of no members or of two is refused for its size, where the text reader says
// "expected value". The name is checked before the value, so `{"nope":1}` complains about the
// variant and not about the 1.
TEST(JsonWords, ValueTreeShapes) {
    struct Case {
        const char* json;
        std::string outcome;
    };
    const Case cases[] = {
        {"\"personal\"", "ok"},
        {"{\"shared\":null}", "ok"},
        {"{\"shared\":1}", "invalid type: integer `1`, expected unit"},
        {"{}", "invalid value: map, expected map with a single key"},
        {"{\"personal\":null,\"shared\":null}", "invalid value: map, expected map with a single key"},
        {"{\"nope\":1}", "unknown variant `nope`, expected `personal` or `shared`"},
        {"3", "invalid type: integer `3`, expected string or map"},
        {"[\"shared\"]", "invalid type: sequence, expected string or map"},
    };
    for (const auto& c : cases) {
        auto r = json::read_value(nlohmann::json::parse(c.json), read_kind);
        EXPECT_EQ(r ? std::string("ok") : r.error().text(), c.outcome) << c.json;
    }
}

// The list of expected names has four forms: none, one alone, two joined by "or", and "one of" for
// three. The errors are built directly here, without a reader, so they have no position.
TEST(JsonWords, ExpectedNamesByCount) {
    const std::array<std::string_view, 1> one{"a"};
    const std::array<std::string_view, 3> three{"a", "b", "c"};
    EXPECT_EQ(json::JsonError::unknown_variant("x", one).message, "unknown variant `x`, expected `a`");
    EXPECT_EQ(json::JsonError::unknown_variant("x", three).message, "unknown variant `x`, expected one of `a`, `b`, `c`");
    EXPECT_EQ(json::JsonError::unknown_variant("x", {}).message, "unknown variant `x`, there are no variants");
    EXPECT_EQ(json::JsonError::unknown_field("x", three).message, "unknown field `x`, expected one of `a`, `b`, `c`");
    EXPECT_EQ(json::JsonError::unknown_field("x", {}).message, "unknown field `x`, there are no fields");
}

// A union read like a repeat mode: tag "mode", content "rule".
std::array<std::string_view, 2> modes{"fixed", "after"};

json::ReadResult<std::uint32_t> read_mode(json::Reader& r) {
    return json::read_adjacently_tagged(r, "mode", "rule", modes, "adjacently tagged enum Mode",
                                        [](std::size_t index, json::Reader& c) -> json::ReadResult<std::uint32_t> {
                                            // The content reader may stand on the live input or on
                                            // content held back from earlier, as when "rule" comes
                                            // before "mode"; this code need not know which.
                                            auto v = TRY(c.read_integer<std::uint32_t>());
                                            // Packs variant and content into one number so that
                                            // either being wrong shows: "after" is index 1, so a
                                            // rule of 7 gives 1 * 1000 + 7 = 1007.
                                            return static_cast<std::uint32_t>(index * 1000 + v);
                                        });
}

// When the content comes first its type is unknown until the tag arrives, so it is kept and read
// later. That is why the bad `1.5` at columns 9 to 11 is reported at column 26, the end of the
// tag. Unknown members are skipped, but a repeated tag or content is an error. The array form
// takes the tag first and then the content.
TEST(JsonTagged, AdjacentTagInEitherOrder) {
    const SyntaxCase cases[] = {
        {"{\"mode\":\"after\",\"rule\":3}", "ok"},
        {"{\"rule\":3,\"x\":[1],\"mode\":{\"after\":null}}", "ok"},
        {"[\"after\",3]", "ok"},
        {"{\"rule\":3}", "missing field `mode` at line 1 column 10"},
        {"{\"mode\":\"after\"}", "missing field `rule` at line 1 column 16"},
        {"{\"mode\":\"after\",\"mode\":\"fixed\",\"rule\":3}", "duplicate field `mode` at line 1 column 23"},
        {"{\"rule\":3,\"rule\":4,\"mode\":\"after\"}", "duplicate field `rule` at line 1 column 17"},
        {"{\"rule\":1.5,\"mode\":\"after\"}", "invalid type: floating point `1.5`, expected u32 at line 1 column 26"},
        {"{\"mode\":\"weekly\",\"rule\":3}", "unknown variant `weekly`, expected `fixed` or `after` at line 1 column 16"},
        {"[]", "invalid length 0, expected adjacently tagged enum Mode at line 1 column 2"},
        {"[\"after\"]", "invalid length 1, expected adjacently tagged enum Mode at line 1 column 9"},
        {"[\"after\",3,4]", "trailing characters at line 1 column 12"},
        {"[1,3]", "invalid type: integer `1`, expected variant identifier at line 1 column 2"},
        {"\"after\"", "invalid type: string \"after\", expected adjacently tagged enum Mode at line 1 column 7"},
    };
    for (const auto& c : cases) EXPECT_EQ(text_outcome(c.text, read_mode), c.error) << c.text;
    auto r = json::read_text("{\"rule\":7,\"mode\":\"after\"}", read_mode);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, 1007u);
    // The tree sees all three elements and reports the length, whereas the text reader stops at
    // the extra element with "trailing characters".
    auto v = json::read_value(nlohmann::json::parse("[\"fixed\",1,2]"), read_mode);
    ASSERT_FALSE(v);
    EXPECT_EQ(v.error().text(), "invalid length 3, expected fewer elements in array");
}

// Floats print without an exponent and keep a trailing `.0`, so they cannot be mistaken for
// integers, and negative zero keeps its sign. In strings, quotes, backslashes and control
// characters are escaped while other UTF-8 text stays as it is.
TEST(JsonFound, DescriptionsOfValues) {
    EXPECT_EQ(json::Found::floating(1e20).text, "floating point `100000000000000000000.0`");
    EXPECT_EQ(json::Found::floating(-0.0).text, "floating point `-0.0`");
    EXPECT_EQ(json::Found::floating(0.1).text, "floating point `0.1`");
    EXPECT_EQ(json::Found::string("a\"\\\n\x1b\xc3\xa9").text, "string \"a\\\"\\\\\\n\\u{1b}\xc3\xa9\"");
    EXPECT_EQ(json::Found::signed_integer(-5).text, "integer `-5`");
    EXPECT_EQ(json::Found::boolean(false).text, "boolean `false`");
}

// The order gives the variant index, which the buffered reads below rely on: 2 is "monthly".
std::array<std::string_view, 3> cadences{"daily", "weekly", "monthly"};

// Takes a Reader rather than text, so that it serves both raw input and captured content. The tag
// is removed and what remains is read from a buffer.
std::string tagged_outcome(json::Reader& r) {
    auto t = json::read_internally_tagged(r, "cadence", cadences, "internally tagged enum P");
    if (!t) return t.error().text();
    std::string out = std::string(cadences[t->variant]) + ":";
    // The rest passes through an nlohmann tree, whose objects sort by key, so `days` prints before
    // `interval` even though the text had them the other way round.
    out += orvane::testing::json_tree_text(*json::read_content(t->rest, json::read_json_value));
    return out;
}

// The tag can stand behind other members, which are buffered until it is found. In the array form
// the first element is the tag and the rest stays an array, so `["daily",1,[3]]` leaves `[1,[3]]`.
// An empty array therefore lacks the tag and is reported as a missing field.
TEST(JsonTagged, InternalTagAnywhereRestBufferedInOrder) {
    const SyntaxCase cases[] = {
        {"{\"interval\":1,\"days\":[2],\"cadence\":\"weekly\"}", "weekly:{\"days\":[2],\"interval\":1}"},
        {"[\"daily\",1,[3]]", "daily:[1,[3]]"},
        {"{\"interval\":1}", "missing field `cadence` at line 1 column 14"},
        {"[]", "missing field `cadence` at line 1 column 2"},
        {"{\"cadence\":\"daily\",\"cadence\":\"daily\"}", "duplicate field `cadence` at line 1 column 29"},
        {"{\"cadence\":\"Daily\"}", "unknown variant `Daily`, expected one of `daily`, `weekly`, `monthly` at line 1 column 18"},
        {"{\"cadence\":2}", "invalid type: integer `2`, expected variant identifier at line 1 column 12"},
        {"null", "invalid type: null, expected internally tagged enum P at line 1 column 4"},
    };
    for (const auto& c : cases) {
        json::TextReader r(c.text);
        EXPECT_EQ(tagged_outcome(r), c.error) << c.text;
    }
}

// Raw text refuses a number as the tag, as the table above shows, but captured content accepts it
// as an index into the variants. With three variants, 2 is the last valid index and 3 is out of
// range.
TEST(JsonTagged, BufferedTagMayBeAVariantIndex) {
    auto captured = json::read_text("{\"cadence\":2,\"interval\":1}", [](json::Reader& r) { return r.capture(); });
    ASSERT_TRUE(captured);
    json::ContentReader ok(*captured);
    EXPECT_EQ(tagged_outcome(ok), "monthly:{\"interval\":1}");
    auto too_big = json::read_text("{\"cadence\":3}", [](json::Reader& r) { return r.capture(); });
    json::ContentReader bad(*too_big);
    EXPECT_EQ(tagged_outcome(bad), "invalid value: integer `3`, expected variant index 0 <= i < 3");
}

TEST(JsonContent, KeepsDuplicatesAndOrderAndCountsLeftovers) {
    // The repeated `b` must survive as its own entry: a capture is a list of members in text
    // order, which an nlohmann object could not represent.
    auto c = json::read_text("{\"b\":1,\"a\":[true,null,\"x\",-2,0.5],\"b\":2}", [](json::Reader& r) { return r.capture(); });
    ASSERT_TRUE(c);
    ASSERT_EQ(c->map.size(), 3u);
    EXPECT_EQ(c->map[0].key, "b");
    EXPECT_EQ(c->map[2].key, "b");
    EXPECT_EQ(c->map[2].value.number.u, 2u);
    const auto& seq = c->map[1].value.sequence;
    ASSERT_EQ(seq.size(), 5u);
    EXPECT_EQ(seq[3].number.type, json::Number::Type::signed_integer);
    EXPECT_EQ(seq[4].number.type, json::Number::Type::floating);

    // Makes a reading function that consumes n elements and then closes the array, so n below the
    // real length leaves some over for end_array to report.
    auto take = [](std::size_t n) {
        return [n](json::Reader& r) -> json::ReadResult<int> {
            TRY(r.begin_array("seq"));
            for (std::size_t i = 0; i < n; ++i) {
                TRY(r.next_element());
                TRY(r.skip_value());
            }
            TRY(r.end_array());
            return 0;
        };
    };
    // The length is the total of 5 however many were read, and "element" is singular for one. The
    // same captured value is read three times, so reading must leave it intact.
    EXPECT_EQ(json::read_content(c->map[1].value, take(1)).error().text(), "invalid length 5, expected 1 element in sequence");
    EXPECT_EQ(json::read_content(c->map[1].value, take(3)).error().text(), "invalid length 5, expected 3 elements in sequence");
    EXPECT_TRUE(json::read_content(c->map[1].value, take(5)));
}

TEST(JsonReader, BufferErrorsTakeThePlaceOfTheTextReader) {
    json::TextReader r("  {\"a\":1}");
    auto c = r.capture();
    ASSERT_TRUE(c);
    // An error made without a position gets the reader's current one. After the capture that is
    // the closing brace, column 9 counting the two leading blanks.
    EXPECT_EQ(r.locate(json::JsonError::missing_field("b")).text(), "missing field `b` at line 1 column 9");
}

}  // namespace
