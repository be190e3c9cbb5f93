/*
 * Reads the same JSON into a record along two paths and compares the results as text: through a
 * reusable Document filled by a TextReader, and through a parsed nlohmann tree. Both paths share
 * one field table and one printer, so a string comparison covers values and errors alike. Errors
 * raised while filling the document carry a position; errors from reading fields out of it do not.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvane/base/json/document.hpp"
#include "orvane/base/json/record.hpp"
#include "orvane/base/json/value.hpp"

namespace json = orvane::base::json;

namespace {

struct Rec {
    std::uint32_t id = 0;
    std::optional<std::string> note;
    std::vector<std::int8_t> days;
    bool flag = false;
};

const auto rec_fields = json::record<Rec>(
    {.expected = "struct Rec", .array_expected = "struct Rec with 4 elements"},
    json::required("id", &Rec::id, json::read_int<std::uint32_t>),
    json::optional("note", &Rec::note, json::read_string),
    json::required("days", &Rec::days, [](json::Reader& r) { return json::read_list(r, json::read_int<std::int8_t>); }),
    json::defaulted("flag", &Rec::flag, json::read_bool));

std::string show(const json::ReadResult<Rec>& r) {
    if (!r) return r.error().text();
    std::string out = std::to_string(r->id) + "|" + r->note.value_or("-") + "|";
    for (auto d : r->days) out += std::to_string(d) + ",";
    return out + (r->flag ? "T" : "F");
}

// The whole text goes into the document before a field is read, so a syntax error wins over a
// field error.
std::string via_document(json::Document& doc, std::string_view text) {
    json::TextReader in(text);
    if (auto read = doc.read(in); !read) return read.error().text();
    json::DocumentReader r(doc);
    return show(json::read_record(r, rec_fields));
}

// The nlohmann parser throws on malformed text, so this path takes well-formed input.
std::string via_value(std::string_view text) {
    return show(json::read_value(nlohmann::json::parse(text), [](json::Reader& r) { return json::read_record(r, rec_fields); }));
}

// One document read over and over, as a reader of a long list would.
TEST(JsonDocument, ReadsAsTheValueTreeReads) {
    const char* texts[] = {
        R"({"id":7,"note":"n","days":[1,-2],"flag":true})",
        R"({"flag":true,"days":[],"id":7,"extra":{"b":[1,{"c":null}],"a":"x"}})",
        R"([7,null,[3]])",
        R"([7,null,[3],false,1])",
        R"({"note":5,"id":-1,"days":[]})",  // byte order: `days`, `id`, `note`
        R"({"id":1,"days":[128]})",
        R"({"id":1.0,"days":[]})",
        R"({"days":{},"id":1})",
        R"({"note":null})",
        R"("text")",
        R"([])",
    };
    json::Document doc;
    for (const char* text : texts) EXPECT_EQ(via_document(doc, text), via_value(text)) << text;
    // In text order `note` would fail first; in key order `days` passes and `id` fails before
    // `note` is reached.
    EXPECT_EQ(via_document(doc, R"({"note":5,"id":-1,"days":[]})"), "invalid value: integer `-1`, expected u32");
}

TEST(JsonDocument, ARepeatedKeyKeepsTheLaterValue) {
    json::Document doc;
    EXPECT_EQ(via_document(doc, R"({"id":1,"days":[1],"id":2,"days":{"a":1,"a":[3]}})"),
              "invalid type: map, expected a sequence");
    EXPECT_EQ(via_document(doc, R"({"id":1,"days":[1],"id":2,"note":"a","note":"b","days":[4,5]})"), "2|b|4,5,F");
    // Past the members looked through one by one, as well.
    std::string wide = "{\"id\":1,\"days\":[],";
    // This makes 42 members, so the final `id` has to replace the very first one across a wide
    // object.
    for (int i = 0; i < 40; ++i) wide += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    EXPECT_EQ(via_document(doc, wide + "\"k3\":0,\"id\":9}"), "9|-|F");
    EXPECT_EQ(via_document(doc, wide + "\"k3\":0,\"id\":9}"), via_value(wide + "\"k3\":0,\"id\":9}"));
    EXPECT_EQ(via_document(doc, std::string(128, '[') + std::string(128, ']')),
              "recursion limit exceeded at line 1 column 128");
}

TEST(JsonDocument, CapturesInKeyOrder) {
    json::Document doc;
    json::TextReader in(R"({"b":[1,2],"a":"x"})");
    ASSERT_TRUE(doc.read(in));
    json::DocumentReader r(doc);
    auto c = r.capture();
    ASSERT_TRUE(c);
    ASSERT_EQ(c->map.size(), 2u);
    // The text has `b` first, but the capture lists `a` first.
    EXPECT_EQ(c->map[0].key, "a");
    EXPECT_EQ(c->map[1].value.sequence.size(), 2u);
}

}  // namespace
