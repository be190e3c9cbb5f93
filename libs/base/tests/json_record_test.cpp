/*
 * Checks how a table of field descriptions drives reading a struct from JSON, either as an object
 * with named members or as an array with one position per field. The kind of a field (required,
 * optional, nullable or defaulted) decides what happens when it is absent or null. The same tables
 * are run over text, over nlohmann trees and over captured content; results are printed compactly
 * or compared as error texts, which have a position when they come from text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvane/base/json/record.hpp"

namespace json = orvane::base::json;

namespace {

struct Rec {
    std::uint32_t id = 0;
    std::optional<std::string> note;
    std::string title;
    bool flag = false;
    std::optional<std::uint8_t> level;
};

// The order of the entries is significant: it gives the positions in the array form and decides
// which missing field is named first.
const auto rec_fields = json::record<Rec>(
    {.expected = "struct Rec", .array_expected = "struct Rec with 5 elements"},
    json::required("id", &Rec::id, json::read_int<std::uint32_t>),
    json::optional("note", &Rec::note, json::read_string),
    json::required("title", &Rec::title, json::read_string),
    json::defaulted("flag", &Rec::flag, json::read_bool),
    json::optional("level", &Rec::level, json::read_int<std::uint8_t>));

json::ReadResult<Rec> read_rec(json::Reader& r) { return json::read_record(r, rec_fields); }

// An absent optional prints as "-", so null and a left-out member look the same here.
std::string show(const Rec& r) {
    return std::to_string(r.id) + "|" + (r.note ? *r.note : "-") + "|" + r.title + "|" + (r.flag ? "T" : "F") + "|" +
           (r.level ? std::to_string(*r.level) : "-");
}

std::string from_text(std::string_view text) {
    auto r = json::read_text(text, read_rec);
    return r ? show(*r) : r.error().text();
}

std::string from_value(std::string_view text) {
    auto r = json::read_value(nlohmann::json::parse(text), read_rec);
    return r ? show(*r) : r.error().text();
}

struct Case {
    std::string text;
    std::string outcome;
};

// Null counts as absent for an optional field but is a type error for a required or defaulted one:
// a default applies when the member is left out, not when it is null. Names match by exact case,
// so `ID` is unknown. Skipped members are still parsed, which is why the broken list under `x`
// fails.
TEST(JsonRecord, ObjectForm) {
    const Case cases[] = {
        {"{\"id\":7,\"note\":\"n\",\"title\":\"t\",\"flag\":true,\"level\":3}", "7|n|t|T|3"},
        {"{\"title\":\"t\",\"id\":7}", "7|-|t|F|-"},
        {"{\"id\":7,\"note\":null,\"title\":\"t\",\"level\":null}", "7|-|t|F|-"},
        // Unknown members are skipped whatever they hold, repeats included.
        {"{\"x\":{\"y\":[1,{}]},\"id\":7,\"x\":null,\"title\":\"t\",\"ID\":1}", "7|-|t|F|-"},
        {"{}", "missing field `id` at line 1 column 2"},
        // The first missing field in declaration order is named.
        {"{\"flag\":true}", "missing field `id` at line 1 column 13"},
        {"{\"id\":1}", "missing field `title` at line 1 column 8"},
        {"{\"id\":1,\"title\":\"a\",\"id\":2}", "duplicate field `id` at line 1 column 25"},
        {"{\"id\":1,\"title\":null}", "invalid type: null, expected a string at line 1 column 20"},
        {"{\"id\":1,\"title\":\"t\",\"flag\":null}", "invalid type: null, expected a boolean at line 1 column 31"},
        {"{\"id\":30.0,\"title\":\"t\"}", "invalid type: floating point `30.0`, expected u32 at line 1 column 10"},
        {"{\"id\":1,\"title\":\"t\",\"level\":256}", "invalid value: integer `256`, expected u8 at line 1 column 31"},
        {"{\"id\":1,\"title\":\"t\",\"x\":[1,}", "expected value at line 1 column 28"},
        {"\"rec\"", "invalid type: string \"rec\", expected struct Rec at line 1 column 5"},
        {"null", "invalid type: null, expected struct Rec at line 1 column 4"},
        {"{\"id\":1,\"title\":\"t\"} x", "trailing characters at line 1 column 22"},
    };
    for (const auto& c : cases) EXPECT_EQ(from_text(c.text), c.outcome) << c.text;
}

// Trailing fields may be left off if they are optional or defaulted. `[7]` has one element yet
// reports length 2: `note` at index 1 may be missing, so `title` at index 2 is the first gap.
TEST(JsonRecord, ArrayForm) {
    const Case cases[] = {
        {"[7,\"n\",\"t\",true,3]", "7|n|t|T|3"},
        {"[7,null,\"t\"]", "7|-|t|F|-"},
        {"[7,null,\"t\",false]", "7|-|t|F|-"},
        // Too short: the first required field left off is the number reported.
        {"[]", "invalid length 0, expected struct Rec with 5 elements at line 1 column 2"},
        {"[7]", "invalid length 2, expected struct Rec with 5 elements at line 1 column 3"},
        {"[7,null]", "invalid length 2, expected struct Rec with 5 elements at line 1 column 8"},
        {"[7,null,\"t\",true,3,4]", "trailing characters at line 1 column 20"},
        {"[7,null,\"t\",true,3,]", "trailing comma at line 1 column 20"},
        {"[\"7\"]", "invalid type: string \"7\", expected u32 at line 1 column 4"},
    };
    for (const auto& c : cases) EXPECT_EQ(from_text(c.text), c.outcome) << c.text;
    // A tree knows its size, so the sixth element is reported as a length; text reports it as
    // trailing characters.
    EXPECT_EQ(from_value("[7,null,\"t\",true,3,4]"), "invalid length 6, expected fewer elements in array");
    EXPECT_EQ(from_value("[7]"), "invalid length 2, expected struct Rec with 5 elements");
}

// Keys may come in any order and the extra member is skipped, just as with text.
TEST(JsonRecord, ValueTreeReadsTheSameWithoutPositions) {
    EXPECT_EQ(from_value("{\"title\":\"t\",\"note\":\"n\",\"id\":7,\"extra\":[[]]}"), "7|n|t|F|-");
    EXPECT_EQ(from_value("{\"title\":\"t\"}"), "missing field `id`");
    EXPECT_EQ(from_value("{\"id\":-1,\"title\":\"t\"}"), "invalid value: integer `-1`, expected u32");
    EXPECT_EQ(from_value("7"), "invalid type: integer `7`, expected struct Rec");
}

TEST(JsonRecord, DefaultedFieldsKeepTheGivenValues) {
    Rec start;
    start.flag = true;
    start.note = "stale";
    // The third argument supplies the values to begin from. `flag` stays true because the text
    // does not mention it; without that argument it would be false.
    auto r = json::read_text("{\"id\":1,\"title\":\"t\"}",
                             [&](json::Reader& rd) { return json::read_record(rd, rec_fields, start); });
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->flag);
    EXPECT_FALSE(r->note.has_value());  // optional: absence is none
}

// A nullable field is optional among the members but a position the array
// form must reach.
struct Pair {
    std::uint32_t id = 0;
    std::optional<std::string> note;
    bool flag = false;
};

// Same shape as an optional field in the struct, but `note` holds a fixed place in arrays: `[1]`
// stops short at index 1 and reports length 1, where an optional `note` would have been passed
// over.
const auto pair_fields = json::record<Pair>(
    {.expected = "struct Pair", .array_expected = "struct Pair with 3 elements"},
    json::required("id", &Pair::id, json::read_int<std::uint32_t>),
    json::nullable("note", &Pair::note, json::read_string),
    json::defaulted("flag", &Pair::flag, json::read_bool));

TEST(JsonRecord, NullableFieldsAreAbsentInObjectsButPositionsInArrays) {
    auto read = [](std::string_view text) -> std::string {
        auto r = json::read_text(text, [](json::Reader& rd) { return json::read_record(rd, pair_fields); });
        if (!r) return r.error().text();
        return std::to_string(r->id) + "|" + (r->note ? *r->note : "-") + "|" + (r->flag ? "T" : "F");
    };
    const Case cases[] = {
        {"{\"id\":1}", "1|-|F"},
        {"{\"id\":1,\"note\":null}", "1|-|F"},
        {"{\"id\":1,\"note\":\"n\"}", "1|n|F"},
        {"[1,\"n\"]", "1|n|F"},
        {"[1,null]", "1|-|F"},
        {"[1]", "invalid length 1, expected struct Pair with 3 elements at line 1 column 3"},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.text), c.outcome) << c.text;
}

struct Strict {
    std::string a;
    bool b = false;
};

// With arrays disallowed, a list is refused at its opening bracket instead of being matched by
// position. With unknown members denied, a stray key is an error at its colon, before its value is
// looked at.
const auto strict_fields = json::record<Strict>(
    {.expected = "struct Strict", .array_expected = "struct Strict with 2 elements", .allow_array = false,
     .deny_unknown = true},
    json::required("a", &Strict::a, json::read_string), json::defaulted("b", &Strict::b, json::read_bool));

TEST(JsonRecord, DenyUnknownAndNoArrayForm) {
    auto read = [](json::Reader& r) { return json::read_record(r, strict_fields); };
    auto r = json::read_text("{\"a\":\"x\",\"c\":1}", read);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().text(), "unknown field `c`, expected `a` or `b` at line 1 column 13");
    auto arr = json::read_text("[\"x\"]", read);
    ASSERT_FALSE(arr);
    EXPECT_EQ(arr.error().text(), "invalid type: sequence, expected struct Strict at line 1 column 1");
}

// A record nested in a list in a record, read from text and from a buffer.
struct Outer {
    std::vector<Rec> items;
    std::optional<Rec> main;
};

// A record reader has the same form as a scalar reader, so read_rec serves both as the element
// reader of a list and as the reader of an optional member.
const auto outer_fields = json::record<Outer>(
    {.expected = "struct Outer", .array_expected = "struct Outer with 2 elements"},
    json::required("items", &Outer::items, [](json::Reader& r) { return json::read_list(r, read_rec); }),
    json::optional("main", &Outer::main, read_rec));

TEST(JsonRecord, NestedRecordsAndLists) {
    auto read = [](json::Reader& r) { return json::read_record(r, outer_fields); };
    const std::string text =
        "{\"items\":[{\"id\":1,\"title\":\"a\"},[2,null,\"b\"]],\"main\":{\"id\":3,\"title\":\"c\"}}";
    // The two items use different forms, an object and an array; the form is chosen per record,
    // not per document.
    auto r = json::read_text(text, read);
    ASSERT_TRUE(r) << r.error().text();
    ASSERT_EQ(r->items.size(), 2u);
    EXPECT_EQ(show(r->items[1]), "2|-|b|F|-");
    EXPECT_EQ(show(*r->main), "3|-|c|F|-");

    auto c = json::read_text(text, [](json::Reader& rd) { return rd.capture(); });
    ASSERT_TRUE(c);
    // Reads the captured content with the same function as the text, so nested records must also
    // work without the original input.
    auto again = json::read_content(*c, read);
    ASSERT_TRUE(again);
    EXPECT_EQ(show(again->items[0]), "1|-|a|F|-");

    auto bad = json::read_text("{\"items\":[{\"id\":1}]}", read);
    ASSERT_FALSE(bad);
    // Column 18 is the brace that closes the inner record, so the error belongs to the item and
    // not to the outer object.
    EXPECT_EQ(bad.error().text(), "missing field `title` at line 1 column 18");
    auto not_list = json::read_text("{\"items\":null}", read);
    EXPECT_EQ(not_list.error().text(), "invalid type: null, expected a sequence at line 1 column 13");
}

}  // namespace
