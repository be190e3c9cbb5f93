/*
 * Checks UUIDs made from names, random bytes and text against fixed values and bit patterns. The
 * name-based tests hash the name spaces parsed at the top, and one derived id comes back as the
 * expected value for every accepted text form, so deriving, parsing and printing confirm one
 * another. Rejected input is checked for its error kind and its exact wording. The random and
 * block tests can't know their values, so they check the version and variant bits and that ids
 * differ. The last test covers what ordered and hashed sets need.
 */
#include "orvane/base/uuid.hpp"
#include "orvane/base/uuid_block.hpp"

#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

#include "orvane/testing/no_openssl_algorithms.hpp"

namespace orvane::base {
namespace {

constexpr std::string_view example = "2ed6657d-e927-568b-95e1-2665a8aea6a2";

// The RFC 4122 name spaces the published vectors use.
const Uuid namespace_dns = Uuid::parse("6ba7b810-9dad-11d1-80b4-00c04fd430c8").value();
// Differs from the DNS name space in one bit (byte 3 is 0x11, not 0x10). Both are parsed during
// static initialization, before any test runs.
const Uuid namespace_url = Uuid::parse("6ba7b811-9dad-11d1-80b4-00c04fd430c8").value();

TEST(Uuid, Version5MatchesTheKnownVector) {
    const Uuid id = Uuid::new_v5(namespace_dns, "www.example.com").value();
    EXPECT_EQ(id.to_string(), example);
    // The high half of byte 6 holds the version: here the byte is 0x56, the start of the third
    // group, and 0x56 >> 4 is 5.
    EXPECT_EQ(id.bytes()[6] >> 4, 5);
    EXPECT_EQ(Uuid::new_v5(namespace_url, "https://example.com/")->bytes()[6] >> 4, 5);
    EXPECT_NE(Uuid::new_v5(namespace_dns, "www.example.org").value(), id);
}

TEST(Uuid, Version5MatchesOtherKnownValues) {
    struct Case {
        Uuid name_space;
        std::string name;
        std::string_view expected;
    };
    // The empty name leaves just the 16 name space bytes to hash. The last case is 16 bytes plus
    // 40 two-byte characters, 96 in all, past SHA-1's 64-byte block.
    const Case cases[] = {
        {namespace_dns, "python.org", "886313e1-3b8a-5372-9b90-0c9aee199e5d"},
        {namespace_url, "https://example.com/", "dd2c1780-811a-5296-81c5-178a0ef488bc"},
        {namespace_dns, "", "4ebd0208-8328-5d69-8c44-ec50939c0967"},
        // 96 bytes hashed: more than one block.
        {namespace_dns, [] { std::string s; for (int i = 0; i < 40; ++i) s += "\xC3\xA9"; return s; }(),
         "442eb7e4-474d-5d65-919a-ebd8bfaa2cdd"},
    };
    for (const auto& c : cases) EXPECT_EQ(Uuid::new_v5(c.name_space, c.name)->to_string(), c.expected) << c.name;
}

TEST(Uuid, Version5WithoutADigestIsAnError) {
    // Has to be alive while new_v5 runs; the name space it uses was already parsed at start-up.
    testing::NoOpensslAlgorithms none;
    const auto id = Uuid::new_v5(namespace_dns, "www.example.com");
    ASSERT_FALSE(id.has_value());
    EXPECT_EQ(id.error().kind, Error::Kind::internal);
}

TEST(Uuid, ReadsTheFourTextForms) {
    const Uuid expected = Uuid::new_v5(namespace_dns, "www.example.com").value();
    // Hex digits and the URN prefix are accepted in either case, yet printing gives lower case
    // with hyphens whichever form was read.
    for (std::string_view text : {
             "2ed6657d-e927-568b-95e1-2665a8aea6a2",
             "2ED6657D-E927-568B-95E1-2665A8AEA6A2",
             "2ed6657de927568b95e12665a8aea6a2",
             "{2ed6657d-e927-568b-95e1-2665a8aea6a2}",
             "urn:uuid:2ed6657d-e927-568b-95e1-2665a8aea6a2",
             "URN:UUID:2Ed6657d-e927-568b-95e1-2665a8aea6a2",
         }) {
        const auto id = Uuid::parse(text);
        ASSERT_TRUE(id.has_value()) << text << ": " << id.error().description;
        EXPECT_EQ(*id, expected) << text;
        EXPECT_EQ(id->to_string(), example);
    }
    EXPECT_EQ(expected.to_simple_string(), "2ed6657de927568b95e12665a8aea6a2");
}

TEST(Uuid, DescribesEachFault) {
    using Kind = UuidParseError::Kind;
    struct Case {
        std::string_view text;
        Kind kind;
        const char* description;
    };
    // Character positions count from 1 over the whole input, wrapper included: the same bad last
    // digit is at 36 bare, 37 after a brace and 45 after the nine-character URN prefix. Groups
    // count from 0, and the first wrong one is reported: with "95e-12665a8aea6a2" groups 3 and 4
    // are both off, and group 3 is named.
    const Case cases[] = {
        {" 2ed6657d-e927-568b-95e1-2665a8aea6a2", Kind::invalid_character, "invalid character: found ` ` at 1"},
        {"2ed6657d-e927-568b-95e1-2665a8aea6aZ", Kind::invalid_character, "invalid character: found `Z` at 36"},
        {"{2ed6657d-e927-568b-95e1-2665a8aea6aZ}", Kind::invalid_character, "invalid character: found `Z` at 37"},
        {"urn:uuid:2ed6657d-e927-568b-95e1-2665a8aea6ag", Kind::invalid_character,
         "invalid character: found `g` at 45"},
        {"{2ed6657d-e927-568b-95e1-2665a8aea6a2", Kind::invalid_character, "invalid character: found `{` at 1"},
        {"2ed6\u00e9", Kind::invalid_character, "invalid character: found `\u00e9` at 5"},
        {"2ed6657d", Kind::simple_length, "invalid length: found 8"},
        {"", Kind::simple_length, "invalid length: found 0"},
        {"2ed6657d-e927-568b-95e1", Kind::group_count, "invalid group count: expected 5, found 4"},
        {"2ed6657d-e927-568b-95e1-2665a8aea6a2-00", Kind::group_count, "invalid group count: expected 5, found 6"},
        {"{2ed6657de927568b95e12665a8aea6a2}", Kind::group_count, "invalid group count: expected 5, found 1"},
        {"2ed6657de-927-568b-95e1-2665a8aea6a2", Kind::group_length,
         "invalid group length in group 0: expected 8, found 9"},
        {"2ed6657d-e927-568b-95e-12665a8aea6a2", Kind::group_length,
         "invalid group length in group 3: expected 4, found 3"},
        {"2ed6657d-e927-568b-95e1-2665a8aea6a", Kind::group_length,
         "invalid group length in group 4: expected 12, found 11"},
        {"urn:uuid:2ed6657d-e927-568b-95e1-2665a8aea6a2a", Kind::group_length,
         "invalid group length in group 4: expected 12, found 13"},
        {"\xff", Kind::invalid_utf8, "non-UTF8 input"},
    };
    for (const auto& c : cases) {
        const auto r = Uuid::parse(c.text);
        ASSERT_FALSE(r.has_value()) << c.text;
        EXPECT_EQ(r.error().kind, c.kind) << c.text;
        EXPECT_EQ(r.error().description, c.description) << c.text;
    }
    // One character is also a wrong length, but the bad character is reported first. message()
    // puts a prefix before the description.
    EXPECT_EQ(Uuid::parse("x").error().message(), "UUID parsing failed: invalid character: found `x` at 1");
}

TEST(Uuid, Version4IsRandomWithVersionAndVariantBits) {
    const Uuid a = Uuid::new_v4().value();
    const Uuid b = Uuid::new_v4().value();
    EXPECT_NE(a, b);
    for (const Uuid& id : {a, b}) {
        EXPECT_EQ(id.bytes()[6] >> 4, 4);
        // The mask keeps the top two bits of byte 8, which must be binary 10, so the fourth group
        // starts with 8, 9, a or b.
        EXPECT_EQ(id.bytes()[8] & 0xC0, 0x80);
        EXPECT_EQ(Uuid::parse(id.to_string()).value(), id);
    }
    Uuid::Bytes ones;
    ones.fill(0xFF);
    // All-ones input shows which bits are overwritten: byte 6 goes from 0xFF to 0x4F and byte 8 to
    // 0xBF, while the rest stay as given.
    EXPECT_EQ(Uuid::v4_from_random(ones).to_string(), "ffffffff-ffff-4fff-bfff-ffffffffffff");
}

TEST(Uuid, ABlockGivesVersion4IdsAllDifferentAcrossItsRefills) {
    UuidBlock block;
    std::set<Uuid> seen;
    // More than two blocks' worth, so that refills are crossed.
    for (int i = 0; i < 600; ++i) {
        const Uuid id = block.next().value();
        EXPECT_EQ(id.bytes()[6] >> 4, 4);
        EXPECT_EQ(id.bytes()[8] & 0xC0, 0x80);
        EXPECT_NE(id, Uuid());
        seen.insert(id);
    }
    // The set drops duplicates, so a single repeated id would leave 599.
    EXPECT_EQ(seen.size(), 600u);
}

TEST(Uuid, OrdersByBytesAndHashes) {
    // Low has its only set bit in the last byte and high in the first, so the comparison must give
    // the first byte the most weight.
    const Uuid low = Uuid::parse("00000000-0000-0000-0000-000000000001").value();
    const Uuid high = Uuid::parse("10000000-0000-0000-0000-000000000000").value();
    EXPECT_LT(low, high);
    std::unordered_set<Uuid> set{low, high, low};
    EXPECT_EQ(set.size(), 2u);
    // High is inserted first, so low at the front comes from the ordering. The extra parentheses
    // keep the macro from splitting its argument at the comma inside the braces.
    EXPECT_EQ((std::set<Uuid>{high, low}).begin()->to_string(), "00000000-0000-0000-0000-000000000001");
}

}  // namespace
}  // namespace orvane::base
