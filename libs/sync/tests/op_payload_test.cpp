/*
 * Fixes the JSON text of an op payload byte for byte and the rules for reading it back. Writing is
 * checked against literal strings and each result is read again, so the two directions can't drift
 * apart. Reading also takes a positional array form and ignores unknown keys, but refuses bad
 * input with exact messages and columns. The actor field is the exception: a badly shaped one is
 * dropped and the rest of the payload is kept.
 */
#include "orvane/sync/payload/op_payload.hpp"

#include <gtest/gtest.h>

namespace orvane::sync {
namespace {

using nlohmann::json;

// Only the fields that a payload can't do without; f, fc, b and a stay absent until a test sets
// them.
OpPayload bare() { return {.v = 1, .e = "task", .id = "t1", .val = json("Buy milk"), .hlc = "0000000001-0000-dev"}; }

TEST(OpPayload, WritesKeysInOrderAndLeavesAbsentFieldsOut) {
    OpPayload full = bare();
    full.f = "title";
    // Inside val the keys come out sorted, "a" before "z", because nlohmann::json keeps objects in
    // key order, and the std::map does the same for fc. The outer keys are not alphabetical, so
    // the serializer itself must keep their order.
    full.val = json::parse(R"({"z":1,"a":[true,null,1.5]})");
    full.fc = std::map<std::string, std::string>{{"title", "h2"}, {"due", "h1"}};
    full.b = "h0";
    full.a = Actor{.kind = "agent", .name = "Clé"};
    OpPayload no_name = bare();
    no_name.a = Actor{.kind = "agent"};
    OpPayload null_val = bare();
    // A null val is a present value and is written as "val":null, unlike an absent optional field,
    // whose key is left out.
    null_val.val = nullptr;
    OpPayload quoted = bare();
    quoted.id = "a\"b\\c\n";
    const struct {
        const char* name;
        OpPayload payload;
        std::string text;
    } cases[] = {
        {"bare", bare(), R"({"v":1,"e":"task","id":"t1","val":"Buy milk","hlc":"0000000001-0000-dev"})"},
        {"full", full,
         R"({"v":1,"e":"task","id":"t1","f":"title","val":{"a":[true,null,1.5],"z":1},"hlc":"0000000001-0000-dev",)"
         R"("fc":{"due":"h1","title":"h2"},"b":"h0","a":{"k":"agent","n":"Clé"}})"},
        {"actor without name", no_name,
         R"({"v":1,"e":"task","id":"t1","val":"Buy milk","hlc":"0000000001-0000-dev","a":{"k":"agent"}})"},
        {"null value", null_val, R"({"v":1,"e":"task","id":"t1","val":null,"hlc":"0000000001-0000-dev"})"},
        {"escapes", quoted, R"({"v":1,"e":"task","id":"a\"b\\c\n","val":"Buy milk","hlc":"0000000001-0000-dev"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(serialize_op_payload(c.payload), c.text);
        auto back = deserialize_op_payload(c.text);
        ASSERT_TRUE(back) << back.error().text();
        EXPECT_EQ(*back, c.payload);
        // The type is compared as well because nlohmann::json treats 1 and 1.0 as equal, so the
        // check above would miss an integer that came back as a float.
        EXPECT_EQ(back->val.type(), c.payload.val.type());
    }
}

TEST(OpPayload, ReadsTheArrayFormAndSkipsUnknownKeys) {
    OpPayload field = bare();
    field.f = "title";
    field.b = "h0";
    // Positions follow the written key order: v, e, id, f, val, hlc, fc, b, a. A null stands for
    // an absent optional field, and trailing ones may be left off; here a is missing.
    auto a = deserialize_op_payload(R"( [1,"task","t1","title","Buy milk","0000000001-0000-dev",null,"h0"] )");
    ASSERT_TRUE(a) << a.error().text();
    EXPECT_EQ(*a, field);
    // Six elements is the shortest form, since hlc, the last required field, is the sixth. Five
    // are refused in the next test.
    auto six = deserialize_op_payload(R"([1,"task","t1",null,"Buy milk","0000000001-0000-dev"])");
    ASSERT_TRUE(six) << six.error().text();
    EXPECT_EQ(*six, bare());
    auto extra = deserialize_op_payload(
        R"({"later":{"deep":[1,{"x":2}]},"v":1,"e":"task","id":"t1","val":"Buy milk","hlc":"0000000001-0000-dev","f":null})");
    ASSERT_TRUE(extra) << extra.error().text();
    EXPECT_EQ(*extra, bare());
    auto v2 = deserialize_op_payload(R"({"v":2,"e":"task","id":"t1","val":1,"hlc":"h"})");
    ASSERT_TRUE(v2);
    // The reader accepts a version it doesn't write; it is open_pulled_row that answers such a row
    // with needs_update.
    EXPECT_EQ(v2->v, 2);
}

TEST(OpPayload, RefusesWithTheReadersMessages) {
    const std::string tail = R"("e":"task","id":"t1","val":1,"hlc":"h")";
    // Columns count from 1 and mostly point at the last character read. In {"v":70000 the number
    // ends at column 10, and a missing val is known only at the closing brace, column 38. In the
    // array with ten elements, column 42 is the tenth one.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {R"({"v":70000,)" + tail + "}", "invalid value: integer `70000`, expected u16 at line 1 column 10"},
        {R"({"v":-1,)" + tail + "}", "invalid value: integer `-1`, expected u16 at line 1 column 7"},
        {R"({"v":1.5,)" + tail + "}", "invalid type: floating point `1.5`, expected u16 at line 1 column 8"},
        {R"({"v":1,"v":1,)" + tail + "}", "duplicate field `v` at line 1 column 11"},
        {R"({"v":1,)" + tail + "} x", "trailing characters at line 1 column 48"},
        {R"({"v":1,"e":"task","id":"t1","hlc":"h"})", "missing field `val` at line 1 column 38"},
        {R"({"v":1,"e":7,"id":"t1","val":1,"hlc":"h"})", "invalid type: integer `7`, expected a string at line 1 column 12"},
        {R"({"v":1,)" + tail + R"(,"fc":{"a":1}})", "invalid type: integer `1`, expected a string at line 1 column 57"},
        {R"({"v":1,)" + tail + R"(,"fc":{"a":"x","a":"y"}})", "duplicate field `a` at line 1 column 67"},
        {R"({"v":1,)" + tail + R"(,"fc":[]})", "invalid type: sequence, expected a map at line 1 column 52"},
        {R"({"v":1,)" + tail + R"(,"a":{"k":})", "expected value at line 1 column 56"},
        {R"([1,"task","t1",null,1])", "invalid length 5, expected struct OpPayload with 9 elements at line 1 column 22"},
        {R"([1,"task","t1",null,1,"h",null,null,null,9])", "trailing characters at line 1 column 42"},
        {R"("task")", "invalid type: string \"task\", expected struct OpPayload at line 1 column 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = deserialize_op_payload(c.text);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().text(), c.message);
    }
}

// Wrong types, a repeated key, a missing kind or an extra element give no actor, though the same
// mistakes elsewhere refuse the payload. This covers shape only: broken JSON inside the actor,
// such as {"k":}, still fails the whole read, as the test above shows.
TEST(OpPayload, ActorIsReadLeniently) {
    const struct {
        const char* a;
        std::optional<Actor> want;
    } cases[] = {
        {R"({"k":"agent","n":"Claude"})", Actor{"agent", "Claude"}},
        {R"({"k":"agent","n":null,"x":1})", Actor{"agent", std::nullopt}},
        {R"(["agent","Claude"])", Actor{"agent", "Claude"}},
        {R"(["agent"])", Actor{"agent", std::nullopt}},
        {R"("agent")", std::nullopt},
        {R"({"n":"Claude"})", std::nullopt},
        {R"({"k":5})", std::nullopt},
        {R"({"k":"agent","n":3})", std::nullopt},
        {R"({"k":"agent","k":"user"})", std::nullopt},
        {R"(["agent","x","y"])", std::nullopt},
        {R"([])", std::nullopt},
        {"null", std::nullopt},
        {"12", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a);
        auto p = deserialize_op_payload(std::string(R"({"v":1,"e":"task","id":"t1","val":1,"hlc":"h","a":)") + c.a + "}");
        ASSERT_TRUE(p) << p.error().text();
        EXPECT_EQ(p->a, c.want);
    }
}

}  // namespace
}  // namespace orvane::sync
