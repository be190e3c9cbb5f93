/*
 * Checks that a protector entry survives the way from JSON and back, and that a faulty entry is
 * refused with an error naming the key at fault.
 */
#include "orvane/lock/kit/protector_json.hpp"

#include <gtest/gtest.h>

namespace orvane::lock {
namespace {

// The kind, the two extra keys and even the null must come back, so an entry of a kind not known
// here is not damaged by a rewrite. "AAEC" is base64 for the bytes 0, 1, 2. The input has no meta,
// so an empty one must not be written out.
TEST(ProtectorJson, RoundTripKeepsUnknownKeysAndLeavesEmptyMetaOut) {
    const auto value = nlohmann::json::parse(R"({"id":"00112233-4455-4677-8899-aabbccddeeff","kind":"hardware_key",
        "created_at":"2026-01-02T03:04:05.120Z","wrap":"AAEC","zeta":[1,{"b":2}],"alpha":null})");
    auto entry = protector_entry_from_json(value);
    ASSERT_TRUE(entry) << entry.error();
    EXPECT_EQ(entry->kind.text(), "hardware_key");
    EXPECT_EQ(entry->kind.tag(), vault::ProtectorKind::Tag::other);
    EXPECT_TRUE(entry->meta.empty());
    EXPECT_EQ(entry->wrap, (vault::Bytes{0, 1, 2}));
    EXPECT_EQ(protector_entry_to_json(*entry), value);

    entry->meta["saved_at"] = "x";
    const auto with_meta = protector_entry_to_json(*entry);
    EXPECT_EQ(with_meta.at("meta"), (nlohmann::json{{"saved_at", "x"}}));
    EXPECT_EQ(protector_entry_from_json(with_meta)->meta.at("saved_at"), "x");
}

TEST(ProtectorJson, RefusalsNameTheKey) {
    const auto base = nlohmann::json::parse(
        R"({"id":"00112233-4455-4677-8899-aabbccddeeff","kind":"tpm","created_at":"2026-01-02T03:04:05Z","wrap":""})");
    // Proves the base entry valid first, so each refusal below comes from the single key that was
    // changed.
    ASSERT_TRUE(protector_entry_from_json(base));
    struct Case {
        const char* key;
        nlohmann::json value;
    };
    const Case cases[] = {{"id", "nope"}, {"id", 5}, {"created_at", "yesterday"}, {"wrap", "***"}, {"meta", 1}, {"kind", 1}};
    for (const auto& c : cases) {
        auto v = base;
        v[c.key] = c.value;
        auto read = protector_entry_from_json(v);
        ASSERT_FALSE(read) << c.key;
        EXPECT_NE(read.error().find(std::string("`") + c.key + "`"), std::string::npos) << read.error();
    }
    // meta is not in this list: the base entry has none and is accepted.
    for (const char* key : {"id", "kind", "created_at", "wrap"}) {
        auto v = base;
        v.erase(key);
        EXPECT_EQ(protector_entry_from_json(v).error(), std::string("missing field `") + key + "`");
    }
    EXPECT_FALSE(protector_entry_from_json(nlohmann::json::array()));
}

}  // namespace
}  // namespace orvane::lock
