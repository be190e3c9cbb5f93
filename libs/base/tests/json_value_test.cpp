/*
 * Pins the JSON value helpers against nlohmann's library and against fixed texts. Literal cases
 * check strict equality, dumping, parsing and the nesting limit, with json_tree_text rendering
 * values as text that shows their number kinds. The last test compares both parsers on thousands
 * of pseudo-random texts, which reach mixtures the hand-written cases leave out.
 */
#include <gtest/gtest.h>

#include "orvane/base/json/value.hpp"
#include "orvane/testing/json_tree_text.hpp"

namespace json = orvane::base::json;

namespace {

// nlohmann's own == converts between number kinds, so 1 == 1.0 holds there; here it must not.
// Signed and unsigned integers of equal value still match, and the difference counts at depth too,
// as 3 against 3.0 inside two arrays shows.
TEST(JsonValue, StrictEqualityTellsIntegersFromFloats) {
    struct Case {
        nlohmann::json a;
        nlohmann::json b;
        bool equal;
    };
    const Case cases[] = {
        {1, 1.0, false},
        {1, 1U, true},
        {-1, -1, true},
        {-1, 1U, false},
        {1.5, 1.5, true},
        {"a", "a", true},
        {"1", 1, false},
        {nullptr, nullptr, true},
        {nullptr, false, false},
        {nlohmann::json::parse("[1,[2,{\"a\":3}]]"), nlohmann::json::parse("[1,[2,{\"a\":3}]]"), true},
        {nlohmann::json::parse("[1,[2,{\"a\":3}]]"), nlohmann::json::parse("[1,[2,{\"a\":3.0}]]"), false},
        {nlohmann::json::parse("{\"a\":1,\"b\":2}"), nlohmann::json::parse("{\"b\":2,\"a\":1}"), true},
        {nlohmann::json::parse("{\"a\":1}"), nlohmann::json::parse("{\"a\":1,\"b\":2}"), false},
        {nlohmann::json::parse("{\"a\":1}"), nlohmann::json::parse("{\"b\":1}"), false},
        {nlohmann::json::array(), nlohmann::json::object(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json::strict_equal(c.a, c.b), c.equal) << c.a.dump() << " vs " << c.b.dump();
        EXPECT_EQ(json::strict_equal(c.b, c.a), c.equal);
    }
}

// Gives depth + 1 nested arrays, so deep_array(2) is [[[]]]. The pointer stays valid because an
// array gets its one element before the pointer moves into it and never grows again.
nlohmann::json deep_array(int depth) {
    nlohmann::json root = nlohmann::json::array();
    nlohmann::json* cur = &root;
    for (int i = 0; i < depth; ++i) {
        cur->push_back(nlohmann::json::array());
        cur = &(*cur)[0];
    }
    return root;
}

TEST(JsonValue, DeepValuesDoNotRecurse) {
    const nlohmann::json a = deep_array(100000);
    const nlohmann::json b = deep_array(100000);
    EXPECT_TRUE(json::strict_equal(a, b));
    // The two differ just at the innermost array, so the comparison has to reach the bottom.
    EXPECT_FALSE(json::strict_equal(a, deep_array(99999)));
    // 100001 arrays with two brackets each make 200002 characters.
    EXPECT_EQ(orvane::testing::json_tree_text(a).size(), 200002u);
}

TEST(JsonValue, DumpNeverThrowsOnInvalidUtf8) {
    const nlohmann::json bad = {{"k", std::string("a\xff")}};
    auto failed = json::dump(bad);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind, json::JsonError::Kind::write);
    auto replaced = json::dump(bad, json::InvalidUtf8::replace);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(*replaced, "{\"k\":\"a\xef\xbf\xbd\"}");
    EXPECT_EQ(*json::dump(nlohmann::json::parse("{\"b\":[1,2.5,\"/\"],\"a\":null}")), "{\"a\":null,\"b\":[1,2.5,\"/\"]}");
}

TEST(JsonValue, ParseKeepsNumberKindsAndLastDuplicate) {
    auto v = json::parse_value(" {\"b\":1,\"a\":[1.0,-2,18446744073709551615],\"b\":2} ");
    ASSERT_TRUE(v) << v.error().text();
    EXPECT_TRUE(json::strict_equal(*v, nlohmann::json::parse("{\"a\":[1.0,-2,18446744073709551615],\"b\":2}")));
    EXPECT_FALSE(json::strict_equal(*v, nlohmann::json::parse("{\"a\":[1,-2,18446744073709551615],\"b\":2}")));
    EXPECT_EQ(orvane::testing::json_tree_text(*v), "{\"a\":[1.0,-2,18446744073709551615],\"b\":2}");
    // Columns count from 1: [1] fills 1 to 3, the space is 4, and the second opening bracket is 5.
    EXPECT_EQ(json::parse_value("[1] [2]").error().text(), "trailing characters at line 1 column 5");
    EXPECT_EQ(json::parse_value(std::string(128, '[') + std::string(128, ']')).error().message, "recursion limit exceeded");
}

TEST(JsonValue, ValueTreeDepthIsBoundedToo) {
    nlohmann::json deep = nlohmann::json::array();
    // The first array and 127 wraps make 128 levels, the depth refused as text above.
    for (int i = 0; i < 127; ++i) deep = nlohmann::json::array({deep});
    auto r = json::read_value(deep, json::read_json_value);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().text(), "recursion limit exceeded");
}

}  // namespace

namespace {

// Texts glued from JSON fragments, valid and broken, read by our reader and
// by nlohmann's parser: both must accept and refuse the same texts (the
// depth limit aside, which these never reach) and agree on the values.
TEST(JsonValue, AcceptsExactlyWhatAStandardParserAccepts) {
    const char* atoms[] = {"{", "}", "[", "]", ",", ":", "\"a\"", "\"\\u00e9\"", "\"\\ud83d\\ude00\"",
                           "\"\\ud800\"", "1", "-0", "1.5", "1e5", "-", "01", "true", "fals", "null", " ",
                           "\n", "\"\xff\"", "\"\xc3\xa9\"", "\"\\n\"", "\"\\x\"", "1e400", "18446744073709551616",
                           "\"\x01\"", "0.0000001"};
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    // Steps a generator modulo 2^32. The low bits of such a sequence repeat soon, so the shift
    // drops eight of them before a remainder is taken.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
    int accepted = 0;
    for (int iter = 0; iter < 20000; ++iter) {
        std::string s;
        const int n = static_cast<int>(next() % 10);
        for (int i = 0; i < n; ++i) s += atoms[next() % std::size(atoms)];
        auto ours = json::parse_value(s);
        nlohmann::json theirs;
        bool theirs_ok = true;
        try {
            // Besides syntax errors this throws for 1e400, which no double holds, so the handler
            // catches the common base of both exceptions.
            theirs = nlohmann::json::parse(s);
        } catch (const nlohmann::json::exception&) {
            theirs_ok = false;
        }
        ASSERT_EQ(ours.has_value(), theirs_ok) << s << " -> " << (ours ? "" : ours.error().text());
        if (ours) {
            ++accepted;
            EXPECT_EQ(orvane::testing::json_tree_text(*ours), orvane::testing::json_tree_text(theirs)) << s;
        }
    }
    // Without this floor the test could pass with nearly every text refused and hardly a value
    // compared.
    EXPECT_GT(accepted, 100);
}

}  // namespace
