/*
 * Checks how the vault file's JSON is read and written: what is accepted, what survives a rewrite
 * and the exact wording of refusals. `vault_text` builds a valid document from raw JSON pieces and
 * `entry` builds one protector for it, so a test changes just the members it is about. The text
 * goes through `parse_vault_file`, and in some tests on to `serialize_vault_file`, whose output is
 * compared as text. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "orvane/vault/vault_file.hpp"
#include "test_util.hpp"

namespace orvane::vault {
namespace {

// Binary mode keeps line endings as stored, which the byte-for-byte comparison needs. A file that
// cannot be opened gives an empty string, so the mistake shows up as a parse failure in the
// calling test.
std::string read_data(const char* name) {
    std::ifstream in(std::string(ORVANE_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A valid file with the given top-level members replacing or adding to the
// defaults (an empty value removes the member).
std::string vault_text(std::vector<std::pair<std::string, std::string>> overrides = {}) {
    // Values are raw JSON, so strings carry their own quotes. That lets a case pass 1.0, null or a
    // value of the wrong type. A vector, not a map, keeps the members in this order.
    std::vector<std::pair<std::string, std::string>> members = {
        {"version", "1"},
        {"vault_id", "\"0f8fad5b-d9cb-469f-a165-70867728950e\""},
        {"created_at", "\"2025-03-14T09:30:00Z\""},
        {"wrapped_dek", "\"" + base64_encode(Bytes(72, 1)) + "\""},
        {"dek_kcv", "\"" + base64_encode(Bytes(16, 2)) + "\""},
        {"protectors", "[]"},
    };
    // A known name is replaced in place and a new one goes to the end. A name given here can thus
    // never appear twice in the output; a test that wants a repeated key has to edit the finished
    // text.
    for (auto& [k, v] : overrides) {
        bool found = false;
        for (auto& m : members)
            if (m.first == k) m.second = v, found = true;
        if (!found) members.emplace_back(k, v);
    }
    std::string s = "{";
    bool first = true;
    for (auto& [k, v] : members) {
        // Skipped before the comma is considered, and `first` changes only when a member is
        // written, so removing the leading member leaves no stray comma.
        if (v.empty()) continue;
        if (!first) s += ",";
        first = false;
        s += "\"" + k + "\":" + v;
    }
    return s + "}";
}

// `extra` is spliced in just before the closing brace, so it must bring its own leading comma, as
// in `,"meta":{}`.
std::string entry(const char* id, const char* extra = "") {
    return std::string("{\"id\":\"") + id + "\",\"kind\":\"recovery\",\"created_at\":\"2025-01-01T00:00:00Z\",\"wrap\":\"" +
           base64_encode(Bytes(72, 3)) + "\"" + extra + "}";
}

// The stored file has to be in the serializer's own layout for this to hold. It also carries
// things the parser does not know, a kind and extra members, and these must come back out
// unchanged.
TEST(VaultFileFormat, RewritesTheFileByteForByte) {
    std::string text = read_data("vault_full.json");
    auto file = parse_vault_file(text, "vault.json");
    ASSERT_TRUE(file) << file.error().text();
    EXPECT_EQ(file->protectors.size(), 2u);
    // Kinds are matched by case, so "TPM" is not the known "tpm": it is held as `other` with its
    // spelling kept.
    EXPECT_EQ(file->protectors[1].kind.tag(), ProtectorKind::Tag::other);
    EXPECT_EQ(file->protectors[1].kind.text(), "TPM");
    // 1000 nanoseconds is one microsecond: the fraction of a second must not be lost in reading.
    EXPECT_EQ(file->protectors[1].created_at.nanos, 1000u);
    EXPECT_TRUE(file->extra.contains("note"));
    EXPECT_TRUE(file->protectors[1].extra.contains("hint"));
    auto out = serialize_vault_file(*file);
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, text);
}

// 10:30 at +01:00 is the same instant as 09:30 UTC, and the UTC form is what gets written. An
// empty `meta` object is accepted on reading but not written back.
TEST(VaultFileFormat, OffsetsAreHeldAtUtcAndEmptyMetaIsLeftOut) {
    auto file = parse_vault_file(
        vault_text({{"created_at", "\"2025-03-14T10:30:00+01:00\""},
                    {"protectors", "[" + entry("7c9e6679-7425-40de-944b-e07fc1f90ae7", ",\"meta\":{}") + "]"}}),
        "vault.json");
    ASSERT_TRUE(file) << file.error().text();
    auto out = *serialize_vault_file(*file);
    EXPECT_NE(out.find("\"created_at\": \"2025-03-14T09:30:00Z\""), std::string::npos);
    EXPECT_EQ(out.find("meta"), std::string::npos);
    EXPECT_EQ(std::string(out.end() - 2, out.end()), "}\n");
    EXPECT_NE(out.find("\"wrapped_dek\": \"" + base64_encode(Bytes(72, 1)) + "\""), std::string::npos);
}

// The whole text is compared, so a change of wording breaks this test. Some rows also fix finer
// rules: 1.0 is not taken as version 1, a check value of 15 or 17 bytes is refused as well as one
// that is not base64, and with both `vault_id` and `created_at` gone only `vault_id` is reported.
TEST(VaultFileFormat, RefusalTexts) {
    const std::string id = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"[]", "vault.json is corrupt: not a JSON object"},
        {"{}", "vault.json is corrupt: no version"},
        {vault_text({{"version", "2"}}),
         "vault.json has version 2, but this app only understands version 1; the file was left untouched"},
        {vault_text({{"version", "\"1\""}}),
         "vault.json has version \"1\", but this app only understands version 1; the file was left untouched"},
        {vault_text({{"version", "1.0"}}),
         "vault.json has version 1.0, but this app only understands version 1; the file was left untouched"},
        {vault_text({{"version", "null"}}),
         "vault.json has version null, but this app only understands version 1; the file was left untouched"},
        {vault_text({{"vault_id", ""}, {"created_at", ""}}), "vault.json is corrupt: missing field `vault_id`"},
        {vault_text({{"dek_kcv", "\"" + base64_encode(Bytes(15, 1)) + "\""}}),
         "vault.json is corrupt: dek_kcv is not 16 bytes of base64"},
        {vault_text({{"dek_kcv", "\"" + base64_encode(Bytes(17, 1)) + "\""}}),
         "vault.json is corrupt: dek_kcv is not 16 bytes of base64"},
        {vault_text({{"dek_kcv", "\"not base64!\""}}), "vault.json is corrupt: dek_kcv is not 16 bytes of base64"},
        {vault_text({{"wrapped_dek", "\"" + base64_encode(Bytes(30, 1)) + "\""}}),
         "vault.json is corrupt: Malformed key material: wrapped blob is 30 bytes, needs at least 40"},
        {vault_text({{"protectors", "[" + entry(id.c_str()) + "," + entry(id.c_str()) + "]"}}),
         "vault.json is corrupt: duplicate protector id " + id},
        {vault_text({{"protectors", "[{\"id\":\"" + id + "\",\"kind\":\"dpapi\",\"created_at\":\"2025-01-01T00:00:00Z\",\"wrap\":\"YWJ=\"}]"}}),
         "vault.json is corrupt: The stored key data is damaged"},
        {vault_text({{"protectors", "[1]"}}),
         "vault.json is corrupt: invalid type: integer `1`, expected struct ProtectorEntry"},
        {vault_text({{"protectors", "{}"}}), "vault.json is corrupt: invalid type: map, expected a sequence"},
        {vault_text({{"protectors", "[" + entry(id.c_str(), ",\"meta\":[]") + "]"}}),
         "vault.json is corrupt: invalid type: sequence, expected a map"},
        {vault_text({{"dek_kcv", "5"}}), "vault.json is corrupt: invalid type: integer `5`, expected a string"},
        {vault_text({{"created_at", "\"yesterday\""}}), "vault.json is corrupt: input contains invalid characters"},
        {vault_text({{"created_at", "true"}}),
         "vault.json is corrupt: invalid type: boolean `true`, expected an RFC 3339 formatted date and time string"},
    };
    for (const auto& c : cases) {
        auto r = parse_vault_file(c.text, "vault.json");
        // Stops here if the text was accepted, since there would be no error to read. The input is
        // printed to tell which row failed.
        ASSERT_FALSE(r) << c.text;
        EXPECT_EQ(r.error().text(), c.error) << c.text;
    }
}

TEST(VaultFileFormat, DecoderFaultsAreCorrupt) {
    const std::string texts[] = {
        vault_text() + "{}",  // a second value after the first
        vault_text({{"created_at", "\"yesterday\""}}),
        vault_text({{"vault_id", "\"not-a-uuid\""}}),
        vault_text({{"protectors", "[1]"}}),
        vault_text({{"protectors", "[{\"id\":\"7c9e6679-7425-40de-944b-e07fc1f90ae7\"}]"}}),
    };
    // Paired with `texts` by position: a text added there needs its prefix at the same place here,
    // because the loop below counts by `texts` alone.
    const char* prefixes[] = {"vault.json is corrupt: not JSON: ", "vault.json is corrupt: ",
                              "vault.json is corrupt: UUID parsing failed", "vault.json is corrupt: invalid type",
                              "vault.json is corrupt: missing field `kind`"};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        auto r = parse_vault_file(texts[i], "vault.json");
        ASSERT_FALSE(r) << texts[i];
        EXPECT_EQ(r.error().kind(), VaultError::Kind::Corrupt);
        EXPECT_TRUE(r.error().text().starts_with(prefixes[i])) << r.error().text();
    }
    // White space after the value is allowed, unlike the second value in the first text above.
    auto trailing = parse_vault_file(vault_text() + " \r\n\t ", "vault.json");
    EXPECT_TRUE(trailing);
    auto pos = parse_vault_file("{\n  \"version\": 1,\n  x", "vault.json");
    EXPECT_NE(pos.error().text().find("line 3"), std::string::npos) << pos.error().text();
}

TEST(VaultFileFormat, ARepeatedKeyKeepsItsLastValue) {
    std::string text = vault_text({{"note", "1"}});
    // Inserted before the closing brace, giving "note":1 followed by "note":2 in one object; the
    // parser must answer 2.
    text.insert(text.size() - 1, ",\"note\":2");
    auto file = parse_vault_file(text, "vault.json");
    ASSERT_TRUE(file) << file.error().text();
    EXPECT_EQ(file->extra.at("note"), 2);
}

TEST(VaultFileFormat, WritingAnotherVersionFails) {
    auto file = *parse_vault_file(vault_text(), "vault.json");
    // Parsing would have refused this version, so it is set afterwards to reach the serializer's
    // own check, which gives the same text as the parser's.
    file.version = 0;
    auto r = serialize_vault_file(file);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().text(),
              "vault.json has version 0, but this app only understands version 1; the file was left untouched");
}

// `index` follows the order of this list, 0 for "tpm" up to 5 for "passkey", so reordering the
// kinds fails here.
TEST(ProtectorKinds, TextsAndOrder) {
    const char* names[] = {"tpm", "dpapi", "keychain", "secret_service", "recovery", "passkey"};
    for (int i = 0; i < 6; ++i) {
        auto k = parse_protector_kind(names[i]);
        EXPECT_EQ(k.index(), i);
        EXPECT_EQ(k.text(), names[i]);
    }
    // Unknown names, the empty one included, share index 6 and differ only by their text.
    for (const char* other : {"", "TPM", "Recovery"}) {
        auto k = parse_protector_kind(other);
        EXPECT_EQ(k.index(), 6);
        EXPECT_EQ(k.text(), other);
    }
}

}  // namespace
}  // namespace orvane::vault
